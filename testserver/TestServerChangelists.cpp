#include "testserver/TestServerChangelists.h"

#include <strings.h>

#include <algorithm>
#include <vector>

#include "core/containers/ListWireForms.h"
#include "core/protocol/MessageHeader.h"
#include "core/protocol/StatusCodes.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/ChangelistMessages.h"
#include "model/CSCMChangelist.h"
#include "testserver/TestServerCheckin.h"
#include "testserver/TestServerFiles.h"
#include "testserver/TestServerOutcome.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerSession.h"
#include "testserver/TestServerStructure.h"

namespace {

// Without the separators at both ends.
std::string Trimmed(const CQMString& text) {
    // Only the ends are cut, and separators inside stay as they are: "/Main/src\" becomes
    // "Main/src". When the text is all separators, both indexes meet and the result is empty.
    std::string path = text.GetText();
    size_t from = 0;
    size_t to = path.size();
    while (from < to && (path[from] == '/' || path[from] == '\\')) ++from;
    while (to > from && (path[to - 1] == '/' || path[to - 1] == '\\')) --to;
    return path.substr(from, to - from);
}

CQMString Wire(const std::string& s) {
    CQMString out;
    out.SetFromUtf8Text(s.c_str());
    return out;
}

}  // namespace

TestServerChangelists::TestServerChangelists(TestServerRepository& files,
                                             TestServerStructure& structures,
                                             TestServerCheckin& checkIns,
                                             std::function<std::string(uint32_t)> userOf)
    : repository(files), structure(structures), checkins(checkIns), userLookup(std::move(userOf)) {}

TestServerChangelists::~TestServerChangelists() = default;

// Takes the mutex itself, so it must not be called with the mutex held. The changelist is filled
// in before the lock, as nobody else can see it yet.
uint32_t TestServerChangelists::Add(const std::string& mainline, const std::string& name,
                                    const std::string& user, const std::string& branch) {
    auto made = std::make_unique<CSCMChangelist>();
    made->name.SetFromUtf8Text(name.c_str());
    made->user.SetFromUtf8Text(user.c_str());
    made->branch.SetFromUtf8Text(branch.c_str());
    made->created.SetNowUtc();
    std::lock_guard<std::mutex> lock(mutex);
    const uint32_t id = nextId++;
    // 0 and 0xFFFFFFFF name no changelist on the wire.
    if (nextId == 0xFFFFFFFFu) nextId = 1;
    // The changelist carries its own id besides the map key, since the copies sent to clients are
    // made from it alone.
    made->SetId(int32_t(id));
    changelists[id] = Held{mainline, std::move(made)};
    return id;
}

// Refuses an unknown id and a changelist already committed. The counter is raised before it is
// stored, so the first commit gets 1 and 0 stays free to mean pending.
bool TestServerChangelists::MarkCommitted(uint32_t id) {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = changelists.find(id);
    if (it == changelists.end() || it->second.committedOrder != 0) return false;
    it->second.committedOrder = ++commits;
    return true;
}

// A separate flag marks the script as set, so any id can be scripted, even 0. AnswerCreate does
// not clear it, so it holds for later requests too.
void TestServerChangelists::ScriptCreateAnswer(uint32_t id) {
    std::lock_guard<std::mutex> lock(mutex);
    createScripted = true;
    scriptedId = id;
}

// Returns a copy the caller owns, so it can be read without the lock and does not follow later
// changes. Null means the id is unknown.
std::unique_ptr<CSCMChangelist> TestServerChangelists::Find(uint32_t id) const {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = changelists.find(id);
    if (it == changelists.end()) return nullptr;
    return std::unique_ptr<CSCMChangelist>(it->second.changelist->Clone());
}

