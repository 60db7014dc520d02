#pragma once
// What the branch commands (mkbranch, renamebranch, restorebranch, rmbranch) and the promote
// and rebase commands share: the comment check of their slot 8, the one request each branch
// command sends with its failure report, and the re-wrap of an error text for an 80-column
// console.

#include <cstdint>

#include "core/text/CQMString.h"

class CQMRequest;
class CSCMCLICommand;

// A comment shorter than minimum bytes replaces the error text with the refusal; true when
// the comment is long enough.
bool CheckCommentLength(const CQMString& comment, int16_t minimum, CQMString& errorText);

// Sends the request and drops its answer. A refusal goes through the command's ReportError
// with the status code, the server's text, the repository and the branch the request names.
bool SendBranchRequest(CSCMCLICommand& command, CQMRequest& request, const CQMString& repository,
                       const CQMString& branch);

// The error text broken into lines for an 80-column display (CSCMCLICommand::WrapText).
void RewrapErrorText(CSCMCLICommand& command);
