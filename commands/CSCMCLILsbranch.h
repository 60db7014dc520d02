#pragma once
// The command "lsbranch" (shortcut "lb"): lists the branch tree of one mainline, one line per
// branch with its kind; optionally with its full path, the owner of each workspace and the
// branch's properties. Names from the server are only written, never used as paths.

#include <cstdint>

#include "commands/CSCMCLICommand.h"

class CSCMBranch;
class CSCMBranchList;
class CSCMUserDetail;
class CSCMUserDetailList;

class CSCMCLILsbranch : public CSCMCLICommand {
public:
    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    // One line per listed branch; hidden branches only with all, never-listed ones never.
    void ShowBranchTree(const CSCMBranchList& branches, const CSCMUserDetailList* users);
    // The text before a branch's kind: its name, or with show paths its path from the
    // mainline and the path it was created from.
    CQMString GetBranchPathText(const CSCMBranch& branch, const CSCMBranchList& branches) const;
    // The kind and properties of one branch and a line feed; the user record is not used.
    virtual void ShowResults(const CSCMBranch& branch, const CSCMUserDetail* user,
                             const CSCMUserDetailList* users);

    CQMString m_File;
    CQMString m_Repository;
    uint8_t m_ShowPaths = 0;
    uint8_t m_IncludeRemoved = 0;  // stored only: the server decides which branches it returns
    uint8_t m_WorkspaceOwners = 0;
    uint8_t m_All = 0;
};
