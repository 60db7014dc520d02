#pragma once
// The command "branchproperty" (shortcut "bp"): shows the properties of one branch and can
// change where the branch takes its security from: its parent, the security of all branches,
// or its own (copied from the parent, from all branches or from the server level). A change
// is sent first; the properties are read after it.

#include <cstdint>

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMString.h"

class CSCMRequestGetBranchPropertiesResp;

class CSCMCLIBranchProperty : public CSCMCLICommand {
public:
    // The security changes of -i, -o, -si, -so and -sd.
    enum SecurityChange : uint32_t {
        kShowOnly = 0,
        kInheritParent = 1,
        kAllBranches = 2,
        kOwnFromParent = 3,
        kOwnFromAllBranches = 4,
        kOwnFromServer = 5,
    };

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    // The branch record's lines, then the security mode's.
    virtual void ShowResults(CSCMRequestGetBranchPropertiesResp& answer);

    CQMString m_Branch;
    CQMString m_Mainline;
    uint32_t m_SecurityChange = kShowOnly;
};
