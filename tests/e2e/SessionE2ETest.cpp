// The session against the stand-in server on loopback: login, a command's requests stamped
// with the session id, logoff and disconnect; every failure of the login and of a request with
// its code and text; single sign-on; one command at a time on the wire.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICommand.h"
#include "core/crypto/CClientAuthData.h"
#include "core/net/MessageFrame.h"
#include "core/protocol/CQMRequestDisconnect.h"
#include "messages/LogonMessages.h"
#include "platform/FakeSsoTokenProvider.h"
#include "platform/GssapiTokenProvider.h"
#include "platform/SettingsStore.h"
#include "tests/core/crypto/LoopbackRealm.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerLogin.h"
#include "testserver/TestServerSession.h"
#include "testserver/TestServerStandIn.h"

namespace {

constexpr MessageTypeId kProbeType = 0x7F01;
constexpr const char* kRefused =
    "Either the username or password you entered is not valid.  Please try again.\r\n";
const char* const kClientKey = "Software\\Orvanta Software\\Velmarin SCM\\SCM Client";

// How the stand-in answers the probe request.
enum class ProbeAnswer {
    Ok,
    StatusFive,
    ErrorWithDot,
    ErrorNoStop,
    Error52NoText,
    NotAnAnswer,
    OtherTypeFirst,
    OtherTypeOnly,
    GarbageEveryHalfSecond,
    OneByteEveryFiveSeconds,
};
std::atomic<ProbeAnswer> probeAnswer{ProbeAnswer::Ok};

// Sends the bytes in pieces of `piece`, one every pauseMs, for at most six seconds and only
// while the client is there to take them.
void Trickle(TestServerSession& session, const std::string& bytes, size_t piece, int pauseMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    for (size_t at = 0; at < bytes.size() && std::chrono::steady_clock::now() < end; at += piece) {
        const uint32_t n = uint32_t(std::min(piece, bytes.size() - at));
        if (session.GetSocket().Send(bytes.data() + at, n, 0) != int32_t(n)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
}

void AnswerProbe(TestServerSession& session, CQMRequest& request) {
    switch (probeAnswer.load()) {
        // The client's seconds are 10 ms long.
        case ProbeAnswer::GarbageEveryHalfSecond:
            return Trickle(session, std::string(4000, 'x'), 2, 5);
        case ProbeAnswer::OneByteEveryFiveSeconds: {
            // A sound header for 120 bytes, then the bytes one at a time.
            uint8_t header[kFrameHeaderSize];
            BuildFrameHeader(header, 120, 0);
            session.GetSocket().Send(header, kFrameHeaderSize, 0);
            return Trickle(session, std::string(120, 'x'), 1, 50);
        }
        case ProbeAnswer::Ok:
            return session.SendGenericAnswer(request);
        case ProbeAnswer::StatusFive: {
            CQMRequestResponse answer;
            answer.cmdStat = 5;  // a status without the error flag is still the answer
            return session.SendAnswer(request, answer);
        }
        case ProbeAnswer::ErrorWithDot:
            return session.SendGenericAnswer(request, 11, "The name is not valid.");
        case ProbeAnswer::ErrorNoStop:
            return session.SendGenericAnswer(request, 12, "Disk full");
        case ProbeAnswer::Error52NoText:
            return session.SendGenericAnswer(request, 52);
        case ProbeAnswer::OtherTypeFirst:
        case ProbeAnswer::OtherTypeOnly: {
            CQMRequestResponse other;  // an answer, but to a request of another type
            other.CopyHeaderFromRequest(request);
            other.typeId = kProbeType + 1;
            session.SendMessage(other, {});
            if (probeAnswer.load() == ProbeAnswer::OtherTypeFirst)
                session.SendGenericAnswer(request);
            return;
        }
        case ProbeAnswer::NotAnAnswer: {
            CQMRequestResponse other;  // the right type id, but it echoes another request
            other.CopyHeaderFromRequest(request);
            other.echoField = request.echoField + 1;
            return session.SendMessage(other, {});
        }
    }
}

// A request too large to be built: the connection latches the failure before it sends.
class HugeRequest : public CQMRequest {
public:
    HugeRequest() : CQMRequest(kProbeType) {}
    bool Write(CQMReqBuffer& buffer) override {
        buffer.WriteReqBlob(nullptr, 0xFFFFFFF0u);  // only the counting pass gets here
        return true;
    }
};

// A command that sends `count` requests of one type id and keeps the last answer's status.
class ProbeCommand : public CSCMCLICommand {
public:
    ProbeCommand(CSCMCLIApp& owner, MessageTypeId requestType = kProbeType, int requests = 1)
        : app(owner), type(requestType), count(requests) {}
    bool ParseArgs(CQMStringList&) override { return true; }
    bool Execute() override {
        for (int k = 0; k < count; ++k) {
            std::unique_ptr<CQMRequest> request = huge
                                                      ? std::unique_ptr<CQMRequest>(new HugeRequest)
                                                      : std::make_unique<CQMRequest>(type);
            std::unique_ptr<CQMRequestResponse> answer;
            if (!app.SendRequest(callback, errorText, *request, &answer, &code)) return false;
            answerStatus = answer->cmdStat;
        }
        outputText = "done\n";
        return true;
    }

    CSCMCLIApp& app;
    MessageTypeId type;
    int count;
    StatusCallback callback = nullptr;
    bool huge = false;
    uint8_t code = 0xEE;
    uint8_t answerStatus = 0xEE;
};

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        server.options.frameSeconds = 5;
        server.SetHandler(kProbeType, &AnswerProbe);
        login.AddUser({"jdoe", "s3cret", false});
        login.AddUser({"old", "pw", true});
        ASSERT_TRUE(server.Start());
        // 10 ms seconds: a 120-second wait passes in 1.2 s.
        app.GetConnection().timeLimits.secondMs = 10;
        probeAnswer = ProbeAnswer::Ok;
        previousSettings = SettingsStore::SetCurrent(&settings);
    }
    void TearDown() override {
        app.Disconnect();
        server.Stop();
        SettingsStore::SetCurrent(previousSettings);
    }

    uint8_t Login(const char* user, const char* password, const char* command = "API",
                  uint8_t sso = 0) {
        error = "";
        notConnected = false;
        return app.Login("127.0.0.1", user, password, server.GetPort(), command, 0, sso, error,
                         notConnected);
    }

    void FillConnection(CSCMCLICommand& command, const char* password) {
        command.SetServerAddress("127.0.0.1");
        command.SetPort(server.GetPort());
        command.SetUsername("jdoe");
        command.SetPassword(password);
    }

    std::vector<ReceivedMessage> ReceivedOfType(MessageTypeId type) const {
        std::vector<ReceivedMessage> out;
        for (ReceivedMessage& m : server.GetReceived()) {
            if (m.typeId == type) out.push_back(m);
        }
        return out;
    }

    TestServerStandIn standIn;
    TestServer& server = standIn.server;
    TestServerLogin& login = standIn.login;
    SettingsStore settings;  // in memory: no AllowUnencryptedLogin
    SettingsStore* previousSettings = nullptr;
    CSCMCLIApp app;
    CQMString error;
    bool notConnected = false;
};

TEST_F(Session, LoginCommandLogoffDisconnect) {
    EXPECT_EQ(app.GetSessionId(), kNoSessionId);
    ASSERT_EQ(Login("jdoe", "s3cret"), 0) << error.GetText();
    const uint32_t id = app.GetSessionId();
    EXPECT_NE(id, kNoSessionId);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(login.IsOpen(id));
    EXPECT_EQ(login.UserOf(id), "jdoe");

    // The logon went out encrypted and prepared, with the password the user gave.
    const std::vector<ReceivedMessage> logons = ReceivedOfType(CSCMRequestLogon::kTypeId);
    ASSERT_EQ(logons.size(), 1u);
    EXPECT_TRUE(logons[0].encrypted);
    EXPECT_EQ(logons[0].flags, 0x402u);
    const auto* logon = dynamic_cast<const CSCMRequestLogon*>(logons[0].message.get());
    ASSERT_NE(logon, nullptr);
    EXPECT_STREQ(logon->password.GetText(), "s3cret");
    EXPECT_STREQ(logon->commandName.GetText(), "API");
    EXPECT_EQ(logon->loginMarker, 1);
    EXPECT_EQ(logons[0].sessionId, kNoSessionId);  // a logon is never stamped

    ProbeCommand probe(app);
    EXPECT_EQ(app.ExecuteCommand(probe), 0) << probe.errorText.GetText();
    EXPECT_STREQ(probe.outputText.GetText(), "done\r\n");
    const std::vector<ReceivedMessage> probes = ReceivedOfType(kProbeType);
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].sessionId, id);

    app.Logoff(id);
    EXPECT_EQ(app.GetSessionId(), kNoSessionId);
    EXPECT_FALSE(login.IsOpen(id));
    const std::vector<ReceivedMessage> logoffs = ReceivedOfType(CSCMRequestLogoff::kTypeId);
    ASSERT_EQ(logoffs.size(), 1u);
    EXPECT_EQ(logoffs[0].sessionId, id);
    EXPECT_EQ(logoffs[0].flags, 0x400u);  // never prepared

    app.Disconnect();
    EXPECT_FALSE(app.GetConnection().IsValid());
    for (int k = 0; k < 200 && ReceivedOfType(CQMRequestDisconnect::kTypeId).empty(); ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ReceivedOfType(CQMRequestDisconnect::kTypeId).size(), 1u);
}

