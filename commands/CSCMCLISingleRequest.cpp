/*
 * Fills in a missing repository or branch for a command and tests a comment's length. Each source
 * is used only for what is still empty: given values first, then the command's own lookup, then
 * the hidden file, and for the branch last of all the mainline of the repository path.
 */
#include "commands/CSCMCLISingleRequest.h"

#include <unistd.h>

#include "commands/CSCMCLICommand.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "commands/workdir/PathResolution.h"

bool ResolveTargetRepository(CSCMCLICommand& command, CQMString& repository, CQMString& branch,
                             const TargetRepositoryTexts& texts) {
    char directory[4096];
    // getcwd returns null when the path and its terminator do not fit in the 4096 bytes, and the
    // call then ends here even if both values were given.
    if (!getcwd(directory, sizeof directory)) {
        command.errorText.SetFromUtf8Text(texts.noDirectory);
        return false;
    }
    if (!repository.IsEmpty() && !branch.IsEmpty()) return true;
    if (!command.ResolveWorkingDirectory(repository, branch)) return false;
    CQMString hiddenBranch, hiddenRepository;
    // The result is not tested; the empty checks below decide.
    CSCMClientHiddenFile().ReadBranchAndRepository(hiddenBranch, hiddenRepository);
    if (repository.IsEmpty()) repository.Assign(hiddenRepository);
    if (repository.IsEmpty()) {
        command.errorText.SetFromUtf8Text(texts.noRepository);
        return false;
    }
    if (branch.IsEmpty()) branch.Assign(hiddenBranch);
    if (branch.IsEmpty()) GetMainlineFromPath(repository, branch);
    return true;
}

bool CheckCommentLength(CSCMCLICommand& command, const CQMString& comment, int16_t minimum) {
    // The minimum itself is enough: with 5, a length of 5 passes and 4 fails.
    if (int32_t(comment.GetLength()) >= minimum) return true;
    command.errorText.FormatSized(
        128, "      You must specify a comment of character length %d or more", int(minimum));
    return false;
}
