/*
 * Checks the messages that fetch and clear the server log, both the filtered form and the one with
 * a date range. LogEntry and Entry form a pair, one giving the expected bytes and the other the
 * object for the same log entry, and the answers are built from one and compared with the other.
 * Much of the rest concerns lists that are empty, absent or null, and which fields Reset restores,
 * because the messages differ in both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "messages/ServerLogMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

// The byte side of Entry below; a value changed in one has to change in the other. The kind of -2
// appears as the 16-bit pattern 0xFFFE, and the zero bytes and trailing empty texts are fields
// that Entry leaves alone.
Bytes LogEntry(uint32_t id, const char* text) {
    return Cat({U32(id), U8(0), U8(0), Date(true, 63000000000.0), U16(0xFFFE), Str(text), U32(9),
                Str(""), Str("")});
}

// The second argument of SetRaw marks the time as valid and matches the true in LogEntry's Date.
// The caller gets sole ownership and passes it on to a list.
std::unique_ptr<CQMLogMessage> Entry(uint32_t id, const char* text) {
    auto m = std::make_unique<CQMLogMessage>();
    m->SetId(int32_t(id));
    m->time.SetRaw(63000000000.0, true);
    m->kind = -2;
    m->text = text;
    m->value = 9;
    return m;
}

TEST(CSCMGetFilteredServerLog, RequestAndAnswerBodies) {
    // The two zeros between 1 and 4 in the expected bytes are numbers left unset. The fifth value
    // takes only 16 bits and the flag one byte.
    CSCMGetFilteredServerLog request;
    request.firstValue = 1;
    request.fourthValue = 4;
    request.fifthValue = 5;
    request.flag = 6;
    ExpectRoundTrip(request,
                    Cat({Head(0x62E, 0x400), U32(1), U32(0), U32(0), U32(4), U16(5), U8(6)}));

    // The moments travel after the three numbers, the entries last.
    CSCMGetFilteredServerLogResp answer;
    // With one selected entry the choice list is written as 1, 1, then the pair 3 and "errors".
    // The second choice list stays empty and goes as 0 and 0xFFFFFFFF.
    answer.firstChoices.Add(3, "errors");
    answer.firstChoices.SetSelected(1);
    answer.secondValue = 2;
    auto moment = new COVDateTime;
    moment->SetRaw(63000000000.0, true);
    // The raw pointer is handed to the list here and not deleted by the test.
    answer.moments.AppendPointer(moment);
    answer.fourthValue = 7;
    answer.flag = 1;
    answer.entries->Append(Entry(5, "disk full"));
    const Bytes bytes =
        Cat({Head(0x62E, 0x401), AnswerBase(), U32(1), U32(1), U32(3), Str("errors"), U32(0),
             U32(0xFFFFFFFF), U32(0), U32(2), U32(0), U32(1), Date(true, 63000000000.0), U16(7),
             U8(1), U32(1), LogEntry(5, "disk full")});
    std::unique_ptr<CSCMGetFilteredServerLogResp> back = ExpectRoundTrip(answer, bytes);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->entries, nullptr);
    ASSERT_EQ(back->entries->GetCount(), 1u);
    // Shows that the 16 bits are read back as a signed number: 0xFFFE has to give -2 and not
    // 65534.
    EXPECT_EQ(back->entries->EntryAt(1)->kind, -2);
    EXPECT_EQ(back->firstChoices.GetCount(), 1u);
    CheckCutAndDamagedBody(answer);
}

TEST(CSCMGetFilteredServerLog, EmptyAndMissingEntryLists) {
    // All that precedes the entries in an untouched answer: two empty choice lists of 0 and
    // 0xFFFFFFFF, three zero numbers, no moments, then the 16-bit value and the flag.
    const Bytes before = Cat({Head(0x62E, 0x401), AnswerBase(), U32(0), U32(0xFFFFFFFF), U32(0),
                              U32(0xFFFFFFFF), U32(0), U32(0), U32(0), U32(0), U16(0), U8(0)});
    CSCMGetFilteredServerLogResp answer;
    ExpectRoundTrip(answer, Cat({before, U32(0)}));

    // A null list is not the same as an empty one: it is written with 0xFFFFFFFF in place of the
    // count and reads back as null. Code that walks the entries has to check the pointer until
    // Reset has put an empty list there again.
    answer.entries.reset();
    std::unique_ptr<CSCMGetFilteredServerLogResp> back =
        ExpectRoundTrip(answer, Cat({before, U32(0xFFFFFFFF)}));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->entries, nullptr);
    back->Reset();
    ASSERT_NE(back->entries, nullptr);
    EXPECT_EQ(back->entries->GetCount(), 0u);
}

TEST(CSCMClearServerLog, FlagAndMoment) {
    CSCMClearServerLog clear;
    EXPECT_EQ(Sent(clear), Cat({Head(0x62F, 0x400), U8(0), NoDate()}));
    clear.flag = 1;
    clear.moment.SetRaw(63000000000.0, true);
    ExpectRoundTrip(clear, Cat({Head(0x62F, 0x400), U8(1), Date(true, 63000000000.0)}));
    // Reset clears the moment here, unlike the range request below, which keeps its dates.
    clear.Reset();
    EXPECT_FALSE(clear.moment.IsValid());
}

TEST(CSCMRequestGetFilteredLogByDateTimeRange, RangeRequestAndItsAnswer) {
    CSCMRequestGetFilteredLogByDateTimeRange request;
    // A new request does not start at all zeros: the third number is 1, sent in 16 bits.
    EXPECT_EQ(Sent(request),
              Cat({Head(0x68F, 0x400), NoDate(), NoDate(), U32(0), U32(0), U16(1), U8(0)}));
    request.to.SetRaw(63000000000.0, true);
    request.secondValue = 8;
    request.flag = true;
    const Bytes bytes = Cat(
        {Head(0x68F, 0x400), NoDate(), Date(true, 63000000000.0), U32(0), U32(8), U16(1), U8(1)});
    ExpectRoundTrip(request, bytes);
    Bytes loose = bytes;
    loose.back() = 0x40;  // any non-zero byte is the flag set
    // Only read, not round-tripped: the flag is a bool and is written as 1, so the bytes sent back
    // would differ from 0x40.
    std::unique_ptr<CSCMRequestGetFilteredLogByDateTimeRange> back =
        ReceivedAs<CSCMRequestGetFilteredLogByDateTimeRange>(loose);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->flag);
    back->Reset();
    EXPECT_EQ(back->thirdValue, 1u);
    EXPECT_TRUE(back->to.IsValid());  // the dates stay

    CSCMRequestGetFilteredLogByDateTimeRangeResp answer;
    answer.entries.Append(Entry(2, "a"));
    answer.entries.Append(Entry(3, "b"));
    answer.date.SetRaw(63000000000.0, true);
    const Bytes entries = Cat({U32(2), LogEntry(2, "a"), LogEntry(3, "b")});
    ExpectRoundTrip(answer,
                    Cat({Head(0x68F, 0x401), AnswerBase(), entries, Date(true, 63000000000.0)}));

    // No list: an empty one, and the date is read all the same.
    std::unique_ptr<CSCMRequestGetFilteredLogByDateTimeRangeResp> none =
        ReceivedAs<CSCMRequestGetFilteredLogByDateTimeRangeResp>(
            Cat({Head(0x68F, 0x401), AnswerBase(), U32(0xFFFFFFFF), Date(true, 5.0)}));
    // Here the entries are a direct member and not a pointer, so there is no null to report and an
    // absent list looks the same as an empty one.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->entries.GetCount(), 0u);
    EXPECT_TRUE(none->date.IsValid());
}

}  // namespace
