#include "platform/SsoTokenProvider.h"

#include "platform/GssapiTokenProvider.h"

namespace {
SsoTokenProvider* currentProvider = nullptr;
}  // namespace

SsoTokenProvider& SsoTokenProvider::Current() {
    if (currentProvider) return *currentProvider;
    static GssapiTokenProvider gssapi;
    return gssapi;
}

SsoTokenProvider* SsoTokenProvider::SetCurrent(SsoTokenProvider* provider) {
    SsoTokenProvider* previous = currentProvider;
    currentProvider = provider;
    return previous;
}
