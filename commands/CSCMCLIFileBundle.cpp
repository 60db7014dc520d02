#include "commands/CSCMCLIFileBundle.h"

#include <new>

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
                                                  std::unique_ptr<CQMRequestResponse>& reply,
                                                  ReceiveOptions& receive, bool holdBodies) {
    uint8_t code = 0;
    CQMString reason;
    ReceiveOptions options(receive);
    options.memoryBodyLimit = holdBodies ? kHeldBodyLimit : 0;
    ReceiveOutcome outcome;
    const bool awaited = CSCMCLIApp::Instance().AwaitReply(&IgnoreStatus, reason, bundle, &reply,
                                                           &code, options, &outcome);
    if (outcome.bodyFolderRefused) receive.temporaryDirectory.Clear();
    if (!awaited || !reply) {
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

uint32_t LinkHashOf(const CQMString& localPath) {
    // FNV-1a over the path's last bytes, where the paths of one bundle differ.
    constexpr uint32_t kHashedBytes = 24;
    const uint32_t length = localPath.GetLength();
    const char* p = localPath.GetText() + (length > kHashedBytes ? length - kHashedBytes : 0);
    uint32_t hash = 2166136261u;
    for (; *p; ++p) hash = (hash ^ uint8_t(*p)) * 16777619u;
    return hash;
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

void ReportLinkFailure(CSCMCLICommand& command, const std::exception_ptr& why) {
    const char* reason = "it failed";
    try {
        std::rethrow_exception(why);
    } catch (const std::bad_alloc&) {
        reason = "Cannot allocate memory";
    } catch (...) {
    }
    command.errorText.AppendUtf8("A received file could not be put in place (");
    command.errorText.AppendUtf8(reason);
    command.errorText.AppendUtf8("): the command stopped and asked for no more files.\n");
}

void ReportFileNotPlaced(CSCMCLICommand& command, const CQMString& localPath) {
    command.errorText.AppendUtf8("Not placed: ");
    command.errorText += localPath;
    command.errorText.AppendUtf8("\n");
}
