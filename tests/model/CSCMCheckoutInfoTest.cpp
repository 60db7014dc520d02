#include <gtest/gtest.h>

#include "core/containers/ListWireForms.h"
#include "model/CSCMCheckoutInfo.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

// The 48 bytes of a new entry, member by member.
std::vector<uint8_t> NewEntryBytes() {
    return Cat({NewRecordHeader(), Str(""), NoDate(), Str(""), Str(""), Str(""), Str(""), U8(0),
                U32(0), Str(""), U32(0xFFFFFFFF)});
}

std::unique_ptr<CSCMCheckoutInfo> Checkout(const char* user, uint32_t id) {
    auto e = std::make_unique<CSCMCheckoutInfo>();
    e->user = user;
    e->checkoutId = id;
    return e;
}

TEST(CSCMCheckoutInfo, GoldenBytesAndCopy) {
    EXPECT_EQ(Written(CSCMCheckoutInfo()), NewEntryBytes());
    EXPECT_EQ(NewEntryBytes().size(), CSCMCheckoutInfo::kMinWireBytes);

    CSCMCheckoutInfo e;
    e.SetId(7);
    e.SetModified(true);
    e.user = "anna";
    e.checkedOutAt = COVDateTime(1970, 1, 2, 0, 0, 0);  // 62,167,305,600 s
    e.comment = "fix";
    e.directory = "/w";
    e.computer = "pc";
    e.version = "3";
    e.flags = kCheckoutExclusive | 0x80;
    e.firstNumber = 5;
    e.text = "t";
    e.checkoutId = 9;
    const auto bytes =
        Cat({U32(7), U8(1), U8(0), Str("anna"), Date(true, 62167305600.0), Str("fix"), Str("/w"),
             Str("pc"), Str("3"), U8(0x81), U32(5), Str("t"), U32(9)});
    EXPECT_EQ(Written(e), bytes);
    EXPECT_TRUE(e.IsExclusive());

    // A copy carries the record header and every member, the carried bits included.
    CSCMCheckoutInfo copy;
    CopyRecordThroughBuffer(&copy, e);
    EXPECT_EQ(Written(copy), bytes);
    EXPECT_EQ(copy.GetId(), 7);
    EXPECT_TRUE(copy.IsModified());
}

TEST(CSCMCheckoutInfoList, ListFormAndReaderRobustness) {
    CSCMCheckoutInfoList list;
    list.AddCheckout(Checkout("anna", 1));
    list.AddCheckout(Checkout("bert", kNoCheckoutId));
    const auto bytes = Written(list);
    EXPECT_EQ(bytes, Cat({U32(2), Written(*list.Entry(1)), Written(*list.Entry(2))}));

    // Reading replaces what the list held.
    CSCMCheckoutInfoList back;
    back.AddCheckout(Checkout("stale", 99));
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(back.Read(b));
    EXPECT_EQ(Written(back), bytes);

    // The absent list reads as false and leaves the list empty.
    Load(b, U32(0xFFFFFFFF));
    EXPECT_FALSE(back.Read(b));
    EXPECT_EQ(back.GetCount(), 0u);
    CQMReqBuffer none;
    EXPECT_TRUE(WriteReqRecordList(nullptr, none));
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));

    CheckListReader<CSCMCheckoutInfoList>(NewEntryBytes(), true);
}

// One check-out per id; among entries without an id, one per user whatever its case. The
// user check looks at every entry, those with an id too.
TEST(CSCMCheckoutInfoList, ReadKeepsOneEntryPerCheckout) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, uint32_t>> entries;
        std::vector<const char*> kept;
    };
    const Case cases[] = {
        {"same id", {{"anna", 4}, {"bert", 4}}, {"anna"}},
        {"no id, user in other case", {{"Anna", kNoCheckoutId}, {"anna", kNoCheckoutId}}, {"Anna"}},
        {"id first, then none", {{"anna", 4}, {"anna", kNoCheckoutId}}, {"anna"}},
        {"none first, then id", {{"anna", kNoCheckoutId}, {"anna", 4}}, {"anna", "anna"}},
        {"two empty users", {{"", kNoCheckoutId}, {"", kNoCheckoutId}}, {""}},
        {"different ids, same user", {{"anna", 1}, {"anna", 2}}, {"anna", "anna"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> body = U32(uint32_t(c.entries.size()));
        for (const auto& [user, id] : c.entries) {
            const auto bytes = Written(*Checkout(user, id));
            body.insert(body.end(), bytes.begin(), bytes.end());
        }
        CQMReqBuffer b;
        Load(b, body);
        CSCMCheckoutInfoList list;
        EXPECT_TRUE(list.Read(b));
        EXPECT_EQ(b.GetRemaining(), 0u);
        ASSERT_EQ(list.GetCount(), c.kept.size());
        for (uint32_t i = 1; i <= list.GetCount(); ++i)
            EXPECT_STREQ(list.Entry(i)->user.GetText(), c.kept[i - 1]);
    }
    CSCMCheckoutInfoList list;
    EXPECT_FALSE(list.AddCheckout(nullptr));
    EXPECT_EQ(list.GetCount(), 0u);
}

}  // namespace