// The lock is held until the answer is sent, because the collected pointers refer to elements of
// the map.
void TestServerChangelists::AnswerList(TestServerSession& session, CQMRequest& request) {
    auto& asked = static_cast<CSCMRequestGetChangelists&>(request);
    std::vector<const Held*> found;
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& [id, held] : changelists) {
        if (held.mainline != asked.mainline.GetText()) continue;
        // Both sides must agree: a nonzero pendingOnly lists just the pending changelists, and
        // zero lists just the committed ones, not both kinds.
        if ((held.committedOrder == 0) != (asked.pendingOnly != 0)) continue;
        // An empty user means no filter; otherwise names are compared without regard to case.
        if (!asked.user.IsEmpty() &&
            strcasecmp(held.changelist->user.GetText(), asked.user.GetText()) != 0) {
            continue;
        }
        if (asked.changelistId != kNoChangelistId && asked.changelistId != id) continue;
        found.push_back(&held);
    }
    // Committed changelists are listed with the latest commit first. Pending ones keep the map's
    // order, by rising id.
    if (!asked.pendingOnly) {
        std::sort(found.begin(), found.end(), [](const Held* a, const Held* b) {
            return a->committedOrder > b->committedOrder;
        });
    }
    size_t first = 0;
    size_t end = found.size();
    if (asked.pageSize != 0) {
        // Page 0xFFFFFFFF is read as the first page. The product is formed in 64 bits so that a
        // large page number cannot wrap round. With 5 found and a page size of 2, page 2 runs from
        // 4 to 5 and holds one entry; page 3 starts at 6, is cut to 5 and is empty.
        const uint64_t page = asked.pageNumber == 0xFFFFFFFFu ? 0 : asked.pageNumber;
        first = size_t(std::min<uint64_t>(page * asked.pageSize, found.size()));
        end = std::min(found.size(), first + size_t(asked.pageSize));
    }
    auto list = std::make_unique<CSCMChangelistList>();
    for (size_t k = first; k < end; ++k) {
        list->Append(std::unique_ptr<CSCMChangelist>(found[k]->changelist->Clone()));
        // The scripted id goes on the copy just appended, which is the last in a list counted from
        // 1. The stored changelist keeps its real id.
        if (listedIdScripted) list->ChangelistAt(list->GetCount())->SetId(int32_t(listedId));
    }
    CSCMRequestGetChangelistsResp answer;
    answer.changelists.Own(std::move(list));
    session.SendAnswer(request, answer);
}

// The lock is taken in two short blocks and released in between, because Add at the end locks the
// same mutex.
void TestServerChangelists::AnswerCreate(TestServerSession& session, CQMRequest& request) {
    auto& create = static_cast<CSCMRequestNewNameChangelist&>(request);
    const std::string mainline = create.mainline.GetText();
    const std::string name = create.name.GetText();
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& [id, held] : changelists) {
            // A name must be unique among the pending changelists of its mainline, without regard
            // to case. Once a changelist is committed, its name can be used again.
            if (held.mainline == mainline && held.committedOrder == 0 &&
                strcasecmp(held.changelist->name.GetText(), name.c_str()) == 0) {
                return session.SendGenericAnswer(request, cmdstat::kDuplicateName,
                                                 ("Changelist " + name + " exists.").c_str());
            }
        }
    }
    const std::string user = userLookup ? userLookup(request.sessionId) : std::string();
    CSCMRequestNewNameChangelistResp answer;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A scripted answer reports the id without making a changelist. The duplicate check above
        // still applies to it.
        if (createScripted) {
            answer.SetResultValue(scriptedId);
            return session.SendAnswer(request, answer);
        }
    }
    answer.SetResultValue(Add(mainline, name, user, create.branch.GetText()));
    session.SendAnswer(request, answer);
}

// Appends events to a pending changelist; a committed one is answered as if it did not exist. A
// request without an event list is answered as a success and changes nothing.
void TestServerChangelists::AnswerRecord(TestServerSession& session, CQMRequest& request) {
    auto& record = static_cast<CSCMRequestAddEditEventInChangelist&>(request);
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = changelists.find(record.changelistId);
    if (it == changelists.end() || it->second.committedOrder != 0) {
        const std::string text = "No such changelist: " + std::to_string(record.changelistId);
        return session.SendGenericAnswer(request, cmdstat::kRecordNotFound, text.c_str());
    }
    if (const CSCMChangelistEventList* events = record.events.Get()) {
        // The events travel through their wire form, which appends them to those held.
        CQMReqBuffer buffer;
        events->Write(buffer);
        // Reading has to begin at the body, just past the header's size, and not where writing
        // stopped.
        buffer.SetCursor(MessageHeader::kSize);
        it->second.changelist->events.Read(buffer);
    }
    session.SendGenericAnswer(request);
}

