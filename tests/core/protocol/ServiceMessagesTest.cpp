/*
 * Checks how service requests and their answers are written to a CQMReqBuffer and read back. Some
 * tests compare raw bytes behind the header, others send one object through RequestToBuffer and
 * RequestFromBuffer into a second object that may already hold old values. The factory test writes
 * bare headers by hand, since the type id and flags are what pick the class.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "core/protocol/COVRequestGetProductUpdateInformation.h"
#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestArchiveFile.h"
#include "core/protocol/CQMRequestGetAboutText.h"
#include "core/protocol/CQMRequestGetActiveSessions.h"
#include "core/protocol/CQMRequestRetrieveArchivedFile.h"
#include "core/protocol/RegisterCoreMessages.h"
#include "core/protocol/ServiceMessages.h"

namespace {

// Cuts off the message header and the four-byte session id after it, so that expected bytes start
// at the first field of the message itself.
std::vector<uint8_t> Body(CQMRequest& m) {
    std::unique_ptr<CQMReqBuffer> b;
    RequestToBuffer(m, &b);
    return std::vector<uint8_t>(b->Data() + MessageHeader::kSize + 4, b->Data() + b->GetEnd());
}

TEST(ServiceMessages, SoapRetrieveBody) {
    CQMRequestRetrieveArchivedFileSOAP r;
    r.flag = 1;
    r.value1 = 1;
    r.value2 = 2;
    r.value3 = 3;
    // 17 bytes: four zero bytes, the flag as one byte, then the three values as four bytes each,
    // low byte first.
    EXPECT_EQ(Body(r), (std::vector<uint8_t>{0, 0, 0, 0, 1, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));
}

TEST(ServiceMessages, FactoryBuildsEachClass) {
    ASSERT_TRUE(RegisterCoreMessages());
    const struct {
        MessageTypeId id;
        uint32_t flags;
        const std::type_info& built;
    } cases[] = {
        {0x35, 0x410, typeid(CQMRequestArchiveFile)},
        {0x35, 0x401, typeid(CQMRequestArchiveFileResp)},
        {0x36, 0x400, typeid(CQMRequestRetrieveArchivedFile)},
        {0x36, 0x411, typeid(CQMRequestRetrieveArchivedFileResp)},
        {0x19A, 0x400, typeid(CQMRequestRetrieveArchivedFileSOAP)},
        {0x19A, 0x411, typeid(CQMRequestRetrieveArchivedFileResp)},
        {0x79, 0x401, typeid(CQMRequestGetAboutTextResp)},
        {0x5D, 0x401, typeid(CQMRequestGetActiveSessionsResp)},
        {0x5E, 0x400, typeid(CQMRequestTimeoutSessions)},
        {0x5E, 0x401, typeid(CQMRequestTimeoutSessionsResp)},
        {0x174, 0x401, typeid(COVRequestGetProductUpdateInformationResponse)},
    };
    // One id can name both a request and its answer: for 0x35, flags 0x410 give the request and
    // 0x401 the answer. In these rows the lowest flag bit is set exactly for the answer classes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CQMReqBuffer b;
        b.SetHeader(0, c.id, c.flags);
        b.WriteReqU32(kNoSessionId);
        std::unique_ptr<CQMRequest> m = CreateMessageFromBuffer(b);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(typeid(*m), c.built);
        // The answer class of 0x36 also serves 0x19A, so the class alone does not tell the id; the
        // object has to carry it.
        EXPECT_EQ(m->typeId, c.id);
    }
}

TEST(ServiceMessages, SessionListsAbsentAndPresent) {
    CQMRequestGetActiveSessionsResp none;
    const std::vector<uint8_t> body = Body(none);
    // status, session id, empty text, then the two absent lists
    EXPECT_EQ(std::vector<uint8_t>(body.begin() + 9, body.end()), std::vector<uint8_t>(8, 0xFF));

    CQMRequestTimeoutSessionsResp sent;
    sent.list2 = std::make_unique<CQMDropdownData>();
    sent.list2->Add(7, "session seven");
    std::unique_ptr<CQMReqBuffer> b;
    RequestToBuffer(sent, &b);
    CQMRequestTimeoutSessionsResp got;
    got.list1 = std::make_unique<CQMDropdownData>();  // replaced by what the body says
    RequestFromBuffer(got, *b);
    EXPECT_EQ(got.list1, nullptr);
    ASSERT_NE(got.list2, nullptr);
    EXPECT_EQ(got.list2->GetCount(), 1u);
}

TEST(ServiceMessages, ProductUpdateAnswerCutAfterTheDate) {
    COVRequestGetProductUpdateInformationResponse sent;
    sent.date.SetRaw(63000000000.0, true);
    sent.text1 = "one";
    std::unique_ptr<CQMReqBuffer> b;
    RequestToBuffer(sent, &b);
    CQMReqBuffer cut;
    CQMBuffer raw;
    // header, session id, status, session id, empty text, date
    const uint32_t keep = MessageHeader::kSize + 4 + 1 + 4 + 4 + 9;
    // Leaves 4 + 1 + 4 + 4 + 9 = 22 bytes behind the header. The date takes 9 of them, a valid
    // byte and an eight-byte double, so the body ends right before text1.
    CQMBuffer::Append(raw, b->Data(), keep);
    ASSERT_NE(cut.LoadReqBufferFromRaw(raw), 0u);
    COVRequestGetProductUpdateInformationResponse got;
    got.text1 = "stale";
    RequestFromBuffer(got, cut);
    EXPECT_TRUE(got.date.IsValid());
    EXPECT_EQ(got.date.GetValue(), 63000000000.0);
    // Fields behind the cut come out empty, not with their old value, so a reused object does not
    // mix two answers.
    EXPECT_TRUE(got.text1.IsEmpty());
    EXPECT_TRUE(got.text4.IsEmpty());
    got.Reset();
    EXPECT_FALSE(got.date.IsValid());
}

TEST(ServiceMessages, RetrieveAnswerCarriesItsByteAfterTheFileFields) {
    CQMRequestRetrieveArchivedFileResp sent;
    sent.name = "n";
    sent.size = 9;
    sent.value = 5;
    std::unique_ptr<CQMReqBuffer> b;
    RequestToBuffer(sent, &b);
    EXPECT_EQ(b->Data()[b->GetEnd() - 1], 5);
    CQMRequestRetrieveArchivedFileResp got;
    RequestFromBuffer(got, *b);
    EXPECT_EQ(got.value, 5);
    EXPECT_EQ(got.size, 9u);
    EXPECT_STREQ(got.name.GetText(), "n");
}

}  // namespace
