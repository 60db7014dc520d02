#include "commands/IssueTrackerAttach.h"

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICommand.h"
#include "commands/PrefixedMessage.h"
#include "messages/IssueTrackerAttachMessages.h"
#include "messages/IssueTrackerLinkMessages.h"
#include "messages/PropertyMessages.h"
#include "model/CRepositoryObj.h"
#include "model/CSCMExpandedQMCoreItemRecord.h"
#include "model/CSCMQMDatabaseConfiguration.h"
#include "model/CSCMQMProRepositoryIntegration.h"
#include "model/TermPlaceholders.h"

namespace {

// The kinds in the order they are fetched, checked and attached.
struct Kind {
    uint32_t type;
    const char* label;        // "Defect # 7"
    const char* noun;         // "did not attach to defect"
    const char* placeholder;  // the tracker's term for the kind, in an action's text
    uint32_t CSCMQMProRepositoryIntegration::*mode;
};
constexpr Kind kKinds[3] = {
    {kIssueItemDefect, "Defect", "defect", "%DFUS_L%",
     &CSCMQMProRepositoryIntegration::defectAttachment},
    {kIssueItemRequirement, "Requirement", "requirement", "%RQUS_L%",
     &CSCMQMProRepositoryIntegration::requirementAttachment},
    {kIssueItemTestCase, "Test Case", "test case", "%TCUS_L%",
     &CSCMQMProRepositoryIntegration::testCaseAttachment},
};

const Kind* KindOf(uint32_t type, uint32_t* index = nullptr) {
    for (uint32_t k = 0; k < 3; ++k) {
        if (kKinds[k].type != type) continue;
        if (index) *index = k;
        return &kKinds[k];
    }
    return nullptr;
}

CQMString Decimal(uint32_t number) {
    CQMString text;
    text.SetUnsigned(number);
    return text;
}

}  // namespace

IssueTrackerAttach::IssueTrackerAttach(CSCMCLICommand& owner, const IssueTrackerAttachTexts& own,
                                       const CQMString& connectionName, const CQMString& user,
                                       const CQMString& password)
    : command(owner),
      texts(own),
      connectionOption(connectionName),
      trackerUser(user),
      trackerPassword(password) {}

IssueTrackerAttach::~IssueTrackerAttach() = default;

void IssueTrackerAttach::SetNumbers(uint32_t kind, std::vector<uint32_t> list) {
    if (kind < 3) numbers[kind] = std::move(list);
}

bool IssueTrackerAttach::Requested() const {
    return !numbers[0].empty() || !numbers[1].empty() || !numbers[2].empty();
}

IssueTrackerAttach::Preparation IssueTrackerAttach::PrepareActions(const CQMString& repositoryPath,
                                                                   const CQMString& branch,
                                                                   const CQMString& shownPath) {
    if (!LoadIntegrationSettings(repositoryPath, branch)) return Preparation::SettingsFailed;
    const CQMString name =
        connectionOption.IsEmpty() ? settings->defaultConnectionName : connectionOption;
    if (name.IsEmpty()) {
        AppendPrefixedMessage(command.errorText, {texts.unknownConnection});
        return Preparation::Failed;
    }
    if (name.Compare(lastConnectionName, true) == 0 && !lastConnectionName.IsEmpty()) {
        return Preparation::Ready;
    }
    connection = std::make_unique<CSCMQMDatabaseConfiguration>();
    if (!command.FindIssueTrackerConnection(name, *connection)) {
        connection.reset();
        AppendPrefixedMessage(command.errorText, {texts.noConnection, shownPath.GetText(), ".\n"});
        return Preparation::Failed;
    }
    for (uint32_t k = 0; k < 3; ++k) {
        if (numbers[k].empty()) continue;
        items = std::make_unique<CSCMExpandedQMCoreItemRecordList>();
        if (!FetchAttachItems(*connection, *items, kKinds[k].type)) {
            items.reset();
            return Preparation::Failed;
        }
        CheckAttachItems(kKinds[k].type);
        BuildAttachActions(prepared, kKinds[k].type);
    }
    lastConnectionName = name;
    return Preparation::Ready;
}

