/*
 * Holds mainline names, a branch tree for each mainline and the security modes set for branches,
 * and builds the listing answers from them. One mutex guards all three. Records are cloned on the
 * way in and again on the way out, so neither the test nor an answer shares an object with the
 * trees. Mainline keys of the trees are matched exactly, while branch names are compared ignoring
 * case.
 */
#include "testserver/TestServerListings.h"

#include <strings.h>

#include <cctype>

#include "core/protocol/StatusCodes.h"
#include "messages/BranchAdminMessages.h"
#include "messages/BranchMessages.h"
#include "messages/MainlineMessages.h"
#include "model/CSCMBranch.h"
#include "testserver/TestServerSession.h"

// Constructor and destructor are defined here because the header only forward-declares CSCMBranch,
// and destroying the unique_ptrs in the trees needs the complete type.
TestServerListings::TestServerListings() = default;
TestServerListings::~TestServerListings() = default;

void TestServerListings::AddMainline(const std::string& name, bool inactive) {
    std::lock_guard<std::mutex> lock(mutex);
    mainlines.push_back({name, inactive});
}

// The first branch of a mainline creates its tree. AddMainline does not, so a mainline that is
// merely named has no tree to list.
void TestServerListings::AddBranch(const std::string& mainline, const CSCMBranch& branch) {
    std::lock_guard<std::mutex> lock(mutex);
    trees[mainline].emplace_back(branch.Clone());
}

bool TestServerListings::ChangeBranch(const std::string& mainline, const std::string& name,
                                      const std::function<void(CSCMBranch&)>& change) {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& branch : trees[mainline]) {
        if (strcasecmp(branch->name.GetText(), name.c_str()) != 0) continue;
        // The callback edits the stored record in place with the mutex held, so it must not call
        // this object's methods that lock. Only the first record of the name is changed.
        change(*branch);
        return true;
    }
    return false;
}

bool TestServerListings::DropBranch(const std::string& mainline, const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    auto& tree = trees[mainline];
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        if (strcasecmp((*it)->name.GetText(), name.c_str()) != 0) continue;
        // The iterator is invalid after the erase, so the loop must end here; a second record of
        // the same name would stay.
        tree.erase(it);
        return true;
    }
    return false;
}

void TestServerListings::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    mainlines.clear();
    trees.clear();
}

void TestServerListings::AnswerMainlines(TestServerSession& session, CQMRequest& request) {
    // The cast is unchecked: the caller must pass this handler only requests of this class. The
    // same holds for the branch list and branch properties below.
    auto& wanted = static_cast<CSCMRequestGetBaseRepositoryList&>(request);
    auto names = std::make_unique<CQMStringList>();
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const Mainline& m : mainlines) {
            if (!m.inactive || wanted.includeInactive) names->AddText(m.name.c_str());
        }
    }
    CSCMRequestGetBaseRepositoryListResp answer;
    answer.names.Own(std::move(names));
    session.SendAnswer(request, answer);
}

void TestServerListings::AnswerBranches(TestServerSession& session, CQMRequest& request) {
    const std::string path = static_cast<CSCMRequestGetBranchList&>(request).repository.GetText();
    auto list = std::make_unique<CSCMBranchList>();
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Only the first component picks the tree: "main/src/lib" looks up "main", and a path
        // without a slash is used whole.
        const auto tree = trees.find(path.substr(0, path.find('/')));
        if (tree == trees.end()) {
            return session.SendGenericAnswer(request, cmdstat::kInvalidRepository,
                                             ("Repository " + path + " not found.").c_str());
        }
        for (const auto& branch : tree->second) {
            // The list takes ownership of what it is given, so it gets a clone and the tree keeps
            // its record for the next request.
            list->AddBranch(std::unique_ptr<CSCMBranch>(branch->Clone()));
        }
    }
    CSCMRequestGetBranchListResp answer;
    answer.list.Own(std::move(list));
    session.SendAnswer(request, answer);
}

namespace {

// Lower case makes the key match however the branch is spelled: "Main" and "Dev" give "main|dev".
// The cast to unsigned char is needed because tolower is undefined for negative char values.
std::string SecurityKey(const CQMString& mainline, const CQMString& branch) {
    std::string key = std::string(mainline.GetText()) + "|" + branch.GetText();
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

void TestServerListings::AnswerBranchProperties(TestServerSession& session, CQMRequest& request) {
    auto& asked = static_cast<CSCMRequestGetBranchProperties&>(request);
    std::unique_ptr<CSCMBranch> found;
    // This default is what is reported for a branch whose mode was never set.
    uint32_t securityMode = kSecurityOfAllBranches;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto tree = trees.find(asked.mainline.GetText());
        // The test for a missing tree comes first, so tree->second is not touched when the
        // mainline is unknown; found then stays null and the request is refused as an invalid
        // branch.
        for (size_t k = 0; tree != trees.end() && !found && k < tree->second.size(); ++k) {
            const CSCMBranch& b = *tree->second[k];
            // Cloned under the lock because the answer is built after it is released, when the
            // stored record may be changed or dropped.
            if (strcasecmp(b.name.GetText(), asked.branch.GetText()) == 0) found.reset(b.Clone());
        }
        const auto mode = securityModes.find(SecurityKey(asked.mainline, asked.branch));
        if (mode != securityModes.end()) securityMode = mode->second;
    }
    if (!found) {
        return session.SendGenericAnswer(request, cmdstat::kInvalidBranch, "Invalid branch.");
    }
    CSCMRequestGetBranchPropertiesResp answer;
    answer.branch.Own(std::move(found));
    answer.securityMode = securityMode;
    session.SendAnswer(request, answer);
}

void TestServerListings::AnswerSetBranchProperties(TestServerSession& session,
                                                   CQMRequest& request) {
    auto* change = dynamic_cast<CSCMRequestSetBranchProperties*>(&request);
    if (!change) return session.SendGenericAnswer(request, cmdstat::kInvalidParameter);
    const CSCMRequestSetBranchProperties& asked = *change;
    // Held until the answer is sent, since found points into the tree and the mode must be stored
    // for a branch that still exists.
    std::lock_guard<std::mutex> lock(mutex);
    const auto tree = trees.find(asked.mainline.GetText());
    const CSCMBranch* found = nullptr;
    for (size_t k = 0; tree != trees.end() && !found && k < tree->second.size(); ++k) {
        const CSCMBranch& b = *tree->second[k];
        if (strcasecmp(b.name.GetText(), asked.branch.GetText()) == 0) found = &b;
    }
    if (!found) {
        return session.SendGenericAnswer(request, cmdstat::kInvalidBranch, "Invalid branch.");
    }
    // Checked before anything is stored, so a refused request leaves the earlier mode in place.
    if (found->IsMainline() && asked.securityMode == kParentBranchSecurity) {
        return session.SendGenericAnswer(request, cmdstat::kInvalidParameter,
                                         "A mainline branch has no parent branch.");
    }
    securityModes[SecurityKey(asked.mainline, asked.branch)] = asked.securityMode;
    session.SendGenericAnswer(request);
}
