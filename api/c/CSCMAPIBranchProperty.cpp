#include "api/c/CSCMAPIBranchProperty.h"

#include "messages/BranchAdminMessages.h"

void CSCMAPIBranchProperty::ShowResults(CSCMRequestGetBranchPropertiesResp& answer) {
    if (answer.branch.Get()) m_Kept = answer.branch.Release();
}
