#include "testserver/TestServerTracker.h"

#include "core/protocol/StatusCodes.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/IssueTrackerLinkMessages.h"
#include "model/CSCMAttachAction.h"
#include "model/CSCMExpandedQMCoreItemRecord.h"
#include "testserver/TestServerSession.h"

namespace {

const CSCMAttachActionList* ActionsOf(const CQMRequest& request) {
    if (auto* checkin = dynamic_cast<const CSCMRequestCheckinFile*>(&request)) {
        return &checkin->event.attachActions;
    }
    if (auto* add = dynamic_cast<const CSCMRequestAddFile*>(&request)) {
        return &add->event.attachActions;
    }
    return nullptr;
}

std::string KindName(uint32_t type) {
    switch (type) {
        case kIssueItemDefect:
            return "Defect";
        case kIssueItemRequirement:
            return "Requirement";
        case kIssueItemTestCase:
            return "Test Case";
        default:
            return "Item";
    }
}

}  // namespace

void TestServerTracker::AddItem(const Item& item) {
    std::lock_guard<std::mutex> lock(mutex);
    items.push_back(item);
}

void TestServerTracker::AddLogin(const std::string& login, const std::string& password) {
    std::lock_guard<std::mutex> lock(mutex);
    logins[login] = password;
}

std::vector<TestServerTracker::Attachment> TestServerTracker::Attached() const {
    std::lock_guard<std::mutex> lock(mutex);
    return attached;
}

bool TestServerTracker::Accepts(const std::string& login, const std::string& password) const {
    if (logins.empty()) return true;
    const auto found = logins.find(login);
    return found != logins.end() && found->second == password;
}

const TestServerTracker::Item* TestServerTracker::Find(uint32_t type, uint32_t number) const {
    for (const Item& item : items) {
        if (item.type == type && item.number == number) return &item;
    }
    return nullptr;
}

TestServerTracker::Pending TestServerTracker::Noted(const CSCMAttachAction& action) {
    Pending noted;
    noted.attachment.type = action.itemType;
    noted.attachment.number = action.itemNumber;
    noted.attachment.key = action.itemKey;
    noted.attachment.filePath = action.filePath.GetText();
    noted.attachment.trackerLogin = action.trackerLogin.GetText();
    noted.attachment.text = action.comment.GetText();
    noted.attachment.connection = action.connection.GetConnectionName().GetText();
    noted.password = action.GetTrackerPassword().GetText();
    return noted;
}

void TestServerTracker::NoteActions(TestServerSession& session, CQMRequest& request) {
    const CSCMAttachActionList* actions = ActionsOf(request);
    if (!actions) return;
    std::lock_guard<std::mutex> lock(mutex);
    for (uint32_t n = 1; n <= actions->GetCount(); ++n) {
        if (const CSCMAttachAction* action = actions->ActionAt(n)) {
            pending[&session].push_back(Noted(*action));
        }
    }
}

bool TestServerTracker::Attach(const CSCMAttachActionList& actions, uint8_t& status,
                               std::string& refusal) {
    std::vector<Pending> taken;
    for (uint32_t n = 1; n <= actions.GetCount(); ++n) {
        if (const CSCMAttachAction* action = actions.ActionAt(n)) taken.push_back(Noted(*action));
    }
    std::lock_guard<std::mutex> lock(mutex);
    return CarryOut(taken, status, refusal);
}

bool TestServerTracker::CarryOut(const std::vector<Pending>& taken, uint8_t& status,
                                 std::string& refusal) {
    status = cmdstat::kOk;
    for (const Pending& p : taken) {
        const Attachment& a = p.attachment;
        const std::string name = KindName(a.type) + " # " + std::to_string(a.number);
        const Item* item = Find(a.type, a.number);
        if (!Accepts(a.trackerLogin, p.password)) {
            status = cmdstat::kInvalidPassword;
            refusal = "The Quillmark login was refused for " + name + ".";
        } else if (!item) {
            status = cmdstat::kRecordNotFound;
            refusal = name + " does not exist.";
        } else if (item->locked) {
            status = cmdstat::kCheckedOutByOther;
            refusal = name + " is locked by another user.";
        }
        if (status != cmdstat::kOk) return false;
    }
    for (const Pending& p : taken) attached.push_back(p.attachment);
    return true;
}

void TestServerTracker::AnswerItems(TestServerSession& session, CQMRequest& request) {
    auto* asked = dynamic_cast<CSCMRequestFetchQMCoreItemDataForAttach*>(&request);
    if (!asked) return session.SendGenericAnswer(request, cmdstat::kInvalidParameter);
    CSCMRequestFetchQMCoreItemDataForAttachResp answer;
    auto list = std::make_unique<CSCMExpandedQMCoreItemRecordList>();
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!Accepts(asked->trackerUserName.GetText(), asked->trackerPassword.GetText())) {
            return session.SendGenericAnswer(request, cmdstat::kInvalidPassword,
                                             "The Quillmark login was refused.");
        }
        for (const Item& item : items) {
            if (item.type != asked->itemKind) continue;
            auto record = std::make_unique<CSCMExpandedQMCoreItemRecord>();
            record->itemType = item.type;
            record->itemKey = item.key;
            record->itemNumber = item.number;
            record->summary.SetFromUtf8Text(item.summary.c_str());
            record->description.SetFromUtf8Text(item.description.c_str());
            record->locked = item.locked ? 1 : 0;
            list->Append(std::move(record));
        }
    }
    answer.items.Own(std::move(list));
    session.SendAnswer(request, answer);
}

void TestServerTracker::AnswerAttach(TestServerSession& session, CQMRequest& request) {
    uint8_t status = cmdstat::kOk;
    std::string refusal;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const std::vector<Pending> taken = std::move(pending[&session]);
        pending.erase(&session);
        CarryOut(taken, status, refusal);
    }
    session.SendGenericAnswer(request, status, refusal.c_str());
}
