#pragma once
// What the tests of the exported operations share: the last-error text of a code, and a
// context connected to a stand-in server on loopback.

#include <cstdint>
#include <string>

#include "api/c/vlmx.h"

namespace api_test {

// The text, or "(null)" for a NULL result; the block goes back through the library.
inline std::string LastError(int code) {
    char* text = vlmx_get_last_error(code);
    std::string s = text ? text : "(null)";
    vlmx_free_string(text);
    return s;
}

// Connects a fresh context as the user; the mainline and branch are the caller's to set.
inline int Connect(VLMXContext& context, uint32_t port, const char* user, const char* password) {
    context = VLMXContext{};
    context.size = sizeof context;
    context.cookie = -1;
    return vlmx_connect("127.0.0.1", port, user, password, &context);
}

}  // namespace api_test
