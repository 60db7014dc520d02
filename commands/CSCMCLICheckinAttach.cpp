// The check-in command's side of the issue tracker: the actions prepared before the items, the
// integration settings and attach policy of every repository the walk enters (asked whether
// or not attachments were given: a repository may require them), and each checked-in file's
// copies of the actions.

#include "commands/CSCMCLICheckin.h"
#include "commands/IssueTrackerAttach.h"
#include "messages/AddCheckinFileMessages.h"

namespace {

const IssueTrackerAttachTexts kCheckinAttachTexts = {
    "check in error: ",
    "check in message: ",
    "Checked in files",
    "check in error: unknown Quillmark connection name.\n",
    "check in error: Cannot get Quillmark connection for repository ",
    {"check in error: required to attach to defects on checkin.\n",
     "check in error: required to attach to requirements on checkin.\n",
     "check in error: required to attach to test cases on checkin.\n"},
    {"check in error: disabled to attach to defects on checkin.\n",
     "check in error: disabled to attach to requirements on checkin.\n",
     "check in error: disabled to attach to test cases on checkin.\n"},
    true,
};

}  // namespace

bool CSCMCLICheckin::StartIssueTracker(Run& run, bool& settingsFailed) {
    run.tracker = std::make_unique<IssueTrackerAttach>(
        *this, kCheckinAttachTexts, m_TrackerConnection, m_TrackerUser, m_TrackerPassword);
    run.tracker->SetQuiet(m_Quiet != 0);
    if (m_DefectType) run.tracker->SetNumbers(0, m_DefectNumbers);
    if (m_RequirementType) run.tracker->SetNumbers(1, m_RequirementNumbers);
    if (m_TestCaseType) run.tracker->SetNumbers(2, m_TestCaseNumbers);
    settingsFailed = false;
    if (!run.tracker->Requested()) return true;
    switch (run.tracker->PrepareActions(m_Repository, m_Branch, m_Repository)) {
        case IssueTrackerAttach::Preparation::Ready:
            return true;
        case IssueTrackerAttach::Preparation::SettingsFailed:
            settingsFailed = true;
            return true;
        case IssueTrackerAttach::Preparation::Failed:
            break;
    }
    return false;
}

bool CSCMCLICheckin::CheckRepositoryPolicy(Run& run, const CQMString& repository) {
    if (!run.tracker->LoadIntegrationSettings(repository, run.branch.name)) return false;
    if (run.tracker->CheckAttachPolicy()) return true;
    // The refusal covers every file of the repository: say which.
    errorText.AppendUtf8("check in error: No file of the repository is checked in [");
    errorText.AppendString(&repository);
    errorText.AppendUtf8("]\n");
    return false;
}

void CSCMCLICheckin::GiveAttachActions(Run& run, CSCMRequestCheckinFile& checkin) {
    if (!m_Attach) return;
    CSCMChangelistCheckInEvent& event = checkin.event;
    IssueTrackerAttach::CopyAttachActions(
        IssueTrackerAttach::FileReference(event.branch, event.repository, event.name),
        event.attachActions, run.tracker->Prepared());
}
