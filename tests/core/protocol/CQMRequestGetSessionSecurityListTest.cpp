#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/protocol/CQMRequestGetSessionSecurityList.h"
#include "tests/core/protocol/GenericMessageBytes.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

TEST(CQMRequestGetSessionSecurityListResp, OptionalParts) {
    CQMRequestGetSessionSecurityListResp onlySecurity;
    onlySecurity.fieldSecurity = std::make_unique<CFieldSecurityList>();
    EXPECT_EQ(AnswerBody(onlySecurity), Cat({U8(0), U8(0), U8(1), U32(0), U32(0), U8(0)}));

    CQMRequestGetSessionSecurityListResp all;
    all.arrayA = std::make_unique<CAdvDynamicArray>(sizeof(uint32_t));
    uint32_t id = 3;
    all.arrayA->Insert(1, LArray::kLast, &id, 0);
    all.arrayC = std::make_unique<CAdvDynamicArray>(sizeof(uint32_t));
    all.fieldSecurity = std::make_unique<CFieldSecurityList>();
    auto group = std::make_unique<CSubtypeFieldSecurity>();
    group->key1 = 1;
    all.fieldSecurity->subtypes.Append(group.release());
    CQMRequestGetSessionSecurityListResp got;
    got.arrayB = std::make_unique<CAdvDynamicArray>(sizeof(uint32_t));
    RoundTrip(all, got);
    ASSERT_NE(got.arrayA, nullptr);
    EXPECT_EQ(got.arrayA->GetCount(), 1u);
    EXPECT_EQ(got.arrayB, nullptr);
    ASSERT_NE(got.fieldSecurity, nullptr);
    EXPECT_EQ(got.fieldSecurity->subtypes.GetCount(), 1u);
    ASSERT_NE(got.arrayC, nullptr);
    EXPECT_EQ(AnswerBody(got), AnswerBody(all));
}

}  // namespace
