#pragma once
// Sharing: one file present in several repositories, so that a change made through any of
// them changes the one file. Share (0x63E) shares files of a source repository into a
// destination repository; break share (0x643, in one branch) and break share across all
// branches (0x690) make shared files independent copies again. All three get the plain
// answer.

#include <cstdint>

#include "core/protocol/CQMRequest.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"

// What every sharing request names after its repositories: the branch, the files (an empty
// list: the command named none) and the comment.
class CSCMShareRequestBase : public CQMRequest {
public:
    CQMString branch;
    CQMStringList fileNames;
    CQMString comment;

protected:
    explicit CSCMShareRequestBase(MessageTypeId type) : CQMRequest(type) {}
    // str branch, strlist file names, str comment. The list read replaces the one held.
    void WriteShareItems(CQMReqBuffer& buffer) const;
    void ReadShareItems(CQMReqBuffer& buffer);
};

class CSCMRequestShareFile : public CSCMShareRequestBase {
public:
    static constexpr MessageTypeId kTypeId = 0x63E;
    CSCMRequestShareFile() : CSCMShareRequestBase(kTypeId) {}
    // str source repository, str destination repository, the share items, u8 recursive.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString sourceRepository;  // holds the files
    CQMString destinationRepository;
    uint8_t recursive = 0;  // last on the wire
};

class CSCMRequestBreakShareFile : public CSCMShareRequestBase {
public:
    static constexpr MessageTypeId kTypeId = 0x643;
    CSCMRequestBreakShareFile() : CSCMShareRequestBase(kTypeId) {}
    // str repository, the share items, u8 recursive.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString repository;   // holds the shared files
    uint8_t recursive = 0;  // last on the wire
};

// Never carries a recursive flag.
class CSCMRequestBreakShareAcrossAllBranches : public CSCMShareRequestBase {
public:
    static constexpr MessageTypeId kTypeId = 0x690;
    CSCMRequestBreakShareAcrossAllBranches() : CSCMShareRequestBase(kTypeId) {}
    // str repository, the share items.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString repository;
};

bool RegisterShareMessages();
