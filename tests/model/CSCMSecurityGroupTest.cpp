#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/CSCMSecurityGroup.h"
#include "tests/model/ArrayWire.h"
#include "tests/model/ModelWire.h"
#include "tests/model/RuleWire.h"

namespace {

using namespace wire;

std::unique_ptr<CSCMSecurityGroup> Group(int32_t id, const char* name, const char* second = "") {
    auto g = std::make_unique<CSCMSecurityGroup>();
    g->SetId(id);
    g->name = name;
    g->secondText = second;
    return g;
}

std::string Names(const CSCMSecurityGroupList& list) {
    std::string out;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) out += list.GroupAt(i)->name.GetText();
    return out;
}

TEST(CSCMSecurityGroup, GoldenBytesAndACloneOfTheDetail) {
    CSCMSecurityGroup fresh;
    const auto freshBytes =
        Cat({NewRecordHeader(), Str(""), Str(""), Str(""), U32Array({}), U32Array({})});
    EXPECT_EQ(Written(fresh), freshBytes);
    EXPECT_EQ(freshBytes.size(), CSCMSecurityGroup::kMinWireBytes);

    CSCMSecurityGroupDetail detail;
    detail.SetId(4);
    detail.SetModified(true);
    detail.name = "dev";
    detail.secondText = "s";
    detail.thirdText = "t";
    const uint32_t first[] = {1, 2};
    detail.firstArray.AssignItems(first, 2);
    auto over = std::make_unique<CSCMSecurityGroupDetail::CSecurityOverride>();
    over->firstFlag = 1;
    over->itemId = 9;
    over->itemName = "src";
    over->rightsMask = 0x21;
    detail.overrides.Append(std::move(over));
    const auto bytes = Cat({U32(4), U8(1), U8(0), Str("dev"), Str("s"), Str("t"), U32Array({1, 2}),
                            U32Array({}), U32(1), U8(1), U8(0), U32(9), Str("src"), U32(0x21)});
    EXPECT_EQ(Written(detail), bytes);

    std::unique_ptr<CSCMSecurityGroupDetail> copy(detail.Clone());
    EXPECT_EQ(Written(*copy), bytes);
    EXPECT_TRUE(copy->IsModified());
    CQMString name;
    EXPECT_STREQ(copy->GetName(name), "dev");

    // The group's arrays are replaced by a second read; the overrides are appended.
    CQMReqBuffer b;
    Load(b, bytes);
    copy->Read(b);
    EXPECT_EQ(copy->firstArray.GetCount(), 2u);
    EXPECT_EQ(copy->overrides.GetCount(), 2u);
}

TEST(CSCMSecurityGroupDetail, AnOverrideNeverHoldsMoreThanTheRightBits) {
    const struct {
        const char* what;
        uint8_t flag;
        uint32_t mask;
        uint8_t keptFlag;
        uint32_t keptMask;
    } cases[] = {
        {"every bit set", 1, 0xFFFFFFFF, 1, 0x3FFF},
        {"a bit above the rights", 0, 0x4001, 0, 0x1},
        {"flag byte 7", 7, 0x3FFF, 1, 0x3FFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CQMReqBuffer b;
        Load(b, Cat({U8(c.flag), U8(c.flag), U32(1), Str("x"), U32(c.mask)}));
        CSCMSecurityGroupDetail::CSecurityOverride over;
        over.Read(b);
        EXPECT_EQ(over.firstFlag, c.keptFlag);
        EXPECT_EQ(over.secondFlag, c.keptFlag);
        EXPECT_EQ(over.rightsMask, c.keptMask);
    }
}

TEST(CSCMSecurityGroupList, ReadsSortsAndFindsByName) {
    CSCMSecurityGroupList list;
    EXPECT_EQ(list.GetListTypeTag(), CItemToTrack::FourCC('s', 'c', 's', 'g'));
    list.Append(Group(2, "Writers", "b"));
    const std::vector<uint8_t> bytes = Written(list);
    EXPECT_EQ(bytes, Cat({U32(1), Written(*list.GroupAt(1))}));

    CSCMSecurityGroupList more;
    more.Append(Group(3, "admins", "c"));
    more.Append(Group(1, "Readers", "a"));
    CQMReqBuffer b;
    Load(b, Cat({Written(more), U32(0xFFFFFFFF)}));
    ASSERT_TRUE(list.Read(b));
    EXPECT_EQ(Names(list), "WritersadminsReaders");
    EXPECT_FALSE(list.Read(b));  // the count -1

    const struct {
        uint32_t column;
        const char* order;
    } sorts[] = {
        {0, "adminsReadersWriters"}, {2, "ReadersWritersadmins"}, {23456, "ReadersWritersadmins"}};
    for (const auto& s : sorts) {
        list.SetSort(s.column, CItemToTrackList::kAscending, CItemToTrackList::kNoColumn,
                     CItemToTrackList::kAscending);
        list.Sort();
        EXPECT_EQ(Names(list), s.order) << s.column;
    }

    ASSERT_NE(list.FindByName("WRITERS", false), nullptr);
    EXPECT_EQ(list.FindByName("writers", true)->GetId(), 2);
    EXPECT_EQ(list.FindByName("nobody", false), nullptr);
}

TEST(CSCMSecurityGroupList, ANullListReadsBackAsFailure) {
    CQMReqBuffer b;
    CSCMItemToTrackList::WriteList(b, nullptr);
    CSCMSecurityGroupList list;
    CQMReqBuffer back;
    Load(back, BodyOf(b));
    EXPECT_FALSE(list.Read(back));
    CheckListReader<CSCMSecurityGroupList>(Written(CSCMSecurityGroup()), true);
}

TEST(CSCMBranchesWithSpecificSecurity, WrittenReadAndBoundedByTheBody) {
    CSCMBranchesWithSpecificSecurity branches;
    auto entry = std::make_unique<CSCMBranchWithSpecificSecurity>();
    entry->branchName = "rel";
    entry->number = 5;
    branches.Append(std::move(entry));
    CQMReqBuffer b;
    WriteBranchesWithSpecificSecurity(b, branches);
    const std::vector<uint8_t> bytes = Cat({U32(1), Str("rel"), U32(5)});
    EXPECT_EQ(BodyOf(b), bytes);

    CQMReqBuffer back;
    Load(back, bytes);
    ReadBranchesWithSpecificSecurity(back, branches);
    ASSERT_EQ(branches.GetCount(), 2u);  // appended
    EXPECT_EQ(branches.Entry(2)->number, 5u);

    CQMReqBuffer huge;
    Load(huge, Cat({U32(0xFFFFFFF0), Str("x"), U32(1)}));
    CSCMBranchesWithSpecificSecurity few;
    ReadBranchesWithSpecificSecurity(huge, few);
    EXPECT_EQ(few.GetCount(), 1u);

    CSCMSecurityGroupDetail detail;
    detail.overrides.Append(std::make_unique<CSCMSecurityGroupDetail::CSecurityOverride>());
    CheckCutAndDamaged(Written(detail), ReadFresh<CSCMSecurityGroupDetail>());
}

}  // namespace
