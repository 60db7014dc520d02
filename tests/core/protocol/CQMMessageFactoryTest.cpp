/*
 * Checks how a received buffer becomes a message object of the right class. Families of entries
 * are registered first, and the type id together with the response bit then picks the entry whose
 * constructor function is used. A response nobody registered falls back to the generic response
 * class, an unknown request to the undefined request. The tests send a message through a buffer,
 * build it again and look at its class and the fields that came across.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestCancelCurrentTransaction.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/protocol/CQMRequestUndefined.h"
#include "core/protocol/CQMServerRequestResponse.h"
#include "core/protocol/RegisterCoreMessages.h"

namespace {

// A request and a response class sharing one id, and a response class that serves a second id
// although its constructor sets the first.
constexpr MessageTypeId kPairId = 0x7A16;
constexpr MessageTypeId kAliasId = 0x7A53;

// Sends one field of its own; the session id checked later is carried by the base class.
class PairRequest : public CQMRequest {
public:
    PairRequest() : CQMRequest(kPairId) {}
    bool Write(CQMReqBuffer& b) override {
        b.WriteReqU16(option);
        return true;
    }
    bool Read(CQMReqBuffer& b) override {
        ReadReqU16(b, option);
        return true;
    }
    uint16_t option = 0;
};

class PairResponse : public CQMServerRequestResponse {
public:
    PairResponse() : CQMServerRequestResponse(kPairId) {}
};

// Serves the refused registration alone: it claims an id and response flag that PairResponse
// already holds.
class OtherResponse : public CQMRequestResponse {
public:
    OtherResponse() : CQMRequestResponse(kPairId) {}
};

// The first two entries share an id and differ in the response flag; the last two share a class
// and differ in the id. Both are legal, since id and flag together form the key.
const MessageFactoryEntry kTestFamily[] = {
    {kPairId, false, "PairRequest", &ConstructMessage<PairRequest>},
    {kPairId, true, "PairResponse", &ConstructMessage<PairResponse>},
    {kAliasId, true, "PairResponse", &ConstructMessage<PairResponse>},
};

class CQMMessageFactoryTest : public ::testing::Test {
protected:
    // Runs before each test, so the same entries are registered again and again; this works
    // because repeating an identical entry counts as success.
    void SetUp() override {
        ASSERT_TRUE(CQMMessageFactory::Register(kTestFamily));
        ASSERT_TRUE(RegisterCoreMessages());
    }

    // The bytes of a sent message as the receiving side loads them.
    static void Load(CQMRequest& m, CQMReqBuffer& into) {
        std::unique_ptr<CQMReqBuffer> sent;
        RequestToBuffer(m, &sent);
        // The bytes are copied into a second buffer because the sent one is freed when this
        // function returns.
        into.LoadReqBufferFromRaw(*sent);
    }
};

TEST_F(CQMMessageFactoryTest, ResponseFlagPicksTheClass) {
    PairRequest request;
    request.option = 3;
    request.sessionId = 17;
    CQMReqBuffer b;
    Load(request, b);
    std::unique_ptr<CQMRequest> built = CreateMessageFromBuffer(b);
    auto* asRequest = dynamic_cast<PairRequest*>(built.get());
    ASSERT_NE(asRequest, nullptr);
    EXPECT_EQ(asRequest->option, 3);
    EXPECT_EQ(asRequest->sessionId, 17u);

    PairResponse response;
    response.SetResultValue(8);
    Load(response, b);
    built = CreateMessageFromBuffer(b);
    auto* asResponse = dynamic_cast<PairResponse*>(built.get());
    ASSERT_NE(asResponse, nullptr);
    EXPECT_EQ(asResponse->GetResultValue(), 8u);
}

TEST_F(CQMMessageFactoryTest, ClassBuiltForASecondIdCarriesTheReceivedId) {
    PairResponse response;
    // The constructor sets kPairId, so the id is changed by hand before sending. On the other side
    // the factory must put the received id over the constructor's, or the built object would
    // report kPairId.
    response.typeId = kAliasId;
    CQMReqBuffer b;
    Load(response, b);
    std::unique_ptr<CQMRequest> built = CreateMessageFromBuffer(b);
    ASSERT_NE(dynamic_cast<PairResponse*>(built.get()), nullptr);
    EXPECT_EQ(built->typeId, kAliasId);
}

TEST_F(CQMMessageFactoryTest, UnknownResponseIdGivesTheGenericResponse) {
    CQMRequestResponse sent(0x1234, 0x80000401);
    sent.cmdStat = 16;
    sent.messageText.SetFromText("Access denied.");
    CQMReqBuffer b;
    Load(sent, b);
    std::unique_ptr<CQMRequest> built = CreateMessageFromBuffer(b);
    ASSERT_NE(built, nullptr);
    // The exact type is compared, since a dynamic_cast would also accept a class derived from the
    // generic response.
    EXPECT_EQ(typeid(*built), typeid(CQMRequestResponse));
    auto& generic = static_cast<CQMRequestResponse&>(*built);
    EXPECT_EQ(generic.typeId, 0x1234);
    // The flags arrive unchanged here, unlike in the undefined request below, where they are
    // reset.
    EXPECT_EQ(generic.flags, 0x80000401u);
    EXPECT_EQ(generic.cmdStat, 16);
    EXPECT_STREQ(generic.messageText.GetText(), "Access denied.");
}

TEST_F(CQMMessageFactoryTest, UnknownRequestIdGivesUndefinedWithTheSessionIdOnly) {
    PairRequest sent;
    sent.typeId = 0x1234;
    // These two values are there to be lost: the built object keeps 0x400 instead of 0x442 and an
    // echo field of 0, and its type id is 0 instead of 0x1234.
    sent.flags = 0x442;
    sent.echoField = 5;
    sent.sessionId = 0x0A0B0C0D;
    CQMReqBuffer b;
    Load(sent, b);
    std::unique_ptr<CQMRequest> built = CreateMessageFromBuffer(b);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(typeid(*built), typeid(CQMRequestUndefined));
    EXPECT_EQ(built->typeId, 0);
    EXPECT_EQ(built->flags, 0x400u);
    EXPECT_EQ(built->echoField, 0u);
    EXPECT_EQ(built->sessionId, 0x0A0B0C0Du);

    // Ten bytes: no header can be seen, so no response bit and no session id.
    CQMReqBuffer shortBuffer;
    // The id is registered and the response bit is set, so a factory that read the header in spite
    // of the short size would build a PairResponse.
    shortBuffer.SetHeader(0, kPairId, MessageFlags::Response | MessageFlags::Utf8);
    shortBuffer.SetSize(10);
    built = CreateMessageFromBuffer(shortBuffer);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(typeid(*built), typeid(CQMRequestUndefined));
    EXPECT_EQ(built->sessionId, 0u);
}

TEST_F(CQMMessageFactoryTest, CoreMessages) {
    CQMRequestCancelCurrentTransaction cancel;
    EXPECT_EQ(cancel.flags, 0x400u);
    CQMReqBuffer b;
    Load(cancel, b);
    std::unique_ptr<CQMRequest> built = CreateMessageFromBuffer(b);
    EXPECT_EQ(typeid(*built), typeid(CQMRequestCancelCurrentTransaction));

    // Its answers have no class of their own.
    CQMRequestResponse answer(CQMRequestCancelCurrentTransaction::kTypeId);
    Load(answer, b);
    built = CreateMessageFromBuffer(b);
    EXPECT_EQ(typeid(*built), typeid(CQMRequestResponse));
}

TEST_F(CQMMessageFactoryTest, RegistrationIsIdempotentAndRefusesASecondClass) {
    const size_t before = CQMMessageFactory::List().size();
    EXPECT_TRUE(CQMMessageFactory::Register(kTestFamily));
    // An equal size shows that the repeated entries were recognised and not stored a second time.
    EXPECT_EQ(CQMMessageFactory::List().size(), before);

    const MessageFactoryEntry clash[] = {
        {kPairId, true, "OtherResponse", &ConstructMessage<OtherResponse>},
    };
    EXPECT_FALSE(CQMMessageFactory::Register(clash));
    MessageFactoryEntry entry;
    // The refused entry must not have replaced the first one, so the lookup still names
    // PairResponse.
    ASSERT_TRUE(CQMMessageFactory::Find(kPairId, true, entry));
    EXPECT_STREQ(entry.className, "PairResponse");
    EXPECT_FALSE(CQMMessageFactory::Find(kPairId + 1, false, entry));
}

TEST_F(CQMMessageFactoryTest, ListIsOrderedByIdThenRequestBeforeResponse) {
    const std::vector<MessageFactoryEntry> all = CQMMessageFactory::List();
    for (size_t i = 1; i < all.size(); ++i) {
        const auto& a = all[i - 1];
        const auto& b = all[i];
        // The comparison is strict, so it also fails if two entries share both id and response
        // flag. The order does not depend on which family was registered first.
        EXPECT_TRUE(a.typeId < b.typeId || (a.typeId == b.typeId && !a.response && b.response))
            << a.className << " " << b.className;
    }
}

}  // namespace
