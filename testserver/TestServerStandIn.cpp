/*
 * Ties the test server to the parts that answer its requests. Construction links the parts through
 * callbacks and then registers one handler per request type, each of which asks the refusal table
 * before it passes the request to its part. Refuse changes that table while the server is in use,
 * so it is guarded by a mutex and takes effect without registering anything again. LoadSeed fills
 * users and files from a directory and then lists each mainline found there. The handlers hold
 * references to this object and its parts, so the server has to be stopped before they go away.
 */
#include "testserver/TestServerStandIn.h"

#include <functional>
#include <iterator>

#include "core/protocol/CQMRequestDisconnect.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/BranchAdminMessages.h"
#include "messages/BranchMessages.h"
#include "messages/BundleMessages.h"
#include "messages/ChangelistMessages.h"
#include "messages/CustomFieldMessages.h"
#include "messages/FileListMessages.h"
#include "messages/GetFileMessages.h"
#include "messages/GlobalUserMessages.h"
#include "messages/IssueTrackerAttachMessages.h"
#include "messages/IssueTrackerLinkMessages.h"
#include "messages/LabelMessages.h"
#include "messages/LogonMessages.h"
#include "messages/MainlineMessages.h"
#include "messages/PropertyMessages.h"
#include "messages/RenameRollbackMessages.h"
#include "messages/RepositoryIdMessages.h"
#include "messages/RepositoryMessages.h"
#include "messages/ShareMessages.h"
#include "messages/UserMessages.h"
#include "model/CSCMBranch.h"
#include "testserver/TestServerFiles.h"
#include "testserver/TestServerSeed.h"
#include "testserver/TestServerSession.h"

namespace {

using Answer = std::function<void(TestServerSession&, CQMRequest&)>;

// The answer of a part's member function.
template <class Part>
Answer By(Part& part, void (Part::*answer)(TestServerSession&, CQMRequest&)) {
    return [&part, answer](TestServerSession& session, CQMRequest& request) {
        (part.*answer)(session, request);
    };
}

}  // namespace

TestServerStandIn::TestServerStandIn() {
    labels.SetUserLookup([this](uint32_t id) { return UserOf(id); });
    changelists.SetAttach([this](const CSCMAttachActionList& actions, std::string& why) {
        // Attach reports a status as well, but the callback passes on only success or failure and
        // the text in why; the status ends here.
        uint8_t status = 0;
        return tracker.Attach(actions, status, why);
    });
    services.SetRemovedRepositories([this](const std::string& branch, const std::string& path) {
        return structure.RemovedRepositoriesIn(branch, path);
    });
    RegisterHandlers();
}

TestServerStandIn::~TestServerStandIn() {
    // Runs before any member is destroyed, as a destructor's body precedes the destruction of
    // members. A request still being served would otherwise reach parts that are already gone.
    server.Stop();
}

