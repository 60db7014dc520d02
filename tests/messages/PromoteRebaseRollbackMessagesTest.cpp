/*
 * Checks the requests and answers for rolling back promotes and rebases against exact bytes.
 * Requests are tested first as constructed and then with their fields filled, and the version info
 * request also with its conditional tail. Answers are tested both by sending them and by feeding
 * hand-built bytes to the factory, which covers short bodies and absent lists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "messages/PromoteRebaseRollbackMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

// The same raw value goes into the message and into the expected bytes, so the two cannot drift
// apart.
constexpr double kMoment = 63900000000.0;

using VersionInfoRequest = CSCMRequestGetVersionInfoForManualPromoteRebaseRollback;

// What each request writes as constructed, and that a set rollback flag goes out as 1.
TEST(PromoteRebaseRollbackMessages, NewRequestsCarryTheirDefaults) {
    const Bytes twoTexts = Cat({Str(""), Str("")});
    CheckNewRequests({
        {"files of the last rebase",
         [] { return std::make_unique<CSCMRequestGetFilesChangedDuringLastRebase>(); }, twoTexts},
        {"roll back a rebase",
         [] { return std::make_unique<CSCMRequestRollbackLastRebaseOfFile>(); },
         Cat({twoTexts, Str(""), NoDate(), Str(""), U8(0)})},
        {"roll back a rebase, flag set",
         [] {
             auto m = std::make_unique<CSCMRequestRollbackLastRebaseOfFile>();
             // With 5 a plain copy of the byte would send 5; the expected last byte is 1.
             m->flag = 5;
             return m;
         },
         Cat({twoTexts, Str(""), NoDate(), Str(""), U8(1)})},
        {"branches promoted to",
         [] { return std::make_unique<CSCMRequestGetBranchesPromotedTo>(); }, twoTexts},
        {"files of a promote",
         [] { return std::make_unique<CSCMRequestGetFilesChangedDuringPromote>(); },
         Cat({Str(""), U32(0), twoTexts})},
        {"roll back a promote",
         [] {
             auto m = std::make_unique<CSCMRequestRollbackPromoteOfFile>();
             // Here 2 is used, whose lowest bit is 0: keeping just that bit would send 0, while
             // the expected byte is still 1.
             m->flag = 2;
             return m;
         },
         Cat({Str(""), U32(0), twoTexts, Str(""), NoDate(), Str(""), U8(1)})},
        {"version info", [] { return std::make_unique<VersionInfoRequest>(); },
         Cat({U8(1), twoTexts, Str("")})},
    });
}

// The fourth text and the number travel only with flag 0, and are read only then.
TEST(CSCMRequestGetVersionInfoForManualPromoteRebaseRollback, TailOnlyWithFlagZero) {
    // The tail is what follows the third text: nothing for flag 1, and the fourth text plus the
    // number for flag 0.
    const struct {
        uint8_t flag;
        Bytes tail;
    } cases[] = {
        {1, {}},
        {0, Cat({Str("four"), U32(77)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.flag));
        VersionInfoRequest request;
        request.flag = c.flag;
        request.firstText = "one";
        request.secondText = "two";
        request.thirdText = "three";
        // The fourth text and the number are filled in for both cases. With flag 1 they must
        // therefore be left out although they hold data, and the object read back shows "" and 0
        // instead of "four" and 77.
        request.fourthText = "four";
        request.value = 77;
        const Bytes bytes =
            Cat({Head(0x66F, 0x400), U8(c.flag), Str("one"), Str("two"), Str("three"), c.tail});
        std::unique_ptr<VersionInfoRequest> back = ExpectRoundTrip(request, bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_STREQ(back->fourthText.GetText(), c.flag ? "" : "four");
        EXPECT_EQ(back->value, c.flag ? 0u : 77u);
    }
}

// Each text has its own letter, so two fields written in the wrong order change the bytes. The
// letters run a, b, c, d, e in wire order, with the number 3 after the first and the date after
// the fourth.
TEST(CSCMRequestRollbackPromoteOfFile, GoldenBytes) {
    CSCMRequestRollbackPromoteOfFile rollback;
    rollback.firstText = "a";
    rollback.value = 3;
    rollback.secondText = "b";
    rollback.thirdText = "c";
    rollback.fourthText = "d";
    rollback.moment.SetRaw(kMoment, true);
    rollback.fifthText = "e";
    rollback.flag = 1;
    const Bytes bytes = Cat({Head(0x66E, 0x400), Str("a"), U32(3), Str("b"), Str("c"), Str("d"),
                             Date(true, kMoment), Str("e"), U8(1)});
    EXPECT_NE(ExpectRoundTrip(rollback, bytes), nullptr);
}

// The rollback answers carry one number, 0 when the body is short.
TEST(RollbackFileAnswer, ValueDefaultsToZero) {
    CSCMRequestRollbackLastRebaseOfFileResp answer;
    EXPECT_EQ(Sent(answer), Cat({Head(0x66B, 0x401), AnswerBase(), U32(0)}));
    answer.Reset();
    EXPECT_EQ(answer.GetResultValue(), 0u);

    std::unique_ptr<CSCMRequestRollbackPromoteOfFileResp> back =
        ReceivedAs<CSCMRequestRollbackPromoteOfFileResp>(
            Cat({Head(0x66E, 0x401), AnswerBase(), U32(12)}));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetResultValue(), 12u);
    // This body ends right after the response base. The answer must still be built, with the
    // number at 0; it is a new object, so the 12 read before cannot carry over.
    back =
        ReceivedAs<CSCMRequestRollbackPromoteOfFileResp>(Cat({Head(0x66E, 0x401), AnswerBase()}));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetResultValue(), 0u);
}

TEST(RollbackListAnswers, ResultsWhenPresentNothingOwnedWhenAbsent) {
    auto list = std::make_unique<CRollbackFileResultList>();
    list->Append(std::make_unique<CRollbackFileResult>());
    list->Entry(1)->name = "a.c";
    list->Entry(1)->text = "rolled back";
    // The bytes are taken before the list is moved into the answer below; after that move the
    // local pointer is null. Both answers in this test expect these same bytes behind the presence
    // byte.
    const Bytes resultBytes = Written(*list);

    CSCMRequestGetFilesChangedDuringLastRebaseResp rebase;
    rebase.text = "last rebase";
    rebase.results.Own(std::move(list));
    const Bytes rebaseBytes =
        Cat({Head(0x66A, 0x401), AnswerBase(), Str("last rebase"), U8(1), resultBytes});
    std::unique_ptr<CSCMRequestGetFilesChangedDuringLastRebaseResp> backRebase =
        ExpectRoundTrip(rebase, rebaseBytes);
    ASSERT_NE(backRebase, nullptr);
    ASSERT_NE(backRebase->results.Get(), nullptr);
    ASSERT_EQ(backRebase->results.Get()->GetCount(), 1u);
    // Entry counts from 1, so this is the single result appended above.
    EXPECT_STREQ(backRebase->results.Get()->Entry(1)->text.GetText(), "rolled back");

    std::unique_ptr<CSCMRequestGetFilesChangedDuringPromoteResp> promote =
        ReceivedAs<CSCMRequestGetFilesChangedDuringPromoteResp>(
            Cat({Head(0x66D, 0x401), AnswerBase(), U8(0)}));
    ASSERT_NE(promote, nullptr);
    // A presence byte of 0 leaves the holder both null and not owning, whereas a 1 followed by the
    // results gives a list the answer owns.
    EXPECT_EQ(promote->list.Get(), nullptr);
    EXPECT_FALSE(promote->list.IsOwned());
    promote = ReceivedAs<CSCMRequestGetFilesChangedDuringPromoteResp>(
        Cat({Head(0x66D, 0x401), AnswerBase(), U8(1), resultBytes}));
    ASSERT_NE(promote, nullptr);
    ASSERT_NE(promote->list.Get(), nullptr);
    EXPECT_TRUE(promote->list.IsOwned());
    EXPECT_EQ(promote->list.Get()->GetCount(), 1u);
}

}  // namespace
