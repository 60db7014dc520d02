/*
 * Exercises an ordered list of id and name pairs with one selected position: its wire form,
 * editing, lookups, HTML rendering and copying. Most tests build a list by hand, change it through
 * the public calls and compare a snapshot of its pairs with the expected ones. Positions count
 * from 1, and the running total of name bytes is checked next to the pairs because edits have to
 * keep both in step.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/CQMDropdownData.h"
#include "tests/core/containers/WireBytes.h"

namespace {

using Pairs = std::vector<std::pair<uint32_t, std::string>>;

// Walks positions 1 to GetCount(), so a GetAt that fails inside that range is reported here as
// well as by the caller's comparison.
Pairs PairsOf(const CQMDropdownData& d) {
    Pairs out;
    for (uint32_t i = 1; i <= d.GetCount(); ++i) {
        uint32_t id = 0;
        CQMString name;
        EXPECT_TRUE(d.GetAt(i, &id, name));
        out.emplace_back(id, name.GetText());
    }
    return out;
}

// A four-byte length without a terminator, then the bytes of the text.
std::vector<uint8_t> Str(const char* s) {
    std::vector<uint8_t> out = wire::U32(uint32_t(std::strlen(s)));
    out.insert(out.end(), s, s + std::strlen(s));
    return out;
}

TEST(CQMDropdownData, WireForm) {
    CQMDropdownData d;
    d.Add(3, "Beta");
    d.Add(7, CQMString("Alpha"));
    d.SetSelected(2);
    CQMReqBuffer b;
    EXPECT_TRUE(d.Write(b));
    EXPECT_TRUE(CQMDropdownData::WriteList(b, nullptr));
    CQMDropdownData empty;
    EXPECT_TRUE(empty.Write(b));
    // The order is count, selected position, then the pairs. A null list is the single word
    // 0xFFFFFFFF, while an empty one is count 0 followed by 0xFFFFFFFF for no selection, so a
    // reader can tell them apart.
    EXPECT_EQ(wire::BodyOf(b), wire::Cat({wire::U32(2), wire::U32(2), wire::U32(3), Str("Beta"),
                                          wire::U32(7), Str("Alpha"), wire::U32(0xFFFFFFFF),
                                          wire::U32(0), wire::U32(0xFFFFFFFF)}));
    b.SetCursor(MessageHeader::kSize);
    CQMDropdownData back;
    EXPECT_TRUE(back.Read(b));
    EXPECT_EQ(PairsOf(back), (Pairs{{3, "Beta"}, {7, "Alpha"}}));
    EXPECT_EQ(back.GetSelected(), 2);
    // "Beta" and "Alpha" give 4 + 5 = 9; terminators are not counted.
    EXPECT_EQ(back.GetTotalNameSize(), 9u);
    // The absent list reads nothing more: the empty list behind it is still there.
    EXPECT_FALSE(back.Read(b));
    EXPECT_TRUE(back.Read(b));
    // Reading the empty list takes over its selected value, -1, but leaves the two pairs from the
    // first read in place. A caller that reuses a list and wants just the new pairs has to clear
    // it first.
    EXPECT_EQ(back.GetSelected(), -1);
    EXPECT_EQ(back.GetCount(), 2u);
}

TEST(CQMDropdownData, ReaderRobustness) {
    const std::vector<uint8_t> pair = wire::Cat({wire::U32(5), Str("x")});
    wire::CheckReads<CQMDropdownData>({
        {"no body", {}, true, 0},
        {"absent", wire::U32(0xFFFFFFFF), false, 0},
        {"selected cut short", wire::Cat({wire::U32(1), {1, 0}}), true, 0},
        {"huge count", wire::Cat({wire::U32(0x7FFFFFFE), wire::U32(1), pair}), true, 1},
        // Room for one pair's id and length: it reads the id and an empty name.
        {"pairs end early", wire::Cat({wire::U32(3), wire::U32(1), pair, {1, 0, 0, 0, 9, 0, 0, 0}}),
         true, 2},
    });
    CQMReqBuffer b;
    wire::Load(b, wire::Cat({wire::U32(0xFFFFFFFF), wire::U32(4)}));
    // The value 1 is no real object, so the reader must overwrite the pointer without following or
    // deleting what it held.
    CQMDropdownData* optional = reinterpret_cast<CQMDropdownData*>(1);
    ReadOptionalDropdownData(&optional, b);
    EXPECT_EQ(optional, nullptr);
    wire::Load(b, wire::Cat({wire::U32(1), wire::U32(1), pair}));
    ReadOptionalDropdownData(&optional, b);
    ASSERT_NE(optional, nullptr);
    EXPECT_EQ(PairsOf(*optional), (Pairs{{5, "x"}}));
    // The reader allocated this list and the caller owns it.
    delete optional;
}

TEST(CQMDropdownData, InsertRemoveAndSelection) {
    CQMDropdownData d;
    EXPECT_EQ(d.Add(1, "a"), 1u);
    EXPECT_EQ(d.InsertAt(1, 2, "b"), 1u);
    EXPECT_EQ(d.InsertAt(CQMDropdownData::kEnd, 3, "c"), 3u);
    // A position past the end is brought back to the end: with three pairs held, 0x7FFFFFFF
    // inserts at 4, and the return value tells where the pair landed.
    EXPECT_EQ(d.InsertAt(0x7FFFFFFF, 4, "dd"), 4u);
    EXPECT_EQ(PairsOf(d), (Pairs{{2, "b"}, {1, "a"}, {3, "c"}, {4, "dd"}}));
    EXPECT_EQ(d.GetTotalNameSize(), 5u);

    d.SetSelected(3);
    d.RemoveAt(1);  // an earlier position: the selection is not moved
    EXPECT_EQ(d.GetSelected(), 3);
    // After the first removal "dd" stands at position 3, which is also the selected position, so
    // removing it clears the selection.
    d.RemoveAt(3);
    EXPECT_EQ(d.GetSelected(), -1);
    // A position out of range is ignored.
    d.RemoveAt(9);
    EXPECT_EQ(PairsOf(d), (Pairs{{1, "a"}, {3, "c"}}));
    EXPECT_EQ(d.GetTotalNameSize(), 2u);

    EXPECT_TRUE(d.SetIdAt(1, 10));
    // The position 0x7FFFFFFF stands for the last pair here, whereas an ordinary position past the
    // end, such as 3 of 2, is refused.
    EXPECT_TRUE(d.SetIdAt(0x7FFFFFFF, 30));
    EXPECT_FALSE(d.SetIdAt(0, 5));
    EXPECT_FALSE(d.SetIdAt(3, 5));
    EXPECT_TRUE(d.SetNameAt(2, CQMString("longer")));
    EXPECT_FALSE(d.SetNameAt(3, CQMString("x")));
    EXPECT_EQ(PairsOf(d), (Pairs{{10, "a"}, {30, "longer"}}));
    EXPECT_EQ(d.GetTotalNameSize(), 7u);

    uint32_t id = 99;
    CQMString name("unchanged");
    // A failed GetAt leaves the name as it was. GetNameAt below differs: on failure it sets the
    // caller's pointer to null.
    EXPECT_FALSE(d.GetAt(3, &id, name));
    EXPECT_FALSE(d.GetAt(3, nullptr, name));
    EXPECT_STREQ(name.GetText(), "unchanged");
    // GetIdAt has nothing to deliver without an id pointer and fails even for a valid position;
    // GetAt accepts a null id and still delivers the name.
    EXPECT_FALSE(d.GetIdAt(1, nullptr));
    const CQMString* stored = &name;
    EXPECT_FALSE(d.GetNameAt(5, &stored));
    EXPECT_EQ(stored, nullptr);
    EXPECT_TRUE(d.GetNameAt(2, &stored));
    EXPECT_STREQ(stored->GetText(), "longer");

    d.Clear();
    EXPECT_EQ(d.GetCount(), 0u);
    EXPECT_EQ(d.GetTotalNameSize(), 0u);
    EXPECT_EQ(d.GetSelected(), -1);
}

TEST(CQMDropdownData, SortedAddAndLookups) {
    CQMDropdownData d;
    const struct {
        uint32_t id;
        const char* name;
    } adds[] = {{1, "b"}, {2, "A"}, {3, "a"}, {4, "c"}};
    for (const auto& a : adds) d.AddSorted(a.id, a.name);
    // Case is ignored and equal names keep their order of arrival, so "a" with id 3 goes behind
    // "A" with id 2.
    EXPECT_EQ(PairsOf(d), (Pairs{{2, "A"}, {3, "a"}, {1, "b"}, {4, "c"}}));
    // The later of two names equal ignoring case.
    EXPECT_EQ(d.FindName("A"), 2u);
    EXPECT_EQ(d.FindName(CQMString("C")), 4u);
    // Lookups return a position, and 0 means not found because positions start at 1.
    EXPECT_EQ(d.FindName("z"), 0u);
    EXPECT_EQ(d.FindId(1), 3u);
    EXPECT_EQ(d.FindId(9), 0u);
    CQMString name;
    EXPECT_TRUE(d.GetNameById(4, name));
    EXPECT_STREQ(name.GetText(), "c");
    EXPECT_FALSE(d.GetNameById(9, name));
    // The id arrives with its bytes reversed: 0x04000000 stands for id 4.
    EXPECT_TRUE(d.GetNameByIdSwapped(0x04000000, name));
    EXPECT_STREQ(name.GetText(), "c");
    uint32_t id = 0;
    EXPECT_TRUE(d.GetIdByName(CQMString("B"), &id));
    EXPECT_EQ(id, 1u);
    EXPECT_FALSE(d.GetIdByName(CQMString("q"), &id));

    CQMDropdownData more;
    more.Add(7, "B");
    more.Add(8, "aa");
    d.AppendFrom(&more);
    d.AppendFrom(nullptr);
    // AppendFrom puts pairs in at their sorted place, not at the end: "aa" lands between "a" and
    // "b", and "B" behind the equal "b". A null source changes nothing.
    EXPECT_EQ(PairsOf(d), (Pairs{{2, "A"}, {3, "a"}, {8, "aa"}, {1, "b"}, {7, "B"}, {4, "c"}}));
}

TEST(CQMDropdownData, RenderOptions) {
    CQMDropdownData d;
    d.Add(1, "x<y");
    d.Add(2, "z");
    d.SetSelected(2);
    CQMString out, selectedName("old");
    struct Case {
        bool selectedOnly, withValues;
        const char* expected;
    };
    const Case cases[] = {
        {false, true,
         "<option value=\"1\">x&lt;y</option>\n<option value=\"2\" selected>z</option>\n"},
        {true, true, "<option value=\"2\" selected>z</option>\n"},
        {false, false, "<option>x&lt;y</option>\n<option selected>z</option>\n"},
    };
    for (const Case& c : cases) {
        selectedName = "old";
        // The out string is not cleared between the cases, so a renderer that appended instead of
        // replacing would fail from the second case on.
        d.RenderOptions(out, &selectedName, c.selectedOnly, c.withValues);
        EXPECT_STREQ(out.GetText(), c.expected);
        EXPECT_STREQ(selectedName.GetText(), "z");
    }
    d.RenderOptionsWithoutValues(out, nullptr, true);
    EXPECT_STREQ(out.GetText(), "<option selected>z</option>\n");
    d.ClearSelected();
    // With no selection and just the selected option asked for, both strings end up empty; the old
    // "z" must not stay behind.
    d.RenderOptions(out, &selectedName, true, true);
    EXPECT_STREQ(out.GetText(), "");
    EXPECT_STREQ(selectedName.GetText(), "");
    CQMDropdownData none;
    out = "old";
    none.RenderOptions(out, nullptr, false, true);
    EXPECT_STREQ(out.GetText(), "");
}

TEST(CQMDropdownData, RenderOptionGroups) {
    CQMDropdownData d;
    d.Add(0, "G1");
    d.Add(5, "a");
    d.Add(0, "G\"2");
    d.Add(6, "b");
    // The selected position counts the heading entries too, so 4 is "b", the second real option.
    d.SetSelected(4);
    CQMString out;
    d.RenderOptionGroups(out, nullptr, false, true, 0);
    // An entry with id 0 becomes a group label instead of an option, and its group is closed at
    // the next heading or at the end of the list.
    EXPECT_STREQ(out.GetText(),
                 "<optgroup label=\"G1\"><option value=\"5\">a</option>\n</optgroup>"
                 "<optgroup label=\"G&quot;2\"><option value=\"6\" selected>b</option>\n"
                 "</optgroup>");
}

TEST(CQMDropdownData, RenderMarkedOptions) {
    CQMDropdownData d;
    d.Add(4, "four");
    d.Add(0, "zero");
    d.Add(uint32_t(-3), "minus");
    d.SetSelected(1);
    CAdvDynamicArray selection;
    CQMString out;
    // The selection array is still empty, so the selected position 1 decides. Ids are printed as
    // signed numbers, and the entries with ids 0 and -3 get a name attribute that id 4 does not.
    d.RenderMarkedOptions(out, &selection, CQMDropdownData::kGreyStyle, true, "p");
    EXPECT_STREQ(out.GetText(),
                 "<option value=\"4\" id=\"p_4\" style=\"color: #666666\" selected>four</option>\n"
                 "<option value=\"0\" id=\"p_0\" name=\"IRIDp\" style=\"color: #666666\">zero"
                 "</option>\n"
                 "<option value=\"-3\" id=\"p_-3\" name=\"IRIDp\" style=\"color: "
                 "#666666\">minus</option>\n");
    // A selection of ids decides instead of the selected position.
    for (uint32_t id : {0u, uint32_t(-3)}) selection.Insert(1, LArray::kLast, &id, 0);
    d.RenderSelectedOptions(out, &selection);
    EXPECT_STREQ(out.GetText(),
                 "<option value=\"4\">four</option>\n<option value=\"0\" selected>zero</option>\n"
                 "<option value=\"-3\" selected>minus</option>\n");
    // Without values the id, name and style attributes are dropped as well, although a style and
    // the prefix "p" are passed.
    d.RenderMarkedOptions(out, nullptr, 1, false, "p");
    EXPECT_STREQ(out.GetText(),
                 "<option selected>four</option>\n<option>zero</option>\n<option>minus</option>\n");
}

TEST(CQMDropdownData, EditingNames) {
    CQMDropdownData d;
    d.Add(1, "a \"b\" <c> 'd' & e");
    d.Add(2, "line\r\nnext\r\r\n");
    d.Add(3, "");
    d.EscapeNames();
    CQMString name;
    d.GetAt(1, nullptr, name);
    // The ampersand is left alone by escaping, so a name that already holds entities would not be
    // escaped twice.
    EXPECT_STREQ(name.GetText(), "a &quot;b&quot; &lt;c&gt; &#39;d&#39; & e");
    // The 13 is the untouched second name: 4 + 2 + 4 + 3 bytes, with its line ends still in full.
    EXPECT_EQ(d.GetTotalNameSize(), name.GetLength() + 13);
    d.UnescapeNames();
    d.GetAt(1, nullptr, name);
    EXPECT_STREQ(name.GetText(), "a \"b\" <c> 'd' & e");
    d.CollapseCrLf();
    d.GetAt(2, nullptr, name);
    // Each CR LF pair becomes one CR in a single pass: the final CR CR LF turns into CR CR and is
    // not shortened further.
    EXPECT_STREQ(name.GetText(), "line\rnext\r\r");
    d.ReplaceInNames(CQMString("e"), CQMString("E"));
    EXPECT_EQ(PairsOf(d), (Pairs{{1, "a \"b\" <c> 'd' & E"}, {2, "linE\rnExt\r\r"}, {3, ""}}));
    EXPECT_EQ(d.GetTotalNameSize(), 17u + 11u);
}

TEST(CQMDropdownData, CopiesAreComplete) {
    CQMDropdownData d;
    // The literal is split because a hex escape takes in the hex digits that follow it, and the
    // letter e is one.
    d.Add(3,
          "Gr\xC3\xBC\xC3\x9F"
          "e");
    d.Add(7, "x");
    d.SetSelected(1);
    CQMDropdownData target;
    target.Add(1, "replaced");
    d.CopyTo(target);
    EXPECT_EQ(PairsOf(target), PairsOf(d));
    EXPECT_EQ(target.GetSelected(), 1);
    std::unique_ptr<CQMDropdownData> clone(d.Clone());
    EXPECT_EQ(PairsOf(*clone), PairsOf(d));
    EXPECT_EQ(clone->GetTotalNameSize(), d.GetTotalNameSize());
}

}  // namespace
