#include "messages/ProxyMessages.h"

#include "core/protocol/CQMMessageFactory.h"

namespace {

const MessageFactoryEntry kProxyMessages[] = {
    {CSCMRequestClientToProxyGetFile::kTypeId, false, "CSCMRequestClientToProxyGetFile",
     &ConstructMessage<CSCMRequestClientToProxyGetFile>},
    {CSCMRequestClientToProxyGetFile::kTypeId, true, "CSCMRequestClientToProxyGetFileResp",
     &ConstructMessage<CSCMRequestClientToProxyGetFileResp>},
};

}  // namespace

bool CSCMRequestClientToProxyGetFile::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(fileReference);
    buffer.WriteReqU16(transferOption);
    return true;
}

bool CSCMRequestClientToProxyGetFile::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, fileReference);
    ReadReqU16(buffer, transferOption);
    return true;
}

void CSCMRequestClientToProxyGetFile::SetProxyFileRequest(const CQMString& reference,
                                                           uint16_t origin) {
    fileReference.Assign(reference);
    transferOption = origin;
}

bool RegisterProxyMessages() { return CQMMessageFactory::Register(kProxyMessages); }
