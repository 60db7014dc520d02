/*
 * Checks labels, lists of labels and lists of such lists against bytes built by hand and against
 * expected orders. NewLabelBytes gives the form of an untouched label, which also serves as the
 * element for the shared list reader checks. Label builds filled records whose ownership the tests
 * pass to a list with release, and Order turns a list into a string so that one comparison covers
 * the whole sequence.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/CSCMEnhancedLabel.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

std::vector<uint8_t> NewLabelBytes() {
    // Field order is record header, first id and text, branch id and name, hidden, name,
    // description, second id, owner, date and last value. The three ids start as 0xFFFFFFFF, while
    // the last value starts at 0.
    return Cat({NewRecordHeader(), U32(0xFFFFFFFF), Str(""), U32(0xFFFFFFFF), Str(""), U8(0),
                Str(""), Str(""), U32(0xFFFFFFFF), Str(""), NoDate(), U32(0)});
}

std::unique_ptr<CSCMEnhancedLabel> Label(const char* name, const char* description = "",
                                         uint32_t secondId = 0) {
    auto l = std::make_unique<CSCMEnhancedLabel>();
    l->name = name;
    l->description = description;
    // Overwrites the 0xFFFFFFFF of a new label, so labels built without a second id carry 0.
    l->secondId = secondId;
    return l;
}

TEST(CSCMEnhancedLabel, GoldenBytesRoundTripAndClone) {
    CSCMEnhancedLabel fresh;
    EXPECT_EQ(Written(fresh), NewLabelBytes());
    // Every text is empty here, so nothing shorter can hold a complete label.
    EXPECT_EQ(NewLabelBytes().size(), CSCMEnhancedLabel::kMinWireBytes);

    auto l = Label("v1", "first", 4);
    l->SetId(3);
    l->firstId = 1;
    l->firstText = "f";
    l->branchId = 2;
    l->branchName = "dev";
    l->hidden = 1;
    l->owner = "ann";
    l->lastValue = 8;
    const auto bytes = Cat({U32(3), U8(0), U8(0), U32(1), Str("f"), U32(2), Str("dev"), U8(1),
                            Str("v1"), Str("first"), U32(4), Str("ann"), NoDate(), U32(8)});
    EXPECT_EQ(Written(*l), bytes);
    std::unique_ptr<CSCMEnhancedLabel> copy(l->Clone());
    EXPECT_EQ(Written(*copy), bytes);

    // Any non-zero hidden byte reads as true.
    auto odd = bytes;
    // Index of the hidden byte: 6 for the record header, 4 for the first id, 5 for "f" with its
    // length, 4 for the branch id and 7 for "dev" with its length, so 26. Writing the label back
    // must turn 0x20 into 1.
    odd[6 + 4 + 5 + 4 + 7] = 0x20;
    CQMReqBuffer b;
    Load(b, odd);
    CSCMEnhancedLabel back;
    back.Read(b);
    EXPECT_EQ(Written(back), bytes);
}

TEST(CSCMEnhancedLabel, GlobalLabels) {
    struct Case {
        uint32_t branchId;
        const char* branchName;
        bool global;
    };
    // The id 0xFFFFFFFF is enough whatever the branch name says. With another id the name decides:
    // the match is case-sensitive and accepts further text after "Global for mainline".
    const Case cases[] = {
        {0xFFFFFFFF, "dev", true},
        {4, "Global for mainline", true},
        {4, "Global for mainline main", true},
        {4, "global for mainline", false},
        {4, "dev", false},
    };
    for (const Case& c : cases) {
        CSCMEnhancedLabel l;
        l.branchId = c.branchId;
        l.branchName = c.branchName;
        EXPECT_EQ(l.IsGlobal(), c.global) << c.branchName;
    }
}

std::string Order(const CSCMEnhancedLabelList& list) {
    std::string out;
    // List positions start at 1. The description is added because labels with equal names could
    // not be told apart otherwise.
    for (uint32_t i = 1; i <= list.GetCount(); ++i)
        out += std::string(list.LabelAt(i)->name.GetText()) +
               list.LabelAt(i)->description.GetText() + " ";
    return out;
}

TEST(CSCMEnhancedLabelList, ReadReplacesAndSortsByNameKeepingWireOrderOfEqualNames) {
    CSCMEnhancedLabelList source;
    source.AppendPointer(static_cast<CItemToTrack*>(Label("b", "1").release()));
    source.AppendPointer(static_cast<CItemToTrack*>(Label("A", "2").release()));
    source.AppendPointer(static_cast<CItemToTrack*>(Label("a", "3").release()));
    source.AppendPointer(static_cast<CItemToTrack*>(Label("c", "4").release()));
    CQMReqBuffer out;
    EXPECT_TRUE(source.Write(out));
    // The first 4 is the list's count. The last two are the one-character names and the
    // one-character descriptions of the four labels, which a new label does not have.
    EXPECT_EQ(BodyOf(out).size(), 4 + 4 * NewLabelBytes().size() + 4 + 4);

    CSCMEnhancedLabelList list;
    list.AppendPointer(static_cast<CItemToTrack*>(Label("old").release()));
    // The same buffer is now read, so the cursor goes back to the start of the body, just past the
    // message header.
    out.SetCursor(MessageHeader::kSize);
    EXPECT_TRUE(list.Read(out));
    // "A" and "a" compare as equal, so they stay as they arrived, 2 before 3. The label "old" must
    // be gone.
    EXPECT_EQ(Order(list), "A2 a3 b1 c4 ");

    CheckListReader<CSCMEnhancedLabelList>(NewLabelBytes(), true);
}

TEST(CSCMEnhancedLabelList, Ordering) {
    // The direction turns both columns round: second id and description with direction 2 give ax
    // (id 2), then bz before by. Labels that still tie keep their arrival order even then, so name
    // descending gives bz by ax and not by bz ax.
    const SortCase cases[] = {
        {"name; equal names in arrival order", 1, 1, CItemToTrackList::kNoColumn, "ax bz by "},
        {"name descending", 1, 2, CItemToTrackList::kNoColumn, "bz by ax "},
        {"description", 4, 1, CItemToTrackList::kNoColumn, "ax by bz "},
        {"second id, then name", 2, 1, CItemToTrackList::kNoColumn, "bz by ax "},
        {"second id, then description descending", 2, 2, 4, "ax bz by "},
        {"unknown column above 23456: by the secondary", 30000, 1, 4, "ax by bz "},
        {"column 6 counts as equal, then name", 6, 1, CItemToTrackList::kNoColumn, "ax bz by "},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        CSCMEnhancedLabelList list;
        // The order has to be set before the labels go in: nothing sorts afterwards, so the result
        // rests on where Add places them.
        list.SetSort(c.primary, c.direction, c.secondary, 1);
        list.Add(Label("b", "z", 1).release());
        list.Add(Label("a", "x", 2).release());
        list.Add(Label("b", "y", 1).release());
        EXPECT_EQ(Order(list), c.expected);
    }
}

TEST(CSCMEnhancedLabelListList, WireFormsAndReplace) {
    CSCMEnhancedLabelListList lists;
    auto inner = std::make_unique<CSCMEnhancedLabelList>();
    inner->Add(Label("v").release());
    lists.Append(std::move(inner));
    CQMReqBuffer out;
    EXPECT_TRUE(CSCMEnhancedLabelListList::Write(out, &lists));
    // Outer count, then the inner list in its own form, which is a count followed by its labels.
    const auto bytes = Cat({U32(1), U32(1), Written(*lists.Entry(1)->LabelAt(1))});
    EXPECT_EQ(BodyOf(out), bytes);

    CSCMEnhancedLabelListList back;
    // Gives the target an entry beforehand; a read that appended would end with two lists instead
    // of one.
    back.Append(std::make_unique<CSCMEnhancedLabelList>());
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(back.Read(b));
    ASSERT_EQ(back.GetCount(), 1u);
    EXPECT_EQ(back.Entry(1)->LabelAt(1)->name, "v");

    CQMReqBuffer none;
    // Writing a null list succeeds, yet the form it leaves makes Read answer false.
    EXPECT_TRUE(CSCMEnhancedLabelListList::Write(none, nullptr));
    none.SetCursor(MessageHeader::kSize);
    EXPECT_FALSE(back.Read(none));
}

}  // namespace
