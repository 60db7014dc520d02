#pragma once
// The message factory: one table from (type id, response flag) to the class to build for a
// received message. Each message family adds its classes through one registration function;
// RegisterCoreMessages adds the core's, and RegisterAllMessages (messages/) calls every family
// once, so the table is the same whatever the order of use, and a test can list it.

#include <memory>
#include <span>
#include <vector>

#include "core/protocol/CQMRequest.h"

using MessageConstructor = std::unique_ptr<CQMRequest> (*)();

struct MessageFactoryEntry {
    MessageTypeId typeId;
    bool response;
    const char* className;
    MessageConstructor construct;
};

template <class T>
std::unique_ptr<CQMRequest> ConstructMessage() {
    return std::make_unique<T>();
}

class CQMMessageFactory {
public:
    // Adds a family's entries. An entry already held with the same constructor is skipped, so
    // registering a family again changes nothing; a second constructor for a key is refused
    // (the first one stays) and makes the result false.
    static bool Register(std::span<const MessageFactoryEntry> entries);
    // The entry for a key, or none.
    static bool Find(MessageTypeId typeId, bool response, MessageFactoryEntry& out);
    // Every entry, ordered by type id, requests before responses.
    static std::vector<MessageFactoryEntry> List();
};

// Builds the message a received buffer holds and lets it read itself. A response id without a
// class gives a plain CQMRequestResponse; a request id without one a CQMRequestUndefined that
// takes only the session id. Null only when memory runs out.
std::unique_ptr<CQMRequest> CreateMessageFromBuffer(CQMReqBuffer& buffer);