TEST_F(Session, EachLogonGetsItsOwnSessionId) {
    ASSERT_EQ(Login("jdoe", "s3cret"), 0);
    const uint32_t first = app.GetSessionId();
    app.Logoff(first);
    ASSERT_EQ(Login("jdoe", "s3cret"), 0);
    EXPECT_NE(app.GetSessionId(), first);
    EXPECT_NE(app.GetSessionId(), kNoSessionId);
}

TEST_F(Session, ALoginWithCompressionMarksEveryLaterMessage) {
    EXPECT_EQ(app.Login("127.0.0.1", "jdoe", "s3cret", server.GetPort(), "API", 1, 0, error,
                        notConnected),
              0);
    ProbeCommand probe(app);
    EXPECT_EQ(app.ExecuteCommand(probe), 0);
    const std::vector<ReceivedMessage> probes = ReceivedOfType(kProbeType);
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_NE(probes[0].flags & 0x40u, 0u);
}

TEST_F(Session, UnloadLogsOffAndDisconnects) {
    uint32_t id = kNoSessionId;
    {
        CSCMCLIApp process;
        process.GetConnection().timeLimits.secondMs = 10;
        CQMString text;
        bool closed = false;
        ASSERT_EQ(process.Login("127.0.0.1", "jdoe", "s3cret", server.GetPort(), "API", 0, 0, text,
                                closed),
                  0);
        id = process.GetSessionId();
    }
    EXPECT_FALSE(login.IsOpen(id));
    const std::vector<ReceivedMessage> logoffs = ReceivedOfType(CSCMRequestLogoff::kTypeId);
    ASSERT_EQ(logoffs.size(), 1u);
    EXPECT_EQ(logoffs[0].sessionId, id);
    for (int k = 0; k < 200 && ReceivedOfType(CQMRequestDisconnect::kTypeId).empty(); ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ReceivedOfType(CQMRequestDisconnect::kTypeId).size(), 1u);
}

