/*
 * Turns a status code into text in three steps: a binary search in a sorted table, then a short
 * list of codes that get a "Misc error" text, then an "Unknown error" text for the rest.
 * GetCmdStatText drives the steps and stops at the first that applies, so each of the 256 possible
 * codes yields a text. Both tables are compile-time constants, and the build stops if the big one
 * is out of order. The code keeps no state between calls.
 */
#include "messages/GetCmdStatText.h"

#include <algorithm>
#include <iterator>

#include "core/text/CQMString.h"

namespace {

// One row of the table: a code and its text. Two codes may share a wording, as 6 and 7 do, but a
// code may have one row only.
struct StatusText {
    // The search key. Its type limits the table to codes 0 to 255, the same range that
    // GetCmdStatText accepts.
    uint8_t code;
    // Points at a string literal, which lives as long as the program, so nobody frees it. Adjacent
    // literals in a row are joined without a separator: a wrapped text needs its blank at the end
    // of the first piece, as in "cannot get " of code 5, and breaks a line only where it has \n.
    const char* text;
};

// The server's own texts, kept byte for byte (spelling, inner quotes, a trailing blank in 92,
// the line feeds) because users and scripts match them. Sorted by code.
constexpr StatusText kStatusTexts[] = {
    {0, "OK"},
    {1, "Invalid repository"},
    {2, "Missing parameter"},
    {3, "Unknown user"},
    {4, "Invalid password"},
    {5,
     "You do not have proper security access to perform the selected action or server cannot get "
     "your security information due to cache lock or other reason"},
    {6, "Record not found; the selected item may not exist."},
    {7, "Record not found; the selected item may not exist."},
    {8, "User already logged in"},
    {9, "Server not found"},
    {10, "Communication error"},
    {11, "Invalid parameter"},
    {12, "Database error"},
    {14, "Missing web page"},
    {15, "Unsupported Command"},
    {16, "General error"},
    {17, "Not logged in"},
    {18, "One or more operations on a selection has failed"},
    {22, "Record locked"},
    {23, "Data validation error"},
    {24, "Unresolved conflicts during merge"},
    {27, "Error creating directory"},
    {29, "Error copying files"},
    {36, "Add failed"},
    {37, "Remove failed"},
    {38, "Check Out failed"},
    {39, "Check In failed"},
    {40, "Undo Check Out failed"},
    {41, "No attached actions"},
    {42, "History failed"},
    {43, "No QM server session"},
    {45, "Invalid branch"},
    {46, "No working directory specified"},
    {52, "You already have the file checked out"},
    {53, "File is not checked out"},
    {54, "File is exclusively locked"},
    {55, "Invalid ancestor branch specified"},
    {56, "Invalid file version specified"},
    {57, "File already exists"},
    {58, "Branch already exists"},
    {59, "Repository already exists"},
    {60, "A removed file of the same name already exists"},
    {61, "A removed repository of the same name already exists"},
    {62, "A removed branch of the same name already exists"},
    {63, "Mainline repository cache not initialized. Check server log for errors."},
    {64, "Only text files can be merged"},
    {65, "Repository not removed"},
    {66, "File not removed"},
    {67, "Action not allowed on snapshot branch"},
    {69,
     "A repository that contains files and/or child repositories cannot be removed. Please remove "
     "all files and child repositories before attempting to remove the repository. To force the "
     "removal, select the \"Force recursive remove\" option."},
    {70,
     "The file is currently checked out and cannot be removed.\nPlease check in the file or undo "
     "the check out before attempting to remove the file again."},
    {71, "Mainline repository is inactive or is loading."},
    {73,
     "The given directory has already been used on the server. You must give a unique directory "
     "name for each mainline branch."},
    {76, "Operation cancelled."},
    {78, "Label not found"},
    {79, "One or more files had pre-existing label"},
    {81, "Invalid name"},
    {82, "Duplicate name"},
    {83, "Cannot edit SCM hidden file"},
    {84, "Not allowed to remove mainline branch"},
    {85,
     "The branch cannot be removed because it has child branches.\nYou must first remove all child "
     "branches."},
    {87, "Not allowed to remove root repository of a branch.\nYou must remove the branch"},
    {88,
     "Not allowed to remove root repository of the mainline branch.\nYou must remove the mainline "
     "branch"},
    {91, "Working directory not specified, so check out could not be performed"},
    {92, "Not allowed to check out file, so check out was not performed "},
    {93, "File is checked out by another user"},
    {94,
     "Old database format. The mainline branch must be upgraded to the current format before use."},
    {95, "Directory does not contain a valid mainline repository database."},
    {96, "Database in directory does not require upgrading."},
    {97,
     "Invalid destination path.  Destination is a child of source.\nCould lead to infinite "
     "recursive sharing loop."},
    {98,
     "Sharing failed because one or more of the selected files conflicts with a deleted file or "
     "deleted repository name in the target repository."},
    {99, "Database is in current format and does not require upgrading."},
    {106, "The server cache is busy. Please try again later."},
    {108, "The selected user is inactive."},
    {109,
     "When the mainline branch was added some security group overrides were removed because they "
     "no longer exist.\n\nPlease review security for this base repository."},
    {110, "Warning, some shares were not broken because they are inacessible due to security."},
    {112,
     "Warning, the security group was saved successfully, however, when attempting to add users to "
     "the group an error occurred.\n\nEdit the security group again and attempt to add users."},
    {113, "The specified server directory does not exist."},
    {114, "The specified directory is actually a file."},
    {115, "The specified directory is not writeable."},
    {116, "the specified directory must be empty."},
    {117,
     "The specified branch is either inactive, of an old format, or had an error when loading."},
    {118, "Multiple shadow folders exist for the given branch and repository."},
    {119, "Rollback to current version, nothing to rollback."},
    {120, "Invalid revision for rollback."},
    {121, "Unable to rollback to a deleted version."},
    {122, "Unable to rollback while file is checked out."},
    {123, "Action not allowed on frozen branch"},
    {124, "The shadow path is already in use by another shadow folder."},
    {126, "Shadow folders cannot be created on snapshot branches."},
    {130, "The shadow folder directory does not exist."},
    {131, "The specified shadow folder does not exist."},
    {133, "Invalid security group name"},
    {136, "Action not allowed on a branch that is either inactive, old, or had an error loading."},
    {137, "Not allowed to rename mainline branch."},
    {138,
     "The rename operation on shared files is not allowed to be part of a changelist. Remove this "
     "rename operation from the changelist and execute the rename separately."},
    {141,
     "Sharing failed because one or more of the selected files conflicts with an existing file or "
     "share in a branch of the target repository."},
    {142, "Action not allowed on mainline branch."},
    {143, "Restore not allowed on non-deleted branch."},
    {144, "Unable to restore branch because the branch specified has a parent which is deleted."},
    {145, "The branch specified has already been deleted."},
    {146, "Not allowed to rename file while the file is checked out."},
    {147, "A script associated with a trigger could not be found or did not successfully finish."},
    {148, "Your password has expired.  You will need to enter a new password."},
    {149,
     "You cannot rename a repository when a file is checked out from the repository or one of its "
     "child repositories."},
    {150, "Not allowed to rename the root path of a branch."},
    {151, "A file with the same name already exists in this repository."},
    {152, "A repository with the same name already exists in this repository."},
    {153, "A file with the same name already exists in this repository in a different branch."},
    {154,
     "A repository with the same name already exists in this repository in a different branch."},
    {155, "Rename not allowed because a branch had problems loading."},
    {156, "An error occurred while attempting to load a non-cached branch."},
    {159, "A Workspace branch of the same name already exists"},
    {160,
     "The branch cannot be destroyed because it has child branches.\nYou must first destroy all "
     "child branches."},
    {161, "Server memory allocation failure."},
    {162, "An invalid user id was specified for the branch's new owner."},
    {163, "An invalid user id was specified for the branch's previous owner."},
    {164, "A workspace branch is required for this operation."},
    {165, "Branch name contains illegal characters \"\\/:*?\"<>|\"."},
    {166, "The selected branch's name is not unique. Please specify a different branch name."},
    {167, "An ancestor of the selected branch has a name conflict with another branch."},
    {168, "A descendant of the selected branch has a name conflict with another branch."},
    {169, "The current and new branch owners cannot be the same."},
    {170,
     "The branch specified has one or more ancestor branches that are also workspace branches."},
    {172, "No events can pass the specified event filter."},
    {173, "The start date time must be less than or equal to the end date time."},
    {188, "Could not create temporary file."},
    {189, "File's version info list is corrupted."},
    {190,
     "Unable to rollback changes made to binary file because the version to rollback is not the "
     "most recent version."},
    {191, "The date time this file was rebased doesn't match the most recent rebase."},
    {192,
     "The date time this file was promoted doesn't match the most recent promote from this "
     "branch."},
    {193, "Changes to the version specified have already been rolled out."},
    {194, "File is already checked out for a rollback rebase or promote action."},
    {195, "Another user already has the file checked out for rolling back a promote or rebase."},
    {196, "Server is busy. Try again later."},
    {200, "One or more files were not found."},
    {201,
     "The RDBMS connection is still in use by a mainline. All mainlines stored in the RDBMS must "
     "be removed before you can delete the connection."},
    {202, "Too many items in result. Please restrict your query."},
    {205,
     "You cannot logon to corresponding Quillmark Server while an administrative user has the "
     "server database locked."},
    {207, "Users cannot login to this server until it is restarted."},
    {208, "Users cannot login to this server while the server database is being converted."},
    {210, "Name conflicts with existing renamed repository."},
    {214, "The selected item is already in a pending changelist."},
    {215, "RDBMS communications failure."},
    {216, "No available RDBMS connections."},
    {217, "RDBMS connection pool busy."},
    {224, "The specified branch is deleted."},
    {225, "The specified repository is deleted."},
    {226, "The specified branch was not found."},
    {227, "The specified repository was not found."},
    {228, "An invalid date-time range was specified."},
    {231, "File skipped."},
    {234,
     "You cannot make any changes because the database is currently locked. Please try again "
     "later."},
    {235, "Custom fields in this mainline differ from the server's definition."},
    {236, "Workflow/States in this mainline differ from the server's definition."},
    {237, "There is no workflow set for this repository."},
    {243, "System is reserved for trigger actions."},
};

// Codes that are reported as "Misc error" with their number. None of them has a row in the table
// above; the table is searched first, so a code given a row there would get its fixed text and its
// entry here would no longer matter. The order is free because this list is searched from front to
// back.
constexpr uint8_t kMiscCodes[] = {25, 26, 28, 30, 31, 32, 33, 34, 35, 44};

// Formatted texts are cut at this many characters.
constexpr uint32_t kFormattedLimit = 250;

// Tells whether the codes rise strictly from row to row. It is constexpr so that the assertion
// below can evaluate it during the build, at no cost when the program runs.
constexpr bool SortedByCode() {
    // Starts at the second row because each row is compared with the one before it; a table of a
    // single row would count as sorted.
    for (size_t k = 1; k < std::size(kStatusTexts); ++k) {
        // Equality fails as well, which rules out duplicates: with two rows for code 60, say, the
        // search would only ever find the first. Gaps are fine, as between 12 and 14.
        if (kStatusTexts[k - 1].code >= kStatusTexts[k].code) return false;
    }
    // Comparing neighbours is enough: if each code is greater than the one before it, the whole
    // table is in order.
    return true;
}
// A binary search over unsorted rows can miss a code that is present, and the user would then see
// "Unknown error" instead of its text. A new row put in the wrong place therefore stops the build
// here.
static_assert(SortedByCode(), "the lookup below needs the table sorted by code");

// Returns the fixed text of a code, or null if the table has no row for it. Null is how the caller
// learns that it must format a text with the number. The result points into constant data and
// stays valid.
const char* FindFixedText(uint8_t code) {
    // Finds the first row whose code is not less than the one sought, which need not be an exact
    // match. Code 14 lands on its own row, code 13 also lands on row 14, and code 250 runs past
    // the last row, 243, to the end.
    const StatusText* found =
        std::lower_bound(std::begin(kStatusTexts), std::end(kStatusTexts), code,
                         [](const StatusText& entry, uint8_t c) { return entry.code < c; });
    // The end test must come first, since the end position has no row to read. The equality test
    // then turns away near hits: for 13 the row found holds 14, so the answer is null and not
    // "Missing web page".
    return found != std::end(kStatusTexts) && found->code == code ? found->text : nullptr;
}

}  // namespace

