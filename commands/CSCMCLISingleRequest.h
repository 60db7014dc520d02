#pragma once
// What the commands that send one request about a repository share (label, unlabel, share,
// break share): the repository and branch they work on when the command line left them out,
// and the comment check. No state.

#include <cstdint>

#include "core/text/CQMString.h"

class CSCMCLICommand;

// The messages of a command whose current directory or repository cannot be had; each
// replaces the error text (it carries its own prefix).
struct TargetRepositoryTexts {
    const char* noDirectory;
    const char* noRepository;
};

// Fills an empty repository or branch: the current directory must be the user's working
// directory for them (the server is asked), and the current directory's hidden file gives the
// missing values; a branch still missing is the repository's mainline. False with the reason
// in the command's error text.
bool ResolveTargetRepository(CSCMCLICommand& command, CQMString& repository, CQMString& branch,
                             const TargetRepositoryTexts& texts);

// A comment shorter than the minimum is refused with a message in the error text.
bool CheckCommentLength(CSCMCLICommand& command, const CQMString& comment, int16_t minimum);
