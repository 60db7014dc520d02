/*
 * Checks logons against a table of users and tracks the sessions they open, with a switchable mode
 * that makes the server refuse, delay or distort its answer. The public methods lock and work on
 * one State object, or pass a request to its handlers. A logon takes a copy of the mode, checks
 * the credentials, opens a session and sends its id in the answer's header. Logoff and disconnect
 * remove sessions, but only those opened on the same connection. The mutex is let go around
 * sleeping, sending and the token callback.
 */
#include "testserver/TestServerLogin.h"

#include <chrono>
#include <thread>
#include <utility>

#include "core/crypto/CClientAuthData.h"
#include "messages/GetCmdStatText.h"
#include "messages/LogonMessages.h"
#include "testserver/TestServerSession.h"

namespace {

constexpr MessageTypeId kStrayTypeId = 0x7777;
constexpr uint32_t kFirstSessionId = 0x1001;

// Modes that stand for a refusal with a fixed status; OnLogon turns them into Refuse with that
// status in place of the mode's value.
constexpr std::pair<LogonMode, uint8_t> kRefusals[] = {
    {LogonMode::UnknownUser, cmdstat::kUnknownUser},
    {LogonMode::InvalidPassword, cmdstat::kInvalidPassword},
    {LogonMode::AlreadyLoggedIn, cmdstat::kAlreadyLoggedIn},
    {LogonMode::PasswordExpired, cmdstat::kPasswordExpired},
};

}  // namespace

struct TestServerLogin::State {
    struct Session {
        std::string user;
        // Serves only as an identity to compare with; it is not followed.
        const TestServerSession* connection;
    };

    mutable std::mutex mutex;
    std::map<std::string, TestServerUser> users;
    std::map<uint32_t, Session> sessions;
    uint32_t nextId = kFirstSessionId;
    LogonMode mode = LogonMode::Normal;
    uint32_t modeValue = 0;
    std::string modeText;
    TokenCheck tokenCheck;

    // Ids count up from 0x1001, and the counter restarts there when it reaches 0 or kNoSessionId,
    // so neither is handed out by counting. With zeroId the session is stored under 0 and the
    // counter does not move; a second such session replaces the first.
    uint32_t Open(const std::string& user, const TestServerSession& connection, bool zeroId) {
        std::lock_guard<std::mutex> lock(mutex);
        if (nextId == 0 || nextId == kNoSessionId) nextId = kFirstSessionId;
        const uint32_t id = zeroId ? 0 : nextId++;
        sessions[id] = Session{user, &connection};
        return id;
    }

    // The status that refuses the logon, or 0 with the user and its must-change flag.
    uint8_t Check(const CSCMRequestLogon& logon, std::string& user, bool& mustChange) {
        std::unique_lock<std::mutex> lock(mutex);
        if (logon.singleSignOn) {
            // The callback is copied and run without the lock, so it may call back into this login
            // object and SetTokenCheck may replace it meanwhile.
            const TokenCheck check = tokenCheck;
            lock.unlock();
            // The token check has to fill in user, which the lookup below depends on. Missing
            // token data or no check installed counts as a failed check.
            if (!logon.authData.Get() || !check || !check(*logon.authData.Get(), user)) {
                return cmdstat::kInvalidPassword;
            }
            lock.lock();
        } else {
            user = logon.userName.GetText();
        }
        const auto it = users.find(user);
        if (it == users.end()) return cmdstat::kUnknownUser;
        // Single sign-on skips the password, as the token has taken its place, but the user must
        // still be in the table.
        if (!logon.singleSignOn && it->second.password != logon.password.GetText()) {
            return cmdstat::kInvalidPassword;
        }
        mustChange = it->second.mustChangePassword;
        return 0;
    }

