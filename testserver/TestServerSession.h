#pragma once
// One client connection of the stand-in server: it reads frames, runs the server side of the
// connect exchange, hands each request to its handler and sends the answers, applying whatever
// the fault script holds for them.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/crypto/COVCrypt.h"
#include "core/net/CQMSocket.h"
#include "testserver/TestServer.h"

class CQMRequestConnect;
class CQMRequestResponse;

class TestServerSession {
public:
    TestServerSession(TestServer& server, platform::SocketHandle handle);

    // Serves requests until the peer closes, a fault closes the connection or the server
    // stops.
    void Run();

    // Answers the request: the answer takes the request's header, and the faults queued for
    // the request's type decide how (or whether) it goes out.
    void SendAnswer(const CQMRequest& request, CQMRequestResponse& answer);
    // The generic answer: status code and text only (a status other than 0 sets the error
    // flag).
    void SendGenericAnswer(const CQMRequest& request, uint8_t cmdStat = 0, const char* text = "");
    // One frame as the faults say (only the frame-level faults apply here).
    void SendMessage(CQMRequest& message, const std::vector<Fault>& faults);

    // Reads the next request with what follows its frame (an upload body, a bundle's
    // sub-requests) into the record; false when none could be read.
    bool TakeRequest(ReceivedMessage& record);
    // Answers a request read earlier (a bundle's sub-request) as if it had just arrived.
    void DispatchAs(const ReceivedMessage& record);

    // The request being answered, as it was received.
    const ReceivedMessage& GetCurrent() const { return current; }
    TestServer& GetServer() { return server; }
    CQMSocket& GetSocket() { return socket; }
    COVCrypt& GetCrypt() { return crypt; }
    bool IsEncrypted() const { return encrypted; }
    void Close();

private:
    bool WaitForFrame();
    bool ReadRequest(std::unique_ptr<CQMRequest>* out, ReceivedMessage& record);
    void Dispatch(CQMRequest& request);
    void AnswerConnect(CQMRequestConnect& request);
    // Sends the status messages a fault asks for; false when the answer must not go out.
    bool BeforeAnswer(const CQMRequest& request, const std::vector<Fault>& faults);

    TestServer& server;
    platform::SocketHandle handle;
    CQMSocket socket;
    COVCrypt crypt;
    bool encrypted = false;
    bool open = true;
    ReceivedMessage current;
};
