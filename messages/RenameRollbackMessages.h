#pragma once
// Changing one item in place: renaming a file or repository (0x657), and rolling a file back
// to the content of an earlier version, which the server records as a new version (0x64F).
// Both get the plain answer.

#include "core/protocol/CQMRequest.h"
#include "core/text/CQMString.h"
#include "messages/OneEventRequest.h"
#include "model/CSCMChangelistEvent.h"

// The body is the rename event; with a changelist named, the command records a copy of the
// event instead of sending this request.
class CSCMRequestRenameFileOrRepo : public OneEventRequest<CSCMChangelistRenameEvent> {
public:
    static constexpr MessageTypeId kTypeId = 0x657;
    // An empty event (the message factory's).
    CSCMRequestRenameFileOrRepo() : OneEventRequest(kTypeId) {}
    // The rename command's: the event names the item by branch, repository and current name;
    // its options carry the comment and the new name. Everything else keeps the event's
    // defaults.
    CSCMRequestRenameFileOrRepo(const CQMString& branch, const CQMString& repository,
                                const CQMString& currentName, const CQMString& newName,
                                const CQMString& comment);
};

class CSCMRequestRollbackFile : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x64F;
    CSCMRequestRollbackFile() : CQMRequest(kTypeId) {}
    // str file name, str repository path, str branch, str comment, str version.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString fileName;
    CQMString repositoryPath;  // holds the file
    CQMString branch;
    CQMString comment;
    CQMString version;  // whose content becomes the new version, as the user gave it
};

bool RegisterRenameRollbackMessages();
