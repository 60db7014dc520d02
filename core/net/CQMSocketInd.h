#pragma once
// One connection of the request protocol: it turns message objects into framed, checksummed,
// compressed and encrypted bytes and back, keeps the session cipher, and latches the first
// error of each operation as a code and a text. The network itself is left to the abstract
// socket operations, which CQMSocket implements over the platform's sockets; tests put a
// scripted socket in its place.
//
// One thread at a time may use a connection; the session's mutex guarantees it.

#include <cstdint>
#include <memory>

#include "core/crypto/COVCrypt.h"
#include "core/net/MessageFrame.h"
#include "core/net/SocketErrorCode.h"
#include "core/net/SocketTimeLimits.h"
#include "core/protocol/ReceiveOptions.h"
#include "core/text/CQMString.h"

class CQMRequest;
class CQMRequestResponse;
class CQMRequestBundledRequestResponse;
class CQMReqBuffer;
class CQMSocket;
class COVCompressor;
class COVDecompressor;
struct ReceiveCall;
struct sockaddr_in;

// Receives progress lines, file names and the server's status messages while a road runs;
// before each sub-response of a bundle it receives a null pointer, which every callback must
// accept.
using StatusCallback = void (*)(CQMRequestResponse* message);

struct ConnectionFlags {
    static constexpr uint32_t Encrypted = 0x1;
    static constexpr uint32_t Connected = 0x2;
    static constexpr uint32_t Compress = 0x8;
    static constexpr uint32_t PeerUtf8 = 0x10;
    static constexpr uint32_t ConnectSeen = 0x20;
    static constexpr uint32_t ErrorLatched = 0x80000000u;
};

class CQMSocketInd {
public:
    CQMSocketInd();
    virtual ~CQMSocketInd();
    CQMSocketInd(const CQMSocketInd&) = delete;
    CQMSocketInd& operator=(const CQMSocketInd&) = delete;

    // ---- The socket operations (CQMSocket describes each) --------------------------------
    virtual int Create(uint16_t port, int socketType, uint32_t eventMask,
                       const CQMString* localAddress) = 0;
    virtual int Connect(const CQMString& host, uint16_t port) = 0;
    virtual int Open(const CQMString& host, uint16_t port) = 0;
    virtual void Close() = 0;
    // Receives exactly length bytes unless the peer closes (fewer; nothing latched) or the
    // deadline, a NowMs value, passes first (code 5). Arrivals never move the deadline. -1 on a
    // socket failure or a deadline passed before any byte came. With the peek flag the bytes
    // stay in the stream.
    virtual int32_t ReceiveUntil(void* buffer, uint32_t length, int flags, int64_t deadlineMs) = 0;
    // ReceiveUntil with a deadline timeoutSeconds from now.
    int32_t Receive(void* buffer, uint32_t length, int flags, uint32_t timeoutSeconds);
    virtual int32_t ReceiveSome(void* buffer, uint32_t length, int flags) = 0;
    virtual int32_t Send(const void* buffer, uint32_t length, int flags) = 0;
    // Sends between the two calls may gather and leave together (fewer system calls, the same
    // bytes); ending the hold sends what waits, false when that failed (latched). A socket
    // that does not gather sends each at once.
    virtual void HoldSends() {}
    virtual bool ReleaseSends() { return true; }
    virtual bool Accept(CQMSocket& other) = 0;
    virtual bool GetPeerName(sockaddr_in* address) = 0;
    virtual bool GetSockName(sockaddr_in* address) = 0;
    virtual int Detach() = 0;
    virtual bool IsValid() const = 0;
    virtual bool SetBlocking(bool blocking) = 0;
    virtual uint32_t GetBytesAvailable() = 0;
    virtual uint32_t DiscardInput() = 0;
    virtual bool SetSendBufferSize(int32_t size) = 0;
    virtual bool SetReceiveBufferSize(int32_t size) = 0;

    // The connection's clock in milliseconds (steady); a test connection may run its own.
    virtual int64_t NowMs();

    // ---- The send and receive roads -------------------------------------------------------
    // Sends one message (with what follows it); true when no error is latched at the end. The
    // message changes only in its flags and, for a connect request, its key value.
    bool SendRequest(CQMRequest* message, StatusCallback callback);
    // Receives the next message that is not a status message into *out (null when none was
    // built); status messages go to the callback on the way. The caller owns what *out holds,
    // also when the result is false because an error was latched after the message was built.
    // The whole message must arrive within timeoutSeconds (the answer limit); each complete
    // status message, and each complete piece of a file body, starts the limit afresh. Bytes
    // that do not complete a frame never extend it. asked is the request the message answers:
    // a bundle answer may bring one sub-response for each sub-request asked sent, and no more
    // (none when asked is no bundle or null). An answer that announces more is refused before
    // any of them is read: it comes out marked failed (error flag, status 16, the text of what
    // the server announced) with an error latched, and the connection is closed. The options
    // say how file bodies are stored and a proxy is reached for this call alone; what the call
    // found out beside the message goes to *outcome when given.
    bool ReceiveRequest(std::unique_ptr<CQMRequest>* out, uint32_t timeoutSeconds,
                        bool resyncAllowed, StatusCallback callback,
                        const CQMRequest* asked = nullptr,
                        const ReceiveOptions& options = ReceiveOptions(),
                        ReceiveOutcome* outcome = nullptr);

