/* Every enum and flag parameter of the exported functions called as a C caller calls them:
 * with a plain int, which may be no value of the enum, and flags such as (flags & MASK) or -1.
 * Each case calls one function with one such parameter set to the value it is given and every
 * other argument valid. */
#include "tests/api/c/OutOfRangeArguments.h"

#include <stddef.h>

#include "api/c/vlmx.h"

/* Gives each tested enum or flag parameter a small wrapper of one shape, taking a context and an
   int and returning the result code of the library call. Two tables pair these wrappers with a
   readable name, and the two accessors at the end hand the tables out with their lengths. Rows for
   enums also carry the accepted range and a message, while rows for flags do not. Wrappers that
   may receive a list release it before they return, using static variables they share, so they
   must not run at the same time. */
static const char* const kRepo = "Mainline/src";
static const char* const kFile = "a.txt";
/* A relative path, so it would be resolved against the working directory of the test. */
static const char* const kDir = "out-of-range-unused";

static int GetFileType(VLMXContext* c, int v) {
    /* C converts an int to an enum type without a range check, so 3 or -1 gets through to the
       library. Where the compiler picks an unsigned type for the enum, -1 arrives as its largest
       value. */
    return vlmx_get_file(c, kRepo, kFile, kDir, (VLMXTimestampType)v, NULL, 0);
}
static int GetFileWriteable(VLMXContext* c, int v) {
    /* A flag is a plain int and needs no cast. The timestamp type is a valid constant here, so
       that v is the only argument under test. */
    return vlmx_get_file(c, kRepo, kFile, kDir, VLMX_TIMESTAMP_CURRENT, NULL, v);
}
static int GetFileByLabelType(VLMXContext* c, int v) {
    return vlmx_get_file_by_label(c, kRepo, kFile, kDir, (VLMXTimestampType)v, "L", NULL, 0);
}
static int GetFileByLabelWriteable(VLMXContext* c, int v) {
    return vlmx_get_file_by_label(c, kRepo, kFile, kDir, VLMX_TIMESTAMP_CURRENT, "L", NULL, v);
}
static int GetFileByTimestampType(VLMXContext* c, int v) {
    return vlmx_get_file_by_timestamp(c, kRepo, kFile, kDir, 0, (VLMXTimestampType)v, NULL, 0);
}
static int GetFileByTimestampWriteable(VLMXContext* c, int v) {
    return vlmx_get_file_by_timestamp(c, kRepo, kFile, kDir, 0, VLMX_TIMESTAMP_CURRENT, NULL, v);
}
static int GetRepoType(VLMXContext* c, int v) {
    return vlmx_get_repo(c, kRepo, kDir, 0, (VLMXTimestampType)v, 0);
}
static int GetRepoRecursive(VLMXContext* c, int v) {
    /* The recursive flag stands before the timestamp type here and in vlmx_get_repo_by_timestamp,
       but after the label in vlmx_get_repo_by_label. C converts silently between int and enum, so
       a v in the wrong place would still compile and would test another parameter. */
    return vlmx_get_repo(c, kRepo, kDir, v, VLMX_TIMESTAMP_CURRENT, 0);
}
static int GetRepoWriteable(VLMXContext* c, int v) {
    return vlmx_get_repo(c, kRepo, kDir, 0, VLMX_TIMESTAMP_CURRENT, v);
}
static int GetRepoByLabelType(VLMXContext* c, int v) {
    return vlmx_get_repo_by_label(c, kRepo, kDir, (VLMXTimestampType)v, "L", 0, 0);
}
static int GetRepoByLabelRecursive(VLMXContext* c, int v) {
    return vlmx_get_repo_by_label(c, kRepo, kDir, VLMX_TIMESTAMP_CURRENT, "L", v, 0);
}
static int GetRepoByLabelWriteable(VLMXContext* c, int v) {
    return vlmx_get_repo_by_label(c, kRepo, kDir, VLMX_TIMESTAMP_CURRENT, "L", 0, v);
}
static int GetRepoByTimestampType(VLMXContext* c, int v) {
    return vlmx_get_repo_by_timestamp(c, kRepo, kDir, 0, 0, (VLMXTimestampType)v, 0, 0);
}
static int GetRepoByTimestampRecursive(VLMXContext* c, int v) {
    return vlmx_get_repo_by_timestamp(c, kRepo, kDir, 0, v, VLMX_TIMESTAMP_CURRENT, 0, 0);
}
static int GetRepoByTimestampWriteable(VLMXContext* c, int v) {
    return vlmx_get_repo_by_timestamp(c, kRepo, kDir, 0, 0, VLMX_TIMESTAMP_CURRENT, v, 0);
}
static int GetRepoByTimestampRemoved(VLMXContext* c, int v) {
    /* The last two arguments are both flags, makeWriteable and then includeRemovedFiles; this
       wrapper and the one above differ only in which of them gets v. */
    return vlmx_get_repo_by_timestamp(c, kRepo, kDir, 0, 0, VLMX_TIMESTAMP_CURRENT, 0, v);
}
static int CreateLabelGlobal(VLMXContext* c, int v) {
    /* The global flag comes before the hidden one, and the compiler cannot tell them apart. */
    return vlmx_create_label(c, "L", "", v, 0);
}
static int CreateLabelHidden(VLMXContext* c, int v) {
    return vlmx_create_label(c, "L", "", 0, v);
}
static int AddRepoToLabelRecursive(VLMXContext* c, int v) {
    return vlmx_add_repo_to_label(c, kRepo, "L", "", v);
}
static int RemoveRepoFromLabelRecursive(VLMXContext* c, int v) {
    return vlmx_remove_repo_from_label(c, kRepo, "L", "", v);
}

