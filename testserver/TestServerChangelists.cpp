#include "testserver/TestServerChangelists.h"

#include <strings.h>

#include <algorithm>
#include <vector>

#include "core/containers/ListWireForms.h"
#include "core/protocol/MessageHeader.h"
#include "core/protocol/StatusCodes.h"
#include "messages/ChangelistMessages.h"
#include "model/CSCMChangelist.h"
#include "testserver/TestServerSession.h"

TestServerChangelists::TestServerChangelists(std::function<std::string(uint32_t)> userOf)
    : userLookup(std::move(userOf)) {}

TestServerChangelists::~TestServerChangelists() = default;

uint32_t TestServerChangelists::Add(const std::string& mainline, const std::string& name,
                                    const std::string& user, const std::string& branch) {
    auto made = std::make_unique<CSCMChangelist>();
    made->name.SetFromUtf8Text(name.c_str());
    made->user.SetFromUtf8Text(user.c_str());
    made->branch.SetFromUtf8Text(branch.c_str());
    made->created.SetNowUtc();
    std::lock_guard<std::mutex> lock(mutex);
    const uint32_t id = nextId++;
    // 0 and 0xFFFFFFFF name no changelist on the wire.
    if (nextId == 0xFFFFFFFFu) nextId = 1;
    made->SetId(int32_t(id));
    changelists[id] = Held{mainline, std::move(made)};
    return id;
}

bool TestServerChangelists::MarkCommitted(uint32_t id) {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = changelists.find(id);
    if (it == changelists.end() || it->second.committedOrder != 0) return false;
    it->second.committedOrder = ++commits;
    return true;
}

void TestServerChangelists::ScriptCreateAnswer(uint32_t id) {
    std::lock_guard<std::mutex> lock(mutex);
    createScripted = true;
    scriptedId = id;
}

std::unique_ptr<CSCMChangelist> TestServerChangelists::Find(uint32_t id) const {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = changelists.find(id);
    if (it == changelists.end()) return nullptr;
    return std::unique_ptr<CSCMChangelist>(it->second.changelist->Clone());
}

void TestServerChangelists::AnswerList(TestServerSession& session, CQMRequest& request) {
    auto& asked = static_cast<CSCMRequestGetChangelists&>(request);
    std::vector<const Held*> found;
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& [id, held] : changelists) {
        if (held.mainline != asked.mainline.GetText()) continue;
        if ((held.committedOrder == 0) != (asked.pendingOnly != 0)) continue;
        if (!asked.user.IsEmpty() &&
            strcasecmp(held.changelist->user.GetText(), asked.user.GetText()) != 0) {
            continue;
        }
        if (asked.changelistId != kNoChangelistId && asked.changelistId != id) continue;
        found.push_back(&held);
    }
    if (!asked.pendingOnly) {
        std::sort(found.begin(), found.end(), [](const Held* a, const Held* b) {
            return a->committedOrder > b->committedOrder;
        });
    }
    size_t first = 0;
    size_t end = found.size();
    if (asked.pageSize != 0) {
        const uint64_t page = asked.pageNumber == 0xFFFFFFFFu ? 0 : asked.pageNumber;
        first = size_t(std::min<uint64_t>(page * asked.pageSize, found.size()));
        end = std::min(found.size(), first + size_t(asked.pageSize));
    }
    auto list = std::make_unique<CSCMChangelistList>();
    for (size_t k = first; k < end; ++k) {
        list->Append(std::unique_ptr<CSCMChangelist>(found[k]->changelist->Clone()));
    }
    CSCMRequestGetChangelistsResp answer;
    answer.changelists.Own(std::move(list));
    session.SendAnswer(request, answer);
}

void TestServerChangelists::AnswerCreate(TestServerSession& session, CQMRequest& request) {
    auto& create = static_cast<CSCMRequestNewNameChangelist&>(request);
    const std::string mainline = create.mainline.GetText();
    const std::string name = create.name.GetText();
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& [id, held] : changelists) {
            if (held.mainline == mainline && held.committedOrder == 0 &&
                strcasecmp(held.changelist->name.GetText(), name.c_str()) == 0) {
                return session.SendGenericAnswer(request, cmdstat::kDuplicateName,
                                                 ("Changelist " + name + " exists.").c_str());
            }
        }
    }
    const std::string user = userLookup ? userLookup(request.sessionId) : std::string();
    CSCMRequestNewNameChangelistResp answer;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (createScripted) {
            answer.SetResultValue(scriptedId);
            return session.SendAnswer(request, answer);
        }
    }
    answer.SetResultValue(Add(mainline, name, user, create.branch.GetText()));
    session.SendAnswer(request, answer);
}

void TestServerChangelists::AnswerRecord(TestServerSession& session, CQMRequest& request) {
    auto& record = static_cast<CSCMRequestAddEditEventInChangelist&>(request);
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = changelists.find(record.changelistId);
    if (it == changelists.end() || it->second.committedOrder != 0) {
        const std::string text = "No such changelist: " + std::to_string(record.changelistId);
        return session.SendGenericAnswer(request, cmdstat::kRecordNotFound, text.c_str());
    }
    if (const CSCMChangelistEventList* events = record.events.Get()) {
        // The events travel through their wire form, which appends them to those held.
        CQMReqBuffer buffer;
        events->Write(buffer);
        buffer.SetCursor(MessageHeader::kSize);
        it->second.changelist->events.Read(buffer);
    }
    session.SendGenericAnswer(request);
}
