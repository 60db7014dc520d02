#pragma once
// The stand-in server's changelists: each with its id, mainline, name, branch, user and the
// operations recorded in it, pending until committed. It answers the changelist list (0x674:
// the pending or the committed ones of a mainline, of the named user when one is named, the
// one id when one is asked; one page of the page size asked, committed ones most recent
// first, page 0xFFFFFFFF read as the first, page size 0 as every one), a new named
// changelist (0x672: a fresh id; a name pending in the mainline already is refused as a
// duplicate name) and the recording of operations (0x673: appended to the changelist in the
// order they come; an id it does not hold is refused as missing).
//
// A commit runs in a queue of the session: the start (0x677) names a changelist pending in
// the mainline; the uploads of the adds and check-ins that follow (0x614, 0x629) are kept, not
// performed; the end (0x678) carries out every recorded operation in order (adds and
// check-ins with their uploaded content, removes, renames and new repositories as those
// requests do) and answers one result per operation: the version made, the user's working
// directory and the repository's id, and for a check-in that made a version and did not skip
// the get the get-back byte. The changelist is then committed, each add and check-in carrying its
// version. An upload without its recorded operation, an operation without its upload or one the
// repository refuses ends the commit with that status, naming the operation: the changelist
// stays pending (the operations before it stay done). An end without a start is refused.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CQMRequest;
class CSCMAttachActionList;
class CSCMChangelist;
class CSCMChangelistEvent;
class CSCMCommitChangelistResult;
class TestServerCheckin;
class TestServerRepository;
class TestServerSession;
class TestServerStructure;
struct TestServerOutcome;

class TestServerChangelists {
public:
    // The user of a request comes from userOf (session id to user name); a commit carries the
    // operations out through structure and checkins, on repository.
    TestServerChangelists(TestServerRepository& repository, TestServerStructure& structure,
                          TestServerCheckin& checkins, std::function<std::string(uint32_t)> userOf);
    ~TestServerChangelists();

    // A new pending changelist; its id.
    uint32_t Add(const std::string& mainline, const std::string& name, const std::string& user,
                 const std::string& branch = "");
    // Marks a pending changelist committed (the newest committed); false when it is not held
    // or not pending.
    bool MarkCommitted(uint32_t id);
    // Every later new changelist is answered with this id instead of a fresh one (the answer
    // of a server that could not make one is 0xFFFFFFFF).
    void ScriptCreateAnswer(uint32_t id);
    // A copy of the changelist with what was recorded in it; null when it is not held.
    std::unique_ptr<CSCMChangelist> Find(uint32_t id) const;
    // Appends an operation to a pending changelist as a recording would; false when it is not
    // held or not pending.
    bool Record(uint32_t id, std::unique_ptr<CSCMChangelistEvent> event);
    // The machine the server records for the changelist (empty unless set).
    bool SetComputer(uint32_t id, const std::string& computer);
    // Every later listing gives each changelist this id instead of its own.
    void ScriptListedId(uint32_t id);
    // Every later commit answers at most that many results.
    void ScriptResultCount(size_t count);
    // Every later commit reports that its files could not be attached to the issue tracker,
    // with that text.
    void ScriptAttachFailure(const std::string& text);
    // Carries out the attach actions of a committed add or check-in (false with the reason:
    // the commit stands, its answer says the attach failed).
    using AttachActions = std::function<bool(const CSCMAttachActionList&, std::string& why)>;
    void SetAttach(AttachActions attach);

    void AnswerList(TestServerSession& session, CQMRequest& request);
    void AnswerCreate(TestServerSession& session, CQMRequest& request);
    void AnswerRecord(TestServerSession& session, CQMRequest& request);
    void AnswerStartCommit(TestServerSession& session, CQMRequest& request);
    void AnswerEndCommit(TestServerSession& session, CQMRequest& request);
    // An add or check-in upload inside a session's open commit queue is kept and answered;
    // false (nothing answered) for an upload outside one.
    bool TakeUpload(TestServerSession& session, CQMRequest& request);

private:
    struct Upload {
        uint32_t operation = 0;
        std::string repository;
        std::string name;
        std::string content;
    };
    struct Queue {
        uint32_t changelistId = 0;
        std::vector<Upload> uploads;
    };
    struct Held {
        std::string mainline;
        std::unique_ptr<CSCMChangelist> changelist;
        uint64_t committedOrder = 0;  // 0 while pending
    };

    // Carries out one recorded operation; its result filled.
    TestServerOutcome Perform(const CSCMChangelistEvent& event, const Upload* upload,
                              const std::string& user, std::vector<std::string>& checkedIn,
                              CSCMCommitChangelistResult& result);

    TestServerRepository& repository;
    TestServerStructure& structure;
    TestServerCheckin& checkins;
    std::function<std::string(uint32_t)> userLookup;
    mutable std::mutex mutex;
    std::map<uint32_t, Queue> queues;  // by session id
    std::map<uint32_t, Held> changelists;
    uint32_t nextId = 1;  // never 0 nor 0xFFFFFFFF
    uint64_t commits = 0;
    bool createScripted = false;
    uint32_t scriptedId = 0;
    bool listedIdScripted = false;
    uint32_t listedId = 0;
    size_t resultLimit = SIZE_MAX;
    std::string attachFailure;  // empty: none
    AttachActions attachActions;
};