/* Output variables of the history wrappers; count also serves the branch and label listings. Each
   successful listing must be released before the next call overwrites them. */
static FileHistoryItem** items;
static int count;
/* Written for a refusal: the code is returned as it is and no list is released, so v should lie
   outside the 0 to 32 of its table row. */
static int HistoryAction(VLMXContext* c, int v) {
    return vlmx_file_history(c, kRepo, kFile, 0, 0, (VLMXFileAction)v, &items, &count);
}
/* A listing that a flag case makes may succeed: what it returned is released. */
static int ReleasedHistory(int code) {
    /* Only a result of 0 means that items and count were filled by this call; after a failure
       count may still hold the number from an earlier listing. */
    if (code == 0) vlmx_free_history_itemlist(items, count);
    items = NULL;
    return code;
}
static int HistoryWorkflow(VLMXContext* c, int v) {
    items = NULL;
    /* The library call is the argument, so it has finished before ReleasedHistory reads items and
       count. Passing these two as further arguments would not give that order, because C leaves
       the evaluation order of arguments open. */
    return ReleasedHistory(vlmx_file_history(c, kRepo, kFile, v, 0, AllActions, &items, &count));
}
static int HistoryCustomFields(VLMXContext* c, int v) {
    items = NULL;
    return ReleasedHistory(vlmx_file_history(c, kRepo, kFile, 0, v, AllActions, &items, &count));
}
static int HistoryByDaterangeAction(VLMXContext* c, int v) {
    return vlmx_file_history_by_daterange(c, kRepo, kFile, 0, 0, (VLMXFileAction)v, -1, -1, &items,
                                          &count);
}
static int HistoryByVersionAction(VLMXContext* c, int v) {
    return vlmx_file_history_by_version(c, kRepo, kFile, 0, 0, (VLMXFileAction)v, -1, -1, &items,
                                        &count);
}

static VLMXBranch** branches;
static VLMXLabel** labels;
/* Does for labels what ReleasedHistory does for history items, and like it returns the code
   unchanged so that the caller still sees the result. */
static int ReleasedLabels(int code) {
    if (code == 0) vlmx_free_labellist(labels, count);
    labels = NULL;
    return code;
}
static int GetBranchesHidden(VLMXContext* c, int v) {
    int code;
    branches = NULL;
    /* The code is kept in a variable because the list has to be released between the call and the
       return. */
    code = vlmx_get_branches(c, v, &branches, &count);
    if (code == 0) vlmx_free_branchlist(branches, count);
    branches = NULL;
    return code;
}
static int GetLabelsHidden(VLMXContext* c, int v) {
    labels = NULL;
    /* The showHidden flag is the second argument and global the fourth, with a pointer between
       them; this wrapper leaves global at 0, and the next one leaves showHidden at 0. */
    return ReleasedLabels(vlmx_get_labels(c, v, NULL, 0, &labels, &count));
}
static int GetLabelsGlobal(VLMXContext* c, int v) {
    labels = NULL;
    return ReleasedLabels(vlmx_get_labels(c, 0, NULL, v, &labels, &count));
}

