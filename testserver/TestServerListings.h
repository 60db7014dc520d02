#pragma once
// The stand-in server's answers to the listing requests: the mainline names (0x60A), the
// branch tree of a mainline (0x61F, found by the first component of the repository path), the
// properties of one branch of that tree (0x646, found by name ignoring case; an unknown one is
// refused with status 45) and the user summary list (0x6C0). A test fills the records it wants
// listed; a status set for a request type makes the server refuse that request with it.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/protocol/CQMRequestResponse.h"

class CSCMBranch;
class TestServer;

struct ListedUser {
    uint32_t id = 0;
    std::string loginName;
};

class TestServerListings {
public:
    TestServerListings();
    ~TestServerListings();

    // Mainlines: the active ones are listed always, the inactive ones when asked for.
    void AddMainline(const std::string& name, bool inactive = false);
    // The branch record goes to the tree of that mainline, in the order added.
    void AddBranch(const std::string& mainline, const CSCMBranch& branch);
    void AddUser(uint32_t id, const std::string& loginName);
    // Refuses every request of that type with the status and text.
    void Refuse(MessageTypeId typeId, uint8_t status, const std::string& text);

    // answerUsers false leaves the user summary list to another part of the server.
    void Install(TestServer& server, bool answerUsers = true);


private:
    struct Mainline {
        std::string name;
        bool inactive = false;
    };
    struct Refusal {
        uint8_t status = 0;
        std::string text;
    };

    std::mutex mutex;
    std::vector<Mainline> mainlines;
    std::map<std::string, std::vector<std::unique_ptr<CSCMBranch>>> trees;
    std::vector<ListedUser> users;
    std::map<MessageTypeId, Refusal> refusals;
};