    // ---- The answer limit of the receive road ---------------------------------------------
    // When the message being received must be complete, as a NowMs value.
    int64_t GetAnswerDeadline() const { return answerDeadlineMs; }
    // Starts the answer limit afresh from now, after something complete arrived.
    void RenewAnswerLimit() { answerDeadlineMs = NowMs() + answerLimitMs; }

    // ---- The error latch ------------------------------------------------------------------
    // Latches the code and its text unless an error is latched already.
    void SetError(uint32_t code);
    // The same, with a prefix put in front of the text.
    void SetErrorWithText(uint32_t code, const char* prefix);
    bool HasError() const { return (flags & ConnectionFlags::ErrorLatched) != 0; }
    void ClearError() { flags &= ~ConnectionFlags::ErrorLatched; }
    uint32_t GetErrorCode() const { return errorCode; }
    const CQMString& GetErrorText() const { return errorText; }

    // ---- State ----------------------------------------------------------------------------
    uint32_t GetFlags() const { return flags; }
    bool HasConnectionFlag(uint32_t bit) const { return (flags & bit) != 0; }
    void SetConnectionFlag(uint32_t bit, bool on) { flags = on ? flags | bit : flags & ~bit; }
    COVCrypt& GetCrypt() { return crypt; }
    // Made on first use (zlib form, level 9) and kept until the connection goes.
    COVCompressor& GetCompressor();
    COVDecompressor& GetDecompressor();

    // ---- The proxy hop --------------------------------------------------------------------
    // Set by the first failed proxy hop; no later answer is sent to a proxy on this connection.
    bool HasProxyFailed() const { return proxyFailed != 0; }
    const CQMString& GetProxyErrorText() const { return proxyErrorText; }
    // The proxy connection, while one is open.
    CQMSocketInd* GetProxyConnection() const;

    SocketTimeLimits timeLimits;
    // The largest frame, and the largest inflated body, accepted from the peer.
    uint32_t maxReceivedBytes = kMaxReceivedMessageBytes;

protected:
    // Latches code 1 with the text of this thread's last socket error and the prefix.
    void SetSocketError(const char* prefix);
    // Closing clears the error code; a failure that closes the connection must still show it.
    void CloseKeepingError();

    uint32_t flags = ConnectionFlags::PeerUtf8;
    CQMString errorText;
    uint32_t errorCode = kSocketNoError;
    COVCrypt crypt;

private:
    bool SendMessage(CQMRequest& message, StatusCallback callback, bool topLevel);
    bool SendFrame(const uint8_t* bytes, uint32_t length, uint32_t checksum);
    // Reads the next frame into a message buffer; false (with or without a latched error) when
    // none could be read whole and intact.
    bool ReceiveFrame(std::unique_ptr<CQMReqBuffer>* message, bool resyncAllowed);
    bool ReadHeader(uint8_t header[kFrameHeaderSize], bool resyncAllowed);
    // Sets the answer limit to the seconds and starts it.
    void StartAnswerLimit(uint32_t seconds);
    bool FindNextFrame();
    // Decrypts and inflates a frame's bytes in place; false when an error was latched.
    bool DecodeFrameBytes(CQMBuffer& bytes);
    void FinishConnectAnswer(std::unique_ptr<CQMRequest>* out);
    // ReceiveRequest within one call: a sub-response is read by the call of its bundle answer.
    bool ReceiveMessage(std::unique_ptr<CQMRequest>* out, uint32_t timeoutSeconds,
                        bool resyncAllowed, StatusCallback callback, const CQMRequest* asked,
                        ReceiveCall& call);
    // Whatever a response says follows its frame (a file body, sub-responses).
    void ReceiveFollowing(CQMRequest& message, uint32_t timeoutSeconds, bool resyncAllowed,
                          StatusCallback callback, const CQMRequest* asked, ReceiveCall& call);
    void ReceiveSubResponses(CQMRequest& message, uint32_t timeoutSeconds, bool resyncAllowed,
                             StatusCallback callback, const CQMRequest* asked, ReceiveCall& call);
    // Fails a bundle answer that announces more sub-responses than were asked.
    void RefuseSubResponses(CQMRequestBundledRequestResponse& answer, uint32_t asked);
    // Notes what a get-file request asks of a later proxy hop.
    void NoteGetFileRequest(const CQMRequest& message);
    // Fetches the body of a get-file answer that names a proxy from that proxy.
    void RunProxyHop(CQMRequest& answer, uint32_t timeoutSeconds, bool resyncAllowed,
                     StatusCallback callback, const ReceiveCall& call);
    bool ConnectProxy(const CQMString& host, uint16_t port);
    void FailProxyHop(CQMRequest& answer, bool connecting);
    void CloseProxyConnection();

    std::unique_ptr<COVCompressor> compressor;
    std::unique_ptr<COVDecompressor> decompressor;

    int64_t answerLimitMs = 0;
    int64_t answerDeadlineMs = 0;

    std::unique_ptr<CQMSocket> proxyConnection;
    CQMString proxyHost;
    uint16_t proxyPort = 0;
    // The transfer option of the last get-file request sent, forwarded to the proxy.
    uint32_t proxyOrigin = 0;
    // Whether that request asked for a proxy: a redirect is followed only then.
    uint8_t proxyRequested = 0;
    uint8_t proxyFailed = 0;
    CQMString proxyErrorText;
};
