#include "testserver/TestServerLabels.h"

#include "core/protocol/StatusCodes.h"
#include "core/time/COVDateTime.h"
#include "messages/LabelMessages.h"
#include "testserver/TestServerSession.h"

TestServerLabels::TestServerLabels(TestServer& owner) : server(owner) {
    server.SetHandler(CSCMRequestUpdateLabel::kTypeId,
                      [this](TestServerSession& s, CQMRequest& r) { AnswerUpdate(s, r); });
    server.SetHandler(CSCMRequestDeleteLabel::kTypeId,
                      [this](TestServerSession& s, CQMRequest& r) { AnswerDelete(s, r); });
    server.SetHandler(CSCMRequestLabelFileOrDirectory::kTypeId,
                      [this](TestServerSession& s, CQMRequest& r) { AnswerApply(s, r); });
    server.SetHandler(CSCMRequestGetEnhancedLabelList::kTypeId,
                      [this](TestServerSession& s, CQMRequest& r) { AnswerList(s, r); });
}

void TestServerLabels::SetUserLookup(std::function<std::string(uint32_t)> userOf) {
    std::lock_guard<std::mutex> lock(mutex);
    userLookup = std::move(userOf);
}

bool TestServerLabels::Add(const std::string& mainline, const std::string& branch,
                           const std::string& name, const StoredLabel& label) {
    std::lock_guard<std::mutex> lock(mutex);
    return labels.emplace(Key{mainline, branch, name}, label).second;
}

void TestServerLabels::AnswerList(TestServerSession& session, CQMRequest& request) {
    const std::unique_ptr<CSCMRequestGetEnhancedLabelList> asked =
        LastReceivedAs<CSCMRequestGetEnhancedLabelList>(server);
    if (!asked) return session.SendGenericAnswer(request, 1, "Bad label list request.");
    const std::string mainline = asked->mainline.GetText();
    auto list = std::make_unique<CSCMEnhancedLabelList>();
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& [key, stored] : labels) {
            const auto& [labelMainline, branch, name] = key;
            if (labelMainline != mainline) continue;
            auto* label = new CSCMEnhancedLabel;
            label->name.SetFromUtf8Text(name.c_str());
            label->description.SetFromUtf8Text(stored.description.c_str());
            label->hidden = stored.hidden ? 1 : 0;
            label->owner.SetFromUtf8Text(stored.owner.c_str());
            label->created.SetRaw(stored.created, stored.created != 0);
            label->branchId = stored.listedBranchId.value_or(branch.empty() ? 0xFFFFFFFFu : 1u);
            const std::string branchName = stored.listedBranchName.value_or(
                branch.empty() ? "Global for mainline " + mainline : branch);
            label->branchName.SetFromUtf8Text(branchName.c_str());
            list->Add(label);
        }
    }
    CSCMRequestGetEnhancedLabelListResp answer;
    answer.labels.Own(std::move(list));
    session.SendAnswer(request, answer);
}

void TestServerLabels::AnswerApply(TestServerSession& session, CQMRequest& request) {
    const std::unique_ptr<CSCMRequestLabelFileOrDirectory> apply =
        LastReceivedAs<CSCMRequestLabelFileOrDirectory>(server);
    bool known = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& held : labels) {
            known = known || (apply && std::get<2>(held.first) == apply->labelName.GetText());
        }
    }
    if (!known) {
        session.SendGenericAnswer(request, kNoSuchLabelStatus, "The label was not found.");
        return;
    }
    session.SendGenericAnswer(request);
}

bool TestServerLabels::Add(const std::string& mainline, const std::string& branch,
                           const std::string& name, const std::string& description,
                           bool hidden) {
    std::lock_guard<std::mutex> lock(mutex);
    StoredLabel label;
    label.description = description;
    label.hidden = hidden;
    return labels.emplace(Key{mainline, branch, name}, label).second;
}

bool TestServerLabels::Find(const std::string& mainline, const std::string& branch,
                            const std::string& name, StoredLabel& out) const {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = labels.find(Key{mainline, branch, name});
    if (it == labels.end()) return false;
    out = it->second;
    return true;
}

size_t TestServerLabels::Count() const {
    std::lock_guard<std::mutex> lock(mutex);
    return labels.size();
}

void TestServerLabels::AnswerUpdate(TestServerSession& session, CQMRequest& request) {
    const std::unique_ptr<CSCMRequestUpdateLabel> update =
        LastReceivedAs<CSCMRequestUpdateLabel>(server);
    if (!update || update->create == update->rename) {
        session.SendGenericAnswer(request, cmdstat::kInvalidRepository, "Bad label request.");
        return;
    }
    const std::string mainline = update->mainline.GetText();
    const std::string branch = update->branch.GetText();
    const std::string name = update->labelName.GetText();
    std::lock_guard<std::mutex> lock(mutex);
    if (labels.count(Key{mainline, branch, name})) {
        session.SendGenericAnswer(request, kLabelExistsStatus, "The label already exists.");
        return;
    }
    if (update->create) {
        StoredLabel made;
        made.description = update->description.GetText();
        made.hidden = update->hidden != 0;
        if (userLookup) made.owner = userLookup(request.sessionId);
        COVDateTime now;
        now.SetNowUtc();
        made.created = now.GetValue();
        labels[Key{mainline, branch, name}] = made;
    } else {
        const auto old = labels.find(Key{mainline, branch, update->currentName.GetText()});
        if (old == labels.end()) {
            session.SendGenericAnswer(request, kNoSuchLabelStatus, "The label was not found.");
            return;
        }
        const StoredLabel kept = old->second;
        labels.erase(old);
        labels[Key{mainline, branch, name}] = kept;
    }
    session.SendGenericAnswer(request);
}

void TestServerLabels::AnswerDelete(TestServerSession& session, CQMRequest& request) {
    const std::unique_ptr<CSCMRequestDeleteLabel> removal =
        LastReceivedAs<CSCMRequestDeleteLabel>(server);
    std::lock_guard<std::mutex> lock(mutex);
    if (!removal || labels.erase(Key{removal->mainline.GetText(), removal->branch.GetText(),
                                     removal->labelName.GetText()}) == 0) {
        session.SendGenericAnswer(request, kNoSuchLabelStatus, "The label was not found.");
        return;
    }
    session.SendGenericAnswer(request);
}
