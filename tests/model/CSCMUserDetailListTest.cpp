#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/protocol/CQMReqBuffer.h"
#include "model/CSCMUserDetail.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

constexpr double kMoment = 63000000000.0;

std::unique_ptr<CSCMUserDetail> User(int32_t id, const char* login) {
    auto user = std::make_unique<CSCMUserDetail>();
    user->SetId(id);
    user->loginName = login;
    user->secondDate.SetRaw(kMoment, true);  // the constructor's date is "now"
    return user;
}

// The login names in list order.
std::string Order(const CSCMUserDetailList& list) {
    std::string out;
    for (uint32_t k = 1; k <= list.GetCount(); ++k) {
        if (!out.empty()) out += " ";
        out += list.UserAt(k)->loginName.GetText();
    }
    return out;
}

// A user made by User, by the wire table: the user record with the constructor's values, the
// tracker login and password, the numbers (4-byte elements) and the working directories.
std::vector<uint8_t> UserBytes(int32_t id, const char* login, const char* trackerLogin,
                               const std::vector<uint8_t>& numbers,
                               const std::vector<uint8_t>& directories) {
    return Cat({U32(uint32_t(id)), U8(0), U8(0), Str(""), Str(""), Str(login), Str(""), Str(""),
                U8(0), NoDate(), Str(""), Str(""), U8(1), U8(0), Str("1,2,3"), Date(true, kMoment),
                U8(0), U32(0xFFFFFFFF), U32(0),
                // phone numbers, e-mail addresses, password history, other names
                U32(0), U32(0), U32(0), U32(0), NoDate(), U8(1), U8(0), Str(""), Str(""), Str(""),
                U8(1), Str(trackerLogin), Str(""), numbers, directories});
}

// Sorted with its defaults (primary column 0: the record id) the list orders users of one id by
// their login names, ignoring case; a descending primary direction turns both.
TEST(CSCMUserDetailList, UsersOfOneIdStandInLoginOrder) {
    const struct {
        uint32_t primary;
        uint16_t direction;
        const char* order;
    } cases[] = {
        {0, CItemToTrackList::kAscending, "abe bob Anna carl"},
        {0, CItemToTrackList::kDescending, "carl Anna bob abe"},
        {1, CItemToTrackList::kAscending, "abe Anna bob carl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        CSCMUserDetailList list;
        EXPECT_EQ(list.GetPrimaryColumn(), 0u);
        const std::pair<int32_t, const char*> users[] = {
            {2, "carl"}, {1, "bob"}, {2, "Anna"}, {1, "abe"}};
        for (const auto& [id, login] : users) list.AppendPointer(User(id, login).release());
        list.SetSort(c.primary, c.direction, CItemToTrackList::kNoColumn,
                     CItemToTrackList::kAscending);
        list.Sort();
        EXPECT_EQ(Order(list), c.order);
    }
}

// The writer's bytes, and its buffer: room for 1,000 bytes a user before the first, then
// growth in steps of 500 bytes a user.
TEST(CSCMUserDetailList, WriterGoldenBytesAndBuffer) {
    CSCMUserDetailList list;
    auto first = User(3, "ann");
    first->trackerLoginName = "annqm";
    const uint32_t nine = 9;
    first->numbers.Insert(1, LArray::kLast, &nine, 0);
    auto dir = std::make_unique<CSCMWorkingDirListObj>();
    dir->firstText = "/w";
    dir->number = 4;
    dir->flag = 1;
    first->workingDirectories.Append(std::move(dir));
    list.AppendPointer(first.release());
    list.AppendPointer(User(5, "bob").release());

    CQMReqBuffer b;
    const uint32_t before = b.BlockSize();
    ASSERT_TRUE(list.Write(b));
    EXPECT_EQ(BodyOf(b), Cat({U32(2),
                              UserBytes(3, "ann", "annqm", Cat({U32(4), U32(1), U32(9)}),
                                        Cat({U32(1), Str("/w"), U32(4), Str(""), Str(""), U8(1)})),
                              UserBytes(5, "bob", "", Cat({U32(4), U32(0)}), U32(0))}));
    EXPECT_EQ(b.BlockSize(), before + 2000);
    EXPECT_EQ(b.GetStep(), 1000u);
}

}  // namespace
