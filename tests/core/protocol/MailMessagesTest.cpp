#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/protocol/MailMessages.h"
#include "tests/core/protocol/GenericMessageBytes.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

TEST(MailMessages, Bodies) {
    CQMRequestMailListResp noList;
    EXPECT_EQ(AnswerBody(noList), (std::vector<uint8_t>{0, 0}));
    CQMRequestMailListResp emptyList;
    emptyList.messages = std::make_unique<CQMMailMessageList>();
    EXPECT_EQ(AnswerBody(emptyList), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0}));

    CQMRequestMailProcess process;
    process.ids = std::make_unique<CAdvDynamicArray>(sizeof(uint32_t));
    for (uint32_t id : {7u, 9u}) process.ids->Insert(1, LArray::kLast, &id, 0);
    process.flag = 1;
    const std::vector<uint8_t> processBody = Cat({U16(1), U32(4), U32(2), U32(7), U32(9), U8(1)});
    EXPECT_EQ(RequestBody(process), processBody);
    CQMRequestMailProcess processRead;
    ReadRequestBody(processRead, processBody);
    ASSERT_NE(processRead.ids, nullptr);
    EXPECT_EQ(processRead.ids->GetCount(), 2u);
    EXPECT_EQ(processRead.flag, 1);
    processRead.Reset();
    EXPECT_EQ(RequestBody(processRead), Cat({U16(0), U8(0)}));

    CQMRequestGetEmailTemplateListResp nothing;
    EXPECT_EQ(AnswerBody(nothing), (std::vector<uint8_t>{0, 0, 0}));

    CQMRequestSendEmail send;
    send.message = std::make_unique<CQMMailMessage>();
    ReadRequestBody(send, U8(0));
    EXPECT_EQ(send.message, nullptr);
    EXPECT_EQ(RequestBody(send), U8(0));
}

TEST(MailMessages, ListsAndLocksRoundTrip) {
    CQMRequestMailListResp queue;
    queue.messages = std::make_unique<CQMMailMessageList>();
    auto* m = new CQMMailMessage;
    m->text3 = "subject";
    m->recipients.Append(new CQMMailRecipient);
    queue.messages->Append(m);
    CQMRequestMailListResp queueRead;
    RoundTrip(queue, queueRead);
    ASSERT_NE(queueRead.messages, nullptr);
    ASSERT_EQ(queueRead.messages->GetCount(), 1u);
    EXPECT_EQ(queueRead.messages->At(1)->recipients.GetCount(), 1u);
    EXPECT_EQ(AnswerBody(queueRead), AnswerBody(queue));

    CQMRequestGetEmailTemplateListResp templates;
    templates.templates = std::make_unique<CEmailTemplateList>();
    auto* t = new CEmailTemplate;
    t->text2 = "Dear %s";
    templates.templates->Append(t);
    templates.lock = std::make_unique<CRecordLock>();
    templates.flag = 1;
    CQMRequestGetEmailTemplateListResp templatesRead;
    RoundTrip(templates, templatesRead);
    ASSERT_NE(templatesRead.templates, nullptr);
    EXPECT_STREQ(templatesRead.templates->TemplateAt(1)->text2.GetText(), "Dear %s");
    ASSERT_NE(templatesRead.lock, nullptr);
    EXPECT_EQ(templatesRead.lock->id1, 0xFFFFFFFFu);
    EXPECT_EQ(AnswerBody(templatesRead), AnswerBody(templates));

    // a present list whose count says absent holds no items
    CQMRequestSaveEmailTemplateList save;
    ReadRequestBody(save, Cat({U8(1), U32(0xFFFFFFFF)}));
    ASSERT_NE(save.templates, nullptr);
    EXPECT_EQ(save.templates->GetCount(), 0u);
}

}  // namespace
