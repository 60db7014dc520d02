#include <gtest/gtest.h>

#include <vector>

#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestConnect.h"
#include "core/protocol/CQMRequestHandshake.h"
#include "core/protocol/RegisterCoreMessages.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::unique_ptr<CQMRequest> Parse(const Bytes& bytes) {
    CQMBuffer raw;
    raw.SetSize(uint32_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), raw.Data());
    CQMReqBuffer buffer;
    buffer.LoadReqBufferFromRaw(raw);
    return CreateMessageFromBuffer(buffer);
}

// A connect answer: header, the response body, three texts, a list, the key value, the blob.
Bytes AnswerBytes(const Bytes& list, const Bytes& tail) {
    Bytes b = {0x67, 0, 0, 0, 0,   1, 0, 0x01, 0x04, 0,   0,    // header, flags 0x401
               7,    0, 0, 0,                                   // session id
               0,    7, 0, 0, 0,   2, 0, 0,    0,    'o', 'k',  // cmdStat, session id, text
               1,    0, 0, 0, 'A', 2, 0, 0,    0,    'B', 'C', 0, 0, 0, 0};
    b.insert(b.end(), list.begin(), list.end());
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

TEST(CQMRequestConnect, AnswerBodyOrder) {
    RegisterCoreMessages();
    const Bytes keyAndBlob = {0x34, 0x12, 0, 0, 3, 0, 0, 0, 0xAA, 0xBB, 0xCC};
    const struct {
        const char* name;
        Bytes list;
    } lists[] = {
        {"absent list", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"empty list", {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"one choice", {1, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 2, 0, 0, 0, 'x', 'y'}},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        std::unique_ptr<CQMRequest> m = Parse(AnswerBytes(l.list, keyAndBlob));
        auto* answer = dynamic_cast<CQMRequestConnectResp*>(m.get());
        ASSERT_NE(answer, nullptr);
        EXPECT_STREQ(answer->messageText.GetText(), "ok");
        EXPECT_STREQ(answer->text1.GetText(), "A");
        EXPECT_STREQ(answer->text2.GetText(), "BC");
        EXPECT_STREQ(answer->text3.GetText(), "");
        EXPECT_EQ(answer->serverKeyValue, 0x1234u);
        ASSERT_EQ(answer->blob.GetSize(), 3u);
        EXPECT_EQ(answer->blob.Data()[2], 0xCC);
        EXPECT_EQ(answer->list.GetCount(), l.list.size() > 8 ? 1u : 0u);
    }
    // Written again, the list keeps its pairs; an absent one comes back as the empty list.
    for (const auto& [in, out] :
         {std::pair{lists[0].list, lists[1].list}, std::pair{lists[2].list, lists[2].list}}) {
        std::unique_ptr<CQMRequest> m = Parse(AnswerBytes(in, keyAndBlob));
        auto* answer = dynamic_cast<CQMRequestConnectResp*>(m.get());
        ASSERT_NE(answer, nullptr);
        std::unique_ptr<CQMReqBuffer> again;
        RequestToBuffer(*m, &again);
        EXPECT_EQ(Bytes(again->Data(), again->Data() + again->GetEnd()),
                  AnswerBytes(out, keyAndBlob));
    }
}

TEST(CQMRequestConnect, ShortAnswersReadAsDefaults) {
    RegisterCoreMessages();
    // A blob that claims more bytes than remain is empty; a missing key value is 0.
    std::unique_ptr<CQMRequest> m =
        Parse(AnswerBytes({0xFF, 0xFF, 0xFF, 0xFF}, {5, 0, 0, 0, 9, 0, 0, 0, 1, 2}));
    auto* answer = dynamic_cast<CQMRequestConnectResp*>(m.get());
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->serverKeyValue, 5u);
    EXPECT_EQ(answer->blob.GetSize(), 0u);
    m = Parse(AnswerBytes({0xFF, 0xFF}, {}));
    answer = dynamic_cast<CQMRequestConnectResp*>(m.get());
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->serverKeyValue, 0u);
}

TEST(CQMRequestConnect, RequestReadsTheStampItWasSent) {
    RegisterCoreMessages();
    const Bytes bytes = {0x67, 0,    0,    0,  0, 1,    0,    0x00, 0x04, 0, 0, 0xFF, 0xFF, 0xFF,
                         0xFF, 0x21, 0x43, 14, 0, 0x78, 0x56, 0,    0,    0, 0, 0,    0};
    std::unique_ptr<CQMRequest> m = Parse(bytes);
    auto* connect = dynamic_cast<CQMRequestConnect*>(m.get());
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->stamp, 0x4321);
    EXPECT_EQ(connect->productId, 14);
    EXPECT_EQ(connect->keyValue, 0x5678u);
    EXPECT_TRUE(connect->clientAddress.IsEmpty());
}

TEST(CQMRequestConnect, HandshakeAnswerCarriesTwoMoments) {
    RegisterCoreMessages();
    CQMRequestHandshakeResp answer;
    answer.first.SetFromTimeT(0);
    std::unique_ptr<CQMReqBuffer> b;
    RequestToBuffer(answer, &b);
    EXPECT_EQ(b->GetEnd(), 15u + 1 + 4 + 4 + 2 * 9);
    CQMReqBuffer copy;
    copy.LoadReqBufferFromRaw(*b);
    std::unique_ptr<CQMRequest> m = CreateMessageFromBuffer(copy);
    auto* read = dynamic_cast<CQMRequestHandshakeResp*>(m.get());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->first.IsValid());
    EXPECT_FALSE(read->second.IsValid());
}

}  // namespace