// Every request the stand-in serves, one line each. A new command's requests get a line here
// (and a part with the state they work on); nothing else registers handlers.
void TestServerStandIn::RegisterHandlers() {
    // The server's own named-file store answers get-file for the files the repository lacks.
    const TestServerHandler* store = server.FindHandler(CSCMRequestGetFile::kTypeId);
    // Copied by value before the loop below sets another handler for the same type id, so that the
    // store's answer stays reachable from the new one. With no handler registered this is an empty
    // function, and calling it throws std::bad_function_call.
    const Answer namedFiles = store ? *store : Answer();
    const struct {
        MessageTypeId typeId;
        Answer answer;
    } table[] = {
        {CSCMRequestLogon::kTypeId, By(login, &TestServerLogin::AnswerLogon)},
        {CSCMRequestLogoff::kTypeId, By(login, &TestServerLogin::AnswerLogoff)},
        {CQMRequestDisconnect::kTypeId, By(login, &TestServerLogin::AnswerDisconnect)},
        {CSCMRequestGetFileList::kTypeId, By(checkins, &TestServerCheckin::AnswerFileList)},
        {CSCMRequestGetFile::kTypeId,
         [this, namedFiles](TestServerSession& session, CQMRequest& request) {
             // A request that asks for a proxy is sent to the started one, as the store does.
             std::string host;
             uint16_t port = 0;
             // The cast is unchecked and relies on the table: this handler is registered under the
             // get-file type id alone. Host and port are only needed to make the call; the
             // decision is its result, and the store's handler gets the request as it came.
             if (server.GetFiles().SendsToProxy(static_cast<CSCMRequestGetFile&>(request), host,
                                                port)) {
                 return namedFiles(session, request);
             }
             // The store's handler goes along as the fallback, so the repository is asked first
             // and the named files come second.
             repository.AnswerGetFile(session, request, namedFiles);
         }},
        {CSCMRequestCheckoutFile::kTypeId, By(checkouts, &TestServerCheckout::AnswerCheckout)},
        {CSCMRequestUncheckoutFile::kTypeId, By(checkouts, &TestServerCheckout::AnswerUndo)},
        {CSCMRequestVoidcheckoutFile::kTypeId, By(checkouts, &TestServerCheckout::AnswerVoid)},
        {CSCMRequestCheckinFile::kTypeId,
         [this](TestServerSession& session, CQMRequest& request) {
             // When TakeUpload returns true the changelists have taken the request over, and
             // neither the tracker nor the check-in part sees it. Otherwise the tracker notes the
             // request's actions before the check-in is answered. Adding a file follows the same
             // order.
             if (!changelists.TakeUpload(session, request)) {
                 tracker.NoteActions(session, request);
                 checkins.AnswerCheckin(session, request);
             }
         }},
        {CSCMRequestDoneWithMultipleTransactions::kTypeId,
         By(checkins, &TestServerCheckin::AnswerDone)},
        {CSCMRequestGetChangelists::kTypeId, By(changelists, &TestServerChangelists::AnswerList)},
        {CSCMRequestNewNameChangelist::kTypeId,
         By(changelists, &TestServerChangelists::AnswerCreate)},
        {CSCMRequestAddEditEventInChangelist::kTypeId,
         By(changelists, &TestServerChangelists::AnswerRecord)},
        {CSCMRequestStartChangelistCommitQueue::kTypeId,
         By(changelists, &TestServerChangelists::AnswerStartCommit)},
        {CSCMRequestEndChangelistCommitQueue::kTypeId,
         By(changelists, &TestServerChangelists::AnswerEndCommit)},
        {CSCMRequestUpdateLabel::kTypeId, By(labels, &TestServerLabels::AnswerUpdate)},
        {CSCMRequestDeleteLabel::kTypeId, By(labels, &TestServerLabels::AnswerDelete)},
        {CSCMRequestLabelFileOrDirectory::kTypeId, By(labels, &TestServerLabels::AnswerApply)},
        {CSCMRequestGetEnhancedLabelList::kTypeId, By(labels, &TestServerLabels::AnswerList)},
        {CSCMRequestGetFilteredFileList::kTypeId, By(search, &TestServerSearch::AnswerSearch)},
        {CSCMRequestProperty::kTypeId, By(properties, &TestServerProperty::AnswerProperty)},
        {CSCMRequestGetCustomFieldDefinitions::kTypeId,
         By(properties, &TestServerProperty::AnswerDefinitions)},
        {CSCMRequestGetPathFromID::kTypeId, By(services, &TestServerServices::AnswerPathFromId)},
        {CSCMRequestGetSCMOptions::kTypeId, By(services, &TestServerServices::AnswerOptions)},
        {CSCMRequestFetchQMDatabaseConfigurationList::kTypeId,
         By(services, &TestServerServices::AnswerConnections)},
        {CSCMRequestGetUserSummaryList::kTypeId, By(services, &TestServerServices::AnswerUsers)},
        {CSCMRequestGetBaseRepositoryList::kTypeId,
         By(listings, &TestServerListings::AnswerMainlines)},
        {CSCMRequestGetBranchList::kTypeId, By(listings, &TestServerListings::AnswerBranches)},
        {CSCMRequestGetBranchProperties::kTypeId,
         By(listings, &TestServerListings::AnswerBranchProperties)},
        {CSCMRequestSetBranchProperties::kTypeId,
         By(listings, &TestServerListings::AnswerSetBranchProperties)},
        {CSCMRequestHistory::kTypeId, By(history, &TestServerHistory::AnswerHistory)},
        {CSCMRequestShareFile::kTypeId, By(shares, &TestServerShares::AnswerShare)},
        {CSCMRequestBreakShareFile::kTypeId, By(shares, &TestServerShares::AnswerBreak)},
        {CSCMRequestBreakShareAcrossAllBranches::kTypeId,
         By(shares, &TestServerShares::AnswerBreakEverywhere)},
        {CSCMRequestRollbackFile::kTypeId, By(shares, &TestServerShares::AnswerRollback)},
        {CSCMRequestAddBranch::kTypeId, By(branches, &TestServerBranches::AnswerAdd)},
        {CSCMRequestRenameBranch::kTypeId, By(branches, &TestServerBranches::AnswerRename)},
        {CSCMRequestRemoveBranch::kTypeId, By(branches, &TestServerBranches::AnswerRemove)},
        {CSCMRequestRestoreBranch::kTypeId, By(branches, &TestServerBranches::AnswerRestore)},
        {CSCMRequestPromoteFile::kTypeId, By(branches, &TestServerBranches::AnswerPromote)},
        {CSCMRequestRebaseBranch::kTypeId, By(branches, &TestServerBranches::AnswerRebaseBranch)},
        {CSCMRequestRebaseFile::kTypeId, By(branches, &TestServerBranches::AnswerRebaseFile)},
        {CSCMRequestSetUserInfo::kTypeId, By(users, &TestServerUsers::AnswerSetUserInfo)},
        {CSCMRequestRetrieveGlobalUsers::kTypeId, By(users, &TestServerUsers::AnswerRetrieve)},
        {CSCMRequestAddFile::kTypeId,
         [this](TestServerSession& session, CQMRequest& request) {
             // The same gate as for a check-in, but the structure part answers, since a new file
             // changes what a repository holds. Keep the two in step: a file added under a
             // changelist must not also be added directly.
             if (!changelists.TakeUpload(session, request)) {
                 tracker.NoteActions(session, request);
                 structure.AnswerAddFile(session, request);
             }
         }},
        {CSCMRequestFetchQMCoreItemDataForAttach::kTypeId,
         By(tracker, &TestServerTracker::AnswerItems)},
        {CSCMRequestAttachSCMFileToDefect::kTypeId, By(tracker, &TestServerTracker::AnswerAttach)},
        {CSCMRequestAddRepository::kTypeId,
         By(structure, &TestServerStructure::AnswerAddRepository)},
        {CSCMRequestDeleteFileOrDirectory::kTypeId,
         By(structure, &TestServerStructure::AnswerRemove)},
        {CSCMRequestUndeleteFileOrDirectory::kTypeId,
         By(structure, &TestServerStructure::AnswerRestore)},
        {CSCMRequestRenameFileOrRepo::kTypeId, By(structure, &TestServerStructure::AnswerRename)},
        {CSCMRequestGetIDFromPath::kTypeId, By(structure, &TestServerStructure::AnswerMainlineId)},
    };
    // Wraps every row the same way, so a refusal works for each type in the table without the
    // parts knowing of it. The answer is copied into the handler because the table is local and
    // ends with this function. The refusal is looked up per request, not at registration, and a
    // refused request never reaches its part, so it leaves that part's state as it was.
    for (const auto& entry : table) {
        server.SetHandler(entry.typeId, [this, answer = entry.answer](TestServerSession& session,
                                                                      CQMRequest& request) {
            if (!Refused(session, request)) answer(session, request);
        });
    }
}

