#include "messages/IssueTrackerLinkMessages.h"

#include <gtest/gtest.h>

#include "tests/messages/MessageWire.h"

namespace {

using namespace wire;

TEST(IssueTrackerLinkMessages, ConnectionListAnswer) {
    CSCMRequestFetchQMDatabaseConfigurationList request;
    EXPECT_EQ(Sent(request), Head(0x61B, 0x400));

    // No presence marker: the count -1 reads as an empty list the answer owns.
    auto none = ReceivedAs<CSCMRequestFetchQMDatabaseConfigurationListResp>(
        Cat({Head(0x61B, 0x401), AnswerBase(), U32(0xFFFFFFFF)}));
    ASSERT_TRUE(none);
    ASSERT_NE(none->connections.Get(), nullptr);
    EXPECT_TRUE(none->connections.IsOwned());
    EXPECT_EQ(none->connections.Get()->GetCount(), 0u);

    CSCMRequestFetchQMDatabaseConfigurationListResp answer;
    auto list = std::make_unique<CSCMQMDatabaseConfigurationList>();
    auto connection = std::make_unique<CSCMQMDatabaseConfiguration>();
    connection->SetName("Tracker");
    connection->SetServerPort(7001);
    list->Append(std::move(connection));
    answer.connections.Own(std::move(list));
    const Bytes bytes = Sent(answer);
    auto read = ReceivedAs<CSCMRequestFetchQMDatabaseConfigurationListResp>(bytes);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->connections.Get()->GetCount(), 1u);
    EXPECT_STREQ(read->connections.Get()->GetAt(1)->GetConnectionName().GetText(), "Tracker");
    EXPECT_EQ(Sent(*read), bytes);
}

// The tracker answers mark an optional object with a u16; any non-zero value is present.
TEST(IssueTrackerLinkMessages, FilterListAnswerTakesAnyNonZeroMarker) {
    const Bytes body = Cat({Head(0x669, 0x401), AnswerBase(), U32(5), U16(2), U32(1), U32(3),
                            Str("Open")});
    auto answer = ReceivedAs<CSCMRequestFetchDefectFilterListResp>(body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->resultValue, 5u);
    ASSERT_NE(answer->filters.Get(), nullptr);
    ASSERT_EQ(answer->filters.Get()->GetCount(), 1u);
    EXPECT_STREQ(answer->filters.Get()->Entry(1)->filterName.GetText(), "Open");

    auto absent = ReceivedAs<CSCMRequestFetchDefectFilterListResp>(
        Cat({Head(0x669, 0x401), AnswerBase(), U32(5), U16(0)}));
    ASSERT_TRUE(absent);
    EXPECT_EQ(absent->filters.Get(), nullptr);
}

}  // namespace
