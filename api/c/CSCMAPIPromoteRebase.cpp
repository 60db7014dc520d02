/*
 * Loads the promote and rebase commands from one shared MergeParameters and turns the server's
 * results into text. The caller fills the parameters, calls SetParameters and runs the command;
 * the results then reach KeepMergeResults through MergeAdapter, which clears m_Completed on false.
 * The adapter does not set that flag back to 1, so one incomplete result marks the object from
 * then on.
 */
#include "api/c/CSCMAPIPromoteRebase.h"

#include "commands/CSCMCLIPromoteTexts.h"
#include "commands/PromoteRebaseSupport.h"
#include "model/CSCMFileList.h"

namespace {

// The statuses an entry completes with, and the action of a broken share.
constexpr uint32_t kPromoted = 0;
constexpr uint32_t kRebased = 1;
constexpr uint32_t kNothingToDo = 2;
constexpr uint32_t kBrokenShare = 21;
constexpr const char* kUnknown = "unknown";

}  // namespace

// The three lists are parallel and read with the same 1-based index; items sets the length. A null
// or empty items list writes no lines and returns true.
bool KeepMergeResults(CQMString& output, const CSCMFileList* items, const LArray* statuses,
                      const LArray* actions, bool promote, bool preview,
                      bool ignoreBrokenShareWarnings) {
    bool completed = true;
    const uint32_t count = items ? items->GetCount() : 0;
    for (uint32_t i = 1; i <= count; ++i) {
        const CSCMFileListObj* entry = items->Entry(i);
        uint32_t status = 0;
        uint32_t action = 0;
        const bool hasStatus = ReadResultCode(statuses, i, status);
        const bool hasAction = ReadResultCode(actions, i, action);
        const bool done = status == kNothingToDo || status == (promote ? kPromoted : kRebased);
        const bool brokenShareIgnored =
            hasAction && action == kBrokenShare && ignoreBrokenShareWarnings;
        // The hasStatus test matters because status starts at 0, which equals kPromoted: without
        // it, a missing status left at 0 would count as a finished promote. A null entry fails the
        // whole result although it gets no line.
        if (!entry || !hasStatus || !hasAction || !(done || brokenShareIgnored)) completed = false;
        if (!entry) continue;
        CQMString statusText(kUnknown);
        CQMString actionText(kUnknown);
        if (hasStatus) CSCMCLIPromoteTexts::GetPromoteStatusText(status, preview, statusText);
        // The action's wording depends on the status, so without a status it stays "unknown" even
        // if the server sent an action.
        if (hasAction && hasStatus) {
            CSCMCLIPromoteTexts::GetPromoteActionText(action, preview, status, entry->IsFile(),
                                                      promote, actionText);
        }
        // A file "a.txt" in "main/src" reads "main/src/a.txt: " and then the two texts; an entry
        // that is not a file stops at its path.
        output.AppendString(&entry->repositoryPath);
        if (entry->IsFile()) {
            output.AppendUtf8("/");
            output.AppendString(&entry->name);
        }
        output.AppendUtf8(": ");
        output.AppendString(&statusText);
        output.AppendUtf8("   ");
        output.AppendString(&actionText);
        output.AppendUtf8("\n");
    }
    return completed;
}

// The item is appended, so a second call on one object would add to the first item instead of
// replacing it. The rebase-only parameters are not read.
void CSCMAPIPromotefile::SetParameters(const MergeParameters& parameters) {
    m_Items.AddString(parameters.item);
    m_Branch.Assign(parameters.branch);
    m_UpperBranch.Clear();  // the destination is always the parent
    m_Repository.Assign(parameters.repository);
    m_Comment.Assign(parameters.comment);
    m_Label.Assign(parameters.label);
    m_Recursive = parameters.recursive ? 1 : 0;
    m_SkipServerAutoMerge = parameters.skipServerAutoMerge ? 1 : 0;
    m_Preview = 0;
    m_IgnoreBrokenShareWarnings = parameters.ignoreBrokenShareWarnings ? 1 : 0;
}

// Works without an item: parameters.item and parameters.recursive are not read. The branch goes to
// m_ChildBranch here, where the file commands use m_Branch.
void CSCMAPIRebase::SetParameters(const MergeParameters& parameters) {
    m_ChildBranch.Assign(parameters.branch);
    m_Repository.Assign(parameters.repository);
    m_Comment.Assign(parameters.comment);
    m_LabelSearch.Assign(parameters.label);
    m_Timestamp = parameters.timestamp;
    m_SnapshotBranch.Assign(parameters.snapshotBranch);
    m_SkipServerAutoMerge = parameters.skipServerAutoMerge ? 1 : 0;
    m_IgnoreBrokenShareWarnings = parameters.ignoreBrokenShareWarnings ? 1 : 0;
    m_LabelToApply.Assign(parameters.labelToApply);
    m_StateId = 0;
    m_Preview = 0;
}

void CSCMAPIRebasefile::SetParameters(const MergeParameters& parameters) {
    m_Items.AddString(parameters.item);
    m_Branch.Assign(parameters.branch);
    m_Repository.Assign(parameters.repository);
    m_Comment.Assign(parameters.comment);
    m_LabelSearch.Assign(parameters.label);
    m_Timestamp = parameters.timestamp;
    m_SnapshotBranch.Assign(parameters.snapshotBranch);
    m_SkipServerAutoMerge = parameters.skipServerAutoMerge ? 1 : 0;
    m_IgnoreBrokenShareWarnings = parameters.ignoreBrokenShareWarnings ? 1 : 0;
    m_LabelToApply.Assign(parameters.labelToApply);
    // Fixed at 0 whatever parameters.recursive holds, unlike the promote of a file.
    m_Recursive = 0;
    m_StateId = 0;
    m_Preview = 0;
}
