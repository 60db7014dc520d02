#pragma once
// The create repository command ("mkrepository", shortcuts "mkrepo" and "mr"): creates one
// repository below a parent repository of a branch, or records its creation in a pending
// changelist. The parent and the branch come from -p and -b, else from the current
// directory's hidden file. No result lines.

#include <cstdint>

#include "commands/CSCMCLICommand.h"

class CSCMCLIMkrepository : public CSCMCLICommand {
public:
    CSCMCLIMkrepository();
    ~CSCMCLIMkrepository() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    bool CheckComment(int16_t minimum) override;

    CQMString m_NewRepository;
    CQMString m_Branch;
    CQMString m_Repository;  // the parent
    CQMString m_Comment;
    CQMString m_ChangelistName;
    // Set by the public interface; 0 and 0xFFFFFFFF name none.
    uint32_t m_ChangelistId = 0xFFFFFFFFu;
};
