#include "commands/CSCMCLIFileBundle.h"

#include "commands/CSCMCLIApp.h"
#include "messages/GetCmdStatText.h"

namespace {

// Bundled transfers show no progress.
void IgnoreStatus(CQMRequestResponse*) {}

}  // namespace

CQMRequestBundledRequestResponse* ExchangeFileBundle(CSCMCLICommand& command,
                                                     CSCMRequestBundledRequests& bundle,
                                                     std::unique_ptr<CQMRequestResponse>& reply) {
    CSCMCLIApp& app = CSCMCLIApp::Instance();
    uint8_t code = 0;
    CQMString sendError;
    if (!app.SendRequest(&IgnoreStatus, sendError, bundle, &reply, &code) || !reply) {
        command.ReportError(code, sendError, CQMString(), CQMString(), CQMString());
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
