#include "messages/RegisterAllMessages.h"

#include "core/protocol/RegisterCoreMessages.h"
#include "messages/LogonMessages.h"
#include "messages/GetFileMessages.h"
#include "messages/ProxyMessages.h"

bool RegisterAllMessages() {
    static const bool ok = [] {
        bool all = RegisterCoreMessages();
        all = RegisterLogonMessages() && all;
        all = RegisterGetFileMessages() && all;
        all = RegisterProxyMessages() && all;
        // Each catalogue family adds its line here: all = RegisterXxxMessages() && all;
        return all;
    }();
    return ok;
}
