#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "messages/DatabaseMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

Bytes Repository(const char* text, uint16_t order) {
    return Cat({NewRecordHeader(), Str(text), Str(""), U16(order), U8(1), U8(0), U32(0),
                U32(0xFFFFFFFF), Str("")});
}

Bytes NewConnection() {
    return Written(CQMDbRDBMSConnection());
}

TEST(DatabaseMessages, NewRequests) {
    CheckNewRequests({
        {"lock", [] { return std::make_unique<CSCMRequestLockDatabase>(); },
         Cat({Str(""), Str(""), U8(0), U16(0)})},
        {"add or edit", [] { return std::make_unique<CSCMRequestAddEditRDBMSConnection>(); },
         NewConnection()},
        {"get", [] { return std::make_unique<CSCMRequestGetRDBMSConnection>(); },
         Cat({U32(0xFFFFFFFF), Str("")})},
        {"list", [] { return std::make_unique<CSCMRequestGetRDBMSConnectionList>(); }, {}},
        {"delete", [] { return std::make_unique<CSCMRequestDeleteRDBMSConnection>(); },
         U32(0xFFFFFFFF)},
        {"test", [] { return std::make_unique<CSCMRequestTestRDBMSConnection>(); },
         NewConnection()},
        {"databases", [] { return std::make_unique<CSCMRequestGetAvailVelmarinDbsForRDBMS>(); },
         Str("")},
        {"convert", [] { return std::make_unique<CSCMRequestChangeConvertServerDB>(); },
         Cat({U8(0), U8(1), U8(0), NewConnection()})},
        {"status", [] { return std::make_unique<CSCMRequestConvertServerDBStatus>(); }, {}},
        {"end", [] { return std::make_unique<CSCMRequestEndConvertServerDBProcess>(); },
         Cat({U8(0), NewConnection()})},
        {"mainline", [] { return std::make_unique<CSCMRequestConvertMainline>(); },
         Cat({Str(""), U32(0xFFFFFFFF), U8(1)})},
    });
}

TEST(CSCMRequestLockDatabase, RequestAndTheRepositoriesInOrder) {
    CSCMRequestLockDatabase lock;
    lock.firstText = "main";
    lock.flag = 1;
    lock.value = 3;
    ExpectRoundTrip(lock, Cat({Head(0x69C, 0x400), Str("main"), Str(""), U8(1), U16(3)}));

    // Received out of order, kept by order number; written back in that order.
    const Bytes tail = Cat({U32(1), Str("note")});
    std::unique_ptr<CSCMRequestLockDatabaseResp> answer = ReceivedAs<CSCMRequestLockDatabaseResp>(
        Cat({Head(0x69C, 0x401), AnswerBase(), Str("a"), Str("b"), Str("c"), U32(3),
             Repository("x", 4), Repository("y", 0xFFFF), Repository("z", 2), tail}));
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(answer->repositories.GetCount(), 3u);
    EXPECT_STREQ(answer->repositories.EntryAt(1)->firstText.GetText(), "y");
    ASSERT_EQ(answer->texts.GetCount(), 1u);
    const Bytes sorted =
        Cat({Head(0x69C, 0x401), AnswerBase(), Str("a"), Str("b"), Str("c"), U32(3),
             Repository("y", 0xFFFF), Repository("z", 2), Repository("x", 4), tail});
    EXPECT_EQ(Sent(*answer), sorted);
    CheckCutAndDamagedBody(*answer);

    // No list: none, and the texts are read all the same.
    std::unique_ptr<CSCMRequestLockDatabaseResp> none = ReceivedAs<CSCMRequestLockDatabaseResp>(
        Cat({Head(0x69C, 0x401), AnswerBase(), Str(""), Str(""), Str(""), U32(0xFFFFFFFF), tail}));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->repositories.GetCount(), 0u);
    EXPECT_EQ(none->texts.GetCount(), 1u);
}

TEST(CSCMRequestChangeConvertServerDB, ConnectionAfterTheFlagsAndTheAnswer) {
    CSCMRequestChangeConvertServerDB convert;
    convert.firstFlag = 1;
    convert.connection.SetId(7);
    convert.connection.text1 = "dbhost";
    convert.connection.choices.Add(2, "pg");
    std::unique_ptr<CSCMRequestChangeConvertServerDB> back = ExpectRoundTrip(
        convert, Cat({Head(0x6D0, 0x400), U8(1), U8(1), U8(0), Written(convert.connection)}));
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->connection.text1.GetText(), "dbhost");
    back->Reset();
    EXPECT_EQ(back->firstFlag, 0);
    EXPECT_EQ(back->secondFlag, 1);

    CSCMRequestChangeConvertServerDBResp answer;
    EXPECT_EQ(answer.typeId, 0x6D0);
    answer.CopyHeaderFromRequest(convert);
    EXPECT_TRUE(answer.IsResponseTo(convert));
    answer.value = 2;
    answer.secondValue = 9;
    ExpectRoundTrip(answer, Cat({Head(0x6D0, 0x401), AnswerBase(), U32(2), U8(0), U16(9)}));
}

TEST(DatabaseMessages, ConnectionListAnswerAndTheFactoryDefaults) {
    CSCMRequestGetRDBMSConnectionListResp list;
    auto c = new CQMDbRDBMSConnection;
    c->text6 = "x";
    list.connections.Append(c);
    list.connections.Append(new CQMDbRDBMSConnection);
    list.texts.AddText("t");
    const Bytes bytes = Cat(
        {Head(0x6CA, 0x401), AnswerBase(), U32(2), Written(*c), NewConnection(), U32(1), Str("t")});
    std::unique_ptr<CSCMRequestGetRDBMSConnectionListResp> back = ExpectRoundTrip(list, bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->connections.GetCount(), 2u);
    CheckCutAndDamagedBody(list);

    ASSERT_TRUE(RegisterAllMessages());
    MessageFactoryEntry entry{};
    ASSERT_TRUE(CQMMessageFactory::Find(0x6CB, false, entry));
    EXPECT_EQ(static_cast<CSCMRequestDeleteRDBMSConnection&>(*entry.construct()).recordId,
              0xFFFFFFFFu);
    ASSERT_TRUE(CQMMessageFactory::Find(0x6CC, true, entry));
    EXPECT_EQ(static_cast<CSCMRequestTestRDBMSConnectionResp&>(*entry.construct()).value, 1u);
}

}  // namespace