static int CreateBranchType(VLMXContext* c, int v) {
    return vlmx_create_branch(c, kRepo, "New", "", (VLMXBranchType)v, 0);
}
static int CreateBranchCopy(VLMXContext* c, int v) {
    /* A valid branch type keeps the type check from answering first, so the result depends on the
       copy flag in the last place. */
    return vlmx_create_branch(c, kRepo, "New", "", VLMX_BRANCH_WORKSPACE, v);
}
static int CreateFromLabelType(VLMXContext* c, int v) {
    return vlmx_create_branch_from_label(c, kRepo, "New", "L", 1, "", (VLMXBranchType)v, 0);
}
static int CreateFromLabelRemoved(VLMXContext* c, int v) {
    /* Here v takes the place of includeRemovedFiles, right after the label, where
       CreateFromLabelType passes a fixed 1. */
    return vlmx_create_branch_from_label(c, kRepo, "New", "L", v, "", VLMX_BRANCH_WORKSPACE, 0);
}
static int CreateFromTimestampType(VLMXContext* c, int v) {
    return vlmx_create_branch_from_timestamp(c, kRepo, "New", 0, 1, "", (VLMXBranchType)v, 0);
}
static int CreateFromTimestampCopy(VLMXContext* c, int v) {
    return vlmx_create_branch_from_timestamp(c, kRepo, "New", 0, 1, "", VLMX_BRANCH_WORKSPACE, v);
}
static int RemoveBranchPermanent(VLMXContext* c, int v) {
    return vlmx_remove_branch(c, "", v, "");
}
static int PromoteBranchSkip(VLMXContext* c, int v) {
    /* The promote and rebase calls take skipServerAutoMerge and ignoreBrokenShareWarnings as
       neighbouring ints in this order. A wrapper for one of them leaves the other at 0: this one
       tests the first, PromoteFileIgnore the second. */
    return vlmx_promote_branch(c, "", "", v, 0);
}
static int PromoteFileIgnore(VLMXContext* c, int v) {
    return vlmx_promote_file(c, kRepo, kFile, "", "", 0, v);
}
static int PromoteRepositoryRecursive(VLMXContext* c, int v) {
    /* The recursive flag comes before the pair of merge flags, both of which stay 0. */
    return vlmx_promote_repository(c, kRepo, "", "", v, 0, 0);
}
static int RebaseBranchIgnore(VLMXContext* c, int v) {
    return vlmx_rebase_branch(c, "", "", 0, v);
}
static int RebaseBranchFromTimestampSkip(VLMXContext* c, int v) {
    /* The timestamp comes first in this call, directly after the context, whereas
       vlmx_rebase_file_from_timestamp takes it after the file name. */
    return vlmx_rebase_branch_from_timestamp(c, 0, "", "", v, 0);
}
static int RebaseBranchFromLabelSkip(VLMXContext* c, int v) {
    return vlmx_rebase_branch_from_label(c, "L", "", "", v, 0);
}
static int RebaseBranchFromSnapshotIgnore(VLMXContext* c, int v) {
    return vlmx_rebase_branch_from_snapshot(c, "S", "", "", 0, v);
}
static int RebaseFileSkip(VLMXContext* c, int v) {
    /* A string follows the two merge flags in the file variants, so the flags are not the last
       arguments as they are for branches. */
    return vlmx_rebase_file(c, kRepo, kFile, "", v, 0, "");
}
static int RebaseFileFromTimestampIgnore(VLMXContext* c, int v) {
    return vlmx_rebase_file_from_timestamp(c, kRepo, kFile, 0, "", 0, v, "");
}
static int RebaseFileFromLabelSkip(VLMXContext* c, int v) {
    return vlmx_rebase_file_from_label(c, kRepo, kFile, "L", "", v, 0, "");
}
static int RebaseFileFromSnapshotIgnore(VLMXContext* c, int v) {
    return vlmx_rebase_file_from_snapshot(c, kRepo, kFile, "S", "", 0, v, "");
}
static int ShareRepositoryRecursive(VLMXContext* c, int v) {
    return vlmx_share_repository(c, kRepo, "Mainline/dest", "", v);
}
static int BreakShareByRepoRecursive(VLMXContext* c, int v) {
    return vlmx_break_share_by_repo(c, kRepo, "", v);
}
static int AddUserEmailType(VLMXContext* c, int v) {
    /* This enum starts at 1, so 0 is already out of range, unlike for the other enum parameters. */
    return vlmx_add_user(c, "joe", "pw", "Joe", "Doe", "", "", (VLMXEmailType)v, "", "", "", "");
}
static int CheckinKeepCheckedOut(VLMXContext* c, int v) {
    /* The first member takes the size of the structure. The initializer goes by position and so
       depends on the member order in the public header, while the tested flag is set by name
       afterwards. */
    CheckinOptions options = {sizeof(CheckinOptions), 0, 0, 0, NULL};
    options.keepCheckedOut = v;
    /* The literal repeats kDir and kFile joined by one backslash, since C can join only literals
       at compile time; a change to either constant has to be made here too. */
    return vlmx_checkin(c, kRepo, "out-of-range-unused\\a.txt", "", &options, 0);
}
static int CheckoutExclusive(VLMXContext* c, int v) {
    /* The third member is a timestamp type and gets a valid value, which leaves exclusive as the
       only member under test. */
    CheckoutOptions options = {sizeof(CheckoutOptions), 0, VLMX_TIMESTAMP_CURRENT, 0};
    options.exclusive = v;
    return vlmx_checkout(c, kRepo, kFile, kDir, "", &options, 0);
}
static int AddDirectoryRecursive(VLMXContext* c, int v) {
    return vlmx_add_directory(c, kRepo, kDir, "", v, 0);
}
static int DeleteFilePermanent(VLMXContext* c, int v) {
    return vlmx_delete_file(c, kRepo, kFile, "", v, 0);
}
static int DeleteRepoPermanent(VLMXContext* c, int v) {
    /* The permanent flag comes before the recursive one. This wrapper and the next are told apart
       only by the place of v, so swapping them would test the wrong flag under each name. */
    return vlmx_delete_repo(c, kRepo, "", v, 0, 0);
}
static int DeleteRepoRecursive(VLMXContext* c, int v) {
    return vlmx_delete_repo(c, kRepo, "", 0, v, 0);
}
static int RestoreRepoRecursive(VLMXContext* c, int v) {
    return vlmx_restore_repo(c, kRepo, "", v);
}

