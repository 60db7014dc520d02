/*
 * Checks the repository tree request and answer and the integration settings pair, including who
 * owns their optional parts. Objects are written to fixed bytes and read back, and Reset must
 * return a filled message to its defaults. A tree or string list sits behind a presence byte,
 * whereas the integration settings are a plain counted list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "messages/RepositoryTreeMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

TEST(CSCMRequestGetRepositoryTree, DefaultsResetAndTheOptionalStringList) {
    CSCMRequestGetRepositoryTree request;
    // The only default that isn't zero or empty is t5, which starts at 1. The last byte says that
    // no string list follows.
    const Bytes defaults =
        Cat({Head(0x696, 0x400), U8(0), U8(0), U32(0), U8(0), U8(1), Str(""), Str(""), U8(0)});
    auto back = ExpectRoundTrip(request, defaults);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->t5, 1);
    EXPECT_EQ(back->strings.Get(), nullptr);
    EXPECT_FALSE(back->strings.IsOwned());

    request.t1 = 1;
    request.t3 = 0x01020304;
    request.t5 = 0;
    request.t6 = "main";
    request.t7 = "src";
    CQMStringList names;
    names.AddText("x");
    // Borrow leaves the list with the test, so names has to outlive the request's use of it. The
    // presence byte becomes 1 all the same.
    request.strings.Borrow(&names);
    back = ExpectRoundTrip(request, Cat({Head(0x696, 0x400), U8(1), U8(0), U32(0x01020304), U8(0),
                                         U8(0), Str("main"), Str("src"), U8(1), U32(1), Str("x")}));
    ASSERT_NE(back, nullptr);
    // The message read back has no outside list to point to, so it owns the one it built while
    // reading.
    EXPECT_TRUE(back->strings.IsOwned());

    request.Reset();
    EXPECT_EQ(Sent(request), defaults);
    EXPECT_EQ(names.GetCount(), 1u);  // a borrowed list is not the request's to delete
}

TEST(CSCMRequestGetRepositoryTreeResp, TheTreeBehindItsPresenceByteThenTheDate) {
    auto root = std::make_unique<CSCMRepositoryTreeObj>();
    root->entry = std::make_unique<CSCMFileListObj>();
    root->entry->name = "r";
    auto child = std::make_unique<CSCMRepositoryTreeObj>();
    child->entry = std::make_unique<CSCMFileListObj>();
    child->entry->name = "c";
    root->AddChild(std::move(child));
    // The tree is written out here because root is moved into the answer next and is null from
    // then on.
    const Bytes treeBytes = Written(*root);

    CSCMRequestGetRepositoryTreeResp answer;
    answer.member.Own(std::move(root));
    // Midnight on 1 January 1970 must travel as a valid date equal to kUnixEpoch, distinct from
    // the absent date that is expected after Reset.
    answer.date = COVDateTime(1970, 1, 1, 0, 0, 0);
    auto back = ExpectRoundTrip(answer, Cat({Head(0x696, 0x401), AnswerBase(), U8(1), treeBytes,
                                             Date(true, COVDateTime::kUnixEpoch)}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->member.Get(), nullptr);
    EXPECT_EQ(back->member.Get()->CountChildren(), 1u);
    CheckCutAndDamagedBody(answer);

    answer.Reset();
    EXPECT_EQ(answer.member.Get(), nullptr);
    EXPECT_FALSE(answer.date.IsValid());
    auto none = ExpectRoundTrip(answer, Cat({Head(0x696, 0x401), AnswerBase(), U8(0), NoDate()}));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->member.Get(), nullptr);
}

TEST(RepositoryIntegrationSettings, RequestAndAnswerBodies) {
    CSCMRequestGetRepoQMProIntegrationSettings request;
    request.i1 = "main";
    request.i2.AddText("/a");
    auto back = ExpectRoundTrip(request, Cat({Head(0x67A, 0x400), Str("main"), U32(1), Str("/a")}));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->i2.GetCount(), 1u);

    CSCMRequestGetRepoQMProIntegrationSettingsResp answer;
    // Without settings the answer still carries both counts as 0, after an empty first text.
    EXPECT_EQ(Sent(answer), Cat({Head(0x67A, 0x401), AnswerBase(), Str(""), U32(0), U32(0)}));
    answer.r1 = "r";
    answer.r2.AddText("p");
    auto settings = std::make_unique<CSCMQMProRepositoryIntegration>();
    settings->defaultConnectionName = "qm";
    settings->defectAttachment = kAttachmentRequired;
    const Bytes settingsBytes = Written(*settings);
    answer.settings.Append(std::move(settings));
    auto got = ExpectRoundTrip(answer, Cat({Head(0x67A, 0x401), AnswerBase(), Str("r"), U32(1),
                                            Str("p"), U32(1), settingsBytes}));
    ASSERT_NE(got, nullptr);
    // The count is asserted first because Entry(1), the first entry, exists only if the settings
    // were read.
    ASSERT_EQ(got->settings.GetCount(), 1u);
    EXPECT_EQ(got->settings.Entry(1)->defectAttachment, uint32_t(kAttachmentRequired));
    CheckCutAndDamagedBody(answer);
}

}  // namespace
