#include "commands/CSCMCLIApp.h"

#include "commands/CSCMCLICommand.h"
#include "core/crypto/CClientAuthData.h"
#include "core/io/CQMRegistry.h"
#include "core/protocol/CQMRequestConnect.h"
#include "core/protocol/CQMRequestDisconnect.h"
#include "core/protocol/CQMRequestGetTargetForSSO.h"
#include "core/protocol/CQMRequestResponse.h"
#include "messages/GetCmdStatText.h"
#include "messages/LogonMessages.h"
#include "messages/RegisterAllMessages.h"

namespace {

constexpr const char* kClientAddress = "ip unknown";

constexpr const char* kLoginRefusedText =
    "Either the username or password you entered is not valid.  Please try again.\r\n";
constexpr const char* kPasswordExpiresText =
    "Your passwd expires. You may change it using command passwd.";
constexpr const char* kSessionIdZeroText =
    "The server gave the session id 0, which no session can have; the logon was refused.";
constexpr const char* kUnencryptedText =
    "The server did not agree on a session key, so the password would cross the network "
    "unprotected; the logon was not sent. Set AllowUnencryptedLogin to allow it.";

// Counts one level of a command or an exchange for as long as it runs.
class DepthScope {
public:
    explicit DepthScope(uint32_t& counter) : depth(counter) { ++counter; }
    ~DepthScope() { --depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    uint32_t& depth;
};

bool UnencryptedLoginAllowed() {
    CQMRegistry settings;
    settings.OpenDefault();
    CQMString value;
    settings.GetValueOrDefault(CSCMCLIApp::kAllowUnencryptedSetting, value, "0", 0);
    return CQMString::ToInt(&value) != 0 || value.CompareText("true", true) == 0;
}

// The passwd command changes an expired password, so its own logon must not fail for it.
bool IsPasswordCommand(const CQMString& commandName) {
    return commandName.CompareText("passwd", true) == 0 || commandName.CompareText("pw", true) == 0;
}

// The status an error answer reports; an error without a status is still a failure.
uint8_t ErrorStatus(const CQMRequest& message) {
    const auto* response = dynamic_cast<const CQMRequestResponse*>(&message);
    const uint8_t status = response ? response->cmdStat : cmdstat::kOk;
    return status != cmdstat::kOk ? status : cmdstat::kGeneral;
}

// Why a connection could not be opened, in words a caller can act on.
const char* OpenFailureReason(ConnectFailure failure) {
    switch (failure) {
        case ConnectFailure::HostNotFound:
            return "host not found";
        case ConnectFailure::Refused:
            return "connection refused";
        case ConnectFailure::TimedOut:
            return "timed out";
        default:
            return nullptr;
    }
}

CQMString CannotBeReached(const CQMString& reason) {
    CQMString what("cannot be reached: ");
    what += reason;
    return what;
}

// What happened to an open connection, from its latched error: a server that took the
// connection and then kept silent was reached, and the caller should hear that.
CQMString LossReason(const CQMSocket& connection) {
    switch (connection.GetErrorCode()) {
        case kSocketClosed:
            return CannotBeReached(CQMString("closed by the server"));
        case kSocketTimeout:
            return CQMString("was reached but did not answer within the time limit");
        default:
            break;
    }
    CQMString reason = connection.GetErrorText();
    if (reason.IsEmpty()) reason = "no answer";
    return CannotBeReached(reason);
}

bool EndsSentence(const CQMString& text) {
    if (text.IsEmpty()) return false;
    const char last = text.GetText()[text.GetLength() - 1];
    return last == '.' || last == '!' || last == '?';
}

}  // namespace

void DefaultStatusCallback(CQMRequestResponse* message) {
    if (message) (void)message->GetMessageText();
}

CSCMCLIApp::CSCMCLIApp() {
    RegisterAllMessages();
}

CSCMCLIApp::~CSCMCLIApp() {
    CQMMutexMgr lock(&m_Mutex);
    if (lock.Lock()) {
        LogoffLocked(sessionId, kUnloadAnswerSeconds);
        DisconnectLocked();
    }
    if (connection.IsValid()) connection.Close();
}

CSCMCLIApp& CSCMCLIApp::Instance() {
    // A function-local object: built after the tables it uses and destroyed before them.
    static CSCMCLIApp session;
    return session;
}

// ---- Login -------------------------------------------------------------------------------

uint8_t CSCMCLIApp::Login(const CQMString& server, const CQMString& user, const CQMString& password,
                          int32_t port, const CQMString& commandName, uint8_t compression,
                          uint8_t singleSignOn, CQMString& errorText, bool& notConnected) {
    CQMMutexMgr lock(&m_Mutex);
    notConnected = false;
    if (!lock.Lock()) {
        errorText = kLockFailedText;
        return cmdstat::kGeneral;
    }
    if (commandDepth || exchangeDepth) {
        errorText = kReentryText;
        return cmdstat::kGeneral;
    }
    DepthScope running(commandDepth);
    return LoginLocked(server, user, password, port, commandName, compression, singleSignOn,
                       errorText, notConnected);
}

uint8_t CSCMCLIApp::LoginLocked(const CQMString& server, const CQMString& user,
                                const CQMString& password, int32_t port,
                                const CQMString& commandName, uint8_t compression,
                                uint8_t singleSignOn, CQMString& errorText, bool& notConnected) {
    notConnected = false;
    connectionFailure.Clear();
    if (!connection.IsValid()) {
        if (port <= 0 || port > 0xFFFF) {
            NoteConnectionFailure(server, port, CannotBeReached(CQMString("not a port number")));
            notConnected = true;
            return cmdstat::kCommunication;
        }
        if (!connection.Open(server, uint16_t(port))) {
            const char* reason = OpenFailureReason(connection.GetConnectFailure());
            NoteConnectionFailure(
                server, port,
                CannotBeReached(reason ? CQMString(reason) : connection.GetErrorText()));
            notConnected = true;
            return cmdstat::kCommunication;
        }
        connection.SetReceiveBufferSize(kReceiveBufferBytes);
        const uint8_t code = ConnectExchange(errorText);
        if (code != cmdstat::kOk) {
            if (code == cmdstat::kCommunication) {
                NoteConnectionFailure(server, port, LossReason(connection));
            }
            // The next login must run the exchange again, not send a logon on this connection.
            DropAfterFailure();
            return code;
        }
    }
    if (compression) connection.SetConnectionFlag(ConnectionFlags::Compress, true);
    // The scrambler has no key: without the session cipher the password would travel as good
    // as plain.
    if (!connection.HasConnectionFlag(ConnectionFlags::Encrypted) && !UnencryptedLoginAllowed()) {
        errorText = kUnencryptedText;
        DropConnection();
        return cmdstat::kCommunication;
    }

    uint8_t code = cmdstat::kOk;
    CSCMRequestLogon logon;
    logon.commandName = commandName;
    CClientAuthData credential;  // lent to the logon until it is sent
    if (singleSignOn) {
        CQMRequestGetTargetForSSO target;
        std::unique_ptr<CQMRequestResponse> answer;
        if (SendRequest(DefaultStatusCallback, errorText, target, &answer, &code)) {
            if (auto* named = dynamic_cast<CQMRequestGetTargetForSSOResp*>(answer.get())) {
                if (credential.CreateToken(&named->targetName)) {
                    logon.authData.Borrow(&credential);
                    logon.singleSignOn = 1;
                    logon.ssoText.Clear();
                    credential.GetUserNameWithoutRealm(logon.userName);
                } else {
                    errorText = credential.GetErrorText();
                    code = cmdstat::kCommunication;
                }
            }
        }
    } else {
        logon.userName = user;
        logon.password = password;
    }
    logon.loginMarker = 1;
    logon.MarkPrepared();
    if (code != cmdstat::kOk) return code;

    if (!connection.SendRequest(&logon, nullptr)) {
        NoteConnectionFailure(server, port, LossReason(connection));
        return cmdstat::kCommunication;
    }
    std::unique_ptr<CQMRequest> message = AwaitAnswer(logon, kAnswerSeconds, nullptr);
    if (!message) {
        NoteConnectionFailure(server, port, lastLossReason);
        return cmdstat::kCommunication;
    }
    if (message->typeId != logon.typeId) return cmdstat::kGeneral;
    auto* answer = dynamic_cast<CSCMRequestLogonResp*>(message.get());
    if (answer && answer->cmdStat == cmdstat::kAlreadyLoggedIn) return cmdstat::kOk;
    if (answer && answer->IsResponseTo(logon)) {
        // Id 0 is what a context that never connected holds: taken, it would let such a
        // context pass for this session.
        if (answer->sessionId == 0) {
            errorText = kSessionIdZeroText;
            DropAfterFailure();
            return cmdstat::kGeneral;
        }
        sessionId = answer->sessionId;
        if (answer->passwordMustChange && !IsPasswordCommand(commandName)) {
            errorText = kPasswordExpiresText;
            return cmdstat::kPasswordExpired;
        }
        return cmdstat::kOk;
    }
    if (!message->HasFlag(MessageFlags::Error)) return cmdstat::kGeneral;
    code = ErrorStatus(*message);
    if (code == cmdstat::kUnknownUser || code == cmdstat::kInvalidPassword) {
        errorText = kLoginRefusedText;
    } else {
        message->CopyMessageText(errorText);
    }
    return code;
}

uint8_t CSCMCLIApp::ConnectExchange(CQMString& errorText) {
    CQMRequestConnect connect;
    connect.productId = kConnectProductId;
    connect.clientAddress = kClientAddress;
    connect.MarkPrepared();
    if (!connection.SendRequest(&connect, nullptr)) return cmdstat::kCommunication;
    // Nothing was asked before on this connection, so whatever comes first must be the answer.
    std::unique_ptr<CQMRequest> message;
    connection.ReceiveRequest(&message, kAnswerSeconds, true, nullptr);
    if (!message) return cmdstat::kCommunication;
    const auto* answer = dynamic_cast<const CQMRequestResponse*>(message.get());
    if (answer && answer->IsResponseTo(connect)) return cmdstat::kOk;
    if (!message->HasFlag(MessageFlags::Error)) return cmdstat::kGeneral;
    message->CopyMessageText(errorText);
    return ErrorStatus(*message);
}

// ---- Logoff and disconnect -----------------------------------------------------------------

void CSCMCLIApp::Logoff(uint32_t id) {
    CQMMutexMgr lock(&m_Mutex);
    if (!lock.Lock() || commandDepth || exchangeDepth) return;
    LogoffLocked(id, kAnswerSeconds);
}

void CSCMCLIApp::LogoffLocked(uint32_t id, uint32_t answerSeconds) {
    if (connection.IsValid()) {
        // Sent as it is built: never prepared, so its flags stay the UTF-8 flag alone.
        CSCMRequestLogoff logoff;
        logoff.sessionId = id;
        if (connection.SendRequest(&logoff, nullptr)) {
            std::unique_ptr<CQMRequest> answer = AwaitAnswer(logoff, answerSeconds, nullptr);
            (void)answer;
        }
    }
    sessionId = kNoSessionId;
}

void CSCMCLIApp::Disconnect() {
    CQMMutexMgr lock(&m_Mutex);
    if (!lock.Lock() || commandDepth || exchangeDepth) return;
    DisconnectLocked();
}

void CSCMCLIApp::DisconnectLocked() {
    if (connection.IsValid()) {
        CQMRequestDisconnect disconnect;
        disconnect.MarkPrepared();
        connection.SendRequest(&disconnect, nullptr);
    }
    connection.Close();
    sessionId = kNoSessionId;
    answerAwaited = false;
}

void CSCMCLIApp::DropConnection() {
    connection.Close();
    connection.ClearError();
    sessionId = kNoSessionId;
    answerAwaited = false;
}

void CSCMCLIApp::DropAfterFailure() {
    // A frame that could not be read, or a message that was not the answer, leaves the stream
    // out of step, not the socket broken.
    const uint32_t code = connection.GetErrorCode();
    const bool broken =
        connection.HasError() && (code == kSocketWinsockError || code == kSocketClosed);
    if (connection.IsValid() && !broken) {
        connection.ClearError();
        CQMRequestDisconnect disconnect;
        disconnect.MarkPrepared();
        connection.SendRequest(&disconnect, nullptr);
    }
    DropConnection();
}

bool CSCMCLIApp::IsInsideCommand() {
    CQMMutexMgr lock(&m_Mutex);
    // The thread that held the lock has ended, so no command of this thread is running.
    if (!lock.Lock()) return false;
    return commandDepth != 0 || exchangeDepth != 0;
}

// ---- Commands and requests -----------------------------------------------------------------

int CSCMCLIApp::ExecuteCommand(CSCMCLICommand& command) {
    CQMMutexMgr lock(&m_Mutex);
    if (!lock.Lock()) {
        command.errorText = kLockFailedText;
        return 1;
    }
    if (commandDepth || exchangeDepth) {
        command.errorText = kReentryText;
        return 1;
    }
    DepthScope running(commandDepth);
    if (sessionId == kNoSessionId) {
        CQMString loginError;
        bool notConnected = false;
        const uint8_t code = LoginLocked(command.serverAddress, command.userName, command.password,
                                         command.port, command.commandName, command.compressionFlag,
                                         command.singleSignOnFlag, loginError, notConnected);
        if (notConnected) return 1;
        if (code != cmdstat::kOk) {
            if (loginError.IsEmpty()) ::GetCmdStatText(code, loginError);
            command.errorText = loginError;
            return 1;
        }
    }
    bool ok = false;
    try {
        ok = command.CheckComment(0) && command.Execute();
    } catch (...) {
        // A command that a failed allocation ended may have left an answer unread too.
        if (answerAwaited) DropConnection();
        throw;
    }
    // An answer a command left unread would be taken for the next request's.
    if (answerAwaited) DropConnection();
    if (ok) {
        command.GetOutputText();
    } else {
        command.GetErrorText();
    }
    return ok ? 0 : 1;
}

std::unique_ptr<CQMRequest> CSCMCLIApp::AwaitAnswer(const CQMRequest& request, uint32_t seconds,
                                                    StatusCallback callback,
                                                    const ReceiveOptions& options,
                                                    ReceiveOutcome* outcome) {
    // The receive has the whole limit from the last complete message (status messages renew
    // it), and no trickle of bytes that never makes one can stretch it.
    std::unique_ptr<CQMRequest> message;
    connection.ReceiveRequest(&message, seconds, true, callback, &request, options, outcome);
    if (!message) {
        lastLossReason = LossReason(connection);
        DropAfterFailure();
        return nullptr;
    }
    // The server answers each request with a message of its type; anything else means the two
    // ends are out of step. The answer may still come, so the connection goes, and a late
    // answer can never be taken for the next request's. An answer whose followers the road
    // would not read (more sub-answers than the bundle asked, for one) closed the connection:
    // the session goes with it.
    if (message->typeId != request.typeId || !connection.IsValid()) DropAfterFailure();
    return message;
}

bool CSCMCLIApp::SendRequest(StatusCallback callback, CQMString& errorText, CQMRequest& request,
                             std::unique_ptr<CQMRequestResponse>* reply, uint8_t* code,
                             const ReceiveOptions& options, ReceiveOutcome* outcome) {
    if (reply) reply->reset();
    return SendRequestOnly(callback, errorText, request, code) &&
           AwaitReply(callback, errorText, request, reply, code, options, outcome);
}

bool CSCMCLIApp::SendRequestOnly(StatusCallback callback, CQMString& errorText, CQMRequest& request,
                                 uint8_t* code) {
    if (code) *code = cmdstat::kOk;
    if (exchangeDepth || answerAwaited) {
        errorText = exchangeDepth ? kReentryText : kAnswerAwaitedText;
        if (code) *code = cmdstat::kGeneral;
        return false;
    }
    DepthScope exchanging(exchangeDepth);
    request.sessionId = sessionId;
    request.MarkPrepared();
    connection.SendRequest(&request, callback);
    if (connection.HasError()) {
        errorText = "Socket Error: ";
        errorText += connection.GetErrorText();
        errorText += "!\r\n";
        connection.ClearError();
        if (code) *code = cmdstat::kCommunication;
        return false;
    }
    answerAwaited = true;
    return true;
}

bool CSCMCLIApp::AwaitReply(StatusCallback callback, CQMString& errorText, CQMRequest& request,
                            std::unique_ptr<CQMRequestResponse>* reply, uint8_t* code,
                            const ReceiveOptions& options, ReceiveOutcome* outcome) {
    if (code) *code = cmdstat::kOk;
    if (reply) reply->reset();
    if (exchangeDepth || !answerAwaited) {
        errorText = exchangeDepth ? kReentryText : "No answer is awaited.";
        if (code) *code = cmdstat::kGeneral;
        return false;
    }
    DepthScope exchanging(exchangeDepth);
    answerAwaited = false;
    std::unique_ptr<CQMRequest> message = AwaitAnswer(
        request, kAnswerSeconds, callback ? callback : DefaultStatusCallback, options, outcome);
    uint8_t failure = cmdstat::kCommunication;
    CQMString taken;
    if (message) {
        auto* answer = dynamic_cast<CQMRequestResponse*>(message.get());
        if (answer && answer->IsResponseTo(request)) {
            message.release();
            std::unique_ptr<CQMRequestResponse> owned(answer);
            if (reply) *reply = std::move(owned);
            return true;
        }
        if (message->typeId == request.typeId && message->HasFlag(MessageFlags::Error)) {
            failure = ErrorStatus(*message);
            message->CopyMessageText(taken);
        } else {
            failure = cmdstat::kGeneral;
        }
    }
    if (taken.IsEmpty()) {
        ::GetCmdStatText(failure, errorText);
    } else {
        errorText += taken;
    }
    if (!EndsSentence(errorText)) errorText += "!";
    if (code) *code = failure;
    return false;
}

bool CSCMCLIApp::SendRequestDiscardReply(CQMRequest& request, uint8_t* code, CQMString& errorText) {
    std::unique_ptr<CQMRequestResponse> reply;
    return SendRequest(DefaultStatusCallback, errorText, request, &reply, code);
}

void CSCMCLIApp::NoteConnectionFailure(const CQMString& server, int32_t port,
                                       const CQMString& what) {
    connectionFailure = "The server ";
    connectionFailure += server;
    connectionFailure += " port ";
    connectionFailure.AppendInt(port);
    connectionFailure += " ";
    connectionFailure += what;
    if (!EndsSentence(connectionFailure)) connectionFailure += ".";
}

CQMString CSCMCLIApp::GetConnectionFailure() {
    CQMMutexMgr lock(&m_Mutex);
    if (!lock.Lock()) return CQMString();
    return connectionFailure;
}

void CSCMCLIApp::GetCmdStatText(uint8_t code, CQMString& out) {
    CQMMutexMgr lock(&m_Mutex);
    // The table is constant and guards nothing of the session: a text is always given.
    (void)lock.Lock();
    ::GetCmdStatText(code, out);
}

uint32_t CSCMCLIApp::GetSessionId() {
    CQMMutexMgr lock(&m_Mutex);
    // Reported as no session, so that no operation takes its context for this session's.
    if (!lock.Lock()) return kNoSessionId;
    return sessionId;
}
