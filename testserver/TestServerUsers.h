#pragma once
// The stand-in server's user administration on top of its logins: the add-user request
// (0x603) makes a user who can log in with the password it carries (status 86 for a name
// that is a user already), and the retrieve-global-users request (0x65E) makes users of
// names in a global user list the test fills (86 for a name that is a user already, 3 for a
// name the global list does not hold; no name is added unless all can be). The details of each
// added user are kept for the tests, never its passwords.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CQMRequest;
class TestServerLogin;
class TestServerSession;

struct StoredUserDetails {
    std::string firstName, initials, lastName, note, company, address;
    std::string trackerUserName;
    bool passwordSet = false;
    std::vector<std::pair<uint32_t, std::string>> phones;  // type, number
    std::vector<std::pair<uint32_t, std::string>> emails;  // type, address
};

class TestServerUsers {
public:
    explicit TestServerUsers(TestServerLogin& login);

    // A user of the global list, with the password it logs in with once retrieved.
    void AddGlobalUser(const std::string& name, const std::string& password);
    // The details the add-user request gave; false for a user it did not add.
    bool Find(const std::string& name, StoredUserDetails& out) const;

    void AnswerSetUserInfo(TestServerSession& session, CQMRequest& request);
    void AnswerRetrieve(TestServerSession& session, CQMRequest& request);

private:
    TestServerLogin& login;
    mutable std::mutex mutex;
    std::map<std::string, std::string> globalUsers;  // name to password
    std::map<std::string, StoredUserDetails> added;
};
