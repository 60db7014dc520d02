/*
 * Registers the global user messages and carries the optional list of names in the retrieve
 * request; the listing's bodies are handled by its base classes.
 */
#include "messages/GlobalUserMessages.h"

#include "core/protocol/CQMMessageFactory.h"

namespace {

const MessageFactoryEntry kGlobalUserMessages[] = {
    {CSCMRequestGetGlobalUserList::kTypeId, false, "CSCMRequestGetGlobalUserList",
     &ConstructMessage<CSCMRequestGetGlobalUserList>},
    {CSCMRequestGetGlobalUserList::kTypeId, true, "CSCMRequestGetGlobalUserListResp",
     &ConstructMessage<CSCMRequestGetGlobalUserListResp>},
    {CSCMRequestRetrieveGlobalUsers::kTypeId, false, "CSCMRequestRetrieveGlobalUsers",
     &ConstructMessage<CSCMRequestRetrieveGlobalUsers>},
};

}  // namespace

bool CSCMRequestRetrieveGlobalUsers::Write(CQMReqBuffer& buffer) {
    // The lambda bridges two signatures: the member passes a reference, while the list's static
    // Write takes a pointer.
    userNames.WriteTo(buffer,
                      [](CQMReqBuffer& b, const CQMStringList& l) { CQMStringList::Write(b, &l); });
    return true;
}

bool CSCMRequestRetrieveGlobalUsers::Read(CQMReqBuffer& buffer) {
    // Must mirror Write, so that presence and list are read as they were written.
    userNames.ReadFrom(buffer,
                       [](CQMReqBuffer& b, CQMStringList& l) { return CQMStringList::Read(b, l); });
    return true;
}

bool RegisterGlobalUserMessages() {
    return CQMMessageFactory::Register(kGlobalUserMessages);
}
