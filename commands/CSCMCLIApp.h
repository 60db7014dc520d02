#pragma once
// The session: the one object per process through which every command reaches the server. It
// owns the connection, the session id the server gave at logon (-1 while none is open) and the
// lock that lets one command run at a time. It logs in (connect exchange, optional single
// sign-on, logon), logs off and disconnects, runs command objects under the lock, and carries
// each request to the server and its answer back, turning failures into a status code and an
// error text.
//
// The lock is recursive: commands call GetCmdStatText and SendRequest while ExecuteCommand
// holds it. A status callback that calls back into Login, Logoff, Disconnect, ExecuteCommand or
// SendRequest on the thread that runs a command is refused instead of nesting an exchange
// inside another one.
//
// A call whose lock fails (its last holder ended without releasing it) does none of its work:
// Login and ExecuteCommand fail with kLockFailedText, Logoff and Disconnect do nothing,
// GetSessionId answers -1.

#include <cstdint>
#include <memory>

#include "core/io/CQMMutex.h"
#include "core/net/CQMSocket.h"
#include "core/protocol/MessageHeader.h"
#include "core/protocol/ReceiveOptions.h"
#include "core/text/CQMString.h"

class CQMRequest;
class CQMRequestResponse;
class CSCMCLICommand;

// The status callback used when a caller passes none: it asks the message for its text and
// does nothing with it. Accepts the null message that comes before each bundled answer.
void DefaultStatusCallback(CQMRequestResponse* message);

class CSCMCLIApp {
public:
    // Every wait for an answer, in seconds of the connection's time limits.
    static constexpr uint32_t kAnswerSeconds = 120;
    // The wait for the logoff answer when the process unloads the library.
    static constexpr uint32_t kUnloadAnswerSeconds = 2;
    static constexpr int32_t kReceiveBufferBytes = 65536;
    static constexpr uint16_t kConnectProductId = 36;
    // The client setting that allows a logon on a connection without a session key.
    static constexpr const char* kAllowUnencryptedSetting = "AllowUnencryptedLogin";
    // The error text of a call the session refuses from inside a status callback.
    static constexpr const char* kReentryText =
        "The library cannot be called from a status callback while a command runs.";
    // The error text of a call that could not take the session lock: its last holder ended
    // holding it (what it was doing may be half done), or the lock could not be made. The call
    // leaves the session alone; the lock is free again for the next call.
    static constexpr const char* kLockFailedText =
        "The session lock could not be taken: a thread ended while it held it, or the lock "
        "could not be made; the call did not run.";

    CSCMCLIApp();
    // Logs off and disconnects, waiting kUnloadAnswerSeconds at most.
    virtual ~CSCMCLIApp();
    CSCMCLIApp(const CSCMCLIApp&) = delete;
    CSCMCLIApp& operator=(const CSCMCLIApp&) = delete;

    // The process's session, built on first use and destroyed at exit before the objects it
    // uses (the message table, the settings and token-provider singletons).
    static CSCMCLIApp& Instance();

