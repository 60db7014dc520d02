/*
 * Checks the messages that fetch tracker connections, filters and item data. The main concern is
 * how an absent object is marked: some lists use the count 0xFFFFFFFF and come back as an empty
 * list the answer owns, while others sit behind a u16 marker and come back as a null holder when
 * it is 0. Requests are checked for field order, for the password not travelling in plain text and
 * for the values Reset restores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "messages/IssueTrackerLinkMessages.h"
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
    // Callers can therefore use this list without a null check after a read, even when the sender
    // had none.
    ASSERT_NE(none->connections.Get(), nullptr);
    EXPECT_TRUE(none->connections.IsOwned());
    EXPECT_EQ(none->connections.Get()->GetCount(), 0u);

    CSCMRequestFetchQMDatabaseConfigurationListResp answer;
    auto list = std::make_unique<CSCMQMDatabaseConfigurationList>();
    auto connection = std::make_unique<CSCMQMDatabaseConfiguration>();
    connection->SetName("Tracker");
    connection->SetServerPort(7001);
    // The list takes over the connection here and the answer takes over the list in the next step,
    // so both local pointers are empty afterwards.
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
    // After the result value 5 comes the marker 2, then a list of one entry made of a u32 and the
    // name. A reader that accepted only 1 as present would miss the list.
    const Bytes body =
        Cat({Head(0x669, 0x401), AnswerBase(), U32(5), U16(2), U32(1), U32(3), Str("Open")});
    auto answer = ReceivedAs<CSCMRequestFetchDefectFilterListResp>(body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->resultValue, 5u);
    ASSERT_NE(answer->filters.Get(), nullptr);
    ASSERT_EQ(answer->filters.Get()->GetCount(), 1u);
    EXPECT_STREQ(answer->filters.Get()->Entry(1)->filterName.GetText(), "Open");

    auto absent = ReceivedAs<CSCMRequestFetchDefectFilterListResp>(
        Cat({Head(0x669, 0x401), AnswerBase(), U32(5), U16(0)}));
    ASSERT_TRUE(absent);
    // A zero marker means no object at all, so here the holder stays null and code using the
    // filters has to check for it.
    EXPECT_EQ(absent->filters.Get(), nullptr);
}

TEST(IssueTrackerLinkMessages, ItemDataRequestGolden) {
    CSCMRequestFetchQMCoreItemDataForAttach request;
    request.trackerUserName = "jd";
    request.trackerPassword = "Tr4ckPw";
    request.itemKind = kTrackerRequirement;
    request.value = 0xFFFFFFFFu;
    // The connection is never filled in, so the bytes taken here also serve for the check after
    // Reset.
    const Bytes connection = Written(request.connection);
    // After the name and the scrambled password: the connection, the kind, the value and the
    // empty identifier list.
    auto endsWith = [](const Bytes& bytes, const Bytes& tail) {
        // The size is compared first because the reverse comparison would otherwise run past the
        // front of a message shorter than the tail.
        return bytes.size() > tail.size() && std::equal(tail.rbegin(), tail.rend(), bytes.rbegin());
    };
    const Bytes bytes = Sent(request);
    EXPECT_TRUE(endsWith(bytes, Cat({connection, {'t', 'm', 'q', 'r'}, U32(0xFFFFFFFF), U32(0)})));
    EXPECT_EQ(
        std::search(bytes.begin(), bytes.end(), std::begin("Tr4ckPw"), std::begin("Tr4ckPw") + 7),
        bytes.end());
    auto read = ReceivedAs<CSCMRequestFetchQMCoreItemDataForAttach>(bytes);
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->trackerPassword.GetText(), "Tr4ckPw");

    // Reset puts the item kind back to its default, whose bytes are t, c, f, d instead of t, m, q,
    // r, and the value back to 0. The user name becomes empty, which the comparison of the
    // message's first bytes confirms.
    EXPECT_TRUE(request.Reset());
    const Bytes reset = Sent(request);
    EXPECT_TRUE(endsWith(reset, Cat({connection, {'t', 'c', 'f', 'd'}, U32(0), U32(0)})));
    const Bytes head = Cat({Head(0x612, 0x400), Str("")});
    EXPECT_TRUE(std::equal(head.begin(), head.end(), reset.begin()));
}

TEST(IssueTrackerLinkMessages, ItemDataAnswers) {
    // Written without an item list: the absent count, read back as an empty list it owns.
    CSCMRequestFetchQMCoreItemDataForAttachResp empty;
    // The item list was never set and goes out as a count of 0xFFFFFFFF, not as 0. The two u16
    // zeros at the end mark absent objects.
    const Bytes bytes = Sent(empty);
    EXPECT_EQ(bytes, Cat({Head(0x612, 0x401), AnswerBase(), U32(0xFFFFFFFF), U32(0xFFFFFFFF),
                          U16(0), U16(0)}));
    auto read = ReceivedAs<CSCMRequestFetchQMCoreItemDataForAttachResp>(bytes);
    ASSERT_TRUE(read);
    ASSERT_NE(read->items.Get(), nullptr);
    EXPECT_TRUE(read->items.IsOwned());
    EXPECT_EQ(read->items.Get()->GetCount(), 0u);

    // The full answer's three marked objects, a marker of 2 counting as present.
    CSCMQMDefectColumnUserSettings settings;
    // The three markers are 2, 1 and 3, each followed by its object: a filter list with one entry,
    // the column settings and a pair of texts. If one marker were read as absent, its object's
    // bytes would be taken for the next field.
    const Bytes full = Cat({Head(0x666, 0x401), AnswerBase(), U32(1), U32(4), U32(1), U32(9),
                            U32(0), U16(2), U32(1), U32(5), Str("Mine"), U16(1), Written(settings),
                            U16(3), Str("Bug"), Str("Story")});
    auto answer = ReceivedAs<CSCMRequestFetchFullQMCoreItemDataForQMProIntegrationResp>(full);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->numbers.GetCount(), 1u);
    ASSERT_NE(answer->filters.Get(), nullptr);
    EXPECT_STREQ(answer->filters.Get()->Entry(1)->filterName.GetText(), "Mine");
    ASSERT_NE(answer->columns.Get(), nullptr);
    ASSERT_NE(answer->renamableFields.Get(), nullptr);
    EXPECT_STREQ(answer->renamableFields.Get()->second.GetText(), "Story");
    // Objects created while reading belong to the answer and are released with it; no caller has
    // to delete them.
    EXPECT_TRUE(answer->filters.IsOwned() && answer->columns.IsOwned() &&
                answer->renamableFields.IsOwned());
}

}  // namespace
