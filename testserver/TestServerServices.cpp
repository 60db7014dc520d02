#include "testserver/TestServerServices.h"

#include <cctype>
#include <vector>

#include "core/protocol/StatusCodes.h"
#include "messages/IssueTrackerLinkMessages.h"
#include "messages/MainlineMessages.h"
#include "messages/PropertyMessages.h"
#include "messages/RepositoryIdMessages.h"
#include "messages/UserMessages.h"
#include "model/CRepositoryObj.h"
#include "model/CSCMOptions.h"
#include "model/CSCMQMProRepositoryIntegration.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerSession.h"

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Key(const std::string& branch, const std::string& path) {
    return Lower(branch) + "|" + Lower(path);
}

// The repository a property request names: the parent path with the item, or the parent
// itself for the item "/".
std::string RequestedPath(const CSCMRequestProperty& request) {
    std::string parent = request.parentPath.GetText();
    const std::string item = request.itemName.GetText();
    if (item == "/") {
        while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
        return parent;
    }
    return parent + item;
}

}  // namespace

TestServerServices::TestServerServices(const TestServerRepository& files,
                                       std::function<std::string(uint32_t)> userOf)
    : repository(files), userLookup(std::move(userOf)) {}
TestServerServices::~TestServerServices() = default;

void TestServerServices::AddRepository(const std::string& branch, const std::string& path,
                                       const std::string& workingDirectory) {
    std::lock_guard<std::mutex> lock(mutex);
    workingDirectories[Key(branch, path)] = workingDirectory;
}

void TestServerServices::SetMoved(const std::string& uuid, uint32_t id, const std::string& branch,
                                  const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    moved[Lower(uuid) + "|" + std::to_string(id)] = {branch, path};
}

void TestServerServices::SetOptions(std::unique_ptr<CSCMOptions> value) {
    std::lock_guard<std::mutex> lock(mutex);
    options = std::move(value);
}

void TestServerServices::SetIntegration(const std::string& branch, const std::string& path,
                                        const CSCMQMProRepositoryIntegration& settings) {
    std::lock_guard<std::mutex> lock(mutex);
    auto& held = integrations[Key(branch, path)];
    held = std::make_unique<CSCMQMProRepositoryIntegration>();
    held->CopyFrom(settings);
}

void TestServerServices::AddConnection(const std::string& name, const std::string& address,
                                       int32_t port) {
    std::lock_guard<std::mutex> lock(mutex);
    connections.push_back({name, address, port});
}

void TestServerServices::AddUser(const std::string& login, const std::string& trackerLogin,
                                 const std::string& trackerPassword, uint32_t id) {
    std::lock_guard<std::mutex> lock(mutex);
    users.push_back({login, trackerLogin, trackerPassword, id});
}

void TestServerServices::SetRemovedRepositories(
    std::function<std::vector<std::string>(const std::string&, const std::string&)> lookup) {
    std::lock_guard<std::mutex> lock(mutex);
    removedRepositories = std::move(lookup);
}

void TestServerServices::RefuseMissingItem(TestServerSession& session, CQMRequest& request,
                                           const std::string& fullPath) {
    session.SendGenericAnswer(request, cmdstat::kRecordNotFound,
                              ("No such file or repository: " + fullPath).c_str());
}

std::string TestServerServices::ParentOfItem(const CSCMRequestProperty& request) {
    const std::string item = request.itemName.GetText();
    if (item.empty() || item == "/") return std::string();
    std::string parent = request.parentPath.GetText();
    while (!parent.empty() && parent.back() == '/') parent.pop_back();
    return parent;
}

bool TestServerServices::FindWorkingDirectory(const std::string& branch, const std::string& path,
                                              const std::string& user, std::string& out) {
    const auto found = workingDirectories.find(Key(branch, path));
    if (found == workingDirectories.end())
        return repository.WorkingDirectoryOf(branch, path, user, out);
    out = found->second;
    return true;
}

