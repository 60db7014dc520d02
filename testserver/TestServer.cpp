/*
 * Runs the listener, its accept thread and one thread per connection. Start binds and launches the
 * accept loop, which wraps each accepted socket in a session; Stop winds them down in the reverse
 * direction. Session threads share the list of received messages with the test, guarded by the
 * mutex.
 */
#include "testserver/TestServer.h"

#include <arpa/inet.h>

#include "messages/RegisterAllMessages.h"
#include "testserver/TestServerFiles.h"
#include "testserver/TestServerSession.h"

namespace {
// How often the accept loop and idle sessions look whether the server stops.
constexpr int kStopPollMs = 50;
}  // namespace

TestServer::TestServer() : files(std::make_unique<TestServerFiles>()) {
    RegisterAllMessages();
    files->Install(*this);
}

TestServer::~TestServer() {
    Stop();
}

bool TestServer::Start(uint16_t wanted) {
    // A running server refuses a second start; after Stop it may be started again.
    if (listener != platform::kNoSocket) return false;
    listener = platform::OpenSocket(platform::kSocketStream);
    if (listener == platform::kNoSocket) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(wanted);
    if (!platform::BindSocket(listener, address) || !platform::ListenSocket(listener, 16) ||
        !platform::GetLocalAddress(listener, &address)) {
        platform::CloseSocket(listener);
        listener = platform::kNoSocket;
        return false;
    }
    // Reads the port back from the bound address, because a wanted port of 0 leaves the choice to
    // the system.
    port = ntohs(address.sin_port);
    stopping = false;
    acceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

void TestServer::AcceptLoop() {
    while (!stopping) {
        // The wait is kept short so that the loop sees the stop flag even when no client connects.
        if (platform::WaitForSocket(listener, false, kStopPollMs) != platform::WaitResult::Ready) {
            continue;
        }
        const platform::SocketHandle accepted = platform::AcceptSocket(listener);
        if (accepted == platform::kNoSocket) continue;
        ++connections;
        auto session = std::make_unique<TestServerSession>(*this, accepted);
        // The thread keeps a plain pointer, which stays valid when the vector grows because the
        // session itself lives on the heap.
        TestServerSession* raw = session.get();
        std::lock_guard<std::mutex> lock(mutex);
        sessions.emplace_back(std::move(session), std::thread([raw] { raw->Run(); }));
    }
}

bool TestServer::StartProxy() {
    if (proxy) return true;
    proxy = std::make_unique<TestServer>();
    // The options are copied here, so later changes to this server's options do not reach the
    // proxy.
    proxy->options = options;
    if (!proxy->Start()) {
        proxy.reset();
        return false;
    }
    files->SetProxy("127.0.0.1", proxy->GetPort());
    return true;
}

void TestServer::Stop() {
    // Comes before the listener check, so a proxy is stopped even if this server was never
    // started.
    if (proxy) proxy->Stop();
    if (listener == platform::kNoSocket) return;
    stopping = true;
    // The accept thread must end before its listener is closed, and once it has, no session can be
    // added behind the swap below.
    if (acceptThread.joinable()) acceptThread.join();
    platform::CloseSocket(listener);
    listener = platform::kNoSocket;
    std::vector<std::pair<std::unique_ptr<TestServerSession>, std::thread>> ending;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The sessions are moved out so that the joins run without the mutex; a session thread
        // waiting for it in Record would otherwise never finish.
        ending.swap(sessions);
    }
    for (auto& s : ending) s.second.join();
}

void TestServer::SetHandler(MessageTypeId typeId, TestServerHandler handler) {
    handlers[typeId] = std::move(handler);
}

const TestServerHandler* TestServer::FindHandler(MessageTypeId typeId) const {
    const auto it = handlers.find(typeId);
    return it == handlers.end() ? nullptr : &it->second;
}

std::vector<ReceivedMessage> TestServer::GetReceived() const {
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}

void TestServer::ClearReceived() {
    std::lock_guard<std::mutex> lock(mutex);
    received.clear();
}

void TestServer::Record(ReceivedMessage message) {
    std::lock_guard<std::mutex> lock(mutex);
    received.push_back(std::move(message));
}
