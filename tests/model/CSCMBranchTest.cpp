#include <gtest/gtest.h>

#include <string>

#include "model/CSCMBranch.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

std::vector<uint8_t> NewBranchBytes() {
    return Cat({NewRecordHeader(), Str(""), U16(0), U32(0), U32(0xFFFFFFFF), Str(""), NoDate(),
                NoDate(), Str(""), Str(""), U32(0xFFFFFFFF), U32(0)});
}

std::unique_ptr<CSCMBranch> Branch(int32_t id, const char* name, uint16_t type = 0) {
    auto b = std::make_unique<CSCMBranch>();
    b->SetId(id);
    b->name = name;
    b->type = type;
    return b;
}

TEST(CSCMBranch, GoldenBytesRoundTripAndClone) {
    CSCMBranch fresh;
    EXPECT_EQ(Written(fresh), NewBranchBytes());
    EXPECT_EQ(NewBranchBytes().size(), CSCMBranch::kMinWireBytes);

    CSCMBranch b;
    b.SetId(7);
    b.SetModified(true);
    b.SetTypeCode(0x12345678);  // not on the wire
    b.name = "dev";
    b.type = kBranchSnapshot;
    b.owner = 3;
    b.parent = 0;
    b.createdFromPath = "main/src";
    b.created = COVDateTime(1970, 1, 1, 0, 0, 0);
    b.comment = "c";
    b.secondText = "s";
    b.furtherId = 9;
    b.attributes = kBranchFrozen | kBranchHidden;
    const auto bytes = Cat({U32(7),
                            U8(1),
                            U8(0),
                            Str("dev"),
                            U16(2),
                            U32(3),
                            U32(0),
                            Str("main/src"),
                            {1, 0, 0, 0, 0xF8, 0xE8, 0xF2, 0x2C, 0x42},
                            NoDate(),
                            Str("c"),
                            Str("s"),
                            U32(9),
                            U32(9)});
    EXPECT_EQ(Written(b), bytes);

    std::unique_ptr<CSCMBranch> copy(b.Clone());
    EXPECT_EQ(Written(*copy), bytes);
    EXPECT_TRUE(copy->IsModified());
    EXPECT_EQ(copy->GetTypeCode(), 0u);
    CQMString name;
    EXPECT_STREQ(copy->GetName(name), "dev");
}

TEST(CSCMBranch, RecordIdZeroIsTheMainlineWhateverItsType) {
    EXPECT_TRUE(Branch(0, "m", kBranchBaseline)->IsMainline());
    EXPECT_FALSE(Branch(1, "b", kBranchBaseline)->IsMainline());
    EXPECT_FALSE(CSCMBranch().IsMainline());
}

TEST(CSCMBranchList, WireForms) {
    CSCMBranchList list;
    list.listText = "t";
    list.AddBranch(Branch(1, "a"));
    CQMReqBuffer out;
    EXPECT_TRUE(list.Write(out));
    const auto bytes = Cat({U32(1), Str("t"), Written(*list.BranchAt(1))});
    EXPECT_EQ(BodyOf(out), bytes);
    EXPECT_EQ(list.GetListTypeTag(), CItemToTrack::FourCC('s', 'c', 'b', 'r'));

    // A read appends behind what is there, in wire order.
    CSCMBranchList target;
    target.AddBranch(Branch(2, "z"));
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(target.Read(b));
    ASSERT_EQ(target.GetCount(), 2u);
    EXPECT_EQ(target.BranchAt(2)->name, "a");
    EXPECT_EQ(target.listText, "t");

    // Written from no list it reads back as absent and changes nothing.
    CQMReqBuffer none;
    EXPECT_TRUE(CSCMItemToTrackList::WriteList(none, nullptr));
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));
    none.SetCursor(MessageHeader::kSize);
    EXPECT_FALSE(target.Read(none));
    EXPECT_EQ(target.GetCount(), 2u);
}

TEST(CSCMBranchList, ReadRobustness) {
    CheckListReader<CSCMBranchList>(NewBranchBytes(), true, Str(""));
    // A list of lists: its smallest item is an empty list.
    CheckListReader<CSCMBranchListList>(U32(0xFFFFFFFF), true);
}

std::string Names(CSCMBranchList& list) {
    list.Sort();
    std::string out;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) out += list.BranchAt(i)->name.GetText();
    return out;
}

TEST(CSCMBranchList, Ordering) {
    const SortCase cases[] = {
        {"by name, ignoring case", 1, 1, CItemToTrackList::kNoColumn, "aBcd"},
        {"by name, descending", 1, 2, CItemToTrackList::kNoColumn, "dcBa"},
        {"by type (signed), then name", 2, 1, CItemToTrackList::kNoColumn, "dBac"},
        {"by type, then record id", 2, 1, CItemToTrackList::kRecordIdColumn, "dBca"},
        {"by record id, unsigned", CItemToTrackList::kRecordIdColumn, 1,
         CItemToTrackList::kNoColumn, "Bcad"},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        CSCMBranchList list;
        list.SetSort(c.primary, c.direction, c.secondary, 1);
        list.AddBranch(Branch(5, "c", 1));
        list.AddBranch(Branch(9, "a", 1));
        list.AddBranch(Branch(-1, "d", 0x8000));  // a new record: id 0xFFFFFFFF
        list.AddBranch(Branch(2, "B", 0));
        EXPECT_EQ(Names(list), c.expected);
    }
}

TEST(CSCMBranchListList, WireForms) {
    CSCMBranchListList lists;
    auto inner = std::make_unique<CSCMBranchList>();
    inner->AddBranch(Branch(1, "a"));
    lists.Append(std::move(inner));
    lists.Append(std::make_unique<CSCMBranchList>());
    CQMReqBuffer out;
    EXPECT_TRUE(CSCMBranchListList::Write(out, &lists));
    const auto bytes = Cat({U32(2), Written(*lists.Entry(1)), U32(0), Str("")});
    EXPECT_EQ(BodyOf(out), bytes);

    CSCMBranchListList back;
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(back.Read(b));
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back.Entry(1)->BranchAt(1)->name, "a");

    CQMReqBuffer none;
    EXPECT_TRUE(CSCMBranchListList::Write(none, nullptr));
    none.SetCursor(MessageHeader::kSize);
    EXPECT_FALSE(back.Read(none));
    Load(b, U32(0x10000000));
    EXPECT_TRUE(back.Read(b));
    EXPECT_EQ(back.GetCount(), 2u);
}

}  // namespace
