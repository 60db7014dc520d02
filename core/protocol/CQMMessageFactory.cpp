/*
 * Keeps a process-wide table of message constructors and uses it to turn a received buffer into a
 * message object. Registration, lookup and listing each hold the table's lock, while constructing
 * and reading the message happen after the lookup has released it. Families must be registered
 * before their messages arrive, or the fallback classes are built instead.
 */
#include "core/protocol/CQMMessageFactory.h"

#include <map>
#include <mutex>
#include <new>
#include <utility>

#include "core/protocol/CQMRequestResponse.h"
#include "core/protocol/CQMRequestUndefined.h"

namespace {

using Key = std::pair<MessageTypeId, bool>;

struct Table {
    std::mutex lock;
    std::map<Key, MessageFactoryEntry> entries;
};

// Built on first use, so registration works even during static initialization.
Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

bool CQMMessageFactory::Register(std::span<const MessageFactoryEntry> entries) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.lock);
    bool ok = true;
    for (const MessageFactoryEntry& e : entries) {
        // try_emplace leaves a held entry untouched; the loop goes on after a conflict, so later
        // entries are still added.
        auto [at, added] = table.entries.try_emplace(Key(e.typeId, e.response), e);
        if (!added && at->second.construct != e.construct) ok = false;
    }
    return ok;
}

bool CQMMessageFactory::Find(MessageTypeId typeId, bool response, MessageFactoryEntry& out) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.lock);
    auto at = table.entries.find(Key(typeId, response));
    if (at == table.entries.end()) return false;
    out = at->second;
    return true;
}

std::vector<MessageFactoryEntry> CQMMessageFactory::List() {
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.lock);
    std::vector<MessageFactoryEntry> all;
    all.reserve(table.entries.size());
    // The map's key order gives the listing its order, as false sorts before true.
    for (const auto& [key, entry] : table.entries) all.push_back(entry);
    return all;
}

std::unique_ptr<CQMRequest> CreateMessageFromBuffer(CQMReqBuffer& buffer) {
    const bool response = (buffer.GetHeaderFlags() & MessageFlags::Response) != 0;
    try {
        std::unique_ptr<CQMRequest> message;
        MessageFactoryEntry entry;
        if (CQMMessageFactory::Find(buffer.GetHeaderTypeId(), response, entry)) {
            message = entry.construct();
        } else if (response) {
            message = std::make_unique<CQMRequestResponse>();
        } else {
            // Only the session id is taken; the rest of an unknown request is not looked at.
            message = std::make_unique<CQMRequestUndefined>();
            // The session id is read from directly behind the header, wherever the cursor stood.
            buffer.SetCursor(MessageHeader::kSize);
            ReadReqU32(buffer, message->sessionId);
            return message;
        }
        if (message) RequestFromBuffer(*message, buffer);
        return message;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
