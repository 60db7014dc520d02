#pragma once
// The stand-in server's labels: each mainline's labels by name and scope (global to the
// mainline, or one branch), with description, hidden mark, owner and creation time, and the
// labels on the versions of the repository's files. It answers the create and rename forms of
// the update-label request (0x6D4), the delete-label request (0x6D5), the label request of
// files (0x625) and the label list of a mainline (0x6DA; a global label comes with no branch
// id and the branch name "Global for mainline " and the mainline's name, unless the test gave
// it others).
// A second label of a name in one scope is refused as a duplicate name (82), a label it does
// not hold with 78, a file it does not hold with 6, a version with 56; labelling a file whose
// other version has the label already is refused with 79 unless the request moves the label.
// The client's factory builds no class for these requests, so the handlers read them from the
// bytes the server recorded.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/io/CQMBuffer.h"
#include "core/protocol/CQMRequest.h"
#include "testserver/TestServer.h"

class TestServerRepository;
class TestServerSession;

struct StoredLabel {
    std::string description;
    bool hidden = false;
    std::string owner;   // the user who created it
    double created = 0;  // a COVDateTime value; 0: unset
    // What the label list names as its branch, when not the scope's own.
    std::optional<uint32_t> listedBranchId;
    std::optional<std::string> listedBranchName;
};

// The message of the record read into a fresh T from its recorded bytes; null when the bytes
// were not kept or do not read.
template <class T>
std::unique_ptr<T> RecordedAs(const ReceivedMessage& record);
// The last received message of the type, as RecordedAs; null when none was recorded.
template <class T>
std::unique_ptr<T> LastReceivedAs(const TestServer& server);

class TestServerLabels {
public:
    explicit TestServerLabels(TestServerRepository& repository);

    // Adds a label (branch empty: global); false when it is held already.
    bool Add(const std::string& mainline, const std::string& branch, const std::string& name,
             const std::string& description = "", bool hidden = false);
    bool Add(const std::string& mainline, const std::string& branch, const std::string& name,
             const StoredLabel& label);
    // The creator of a label comes from userOf (session id to user name).
    void SetUserLookup(std::function<std::string(uint32_t)> userOf);
    // The label, when held.
    bool Find(const std::string& mainline, const std::string& branch, const std::string& name,
              StoredLabel& out) const;
    size_t Count() const;

    void AnswerUpdate(TestServerSession& session, CQMRequest& request);
    void AnswerDelete(TestServerSession& session, CQMRequest& request);
    // Puts the label on the named files' versions (apply 1) or takes it off (apply 0).
    void AnswerApply(TestServerSession& session, CQMRequest& request);
    void AnswerList(TestServerSession& session, CQMRequest& request);

private:
    using Key = std::tuple<std::string, std::string, std::string>;  // mainline, branch, name

    TestServerRepository& repository;
    mutable std::mutex mutex;
    std::map<Key, StoredLabel> labels;
    std::function<std::string(uint32_t)> userLookup;
};

template <class T>
std::unique_ptr<T> RecordedAs(const ReceivedMessage& record) {
    if (record.typeId != T::kTypeId || record.bytes.empty()) return nullptr;
    CQMBuffer raw;
    raw.SetSize(uint32_t(record.bytes.size()));
    std::copy(record.bytes.begin(), record.bytes.end(), raw.Data());
    CQMReqBuffer buffer;
    if (buffer.LoadReqBufferFromRaw(raw) == 0) return nullptr;
    auto message = std::make_unique<T>();
    if (!RequestFromBuffer(*message, buffer)) return nullptr;
    return message;
}

template <class T>
std::unique_ptr<T> LastReceivedAs(const TestServer& server) {
    const std::vector<ReceivedMessage> received = server.GetReceived();
    for (auto it = received.rbegin(); it != received.rend(); ++it) {
        if (it->typeId == T::kTypeId && !it->bytes.empty()) return RecordedAs<T>(*it);
    }
    return nullptr;
}
