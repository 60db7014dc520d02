#include <gtest/gtest.h>

#include <vector>

#include "core/protocol/CQMRequestBundledRequest.h"
#include "core/protocol/CQMRequestBundledRequestResponse.h"
#include "core/protocol/CQMRequestResponse.h"

namespace {

std::vector<uint8_t> Body(CQMRequest& m) {
    std::unique_ptr<CQMReqBuffer> b;
    RequestToBuffer(m, &b);
    return std::vector<uint8_t>(b->Data() + MessageHeader::kSize + 4, b->Data() + b->GetEnd());
}

std::unique_ptr<CQMRequest> ReadBack(CQMRequest& sent, std::unique_ptr<CQMRequest> into) {
    std::unique_ptr<CQMReqBuffer> b;
    RequestToBuffer(sent, &b);
    RequestFromBuffer(*into, *b);
    return into;
}

TEST(BundledRequest, BodyCountsTheSubRequests) {
    CQMRequestBundledRequest bundle(0x641);
    EXPECT_EQ(bundle.flags, 0x420u);
    for (int k = 0; k < 3; ++k) bundle.AddSubRequest(std::make_unique<CQMRequest>(0x616));
    EXPECT_EQ(bundle.count, 3u);
    EXPECT_EQ(Body(bundle), (std::vector<uint8_t>{3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    bundle.subRequests.pop_back();
    bundle.Prepare();
    EXPECT_EQ(bundle.count, 2u);
    bundle.byteList = {0x34};
    EXPECT_EQ(Body(bundle), (std::vector<uint8_t>{2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0x34}));
}

TEST(BundledRequest, ReadAppendsNoMoreBytesThanTheBodyHolds) {
    CQMRequestBundledRequest sent(0x641);
    sent.byteList = {7, 8};
    std::unique_ptr<CQMReqBuffer> b;
    RequestToBuffer(sent, &b);
    // Claim four billion bytes in the list while two follow.
    const uint32_t at = MessageHeader::kSize + 4 + 8;
    b->Data()[at + 3] = 0xFF;
    b->Data()[at + 2] = 0xFF;
    CQMRequestBundledRequest got(0);
    got.byteList = {1};
    RequestFromBuffer(got, *b);
    EXPECT_EQ(got.byteList, (std::vector<uint8_t>{1, 7, 8}));
}

TEST(BundledRequestResponse, BodyAndPairing) {
    CQMRequestBundledRequestResponse answer(0x641);
    EXPECT_EQ(answer.flags, 0x421u);
    EXPECT_EQ(answer.resultValue, 0u);
    answer.subResponses.push_back(std::make_unique<CQMRequestResponse>(0x616));
    answer.Prepare();
    EXPECT_EQ(answer.resultValue, 1u);
    auto back = ReadBack(answer, std::make_unique<CQMRequestBundledRequestResponse>());
    EXPECT_EQ(static_cast<CQMRequestBundledRequestResponse&>(*back).resultValue, 1u);

    CQMRequestBundledRequest bundle(0x641);
    for (int k = 0; k < 3; ++k) bundle.AddSubRequest(std::make_unique<CQMRequest>(0x616));
    EXPECT_FALSE(answer.PairWithRequests(bundle));
    ASSERT_EQ(answer.subResponses.size(), 3u);
    for (size_t k = 1; k < 3; ++k) {
        auto& missing = static_cast<CQMRequestResponse&>(*answer.subResponses[k]);
        EXPECT_TRUE(missing.HasFlag(MessageFlags::Error));
        EXPECT_EQ(missing.cmdStat, 16);
        EXPECT_EQ(missing.typeId, 0x616);
        EXPECT_FALSE(missing.messageText.IsEmpty());
    }
    EXPECT_TRUE(answer.PairWithRequests(bundle));
}

}  // namespace
