/*
 * Keeps one process-wide record of the login texts and of whether the socket subsystem runs,
 * reached through a single accessor and read or changed under its mutex. Store fills the texts,
 * Copy hands out copies of them, and WipePassword clears the kept secret. A flag under the same
 * lock pairs each stop with a successful start.
 */
#include "api/c/ConnectionState.h"

#include <mutex>

#include "messages/PasswordField.h"
#include "platform/SocketSubsystem.h"

namespace connection_state {
namespace {

// The version of the socket interface the library asks for.
constexpr int kSocketMajorVersion = 1;
constexpr int kSocketMinorVersion = 1;

struct State {
    std::mutex mutex;
    CQMString host;
    CQMString userName;
    CQMString password;
    bool socketSubsystemStarted = false;

    // The :: names the global function that wipes a text, not this namespace's WipePassword
    // without parameters.
    ~State() { ::WipePassword(password); }
};

State& Get() {
    static State state;
    return state;
}

void SetText(CQMString& to, const char* text) {
    to.SetFromText(text ? text : "");
}

}  // namespace

void Store(const char* host, const char* userName, const char* password) {
    State& s = Get();
    std::lock_guard<std::mutex> lock(s.mutex);
    SetText(s.host, host);
    SetText(s.userName, userName);
    ::WipePassword(s.password);
    SetText(s.password, password);
}

void Copy(CQMString& host, CQMString& userName, CQMString& password) {
    State& s = Get();
    std::lock_guard<std::mutex> lock(s.mutex);
    host.Assign(s.host);
    userName.Assign(s.userName);
    ::WipePassword(password);
    password.Assign(s.password);
}

void WipePassword() {
    State& s = Get();
    std::lock_guard<std::mutex> lock(s.mutex);
    ::WipePassword(s.password);
}

bool HoldsPassword() {
    State& s = Get();
    std::lock_guard<std::mutex> lock(s.mutex);
    return !s.password.IsEmpty();
}

int StartSocketSubsystem() {
    State& s = Get();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A repeated start answers 0 without calling the platform again. A failed start leaves the
    // flag false, so a later call tries once more.
    if (s.socketSubsystemStarted) return 0;
    const int code = platform::StartSocketSubsystem(kSocketMajorVersion, kSocketMinorVersion);
    s.socketSubsystemStarted = code == 0;
    return code;
}

void StopSocketSubsystem() {
    State& s = Get();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.socketSubsystemStarted) return;
    platform::StopSocketSubsystem();
    s.socketSubsystemStarted = false;
}

bool SocketSubsystemStarted() {
    State& s = Get();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.socketSubsystemStarted;
}

}  // namespace connection_state