// Takes ownership of the event in any case: when this returns false, because the changelist is
// unknown or committed or the event is null, the event is destroyed.
bool TestServerChangelists::Record(uint32_t id, std::unique_ptr<CSCMChangelistEvent> event) {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = changelists.find(id);
    if (it == changelists.end() || it->second.committedOrder != 0 || !event) return false;
    it->second.changelist->events.Append(std::move(event));
    return true;
}

// Unlike Record, this also works on a committed changelist.
bool TestServerChangelists::SetComputer(uint32_t id, const std::string& computer) {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = changelists.find(id);
    if (it == changelists.end()) return false;
    it->second.changelist->computer.SetFromUtf8Text(computer.c_str());
    return true;
}

void TestServerChangelists::ScriptListedId(uint32_t id) {
    std::lock_guard<std::mutex> lock(mutex);
    listedIdScripted = true;
    listedId = id;
}

// Caps how many results the answer to a commit lists. The operations beyond the cap are still
// carried out.
void TestServerChangelists::ScriptResultCount(size_t count) {
    std::lock_guard<std::mutex> lock(mutex);
    resultLimit = count;
}

// A text that is not empty makes later commits report it as their attach error and skip the attach
// actions. An empty text ends this.
void TestServerChangelists::ScriptAttachFailure(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex);
    attachFailure = text;
}

// The changelist must be pending and belong to the mainline named in the request. That name is
// compared as it came, without trimming.
void TestServerChangelists::AnswerStartCommit(TestServerSession& session, CQMRequest& request) {
    const auto& start = static_cast<CSCMRequestStartChangelistCommitQueue&>(request);
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = changelists.find(start.changelistId);
    if (it == changelists.end() || it->second.committedOrder != 0 ||
        it->second.mainline != start.mainline.GetText()) {
        const std::string text =
            "No such pending changelist: " + std::to_string(start.changelistId) + " in " +
            start.mainline.GetText();
        return session.SendGenericAnswer(request, cmdstat::kRecordNotFound, text.c_str());
    }
    // There is one queue per session. Starting again replaces an open queue and drops the uploads
    // it had collected.
    queues[request.sessionId] = Queue{start.changelistId, {}};
    session.SendGenericAnswer(request);
}

// Returns false when the request is no add or check-in, or when the session has no open queue;
// nothing has been read or answered then, and the caller can handle the request in another way.
// True means an answer has gone out, be it a refusal.
bool TestServerChangelists::TakeUpload(TestServerSession& session, CQMRequest& request) {
    Upload upload;
    uint32_t announced = 0;
    if (const auto* add = dynamic_cast<const CSCMRequestAddFile*>(&request)) {
        upload = {kOperationAdd, Trimmed(add->event.repository), add->event.name.GetText(), {}};
        announced = add->size;
    } else if (const auto* checkin = dynamic_cast<const CSCMRequestCheckinFile*>(&request)) {
        upload = {kOperationCheckIn,
                  Trimmed(checkin->event.repository),
                  checkin->event.name.GetText(),
                  {}};
        announced = checkin->size;
    } else {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!queues.count(request.sessionId)) return false;
    }
    std::string refusal;
    // The content is received without holding the mutex, so a slow upload does not block other
    // sessions. Refused content is not queued, which makes AnswerEndCommit miss it if an event
    // needs it.
    if (!TakeUploadContent(session, announced, upload.content, refusal)) {
        session.SendGenericAnswer(request, cmdstat::kGeneral, refusal.c_str());
        return true;
    }
    // Noted before the upload is moved into the queue, as the choice of answer still depends on
    // it.
    const bool added = upload.operation == kOperationAdd;
    {
        std::lock_guard<std::mutex> lock(mutex);
        queues[request.sessionId].uploads.push_back(std::move(upload));
    }
    // Nothing is made yet: the answer carries no version and no file.
    if (added) {
        CSCMRequestAddFileResp answer;
        answer.Prepare();
        session.SendAnswer(request, answer);
    } else {
        CSCMRequestCheckinFileResp answer;
        answer.Prepare();
        session.SendAnswer(request, answer);
    }
    return true;
}

