#pragma once
// The stand-in server's answers to the lookups the command base makes for many commands: the
// properties of a repository (with the user's working directory for it), the current branch
// and path of a repository known by mainline UUID and id, the server options, the
// issue-tracker connections and the user summaries with their tracker logins. Tests fill the
// tables before clients connect; names of branches and repositories compare ignoring case.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CQMRequest;
class CSCMRequestProperty;
class CSCMOptions;
class CSCMQMProRepositoryIntegration;
class TestServerRepository;
class TestServerSession;

class TestServerServices {
public:
    // It answers Property (0x62C), GetPathFromID (0x6E8), GetSCMOptions (0x610),
    // FetchQMDatabaseConfigurationList (0x61B) and GetUserSummaryList (0x6C0).
    // A repository the tables do not name is looked up in the repository, with the working
    // directory it records for the request's user (userOf: session id to user name).
    TestServerServices(const TestServerRepository& files,
                       std::function<std::string(uint32_t)> userOf);
    ~TestServerServices();

    // A repository in a branch, with the working directory the server records for the user
    // (empty: none). Asking for a repository that is not here gives status 1.
    void AddRepository(const std::string& branch, const std::string& path,
                       const std::string& workingDirectory);
    // Where the repository of that mainline UUID and id lives now.
    void SetMoved(const std::string& uuid, uint32_t id, const std::string& branch,
                  const std::string& path);
    // The options the server answers with; without any, the answer holds none.
    void SetOptions(std::unique_ptr<CSCMOptions> options);
    // The repository's own issue-tracker settings; its sub-repositories inherit them unless
    // they have their own. A repository with none in its line answers the defaults.
    void SetIntegration(const std::string& branch, const std::string& path,
                        const CSCMQMProRepositoryIntegration& settings);
    void AddConnection(const std::string& name, const std::string& address, int32_t port);
    // A user summary with its record id and tracker login; a second user of the same name
    // makes the answer hold two.
    void AddUser(const std::string& login, const std::string& trackerLogin = "",
                 const std::string& trackerPassword = "", uint32_t id = 0);

    // Where the structure keeps removed repositories: the names of those directly below a
    // repository of a branch, shown as deleted sub-repositories of its record.
    void SetRemovedRepositories(
        std::function<std::vector<std::string>(const std::string& branch, const std::string& path)>
            lookup);

    // A repository the repository holds is described with what it holds: its notes, its files
    // with their removed marks and its direct sub-repositories, removed ones included. An item
    // that a known repository does not hold is refused with status 6 naming it, as a server
    // answers a missing item; status 1 is for a repository whose parent is unknown too.
    void AnswerProperty(TestServerSession& session, CQMRequest& request);
    // The answer to a property request for an item that its repository does not hold.
    static void RefuseMissingItem(TestServerSession& session, CQMRequest& request,
                                  const std::string& fullPath);
    // The repository that holds the item a property request names ("Main/src" for the item
    // "a.c" of "Main/src/"); "" when the request names no item of a repository.
    static std::string ParentOfItem(const CSCMRequestProperty& request);
    void AnswerPathFromId(TestServerSession& session, CQMRequest& request);
    void AnswerOptions(TestServerSession& session, CQMRequest& request);
    void AnswerConnections(TestServerSession& session, CQMRequest& request);
    void AnswerUsers(TestServerSession& session, CQMRequest& request);

private:
    struct Connection {
        std::string name;
        std::string address;
        int32_t port;
    };
    struct User {
        std::string login;
        std::string trackerLogin;
        std::string trackerPassword;
        uint32_t id;
    };
    struct Location {
        std::string branch;
        std::string path;
    };

    // The working directory of a repository the tables or the repository hold; false for
    // any other. Called under the lock.
    bool FindWorkingDirectory(const std::string& branch, const std::string& path,
                              const std::string& user, std::string& out);

    const TestServerRepository& repository;
    std::function<std::string(uint32_t)> userLookup;
    std::function<std::vector<std::string>(const std::string&, const std::string&)>
        removedRepositories;
    std::mutex mutex;
    std::map<std::string, std::string> workingDirectories;  // key: branch "|" path, lower case
    std::map<std::string, Location> moved;                  // key: uuid "|" id
    std::unique_ptr<CSCMOptions> options;
    std::map<std::string, std::unique_ptr<CSCMQMProRepositoryIntegration>> integrations;
    std::vector<Connection> connections;
    std::vector<User> users;
};
