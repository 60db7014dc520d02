#pragma once
// What the repository structure commands (mkrepository, rename, rm, restore) share: the branch
// of their request and the comment text of their help. No state.

#include <cstdint>
#include <vector>

#include "commands/CSCMCLIFileCommand.h"
#include "core/text/CQMString.h"

// The branch option, else the current directory's recorded branch, else the mainline of the
// repository path.
CQMString StructureBranch(const CQMString& branchOption, const CQMString& repositoryPath);

// A structure command's description: its own head, the -c lines, its own tail, the closing
// lines.
CQMString StructureHelp(const char* head, const char* tail);

// The positional item of rm and restore (a file, a pattern, a repository, "/"), checked in
// repository form; a second one is refused with "Too many files or repositories.".
bool TakeStructureItem(const CQMString& argument, bool& taken, CQMString& errorText,
                       CQMString& item);

// The -c lines of the structure commands' help.
inline constexpr const char* kStructureCommentHelp =
    "-c:   Comment or comment text path. Enter -c- if you do not want to enter\n"
    "      a comment. For CommentPath, enter the full path of a local text file,\n"
    "      partial path if the file is in a subdirectory of the current directory,\n"
    "      or the file name if the file is in the current directory.\n"
    "      Examples:\n"
    "       -ccCrash      Use Crash as the comment.\n"
    "       -cpC:\\A.txt   Use the text in the A.txt file as the comment.\n";
// The closing lines of their help.
inline constexpr const char* kStructureClosingHelp =
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

// One file or repository an rm or restore acts on.
struct StructureTarget {
    CQMString repositoryPath;
    CQMString name;
};

// The base of rm and restore: the per-file command with the targets of one item.
class CSCMCLIStructureTargetCommand : public CSCMCLIFileCommand {
protected:
    // The item's targets: for a wildcard pattern, the listed entries that pass the filter (the
    // list asks for removed entries too; restoring takes only removed files, removing every
    // file), recursive below the repository when asked; otherwise the item itself. False when
    // the item's repository cannot be found (noRepositoryText appended), the listing failed
    // (reported) or the pattern matched nothing (code 6, the pattern named). branch is the
    // request's.
    bool ListTargets(const CQMString& item, const CQMString& repositoryOption,
                     const CQMString& branchOption, uint8_t recursive, bool restoring,
                     const char* noRepositoryText, CQMString& branch,
                     std::vector<StructureTarget>& targets);
};
