#include "testserver/TestServerListings.h"

#include <strings.h>

#include "core/protocol/StatusCodes.h"
#include "messages/BranchAdminMessages.h"
#include "messages/BranchMessages.h"
#include "messages/MainlineMessages.h"
#include "messages/UserMessages.h"
#include "model/CSCMBranch.h"
#include "model/CSCMUserDetail.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerSession.h"

namespace {

CQMString Wire(const std::string& s) {
    CQMString out;
    out.SetFromUtf8Text(s.c_str());
    return out;
}

}  // namespace

TestServerListings::TestServerListings() = default;
TestServerListings::~TestServerListings() = default;

void TestServerListings::AddMainline(const std::string& name, bool inactive) {
    std::lock_guard<std::mutex> lock(mutex);
    mainlines.push_back({name, inactive});
}

void TestServerListings::AddBranch(const std::string& mainline, const CSCMBranch& branch) {
    std::lock_guard<std::mutex> lock(mutex);
    trees[mainline].emplace_back(branch.Clone());
}

void TestServerListings::AddUser(uint32_t id, const std::string& loginName) {
    std::lock_guard<std::mutex> lock(mutex);
    users.push_back({id, loginName});
}

void TestServerListings::Refuse(MessageTypeId typeId, uint8_t status, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex);
    refusals[typeId] = {status, text};
}

void TestServerListings::Install(TestServer& server, bool answerUsers) {
    // True when the request was refused.
    auto refused = [this](TestServerSession& session, CQMRequest& request) {
        const auto it = refusals.find(request.typeId);
        if (it == refusals.end()) return false;
        session.SendGenericAnswer(request, it->second.status, it->second.text.c_str());
        return true;
    };
    server.SetHandler(CSCMRequestGetBaseRepositoryList::kTypeId,
                      [this, refused](TestServerSession& session, CQMRequest& request) {
                          std::lock_guard<std::mutex> lock(mutex);
                          if (refused(session, request)) return;
                          auto& wanted = static_cast<CSCMRequestGetBaseRepositoryList&>(request);
                          auto names = std::make_unique<CQMStringList>();
                          for (const Mainline& m : mainlines) {
                              if (!m.inactive || wanted.includeInactive) names->AddText(m.name.c_str());
                          }
                          CSCMRequestGetBaseRepositoryListResp answer;
                          answer.names.Own(std::move(names));
                          session.SendAnswer(request, answer);
                      });
    server.SetHandler(CSCMRequestGetBranchList::kTypeId, [this, refused](TestServerSession& session,
                                                                         CQMRequest& request) {
        std::lock_guard<std::mutex> lock(mutex);
        if (refused(session, request)) return;
        const std::string path = static_cast<CSCMRequestGetBranchList&>(request).repository.GetText();
        const auto tree = trees.find(path.substr(0, path.find('/')));
        if (tree == trees.end()) {
            return session.SendGenericAnswer(request, cmdstat::kInvalidRepository, "The repository was not found.");
        }
        auto list = std::make_unique<CSCMBranchList>();
        for (const auto& branch : tree->second) {
            list->AddBranch(std::unique_ptr<CSCMBranch>(branch->Clone()));
        }
        CSCMRequestGetBranchListResp answer;
        answer.list.Own(std::move(list));
        session.SendAnswer(request, answer);
    });
    server.SetHandler(CSCMRequestGetBranchProperties::kTypeId, [this, refused](
                                                                    TestServerSession& session,
                                                                    CQMRequest& request) {
        std::lock_guard<std::mutex> lock(mutex);
        if (refused(session, request)) return;
        auto& asked = static_cast<CSCMRequestGetBranchProperties&>(request);
        const auto tree = trees.find(asked.mainline.GetText());
        const CSCMBranch* found = nullptr;
        for (size_t k = 0; tree != trees.end() && !found && k < tree->second.size(); ++k) {
            const CSCMBranch& b = *tree->second[k];
            if (strcasecmp(b.name.GetText(), asked.branch.GetText()) == 0) found = &b;
        }
        if (!found) return session.SendGenericAnswer(request, cmdstat::kInvalidBranch, "Invalid branch.");
        CSCMRequestGetBranchPropertiesResp answer;
        answer.branch.Own(std::unique_ptr<CSCMBranch>(found->Clone()));
        session.SendAnswer(request, answer);
    });
    if (!answerUsers) return;
    server.SetHandler(CSCMRequestGetUserSummaryList::kTypeId,
                      [this, refused](TestServerSession& session, CQMRequest& request) {
                          std::lock_guard<std::mutex> lock(mutex);
                          if (refused(session, request)) return;
                          auto list = std::make_unique<CSCMUserDetailList>();
                          for (const ListedUser& u : users) {
                              auto* user = new CSCMUserDetail;
                              user->SetId(int32_t(u.id));
                              user->loginName = Wire(u.loginName);
                              list->Add(user);
                          }
                          CSCMRequestGetUserSummaryListResp answer;
                          answer.users.Own(std::move(list));
                          session.SendAnswer(request, answer);
                      });
}
