#pragma once
// The branchproperty command as the public interface runs it: it only reads the properties
// (no security change) and keeps the answer's branch record for the caller instead of
// showing it.

#include <memory>

#include "commands/CSCMCLIBranchProperty.h"
#include "model/CSCMBranch.h"

class CSCMAPIBranchProperty : public CSCMCLIBranchProperty {
public:
    // Takes the answer's branch record, when it holds one, so that it outlives the answer.
    void ShowResults(CSCMRequestGetBranchPropertiesResp& answer) override;

    // The branch record of the answer; null when the server sent none.
    std::unique_ptr<CSCMBranch> m_Kept;
};