bool IssueTrackerAttach::FetchIntegrationSettings(const CQMString& repositoryPath,
                                                  const CQMString& branch,
                                                  CSCMQMProRepositoryIntegration& out) {
    CQMString path(repositoryPath);
    path.TrimLeftChars("/");
    path.TrimRightChars("/");
    CSCMRequestProperty request;
    request.SetRepositoryPath(path);
    request.branch.Assign(branch);
    std::unique_ptr<CQMRequestResponse> reply;
    CQMString sendError;
    uint8_t code = 0;
    // The answer describes the repository with a record for each of its files; only its own
    // settings are wanted here, so the records are read and let go.
    ReceiveOptions settingsOnly;
    settingsOnly.reading.propertyFileRecordsDropped = true;
    const bool answered = CSCMCLIApp::Instance().SendRequest(nullptr, sendError, request, &reply,
                                                             &code, settingsOnly);
    if (answered) {
        auto* answer = dynamic_cast<CSCMRequestPropertyResp*>(reply.get());
        const CRepositoryObjStub* repository = answer ? answer->repository.Get() : nullptr;
        // An answer without the repository's record describes no settings: the defaults hold.
        if (repository) out.CopyFrom(repository->GetEffectiveQMProIntegration());
        return true;
    }
    command.ReportError(code, sendError, request.parentPath, branch, CQMString());
    return false;
}

bool IssueTrackerAttach::LoadIntegrationSettings(const CQMString& repositoryPath,
                                                 const CQMString& branch) {
    settings = std::make_unique<CSCMQMProRepositoryIntegration>();
    if (!FetchIntegrationSettings(repositoryPath, branch, *settings)) {
        settings.reset();
        return false;
    }
    if (texts.connectionNeededOnLoad && Requested() && connectionOption.IsEmpty() &&
        settings->defaultConnectionName.IsEmpty()) {
        AppendPrefixedMessage(command.errorText, {texts.unknownConnection});
        return false;
    }
    return true;
}

bool IssueTrackerAttach::CheckAttachPolicy() {
    if (!settings) return false;
    if (!settings->canOverrideDefaultConnection && !connectionOption.IsEmpty() &&
        connectionOption.Compare(settings->defaultConnectionName, true) != 0) {
        AppendPrefixedMessage(
            command.errorText,
            {texts.errorPrefix, "cannot override the default Quillmark connection.\n"});
        return false;
    }
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t mode = (*settings).*kKinds[k].mode;
        const bool asked = !numbers[k].empty();
        const char* refusal = nullptr;
        if (mode == kAttachmentRequired && !asked) refusal = texts.required[k];
        if (mode == kAttachmentDisabled && asked) refusal = texts.disabled[k];
        if (refusal) {
            AppendPrefixedMessage(command.errorText, {refusal});
            return false;
        }
    }
    return true;
}

bool IssueTrackerAttach::FetchAttachItems(const CSCMQMDatabaseConfiguration& source,
                                          CSCMExpandedQMCoreItemRecordList& out, uint32_t type) {
    CSCMRequestFetchQMCoreItemDataForAttach request;
    request.trackerUserName.Assign(trackerUser);
    request.trackerPassword.Assign(trackerPassword);  // the request wipes it
    request.connection.CopyFrom(source);
    request.itemKind = type;
    request.value = 0xFFFFFFFFu;
    std::unique_ptr<CQMRequestResponse> reply;
    CQMString sendError;
    uint8_t code = 0;
    if (!CSCMCLIApp::Instance().SendRequest(nullptr, sendError, request, &reply, &code)) {
        command.errorCode = code;
        command.errorText.AppendString(&sendError);
        return false;
    }
    auto* answer = dynamic_cast<CSCMRequestFetchQMCoreItemDataForAttachResp*>(reply.get());
    if (answer) out.CopyFrom(answer->items.Get());
    return true;
}