// Sets the text in exactly one of three ways, so a caller needs no check for a code without a
// text. For example 22 gives "Record locked", 25 gives "Misc error: cmdStat=25" and 13 gives
// "Unknown error: cmdStat=13".
void GetCmdStatText(uint8_t code, CQMString& out) {
    // Tests the pointer and not the code: code 0 is an ordinary row and yields "OK".
    if (const char* text = FindFixedText(code)) {
        // The fixed text is handed over as plain text and not as a format string, so a percent
        // sign in a future row would need no escaping on account of this function.
        out.SetFromUtf8Text(text);
        // Leaving here keeps the formatted texts below from replacing the fixed one.
        return;
    }
    // Reached only by codes without a row. The search returns the end position when the code is
    // not listed, so any other position means a misc code: 44 is found, 13 is not.
    const bool misc =
        std::find(std::begin(kMiscCodes), std::end(kMiscCodes), code) != std::end(kMiscCodes);
    // The two branches differ only in the first word. Both show the number, so a report of such an
    // error still identifies the code.
    if (misc) {
        // The cast passes the int that %d expects. The number is printed in decimal, without
        // padding.
        out.FormatSized(kFormattedLimit, "Misc error: cmdStat=%d", int(code));
    } else {
        // The longest result is 26 characters, for a code of three digits such as "Unknown error:
        // cmdStat=255", so the limit never cuts either of these texts.
        out.FormatSized(kFormattedLimit, "Unknown error: cmdStat=%d", int(code));
    }
}
