#pragma once
// The stand-in server's pending changelists: each with its id, mainline, name, branch, user
// and the operations recorded in it. It answers the changelist list (0x674: the pending ones of
// a mainline, of the named user when one is named, the one id when one is asked), a new named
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
    // A copy of the changelist with what was recorded in it; null when it is not held.
    std::unique_ptr<CSCMChangelist> Find(uint32_t id) const;

    void AnswerList(TestServerSession& session, CQMRequest& request);
    void AnswerCreate(TestServerSession& session, CQMRequest& request);
    void AnswerRecord(TestServerSession& session, CQMRequest& request);

private:
    struct Held {
        std::string mainline;
        std::unique_ptr<CSCMChangelist> changelist;
    };

    std::function<std::string(uint32_t)> userLookup;
    mutable std::mutex mutex;
    std::map<uint32_t, Held> changelists;
    uint32_t nextId = 1;
};
