#include "api/c/CSCMAPIBranchProperty.h"

#include "commands/CSCMCLIApp.h"
#include "messages/BranchAdminMessages.h"

bool CSCMAPIBranchProperty::ParseArgs(CQMStringList&) { return false; }

bool CSCMAPIBranchProperty::Execute() {
    CSCMRequestGetBranchProperties request;
    request.mainline.Assign(m_Mainline);
    request.branch.Assign(m_Branch);
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString sendError;
    if (!CSCMCLIApp::Instance().SendRequest(nullptr, sendError, request, &reply, &code) || !reply) {
        ReportError(code, sendError, CQMString(), m_Branch, CQMString("branchproperty error: "));
        return false;
    }
    if (auto* answer = dynamic_cast<CSCMRequestGetBranchPropertiesResp*>(reply.get())) {
        ShowResults(*answer);
    }
    return true;
}

void CSCMAPIBranchProperty::ShowResults(CSCMRequestGetBranchPropertiesResp& answer) {
    m_Kept = answer.branch.Release();
}
