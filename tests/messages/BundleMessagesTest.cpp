#include <gtest/gtest.h>

#include <memory>

#include "messages/BundleMessages.h"
#include "messages/GetFileMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

TEST(CSCMRequestBundledRequests, BodyCarriesCountValueAndStatusCodesButNoSubRequests) {
    CSCMRequestBundledRequests plain;
    EXPECT_EQ(plain.flags, 0x420u);
    EXPECT_EQ(Sent(plain), Cat({Head(0x641, 0x420), U32(0), U32(1), U32(0)}));

    // The check-out command's bundle: two requests and the code it names.
    CSCMRequestBundledRequests checkout;
    for (const char* path : {"/Main/a.c", "/Main/b.c"}) {
        auto request = std::make_unique<CSCMRequestCheckoutFile>();
        request->filePath.SetFromUtf8Text(path);
        checkout.AddSubRequest(std::move(request));
    }
    checkout.byteList.push_back(CSCMRequestBundledRequests::kAlreadyCheckedOutStatus);
    checkout.fileBytes = 1234;  // kept by the sender, never sent
    const Bytes bytes = Cat({Head(0x641, 0x420), U32(2), U32(1), U32(1), U8(52)});
    std::unique_ptr<CSCMRequestBundledRequests> back = ExpectRoundTrip(checkout, bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->count, 2u);
    EXPECT_TRUE(back->subRequests.empty());
    EXPECT_EQ(back->byteList, std::vector<uint8_t>{52});
}

TEST(CSCMRequestBundledRequestsResp, ResponseBaseThenSubAnswerCount) {
    CSCMRequestBundledRequestsResp answer;
    EXPECT_EQ(answer.flags, 0x421u);
    answer.subResponses.push_back(std::make_unique<CQMRequestResponse>());
    answer.subResponses.push_back(std::make_unique<CQMRequestResponse>());
    answer.Prepare();
    std::unique_ptr<CSCMRequestBundledRequestsResp> back =
        ExpectRoundTrip(answer, Cat({Head(0x641, 0x421), AnswerBase(), U32(2)}));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->resultValue, 2u);
    EXPECT_TRUE(back->subResponses.empty());  // they follow as messages of their own
}

TEST(CSCMRequestDoneWithMultipleTransactions, EmptyBody) {
    CSCMRequestDoneWithMultipleTransactions done;
    ExpectRoundTrip(done, Head(0x662, 0x400));
}

}  // namespace
