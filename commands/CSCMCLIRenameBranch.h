#pragma once
// The rename branch command ("renamebranch"): gives a branch or a mainline a new name. The
// root repository (the mainline) comes from -p, else from the current directory's hidden file.
// One rename-branch request; no result lines.

#include <cstdint>

#include "commands/CSCMCLICommand.h"

class CSCMCLIRenameBranch : public CSCMCLICommand {
public:
    // Takes the base repository from the mainline of the current directory's hidden file.
    CSCMCLIRenameBranch();
    ~CSCMCLIRenameBranch() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;

    CQMString m_BaseRepository;
    CQMString m_CurrentName;
    CQMString m_NewName;
    CQMString m_Comment;
    uint8_t m_RenameFlag = 0;  // sent as the request's flag
};

// The mainline of the current directory's hidden file (the repository line's text before its
// first "/"): false when there is no hidden file; found says whether it has a repository line.
bool ReadWorkingMainline(CQMString& mainline, bool& found);