    // Opens the connection when needed and logs in: 0 on success (also when the server says
    // the user is logged in already), else a status code with the reason in errorText. A
    // connection that cannot be opened sets notConnected and leaves errorText alone.
    uint8_t Login(const CQMString& server, const CQMString& user, const CQMString& password,
                  int32_t port, const CQMString& commandName, uint8_t compression,
                  uint8_t singleSignOn, CQMString& errorText, bool& notConnected);
    // Ends the given session on the server; the session id becomes -1.
    void Logoff(uint32_t id);
    // Tells the server the connection ends and closes it.
    void Disconnect();
    // Runs one command under the lock, logging in first when no session is open: 0 on
    // success, 1 on failure (the command's error text and code say why). What the command
    // throws goes on, and the connection goes with it when an answer was left unread.
    int ExecuteCommand(CSCMCLICommand& command);
    // Sends one request stamped with the session id and waits for its answer, which goes to
    // *reply (the caller owns it; its status may be non-zero). False with the code and the
    // reason appended to errorText when no answer came. Only within ExecuteCommand or Login.
    // The options are the answer's receive road's (CQMSocketInd::ReceiveRequest); what it
    // found out beside the answer goes to *outcome when given.
    bool SendRequest(StatusCallback callback, CQMString& errorText, CQMRequest& request,
                     std::unique_ptr<CQMRequestResponse>* reply, uint8_t* code,
                     const ReceiveOptions& options = ReceiveOptions(),
                     ReceiveOutcome* outcome = nullptr);
    // SendRequest with the default status callback, the answer deleted.
    bool SendRequestDiscardReply(CQMRequest& request, uint8_t* code, CQMString& errorText);
    // SendRequest in two halves, so that the caller can work while the server does: the
    // request goes out, then AwaitReply reads its answer. Until then every other request is
    // refused (an answer is read to its end before the next request goes out). False with
    // the code and the reason, as SendRequest.
    bool SendRequestOnly(StatusCallback callback, CQMString& errorText, CQMRequest& request,
                         uint8_t* code);
    bool AwaitReply(StatusCallback callback, CQMString& errorText, CQMRequest& request,
                    std::unique_ptr<CQMRequestResponse>* reply, uint8_t* code,
                    const ReceiveOptions& options = ReceiveOptions(),
                    ReceiveOutcome* outcome = nullptr);
    // The error text of a request sent while the answer of another one is awaited.
    static constexpr const char* kAnswerAwaitedText =
        "A request cannot be sent while the answer of another one is awaited.";
    // Why the last login could not reach the server or lost it: host, port and the reason
    // (host not found, connection refused, timed out, closed by the server, or the socket's
    // text), or that the server was reached but did not answer within the time limit. Empty after a
    // login that reached the server. Login leaves its error text to the server's words, so this is
    // where a caller finds the connection's.
    CQMString GetConnectionFailure();
    // The status text of the code, under the lock.
    void GetCmdStatText(uint8_t code, CQMString& out);
    // The session id under the lock; -1 when no session is open.
    uint32_t GetSessionId();

    // True when called from a status callback of a command or an exchange that runs on this
    // thread: the session refuses Login, Logoff, Disconnect and ExecuteCommand then. A call
    // from another thread waits until the running command is done and answers false.
    bool IsInsideCommand();

    // The connection, for its time limits in tests.
    CQMSocket& GetConnection() { return connection; }
    // The lock, for tests of a holder that ends without releasing it.
    CQMMutex& GetMutex() { return m_Mutex; }

private:
    uint8_t LoginLocked(const CQMString& server, const CQMString& user, const CQMString& password,
                        int32_t port, const CQMString& commandName, uint8_t compression,
                        uint8_t singleSignOn, CQMString& errorText, bool& notConnected);
    uint8_t ConnectExchange(CQMString& errorText);
    void LogoffLocked(uint32_t id, uint32_t answerSeconds);
    void DisconnectLocked();
    // The next message after any status messages; each must be complete within the limit from
    // the one before it. Null when none came. When none came, or the message is of another type
    // than the request (status 16 to the caller), the connection is closed, so a late answer can
    // never be taken for the next request's; so it is when the receive closed it (a bundle
    // answer that announced more sub-answers than the bundle asked).
    std::unique_ptr<CQMRequest> AwaitAnswer(const CQMRequest& request, uint32_t seconds,
                                            StatusCallback callback,
                                            const ReceiveOptions& options = ReceiveOptions(),
                                            ReceiveOutcome* outcome = nullptr);
    // Closes the connection and forgets its error and the session.
    void DropConnection();
    // DropConnection after a failed receive, telling the server first when the socket can
    // still carry a message (a frame that could not be read, or no answer in time).
    void DropAfterFailure();
    // Keeps "The server <server> port <port> <what>." for GetConnectionFailure.
    void NoteConnectionFailure(const CQMString& server, int32_t port, const CQMString& what);

    CQMSocket connection;
    uint32_t sessionId = kNoSessionId;
    CQMMutex m_Mutex{"CSCMCLIApp::m_Mutex"};
    // Set while a command or an exchange runs; only the thread that holds the lock touches them.
    uint32_t commandDepth = 0;
    uint32_t exchangeDepth = 0;
    bool answerAwaited = false;  // SendRequestOnly sent a request whose answer is not read yet
    // What GetConnectionFailure answers, and why the last wait for an answer got none.
    CQMString connectionFailure;
    CQMString lastLossReason;
};
