#include "platform/FakeSsoTokenProvider.h"

bool FakeSsoTokenProvider::Load() {
    ++loads;
    return loadResult;
}

uint32_t FakeSsoTokenProvider::AcquireCredentials(const std::string& name) {
    package = name;
    return acquireStatus;
}

uint32_t FakeSsoTokenProvider::InitializeContext(const std::string& name,
                                                 std::vector<uint8_t>& out) {
    target = name;
    if (!SsoFailed(initializeStatus)) out = token;
    return initializeStatus;
}

uint32_t FakeSsoTokenProvider::CompleteToken(std::vector<uint8_t>& out) {
    ++completes;
    if (!SsoFailed(completeStatus)) out.insert(out.end(), completion.begin(), completion.end());
    return completeStatus;
}

bool FakeSsoTokenProvider::QueryUserName(std::string& out) {
    if (userKnown) out = user;
    return userKnown;
}
