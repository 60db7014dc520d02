#include "messages/RegisterAllMessages.h"

#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestCancelCurrentTransaction.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/protocol/CQMRequestUndefined.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const CQMReqBuffer& b) {
    return std::vector<uint8_t>(b.Data(), b.Data() + b.GetEnd());
}

std::string Name(const MessageFactoryEntry& e) {
    char id[16];
    std::snprintf(id, sizeof id, "%04X", unsigned(e.typeId));
    return std::string(id) + (e.response ? " response " : " request ") + e.className;
}

std::unique_ptr<CQMRequest> Build(MessageTypeId id, uint32_t flags) {
    CQMReqBuffer b;
    b.SetHeader(0, id, flags);
    b.WriteReqU32(kNoSessionId);
    return CreateMessageFromBuffer(b);
}

TEST(RegisterAllMessages, EveryFamilyJoinsWithoutAClash) {
    EXPECT_TRUE(RegisterAllMessages());
    const size_t count = CQMMessageFactory::List().size();
    EXPECT_TRUE(RegisterAllMessages());
    EXPECT_EQ(CQMMessageFactory::List().size(), count);
}

// Each class of the table: it is built for its key, it carries the response flag its key says,
// and what it writes it reads back the same (written again, the bytes do not change).
TEST(RegisterAllMessages, EveryEntryRoundTripsThroughTheFactory) {
    ASSERT_TRUE(RegisterAllMessages());
    const std::vector<MessageFactoryEntry> table = CQMMessageFactory::List();
    ASSERT_FALSE(table.empty());
    for (const MessageFactoryEntry& entry : table) {
        SCOPED_TRACE(Name(entry));
        std::unique_ptr<CQMRequest> made = entry.construct();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->HasFlag(MessageFlags::Response), entry.response);
        EXPECT_EQ(made->sessionId, kNoSessionId);
        made->typeId = entry.typeId;

        std::unique_ptr<CQMReqBuffer> sent;
        RequestToBuffer(*made, &sent);
        CQMReqBuffer received;
        ASSERT_NE(received.LoadReqBufferFromRaw(*sent), 0u);
        std::unique_ptr<CQMRequest> rebuilt = CreateMessageFromBuffer(received);
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_EQ(typeid(*rebuilt), typeid(*made));
        EXPECT_EQ(rebuilt->typeId, entry.typeId);

        std::unique_ptr<CQMReqBuffer> again;
        RequestToBuffer(*rebuilt, &again);
        EXPECT_EQ(Bytes(*again), Bytes(*sent));
    }
}

TEST(RegisterAllMessages, KnownAndUnknownIds) {
    ASSERT_TRUE(RegisterAllMessages());
    const struct {
        MessageTypeId id;
        uint32_t flags;
        const std::type_info& built;
    } cases[] = {
        {0xEEEE, 0x400, typeid(CQMRequestCancelCurrentTransaction)},
        {0xEEEE, 0x401, typeid(CQMRequestResponse)},
        {0x1234, 0x400, typeid(CQMRequestUndefined)},
        {0x1234, 0x401, typeid(CQMRequestResponse)},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CQMRequest> m = Build(c.id, c.flags);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(typeid(*m), c.built) << std::hex << c.id << " " << c.flags;
    }
}

}  // namespace
