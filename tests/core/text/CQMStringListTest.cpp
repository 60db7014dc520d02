/*
 * Checks the string list, the map from numeric keys to strings and the dot tokenizer, including
 * how the first two travel through a request buffer. Wire tests write a body after the message
 * header, move the cursor back to the first body byte and read it into a second object. Some
 * bodies are built by hand with counts or lengths larger than the bytes present, to pin down where
 * reading stops. A list read appends to what is there, while a map read replaces it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/protocol/CQMReqBuffer.h"
#include "core/protocol/MessageHeader.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringKeyMap.h"
#include "core/text/CQMStringList.h"
#include "core/text/CStringTokenizer.h"

namespace {

CQMStringList* Fill(CQMStringList& list, std::initializer_list<const char*> texts) {
    for (const char* t : texts) list.AddText(t);
    return &list;
}

// Copies the entries out for comparison. StringAt counts from 1, so the loop runs from 1 up to and
// including GetCount.
std::vector<std::string> Texts(const CQMStringList& list) {
    std::vector<std::string> out;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) out.emplace_back(list.StringAt(i)->GetText());
    return out;
}

// Leaves out the header, so that expected bytes start at the count field.
std::vector<uint8_t> Body(const CQMReqBuffer& b) {
    return std::vector<uint8_t>(b.Data() + MessageHeader::kSize, b.Data() + b.GetEnd());
}

// Prepares a buffer as if the body had just arrived. Writing moves past the body, so the cursor is
// set back to its first byte for the reader.
void Load(CQMReqBuffer& b, const std::vector<uint8_t>& body) {
    b.ResetReqHeader();
    b.WriteReqBytes(body.data(), static_cast<uint32_t>(body.size()));
    b.SetCursor(MessageHeader::kSize);
}

TEST(CQMStringList, AddRemoveAssign) {
    CQMStringList list;
    EXPECT_FALSE(list.AddText(nullptr));
    EXPECT_TRUE(list.AddText("caf\xE9"));  // ISO-8859-1, stored as UTF-8
    EXPECT_TRUE(list.AddString(CQMString("b")));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"caf\xC3\xA9", "b"}));

    CQMStringList other;
    other.AddText("x");
    other.AppendPointer(new CQMString());  // a string without data
    other.AddText("y");
    // The result is false because the string without data is not added, yet the copy goes on and
    // "y" still arrives.
    EXPECT_FALSE(list.AddAll(other));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"caf\xC3\xA9", "b", "x", "y"}));

    // Positions start at 1, so this removes "b". Both 0 and 9 lie outside the list and change
    // nothing.
    EXPECT_TRUE(list.RemoveAt(2));
    EXPECT_FALSE(list.RemoveAt(0));
    EXPECT_FALSE(list.RemoveAt(9));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"caf\xC3\xA9", "x", "y"}));

    // Assign replaces the old entries and, unlike AddAll, keeps a place for the string without
    // data. Its copy has a data block and reads as empty text.
    list.Assign(other);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"x", "", "y"}));
    EXPECT_NE(CQMString::GetDataPointer(list.StringAt(2)), nullptr);
    // Assigning a list to itself must not empty it before the entries are copied.
    list.Assign(list);
    EXPECT_EQ(list.GetCount(), 3u);
}

TEST(CQMStringList, Contains) {
    CQMStringList list;
    Fill(list, {"README", "caf\xC3\xA9", "\xC2\x93x"});
    EXPECT_TRUE(list.ContainsUtf8("README", false));
    EXPECT_FALSE(list.ContainsUtf8("readme", false));
    EXPECT_TRUE(list.ContainsUtf8("readme", true));
    EXPECT_FALSE(list.ContainsUtf8(nullptr, true));
    EXPECT_TRUE(list.ContainsText("readme"));
    // Case is ignored beyond ASCII too: 0xC3 0x89 is the capital form of the stored 0xC3 0xA9.
    EXPECT_TRUE(list.ContainsText("CAF\xC3\x89"));
    EXPECT_TRUE(list.ContainsText("caf\xE9"));
    // 0x93 is taken as ISO-8859-1 (U+0093), not as a Windows-1252 quotation mark.
    EXPECT_TRUE(list.ContainsText("\x93x"));
    EXPECT_FALSE(list.ContainsText(nullptr));
}

TEST(CQMStringList, Join) {
    struct Case {
        std::initializer_list<const char*> items;
        const char* separator;
        const char* out;
        uint32_t taken;
    };
    // An empty item after the first is skipped along with its separator, but an empty first item
    // counts and leaves a leading separator. A null separator stands for CR LF, while an empty one
    // puts nothing between the items.
    const Case cases[] = {
        {{"a", "", "b"}, ", ", "a, b", 2},  {{"", "b"}, ", ", ", b", 2}, {{}, ", ", "", 0},
        {{"a", "b"}, nullptr, "a\r\nb", 2}, {{"a", "b"}, "", "ab", 2},
    };
    for (const Case& c : cases) {
        CQMStringList list;
        Fill(list, c.items);
        CQMString out(">");
        EXPECT_EQ(list.Join(out, c.separator), c.taken);
        EXPECT_EQ(std::string(out.GetText()), std::string(">") + c.out);
    }

    struct AndCase {
        std::initializer_list<const char*> items;
        bool pair;
        const char* out;
    };
    // The word "and" appears just when the flag is set and two non-empty items remain, so "x", "",
    // "y" still counts as a pair.
    const AndCase ands[] = {
        {{"x", "y"}, true, "x and y"},
        {{"x", "y"}, false, "x, y"},
        {{"x", "y", "z"}, true, "x, y, z"},
        {{"x", "", "y"}, true, "x and y"},
    };
    for (const AndCase& c : ands) {
        CQMStringList list;
        Fill(list, c.items);
        CQMString out;
        list.JoinWithAnd(out, c.pair);
        EXPECT_STREQ(out.GetText(), c.out);
    }
}

TEST(CQMStringList, WireRoundTrip) {
    CQMReqBuffer b;
    CQMStringList list;
    Fill(list, {"ab", "", "\xC3\xA9"});
    EXPECT_TRUE(CQMStringList::Write(b, &list));
    // The count comes first, then each string as a length and its bytes, with numbers in four
    // bytes, lowest first. The length counts bytes, so the single accented character has length 2.
    EXPECT_EQ(Body(b), (std::vector<uint8_t>{3, 0, 0, 0, 2, 0, 0, 0, 'a',  'b',
                                             0, 0, 0, 0, 2, 0, 0, 0, 0xC3, 0xA9}));
    b.SetCursor(MessageHeader::kSize);
    CQMStringList back;
    back.AddText("kept");
    EXPECT_TRUE(CQMStringList::Read(b, back));  // appends after what the list holds
    EXPECT_EQ(Texts(back), (std::vector<std::string>{"kept", "ab", "", "\xC3\xA9"}));

    CQMReqBuffer absent;
    // A null list is written as a count with all bits set and an empty list as 0, so a reader can
    // tell them apart.
    EXPECT_TRUE(CQMStringList::Write(absent, nullptr));
    EXPECT_EQ(Body(absent), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    CQMReqBuffer empty;
    CQMStringList none;
    CQMStringList::Write(empty, &none);
    EXPECT_EQ(Body(empty), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(CQMStringList, ReadUntrustedCounts) {
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        bool result;
        size_t added;
    };
    std::vector<uint8_t> fifty(50, 0);
    fifty[0] = 0xE8;  // a count of 1,000 in a 50-byte body
    fifty[1] = 0x03;
    // Just the absent marker makes Read return false; a truncated body still returns true. The
    // count of 1,000 exceeds the 46 bytes that follow it and adds nothing, although 11 empty
    // strings would fit there.
    const Case cases[] = {
        {"absent", {0xFF, 0xFF, 0xFF, 0xFF}, false, 0},
        {"count beyond the body", fifty, true, 0},
        // 5 promised, 8 bytes left: at most two empty strings fit.
        {"count beyond the strings", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, 2},
        {"string cut short", {1, 0, 0, 0, 9, 0, 0, 0, 'a'}, true, 1},
        {"nothing at all", {}, true, 0},
    };
    for (const Case& c : cases) {
        CQMReqBuffer b;
        Load(b, c.body);
        CQMStringList list;
        // An entry present beforehand shows that a short or absent body leaves earlier content
        // alone, hence the 1 + added below.
        list.AddText("old");
        EXPECT_EQ(CQMStringList::Read(b, list), c.result) << c.name;
        EXPECT_EQ(list.GetCount(), 1 + c.added) << c.name;
        EXPECT_STREQ(list.StringAt(1)->GetText(), "old") << c.name;
    }
}

TEST(CQMStringList, SplitToList) {
    struct Case {
        const char* text;
        std::vector<std::string> items;
    };
    // A separator ends an item, and empty items are dropped: in ";;x;" the first two separators
    // yield nothing and the third yields "x".
    const Case cases[] = {
        {"1;2;3", {"1", "2"}},  // text after the last separator is not taken
        {";;x;", {"x"}},
        {"10;20;", {"10", "20"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        CQMStringList list;
        CQMString(c.text).SplitToList(";", list);
        EXPECT_EQ(Texts(list), c.items) << c.text;
    }
    CQMStringList list;
    CQMString("a;b;").SplitToList(nullptr, list);
    CQMString("a;b;").SplitToList("", list);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(CQMStringKeyMap, KeepsKeyOrderAndRoundTrips) {
    CQMStringKeyMap map;
    map.SetValue(5, CQMString("first"));
    map.SetValue(5, CQMString("second"));
    map.SetValue(9, CQMString("nine"));
    map.SetValue(2, CQMString("two"));
    // Keys are ordered as unsigned numbers. Compared as signed ones, this key would be negative
    // and come first.
    map.SetValue(0x80000001u, CQMString("high"));  // above the signed range: still last
    ASSERT_EQ(map.Entries().GetCount(), 4u);
    EXPECT_STREQ(map.GetValue(5)->GetText(), "second");
    EXPECT_EQ(map.GetValue(6), nullptr);

    CQMReqBuffer b;
    map.Write(b);
    // The count 4 is followed by key, length and bytes for each entry, in ascending key order 2,
    // 5, 9, 0x80000001, whatever the order of insertion.
    EXPECT_EQ(Body(b),
              (std::vector<uint8_t>{4,   0, 0,    0, 2, 0, 0, 0,   3,   0,   0,   0,   't', 'w',
                                    'o', 5, 0,    0, 0, 6, 0, 0,   0,   's', 'e', 'c', 'o', 'n',
                                    'd', 9, 0,    0, 0, 4, 0, 0,   0,   'n', 'i', 'n', 'e', 1,
                                    0,   0, 0x80, 4, 0, 0, 0, 'h', 'i', 'g', 'h'}));
    b.SetCursor(MessageHeader::kSize);
    CQMStringKeyMap back;
    back.SetValue(77, CQMString("dropped by the read"));
    back.Read(b);
    ASSERT_EQ(back.Entries().GetCount(), 4u);
    EXPECT_EQ(back.GetValue(77), nullptr);
    EXPECT_STREQ(back.GetValue(0x80000001u)->GetText(), "high");
    EXPECT_EQ(back.Entries().EntryAt(1)->key, 2u);
}

TEST(CQMStringKeyMap, ReadStopsWhereTheBytesEnd) {
    CQMReqBuffer b;
    // 1,000 entries promised, one and a half present; duplicate keys keep the last value.
    Load(b, {0xE8, 0x03, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 'a', 7, 0, 0, 0, 1, 0, 0, 0, 'b', 3, 0});
    // The body has 24 bytes: 4 for the count, two entries of 9 bytes each, and 2 left over. These
    // can't fill a four-byte key, so no third entry appears.
    CQMStringKeyMap map;
    map.Read(b);
    ASSERT_EQ(map.Entries().GetCount(), 1u);
    EXPECT_STREQ(map.GetValue(7)->GetText(), "b");
}

TEST(CStringTokenizer, SplitsAtDots) {
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    // Runs of dots and dots at either end produce no empty tokens.
    const Case cases[] = {
        {"a..b.", {"a", "b"}},
        {"Value.12.Name", {"Value", "12", "Name"}},
        {"...", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const CQMString source(c.text);
        CStringTokenizer tokenizer(&source);
        std::vector<std::string> tokens;
        while (const char* t = tokenizer.NextToken()) tokens.emplace_back(t);
        EXPECT_EQ(tokens, c.tokens) << c.text;
        // Asking again after the end keeps returning null instead of starting over.
        EXPECT_EQ(tokenizer.NextToken(), nullptr);
    }
    CStringTokenizer none(nullptr);
    EXPECT_EQ(none.NextToken(), nullptr);
    // A raw buffer without a terminator is still read only up to its size.
    CQMBuffer raw;
    // Three bytes are stored with no zero after them, so the end of "y" can be found just from the
    // buffer's size.
    CQMBuffer::Append(raw, "x.y", 3);
    CStringTokenizer fromRaw(&raw);
    EXPECT_STREQ(fromRaw.NextToken(), "x");
    EXPECT_STREQ(fromRaw.NextToken(), "y");
    EXPECT_EQ(fromRaw.NextToken(), nullptr);
}

}  // namespace
