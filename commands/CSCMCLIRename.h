#pragma once
// The rename command ("rename"): renames a file or a sub-repository of a repository, or records
// the rename in a pending changelist. Without -p and -b both come from the current directory's
// hidden file (with -p alone, the branch). When the server refuses the rename of a shared file
// (status 138), a yes sends it again as a plain rename; no ends with "Rename aborted.". No
// result lines.

#include <cstdint>

#include "commands/CSCMCLICommand.h"

class CSCMCLIRename : public CSCMCLICommand {
public:
    // How the question after status 138 is answered: asked on the console, or answered by the
    // caller that cannot ask (the public interface).
    enum RetryAnswer : uint8_t { kAskRetry = 0, kRetry = 1, kNoRetry = 2 };

    // Reads the current directory's hidden file.
    CSCMCLIRename();
    ~CSCMCLIRename() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    // The missing repository and branch from the current directory's hidden file; false with
    // the reason in the error text.
    bool ApplyHiddenFileDefaults();

    CQMString m_Branch;
    CQMString m_Repository;  // holds the file or sub-repository
    CQMString m_CurrentName;
    CQMString m_NewName;
    CQMString m_Comment;
    CQMString m_ChangelistName;
    uint32_t m_ChangelistId = 0;  // set by the public interface; 0 names none
    uint8_t m_HiddenFilePresent = 0;
    CQMString m_HiddenRepository;
    CQMString m_HiddenBranch;
    uint8_t m_DefaultsFromHiddenFile = 0;
    uint8_t m_RetryAnswer = kAskRetry;
};
