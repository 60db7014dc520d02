/*
 * Turns the bodies of the mail messages to wire bytes and back, and lists their classes for the
 * message factory. Each Read takes the fields in the order its Write puts them, because nothing on
 * the wire names a field. Answers run the base class's part first, then their own. Optional parts
 * go through OptionalObject.h, so a member left null still costs its presence field and comes back
 * as null.
 */
#include "core/protocol/MailMessages.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/FactoryEntries.h"
#include "core/protocol/OptionalObject.h"

namespace {

// Shared by the template answer and the save request, so the list has one form in both. An empty
// list that exists is still written as present, which keeps it distinct from null.
void WriteTemplates(CQMReqBuffer& buffer, const std::unique_ptr<CEmailTemplateList>& templates) {
    WriteOptionalObject(buffer, templates,
                        [](CQMReqBuffer& b, const CEmailTemplateList& l) { l.Write(b); });
}

void ReadTemplates(CQMReqBuffer& buffer, std::unique_ptr<CEmailTemplateList>& templates) {
    ReadOptionalObject(buffer, templates,
                       [](CQMReqBuffer& b, CEmailTemplateList& l) { l.Read(b); });
}

}  // namespace

bool CQMRequestMailListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    // The u16 has to be named, since the default presence is one byte: a null list is two zero
    // bytes here.
    WriteOptionalObject<uint16_t>(
        buffer, messages,
        [](CQMReqBuffer& b, const CQMMailMessageList& l) { WriteReqRecordList(&l, b); });
    return true;
}

bool CQMRequestMailListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadOptionalObject<uint16_t>(buffer, messages,
                                 [](CQMReqBuffer& b, CQMMailMessageList& l) { l.Read(b); });
    return true;
}

bool CQMRequestMailProcess::Write(CQMReqBuffer& buffer) {
    WriteOptionalObject<uint16_t>(
        buffer, ids, [](CQMReqBuffer& b, const CAdvDynamicArray& a) { WriteReqArray(b, a); });
    buffer.WriteReqU8(flag);
    return true;
}

bool CQMRequestMailProcess::Read(CQMReqBuffer& buffer) {
    // The maker passes the element size, 4 bytes for each id, before ReadReqArray fills the array.
    ReadOptionalObject<uint16_t>(
        buffer, ids, [] { return std::make_unique<CAdvDynamicArray>(sizeof(uint32_t)); },
        [](CQMReqBuffer& b, CAdvDynamicArray& a) { ReadReqArray(b, a); });
    // Read even when the ids are absent, as the flag is outside the optional part.
    ReadReqU8(buffer, flag);
    return true;
}

bool CQMRequestSendEmail::Write(CQMReqBuffer& buffer) {
    WriteOptionalObject(buffer, message,
                        [](CQMReqBuffer& b, const CQMMailMessage& m) { m.Write(b); });
    return true;
}

bool CQMRequestSendEmail::Read(CQMReqBuffer& buffer) {
    ReadOptionalObject(buffer, message, [](CQMReqBuffer& b, CQMMailMessage& m) { m.Read(b); });
    return true;
}

bool CQMRequestGetEmailTemplateListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    WriteTemplates(buffer, templates);
    // With neither templates nor lock, three bytes follow the base part: 0, 0 and the flag.
    WriteOptionalObject(buffer, lock, [](CQMReqBuffer& b, const CRecordLock& l) { l.Write(b); });
    buffer.WriteReqU8(flag);
    return true;
}

bool CQMRequestGetEmailTemplateListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadTemplates(buffer, templates);
    ReadOptionalObject(buffer, lock, [](CQMReqBuffer& b, CRecordLock& l) { l.Read(b); });
    ReadReqU8(buffer, flag);
    return true;
}

bool CQMRequestSaveEmailTemplateList::Write(CQMReqBuffer& buffer) {
    WriteTemplates(buffer, templates);
    return true;
}

bool CQMRequestSaveEmailTemplateList::Read(CQMReqBuffer& buffer) {
    ReadTemplates(buffer, templates);
    return true;
}

namespace {

// An answer entry also names its request, because the answer classes declare no kTypeId of their
// own and take the request's.
const MessageFactoryEntry kMailMessages[] = {
    RequestEntry<CQMRequestMailList>("CQMRequestMailList"),
    AnswerEntry<CQMRequestMailList, CQMRequestMailListResp>("CQMRequestMailListResp"),
    RequestEntry<CQMRequestMailProcess>("CQMRequestMailProcess"),
    RequestEntry<CQMRequestSendEmail>("CQMRequestSendEmail"),
    RequestEntry<CQMRequestGetEmailTemplateList>("CQMRequestGetEmailTemplateList"),
    AnswerEntry<CQMRequestGetEmailTemplateList, CQMRequestGetEmailTemplateListResp>(
        "CQMRequestGetEmailTemplateListResp"),
    RequestEntry<CQMRequestSaveEmailTemplateList>("CQMRequestSaveEmailTemplateList"),
};

}  // namespace

bool RegisterMailMessages() {
    return CQMMessageFactory::Register(kMailMessages);
}
