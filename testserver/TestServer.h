#pragma once
// The stand-in SCM server: a listener on 127.0.0.1 that speaks the wire protocol with the
// library's own message classes. Each connection runs on a thread of its own (TestServerSession);
// requests go to the handler registered for their type id; one without a handler is refused
// as unsupported (TestServerStandIn registers the handlers of every part). Every
// message received is recorded for the test to inspect, and a fault script makes the server
// misbehave on purpose. Test infrastructure only: it listens on loopback and nothing else.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/net/SocketTimeLimits.h"
#include "core/protocol/MessageHeader.h"
#include "platform/StreamSocket.h"
#include "testserver/FaultScript.h"

class CQMRequest;
class TestServerFiles;
class TestServerSession;
struct ReceivedBody;

// One message as the server received it.
struct ReceivedMessage {
    MessageTypeId typeId = 0;
    uint32_t flags = 0;
    uint32_t sessionId = 0;
    uint32_t echoField = 0;
    uint32_t frameLength = 0;  // the bytes as they travelled
    bool compressed = false;
    bool encrypted = false;
    std::vector<uint8_t> bytes;                // the plain message (header, session id, body)
    std::shared_ptr<CQMRequest> message;       // as the factory rebuilt it
    std::shared_ptr<ReceivedBody> body;        // the upload body that followed it
    std::vector<ReceivedMessage> subRequests;  // a bundle's, in order
};

// Answers one request; it sends through the session (SendAnswer and friends).
using TestServerHandler = std::function<void(TestServerSession& session, CQMRequest& request)>;

struct TestServerOptions {
    bool encrypt = true;      // agree on a session key in the connect exchange
    bool recordBytes = true;  // keep the plain bytes of every message received
    std::string ssoTarget = "vlmx/127.0.0.1";
    std::string seedDirectory;  // where later handlers find their seed data
    // The server's own waits for the rest of a frame that has begun.
    SocketTimeLimits timeLimits;
    uint32_t frameSeconds = 30;
};

class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Listens on 127.0.0.1 (port 0: an ephemeral one) and starts accepting.
    bool Start(uint16_t port = 0);
    // Stops accepting, ends every session and waits for their threads.
    void Stop();
    uint16_t GetPort() const { return port; }

    // Registers the handler for a request type id (set handlers before clients connect).
    void SetHandler(MessageTypeId typeId, TestServerHandler handler);
    const TestServerHandler* FindHandler(MessageTypeId typeId) const;

    FaultScript& GetFaults() { return faults; }
    // The files it holds by name, and its file handlers (installed at construction).
    TestServerFiles& GetFiles() { return *files; }
    // Starts a second server on another port that plays the proxy for file fetches: it holds
    // files of its own (GetProxy()->GetFiles()), and get-file answers that ask for a proxy are
    // sent there. The proxy stops with this server.
    bool StartProxy();
    TestServer* GetProxy() const { return proxy.get(); }
    std::vector<ReceivedMessage> GetReceived() const;
    void ClearReceived();
    void Record(ReceivedMessage message);
    uint32_t GetConnectionCount() const { return connections.load(); }
    bool IsStopping() const { return stopping.load(); }

    TestServerOptions options;

private:
    void AcceptLoop();

    platform::SocketHandle listener = platform::kNoSocket;
    uint16_t port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<uint32_t> connections{0};
    std::thread acceptThread;
    std::map<MessageTypeId, TestServerHandler> handlers;
    FaultScript faults;
    std::unique_ptr<TestServerFiles> files;
    std::unique_ptr<TestServer> proxy;
    mutable std::mutex mutex;  // guards received and sessions
    std::vector<ReceivedMessage> received;
    std::vector<std::pair<std::unique_ptr<TestServerSession>, std::thread>> sessions;
};
