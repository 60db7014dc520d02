/*
 * Carries the two requests that change one item in place and hands their factory rows over for
 * registration. The rename needs only its filling constructor here, since its body is the event
 * that the OneEventRequest base holds. The rollback is five plain strings, so its Write and Read
 * must name them in the same order.
 */
#include "messages/RenameRollbackMessages.h"

#include "core/protocol/CQMMessageFactory.h"

namespace {

const MessageFactoryEntry kRenameRollbackMessages[] = {
    {CSCMRequestRenameFileOrRepo::kTypeId, false, "CSCMRequestRenameFileOrRepo",
     &ConstructMessage<CSCMRequestRenameFileOrRepo>},
    {CSCMRequestRollbackFile::kTypeId, false, "CSCMRequestRollbackFile",
     &ConstructMessage<CSCMRequestRollbackFile>},
};

}  // namespace

CSCMRequestRenameFileOrRepo::CSCMRequestRenameFileOrRepo(const CQMString& branch,
                                                         const CQMString& repository,
                                                         const CQMString& currentName,
                                                         const CQMString& newName,
                                                         const CQMString& comment)
    : OneEventRequest(kTypeId) {
    // All five parameters are strings, so a swapped pair still compiles: currentName goes to
    // event.name and newName to event.newName.
    event.branch = branch;
    event.repository = repository;
    event.name = currentName;
    event.comment = comment;
    event.newName = newName;
    event.flagA = 1;
}

bool CSCMRequestRollbackFile::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(fileName);
    buffer.WriteReqString(repositoryPath);
    buffer.WriteReqString(branch);
    buffer.WriteReqString(comment);
    buffer.WriteReqString(version);
    return true;
}

// Nothing in the body labels a string; position alone decides which field it fills.
bool CSCMRequestRollbackFile::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, fileName);
    ReadReqString(buffer, repositoryPath);
    ReadReqString(buffer, branch);
    ReadReqString(buffer, comment);
    ReadReqString(buffer, version);
    return true;
}

bool RegisterRenameRollbackMessages() {
    return CQMMessageFactory::Register(kRenameRollbackMessages);
}