/* These are macros because the static table below needs constant initializers, and in C the value
   of a const pointer variable is not one. The bounds in the texts repeat the numbers in the rows
   and have to change with them. */
#define TYPE "Timestamp type parameter not valid: 0 to 2 expected."
#define ACTION "Action parameter not valid."
#define BRANCH_TYPE "Branch type parameter not valid: 0 to 3 expected."

/* Each row holds a name, the wrapper, the lowest and highest accepted value and the message. For a
   range of 0 to 2 the nearest values outside are -1 and 3; for the email type, with 1 to 2, they
   are 0 and 3. */
static const OutOfRangeCase kCases[] = {
    {"vlmx_get_file type", GetFileType, 0, 2, TYPE},
    {"vlmx_get_file_by_label type", GetFileByLabelType, 0, 2, TYPE},
    {"vlmx_get_file_by_timestamp type", GetFileByTimestampType, 0, 2, TYPE},
    {"vlmx_get_repo type", GetRepoType, 0, 2, TYPE},
    {"vlmx_get_repo_by_label type", GetRepoByLabelType, 0, 2, TYPE},
    {"vlmx_get_repo_by_timestamp type", GetRepoByTimestampType, 0, 2, TYPE},
    {"vlmx_file_history action", HistoryAction, 0, 32, ACTION},
    {"vlmx_file_history_by_daterange action", HistoryByDaterangeAction, 0, 32, ACTION},
    {"vlmx_file_history_by_version action", HistoryByVersionAction, 0, 32, ACTION},
    {"vlmx_create_branch type", CreateBranchType, 0, 3, BRANCH_TYPE},
    {"vlmx_create_branch_from_label type", CreateFromLabelType, 0, 3, BRANCH_TYPE},
    {"vlmx_create_branch_from_timestamp type", CreateFromTimestampType, 0, 3, BRANCH_TYPE},
    {"vlmx_add_user emailType", AddUserEmailType, 1, 2,
     "Email type parameter not valid: 1 to 2 expected."},
};

/* There are no bounds and no message here, because a flag may be any int, for instance 4 from a
   mask or -1. The wrappers are static, so one that is missing from the table is never run. */
