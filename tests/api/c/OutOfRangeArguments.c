/* Every enum and flag parameter of the exported functions called as a C caller calls them:
 * with a plain int, which may be no value of the enum. Each case calls one function with one
 * such parameter set to the value it is given and every other argument valid. */
#include <stddef.h>

#include "api/c/vlmx.h"
#include "tests/api/c/OutOfRangeArguments.h"

static const char* const kRepo = "Mainline/src";
static const char* const kFile = "a.txt";
static const char* const kDir = "out-of-range-unused";

static int GetFileType(VLMXContext* c, int v) {
    return vlmx_get_file(c, kRepo, kFile, kDir, (VLMXTimestampType)v, NULL, 0);
}
static int GetFileWriteable(VLMXContext* c, int v) {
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
    return vlmx_get_repo_by_timestamp(c, kRepo, kDir, 0, 0, VLMX_TIMESTAMP_CURRENT, 0, v);
}
static int CreateLabelGlobal(VLMXContext* c, int v) { return vlmx_create_label(c, "L", "", v, 0); }
static int CreateLabelHidden(VLMXContext* c, int v) { return vlmx_create_label(c, "L", "", 0, v); }
static int AddRepoToLabelRecursive(VLMXContext* c, int v) {
    return vlmx_add_repo_to_label(c, kRepo, "L", "", v);
}
static int RemoveRepoFromLabelRecursive(VLMXContext* c, int v) {
    return vlmx_remove_repo_from_label(c, kRepo, "L", "", v);
}

static FileHistoryItem** items;
static int count;
static int HistoryAction(VLMXContext* c, int v) {
    return vlmx_file_history(c, kRepo, kFile, 0, 0, (VLMXFileAction)v, &items, &count);
}
static int HistoryWorkflow(VLMXContext* c, int v) {
    return vlmx_file_history(c, kRepo, kFile, v, 0, AllActions, &items, &count);
}
static int HistoryCustomFields(VLMXContext* c, int v) {
    return vlmx_file_history(c, kRepo, kFile, 0, v, AllActions, &items, &count);
}
static int HistoryByDaterangeAction(VLMXContext* c, int v) {
    return vlmx_file_history_by_daterange(c, kRepo, kFile, 0, 0, (VLMXFileAction)v, -1, -1,
                                          &items, &count);
}
static int HistoryByVersionAction(VLMXContext* c, int v) {
    return vlmx_file_history_by_version(c, kRepo, kFile, 0, 0, (VLMXFileAction)v, -1, -1, &items,
                                        &count);
}

static VLMXBranch** branches;
static VLMXLabel** labels;
static int GetBranchesHidden(VLMXContext* c, int v) {
    return vlmx_get_branches(c, v, &branches, &count);
}
static int GetLabelsHidden(VLMXContext* c, int v) {
    return vlmx_get_labels(c, v, NULL, 0, &labels, &count);
}
static int GetLabelsGlobal(VLMXContext* c, int v) {
    return vlmx_get_labels(c, 0, NULL, v, &labels, &count);
}

#define TYPE "Timestamp type parameter not valid: 0 to 2 expected."
#define WRITEABLE "Make writeable parameter not valid: 0 or 1 expected."
#define RECURSIVE "Recursive parameter not valid: 0 or 1 expected."
#define ACTION "Action parameter not valid."

static const OutOfRangeCase kCases[] = {
    {"vlmx_get_file type", GetFileType, 0, 2, TYPE},
    {"vlmx_get_file makeWriteable", GetFileWriteable, 0, 1, WRITEABLE},
    {"vlmx_get_file_by_label type", GetFileByLabelType, 0, 2, TYPE},
    {"vlmx_get_file_by_label makeWriteable", GetFileByLabelWriteable, 0, 1, WRITEABLE},
    {"vlmx_get_file_by_timestamp type", GetFileByTimestampType, 0, 2, TYPE},
    {"vlmx_get_file_by_timestamp makeWriteable", GetFileByTimestampWriteable, 0, 1, WRITEABLE},
    {"vlmx_get_repo type", GetRepoType, 0, 2, TYPE},
    {"vlmx_get_repo recursive", GetRepoRecursive, 0, 1, RECURSIVE},
    {"vlmx_get_repo makeWriteable", GetRepoWriteable, 0, 1, WRITEABLE},
    {"vlmx_get_repo_by_label type", GetRepoByLabelType, 0, 2, TYPE},
    {"vlmx_get_repo_by_label recursive", GetRepoByLabelRecursive, 0, 1, RECURSIVE},
    {"vlmx_get_repo_by_label makeWriteable", GetRepoByLabelWriteable, 0, 1, WRITEABLE},
    {"vlmx_get_repo_by_timestamp type", GetRepoByTimestampType, 0, 2, TYPE},
    {"vlmx_get_repo_by_timestamp recursive", GetRepoByTimestampRecursive, 0, 1, RECURSIVE},
    {"vlmx_get_repo_by_timestamp makeWriteable", GetRepoByTimestampWriteable, 0, 1, WRITEABLE},
    {"vlmx_get_repo_by_timestamp includeRemovedFiles", GetRepoByTimestampRemoved, 0, 1,
     "Include removed files parameter not valid: 0 or 1 expected."},
    {"vlmx_create_label global", CreateLabelGlobal, 0, 1,
     "Global parameter not valid: 0 or 1 expected."},
    {"vlmx_create_label hidden", CreateLabelHidden, 0, 1,
     "Hidden parameter not valid: 0 or 1 expected."},
    {"vlmx_add_repo_to_label recursive", AddRepoToLabelRecursive, 0, 1, RECURSIVE},
    {"vlmx_remove_repo_from_label recursive", RemoveRepoFromLabelRecursive, 0, 1, RECURSIVE},
    {"vlmx_file_history action", HistoryAction, 0, 32, ACTION},
    {"vlmx_file_history workflowActions", HistoryWorkflow, 0, 1,
     "Workflow actions parameter not valid: 0 or 1 expected."},
    {"vlmx_file_history customFieldActions", HistoryCustomFields, 0, 1,
     "Custom field actions parameter not valid: 0 or 1 expected."},
    {"vlmx_file_history_by_daterange action", HistoryByDaterangeAction, 0, 32, ACTION},
    {"vlmx_file_history_by_version action", HistoryByVersionAction, 0, 32, ACTION},
    {"vlmx_get_branches includeHidden", GetBranchesHidden, 0, 1,
     "Include hidden parameter not valid: 0 or 1 expected."},
    {"vlmx_get_labels showHidden", GetLabelsHidden, 0, 1,
     "Show hidden parameter not valid: 0 or 1 expected."},
    {"vlmx_get_labels global", GetLabelsGlobal, 0, 1, "Global parameter not valid: 0 or 1 expected."},
};

const OutOfRangeCase* OutOfRangeCases(size_t* n) {
    *n = sizeof kCases / sizeof kCases[0];
    return kCases;
}
