/*
 * Moves the get-file and checkout messages between their members and the buffer, and lists them
 * for the message factory. Each Read takes the fields in exactly the order its Write puts them.
 * The two answers let the file-transfer base handle its part first and then add their own fields.
 * RegisterGetFileMessages hands the table over, and the factory can build these messages only
 * after that.
 */
#include "messages/GetFileMessages.h"

#include "core/protocol/CQMMessageFactory.h"

namespace {

// A request and its answer share one type id; the bool tells them apart, true marking the answer.
// A new message needs its row here.
const MessageFactoryEntry kGetFileMessages[] = {
    {CSCMRequestGetFile::kTypeId, false, "CSCMRequestGetFile",
     &ConstructMessage<CSCMRequestGetFile>},
    {CSCMRequestGetFile::kTypeId, true, "CSCMRequestGetFileResp",
     &ConstructMessage<CSCMRequestGetFileResp>},
    {CSCMRequestCheckoutFile::kTypeId, false, "CSCMRequestCheckoutFile",
     &ConstructMessage<CSCMRequestCheckoutFile>},
    {CSCMRequestCheckoutFile::kTypeId, true, "CSCMRequestCheckoutFileResp",
     &ConstructMessage<CSCMRequestCheckoutFileResp>},
};

}  // namespace

// The qualified name makes it plain that this class's own Reset runs, since a constructor does not
// dispatch to a derived override.
CSCMRequestGetFile::CSCMRequestGetFile() : CQMRequest(kTypeId) {
    CSCMRequestGetFile::Reset();
}

bool CSCMRequestGetFile::Reset() {
    useProxy = 0;
    return true;
}

bool CSCMRequestGetFile::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(filePath);
    buffer.WriteReqString(branch);
    buffer.WriteReqString(version);
    buffer.WriteReqU8(transferOption);
    buffer.WriteReqU8(useProxy);
    buffer.WriteReqString(proxyName);
    return true;
}

// No field is named in the body, so a changed order would go unnoticed here: swapping the two u8
// reads would exchange transfer option and proxy flag.
bool CSCMRequestGetFile::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, filePath);
    ReadReqString(buffer, branch);
    ReadReqString(buffer, version);
    ReadReqU8(buffer, transferOption);
    ReadReqU8(buffer, useProxy);
    ReadReqString(buffer, proxyName);
    return true;
}

CSCMRequestGetFileResp::CSCMRequestGetFileResp() : CQMRequestFileTransferResponse(kGetFileTypeId) {
    CSCMRequestGetFileResp::Reset();
}

// The port is this class's own field, so the base Reset cannot know it; its result is passed on.
bool CSCMRequestGetFileResp::Reset() {
    proxyPort = 0;
    return CQMRequestFileTransferResponse::Reset();
}

bool CSCMRequestGetFileResp::Write(CQMReqBuffer& buffer) {
    CQMRequestFileTransferResponse::Write(buffer);
    buffer.WriteReqString(extraText);
    modificationTime.Write(buffer);
    checkinTime.Write(buffer);
    buffer.WriteReqString(versionText);
    buffer.WriteReqU32(value);
    buffer.WriteReqString(proxyAddress);
    buffer.WriteReqU16(proxyPort);
    buffer.WriteReqString(proxyFileReference);
    return true;
}

// The base part must be read first, because the fields below start where it ends. The two dates
// have the same form, so only their order tells them apart.
bool CSCMRequestGetFileResp::Read(CQMReqBuffer& buffer) {
    CQMRequestFileTransferResponse::Read(buffer);
    ReadReqString(buffer, extraText);
    modificationTime.Read(buffer);
    checkinTime.Read(buffer);
    ReadReqString(buffer, versionText);
    ReadReqU32(buffer, value);
    ReadReqString(buffer, proxyAddress);
    ReadReqU16(buffer, proxyPort);
    ReadReqString(buffer, proxyFileReference);
    return true;
}

bool CSCMRequestCheckoutFile::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(filePath);
    buffer.WriteReqString(branch);
    buffer.WriteReqString(version);
    buffer.WriteReqU8(transferOption);
    buffer.WriteReqU8(exclusive);
    buffer.WriteReqString(comment);
    buffer.WriteReqString(localVersion);
    buffer.WriteReqString(thirdText);
    buffer.WriteReqString(fourthText);
    buffer.WriteReqU8(thirdFlag);
    return true;
}

// The comment is read before the local version, as Write puts it; following the member order would
// exchange the two texts.
bool CSCMRequestCheckoutFile::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, filePath);
    ReadReqString(buffer, branch);
    ReadReqString(buffer, version);
    ReadReqU8(buffer, transferOption);
    ReadReqU8(buffer, exclusive);
    ReadReqString(buffer, comment);
    ReadReqString(buffer, localVersion);
    ReadReqString(buffer, thirdText);
    ReadReqString(buffer, fourthText);
    ReadReqU8(buffer, thirdFlag);
    return true;
}

CSCMRequestCheckoutFileResp::CSCMRequestCheckoutFileResp()
    : CQMRequestFileTransferResponse(CSCMRequestCheckoutFile::kTypeId) {
    CQMRequestFileTransferResponse::Reset();
}

// Unlike the get-file answer, this one has the body-included byte before the value and no proxy
// fields, so the two bodies are not interchangeable.
bool CSCMRequestCheckoutFileResp::Write(CQMReqBuffer& buffer) {
    CQMRequestFileTransferResponse::Write(buffer);
    buffer.WriteReqString(extraText);
    modificationTime.Write(buffer);
    checkinTime.Write(buffer);
    buffer.WriteReqString(versionText);
    buffer.WriteReqU8(bodyIncluded);
    buffer.WriteReqU32(value);
    return true;
}

bool CSCMRequestCheckoutFileResp::Read(CQMReqBuffer& buffer) {
    CQMRequestFileTransferResponse::Read(buffer);
    ReadReqString(buffer, extraText);
    modificationTime.Read(buffer);
    checkinTime.Read(buffer);
    ReadReqString(buffer, versionText);
    ReadReqU8(buffer, bodyIncluded);
    ReadReqU32(buffer, value);
    return true;
}

bool RegisterGetFileMessages() {
    return CQMMessageFactory::Register(kGetFileMessages);
}