    void OnLogon(TestServerSession& connection, CQMRequest& request) {
        auto* logon = dynamic_cast<CSCMRequestLogon*>(&request);
        if (!logon) {
            connection.SendGenericAnswer(request, cmdstat::kInvalidParameter);
            return;
        }
        LogonMode now;
        uint32_t value;
        std::string text;
        {
            // Copied once so that the whole logon follows one mode, even if SetMode is called
            // while a late answer is waiting.
            std::lock_guard<std::mutex> lock(mutex);
            now = mode;
            value = modeValue;
            text = modeText;
        }
        for (const auto& [shorthand, status] : kRefusals) {
            if (now == shorthand) {
                // After a match now is Refuse, which is not in the table, so no later row can
                // match. The mode's text is still sent along.
                now = LogonMode::Refuse;
                value = status;
            }
        }
        if (now == LogonMode::Refuse) {
            // Only the low eight bits of the value are sent: 300 would go out as 44.
            connection.SendGenericAnswer(request, uint8_t(value), text.c_str());
            return;
        }
        // The value is a delay in milliseconds here. The credentials are checked after the wait,
        // so a user added during it can log on.
        if (now == LogonMode::Late) std::this_thread::sleep_for(std::chrono::milliseconds(value));
        if (now == LogonMode::StrayFirst) {
            CQMRequestResponse stray(kStrayTypeId);
            // The stray message carries the request's own echo field, so a client must look at
            // more than that field to tell it from the real answer, which still follows.
            stray.echoField = request.echoField;
            connection.SendMessage(stray, {});
        }
        std::string user;
        bool mustChange = false;
        if (const uint8_t refused = Check(*logon, user, mustChange)) {
            connection.SendGenericAnswer(request, refused);
            return;
        }
        CSCMRequestLogonResp answer;
        answer.field2.SetNowUtc();
        // The user's rights and an empty custom field list go before and after field 11, as a
        // real server's answer has them.
        auto rights = std::make_unique<CSCMNewSecurity>();
        rights->ResetToTableBRights();
        answer.security.Own(std::move(rights));
        answer.customFields.Own(std::make_unique<CSCMCustomFieldList>());
        answer.passwordMustChange = mustChange ? 1 : 0;
        // The answer takes its header from the request: give it the new session's id.
        CQMRequest header(request.typeId, request.flags);
        // In the NotAnAnswer mode the echo field is one too high, 8 for a request with 7, so it
        // does not match the request. The session is opened all the same.
        header.echoField = request.echoField + (now == LogonMode::NotAnAnswer ? 1 : 0);
        header.sessionId = Open(user, connection, now == LogonMode::SessionIdZero);
        connection.SendAnswer(header, answer);
    }

    void OnLogoff(TestServerSession& connection, CQMRequest& request) {
        bool known = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            const auto it = sessions.find(request.sessionId);
            // An id opened on another connection is treated as unknown: it is answered with
            // kNotLoggedIn and that session stays open.
            known = it != sessions.end() && it->second.connection == &connection;
            if (known) sessions.erase(it);
        }
        connection.SendGenericAnswer(request, known ? 0 : cmdstat::kNotLoggedIn);
    }

    void OnDisconnect(TestServerSession& connection) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (auto it = sessions.begin(); it != sessions.end();) {
                // erase returns the next valid iterator; advancing the erased one would be
                // undefined.
                it = it->second.connection == &connection ? sessions.erase(it) : std::next(it);
            }
        }
        // Closed after the lock is released. No answer is sent to a disconnect.
        connection.Close();
    }
};

TestServerLogin::TestServerLogin() : state(std::make_shared<State>()) {}

void TestServerLogin::AnswerLogon(TestServerSession& session, CQMRequest& request) {
    state->OnLogon(session, request);
}

void TestServerLogin::AnswerLogoff(TestServerSession& session, CQMRequest& request) {
    state->OnLogoff(session, request);
}

void TestServerLogin::AnswerDisconnect(TestServerSession& session, CQMRequest&) {
    state->OnDisconnect(session);
}

// Replaces a user already held under that name, password and must-change flag included; AddNewUser
// keeps the old one and returns false.
void TestServerLogin::AddUser(TestServerUser user) {
    std::lock_guard<std::mutex> lock(state->mutex);
    // The key is copied out before the user is moved, so it does not depend on a moved-from
    // string.
    const std::string name = user.name;
    state->users[name] = std::move(user);
}

bool TestServerLogin::AddNewUser(TestServerUser user) {
    std::lock_guard<std::mutex> lock(state->mutex);
    const std::string name = user.name;
    return state->users.emplace(name, std::move(user)).second;
}

bool TestServerLogin::HasUser(const std::string& name) const {
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->users.count(name) != 0;
}

// The mode stays in force for every later logon until it is set again. What value means depends on
// it: a status for Refuse, milliseconds for Late.
void TestServerLogin::SetMode(LogonMode mode, uint32_t value, const std::string& text) {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->mode = mode;
    state->modeValue = value;
    state->modeText = text;
}

void TestServerLogin::SetTokenCheck(TokenCheck check) {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->tokenCheck = std::move(check);
}

bool TestServerLogin::IsOpen(uint32_t sessionId) const {
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->sessions.count(sessionId) != 0;
}

// The ids come in ascending order, the map's own, and include 0 when a session was opened in the
// SessionIdZero mode.
std::vector<uint32_t> TestServerLogin::OpenSessions() const {
    std::lock_guard<std::mutex> lock(state->mutex);
    std::vector<uint32_t> ids;
    for (const auto& [id, session] : state->sessions) ids.push_back(id);
    return ids;
}

// An id that is not open gives an empty name rather than an error.
std::string TestServerLogin::UserOf(uint32_t sessionId) const {
    std::lock_guard<std::mutex> lock(state->mutex);
    const auto it = state->sessions.find(sessionId);
    return it == state->sessions.end() ? std::string() : it->second.user;
}
