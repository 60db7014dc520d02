/*
 * Small helpers that leave a command's failure text in place for the caller: a comment too short,
 * a request the server refused, or a text that needs new line breaks.
 */
#include "commands/BranchCommandSupport.h"

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICommand.h"

namespace {

constexpr uint32_t kRefusalBytes = 128;

}  // namespace

bool CheckCommentLength(const CQMString& comment, int16_t minimum, CQMString& errorText) {
    // Compared as signed 32-bit numbers, so a minimum of 0 or below accepts even an empty comment.
    if (int32_t(comment.GetLength()) >= int32_t(minimum)) return true;
    errorText.FormatSized(kRefusalBytes,
                          "      You must specify a comment of character length %d or more",
                          int(minimum));
    return false;
}

bool SendBranchRequest(CSCMCLICommand& command, CQMRequest& request, const CQMString& repository,
                       const CQMString& branch) {
    CQMString serverText;
    uint8_t code = 0;
    if (CSCMCLIApp::Instance().SendRequestDiscardReply(request, &code, serverText)) return true;
    command.ReportError(code, serverText, repository, branch, CQMString());
    return false;
}

void RewrapErrorText(CSCMCLICommand& command) {
    // Copied before the member is emptied, since that same member is then the target WrapText
    // writes to.
    const CQMString text(command.errorText);
    command.errorText.SetFromUtf8Text("");
    command.WrapText(text, command.errorText);
}