// Every code and text the login gives, provoked by the stand-in's users, modes and faults.
TEST_F(Session, LoginFailures) {
    const char* const kExpires = "Your passwd expires. You may change it using command passwd.";
    const char* const kRestart = "Users cannot login to this server until it is restarted.";
    const struct {
        const char* name;
        LogonMode mode;
        uint32_t status;  // of the refusal
        const char* serverText;
        const char* user;
        const char* password;
        const char* command;
        uint8_t code;
        const char* text;  // the error text after the login
        bool sessionOpen;
        FaultKind fault = FaultKind::WrongHeadMagic;  // none unless Silence
    } cases[] = {
        {"unknown user", LogonMode::Normal, 0, "", "nobody", "x", "API", 3, kRefused, false},
        {"wrong password", LogonMode::Normal, 0, "", "jdoe", "wrong", "API", 4, kRefused, false},
        {"status 3 with a text", LogonMode::Refuse, 3, "who?", "jdoe", "s3cret", "API", 3, kRefused,
         false},
        {"status 4", LogonMode::Refuse, 4, "", "jdoe", "s3cret", "API", 4, kRefused, false},
        {"already logged in", LogonMode::Refuse, 8, "", "jdoe", "s3cret", "API", 0, "", false},
        {"expired password", LogonMode::Refuse, 148, "", "jdoe", "s3cret", "API", 148, "", false},
        {"other status: the server's text", LogonMode::Refuse, 207, kRestart, "jdoe", "s3cret",
         "API", 207, kRestart, false},
        {"password must change", LogonMode::Normal, 0, "", "old", "pw", "API", 148, kExpires, true},
        {"password must change, passwd command", LogonMode::Normal, 0, "", "old", "pw", "passwd", 0,
         "", true},
        {"password must change, PW command", LogonMode::Normal, 0, "", "old", "pw", "PW", 0, "",
         true},
        {"a message of another type first", LogonMode::StrayFirst, 0, "", "jdoe", "s3cret", "API",
         16, "", false},
        {"session id 0", LogonMode::SessionIdZero, 0, "", "jdoe", "s3cret", "API", 16,
         "The server gave the session id 0, which no session can have; the logon was refused.",
         false},
        {"an answer to another request", LogonMode::NotAnAnswer, 0, "", "jdoe", "s3cret", "API", 16,
         "", false},
        {"no answer", LogonMode::Normal, 0, "", "jdoe", "s3cret", "API", 10, "", false,
         FaultKind::Silence},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        login.SetMode(c.mode, c.status, c.serverText);
        if (c.fault == FaultKind::Silence) {
            server.GetFaults().Add({c.fault, 0, CSCMRequestLogon::kTypeId});
        }
        EXPECT_EQ(Login(c.user, c.password, c.command), c.code);
        EXPECT_STREQ(error.GetText(), c.text);
        EXPECT_FALSE(notConnected);
        EXPECT_EQ(app.GetSessionId() != kNoSessionId, c.sessionOpen);
        if (c.sessionOpen) {
            EXPECT_TRUE(login.IsOpen(app.GetSessionId()));
        }
        app.Logoff(app.GetSessionId());
    }
}

