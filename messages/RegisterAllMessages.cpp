#include "messages/RegisterAllMessages.h"

#include "core/protocol/RegisterCoreMessages.h"

bool RegisterAllMessages() {
    static const bool ok = [] {
        bool all = RegisterCoreMessages();
        // Each catalogue family adds its line here: all = RegisterXxxMessages() && all;
        return all;
    }();
    return ok;
}
