/*
 * Gathers a command's error and output texts and gives them their outgoing form. Reporting methods
 * append raw text; it is converted in place when a getter reads it or when a flush hands it to the
 * caller's status callback. A failure that stops the command goes to the error text with a code,
 * while a late one goes to the output at once and leaves the code alone. Cloaked repositories are
 * filtered out of both kinds of list by one shared template, which uses the command's user name,
 * so that name has to be set first.
 */
#include "commands/CSCMCLICommand.h"

#include <cstring>
#include <vector>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIPromoteTexts.h"
#include "core/containers/LArray.h"
#include "core/protocol/StatusCodes.h"
#include "messages/PasswordField.h"
#include "model/CSCMOptions.h"
#include "model/HeldFileList.h"

namespace {

constexpr const char* kUserOptionHelp =
    "-y:   Velmarin SCM username and password. Use + to use single sign-on.";
constexpr const char* kUserOptionParameter = "[-y[Username:Password|+]]";

// The promote and rebase table: the columns start at 0, 20 and 50.
constexpr const char* kPromoteTableHeader =
    "File                Action                        Reason\n";
constexpr int32_t kPromoteIndent = 20;
constexpr uint32_t kPromoteStatusWidth = 30;
// What a position with no status or action from the server reads as: the "unknown" texts.
constexpr uint32_t kNoCode = 0xFFFFFFFFu;

// GetItem is given no buffer size, so an element that is not exactly four bytes wide is refused
// before it is read. A null array and a failed read give the same kNoCode.
uint32_t CodeAt(const LArray* codes, uint32_t position) {
    uint32_t code = kNoCode;
    if (!codes || codes->GetElementSize(position) != sizeof code ||
        !codes->GetItem(position, &code)) {
        return kNoCode;
    }
    return code;
}

// Each line feed that no carriage return precedes gets one, so CR LF stays CR LF.
void MakeCrLf(CQMString& text) {
    const char* bytes = text.GetText();
    const uint32_t n = text.GetLength();
    // The first pass counts the bare line feeds so that the result is sized once. For "a\nb\r\nc"
    // the count is 1: the second pass copies "a", adds CR LF and sets start to 2, skips the feed
    // at 4 because a CR stands before it, and the tail "b\r\nc" is copied after the loop.
    uint32_t bare = 0;
    for (uint32_t k = 0; k < n; ++k) {
        if (bytes[k] == '\n' && (k == 0 || bytes[k - 1] != '\r')) ++bare;
    }
    if (bare == 0) return;
    CQMString result;
    result.EnsureSize(n + bare + 1);
    uint32_t start = 0;
    for (uint32_t k = 0; k < n; ++k) {
        if (bytes[k] != '\n' || (k > 0 && bytes[k - 1] == '\r')) continue;
        result.AppendUtf8Bytes(bytes + start, int32_t(k - start));
        result.AppendUtf8("\r\n");
        start = k + 1;
    }
    result.AppendUtf8Bytes(bytes + start, int32_t(n - start));
    text.Assign(result);
}

template <class List>
void RemoveCloaked(List& list, const CSCMCloakedRepoList& cloaked, const CQMString& repository,
                   const CQMString& branch, const CQMString& user) {
    if (cloaked.GetCount() == 0 || cloaked.IsRepositoryCloaked(branch, repository, user)) return;
    // Positions are 1-based, so slot 0 is only filler. A position that yields no entry is kept.
    std::vector<bool> keep(list.GetCount() + 1, true);
    CSCMFileListObj scratch;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        const CSCMFileListObj* entry = PeekEntry(list, i, scratch);
        keep[i] = !entry || !cloaked.IsRepositoryCloaked(branch, entry->repositoryPath, user);
    }
    list.KeepPositions(keep);
}

}  // namespace

void FillCommandText(CQMString& text) {
    // The placeholders go first so that line feeds in an inserted text would be converted too.
    text.Replace("USEROPTIONHELP", kUserOptionHelp);
    text.Replace("USEROPTIONPARAMETER", kUserOptionParameter);
    MakeCrLf(text);
}

bool CSCMCLICommand::Validate() {
    return true;
}

void CSCMCLICommand::SetUsername(const CQMString& text) {
    userName.Assign(text);
}

void CSCMCLICommand::SetPassword(const CQMString& text) {
    // The old password is wiped before the new one is stored, so text must not refer to this
    // command's own password field.
    WipePassword(password);
    password.Assign(text);
}

void CSCMCLICommand::SetServerAddress(const CQMString& text) {
    serverAddress.Assign(text);
}

void CSCMCLICommand::SetPort(int32_t value) {
    port = value;
}