void TestServerServices::AnswerProperty(TestServerSession& session, CQMRequest& request) {
    auto* property = dynamic_cast<CSCMRequestProperty*>(&request);
    if (!property) return session.SendGenericAnswer(request, cmdstat::kInvalidRepository);
    const std::string path = RequestedPath(*property);
    const std::string branch = property->branch.GetText();
    const std::string user = userLookup ? userLookup(request.sessionId) : std::string();
    std::string directory;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!FindWorkingDirectory(branch, path, user, directory)) {
            // The request of a file is the request of a repository lookup too: what a known
            // repository lacks is a missing item, named (a lookup follows a moved repository
            // after either status).
            const std::string parent = ParentOfItem(*property);
            std::string ignored;
            if (!parent.empty() && FindWorkingDirectory(branch, parent, user, ignored)) {
                return RefuseMissingItem(session, request, path);
            }
            return session.SendGenericAnswer(request, cmdstat::kInvalidRepository,
                                             "Invalid repository");
        }
    }
    CSCMRequestPropertyResp answer;
    auto record = std::make_unique<CRepositoryObjStub>();
    RepositoryContents contents;
    if (repository.Contents(branch, path, contents)) {
        record->name = path.substr(path.rfind('/') + 1).c_str();
        record->comment.SetFromUtf8Text(contents.notes.c_str());
        for (const RepositoryContents::File& held : contents.files) {
            auto file = std::make_unique<CRepositoryFile>();
            file->name.SetFromUtf8Text(held.name.c_str());
            file->SetDeleted(held.removed);
            record->files.Append(std::move(file));
        }
        std::vector<std::string> removed;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (removedRepositories) removed = removedRepositories(branch, path);
        }
        for (const auto* names : {&contents.subRepositories, &removed}) {
            for (const std::string& name : *names) {
                auto sub = std::make_unique<CRepositoryObj>();
                sub->name.SetFromUtf8Text(name.c_str());
                sub->SetDeleted(names == &removed);
                record->subRepositories.Append(std::move(sub));
            }
        }
    }
    {
        // The settings in force: the repository's own, else the nearest parent's.
        std::lock_guard<std::mutex> lock(mutex);
        std::string line = path;
        while (!line.empty()) {
            auto found = integrations.find(Key(branch, line));
            if (found != integrations.end()) {
                record->integration.CopyFrom(*found->second);
                record->inheritIntegration = line == path ? 0 : 1;
                break;
            }
            const size_t slash = line.rfind('/');
            line = slash == std::string::npos ? std::string() : line.substr(0, slash);
        }
    }
    answer.repository.Own(std::move(record));
    answer.fullPath.SetFromUtf8Text(path.c_str());
    answer.branch.Assign(property->branch);
    answer.workingDirectory.SetFromUtf8Text(directory.c_str());
    session.SendAnswer(request, answer);
}

void TestServerServices::AnswerPathFromId(TestServerSession& session, CQMRequest& request) {
    auto* byId = dynamic_cast<CSCMRequestGetPathFromID*>(&request);
    Location location;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = byId ? moved.find(Lower(byId->mainlineUuid.GetText()) + "|" +
                                       std::to_string(byId->branchRepositoryId))
                          : moved.end();
        if (found == moved.end())
            return session.SendGenericAnswer(request, cmdstat::kRecordNotFound);
        location = found->second;
    }
    CSCMRequestGetPathFromIDResp answer;
    answer.branch.SetFromUtf8Text(location.branch.c_str());
    answer.repositoryPath.SetFromUtf8Text(location.path.c_str());
    session.SendAnswer(request, answer);
}

void TestServerServices::AnswerOptions(TestServerSession& session, CQMRequest& request) {
    CSCMRequestGetSCMOptionsResp answer;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (options) answer.options.Borrow(options.get());
        session.SendAnswer(request, answer);
    }
}

void TestServerServices::AnswerConnections(TestServerSession& session, CQMRequest& request) {
    CSCMRequestFetchQMDatabaseConfigurationListResp answer;
    auto list = std::make_unique<CSCMQMDatabaseConfigurationList>();
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const Connection& c : connections) {
            auto record = std::make_unique<CSCMQMDatabaseConfiguration>();
            record->SetName(CQMString(c.name.c_str()));
            record->SetServerAddress(CQMString(c.address.c_str()));
            record->SetServerPort(c.port);
            list->Append(std::move(record));
        }
    }
    answer.connections.Own(std::move(list));
    session.SendAnswer(request, answer);
}

void TestServerServices::AnswerUsers(TestServerSession& session, CQMRequest& request) {
    auto* query = dynamic_cast<CSCMRequestGetUserSummaryList*>(&request);
    const std::string wanted = query ? Lower(query->userName.GetText()) : "";
    CSCMRequestGetUserSummaryListResp answer;
    auto list = std::make_unique<CSCMUserDetailList>();
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const User& u : users) {
            if (!wanted.empty() && Lower(u.login) != wanted) continue;
            auto* user = new CSCMUserDetail;
            user->SetId(int32_t(u.id));
            user->loginName.SetFromUtf8Text(u.login.c_str());
            user->trackerLoginName.SetFromUtf8Text(u.trackerLogin.c_str());
            user->trackerPassword.SetFromUtf8Text(u.trackerPassword.c_str());
            list->AppendPointer(user);
        }
    }
    answer.users.Own(std::move(list));
    session.SendAnswer(request, answer);
}
