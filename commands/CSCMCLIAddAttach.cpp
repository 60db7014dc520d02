// The add command's side of the issue tracker: the actions prepared from the last entry's
// repository before the walk, the attach policy of each file's repository (once per
// repository) and of each directory's, and each added file's copies of the actions.

#include "commands/CSCMCLIAdd.h"
#include "commands/IssueTrackerAttach.h"
#include "commands/PrefixedMessage.h"
#include "commands/workdir/PathResolution.h"
#include "core/io/LocalFileSystem.h"
#include "messages/AddCheckinFileMessages.h"

namespace {

const IssueTrackerAttachTexts kAddAttachTexts = {
    "add error: ",
    "add message: ",
    "Added files",
    "add: unknown Quillmark connection name.\n",
    "add: Cannot get Quillmark connection for repository ",
    {"add error: required to attach to defects/issues on add.\n",
     "add error: required to attach to requirements on add.\n",
     "add error: required to attach to test cases on add.\n"},
    {"add error: disabled attach to defects/issues on add.\n",
     "add error: disabled to attach to requirements on add.\n",
     "add error: disabled to attach to test cases on add.\n"},
    false,
};

// The list counts from 1, so item n lands at index n - 1 of the vector; an empty list gives an
// empty vector.
std::vector<uint32_t> Numbers(const CAdvDynamicArray& list) {
    std::vector<uint32_t> out;
    for (uint32_t n = 1; n <= list.GetCount(); ++n) {
        uint32_t number = 0;
        list.GetItem(n, &number);
        out.push_back(number);
    }
    return out;
}

// An empty path stays empty here, and SettingsRepository relies on that: empty is its sign that no
// level is left to climb.
CQMString WithSlash(const CQMString& path) {
    CQMString out(path);
    const uint32_t n = out.GetLength();
    if (n && out.GetText()[n - 1] != '/') out.AppendChar('/');
    return out;
}

// The text up to and including its last "/" (empty without one).
CQMString ParentOf(const CQMString& path) {
    CQMString out;
    uint32_t slash = 0;
    // The index counts from 0, so slash + 1 is the length to keep: "main/src" has it at 4 and
    // gives "main/". A path that already ends in "/" comes back whole, so it has to be trimmed
    // before climbing a level.
    if (path.FindLastChar('/', &slash)) out.SetFromUtf8(path.GetText(), slash + 1);
    return out;
}

}  // namespace

// Returns false when the run must stop. A settings failure clears result yet still returns true.
// The tracker is made before the early return, so later steps find it even when nothing is to be
// attached.
bool CSCMCLIAdd::PrepareAttach(Run& run, bool& result) {
    run.tracker = std::make_unique<IssueTrackerAttach>(*this, kAddAttachTexts, m_ConnectionName,
                                                       m_TrackerUser, m_TrackerPassword);
    run.tracker->SetQuiet(m_Quiet != 0);
    run.tracker->SetNumbers(0, Numbers(m_DefectNumbers));
    run.tracker->SetNumbers(1, Numbers(m_RequirementNumbers));
    run.tracker->SetNumbers(2, Numbers(m_TestCaseNumbers));
    if (!run.tracker->Requested() || run.entries.empty()) return true;
    // After the loop, last holds the final entry's repository path. The loop still visits each
    // entry, because newRepositories must hold every directory of the run before
    // SettingsRepository is first asked.
    CQMString last;
    for (const Entry& entry : run.entries) {
        if (!LocalToRepositoryPath(entry.path, entry.repository, entry.base, last)) {
            AppendPrefixedMessage(errorText,
                                  {"add error: cannot find the full repository path.\n"});
            return false;
        }
        if (IsDirectoryPath(entry.path)) run.newRepositories.push_back(WithSlash(last));
    }
    switch (
        run.tracker->PrepareActions(SettingsRepository(run, ParentOf(last)), run.branch, last)) {
        case IssueTrackerAttach::Preparation::Ready:
            return true;
        case IssueTrackerAttach::Preparation::SettingsFailed:
            // The walk goes on without actions; each repository is still held to its policy.
            result = false;
            return true;
        case IssueTrackerAttach::Preparation::Failed:
            break;
    }
    return false;
}

// Climbs from parent to the nearest repository that is not among the directories this run adds.
// With "main/new/" and "main/new/sub/" both in the list, a file in "main/new/sub/" is judged by
// the settings of "main/".
CQMString CSCMCLIAdd::SettingsRepository(const Run& run, const CQMString& parent) {
    CQMString path = WithSlash(parent);
    bool created = true;
    while (created && !path.IsEmpty()) {
        created = false;
        for (const CQMString& made : run.newRepositories) created = created || made == path;
        if (!created) break;
        CQMString above(path);
        above.TrimRightChars("/");
        path = ParentOf(above);
    }
    return path;
}

// The return value and skip answer different questions: false means the settings could not be
// loaded and the caller stops, while skip means the policy refused this entry and the walk goes
// on.
bool CSCMCLIAdd::CheckEntryPolicy(Run& run, const CQMString& parent, bool file, bool& skip) {
    skip = false;
    if (!run.tracker || !run.tracker->Requested()) return true;
    const CQMString holder = SettingsRepository(run, parent);
    if (!file) {
        if (!run.tracker->LoadIntegrationSettings(holder, run.branch)) return false;
        skip = !run.tracker->CheckAttachPolicy();
        return true;
    }
    // One look per repository; a repository that refused a file refuses its later files too.
    if (run.lastFileRepository.IsEmpty() || !(parent == run.lastFileRepository)) {
        if (!run.tracker->LoadIntegrationSettings(holder, run.branch)) return false;
        // Stored after the load succeeded, so a failed load is not remembered as an answer.
        run.lastFileRepository = parent;
        run.lastPolicyPassed = run.tracker->CheckAttachPolicy();
    }
    skip = !run.lastPolicyPassed;
    return true;
}

void CSCMCLIAdd::GiveAttachActions(Run& run, CSCMRequestAddFile& request, const CQMString& parent,
                                   const CQMString& name) {
    if (!run.tracker || !run.tracker->Requested()) return;
    IssueTrackerAttach::CopyAttachActions(
        IssueTrackerAttach::FileReference(run.branch, parent, name), request.event.attachActions,
        run.tracker->Prepared());
}
