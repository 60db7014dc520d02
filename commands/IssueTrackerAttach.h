#pragma once
// Attaching the files an add or a check-in sends to items of the issue tracker (defects,
// requirements, test cases). The server does the attaching; the command prepares and checks:
// - the repository's integration settings (the effective ones of a property answer): which
//   tracker connection is the default, whether another may be named, and per kind of item
//   whether attaching is enabled, disabled or required (the policy: the check-in holds every
//   repository it enters to it, the add the repositories of a run that attaches);
// - the items, fetched once per connection with the tracker login, each number looked up;
//   a missing or locked item gets a message and no action;
// - one prepared action per item, copied into every file request with the file's reference;
// - after the last file request, the attach message (0x686), whose failure leaves the command
//   successful (the files are in) and is reported with the server's text and the items that
//   were not attached.
// The tracker password travels in plain form inside every action (the server needs it); it is
// never written into a text, and the actions and requests that held it wipe it.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/text/CQMString.h"
#include "model/CSCMAttachAction.h"

class CSCMCLICommand;
class CSCMExpandedQMCoreItemRecordList;
class CSCMQMDatabaseConfiguration;
class CSCMQMProRepositoryIntegration;

// What differs between the commands: their texts.
struct IssueTrackerAttachTexts {
    const char* errorPrefix;        // "add error: "
    const char* messagePrefix;      // "add message: ", before each item's message
    const char* filesDone;          // "Added files", in the item messages
    const char* unknownConnection;  // no connection name, whole text
    const char* noConnection;       // before the repository path when the connection is unknown
    // Per kind (defect, requirement, test case): the policy refusals, whole texts.
    const char* required[3];
    const char* disabled[3];
    // The check-in also refuses, at every load while attaching, settings that leave the
    // connection unnamed.
    bool connectionNeededOnLoad;
};

class IssueTrackerAttach {
public:
    enum class Preparation { Ready, SettingsFailed, Failed };

    // The option texts stay the command's: they must outlive this object. The password is
    // only read, never copied into a text.
    IssueTrackerAttach(CSCMCLICommand& command, const IssueTrackerAttachTexts& texts,
                       const CQMString& connectionOption, const CQMString& trackerUser,
                       const CQMString& trackerPassword);
    ~IssueTrackerAttach();
    IssueTrackerAttach(const IssueTrackerAttach&) = delete;
    IssueTrackerAttach& operator=(const IssueTrackerAttach&) = delete;

    // The item numbers of one kind (0 defect, 1 requirement, 2 test case); a kind without
    // numbers is not attached.
    void SetNumbers(uint32_t kind, std::vector<uint32_t> numbers);
    void SetQuiet(bool value) { quiet = value; }
    bool Requested() const;

    // The integration look-up, the connection, the items and the prepared actions, before the
    // files: SettingsFailed when the settings could not be had (reported; the command decides
    // whether it goes on), Failed when the command must stop (reported).
    Preparation PrepareActions(const CQMString& repositoryPath, const CQMString& branch,
                               const CQMString& shownPath);
    // The effective settings of the repository, from a property request; false after the
    // failure was reported.
    bool FetchIntegrationSettings(const CQMString& repositoryPath, const CQMString& branch,
                                  CSCMQMProRepositoryIntegration& settings);
    // Replaces the held settings by the repository's; none are held after a failure.
    bool LoadIntegrationSettings(const CQMString& repositoryPath, const CQMString& branch);
    // The held settings against what was asked for; the first refusal's text is appended.
    bool CheckAttachPolicy();
    bool FetchAttachItems(const CSCMQMDatabaseConfiguration& connection,
                          CSCMExpandedQMCoreItemRecordList& items, uint32_t type);
    // The messages of missing and locked items (unless quiet); always true.
    bool CheckAttachItems(uint32_t type);
    void BuildAttachActions(CSCMAttachActionList& actions, uint32_t type);
    // Copies of the prepared actions, each keyed to the file, appended to the file's list.
    static void CopyAttachActions(const CQMString& fileReference, CSCMAttachActionList& fileList,
                                  const CSCMAttachActionList& prepared);
    // "branch::repository/name", the key an action names its file by.
    static CQMString FileReference(const CQMString& branch, const CQMString& repository,
                                   const CQMString& name);

    const CSCMAttachActionList& Prepared() const { return prepared; }
    // Sends the attach message for the file requests that carried actions. The files are in
    // whatever the answer: a refusal is reported as a late failure (the command's output and
    // the caller's last-error detail) naming the items and the server's reason.
    void SendAttachMessage();

private:
    CSCMCLICommand& command;
    const IssueTrackerAttachTexts& texts;
    const CQMString& connectionOption;
    const CQMString& trackerUser;
    const CQMString& trackerPassword;
    std::vector<uint32_t> numbers[3];
    bool quiet = false;
    CQMString lastConnectionName;
    std::unique_ptr<CSCMExpandedQMCoreItemRecordList> items;
    std::unique_ptr<CSCMQMProRepositoryIntegration> settings;
    std::unique_ptr<CSCMQMDatabaseConfiguration> connection;
    CSCMAttachActionList prepared;
};