static const FlagCase kFlagCases[] = {
    {"vlmx_get_file makeWriteable", GetFileWriteable},
    {"vlmx_get_file_by_label makeWriteable", GetFileByLabelWriteable},
    {"vlmx_get_file_by_timestamp makeWriteable", GetFileByTimestampWriteable},
    {"vlmx_get_repo recursive", GetRepoRecursive},
    {"vlmx_get_repo makeWriteable", GetRepoWriteable},
    {"vlmx_get_repo_by_label recursive", GetRepoByLabelRecursive},
    {"vlmx_get_repo_by_label makeWriteable", GetRepoByLabelWriteable},
    {"vlmx_get_repo_by_timestamp recursive", GetRepoByTimestampRecursive},
    {"vlmx_get_repo_by_timestamp makeWriteable", GetRepoByTimestampWriteable},
    {"vlmx_get_repo_by_timestamp includeRemovedFiles", GetRepoByTimestampRemoved},
    {"vlmx_create_label global", CreateLabelGlobal},
    {"vlmx_create_label hidden", CreateLabelHidden},
    {"vlmx_add_repo_to_label recursive", AddRepoToLabelRecursive},
    {"vlmx_remove_repo_from_label recursive", RemoveRepoFromLabelRecursive},
    {"vlmx_file_history workflowActions", HistoryWorkflow},
    {"vlmx_file_history customFieldActions", HistoryCustomFields},
    {"vlmx_get_branches includeHidden", GetBranchesHidden},
    {"vlmx_get_labels showHidden", GetLabelsHidden},
    {"vlmx_get_labels global", GetLabelsGlobal},
    {"vlmx_create_branch copyCustomFields", CreateBranchCopy},
    {"vlmx_create_branch_from_label includeRemovedFiles", CreateFromLabelRemoved},
    {"vlmx_create_branch_from_timestamp copyCustomFields", CreateFromTimestampCopy},
    {"vlmx_remove_branch permanent", RemoveBranchPermanent},
    {"vlmx_promote_branch skipServerAutoMerge", PromoteBranchSkip},
    {"vlmx_promote_file ignoreBrokenShareWarnings", PromoteFileIgnore},
    {"vlmx_promote_repository recursive", PromoteRepositoryRecursive},
    {"vlmx_rebase_branch ignoreBrokenShareWarnings", RebaseBranchIgnore},
    {"vlmx_rebase_branch_from_timestamp skipServerAutoMerge", RebaseBranchFromTimestampSkip},
    {"vlmx_rebase_branch_from_label skipServerAutoMerge", RebaseBranchFromLabelSkip},
    {"vlmx_rebase_branch_from_snapshot ignoreBrokenShareWarnings", RebaseBranchFromSnapshotIgnore},
    {"vlmx_rebase_file skipServerAutoMerge", RebaseFileSkip},
    {"vlmx_rebase_file_from_timestamp ignoreBrokenShareWarnings", RebaseFileFromTimestampIgnore},
    {"vlmx_rebase_file_from_label skipServerAutoMerge", RebaseFileFromLabelSkip},
    {"vlmx_rebase_file_from_snapshot ignoreBrokenShareWarnings", RebaseFileFromSnapshotIgnore},
    {"vlmx_share_repository recursive", ShareRepositoryRecursive},
    {"vlmx_break_share_by_repo recursive", BreakShareByRepoRecursive},
    {"vlmx_checkin keepCheckedOut", CheckinKeepCheckedOut},
    {"vlmx_checkout exclusive", CheckoutExclusive},
    {"vlmx_add_directory recursive", AddDirectoryRecursive},
    {"vlmx_delete_file permanent", DeleteFilePermanent},
    {"vlmx_delete_repo permanent", DeleteRepoPermanent},
    {"vlmx_delete_repo recursive", DeleteRepoRecursive},
    {"vlmx_restore_repo recursive", RestoreRepoRecursive},
};

/* Returns the enum table and stores its number of rows in n, which must not be null. The length is
   computed here because sizeof on the returned pointer would give the size of a pointer. The table
   has static storage, so the caller may keep the pointer and must not free it. */
const OutOfRangeCase* OutOfRangeCases(size_t* n) {
    *n = sizeof kCases / sizeof kCases[0];
    return kCases;
}

/* Works like OutOfRangeCases for the flag table; the count follows from the initializer, so a new
   row needs no other change here. */
const FlagCase* FlagCases(size_t* n) {
    *n = sizeof kFlagCases / sizeof kFlagCases[0];
    return kFlagCases;
}
