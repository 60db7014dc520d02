// vlmx_connect, vlmx_disconnect and the frame's checks against the stand-in server on loopback.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/c/ApiFrame.h"
#include "api/c/ConnectionState.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"
#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICommand.h"
#include "core/protocol/CQMRequestConnect.h"
#include "core/text/CQMStringList.h"
#include "platform/SocketSubsystem.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerLogin.h"
#include "testserver/TestServerStandIn.h"

namespace {

// Checks how a session opens and closes, and what the interface demands before and after each
// operation. The fixture starts the server but does not log in, as connecting is itself under
// test. The tests follow the state that vlmx_connect and vlmx_disconnect share: the cookie in the
// caller's context, the session id in the application object, the socket subsystem and the held
// password. This state outlives a single test, so TearDown closes whatever session is open and
// lifts the simulated start failure. The last tests call BeginOperation and RunApiCommand
// directly, with scripted commands.
constexpr const char* kHost = "127.0.0.1";

// Copies the text before freeing it, since the caller owns the string that vlmx_get_last_error
// returns and must give it back through vlmx_free_string. A null result becomes "(null)", so a
// comparison fails readably instead of crashing.
std::string LastError(int code) {
    char* text = vlmx_get_last_error(code);
    std::string s = text ? text : "(null)";
    vlmx_free_string(text);
    return s;
}

// Does nothing; its address serves as a non-null callback, so that a reset to null can be seen.
void NoteText(const char*, void*) {}

class ApiConnection : public ::testing::Test {
protected:
    void SetUp() override {
        // The third value marks a password that has to be changed: alice can log on, while bob is
        // turned away with 148 even with the right password.
        login.AddUser({"alice", "secret", false});
        login.AddUser({"bob", "hunter2", true});
        ASSERT_TRUE(server.Start());
        // Kept aside because the tests go on using the number after the server has stopped.
        port = server.GetPort();
    }
    void TearDown() override {
        // Takes the cookie from the application object, so a session left open by a test that
        // ended early is closed too. With no session open the cookie is -1, and nothing is sent.
        VLMXContext closing{};
        closing.cookie = int32_t(CSCMCLIApp::Instance().GetSessionId());
        vlmx_disconnect(&closing);
        // The simulated failure lasts until it is set back to 0, and would otherwise stop the
        // connects of later tests.
        platform::SetSocketSubsystemStartFailure(0);
        server.Stop();
    }

    // A context as a caller leaves it before connecting: fields that vlmx_connect must reset.
    VLMXContext FreshContext() {
        VLMXContext c{};
        c.size = sizeof c;
        // A recognisable value: a connect that fails must leave it as it is, and one that succeeds
        // replaces it.
        c.cookie = 4242;
        c.statusCallback = &NoteText;
        c.callbackData = &c;
        return c;
    }

    // Tests compare this count before and after a call to show that the call sent nothing.
    size_t MessagesReceived() const { return server.GetReceived().size(); }