TEST_F(Session, NoServerMeansNotConnected) {
    const uint16_t port = server.GetPort();
    server.Stop();
    error = "kept";
    EXPECT_EQ(app.Login("127.0.0.1", "jdoe", "s3cret", port, "API", 0, 0, error, notConnected), 10);
    EXPECT_TRUE(notConnected);
    EXPECT_STREQ(error.GetText(), "kept");
}

TEST_F(Session, AFailedConnectExchangeClosesTheConnection) {
    server.GetFaults().Add({FaultKind::NotConnectAnswer});
    EXPECT_EQ(Login("jdoe", "s3cret"), 10);
    EXPECT_FALSE(app.GetConnection().IsValid());
    EXPECT_TRUE(ReceivedOfType(CSCMRequestLogon::kTypeId).empty());
    // The next login runs the exchange again and succeeds.
    EXPECT_EQ(Login("jdoe", "s3cret"), 0);
    EXPECT_EQ(server.GetConnectionCount(), 2u);
}

TEST_F(Session, ALateLogonAnswerIsNeverTaken) {
    login.SetMode(LogonMode::Late, 1500);
    EXPECT_EQ(Login("jdoe", "s3cret"), 10);
    EXPECT_EQ(app.GetSessionId(), kNoSessionId);
    EXPECT_FALSE(app.GetConnection().IsValid());
    login.SetMode(LogonMode::Normal);
    ASSERT_EQ(Login("jdoe", "s3cret"), 0);
    EXPECT_TRUE(login.IsOpen(app.GetSessionId()));
}

TEST_F(Session, NoLogonOnAnUnencryptedConnectionUnlessAllowed) {
    server.Stop();
    TestServerStandIn plainStandIn;
    TestServer& plain = plainStandIn.server;
    plainStandIn.login.AddUser({"jdoe", "s3cret", false});
    plain.options.encrypt = false;
    ASSERT_TRUE(plain.Start());
    error = "";
    EXPECT_EQ(
        app.Login("127.0.0.1", "jdoe", "s3cret", plain.GetPort(), "API", 0, 0, error, notConnected),
        10);
    EXPECT_NE(std::string(error.GetText()).find("AllowUnencryptedLogin"), std::string::npos);
    EXPECT_FALSE(app.GetConnection().IsValid());
    for (const ReceivedMessage& m : plain.GetReceived()) EXPECT_NE(m.typeId, 0x600);

    ASSERT_TRUE(settings.CreateKey(SettingsRoot::CurrentUser, kClientKey));
    ASSERT_TRUE(settings.SetValue(SettingsRoot::CurrentUser, kClientKey,
                                  SettingsValue::Dword("AllowUnencryptedLogin", 1)));
    EXPECT_EQ(
        app.Login("127.0.0.1", "jdoe", "s3cret", plain.GetPort(), "API", 0, 0, error, notConnected),
        0);
    app.Disconnect();
    plain.Stop();
}