bool IssueTrackerAttach::CheckAttachItems(uint32_t type) {
    uint32_t k = 0;
    const Kind* kind = KindOf(type, &k);
    if (!kind || quiet) return true;
    for (uint32_t number : numbers[k]) {
        const CSCMExpandedQMCoreItemRecord* item =
            items ? items->FindByTypeAndNumber(type, number) : nullptr;
        if (item && !item->locked) continue;
        const CQMString shown = Decimal(number);
        AppendAll(
            command.errorText,
            {texts.messagePrefix, kind->label, " # ", shown.GetText(),
             item ? " is locked by other user.\n" : " does not exist or you do not have access.\n",
             "                  ", texts.filesDone, " but did not attach to ", kind->noun, ".\n"});
    }
    return true;
}

void IssueTrackerAttach::BuildAttachActions(CSCMAttachActionList& actions, uint32_t type) {
    uint32_t k = 0;
    const Kind* kind = KindOf(type, &k);
    if (!kind || !connection) return;
    for (uint32_t number : numbers[k]) {
        const CSCMExpandedQMCoreItemRecord* item =
            items ? items->FindByTypeAndNumber(type, number) : nullptr;
        if (!item || item->locked) continue;
        auto action = std::make_unique<CSCMAttachAction>();
        action->connection.CopyFrom(*connection);
        action->itemType = type;
        action->itemKey = item->itemKey;
        action->itemNumber = number;
        const CQMString summary = item->GetSummary();
        CQMString text;
        AppendAll(text, {kind->placeholder, " Summary: ", summary.GetText(), ";\n",
                         kind->placeholder, " Description: ", item->description.GetText()});
        action->trackerLogin.Assign(trackerUser);
        action->SetTrackerPassword(trackerPassword);
        // Without the server's options the placeholders stay for the server to replace.
        if (command.GetSCMOptions()) SubstituteTermPlaceholders(text);
        action->comment = text;
        actions.Append(std::move(action));
    }
}

void IssueTrackerAttach::CopyAttachActions(const CQMString& fileReference,
                                           CSCMAttachActionList& fileList,
                                           const CSCMAttachActionList& source) {
    for (uint32_t n = 1; n <= source.GetCount(); ++n) {
        const CSCMAttachAction* action = source.ActionAt(n);
        if (!action) continue;
        auto copy = std::make_unique<CSCMAttachAction>();
        copy->CopyFrom(*action);
        copy->filePath = fileReference;
        fileList.Append(std::move(copy));
    }
}

CQMString IssueTrackerAttach::FileReference(const CQMString& branch, const CQMString& repository,
                                            const CQMString& name) {
    CQMString out(branch);
    out.AppendUtf8("::");
    out.AppendString(&repository);
    const uint32_t n = out.GetLength();
    if (n == 0 || out.GetText()[n - 1] != '/') out.AppendChar('/');
    out.AppendString(&name);
    return out;
}

void IssueTrackerAttach::SendAttachMessage() {
    CSCMRequestAttachSCMFileToDefect request;
    std::unique_ptr<CQMRequestResponse> reply;
    CQMString sendError;
    uint8_t code = 0;
    if (CSCMCLIApp::Instance().SendRequest(nullptr, sendError, request, &reply, &code)) return;
    // The files are in for good: say which attachments did not happen and why, without
    // turning the command into a failure that a retry would only repeat as "file exists".
    CQMString report;
    AppendAll(report, {texts.errorPrefix, texts.filesDone, " but did not attach to "});
    for (uint32_t n = 1; n <= prepared.GetCount(); ++n) {
        const CSCMAttachAction* action = prepared.ActionAt(n);
        const Kind* kind = action ? KindOf(action->itemType) : nullptr;
        if (!kind) continue;
        const CQMString shown = Decimal(action->itemNumber);
        AppendAll(report, {n > 1 ? ", " : "", kind->label, " # ", shown.GetText()});
    }
    AppendAll(report, {": ", sendError.GetText(), "\n"});
    command.ReportLateFailure(report);
}