    TestServerStandIn standIn;
    // Both references point into standIn, so it has to be declared before them: members are
    // initialised in the order of declaration.
    TestServer& server = standIn.server;
    TestServerLogin& login = standIn.login;
    uint32_t port = 0;
};

TEST_F(ApiConnection, ConnectRefuseSecondDisconnectReconnect) {
    VLMXContext context = FreshContext();
    ASSERT_EQ(vlmx_connect(kHost, port, "alice", "secret", &context), VLMX_OK) << LastError(1);
    ASSERT_EQ(login.OpenSessions().size(), 1u);
    // The cookie is the server's session id held as a signed number, hence the cast for the
    // comparison.
    EXPECT_EQ(uint32_t(context.cookie), login.OpenSessions()[0]);
    // The callback fields are cleared as part of connecting, so a caller has to set them
    // afterwards.
    EXPECT_EQ(context.statusCallback, nullptr);
    EXPECT_EQ(context.callbackData, nullptr);
    // The password is needed for the logon alone and must not stay in memory once the session is
    // open.
    EXPECT_FALSE(connection_state::HoldsPassword());
    EXPECT_TRUE(connection_state::SocketSubsystemStarted());

    // A second connect leaves the open session and the context alone.
    const VLMXContext before = context;
    const size_t received = MessagesReceived();
    // The refusal comes from the local state: the same user and server are named, yet no message
    // goes out.
    EXPECT_EQ(vlmx_connect(kHost, port, "alice", "secret", &context), VLMX_ERR_ALREADY_CONNECTED);
    EXPECT_EQ(context.cookie, before.cookie);
    EXPECT_EQ(MessagesReceived(), received);
    EXPECT_EQ(LastError(VLMX_ERR_ALREADY_CONNECTED),
              "Connecting failed because previous session was still connected.");
    EXPECT_FALSE(connection_state::HoldsPassword());

    vlmx_disconnect(&context);
    // -1 marks a context without a session; 0 would not do, as that is what a zeroed context
    // holds.
    EXPECT_EQ(context.cookie, -1);
    EXPECT_TRUE(login.OpenSessions().empty());
    EXPECT_FALSE(connection_state::SocketSubsystemStarted());
    EXPECT_EQ(CSCMCLIApp::Instance().GetSessionId(), kNoSessionId);

    ASSERT_EQ(vlmx_connect(kHost, port, "alice", "secret", &context), VLMX_OK);
    ASSERT_EQ(login.OpenSessions().size(), 1u);
    EXPECT_EQ(uint32_t(context.cookie), login.OpenSessions()[0]);
    // The server gives each logon its own id, so a copy of the context from before the disconnect
    // would no longer match.
    EXPECT_NE(context.cookie, before.cookie);
    vlmx_disconnect(&context);
}

TEST_F(ApiConnection, BadArgumentsSendNothing) {
    struct Case {
        const char* host;
        uint32_t port;
        const char* user;
        const char* lastError;
    };
    // 0 and 65536 lie just outside the range of ports, 1 to 65535. With host and user both empty,
    // the user name is the one reported.
    const Case cases[] = {
        {kHost, 0, "alice", "Invalid parameter. : [Invalid port.]"},
        {kHost, 65536, "alice", "Invalid parameter. : [Invalid port.]"},
        {"", 1, "", "Invalid parameter. : [Invalid username.]"},
        {nullptr, 1, "alice", "Invalid parameter. : [Invalid hostname.]"},
        {kHost, 1, nullptr, "Invalid parameter. : [Invalid username.]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastError);
        VLMXContext context = FreshContext();
        EXPECT_EQ(vlmx_connect(c.host, c.port, c.user, "secret", &context),
                  VLMX_ERR_INVALID_PARAMETER);
        EXPECT_EQ(LastError(VLMX_ERR_INVALID_PARAMETER), c.lastError);
        // The context is left alone when the arguments are refused.
        EXPECT_EQ(context.cookie, 4242);
        EXPECT_FALSE(connection_state::HoldsPassword());
    }
    EXPECT_EQ(vlmx_connect(kHost, port, "alice", "secret", nullptr),
              VLMX_ERR_CONTEXT_NOT_INITIALIZED);
    EXPECT_EQ(LastError(VLMX_ERR_CONTEXT_NOT_INITIALIZED), "Context not intialized.");
    // The fixture opens no connection itself, so a count of 0 shows that the refused calls did not
    // even reach for the server.
    EXPECT_EQ(server.GetConnectionCount(), 0u);
}

TEST_F(ApiConnection, SocketSubsystemThatCannotStart) {
    // Makes the start of the subsystem report error 10091; that number has to turn up again in the
    // detail text.
    platform::SetSocketSubsystemStartFailure(10091);
    VLMXContext context = FreshContext();
    EXPECT_EQ(vlmx_connect(kHost, port, "alice", "secret", &context), VLMX_ERR_SOCKET_STARTUP);
    EXPECT_EQ(LastError(VLMX_ERR_SOCKET_STARTUP),
              "Unknown error. : [Windows could not create socket subsystem with WSAStartup "
              "error: 10091]");
    EXPECT_FALSE(connection_state::SocketSubsystemStarted());
    EXPECT_EQ(server.GetConnectionCount(), 0u);

    // With the failure lifted the same context connects, so the failed attempt left nothing behind
    // that blocks the next.
    platform::SetSocketSubsystemStartFailure(0);
    EXPECT_EQ(vlmx_connect(kHost, port, "alice", "secret", &context), VLMX_OK);
    vlmx_disconnect(&context);
}

// A login that fails closes what it opened, so the next vlmx_connect starts from scratch.
TEST_F(ApiConnection, FailedLoginsCleanUp) {
    struct Case {
        const char* name;
        uint32_t refuseWith;  // 0: the logon is checked against the users
        const char* user;
        const char* password;
        int code;
        const char* detail;
    };
    // Compared as a whole, so the two spaces and the line end at its close count as well.
    const char* refused =
        "Either the username or password you entered is not valid.  Please try again.\r\n";
    // In the first row the server checks the password itself and answers 4. In the second it
    // refuses with 3 although alice's password is right. Either way the server's status becomes
    // the return code.
    const Case cases[] = {
        {"wrong password", 0, "alice", "guess", 4, refused},
        {"unknown user", 3, "alice", "secret", 3, refused},
        {"already logged in, no session", 8, "alice", "secret", 8, ""},
        {"password must change", 0, "bob", "hunter2", 148,
         "Your passwd expires. You may change it using command passwd."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A status of 0 selects the normal mode, where the users added in SetUp decide.
        login.SetMode(c.refuseWith ? LogonMode::Refuse : LogonMode::Normal, c.refuseWith);
        VLMXContext context = FreshContext();
        EXPECT_EQ(vlmx_connect(kHost, port, c.user, c.password, &context), c.code);
        EXPECT_EQ(context.cookie, 4242);
        // No session may stay open on the server either, whichever way the logon failed.
        EXPECT_TRUE(login.OpenSessions().empty());
        EXPECT_EQ(CSCMCLIApp::Instance().GetSessionId(), kNoSessionId);
        EXPECT_FALSE(connection_state::SocketSubsystemStarted());
        EXPECT_FALSE(connection_state::HoldsPassword());
        // Reads the detail alone; LastError would wrap it in the text that belongs to the code.
        EXPECT_STREQ(GetLastErrorDetail().GetText(), c.detail);
    }
    login.SetMode(LogonMode::Normal);
    VLMXContext context = FreshContext();
    EXPECT_EQ(vlmx_connect(kHost, port, "alice", "secret", &context), VLMX_OK);
    vlmx_disconnect(&context);
}

// Every way of not reaching the server keeps code 10 and its text; the detail names the server
// and says why.
TEST_F(ApiConnection, ConnectionFailuresNameTheServerAndTheReason) {
    const std::string where = "The server 127.0.0.1 port " + std::to_string(port);
    const struct {
        const char* name;
        const char* host;
        FaultKind fault;  // on the connect request; WrongHeadMagic: none
        bool stopped;
        std::string detail;
    } cases[] = {
        {"unknown host", "no-such-host.invalid", FaultKind::WrongHeadMagic, false,
         "The server no-such-host.invalid port " + std::to_string(port) +
             " cannot be reached: host not found."},
        {"closed by the server", kHost, FaultKind::CloseInsteadOfAnswer, false,
         where + " cannot be reached: closed by the server."},
        {"no answer in time", kHost, FaultKind::Silence, false,
         where + " was reached but did not answer within the time limit."},
        {"nobody listening", kHost, FaultKind::WrongHeadMagic, true,
         where + " cannot be reached: connection refused."},
    };
    // A reference to the limits of the application's one connection, which outlives this test; so
    // the old values are saved and put back at the end.
    SocketTimeLimits& limits = CSCMCLIApp::Instance().GetConnection().timeLimits;
    const SocketTimeLimits saved = limits;
    limits.secondMs = 5;  // the 120-second wait passes in 0.6 s
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is not started again, so the row that stops it has to be the last.
        if (c.stopped) server.Stop();
        if (c.fault != FaultKind::WrongHeadMagic) {
            // The fault is tied to the connect request, the first thing the client sends, so the
            // failure happens before a logon.
            server.GetFaults().Add({c.fault, 0, CQMRequestConnect::kTypeId});
        }
        VLMXContext context = FreshContext();
        EXPECT_EQ(vlmx_connect(c.host, port, "alice", "secret", &context), 10);
        // The last error is built as the code's own text, then a colon, then the detail in
        // brackets.
        EXPECT_EQ(LastError(10), "Communication error : [" + c.detail + "]");
        EXPECT_FALSE(connection_state::SocketSubsystemStarted());
        EXPECT_EQ(context.cookie, 4242);
        // Removes the fault, so that it cannot strike in the next row.
        server.GetFaults().Clear();
    }
    limits = saved;
}

// A context that never connected holds cookie 0, so a session id 0 would let it pass for the
// session: the login refuses that id.
TEST_F(ApiConnection, SessionIdZeroIsRefused) {
    login.SetMode(LogonMode::SessionIdZero);
    VLMXContext context = FreshContext();
    // The logon itself went through on the server; the client turns the answer down and reports
    // 16.
    EXPECT_EQ(vlmx_connect(kHost, port, "alice", "secret", &context), 16);
    EXPECT_EQ(LastError(16),
              "General error : [The server gave the session id 0, which no session "
              "can have; the logon was refused.]");
    EXPECT_EQ(context.cookie, 4242);
    EXPECT_EQ(CSCMCLIApp::Instance().GetSessionId(), kNoSessionId);
    VLMXContext zeroed{};
    zeroed.size = sizeof zeroed;
    // With no session open the client holds kNoSessionId and not 0, so a zeroed context cannot
    // match it.
    EXPECT_NE(BeginOperation(&zeroed), VLMX_OK);
    login.SetMode(LogonMode::Normal);
    EXPECT_EQ(vlmx_connect(kHost, port, "alice", "secret", &context), VLMX_OK);
    EXPECT_NE(context.cookie, 0);
    vlmx_disconnect(&context);
}

TEST_F(ApiConnection, DisconnectWithoutContextSendsNothing) {
    VLMXContext context = FreshContext();
    ASSERT_EQ(vlmx_connect(kHost, port, "alice", "secret", &context), VLMX_OK);
    const size_t received = MessagesReceived();
    // The function returns nothing, so the caller learns of the refusal from the last error alone.
    // The session stays open and still has to be closed with the right context.
    vlmx_disconnect(nullptr);
    EXPECT_EQ(LastError(VLMX_ERR_FAILED), "Invalid database. : [Context not intialized.]");
    EXPECT_EQ(MessagesReceived(), received);
    EXPECT_EQ(login.OpenSessions().size(), 1u);
    vlmx_disconnect(&context);
}

TEST_F(ApiConnection, FrameChecksBeforeAnything) {
    VLMXContext context = FreshContext();
    ASSERT_EQ(vlmx_connect(kHost, port, "alice", "secret", &context), VLMX_OK);
    EXPECT_EQ(BeginOperation(&context), VLMX_OK);
    // An operation that is let through starts with an empty detail, so no text from an earlier
    // failure can show up in its result.
    EXPECT_STREQ(GetLastErrorDetail().GetText(), "");

    EXPECT_EQ(BeginOperation(nullptr), VLMX_ERR_CONTEXT_NOT_INITIALIZED);
    EXPECT_EQ(LastError(VLMX_ERR_CONTEXT_NOT_INITIALIZED), "Context not intialized.");

    VLMXContext stale = context;
    // One off from the live cookie, as a context from another session would be.
    stale.cookie = context.cookie + 1;
    EXPECT_EQ(BeginOperation(&stale), VLMX_ERR_COOKIE_MISMATCH);
    // The check does not correct the caller's cookie; a mismatch stays visible.
    EXPECT_EQ(stale.cookie, context.cookie + 1);
    EXPECT_EQ(LastError(VLMX_ERR_COOKIE_MISMATCH),
              "Cookie value in context does not match session cookie for login.");

    // After a disconnect the cookie and the session id are both -1: still nothing goes out,
    // not even a connection.
    vlmx_disconnect(&context);
    // The two values of -1 are equal, so comparing them is not enough: an operation also needs a
    // session to exist.
    EXPECT_EQ(BeginOperation(&context), VLMX_ERR_FAILED);
    EXPECT_FALSE(CSCMCLIApp::Instance().GetConnection().IsValid());
    EXPECT_EQ(CSCMCLIApp::Instance().GetSessionId(), kNoSessionId);
}

// A command that writes a line, flushes it, and then succeeds or fails as told.
class ScriptedCommand : public CSCMCLICommand {
public:
    bool ParseArgs(CQMStringList&) override { return true; }
    bool Execute() override {
        outputText.AppendUtf8("one\n");
        // Flushed before the error is reported, so the line reaches the callback even when the
        // command then fails.
        FlushOutput();
        // With failWith at 0 nothing is reported, which leaves the error code as the frame set it.
        if (failWith) ReportError(failWith, "", "", "", "demo error: ");
        return succeed;
    }
    bool succeed = true;
    uint8_t failWith = 0;
};

// The data pointer comes back exactly as the context held it, here as the vector to append to.
void Collect(const char* text, void* data) {
    static_cast<std::vector<std::string>*>(data)->push_back(text);
}

TEST_F(ApiConnection, CommandsRunInTheFrame) {
    VLMXContext context = FreshContext();
    ASSERT_EQ(vlmx_connect(kHost, port, "alice", "secret", &context), VLMX_OK);
    std::vector<std::string> shown;
    context.statusCallback = &Collect;
    context.callbackData = &shown;

    ScriptedCommand works;
    EXPECT_EQ(RunApiCommand(context, works), VLMX_OK);
    // The command writes a bare line feed, and the callback receives a carriage return and line
    // feed.
    EXPECT_EQ(shown, std::vector<std::string>{"one\r\n"});

    ScriptedCommand fails;
    fails.succeed = false;
    fails.failWith = 52;
    EXPECT_EQ(RunApiCommand(context, fails), 52);
    // The detail is the prefix given to ReportError followed by the text for code 52, so that text
    // appears twice.
    EXPECT_EQ(LastError(52),
              "You already have the file checked out : [demo error: You already have the file "
              "checked out]");

    // A command that fails without a reason reports the code it started with.
    ScriptedCommand silent;
    silent.succeed = false;
    EXPECT_EQ(RunApiCommand(context, silent), VLMX_ERR_FAILED);
    EXPECT_EQ(LastError(VLMX_ERR_FAILED), "Invalid database.");
    // One line from each of the three commands so far. The error text of the second went into the
    // detail and not to the callback, or there would be more.
    EXPECT_EQ(shown.size(), 3u);

    // A failed command whose code was cleared still fails.
    ScriptedCommand cleared;
    cleared.succeed = false;
    // Code 0 would read as success, so the frame has to go by the command's result and put
    // VLMX_ERR_FAILED in its place.
    cleared.errorCode = 0;
    EXPECT_EQ(RunApiCommand(context, cleared), VLMX_ERR_FAILED);

    // Whatever ran, the cookie follows the session afterwards.
    const int32_t live = context.cookie;
    // RunApiCommand does not compare cookies, which is BeginOperation's part, so the command runs;
    // afterwards the wrong cookie is overwritten with the live one.
    context.cookie = live + 1;
    ScriptedCommand again;
    EXPECT_EQ(RunApiCommand(context, again), VLMX_OK);
    EXPECT_EQ(context.cookie, live);
    vlmx_disconnect(&context);
}

}  // namespace