TEST_F(Session, RequestFailures) {
    const struct {
        const char* name;
        ProbeAnswer answer;
        bool silent;
        int result;
        uint8_t code;
        const char* text;
    } cases[] = {
        {"no answer", ProbeAnswer::Ok, true, 1, 10, "Communication error!"},
        {"not an answer", ProbeAnswer::NotAnAnswer, false, 1, 16, "General error!"},
        {"error text ending in a stop", ProbeAnswer::ErrorWithDot, false, 1, 11,
         "The name is not valid."},
        {"error text without a stop", ProbeAnswer::ErrorNoStop, false, 1, 12, "Disk full!"},
        {"error without a text", ProbeAnswer::Error52NoText, false, 1, 52,
         "You already have the file checked out!"},
        {"answer with a status", ProbeAnswer::StatusFive, false, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (app.GetSessionId() == kNoSessionId) {
            ASSERT_EQ(Login("jdoe", "s3cret"), 0);
        }
        probeAnswer = c.answer;
        if (c.silent) server.GetFaults().Add({FaultKind::Silence, 0, kProbeType});
        ProbeCommand probe(app);
        EXPECT_EQ(app.ExecuteCommand(probe), c.result);
        EXPECT_EQ(probe.code, c.code);
        EXPECT_STREQ(probe.errorText.GetText(), c.text);
        if (c.answer == ProbeAnswer::StatusFive) {
            EXPECT_EQ(probe.answerStatus, 5);
        }
    }
    // After the silence the connection was closed and the session forgotten.
    EXPECT_EQ(server.GetConnectionCount(), 2u);
}

// A message of another type than the request ends the wait at once with status 16 (once it was
// dropped and the answer waited for again, 120 s for one stray message); the connection goes,
// so an answer still to come is never taken for the next request's. Status messages before the
// answer still renew the wait.
TEST_F(Session, AnAnswerOfAnotherTypeEndsTheCallAtOnce) {
    app.GetConnection().timeLimits.secondMs = 100;  // the answer limit is 12 s
    const struct {
        const char* name;
        ProbeAnswer answer;
        uint32_t statusMessages;
        int result;
        uint8_t code;
    } cases[] = {
        {"another type, then the answer", ProbeAnswer::OtherTypeFirst, 0, 1, 16},
        {"another type alone", ProbeAnswer::OtherTypeOnly, 0, 1, 16},
        {"status messages, then the answer", ProbeAnswer::Ok, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Login("jdoe", "s3cret"), 0);
        probeAnswer = c.answer;
        if (c.statusMessages) {
            server.GetFaults().Add({FaultKind::StatusBefore, c.statusMessages, kProbeType});
        }
        ProbeCommand probe(app);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(app.ExecuteCommand(probe), c.result);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
        EXPECT_EQ(probe.code, c.code);
        EXPECT_EQ(app.GetConnection().IsValid(), c.result == 0);
        if (c.result == 0) continue;
        EXPECT_STREQ(probe.errorText.GetText(), "General error!");
        app.Disconnect();
    }
}

// A server that keeps sending bytes that never complete a frame holds a request no longer than
// the answer limit (1.2 s here): once it held it for as long as the bytes kept coming.
TEST_F(Session, ATrickleOfBytesNeverHoldsARequestPastTheLimit) {
    for (ProbeAnswer trickle :
         {ProbeAnswer::GarbageEveryHalfSecond, ProbeAnswer::OneByteEveryFiveSeconds}) {
        SCOPED_TRACE(int(trickle));
        ASSERT_EQ(Login("jdoe", "s3cret"), 0);
        probeAnswer = trickle;
        ProbeCommand probe(app);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(app.ExecuteCommand(probe), 1);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(probe.code, 10);
        // Only the upper bound is the promise: on a loaded machine the client may refuse the
        // stream earlier, which ends the wait all the same.
        EXPECT_LT(took, std::chrono::milliseconds(3500));  // the bytes go on for 6 s
        EXPECT_FALSE(app.GetConnection().IsValid());
    }
}

// An answer the client cannot read leaves the stream out of step but the socket sound: the
// client says goodbye before it closes. A server that closed hears nothing more.
TEST_F(Session, AFailedAnswerEndsTheConnectionWithADisconnectWhereItCan) {
    const struct {
        const char* name;
        FaultKind fault;
        size_t disconnects;
    } cases[] = {
        {"checksum wrong", FaultKind::WrongChecksum, 1},
        {"tail differs", FaultKind::TailDiffers, 1},
        {"body that does not inflate", FaultKind::BadCompressedBody, 1},
        {"no answer in time", FaultKind::Silence, 1},
        {"the server closed", FaultKind::CloseInsteadOfAnswer, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Login("jdoe", "s3cret"), 0);
        server.ClearReceived();
        server.GetFaults().Add({c.fault, 0, kProbeType});
        ProbeCommand probe(app);
        EXPECT_EQ(app.ExecuteCommand(probe), 1);
        EXPECT_EQ(probe.code, 10);
        EXPECT_FALSE(app.GetConnection().IsValid());
        for (int k = 0;
             k < 100 && ReceivedOfType(CQMRequestDisconnect::kTypeId).size() < c.disconnects; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(ReceivedOfType(CQMRequestDisconnect::kTypeId).size(), c.disconnects);
    }
}

TEST_F(Session, ASendFailureIsReportedAndTheNextOneLatchesAgain) {
    ASSERT_EQ(Login("jdoe", "s3cret"), 0);
    for (int round = 0; round < 2; ++round) {
        ProbeCommand probe(app);
        probe.huge = true;
        EXPECT_EQ(app.ExecuteCommand(probe), 1);
        EXPECT_EQ(probe.code, 10);
        const std::string text = probe.errorText.GetText();
        EXPECT_EQ(text.rfind("Socket Error: ", 0), 0u) << text;
        EXPECT_GT(text.size(), std::string("Socket Error: !\r\n").size()) << text;
        EXPECT_EQ(text.substr(text.size() - 3), "!\r\n");
    }
    // The connection itself is still good.
    ProbeCommand probe(app);
    EXPECT_EQ(app.ExecuteCommand(probe), 0);
}

TEST_F(Session, ExecuteCommandLogsInWithTheCommandsFields) {
    ProbeCommand closed(app);  // empty fields, no connection
    EXPECT_EQ(app.ExecuteCommand(closed), 1);
    EXPECT_TRUE(closed.errorText.IsEmpty());

    // Empty fields on a connection that is still open: a logon with no user goes out.
    ASSERT_EQ(Login("jdoe", "s3cret"), 0);
    app.Logoff(app.GetSessionId());
    ProbeCommand empty(app);
    EXPECT_EQ(app.ExecuteCommand(empty), 1);
    EXPECT_STREQ(empty.errorText.GetText(), kRefused);
    const std::vector<ReceivedMessage> logons = ReceivedOfType(CSCMRequestLogon::kTypeId);
    ASSERT_EQ(logons.size(), 2u);
    const auto* logon = dynamic_cast<const CSCMRequestLogon*>(logons[1].message.get());
    ASSERT_NE(logon, nullptr);
    EXPECT_TRUE(logon->userName.IsEmpty());
    EXPECT_TRUE(logon->password.IsEmpty());
    app.Disconnect();

    ProbeCommand refused(app);
    FillConnection(refused, "nope");
    EXPECT_EQ(app.ExecuteCommand(refused), 1);
    EXPECT_STREQ(refused.errorText.GetText(), kRefused);

    login.SetMode(LogonMode::Refuse, 148);  // no text from the server: the status text
    ProbeCommand expired(app);
    FillConnection(expired, "s3cret");
    EXPECT_EQ(app.ExecuteCommand(expired), 1);
    EXPECT_STREQ(expired.errorText.GetText(),
                 "Your password has expired.  You will need to enter a new password.");

    login.SetMode(LogonMode::Normal);
    ProbeCommand good(app);
    FillConnection(good, "s3cret");
    good.commandName = "get";
    EXPECT_EQ(app.ExecuteCommand(good), 0) << good.errorText.GetText();
    EXPECT_TRUE(login.IsOpen(app.GetSessionId()));
}

TEST_F(Session, SingleSignOnThroughTheFakeProvider) {
    FakeSsoTokenProvider provider;
    SsoTokenProvider* previous = SsoTokenProvider::SetCurrent(&provider);
    login.SetTokenCheck([this](const CClientAuthData& credential, std::string& user) {
        const CQMBuffer& token = credential.GetToken();
        const std::vector<uint8_t> bytes(token.Data(), token.Data() + token.GetSize());
        if (credential.GetTarget().GetText() != server.options.ssoTarget) return false;
        if (bytes != std::vector<uint8_t>{0x60, 0x0A, 0x06, 0x09, 0xC0}) return false;
        user = "jdoe";
        return true;
    });
    provider.initializeStatus = kSsoCompleteNeeded;
    EXPECT_EQ(Login("", "", "API", 1), 0) << error.GetText();
    EXPECT_EQ(login.UserOf(app.GetSessionId()), "jdoe");
    EXPECT_EQ(provider.target, server.options.ssoTarget);
    const std::vector<ReceivedMessage> logons = ReceivedOfType(CSCMRequestLogon::kTypeId);
    ASSERT_EQ(logons.size(), 1u);
    const auto* logon = dynamic_cast<const CSCMRequestLogon*>(logons[0].message.get());
    ASSERT_NE(logon, nullptr);
    EXPECT_EQ(logon->singleSignOn, 1);
    EXPECT_STREQ(logon->userName.GetText(), "jdoe");
    EXPECT_TRUE(logon->password.IsEmpty());
    app.Logoff(app.GetSessionId());

    // A provider that cannot make the token: code 10 with the credential's text.
    provider.initializeStatus = kSsoTargetUnknown;
    EXPECT_EQ(Login("", "", "API", 1), 10);
    EXPECT_STREQ(error.GetText(), CClientAuthData::StatusText(kSsoTargetUnknown));
    SsoTokenProvider::SetCurrent(previous);
}

// The real provider: the stand-in accepts the token with the service key of a loopback realm.
TEST_F(Session, SingleSignOnThroughTheLoopbackRealm) {
    LoopbackRealm realm;
    std::string why;
    if (!realm.Start(why)) GTEST_SKIP() << "no loopback Kerberos realm: " << why;
    ASSERT_TRUE(realm.GetTicket(why)) << why;
    GssapiTokenProvider gssapi;
    SsoTokenProvider* previous = SsoTokenProvider::SetCurrent(&gssapi);
    server.options.ssoTarget = std::string(LoopbackRealm::kService) + "@" + LoopbackRealm::kRealm;
    login.SetTokenCheck([&realm](const CClientAuthData& credential, std::string& user) {
        const CQMBuffer& token = credential.GetToken();
        std::string client, reason;
        if (!realm.AcceptToken(std::vector<uint8_t>(token.Data(), token.Data() + token.GetSize()),
                               client, reason)) {
            return false;
        }
        user = client.substr(0, client.find('@'));
        return true;
    });
    EXPECT_EQ(Login("", "", "API", 1), 0) << error.GetText();
    EXPECT_EQ(login.UserOf(app.GetSessionId()), "jdoe");
    SsoTokenProvider::SetCurrent(previous);
}

// The stand-in records every request; each command's must come as one run.
TEST_F(Session, TwoThreadsNeverInterleaveTheirCommands) {
    constexpr MessageTypeId kFirst = 0x7F10;
    constexpr MessageTypeId kSecond = 0x7F20;
    ASSERT_EQ(Login("jdoe", "s3cret"), 0);
    for (int k = 0; k < 5; ++k) {
        server.SetHandler(MessageTypeId(kFirst + k), &AnswerProbe);
        server.SetHandler(MessageTypeId(kSecond + k), &AnswerProbe);
    }
    auto run = [this](MessageTypeId type) {
        for (int k = 0; k < 5; ++k) {
            ProbeCommand probe(app, MessageTypeId(type + k), 4);
            EXPECT_EQ(app.ExecuteCommand(probe), 0) << probe.errorText.GetText();
        }
    };
    std::thread a(run, kFirst);
    std::thread b(run, kSecond);
    a.join();
    b.join();
    std::vector<MessageTypeId> order;
    for (const ReceivedMessage& m : server.GetReceived()) {
        if (m.typeId >= kFirst && m.typeId < kSecond + 5) order.push_back(m.typeId);
    }
    ASSERT_EQ(order.size(), 40u);
    for (size_t k = 0; k < order.size(); k += 4) {
        EXPECT_TRUE(std::all_of(order.begin() + long(k), order.begin() + long(k + 4),
                                [&](MessageTypeId t) { return t == order[k]; }))
            << "the run at " << k << " is split";
    }
}

// A status callback that calls back into the session while a command waits for its answer.
CSCMCLIApp* callbackApp = nullptr;
std::vector<int> nestedResults;
std::string nestedText;
void CallBackIn(CQMRequestResponse* message) {
    if (!message) return;
    ProbeCommand nested(*callbackApp);
    nestedResults.push_back(callbackApp->ExecuteCommand(nested));
    nestedText = nested.errorText.GetText();
    CQMString error;
    bool notConnected = false;
    nestedResults.push_back(
        callbackApp->Login("127.0.0.1", "jdoe", "s3cret", 1, "API", 0, 0, error, notConnected));
}

TEST_F(Session, AStatusCallbackCannotNestACommand) {
    ASSERT_EQ(Login("jdoe", "s3cret"), 0);
    callbackApp = &app;
    nestedResults.clear();
    server.GetFaults().Add({FaultKind::StatusBefore, 1, kProbeType});
    ProbeCommand probe(app);
    probe.callback = &CallBackIn;
    EXPECT_EQ(app.ExecuteCommand(probe), 0) << probe.errorText.GetText();
    EXPECT_EQ(nestedResults, (std::vector<int>{1, 16}));
    EXPECT_EQ(nestedText,
              "The library cannot be called from a status callback while a command runs.");
    EXPECT_EQ(ReceivedOfType(kProbeType).size(), 1u);
    // Outside the callback the session works as before.
    ProbeCommand after(app);
    EXPECT_EQ(app.ExecuteCommand(after), 0);
}

// A command that runs out of memory while its answer is awaited leaves no answer to be taken
// for the next request's: the connection goes, and the next command logs in again.
TEST_F(Session, ACommandThatThrowsWithAnAnswerUnreadLeavesAUsableSession) {
    class ThrowingCommand : public ProbeCommand {
    public:
        using ProbeCommand::ProbeCommand;
        bool Execute() override {
            CQMRequest request(kProbeType);
            if (!app.SendRequestOnly(nullptr, errorText, request, &code)) return false;
            throw std::bad_alloc();
        }
    };
    ASSERT_EQ(Login("jdoe", "s3cret"), 0) << error.GetText();
    ThrowingCommand failing(app);
    EXPECT_THROW(app.ExecuteCommand(failing), std::bad_alloc);
    EXPECT_EQ(app.GetSessionId(), kNoSessionId);
    ProbeCommand after(app);
    FillConnection(after, "s3cret");
    EXPECT_EQ(app.ExecuteCommand(after), 0) << after.errorText.GetText();
    EXPECT_EQ(after.answerStatus, 0);
}

// A thread that ends holding the session lock may have left the session half way through its
// work: the next call finds the lock abandoned, fails cleanly without touching the session or
// sending anything, and the call after it runs as before.
TEST_F(Session, ACallAfterAHolderEndedHoldingTheLockFailsWithoutTouchingTheSession) {
    const std::string kFailed = CSCMCLIApp::kLockFailedText;
    struct Case {
        const char* name;
        // What the call answered; the session id is the one open.
        std::function<std::string(uint32_t id)> call;
        std::string answer;
    };
    const Case cases[] = {
        {"ExecuteCommand",
         [this](uint32_t) {
             ProbeCommand probe(app);
             const int result = app.ExecuteCommand(probe);
             return std::to_string(result) + " " + probe.errorText.GetText();
         },
         "1 " + kFailed},
        {"Login",
         [this](uint32_t) {
             const uint8_t code = Login("jdoe", "s3cret");
             return std::to_string(code) + " " + error.GetText();
         },
         "16 " + kFailed},
        {"Logoff",
         [this](uint32_t id) {
             app.Logoff(id);
             return std::string();
         },
         ""},
        {"Disconnect",
         [this](uint32_t) {
             app.Disconnect();
             return std::string();
         },
         ""},
        {"GetSessionId", [this](uint32_t) { return std::to_string(int32_t(app.GetSessionId())); },
         "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (app.GetSessionId() == kNoSessionId) {
            ASSERT_EQ(Login("jdoe", "s3cret"), 0);
        }
        const uint32_t id = app.GetSessionId();
        const size_t received = server.GetReceived().size();
        std::thread([this] { ASSERT_EQ(app.GetMutex().Acquire(), CQMMutex::Wait::Taken); }).join();
        EXPECT_EQ(c.call(id), c.answer);
        EXPECT_EQ(app.GetSessionId(), id);
        EXPECT_TRUE(app.GetConnection().IsValid());
        EXPECT_TRUE(login.IsOpen(id));
        // The lock is free again, and the session carries on where it was: the probe is the
        // first message since the failed call, on the same session.
        ProbeCommand after(app);
        EXPECT_EQ(app.ExecuteCommand(after), 0) << after.errorText.GetText();
        const std::vector<ReceivedMessage> all = server.GetReceived();
        ASSERT_EQ(all.size(), received + 1);
        EXPECT_EQ(all.back().typeId, kProbeType);
        EXPECT_EQ(all.back().sessionId, id);
    }
}

// A request sent in halves: while its answer is awaited no other request goes out, and a
// command that leaves the answer unread ends the connection, so the next request can never take
// it for its own.
class HalvesCommand : public CSCMCLICommand {
public:
    explicit HalvesCommand(CSCMCLIApp& owner, bool readAnswer) : app(owner), read(readAnswer) {}
    bool ParseArgs(CQMStringList&) override { return true; }
    bool Execute() override {
        CQMRequest first(kProbeType);
        if (!app.SendRequestOnly(nullptr, errorText, first, &code)) return false;
        CQMRequest second(kProbeType);
        CQMString refused;
        std::unique_ptr<CQMRequestResponse> answer;
        secondSent = app.SendRequest(nullptr, refused, second, &answer, &secondCode);
        secondText = refused.GetText();
        return !read || app.AwaitReply(nullptr, errorText, first, &answer, &code);
    }

    CSCMCLIApp& app;
    bool read;
    uint8_t code = 0xEE;
    bool secondSent = true;
    uint8_t secondCode = 0xEE;
    std::string secondText;
};

TEST_F(Session, ARequestSentInHalvesKeepsTheOrderOfAnswers) {
    for (bool readAnswer : {true, false}) {
        SCOPED_TRACE(readAnswer ? "answer read" : "answer left unread");
        ASSERT_EQ(Login("jdoe", "s3cret"), 0);
        server.ClearReceived();
        HalvesCommand halves(app, readAnswer);
        EXPECT_EQ(app.ExecuteCommand(halves), 0) << halves.errorText.GetText();
        EXPECT_FALSE(halves.secondSent);
        EXPECT_EQ(halves.secondCode, 16);
        EXPECT_EQ(halves.secondText, CSCMCLIApp::kAnswerAwaitedText);
        EXPECT_EQ(app.GetConnection().IsValid(), readAnswer);
        ProbeCommand after(app);
        FillConnection(after, "s3cret");  // a lost connection is opened again
        EXPECT_EQ(app.ExecuteCommand(after), 0) << after.errorText.GetText();
        EXPECT_EQ(after.answerStatus, 0);
        app.Disconnect();
    }
}

}  // namespace
