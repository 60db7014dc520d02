// vlmx_connect and vlmx_disconnect: open and close the process's one session.

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/ConnectionState.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"
#include "commands/CSCMCLIApp.h"
#include "core/protocol/StatusCodes.h"
#include "messages/PasswordField.h"

namespace {

// The client name the interface's logins send.
constexpr const char* kApiCommandName = "API";
// The server's status for "user already logged in".
constexpr uint8_t kAlreadyLoggedIn = cmdstat::kAlreadyLoggedIn;

// Wipes the password copies however vlmx_connect ends.
class PasswordWipe {
public:
    explicit PasswordWipe(CQMString& target) : copy(target) {}
    ~PasswordWipe() {
        WipePassword(copy);
        connection_state::WipePassword();
    }
    PasswordWipe(const PasswordWipe&) = delete;
    PasswordWipe& operator=(const PasswordWipe&) = delete;

private:
    CQMString& copy;
};

int Connect(const char* host, uint32_t port, const char* username, const char* password,
            VLMXContext* context) {
    ClearLastErrorDetail();
    if (!context) {
        SetLastErrorDetail(kContextNotInitializedText);
        return VLMX_ERR_CONTEXT_NOT_INITIALIZED;
    }
    connection_state::Store(host, username, password);
    CQMString hostText, userText, passwordText;
    PasswordWipe wipe(passwordText);
    connection_state::Copy(hostText, userText, passwordText);

    int result = VLMX_OK;
    if (!CheckConnectArguments(hostText, userText, port, result)) return result;

    if (const int startError = connection_state::StartSocketSubsystem()) {
        CQMString detail("Windows could not create socket subsystem with WSAStartup error: ");
        detail.AppendInt(startError);
        SetLastErrorDetail(detail);
        return VLMX_ERR_SOCKET_STARTUP;
    }
    CSCMCLIApp& session = CSCMCLIApp::Instance();
    if (session.GetSessionId() != kNoSessionId) return VLMX_ERR_ALREADY_CONNECTED;

    CQMString errorText;
    bool notConnected = false;
    int code = session.Login(hostText, userText, passwordText, int32_t(port), kApiCommandName, 0, 0,
                             errorText, notConnected);
    WipePassword(passwordText);
    connection_state::WipePassword();
    // A login the server calls done without giving a session leaves nothing to work in.
    if (code == 0 && session.GetSessionId() == kNoSessionId) code = kAlreadyLoggedIn;
    // The server gave no words: the detail says which server could not be reached and why.
    if (code == cmdstat::kCommunication && errorText.IsEmpty()) {
        errorText = session.GetConnectionFailure();
    }
    SetLastErrorDetail(errorText);
    if (code == 0) {
        context->cookie = LiveSessionCookie();
        context->statusCallback = nullptr;
        context->callbackData = nullptr;
        return VLMX_OK;
    }
    // Close the half-open connection, so that the next vlmx_connect starts from scratch.
    session.Logoff(session.GetSessionId());
    session.Disconnect();
    connection_state::StopSocketSubsystem();
    return code;
}

void Disconnect(VLMXContext* context) {
    ClearLastErrorDetail();
    if (!context) {
        SetLastErrorDetail(kContextNotInitializedText);
        return;
    }
    CSCMCLIApp& session = CSCMCLIApp::Instance();
    // From a status callback the running command still needs the session: nothing is ended,
    // and the caller learns why.
    if (session.IsInsideCommand()) {
        SetLastErrorDetail(CSCMCLIApp::kReentryText);
        return;
    }
    session.Logoff(uint32_t(context->cookie));
    context->cookie = -1;
    session.Disconnect();
    connection_state::StopSocketSubsystem();
}

}  // namespace

extern "C" VLMX_API int vlmx_connect(const char* host, uint32_t port, const char* username,
                                     const char* password, VLMXContext* context) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY),
                             [&] { return Connect(host, port, username, password, context); });
}

extern "C" VLMX_API void vlmx_disconnect(VLMXContext* context) {
    WithoutExceptions([&] { Disconnect(context); });
}
