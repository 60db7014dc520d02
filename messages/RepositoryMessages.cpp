/*
 * Serialises the requests that restore a removed item, set a working directory or change a
 * password, and lists these and the create and remove requests for the message factory. Create and
 * remove have no Write or Read here because their whole body is the event held by the
 * OneEventRequest base. Only the working directory request has an answer class of its own. The
 * password goes through dedicated helpers for writing, reading and wiping.
 */
#include "messages/RepositoryMessages.h"

#include "core/protocol/CQMMessageFactory.h"
#include "messages/PasswordField.h"

namespace {

const MessageFactoryEntry kRepositoryMessages[] = {
    {CSCMRequestAddRepository::kTypeId, false, "CSCMRequestAddRepository",
     &ConstructMessage<CSCMRequestAddRepository>},
    {CSCMRequestDeleteFileOrDirectory::kTypeId, false, "CSCMRequestDeleteFileOrDirectory",
     &ConstructMessage<CSCMRequestDeleteFileOrDirectory>},
    {CSCMRequestUndeleteFileOrDirectory::kTypeId, false, "CSCMRequestUndeleteFileOrDirectory",
     &ConstructMessage<CSCMRequestUndeleteFileOrDirectory>},
    {CSCMRequestSetWorkDirectory::kTypeId, false, "CSCMRequestSetWorkDirectory",
     &ConstructMessage<CSCMRequestSetWorkDirectory>},
    {CSCMRequestSetWorkDirectory::kTypeId, true, "CSCMRequestSetWorkDirectoryResp",
     &ConstructMessage<CSCMRequestSetWorkDirectoryResp>},
    {CSCMRequestChangePassword::kTypeId, false, "CSCMRequestChangePassword",
     &ConstructMessage<CSCMRequestChangePassword>},
};

}  // namespace

CSCMRequestDeleteFileOrDirectory::CSCMRequestDeleteFileOrDirectory() : OneEventRequest(kTypeId) {
    // Both options start off, so a caller has to switch on destroying, or removing a repository
    // with its contents, explicitly.
    event.destroy = 0;
    event.force = 0;
}

// The branch precedes the repository here, while CSCMRequestRollbackFile sends the repository path
// before the branch; do not copy the order from one to the other.
bool CSCMRequestUndeleteFileOrDirectory::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(name);
    buffer.WriteReqString(branch);
    buffer.WriteReqString(repository);
    buffer.WriteReqString(comment);
    // Sent as a raw byte rather than through WriteReqBool, so a value other than 0 or 1 is not
    // reduced to a flag.
    buffer.WriteReqU8(recursive);
    return true;
}

bool CSCMRequestUndeleteFileOrDirectory::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, name);
    ReadReqString(buffer, branch);
    ReadReqString(buffer, repository);
    ReadReqString(buffer, comment);
    ReadReqU8(buffer, recursive);
    return true;
}

bool CSCMRequestSetWorkDirectory::Write(CQMReqBuffer& buffer) {
    // The array's length is part of the wire form: three strings go out before the flag, and the
    // fourth only after it.
    for (const CQMString& t : texts) buffer.WriteReqString(t);
    buffer.WriteReqU8(flag);
    buffer.WriteReqString(fourthText);
    buffer.WriteReqU32(value);
    return true;
}

bool CSCMRequestSetWorkDirectory::Read(CQMReqBuffer& buffer) {
    for (CQMString& t : texts) ReadReqString(buffer, t);
    ReadReqU8(buffer, flag);
    ReadReqString(buffer, fourthText);
    ReadReqU32(buffer, value);
    return true;
}

CSCMRequestSetWorkDirectoryResp::CSCMRequestSetWorkDirectoryResp()
    : CQMRequestResponse(CSCMRequestSetWorkDirectory::kTypeId) {
    // Virtual dispatch would stop at this class during construction anyway; the qualified name
    // makes that plain.
    CSCMRequestSetWorkDirectoryResp::Reset();
}

bool CSCMRequestSetWorkDirectoryResp::Reset() {
    text.Clear();
    // This is -1 when taken as a signed 32-bit number, so 0 is not the unset value.
    value = 0xFFFFFFFFu;
    return true;
}

bool CSCMRequestSetWorkDirectoryResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(text);
    buffer.WriteReqU32(value);
    return true;
}

bool CSCMRequestSetWorkDirectoryResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, text);
    ReadReqU32(buffer, value);
    return true;
}

// The body of a destructor runs before the members are destroyed, so the string is still alive
// when it is wiped.
CSCMRequestChangePassword::~CSCMRequestChangePassword() {
    WipePassword(password);
}

// Must stay paired with ReadPasswordField: the field has its own scrambled form, and a plain
// string write would put the password on the wire in clear.
bool CSCMRequestChangePassword::Write(CQMReqBuffer& buffer) {
    WritePasswordField(buffer, password);
    return true;
}

bool CSCMRequestChangePassword::Read(CQMReqBuffer& buffer) {
    // What is read here is covered by the destructor's wipe as well, so the receiving side keeps
    // no copy in this member once the message is gone.
    ReadPasswordField(buffer, password);
    return true;
}

bool RegisterRepositoryMessages() {
    return CQMMessageFactory::Register(kRepositoryMessages);
}
