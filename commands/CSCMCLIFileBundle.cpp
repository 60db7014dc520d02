#include "commands/CSCMCLIFileBundle.h"

#include "commands/CSCMCLIApp.h"
#include "messages/GetCmdStatText.h"

namespace {

// Bundled transfers show no progress.
void IgnoreStatus(CQMRequestResponse*) {}

}  // namespace

bool SendFileBundle(CSCMRequestBundledRequests& bundle, uint8_t& code, CQMString& reason) {
    return CSCMCLIApp::Instance().SendRequestOnly(&IgnoreStatus, reason, bundle, &code);
}

void ReportFileBundleSendFailure(CSCMCLICommand& command, uint8_t code, const CQMString& reason) {
    command.ReportError(code, reason, CQMString(), CQMString(), CQMString());
}

CQMRequestBundledRequestResponse* AwaitFileBundle(CSCMCLICommand& command,
                                                  CSCMRequestBundledRequests& bundle,
                                                  std::unique_ptr<CQMRequestResponse>& reply) {
    uint8_t code = 0;
    CQMString reason;
    if (!CSCMCLIApp::Instance().AwaitReply(&IgnoreStatus, reason, bundle, &reply, &code) ||
        !reply) {
        command.ReportError(code, reason, CQMString(), CQMString(), CQMString());
        return nullptr;
    }
    auto* answer = dynamic_cast<CQMRequestBundledRequestResponse*>(reply.get());
    if (!answer) {
        command.ReportError(cmdstat::kGeneral, CQMString(), CQMString(), CQMString(), CQMString());
        return nullptr;
    }
    answer->PairWithRequests(bundle);
    return answer;
}

bool IsRefusedSubAnswer(const CQMRequestResponse* sub) {
    return !sub || sub->HasFlag(MessageFlags::Error) || sub->cmdStat != cmdstat::kOk;
}

void ReportSubAnswerFailure(CSCMCLICommand& command, const CQMRequestResponse* sub,
                            const CQMString& repository, const CQMString& branch) {
    const uint8_t status = sub && sub->cmdStat != cmdstat::kOk ? sub->cmdStat : cmdstat::kGeneral;
    CQMString text;
    if (sub && !sub->messageText.IsEmpty()) {
        text.Assign(sub->messageText);
    } else {
        CSCMCLIApp::Instance().GetCmdStatText(status, text);
    }
    command.ReportError(status, text, repository, branch, CQMString());
    command.errorText.AppendUtf8("\n");
}
