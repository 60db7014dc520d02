#include "commands/PromoteRebaseSupport.h"

#include <memory>
#include <string>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICommand.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/containers/LArray.h"
#include "core/io/LocalFileSystem.h"
#include "core/io/PathText.h"
#include "core/protocol/StatusCodes.h"
#include "core/text/CQMStringList.h"
#include "messages/BranchMessages.h"

namespace {

using Result = CSCMCLIParseUtils::OptionResult;

Result Done(bool ok) {
    return ok ? Result::Accepted : Result::Failed;
}

Result ReadOption(const PromoteRebaseOption& option, const CQMString& value, CQMString& errorText) {
    using P = CSCMCLIParseUtils;
    switch (option.kind) {
        case PromoteRebaseOption::kBranch:
            return Done(P::ParseBranch(value, errorText, *option.text));
        case PromoteRebaseOption::kComment:
            return Done(P::ParseComment(value, errorText, *option.text));
        case PromoteRebaseOption::kFlag: {
            bool on = false;
            const bool ok = P::CheckNoValue(value, option.name, errorText, on);
            if (ok) *option.flag = 1;
            return Done(ok);
        }
        case PromoteRebaseOption::kNumber:
            return Done(P::ParseNumber(value, option.name, errorText, *option.number));
        case PromoteRebaseOption::kQuotedValue:
            return Done(P::ParseQuotedValue(value, option.name, false, errorText, *option.text));
        case PromoteRebaseOption::kLabelExpression:
            return Done(P::ParseLabelExpression(value, errorText, *option.text));
        case PromoteRebaseOption::kRepository:
            return Done(P::CheckItemName(value, "repository", true, errorText, *option.text));
        case PromoteRebaseOption::kTimestamp:
            return Done(P::ParseTimestamp(value, errorText, *option.moment));
    }
    return Result::Failed;
}

// An item as the commands keep it: "\\" read as "/", a trailing "/" dropped unless the item
// is the repository itself.
void NormaliseItem(CQMString& item) {
    item.ReplaceChar('\\', '/');
    if (!(item == "/")) item.TrimRightChars("/");
}

}  // namespace

bool ParsePromoteRebaseArgs(CSCMCLICommand& command, CQMStringList& arguments,
                            const PromoteRebaseSyntax& syntax,
                            const std::vector<PromoteRebaseOption>& options) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = syntax.prefix;
    frame.syntax = syntax.syntax;
    frame.description = syntax.description;
    frame.needsArgument = true;
    frame.firstArgumentMessage = syntax.firstArgumentMessage;
    CQMString& errorText = command.errorText;
    uint32_t sources = 0;
    bool commentGiven = false;
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        for (const PromoteRebaseOption& option : options) {
            if (option.letter != letter) continue;
            if (option.counted) ++sources;
            if (option.kind == PromoteRebaseOption::kComment) commentGiven = true;
            return ReadOption(option, value, errorText);
        }
        return CSCMCLIParseUtils::ParseConnectionOption(command, letter, value);
    };
    bool branchTaken = false;
    auto onArgument = [&](const CQMString& argument) {
        if (syntax.items) {
            CQMString item;
            if (!CSCMCLIParseUtils::CheckItemName(argument, "file/repository", false, errorText,
                                                  item)) {
                return false;
            }
            NormaliseItem(item);
            syntax.items->AddString(item);
            return true;
        }
        CQMString branch;
        if (!CSCMCLIParseUtils::ParseBranch(argument, errorText, branch)) return false;
        if (branchTaken) {
            errorText.AppendUtf8("Too many branches.\n");
            return false;
        }
        branchTaken = true;
        syntax.childBranch->Assign(branch);
        return true;
    };
    if (!CSCMCLIParseUtils::RunParseFrame(command, arguments, frame, onOption, onArgument)) {
        if (!command.outputText.IsEmpty()) command.outputText.AppendUtf8(syntax.descriptionMore);
        return false;
    }
    if (sources > 1) {
        errorText.AppendUtf8("Not allowed to specify more than one of -b, -l and -t options.\n");
        return false;
    }
    if (commentGiven || (*syntax.preview && !syntax.commentInPreview)) return true;
    return CSCMCLIConsoleReaders::ReadConsoleLine(*syntax.comment, errorText, true);
}

