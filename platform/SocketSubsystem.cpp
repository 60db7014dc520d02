#include "platform/SocketSubsystem.h"

#include <atomic>

#include "platform/WinsockError.h"

namespace platform {
namespace {
std::atomic<int> startFailure{0};
}

int StartSocketSubsystem(int majorVersion, int minorVersion) {
    (void)majorVersion;
    (void)minorVersion;
    const int code = startFailure.load();
    SetLastSocketError(code);
    return code;
}

void StopSocketSubsystem() {}

void SetSocketSubsystemStartFailure(int code) {
    startFailure.store(code);
}

}  // namespace platform
