#include <gtest/gtest.h>

#include "core/containers/ListWireForms.h"
#include "model/CRepositorySecurityProperties.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

std::vector<uint8_t> ItemBytes(uint32_t id, const char* name, uint8_t first, uint8_t second) {
    return Cat({U32(1), U32(id), Str(name), U32(2), U8(first), U8(second)});
}

TEST(CRepositorySecurityProperties, GoldenBytesAndCopy) {
    // Two empty lists and empty texts: 29 bytes.
    const auto empty =
        Cat({U32(3), Str(""), U32(0xFFFFFFFF), U8(0), Str(""), U32(0), Str(""), U32(0)});
    EXPECT_EQ(Written(CRepositorySecurityProperties()), empty);
    EXPECT_EQ(empty.size(), 29u);

    // Any non-zero flag byte reads as true and goes out again as 1.
    const auto bytes =
        Cat({U32(5), Str("repo"), U32(8), U8(7), Str("users"), U32(2), ItemBytes(10, "ann", 1, 0),
             ItemBytes(11, "bert", 0, 9), Str("groups"), U32(0)});
    CRepositorySecurityProperties p;
    CQMReqBuffer b;
    Load(b, bytes);
    p.Read(b);
    EXPECT_EQ(b.GetRemaining(), 0u);
    EXPECT_TRUE(p.flag);
    ASSERT_EQ(p.firstList.GetCount(), 2u);
    EXPECT_TRUE(p.firstList.Entry(2)->secondFlag);
    const auto normalised =
        Cat({U32(5), Str("repo"), U32(8), U8(1), Str("users"), U32(2), ItemBytes(10, "ann", 1, 0),
             ItemBytes(11, "bert", 0, 1), Str("groups"), U32(0)});
    EXPECT_EQ(Written(p), normalised);

    CRepositorySecurityProperties copy;
    CopyObjectThroughBuffer(p, copy);
    EXPECT_EQ(Written(copy), normalised);
}

TEST(CRepositorySecurityEditItemList, ReadReplacesItemsAndStaysInsideTheBody) {
    const auto one = ItemBytes(1, "", 0, 0);
    EXPECT_EQ(ItemBytes(1, "", 0, 0).size(), CRepositorySecurityEditItem::kMinWireBytes);
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        const char* name;
        uint32_t count;
    };
    // There is no absent form: 0xFFFFFFFF is a count that the body cannot hold.
    const Case cases[] = {
        {"one item", Cat({Str("n"), U32(1), one}), "n", 1},
        {"no bytes", {}, "", 0},
        {"name only", Str("n"), "n", 0},
        {"count -1", Cat({Str("n"), U32(0xFFFFFFFF)}), "n", 0},
        {"huge count, one item", Cat({Str("n"), U32(0x7FFFFFFE), one}), "n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRepositorySecurityEditItemList list;
        list.listName = "stale";
        list.Append(std::make_unique<CRepositorySecurityEditItem>());
        list.Append(std::make_unique<CRepositorySecurityEditItem>());
        CQMReqBuffer b;
        Load(b, c.body);
        list.Read(b);
        EXPECT_STREQ(list.listName.GetText(), c.name);
        EXPECT_EQ(list.GetCount(), c.count);
        EXPECT_LE(b.GetCursor(), b.GetEnd());
    }
}

}  // namespace