bool TestServerStandIn::LoadSeed(const std::string& directory, std::string& error) {
    server.options.seedDirectory = directory;
    // Users come first, and if they fail the repository is not loaded at all. Whichever step fails
    // gets the caller's error text to fill. The directory stays set in the server's options even
    // when loading fails, and no mainline is listed then.
    if (!LoadSeedUsers(directory, login, error) || !repository.LoadSeed(directory, error)) {
        return false;
    }
    for (const std::string& mainline : repository.Mainlines()) {
        listings.AddMainline(mainline);
        // Each mainline is also listed as a branch of its own, with the mainline's name, id 0 and
        // the baseline type. Requests that leave the branch empty depend on that naming: the share
        // handlers, for example, then use the first segment of the path, so "main/src" is looked
        // up in branch "main".
        CSCMBranch branch;
        branch.SetId(0);
        branch.name.SetFromUtf8Text(mainline.c_str());
        branch.type = kBranchBaseline;
        listings.AddBranch(mainline, branch);
    }
    return true;
}

// Sets, replaces or lifts the refusal for one request type. Status 0 cannot be a refusal, because
// a generic answer with 0 means success, so it serves to remove the entry; removing one that is
// not there does nothing. For example, status 5 followed by 7 for the same type leaves 7, and a
// following 0 has the requests served again.
void TestServerStandIn::Refuse(MessageTypeId typeId, uint8_t status, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex);
    if (status == 0) {
        refusals.erase(typeId);
    } else {
        refusals[typeId] = {status, text};
    }
}

// Returns true when the request has been answered here, in which case the caller must not answer
// it again. The entry is not used up: every further request of that type is refused until Refuse
// is called with 0.
bool TestServerStandIn::Refused(TestServerSession& session, CQMRequest& request) {
    Refusal refusal;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto it = refusals.find(request.typeId);
        if (it == refusals.end()) return false;
        // Copied so that the answer can be sent after the lock is released. Sending under the lock
        // would make other sessions, and a test calling Refuse, wait for this peer's connection;
        // keeping the iterator instead would be unsafe, as Refuse may erase the entry meanwhile.
        refusal = it->second;
    }
    session.SendGenericAnswer(request, refusal.status, refusal.text.c_str());
    return true;
}