bool ReadResultCode(const LArray* codes, uint32_t position, uint32_t& code) {
    uint32_t value = 0;
    if (!codes || position == 0 || position > codes->GetCount() ||
        codes->GetElementSize(position) != sizeof value || !codes->GetItem(position, &value)) {
        return false;
    }
    code = value;
    return true;
}

bool FinishMergeRequest(CSCMCLICommand& command, bool sent, uint8_t code, const CQMString& sendText,
                        const CQMRequestResponse* answer, const CQMString& repository, bool promote,
                        bool preview, const char* noResults) {
    if (!sent) {
        command.errorCode = code;
        if (code == cmdstat::kInvalidRepository && !repository.IsEmpty()) {
            command.errorText.AppendString(&repository);
            command.errorText.AppendUtf8(" - ");
        }
        command.errorText.AppendString(&sendText);
        return false;
    }
    const auto* results = dynamic_cast<const PromoteRebaseAnswer*>(answer);
    const CSCMFileList* entries = results ? results->resultEntries.Get() : nullptr;
    const CSCMFileList* second = results ? results->secondEntries.Get() : nullptr;
    if (entries && entries->GetCount() > 0 && second && second->GetCount() > 0) {
        command.ShowPromoteRebaseResults(entries, second, results->statusCodes.Get(),
                                         results->actionCodes.Get(), promote, preview);
    } else {
        command.outputText.AppendUtf8(noResults);
    }
    return true;
}

bool RunFileMergeRequest(CSCMCLICommand& command, const FileMergeRun& run) {
    const std::string word = run.word;
    auto fail = [&](const char* what) {
        command.errorText.AppendUtf8((word + " error: " + what + "\n").c_str());
        return false;
    };
    if ((run.repository->IsEmpty() || run.branch->IsEmpty()) &&
        !command.ResolveWorkingDirectory(*run.repository, *run.branch)) {
        return false;
    }
    CQMString directory;
    if (!GetCurrentDirectoryText(directory)) return fail("Cannot get the current directory.");
    CSCMClientHiddenFile hidden(directory);
    CQMString repository;
    if (run.repository->IsEmpty() || run.branch->IsEmpty()) {
        hidden.ReadBranchAndRepository(*run.requestBranch, repository);
    }
    if (!run.repository->IsEmpty()) repository.Assign(*run.repository);
    if (repository.IsEmpty()) return fail("Cannot get the repository name.");
    if (!run.branch->IsEmpty()) run.requestBranch->Assign(*run.branch);
    if (run.requestBranch->IsEmpty()) return fail("Cannot get the child branch name.");
    for (uint32_t i = 1; i <= run.items->GetCount(); ++i) {
        CQMString item;
        if (const CQMString* given = run.items->StringAt(i)) item.Assign(*given);
        // "/" is the repository itself; a leading "/" of any other item would double the
        // separator of the join.
        if (!(item == "/")) item.TrimLeftChars("/");
        CQMString path;
        JoinPathParts(repository, item, path, '/');
        path.TrimRightChars("/");
        run.requestItems->AddString(path);
    }
    CQMString sendText;
    std::unique_ptr<CQMRequestResponse> answer;
    uint8_t code = 0;
    const bool sent =
        CSCMCLIApp::Instance().SendRequest(nullptr, sendText, *run.request, &answer, &code);
    return FinishMergeRequest(command, sent, code, sendText, answer.get(), repository, run.promote,
                              run.preview, (word + " message: no results found.\n").c_str());
}