bool CSCMCLICommand::CheckComment(int16_t) {
    return true;
}

CQMGrowString& CSCMCLICommand::GetErrorText() {
    // The conversion changes the member itself; text appended after this call stays raw until the
    // next one.
    FillCommandText(errorText);
    return errorText;
}

CQMGrowString& CSCMCLICommand::GetOutputText() {
    FillCommandText(outputText);
    return outputText;
}

void CSCMCLICommand::FlushOutput() {
    FillCommandText(outputText);
    // The text is copied and the member emptied before the callback runs. Without a callback the
    // pending output is dropped here, not kept for later.
    const CQMString copy(outputText);
    outputText.Clear();
    if (copy.IsEmpty() || !callerContext.statusCallback) return;
    callerContext.statusCallback(copy.GetText(), callerContext.callbackData);
}

void CSCMCLICommand::ReportLateFailure(const CQMString& text) {
    outputText.AppendString(&text);
    FlushOutput();
    // The flush has already emptied outputText, so the late-failure record converts its own copy
    // of the text.
    CQMString filled(text);
    FillCommandText(filled);
    lateFailureText.AppendString(&filled);
}

void CSCMCLICommand::ReportError(uint8_t code, const CQMString& serverText, const CQMString& path,
                                 const CQMString& branch, const CQMString& prefix) {
    // The code is stored even when it is 0; with code 0 and no server text, only the prefix is
    // appended.
    errorCode = code;
    errorText.AppendString(&prefix);
    if (code == cmdstat::kInvalidRepository) {
        // A separator decides the wording: "tools/build" on "main" reads "Unable to find
        // repository tools/build in the branch main.", while "tools" reads "Unable to find
        // mainline tools with branch main." The server's text is not used for this code.
        const bool isRepository = std::strpbrk(path.GetText(), "/\\") != nullptr;
        errorText.AppendUtf8(isRepository ? "Unable to find repository "
                                          : "Unable to find mainline ");
        errorText.AppendString(&path);
        errorText.AppendUtf8(isRepository ? " in the branch " : " with branch ");
        errorText.AppendString(&branch);
        errorText.AppendUtf8(".");
    } else if (code == cmdstat::kInvalidBranch) {
        errorText.AppendString(&branch);
        errorText.AppendUtf8(" - ");
        errorText.AppendString(&serverText);
    } else if (!serverText.IsEmpty()) {
        errorText.AppendString(&serverText);
    } else if (code != 0) {
        CQMString status;
        CSCMCLIApp::Instance().GetCmdStatText(code, status);
        errorText.AppendString(&status);
    }
}

void CSCMCLICommand::ShowPromoteRebaseResults(const CSCMFileList* items, const CSCMFileList*,
                                              const LArray* statuses, const LArray* actions,
                                              bool promote, bool preview) {
    outputText.AppendUtf8(kPromoteTableHeader);
    // Without items the result is the header alone.
    if (!items) return;
    CQMString statusText;
    CQMString actionText;
    for (uint32_t i = 1; i <= items->GetCount(); ++i) {
        const CSCMFileListObj* item = items->Entry(i);
        if (!item) continue;
        const uint32_t status = CodeAt(statuses, i);
        CSCMCLIPromoteTexts::GetPromoteStatusText(status, preview, statusText);
        CSCMCLIPromoteTexts::GetPromoteActionText(CodeAt(actions, i), preview, status,
                                                  item->IsFile(), promote, actionText);
        outputText.AppendString(&item->repositoryPath);
        if (item->IsFile()) {
            outputText.AppendUtf8("/");
            outputText.AppendString(&item->name);
        }
        outputText.AppendUtf8("\n");
        outputText.AppendSpaces(kPromoteIndent);
        outputText.AppendString(&statusText);
        // A 12-byte status gets 18 spaces, which puts the action at column 50. The test also keeps
        // the unsigned subtraction from wrapping; a status of 30 bytes or more is followed
        // directly by the action.
        if (statusText.GetLength() < kPromoteStatusWidth) {
            outputText.AppendSpaces(int32_t(kPromoteStatusWidth - statusText.GetLength()));
        }
        outputText.AppendString(&actionText);
        outputText.AppendUtf8("\n");
    }
}

bool CSCMCLICommand::RemoveCloakedRepositories(CSCMFileList& list, const CQMString& repository,
                                               const CQMString& branch) {
    RemoveCloaked(list, cloakedRepositories, repository, branch, userName);
    return true;
}

bool CSCMCLICommand::RemoveCloakedRepositories(HeldFileList& list, const CQMString& repository,
                                               const CQMString& branch) {
    RemoveCloaked(list, cloakedRepositories, repository, branch, userName);
    return true;
}