// Carries out one event and fills its result. For adds and check-ins the upload must not be null,
// which the pairing in AnswerEndCommit ensures. The list of checked-in paths is shared by the
// calls of one commit.
TestServerOutcome TestServerChangelists::Perform(const CSCMChangelistEvent& event,
                                                 const Upload* upload, const std::string& user,
                                                 std::vector<std::string>& checkedIn,
                                                 CSCMCommitChangelistResult& result) {
    const std::string path = Trimmed(event.repository);
    // An event without a branch belongs to the one named by the first component of its path:
    // "Main/src" gives "Main".
    const std::string branch = event.branch.IsEmpty() ? path.substr(0, path.find('/'))
                                                      : std::string(event.branch.GetText());
    result.branchRepositoryId = repository.GetRepositoryId(branch, path);
    if (const auto* add = dynamic_cast<const CSCMChangelistAddEvent*>(&event)) {
        TestServerStructure::AddedFile added;
        const TestServerOutcome done = structure.AddFile(*add, upload->content, user, added);
        result.versionText = Wire(std::to_string(added.made.number));
        result.localDirectory = Wire(added.workingDirectory);
        // The content is stored as it came: the working copy is that version already.
        result.getBack = 0;
        return done;
    }
    if (const auto* checkin = dynamic_cast<const CSCMChangelistCheckInEvent*>(&event)) {
        // A file an earlier check-in of this commit released is still the committer's.
        const std::string full = path + "/" + checkin->name.GetText();
        // Lets a second check-in of the same file in this commit pass as held, though the first
        // one may have ended the checkout.
        const bool held = std::find(checkedIn.begin(), checkedIn.end(), full) != checkedIn.end();
        RepositoryFileVersion made;
        const TestServerOutcome done =
            checkins.Checkin(*checkin, &upload->content, user, held, made);
        checkedIn.push_back(full);
        // Number 0 means that the check-in made no version; the version text is then left unset
        // and no get is asked for.
        if (made.number != 0) result.versionText = Wire(std::to_string(made.number));
        // The condition covers both tests: the flag is 1 only when a version was made and the
        // event does not ask to skip the get.
        result.getBack = made.number != 0 && !checkin->skipGet ? 1 : 0;
        return done;
    }
    if (const auto* remove = dynamic_cast<const CSCMChangelistRemoveEvent*>(&event)) {
        return structure.Remove(*remove);
    }
    if (const auto* rename = dynamic_cast<const CSCMChangelistRenameEvent*>(&event)) {
        return structure.Rename(*rename);
    }
    if (const auto* made = dynamic_cast<const CSCMChangelistCreateRepositoryEvent*>(&event)) {
        return structure.AddRepository(*made);
    }
    // Any other kind of event is refused by its operation number, and this refusal ends the
    // commit.
    TestServerOutcome refused;
    refused.Fail(cmdstat::kGeneral, "The stand-in does not commit operation " +
                                        std::to_string(event.GetOperation()) + ".");
    return refused;
}

