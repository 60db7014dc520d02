#include "api/c/CSCMAPIAddChangelist.h"

#include <memory>

#include "commands/CSCMCLIApp.h"
#include "messages/ChangelistMessages.h"

bool CSCMAPIAddChangelist::ParseArgs(CQMStringList&) {
    return false;
}

bool CSCMAPIAddChangelist::Execute() {
    CSCMRequestNewNameChangelist request;
    request.mainline.Assign(m_Mainline);
    request.changelistId = kNoChangelistId;
    request.name.Assign(m_Name);
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString reason;
    const bool sent =
        CSCMCLIApp::Instance().SendRequest(DefaultStatusCallback, reason, request, &reply, &code);
    auto* answer = dynamic_cast<CSCMRequestNewNameChangelistResp*>(reply.get());
    const uint32_t id = answer ? uint32_t(answer->GetResultValue()) : kNoId;
    // 0 names no changelist in every other call, so it is no more an id than 0xFFFFFFFF.
    if (sent && answer && id != kNoId && id != 0) {
        m_NewId = id;
        return true;
    }
    // A success status with no id is still a failure: nothing names the changelist.
    errorCode = code ? code : 1;
    if (reason.IsEmpty() && answer) reason.Assign(answer->messageText);
    if (reason.IsEmpty()) {
        if (code) {
            CSCMCLIApp::Instance().GetCmdStatText(code, reason);
        } else {
            reason.SetFromUtf8Text("The server answered without a changelist id.");
        }
    }
    errorText.AppendUtf8("Error adding new changelist: ");
    errorText.AppendString(&reason);
    return false;
}
