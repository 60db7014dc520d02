#pragma once
// The stand-in server's side of the issue tracker: the tracker's items (defects, requirements,
// test cases by number, locked or not), the tracker logins it accepts, and the attaching.
// It answers the item fetch (0x612: the items of the kind asked, for an accepted login) and
// the attach message (0x686): the attach actions that the session's add and check-in requests
// carried since its last attach are carried out then, each recorded for the test; an action
// that names an item it does not hold, a locked item or a login it does not accept fails the
// whole answer with a text naming it, and nothing of that answer is recorded.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class CQMRequest;
class CSCMAttachAction;
class CSCMAttachActionList;
class TestServerSession;

class TestServerTracker {
public:
    struct Item {
        uint32_t type = 0;  // IssueItemType
        uint32_t number = 0;
        uint32_t key = 0;
        std::string summary;
        std::string description;
        bool locked = false;
    };
    // One action carried out.
    struct Attachment {
        uint32_t type = 0;
        uint32_t number = 0;
        uint32_t key = 0;
        std::string filePath;  // "branch::repository/name"
        std::string trackerLogin;
        std::string text;
        std::string connection;
    };

    void AddItem(const Item& item);
    // A login the tracker accepts; without any, every login is accepted.
    void AddLogin(const std::string& login, const std::string& password);
    std::vector<Attachment> Attached() const;

    // Keeps the attach actions of an add or check-in request for the session's next attach.
    void NoteActions(TestServerSession& session, CQMRequest& request);
    // Carries the actions out at once (as a committed changelist's are): false, with the
    // refusal's status and text, when one cannot be, and then none is recorded.
    bool Attach(const CSCMAttachActionList& actions, uint8_t& status, std::string& refusal);
    void AnswerItems(TestServerSession& session, CQMRequest& request);
    void AnswerAttach(TestServerSession& session, CQMRequest& request);

private:
    struct Pending {
        Attachment attachment;
        std::string password;  // checked when the action is carried out
    };
    // Called under the lock.
    bool Accepts(const std::string& login, const std::string& password) const;
    const Item* Find(uint32_t type, uint32_t number) const;
    static Pending Noted(const CSCMAttachAction& action);
    // Records all of them, or none with the first refusal. Called under the lock.
    bool CarryOut(const std::vector<Pending>& actions, uint8_t& status, std::string& refusal);

    mutable std::mutex mutex;
    std::vector<Item> items;
    std::map<std::string, std::string> logins;
    std::map<const TestServerSession*, std::vector<Pending>> pending;
    std::vector<Attachment> attached;
};
