#pragma once
// The stand-in server's changelists: each with its id, mainline, name, branch, user and the
// operations recorded in it, pending until committed. It answers the changelist list (0x674:
// the pending or the committed ones of a mainline, of the named user when one is named, the
// one id when one is asked; one page of the page size asked, committed ones most recent
// first, page 0xFFFFFFFF read as the first, page size 0 as every one), a new named
// changelist (0x672: a fresh id; a name pending in the mainline already is refused as a
// duplicate name) and the recording of operations (0x673: appended to the changelist in the
// order they come; an id it does not hold is refused as missing).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class CQMRequest;
class CSCMChangelist;
class TestServerSession;

class TestServerChangelists {
public:
    // The user of a request comes from userOf (session id to user name).
    explicit TestServerChangelists(std::function<std::string(uint32_t)> userOf);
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

    void AnswerList(TestServerSession& session, CQMRequest& request);
    void AnswerCreate(TestServerSession& session, CQMRequest& request);
    void AnswerRecord(TestServerSession& session, CQMRequest& request);

private:
    struct Held {
        std::string mainline;
        std::unique_ptr<CSCMChangelist> changelist;
        uint64_t committedOrder = 0;  // 0 while pending
    };

    std::function<std::string(uint32_t)> userLookup;
    mutable std::mutex mutex;
    std::map<uint32_t, Held> changelists;
    uint32_t nextId = 1;  // never 0 nor 0xFFFFFFFF
    uint64_t commits = 0;
    bool createScripted = false;
    uint32_t scriptedId = 0;
};
