/*
 * Checks the messages that list users and the one that sets a user's data. The summary answer is
 * built with a nested user and working directory, sent, read and sent again, so both directions
 * have to agree. The test for setting a user also searches the raw bytes for the passwords before
 * reading them back, because a round trip alone would pass even if they travelled as plain text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "messages/UserMessages.h"
#include "tests/messages/MessageWire.h"

namespace {

using namespace wire;

// Looks for the text as an unbroken run of characters; std::search returns the end when there is
// none. In a non-empty buffer an empty text counts as found, so pass a real one.
bool Contains(const Bytes& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

TEST(UserMessages, SummaryRequestGolden) {
    CSCMRequestGetUserSummaryList request;
    request.userName = "jdoe";
    EXPECT_EQ(Sent(request), Cat({Head(0x6C0, 0x400), Str("jdoe"), U32(4), U32(0)}));
    EXPECT_TRUE(request.Reset());
    // Reset empties the name but the 4 stays: the test never set it, so it belongs to what a new
    // request writes.
    EXPECT_EQ(Sent(request), Cat({Head(0x6C0, 0x400), Str(""), U32(4), U32(0)}));
}

// The summary answer hands over users with their tracker login; an absent list stays null.
TEST(UserMessages, SummaryAnswerCarriesTheTrackerLogin) {
    CSCMRequestGetUserSummaryListResp answer;
    auto users = std::make_unique<CSCMUserDetailList>();
    auto user = std::make_unique<CSCMUserDetail>();
    user->loginName = "jdoe";
    user->trackerLoginName = "jd";
    user->trackerPassword = "tr4ck";
    auto dir = std::make_unique<CSCMWorkingDirListObj>();
    dir->firstText = "/home/jdoe";
    dir->number = 9;
    user->workingDirectories.Append(std::move(dir));
    // release() gives up the unique_ptr's claim, so that the user is not deleted a second time
    // when the local pointer goes out of scope.
    users->AppendPointer(user.release());
    answer.users.Own(std::move(users));
    const Bytes bytes = Sent(answer);

    auto read = ReceivedAs<CSCMRequestGetUserSummaryListResp>(bytes);
    ASSERT_TRUE(read);
    ASSERT_NE(read->users.Get(), nullptr);
    ASSERT_EQ(read->users.Get()->GetCount(), 1u);
    // Looked up in capitals on purpose: the login was stored as "jdoe", so the search has to
    // ignore case.
    const CSCMUserDetail* got = read->users.Get()->FindByLoginName("JDOE");
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(got->trackerLoginName.GetText(), "jd");
    EXPECT_STREQ(got->trackerPassword.GetText(), "tr4ck");
    ASSERT_EQ(got->workingDirectories.GetCount(), 1u);
    EXPECT_EQ(got->workingDirectories.Entry(1)->number, 9u);
    EXPECT_EQ(Sent(*read), bytes);

    auto none = ReceivedAs<CSCMRequestGetUserSummaryListResp>(
        Cat({Head(0x6C0, 0x401), AnswerBase(), U8(0), NoDate()}));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->users.Get(), nullptr);
}

// Both passwords travel scrambled and read back as they were; the lists and their flags keep
// their places.
TEST(UserMessages, SetUserInfoRoundTripsWithoutClearPasswords) {
    // The optional fields come with a flag of their own, such as hasLastName for lastName, and the
    // test sets the two together.
    CSCMRequestSetUserInfo request;
    request.userName = "newbie";
    request.field2 = 1;
    request.setPassword = 1;
    request.password = "Secr3tPw";
    request.hasLastName = 1;
    request.lastName = "Doe";
    request.hasTrackerUserName = request.hasTrackerPassword = 1;
    request.trackerUserName = "nd";
    request.trackerPassword = "TrackPw9";
    request.hasPhoneNumbers = 1;
    request.phoneNumbers.Append(new CPhoneNumber);
    request.field25 = 1;
    const Bytes bytes = Sent(request);
    // Neither password is part of another field's value, so a hit could only come from the
    // password field itself.
    EXPECT_FALSE(Contains(bytes, "Secr3tPw"));
    EXPECT_FALSE(Contains(bytes, "TrackPw9"));

    auto read = ReceivedAs<CSCMRequestSetUserInfo>(bytes);
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->password.GetText(), "Secr3tPw");
    EXPECT_STREQ(read->trackerPassword.GetText(), "TrackPw9");
    EXPECT_STREQ(read->lastName.GetText(), "Doe");
    EXPECT_EQ(read->hasPhoneNumbers, 1);
    EXPECT_EQ(read->phoneNumbers.GetCount(), 1u);
    // Never filled, unlike the phone numbers with their one default entry, so this shows that the
    // two lists are not mixed up.
    EXPECT_EQ(read->emailAddresses.GetCount(), 0u);
    // Also never set: the default of 0xFFFFFFFF has to survive the trip and must not turn into 0.
    EXPECT_EQ(read->field27, 0xFFFFFFFFu);
    EXPECT_EQ(Sent(*read), bytes);
}

}  // namespace
