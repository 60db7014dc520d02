#include "messages/RegisterAllMessages.h"

#include "core/protocol/RegisterCoreMessages.h"
#include "messages/LogonMessages.h"

bool RegisterAllMessages() {
    static const bool ok = [] {
        bool all = RegisterCoreMessages();
        all = RegisterLogonMessages() && all;
        // Each catalogue family adds its line here: all = RegisterXxxMessages() && all;
        return all;
    }();
    return ok;
}
