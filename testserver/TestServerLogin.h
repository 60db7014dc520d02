#pragma once
// The stand-in server's logins: its users, the sessions it has opened, and the answers to
// Logon, Logoff and Disconnect. A logon is checked against the users (or, with single sign-on,
// by the token check the test installs) and answered with a fresh session id, never 0 or
// 0xFFFFFFFF (unless a mode asks for 0), in the header and in the answer's body alike. Modes make
// the next logons fail or behave oddly on purpose.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/protocol/MessageHeader.h"

class CClientAuthData;
class CQMRequest;
class TestServerSession;

struct TestServerUser {
    std::string name;
    std::string password;
    bool mustChangePassword = false;  // answered in the logon's password-must-change field
};

enum class LogonMode {
    Normal,
    Refuse,  // an error answer with the status and text given
    // Refuse with a fixed status and no text.
    UnknownUser,      // 3
    InvalidPassword,  // 4
    AlreadyLoggedIn,  // 8
    PasswordExpired,  // 148
    Late,             // the answer comes after the delay given
    StrayFirst,       // a message of another type id goes out before the answer
    NotAnAnswer,      // the answer echoes another request
    SessionIdZero,    // the session opened is given id 0
};

class TestServerLogin {
public:
    // The user a single-sign-on credential proves; false refuses the logon (status 4).
    using TokenCheck = std::function<bool(const CClientAuthData& credential, std::string& user)>;

    TestServerLogin();

    void AnswerLogon(TestServerSession& session, CQMRequest& request);
    void AnswerLogoff(TestServerSession& session, CQMRequest& request);
    void AnswerDisconnect(TestServerSession& session, CQMRequest& request);

    void AddUser(TestServerUser user);
    // Adds a user of a name not held yet; false (nothing changed) for a name that is held.
    bool AddNewUser(TestServerUser user);
    bool HasUser(const std::string& name) const;
    // The mode of the logons to come: value is the status for Refuse, the delay in
    // milliseconds for Late; text is Refuse's message text.
    void SetMode(LogonMode mode, uint32_t value = 0, const std::string& text = "");
    // Without a check every single-sign-on logon is refused.
    void SetTokenCheck(TokenCheck check);

    bool IsOpen(uint32_t sessionId) const;
    std::vector<uint32_t> OpenSessions() const;
    // The user name of an open session ("" when none).
    std::string UserOf(uint32_t sessionId) const;

private:
    struct State;
    std::shared_ptr<State> state;
};