// Checks that events and uploads match before it performs anything, then works on a copy of the
// changelist with the mutex free. The stored changelist is replaced and marked as committed only
// after all operations have succeeded.
void TestServerChangelists::AnswerEndCommit(TestServerSession& session, CQMRequest& request) {
    Queue queue;
    std::unique_ptr<CSCMChangelist> changelist;
    size_t limit = SIZE_MAX;
    std::string attachError;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto open = queues.find(request.sessionId);
        if (open == queues.end()) {
            return session.SendGenericAnswer(request, cmdstat::kGeneral,
                                             "No commit queue is open.");
        }
        // The queue is taken out of the map at once, so it is closed whatever the outcome. After a
        // refusal the client has to start a new one and upload again.
        queue = std::move(open->second);
        queues.erase(open);
        const auto it = changelists.find(queue.changelistId);
        if (it != changelists.end() && it->second.committedOrder == 0) {
            // Stays null when the changelist was dropped or committed since the queue was opened,
            // which is refused below.
            changelist.reset(it->second.changelist->Clone());
        }
        limit = resultLimit;
        attachError = attachFailure;
    }
    // With an event, the text begins with its file, as in "Main/src/a.c: its file was not
    // uploaded."; without one, the reason stands alone.
    auto refuse = [&](uint8_t status, const CSCMChangelistEvent* event, const std::string& why) {
        const std::string text =
            event ? Trimmed(event->repository) + "/" + event->name.GetText() + ": " + why : why;
        session.SendGenericAnswer(request, status, text.c_str());
    };
    if (!changelist) return refuse(cmdstat::kRecordNotFound, nullptr, "The changelist is gone.");
    // Each add and check-in takes the next upload of its file; every upload must be taken.
    const CSCMChangelistEventList& events = changelist->events;
    // Events count from 1, so there is one slot more than events and slot 0 stays unused. The
    // pointers refer into the local queue, whose uploads must not be added to or moved while they
    // are in use.
    std::vector<const Upload*> uploads(events.GetCount() + 1, nullptr);
    std::vector<bool> taken(queue.uploads.size(), false);
    for (uint32_t k = 1; k <= events.GetCount(); ++k) {
        const CSCMChangelistEvent* event = events.EventAt(k);
        const uint32_t operation = event ? event->GetClassOperation() : 0;
        if (operation != kOperationAdd && operation != kOperationCheckIn) continue;
        // Stops at the first free upload with the same operation, repository and name. If a file
        // is checked in twice, the first event gets the first upload and the second event the next
        // one.
        for (size_t u = 0; u < queue.uploads.size() && !uploads[k]; ++u) {
            const Upload& upload = queue.uploads[u];
            if (!taken[u] && upload.operation == operation &&
                upload.repository == Trimmed(event->repository) &&
                upload.name == event->name.GetText()) {
                taken[u] = true;
                uploads[k] = &upload;
            }
        }
        // Nothing has been performed yet, so a missing upload is refused without any change to the
        // files.
        if (!uploads[k]) return refuse(cmdstat::kGeneral, event, "its file was not uploaded.");
    }
    for (size_t u = 0; u < queue.uploads.size(); ++u) {
        if (!taken[u]) {
            return refuse(cmdstat::kGeneral, nullptr,
                          "An upload names no recorded operation: " + queue.uploads[u].name);
        }
    }
    const std::string user = userLookup ? userLookup(request.sessionId) : std::string();
    auto results = std::make_unique<CSCMCommitChangelistResultList>();
    std::vector<std::string> checkedIn;
    for (uint32_t k = 1; k <= events.GetCount(); ++k) {
        CSCMChangelistEvent* event = events.EventAt(k);
        if (!event) continue;
        auto result = std::make_unique<CSCMCommitChangelistResult>();
        const TestServerOutcome done = Perform(*event, uploads[k], user, checkedIn, *result);
        // The first failure ends the commit with its status and text. The stored changelist stays
        // pending, as only the copy has been touched.
        if (!done.Done()) return refuse(done.status, event, done.text);
        // Records the new version in the copy, which becomes the stored changelist further down.
        if (uploads[k]) event->version.Assign(result->versionText);
        if (results->GetCount() < limit) results->Append(std::move(result));
    }
    // The recorded attach actions are carried out once the operations are done.
    for (uint32_t k = 1; attachActions && attachError.empty() && k <= events.GetCount(); ++k) {
        const CSCMChangelistEvent* event = events.EventAt(k);
        std::string why;
        // Applies to events with an upload. The first error text ends the loop, so later events'
        // attach actions are not run.
        if (uploads[k] && event && !attachActions(event->attachActions, why)) attachError = why;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto it = changelists.find(queue.changelistId);
        if (it != changelists.end()) {
            // The copy with its version texts replaces the stored changelist, and the raised
            // counter makes it the latest commit, which AnswerList puts first.
            it->second.changelist.reset(changelist.release());
            it->second.committedOrder = ++commits;
        }
    }
    CSCMRequestEndChangelistCommitQueueResp answer;
    answer.results.Own(std::move(results));
    // An attach error does not undo the commit: the results are sent all the same, with the flag
    // and the text beside them.
    answer.attachFailed = attachError.empty() ? 0 : 1;
    answer.attachError = Wire(attachError);
    session.SendAnswer(request, answer);
}

// Sets the function that AnswerEndCommit calls for attach actions. With an empty one, the actions
// are skipped and no error arises from them.
void TestServerChangelists::SetAttach(AttachActions attach) {
    std::lock_guard<std::mutex> lock(mutex);
    attachActions = std::move(attach);
}
