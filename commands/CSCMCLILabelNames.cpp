/*
 * Holds the steps common to commands that work on label names: check a name's length, parse a line
 * that starts with the names, and send the request. ParseLabelNamesArgs inspects the leading
 * arguments itself and then hands the whole list to RunParseFrame, whose callbacks store names and
 * options through the caller's references and the pointers in the frame. Failures gather in
 * command.errorText behind the command's prefix.
 */
#include "commands/CSCMCLILabelNames.h"

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIParseUtils.h"
#include "core/text/CQMStringList.h"

// A name of 255 bytes passes and one of 256 is refused; an empty name passes this check.
bool CheckLabelNameLength(const CQMString& name, CQMString& errorText) {
    if (name.GetLength() <= kMaxLabelNameBytes) return true;
    errorText.AppendUtf8("The maximum length for a label name is 255 characters.");
    return false;
}

bool SendLabelRequest(CSCMCLICommand& command, CQMRequest& request) {
    // The send may replace its text: the command's prefix stays in front of the reason.
    CQMString reason;
    uint8_t code = 0;
    const bool sent = CSCMCLIApp::Instance().SendRequestDiscardReply(request, &code, reason);
    if (!sent) {
        command.errorCode = code;
        command.errorText.AppendString(&reason);
    }
    return sent;
}

namespace {

// The text is copied first because errorText is both the source and the target of the wrap.
void Rewrap(CSCMCLICommand& command) {
    const CQMString text(command.errorText);
    command.errorText.SetFromUtf8Text("");
    command.WrapText(text, command.errorText);
}

}  // namespace

bool ParseLabelNamesArgs(CSCMCLICommand& command, CQMStringList& arguments,
                         const LabelNamesFrame& frame, CQMString& mainline, CQMString& branch) {
    const uint32_t count = arguments.GetCount();
    // The first two entries are not the user's: a list of 3 holds 1 user argument, at index 3
    // since StringAt counts from 1. The guard keeps a shorter list from wrapping the unsigned
    // subtraction round to a huge count.
    const uint32_t userArguments = count >= 2 ? count - 2 : 0;
    auto giveHelp = [&] {
        command.outputText.SetFromUtf8Text(frame.syntax);
        command.outputText.AppendUtf8(frame.description);
        return false;
    };
    auto isHelp = [&](uint32_t index) {
        const CQMString* item = arguments.StringAt(index);
        const char* t = item ? item->GetText() : "";
        return t[0] == '-' && (t[1] == 'h' || t[1] == 'H');
    };
    command.errorText.SetFromUtf8Text(frame.prefix);
    // Help is tested before the count, so a lone -h gives the help text and not the too-few
    // message.
    if (userArguments >= 1 && isHelp(3)) return giveHelp();
    if (userArguments < frame.nameCount) {
        command.errorText.AppendUtf8(frame.tooFewMessage);
        command.errorText.AppendUtf8(frame.syntax);
        return false;
    }
    for (uint32_t k = 0; k < frame.nameCount; ++k) {
        const CQMString* item = arguments.StringAt(3 + k);
        if (item && item->GetText()[0] == '-') {
            command.errorText.AppendUtf8(frame.optionFirstMessage);
            if (frame.wrapOptionFirst) Rewrap(command);
            command.errorText.AppendUtf8(frame.syntax);
            return false;
        }
    }
    CSCMCLIParseUtils::ParseFrame walk;
    walk.prefix = frame.prefix;
    walk.description = frame.description;  // the syntax follows the re-wrap below
    using P = CSCMCLIParseUtils;
    using Result = P::OptionResult;
    CQMString& errorText = command.errorText;
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'b':
                return P::Done(P::ParseQuotedValue(value, "Branch", true, errorText, branch));
            case 'p':
                return P::Done(P::ParseQuotedValue(value, "Mainline", false, errorText, mainline));
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(command, letter, value);
        }
    };
    // Counts the names stored so far: with nameCount 2, the first two plain arguments go to
    // names[0] and names[1], and a third is refused.
    uint32_t taken = 0;
    auto onArgument = [&](const CQMString& argument) {
        if (taken < frame.nameCount) {
            const uint32_t k = taken++;
            return CSCMCLIParseUtils::ParseQuotedValue(argument, frame.nameLabels[k], false,
                                                       errorText, *frame.names[k]);
        }
        if (frame.extraFormatted) {
            CQMString message;
            message.FormatSized(512, frame.extraMessage, argument.GetText());
            errorText.AppendString(&message);
        } else {
            errorText.AppendUtf8(frame.extraMessage);
        }
        return false;
    };
    if (CSCMCLIParseUtils::RunParseFrame(command, arguments, walk, onOption, onArgument)) {
        return true;
    }
    // The walk was given no syntax text, so help found during it is rebuilt here with syntax and
    // description. Text in outputText is the sign that help, not an error, ended the walk.
    if (!command.outputText.IsEmpty()) return giveHelp();
    Rewrap(command);
    command.errorText.AppendUtf8(frame.syntax);
    return false;
}
