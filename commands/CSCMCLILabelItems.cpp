/*
 * Turns a label-style command line into one label request. ParseLabelItemsArgs writes options and
 * items into the caller's members through the pointers in LabelItemsFields and asks at the console
 * for a label or comment that was not given. SendLabelItems then copies those members into the
 * request and sends it. A null version or overwrite pointer marks a command without that option,
 * and both functions test for it.
 */
#include "commands/CSCMCLILabelItems.h"

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/CSCMCLISingleRequest.h"
#include "messages/LabelMessages.h"

bool ParseLabelItemsArgs(CSCMCLICommand& command, CQMStringList& arguments,
                         const LabelItemsFields& fields, const char* syntax,
                         const char* description) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = "label error: ";
    frame.syntax = syntax;
    frame.description = description;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a file or repository name.\n";
    CQMString& errorText = command.errorText;
    // These flags record that the option appeared, not that its text is non-empty, so a comment
    // given as empty does not lead to a prompt.
    bool labelGiven = false;
    bool commentGiven = false;
    using P = CSCMCLIParseUtils;
    using Result = P::OptionResult;
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'b':
                return P::Done(P::ParseBranch(value, errorText, *fields.branch));
            case 'c':
                commentGiven = true;
                return P::Done(P::ParseComment(value, errorText, *fields.comment));
            case 'l':
                labelGiven = true;
                return P::Done(
                    P::ParseQuotedValue(value, "label", false, errorText, *fields.label));
            // Without an overwrite pointer -o has to end as unknown before the pointer is
            // dereferenced; -v below is guarded in the same way.
            case 'o':
                if (!fields.overwrite) return Result::Unknown;
                return P::SetFlag(value, "overwrite", errorText, *fields.overwrite);
            case 'p':
                return P::Done(
                    P::CheckItemName(value, "repository", true, errorText, *fields.repository));
            case 'r':
                return P::SetFlag(value, "recursive", errorText, *fields.recursive);
            case 'v':
                if (!fields.version) return Result::Unknown;
                return P::Done(P::ParseVersion(value, errorText, *fields.version, nullptr));
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(command, letter, value);
        }
    };
    // Plain arguments are appended one by one, so several items may be given. The text stored is
    // the checked form in item, not the raw argument.
    auto onArgument = [&](const CQMString& argument) {
        CQMString item;
        if (!CSCMCLIParseUtils::CheckItemName(argument, "file/repository", false, errorText,
                                              item)) {
            return false;
        }
        fields.items->AddText(item.GetText());
        return true;
    };
    if (!CSCMCLIParseUtils::RunParseFrame(command, arguments, frame, onOption, onArgument)) {
        return false;
    }
    // Prompts come after the whole line has parsed, so a bad option fails without asking for
    // anything. The label is read before the comment, and a failed read ends the command.
    if (!labelGiven && !CSCMCLIConsoleReaders::ReadConsoleLine(*fields.label, errorText, false)) {
        return false;
    }
    return commentGiven || CSCMCLIConsoleReaders::ReadConsoleLine(*fields.comment, errorText, true);
}

bool SendLabelItems(CSCMCLICommand& command, const LabelItemsFields& fields, bool apply) {
    // Working copies for ResolveTargetRepository: the command's members keep what the user typed,
    // while the request and the error report use the resolved values.
    CQMString repository(*fields.repository);
    CQMString branch(*fields.branch);
    if (!ResolveTargetRepository(command, repository, branch,
                                 {"label error: Cannot get the current directory.\n",
                                  "label error: Cannot get the repository name.\n"})) {
        return false;
    }
    CSCMRequestLabelFileOrDirectory request;
    // StringAt counts from 1, so two items are read at 1 and 2; a null entry is added as an empty
    // text.
    for (uint32_t k = 1; k <= fields.items->GetCount(); ++k) {
        const CQMString* item = fields.items->StringAt(k);
        request.items.AddText(item ? item->GetText() : "");
    }
    request.branch.Assign(branch);
    request.comment.Assign(*fields.comment);
    request.labelName.Assign(*fields.label);
    request.repository.Assign(repository);
    if (fields.version) request.version.Assign(*fields.version);
    request.recursive = *fields.recursive ? 1 : 0;
    request.overwrite = fields.overwrite && *fields.overwrite ? 1 : 0;
    request.apply = apply ? 1 : 0;
    CQMString reason;
    uint8_t code = 0;
    if (CSCMCLIApp::Instance().SendRequestDiscardReply(request, &code, reason)) return true;
    command.ReportError(code, reason, repository, branch, CQMString(""));
    return false;
}

bool CheckLabelComment(CSCMCLICommand& command, const CQMString& comment, int16_t minimum) {
    return CheckCommentLength(command, comment, minimum);
}
