#include "testserver/TestServerLabels.h"

#include "core/protocol/StatusCodes.h"
#include "messages/LabelMessages.h"
#include "testserver/TestServerSession.h"

TestServerLabels::TestServerLabels(TestServer& owner) : server(owner) {
    server.SetHandler(CSCMRequestUpdateLabel::kTypeId,
                      [this](TestServerSession& s, CQMRequest& r) { AnswerUpdate(s, r); });
    server.SetHandler(CSCMRequestDeleteLabel::kTypeId,
                      [this](TestServerSession& s, CQMRequest& r) { AnswerDelete(s, r); });
    server.SetHandler(CSCMRequestLabelFileOrDirectory::kTypeId,
                      [this](TestServerSession& s, CQMRequest& r) { AnswerApply(s, r); });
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
    return labels.emplace(Key{mainline, branch, name}, StoredLabel{description, hidden}).second;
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
        labels[Key{mainline, branch, name}] =
            StoredLabel{update->description.GetText(), update->hidden != 0};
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
