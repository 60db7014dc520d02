#include "testserver/TestServerUsers.h"

#include "core/protocol/CPhoneNumber.h"
#include "core/text/CQMStringList.h"
#include "messages/GetCmdStatText.h"
#include "messages/GlobalUserMessages.h"
#include "messages/UserMessages.h"
#include "testserver/TestServerLogin.h"
#include "testserver/TestServerSession.h"

namespace {

constexpr const char* kDuplicateText = "The user already exists.";

template <class List>
std::vector<std::pair<uint32_t, std::string>> Contacts(const List& list) {
    std::vector<std::pair<uint32_t, std::string>> out;
    for (uint32_t k = 1; k <= list.GetCount(); ++k) {
        if (const auto* entry = list.At(k)) out.emplace_back(entry->kind, entry->text.GetText());
    }
    return out;
}

}  // namespace

TestServerUsers::TestServerUsers(TestServerLogin& logins) : login(logins) {}

void TestServerUsers::AddGlobalUser(const std::string& name, const std::string& password) {
    std::lock_guard<std::mutex> lock(mutex);
    globalUsers[name] = password;
}

bool TestServerUsers::Find(const std::string& name, StoredUserDetails& out) const {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = added.find(name);
    if (it == added.end()) return false;
    out = it->second;
    return true;
}

void TestServerUsers::AnswerSetUserInfo(TestServerSession& session, CQMRequest& request) {
    auto* info = dynamic_cast<CSCMRequestSetUserInfo*>(&request);
    if (!info) return session.SendGenericAnswer(request, cmdstat::kGeneral, "Bad user request.");
    const std::string name = info->userName.GetText();
    if (name.empty()) {
        return session.SendGenericAnswer(request, cmdstat::kInvalidParameter, "No user name.");
    }
    TestServerUser user{name, info->setPassword ? info->password.GetText() : "", false};
    if (!login.AddNewUser(std::move(user))) {
        return session.SendGenericAnswer(request, cmdstat::kDuplicateUser, kDuplicateText);
    }
    StoredUserDetails details;
    details.firstName = info->firstName.GetText();
    details.initials = info->initials.GetText();
    details.lastName = info->lastName.GetText();
    details.note = info->note.GetText();
    details.company = info->company.GetText();
    details.address = info->address.GetText();
    details.trackerUserName = info->trackerUserName.GetText();
    details.passwordSet = info->setPassword != 0;
    details.phones = Contacts(info->phoneNumbers);
    details.emails = Contacts(info->emailAddresses);
    {
        std::lock_guard<std::mutex> lock(mutex);
        added[name] = std::move(details);
    }
    session.SendGenericAnswer(request);
}

void TestServerUsers::AnswerRetrieve(TestServerSession& session, CQMRequest& request) {
    auto* retrieve = dynamic_cast<CSCMRequestRetrieveGlobalUsers*>(&request);
    const CQMStringList* names = retrieve ? retrieve->userNames.Get() : nullptr;
    if (!names || names->GetCount() == 0) {
        return session.SendGenericAnswer(request, cmdstat::kInvalidParameter, "No user names.");
    }
    std::vector<TestServerUser> users;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (uint32_t k = 1; k <= names->GetCount(); ++k) {
            const CQMString* text = names->StringAt(k);
            const std::string name = text ? text->GetText() : "";
            if (login.HasUser(name)) {
                return session.SendGenericAnswer(request, cmdstat::kDuplicateUser, kDuplicateText);
            }
            const auto global = globalUsers.find(name);
            if (global == globalUsers.end()) {
                return session.SendGenericAnswer(request, cmdstat::kUnknownUser,
                                                 ("No global user " + name + ".").c_str());
            }
            users.push_back({name, global->second, false});
        }
    }
    for (TestServerUser& user : users) login.AddNewUser(std::move(user));
    session.SendGenericAnswer(request);
}
