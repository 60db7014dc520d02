/*
 * Pins down the memory and text rules of CQMString and of CQMGrowString, which reserves extra
 * room. A string is null (no block), empty (a block with just a terminator) or holds UTF-8 text,
 * and many cases check which state an operation leaves behind. Other cases pass a string pointers
 * into its own block, which must survive the block being moved or overwritten. Converted views
 * share one cache slot inside the string: a view fills it, a view of another kind replaces it and
 * a change of the text drops it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/text/CQMGrowString.h"
#include "core/text/CQMString.h"

namespace {

// Builds the copy from the reported length instead of the terminator, so a wrong length shows up
// even if the text looks right.
std::string Bytes(const CQMString& s) {
    return std::string(s.GetText(), s.GetLength());
}

TEST(CQMStringState, NullEmptyAndTextStates) {
    CQMString null;
    // A null string owns no block, yet GetText still returns a readable empty text, so callers
    // need no null check before reading.
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null.GetLength(), 0u);
    EXPECT_STREQ(null.GetText(), "");
    EXPECT_STREQ(CQMString::GetText(nullptr), "");
    EXPECT_EQ(null.BlockSize(), 0u);
    EXPECT_EQ(CQMString::GetDataPointer(&null), nullptr);
    EXPECT_TRUE(CQMString::IsNullOrEmpty(&null));
    EXPECT_TRUE(CQMString::IsNullOrEmpty(nullptr));

    // Clearing a null string gives it a one-byte block for the terminator, which makes it empty
    // and no longer null.
    null.Clear();
    EXPECT_FALSE(null.IsNull());
    EXPECT_EQ(null.BlockSize(), 1u);
    EXPECT_EQ(null.GetDataPointer()[0], '\0');

    CQMString text("abc");
    EXPECT_EQ(text.GetLength(), 3u);
    EXPECT_EQ(text.GetSize(), 3u);  // the buffer's size reads as the text length
    EXPECT_EQ(text.BlockSize(), 4u);
    // Through the byte buffer's interface (as the serialization buffer sees a string), the
    // size is the text length and clearing or freeing keeps the string's own rules.
    CQMBuffer& asBuffer = text;
    text.AppendUtf8("d");
    EXPECT_EQ(asBuffer.GetSize(), 4u);
    // Zeroing through the base reference keeps the block and leaves an empty string, while Free
    // gives the block up and makes the string null.
    asBuffer.ZeroFill();
    EXPECT_EQ(text.GetLength(), 0u);
    EXPECT_FALSE(text.IsNull());
    asBuffer.Free();
    EXPECT_TRUE(text.IsNull());
    text.SetFromUtf8Text("abc");
    text.FreeBuffer();
    EXPECT_TRUE(text.IsNull());
    EXPECT_EQ(text.GetLength(), 0u);
    EXPECT_STREQ(text.GetText(), "");
}

TEST(CQMStringState, NullPointersByEntryPoint) {
    struct Case {
        const char* what;
        std::function<CQMString()> make;
        bool null;  // else the empty text
    };
    // Creating a string from a null pointer gives null in the first two cases, while
    // CreateLatin1String and the functions that set an existing string give the empty text.
    const std::vector<Case> cases = {
        {"constructor", [] { return CQMString(static_cast<const char*>(nullptr)); }, true},
        {"CreateUtf8String", [] { return CQMString::CreateUtf8String(nullptr); }, true},
        {"CreateLatin1String", [] { return CQMString::CreateLatin1String(nullptr); }, false},
        {"SetFromText",
         [] {
             CQMString s("x");
             s.SetFromText(nullptr);
             return s;
         },
         false},
        {"SetFromLatin1",
         [] {
             CQMString s("x");
             // The length of 3 must be ignored here, since there is nothing to read behind a null
             // pointer.
             s.SetFromLatin1(nullptr, 3);
             return s;
         },
         false},
        {"SetFromUtf16",
         [] {
             CQMString s("x");
             s.SetFromUtf16(nullptr, 3, false);
             return s;
         },
         false},
        {"SetFromAnsi",
         [] {
             CQMString s("x");
             s.SetFromAnsi(nullptr, 3);
             return s;
         },
         false},
        {"AssignFrom",
         [] {
             CQMString s("x");
             s.AssignFrom(nullptr);
             return s;
         },
         false},
    };
    for (const auto& c : cases) {
        const CQMString s = c.make();
        EXPECT_EQ(s.IsNull(), c.null) << c.what;
        EXPECT_EQ(s.GetLength(), 0u) << c.what;
        EXPECT_STREQ(s.GetText(), "") << c.what;
    }

    // Null arguments leave the text as it is, even when a positive length comes with them.
    CQMString s("ab");
    s.AppendUtf8(nullptr);
    s.AppendText(nullptr);
    s.AppendUtf8Bytes(nullptr, 4);
    s.AppendString(nullptr);
    s.InsertUtf8(0, nullptr);
    s.InsertText(1, nullptr);
    EXPECT_EQ(Bytes(s), "ab");
}

TEST(CQMStringState, CopyReservesExactly) {
    const CQMString abc("abc");
    const CQMString copy(abc);
    EXPECT_EQ(Bytes(copy), "abc");
    EXPECT_EQ(copy.BlockSize(), 4u);
    // The copy has its own block, so changing or freeing one string can't affect the other.
    EXPECT_NE(copy.GetText(), abc.GetText());

    CQMString empty;
    empty.Clear();
    const CQMString emptyCopy(empty);
    EXPECT_FALSE(emptyCopy.IsNull());
    EXPECT_EQ(emptyCopy.BlockSize(), 1u);

    CQMString moved(std::move(CQMString(abc)));
    EXPECT_EQ(Bytes(moved), "abc");

    CQMString self("keep");
    // Assigning a string to itself must keep the text, which would be lost if the old block were
    // released before copying.
    self = *&self;
    EXPECT_EQ(Bytes(self), "keep");
}

TEST(CQMStringState, NumbersAndResets) {
    EXPECT_EQ(Bytes(CQMString(uint32_t{4294967295u})), "4294967295");
    // The minimum is written as a subtraction because 2147483648 doesn't fit in a 32-bit int, so
    // negating it would not give an int literal.
    EXPECT_EQ(Bytes(CQMString(int32_t{-2147483647 - 1})), "-2147483648");

    CQMString s("xyz");
    // A null source clears the text but keeps the block: "xyz" took 4 bytes, and all 4 are still
    // there, now zero.
    s.SetFromUtf8(nullptr, 7);
    EXPECT_EQ(s.GetLength(), 0u);
    EXPECT_EQ(s.BlockSize(), 4u);
    EXPECT_EQ(std::memcmp(s.GetDataPointer(), "\0\0\0\0", 4), 0);

    // A plain string reserves just the size asked for, unlike the growing string tested further
    // down.
    s.Reset(9);
    EXPECT_EQ(s.BlockSize(), 9u);
    EXPECT_EQ(s.GetLength(), 0u);
}

TEST(CQMString, AppendFamily) {
    CQMString s;
    // A zero character appends nothing and doesn't even allocate, so the string stays null.
    s.AppendChar('\0');
    EXPECT_TRUE(s.IsNull());
    s.AppendChar('a');
    s.AppendUtf8("b");
    // The count limits what is taken from the source: 2 takes "cd", while 0 and -1 take nothing.
    s.AppendUtf8Bytes("cdef", 2);
    s.AppendUtf8Bytes("zz", 0);
    s.AppendUtf8Bytes("zz", -1);
    s.AppendText("\xE9");         // Latin-1
    // The byte 0x80 depends on the function: here it becomes the euro sign (0xE2 0x82 0xAC), while
    // AppendLatin1 turns it into the control character 0xC2 0x80.
    s.AppendText("\x80");         // Windows-1252
    s.AppendLatin1("\x80");       // a C1 control in Latin-1
    s.AppendWindows1252("\x85");  // horizontal ellipsis
    s.AppendUtf16Text(u"\u00FC");
    s.AppendWideChar(u'\u20AC');
    s.AppendWideChar(0xD800);  // half a pair appends nothing
    s.AppendSpaces(2);
    s.AppendSpaces(-3);
    EXPECT_EQ(Bytes(s), "abcd\xC3\xA9\xE2\x82\xAC\xC2\x80\xE2\x80\xA6\xC3\xBC\xE2\x82\xAC  ");
    EXPECT_EQ(s.BlockSize(), s.GetLength() + 1);  // a plain string reserves exactly

    CQMString t("x");
    t += CQMString("y");
    t += "z";
    t += '!';
    EXPECT_EQ(Bytes(t), "xyz!");
}

TEST(CQMString, AppendAllTakesThePartsInOrder) {
    CQMString none;
    AppendAll(none, {});
    // Null and empty parts add up to nothing, so no block is made and the string remains null.
    AppendAll(none, {nullptr, ""});
    EXPECT_TRUE(none.IsNull());

    // A part may come from the text itself, though the parts before it grow the block (a plain
    // string moves it, a growing one writes into it).
    CQMString plain("abc");
    CQMGrowString grown("abc");
    for (CQMString* s : {&plain, static_cast<CQMString*>(&grown)}) {
        // The pointers are taken before the call. Appending "get from " can free the plain
        // string's old block; in the growing string it overwrites the terminator after "abc", so
        // measuring that part afterwards would run on into the new text.
        AppendAll(*s, {"get from ", nullptr, "", s->GetText(), ":", s->GetText() + 1});
        EXPECT_EQ(Bytes(*s), "abcget from abc:bc");
    }
}

TEST(CQMString, OperationsOnItsOwnText) {
    CQMString s("abc");
    s.AppendString(&s);
    EXPECT_EQ(Bytes(s), "abcabc");
    s.AppendUtf8(s.GetText() + 4);
    EXPECT_EQ(Bytes(s), "abcabcbc");
    // Offset 5 of "abcabcbc" is "cbc". Opening a gap at 1 shifts those bytes, so the source must
    // be secured before the move.
    s.InsertUtf8(1, s.GetText() + 5);
    EXPECT_EQ(Bytes(s), "acbcbcabcbc");
    // Source and destination share a block, and the last three bytes have to reach the front
    // intact.
    s.SetFromUtf8(s.GetText() + 8, 3);
    EXPECT_EQ(Bytes(s), "cbc");
}

// Positions are byte offsets. Offset 2 falls between the two bytes of the accented letter and
// moves forward to 3, and 99 is past the end, so the text is appended.
TEST(CQMString, InsertNeverSplitsASequence) {
    struct Case {
        uint32_t position;
        const char* expect;
    };
    // a, e with acute (two bytes), b
    const Case cases[] = {
        {0,
         "XYa\xC3\xA9"
         "b"},
        {1,
         "aXY\xC3\xA9"
         "b"},
        {2, "a\xC3\xA9XYb"},
        {3, "a\xC3\xA9XYb"},
        {4,
         "a\xC3\xA9"
         "bXY"},
        {99,
         "a\xC3\xA9"
         "bXY"},
    };
    for (const auto& c : cases) {
        CQMString s(
            "a\xC3\xA9"
            "b");
        s.InsertUtf8(c.position, "XY");
        EXPECT_EQ(Bytes(s), c.expect) << c.position;
        // The terminator has to move along with the tail, or the text would run on past its
        // length.
        EXPECT_EQ(s.GetDataPointer()[s.GetLength()], '\0');
    }

    CQMString roomy;
    roomy.Reset(32);
    roomy.AppendUtf8("ac");
    roomy.InsertText(1, "\xE9");  // Latin-1 converted before it goes in
    EXPECT_EQ(Bytes(roomy),
              "a\xC3\xA9"
              "c");
    // The room from Reset is kept: the result needs 4 bytes and a terminator, which fit in 32.
    EXPECT_EQ(roomy.BlockSize(), 32u);
    roomy.InsertText(0, "\x93");
    EXPECT_EQ(Bytes(roomy),
              "\xE2\x80\x9C"
              "a\xC3\xA9"
              "c");
}

TEST(CQMString, Equality) {
    CQMString null;
    CQMString empty;
    empty.Clear();
    const CQMString a("a");
    const CQMString upperA("A");
    // Null, empty and a null pointer all compare equal, so equality can't be used to tell these
    // states apart.
    EXPECT_TRUE(CQMString::Equals(&null, &empty));
    EXPECT_TRUE(CQMString::Equals(nullptr, &empty));
    EXPECT_TRUE(CQMString::Equals(&a, &a));
    EXPECT_FALSE(CQMString::Equals(&a, &upperA));
    EXPECT_FALSE(CQMString::Equals(&a, &null));
    EXPECT_TRUE(CQMString::NotEquals(&a, nullptr));
    EXPECT_TRUE(a == CQMString("a"));
    EXPECT_TRUE(a != upperA);
    EXPECT_TRUE(a == "a");
    EXPECT_TRUE(null == "");
    // Capitals sort first, as "A" is 0x41 and "a" is 0x61.
    EXPECT_TRUE(upperA < a);
}

// Every change of the text drops the converted copy, so the next view is converted afresh.
TEST(CQMString, EveryChangeDropsTheCachedView) {
    struct Change {
        const char* what;
        std::function<void(CQMString&)> apply;
    };
    // Each entry makes one change to a string that already holds a cached view. A new function
    // that alters the text belongs in this list.
    const std::vector<Change> changes = {
        {"Clear", [](CQMString& s) { s.Clear(); }},
        {"FreeBuffer", [](CQMString& s) { s.FreeBuffer(); }},
        {"Reset", [](CQMString& s) { s.Reset(4); }},
        {"Assign", [](CQMString& s) { s.Assign(CQMString("other")); }},
        {"AssignFrom",
         [](CQMString& s) {
             CQMString o("o");
             s.AssignFrom(&o);
         }},
        {"operator=", [](CQMString& s) { s = "other"; }},
        {"move", [](CQMString& s) { s = CQMString("moved"); }},
        {"SetFromText", [](CQMString& s) { s.SetFromText("t"); }},
        {"SetFromUtf8", [](CQMString& s) { s.SetFromUtf8("ab", 1); }},
        {"SetFromUtf8Text", [](CQMString& s) { s.SetFromUtf8Text("u"); }},
        {"SetFromLatin1", [](CQMString& s) { s.SetFromLatin1Text("\xE9"); }},
        {"SetFromWindows1252", [](CQMString& s) { s.SetFromWindows1252Text("\x80"); }},
        {"SetFromAnsi", [](CQMString& s) { s.SetFromAnsi("q", 1); }},
        {"SetFromUtf16", [](CQMString& s) { s.SetFromUtf16Text(u"w"); }},
        {"AppendUtf8", [](CQMString& s) { s.AppendUtf8("+"); }},
        {"AppendUtf8Bytes", [](CQMString& s) { s.AppendUtf8Bytes("+", 1); }},
        {"AppendText", [](CQMString& s) { s.AppendText("\xE9"); }},
        {"AppendLatin1", [](CQMString& s) { s.AppendLatin1("+"); }},
        {"AppendWindows1252", [](CQMString& s) { s.AppendWindows1252("+"); }},
        {"AppendUtf16Text", [](CQMString& s) { s.AppendUtf16Text(u"+"); }},
        {"AppendWideChar", [](CQMString& s) { s.AppendWideChar(u'+'); }},
        {"AppendString",
         [](CQMString& s) {
             CQMString o("+");
             s.AppendString(&o);
         }},
        {"AppendChar", [](CQMString& s) { s.AppendChar('+'); }},
        {"AppendSpaces", [](CQMString& s) { s.AppendSpaces(1); }},
        {"InsertUtf8", [](CQMString& s) { s.InsertUtf8(1, "+"); }},
        {"InsertText", [](CQMString& s) { s.InsertText(0, "\x80"); }},
        {"InsertLatin1", [](CQMString& s) { s.InsertLatin1(0, "+"); }},
        {"InsertWindows1252", [](CQMString& s) { s.InsertWindows1252(0, "+"); }},
    };
    using View = std::function<std::string(const CQMString&)>;
    const std::vector<std::pair<ConversionKind, View>> views = {
        {kConversionUtf16,
         [](const CQMString& s) {
             // The wide text is converted back to UTF-8 so that all four views can be compared as
             // std::string.
             CQMString back;
             back.SetFromUtf16Text(s.ToWide());
             return Bytes(back);
         }},
        {kConversionAnsi, [](const CQMString& s) { return std::string(s.ToAnsi()); }},
        {kConversionLatin1, [](const CQMString& s) { return std::string(s.ToLatin1()); }},
        {kConversionUtf32,
         [](const CQMString& s) {
             std::string out;
             // Keeping the low seven bits loses information (0xE9 becomes 0x69), but both sides of
             // the comparison are reduced in the same way.
             for (const char32_t* p = s.ToUtf32(); *p; ++p) out += static_cast<char>(*p & 0x7F);
             return out;
         }},
    };
    for (const auto& change : changes) {
        for (const auto& [kind, view] : views) {
            CQMString s("\xC3\xA9t\xC3\xA9");  // not single-byte, so every view uses the cache
            // Fills the cache first; without this there would be nothing to drop and the check
            // after the change would prove nothing.
            view(s);
            ASSERT_EQ(s.CachedConversion(), kind) << change.what;
            change.apply(s);
            EXPECT_EQ(s.CachedConversion(), kConversionNone) << change.what << " kind " << kind;
            // A new string with the same bytes has no earlier view, so its conversion is the
            // reference. A stale copy would still show the text from before the change.
            CQMString fresh;
            fresh.SetFromUtf8(s.GetText(), s.GetLength());
            EXPECT_EQ(view(s), view(fresh)) << change.what << " kind " << kind;
        }
    }
}

TEST(CQMString, ViewsAreConvertedOnceAndReplacedByAnotherKind) {
    const CQMString s("gr\xC3\xBC\xC3\x9F");
    const char16_t* wide = s.ToWide();
    // The same pointer comes back, which shows that the second call reuses the first conversion.
    EXPECT_EQ(s.ToWide(), wide);
    EXPECT_EQ(std::u16string(wide), u"gr\u00FC\u00DF");
    EXPECT_STREQ(s.ToAnsi(), "gr\xFC\xDF");
    EXPECT_EQ(s.CachedConversion(), kConversionAnsi);
    // The bytes equal those of the ANSI view for this text, yet the two count as separate kinds
    // and one replaces the other.
    EXPECT_STREQ(s.ToLatin1(), "gr\xFC\xDF");
    EXPECT_EQ(s.CachedConversion(), kConversionLatin1);
    EXPECT_EQ(std::u32string(s.ToUtf32()), U"gr\u00FC\u00DF");
    EXPECT_EQ(std::u16string(s.ToWide()), u"gr\u00FC\u00DF");

    const CQMString null;
    // Views of a null string are terminated empty texts, not null pointers.
    EXPECT_EQ(null.ToWide()[0], u'\0');
    EXPECT_STREQ(null.ToAnsi(), "");
    EXPECT_STREQ(null.ToLatin1(), "");
    EXPECT_EQ(null.ToUtf32()[0], U'\0');
}

TEST(CQMGrowString, GrowsInSteps) {
    CQMGrowString g;
    g.Reset(88);
    // The growing string adds 512 bytes to the size asked for: 88 + 512 = 600.
    EXPECT_EQ(g.BlockSize(), 600u);
    g.AppendUtf8("0123456789");
    const char* block = g.GetText();
    g.AppendUtf8(std::string(500, 'x').c_str());
    // 510 characters and a terminator need 511 of the 600 bytes, so the block stays where it is.
    EXPECT_EQ(g.GetText(), block);
    EXPECT_EQ(g.BlockSize(), 600u);
    EXPECT_TRUE(g.EnsureSize(700, true));
    // 700 exceeds 600, so the block grows to 700 + 512 = 1212 and the text is carried over.
    EXPECT_EQ(g.BlockSize(), 1212u);
    EXPECT_EQ(g.GetLength(), 510u);
    EXPECT_TRUE(g.EnsureSize(100, true));
    EXPECT_EQ(g.BlockSize(), 1212u);  // never shrinks

    CQMGrowString built;
    for (int i = 0; i < 100; ++i) built.AppendChar('a');
    EXPECT_EQ(built.GetLength(), 100u);
    // The first character needs 2 bytes with its terminator, which reserves 514. All 100
    // characters need 101, so no later append grows the block.
    EXPECT_EQ(built.BlockSize(), 2u + 512u);  // one growth for the first byte, no more

    const CQMGrowString copy(built);
    EXPECT_EQ(Bytes(copy), std::string(100, 'a'));
    // A copy is sized from the text and not from the source's block: 101 + 512 = 613, against 514
    // in the original.
    EXPECT_EQ(copy.BlockSize(), 101u + 512u);
}

}  // namespace
