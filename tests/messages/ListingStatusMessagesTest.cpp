#include <gtest/gtest.h>

#include "messages/ListingStatusMessages.h"
#include "tests/messages/MessageWire.h"

namespace {

using namespace wire;

Bytes FileListBytes(const CSCMFileList& list) {
    CQMReqBuffer b;
    CSCMFileList::Write(&list, b);
    return BodyOf(b);
}

std::unique_ptr<CSCMFileList> OneFile(const char* name) {
    auto list = std::make_unique<CSCMFileList>();
    auto entry = std::make_unique<CSCMFileListObj>();
    entry->repositoryPath = "Main";
    entry->name = name;
    list->Append(std::move(entry));
    return list;
}

TEST(ListingStatusMessages, StatusAnswerTakesOnlyOneAsPresent) {
    CQMRequestAdvancedFilterStatusResponse status;
    EXPECT_EQ(status.flags, 0x405u);
    status.fileList.Own(OneFile("a.c"));
    status.value = 4;
    status.filter.Own(std::make_unique<CSCMNamedFilter>());
    const Bytes listBytes = FileListBytes(*status.fileList.Get());
    const Bytes filterBytes = Written(*status.filter.Get());
    const Bytes bytes = Sent(status);
    EXPECT_EQ(bytes, Cat({Head(0x654, 0x405), AnswerBase(), U8(1), listBytes, U32(4), U8(1),
                          filterBytes}));
    auto back = ReceivedAs<CQMRequestAdvancedFilterStatusResponse>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(Sent(*back), bytes);
    CheckCutAndDamagedBody(status);

    // A presence byte of 2 is no list, and the number follows at once.
    auto two = ReceivedAs<CQMRequestAdvancedFilterStatusResponse>(
        Cat({Head(0x654, 0x405), AnswerBase(), U8(2), U32(77), U8(1), filterBytes}));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->fileList.Get(), nullptr);
    EXPECT_EQ(two->value, 77u);
    EXPECT_NE(two->filter.Get(), nullptr);

    // A list whose own reader fails (the absent count) stays with the message.
    auto absent = ReceivedAs<CQMRequestAdvancedFilterStatusResponse>(
        Cat({Head(0x654, 0x405), AnswerBase(), U8(1), U32(0xFFFFFFFF), U32(5)}));
    ASSERT_TRUE(absent);
    ASSERT_NE(absent->fileList.Get(), nullptr);
    EXPECT_TRUE(absent->fileList.IsOwned());
    EXPECT_EQ(absent->value, 5u);
}

TEST(ListingStatusMessages, TimeRangeListing) {
    CSCMRequestGetFileListByEventTimeStampRange request;
    request.firstFlag = 1;
    request.firstText = "Main";
    request.secondFlag = 2;
    request.rangeEnd.SetRaw(5.0, true);
    EXPECT_EQ(Sent(request), Cat({Head(0x67D, 0x400), U8(1), Str("Main"), Str(""), U8(2), Str(""),
                                  NoDate(), Date(true, 5.0)}));

    CSCMRequestGetFileListByEventTimeStampRangeResp answer;
    answer.fileList.Own(OneFile("b.c"));
    auto users = std::make_unique<COVUserList>();
    auto* user = new COVUser;
    user->loginName = "ann";
    users->Add(user);
    answer.users.Own(std::move(users));
    auto events = std::make_unique<CSCMEventList>();
    auto event = std::make_unique<CSCMEventAddedToRepository>();
    event->user = "ann";
    events->Append(std::move(event));
    answer.events.Own(std::move(events));
    const Bytes bytes = Sent(answer);
    auto back = ReceivedAs<CSCMRequestGetFileListByEventTimeStampRangeResp>(bytes);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->fileList.Get() && back->users.Get() && back->events.Get());
    EXPECT_EQ(back->events.Get()->GetCount(), 1u);
    EXPECT_EQ(Sent(*back), bytes);
    CheckCutAndDamagedBody(answer);

    // The writer reserves room for the whole list up front, in large steps.
    CSCMRequestGetFileListByEventTimeStampRangeResp large;
    auto many = std::make_unique<CSCMFileList>();
    for (int i = 0; i < 100; ++i) many->Append(std::make_unique<CSCMFileListObj>());
    large.fileList.Own(std::move(many));
    CQMReqBuffer b;
    large.Write(b);
    EXPECT_EQ(b.GetStep(), 4096u);
    EXPECT_GE(b.BlockSize(), 100u * 155u);
}

TEST(ListingStatusMessages, VersionDiffRequestAndAnswer) {
    CSCMRequestGetFileVersionDiff diff;
    for (int i = 0; i < 5; ++i) diff.texts[i] = std::string(1, char('a' + i)).c_str();
    diff.mode = 0x1234;
    diff.flags[2] = 1;
    diff.value = 8;
    diff.lastFlag = 0;
    const Bytes bytes = Cat({Head(0x692, 0x400), Str("a"), Str("b"), Str("c"), Str("d"), Str("e"),
                             U8(0x34), U8(0), U8(0), U8(1), U8(0), U32(8), U8(0)});
    EXPECT_EQ(Sent(diff), bytes);
    auto back = ReceivedAs<CSCMRequestGetFileVersionDiff>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mode, 0x34u);

    // Reset restores the numbers and keeps the texts.
    EXPECT_TRUE(diff.Reset());
    EXPECT_EQ(Sent(diff), Cat({Head(0x692, 0x400), Str("a"), Str("b"), Str("c"), Str("d"), Str("e"),
                               U8(0), U8(0), U8(0), U8(0), U8(0), U32(3), U8(1)}));

    CSCMRequestGetFileVersionDiffResp answer;
    answer.name = "a.c";
    answer.size = 12;
    answer.text = "3 changes";
    EXPECT_EQ(Sent(answer), Cat({Head(0x692, 0x411), AnswerBase(), Str("a.c"), Str(""), U32(12),
                                 U32(0), U8(0), U8(0), Str("3 changes")}));
}

}  // namespace
