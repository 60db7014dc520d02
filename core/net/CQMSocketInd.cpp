#include "core/net/CQMSocketInd.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <vector>

#include "core/compress/COVCompressor.h"
#include "core/compress/COVDecompressor.h"
#include "core/io/SecureWipe.h"
#include "core/net/CQMSocket.h"
#include "core/net/FileBodyTransfer.h"
#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/protocol/CQMRequest.h"
#include "core/protocol/CQMRequestBundledRequest.h"
#include "core/protocol/CQMRequestBundledRequestResponse.h"
#include "core/protocol/CQMRequestCancelCurrentTransaction.h"
#include "core/protocol/CQMRequestConnect.h"
#include "core/protocol/CQMRequestDisconnect.h"
#include "core/protocol/CQMRequestFileTransfer.h"
#include "core/protocol/CQMRequestFileTransferResponse.h"
#include "core/protocol/CQMRequestGetTargetForSSO.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/protocol/CQMRequestUndefined.h"
#include "core/protocol/ProxyHop.h"
#include "core/protocol/StatusCodes.h"
#include "platform/StreamSocket.h"

namespace {

// Bodies this long or longer are compressed when the message allows it.
constexpr uint32_t kCompressFrom = 1024;
constexpr uint8_t kCompressedTag[6] = {'O', 'Z', 'L', 'I', 'B', 0};

// Two ids a server may send before the connect exchange; the client has no class for them.
constexpr MessageTypeId kReservedBeforeConnectA = 489;
constexpr MessageTypeId kReservedBeforeConnectB = 490;

// The type ids that may arrive before a connect message.
bool AllowedBeforeConnect(MessageTypeId id) {
    constexpr MessageTypeId kAllowed[] = {
        CQMRequestUndefined::kTypeId,  CQMRequestConnect::kTypeId,
        CQMRequestDisconnect::kTypeId, CQMRequestGetTargetForSSO::kTypeId,
        kReservedBeforeConnectA,       kReservedBeforeConnectB};
    for (MessageTypeId a : kAllowed) {
        if (a == id) return true;
    }
    return false;
}

uint16_t LoadLE16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

}  // namespace

CQMSocketInd::CQMSocketInd() = default;

CQMSocketInd::~CQMSocketInd() {
    CloseProxyConnection();
}

int64_t CQMSocketInd::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int32_t CQMSocketInd::Receive(void* buffer, uint32_t length, int receiveFlags,
                              uint32_t timeoutSeconds) {
    return ReceiveUntil(buffer, length, receiveFlags, NowMs() + timeLimits.ToMs(timeoutSeconds));
}

COVCompressor& CQMSocketInd::GetCompressor() {
    if (!compressor) compressor = std::make_unique<COVCompressor>();
    return *compressor;
}

COVDecompressor& CQMSocketInd::GetDecompressor() {
    if (!decompressor) {
        decompressor = std::make_unique<COVDecompressor>();
        decompressor->maximumOutput = maxReceivedBytes;
    }
    return *decompressor;
}

// ---- The error latch ---------------------------------------------------------------------

void CQMSocketInd::SetError(uint32_t code) {
    if (HasError()) return;
    flags |= ConnectionFlags::ErrorLatched;
    errorCode = code;
    if (code == kSocketWinsockError) {
        GetWSAErrorText(&errorText);
    } else {
        errorText.SetFromUtf8Text(SocketErrorText(code));
    }
}

void CQMSocketInd::SetErrorWithText(uint32_t code, const char* prefix) {
    if (HasError()) return;
    SetError(code);
    if (prefix && *prefix) errorText.InsertUtf8(0, prefix);
}

void CQMSocketInd::CloseKeepingError() {
    const uint32_t code = errorCode;
    Close();
    errorCode = code;
}

void CQMSocketInd::SetSocketError(const char* prefix) {
    SetErrorWithText(kSocketWinsockError, prefix);
}

// ---- Sending -----------------------------------------------------------------------------

bool CQMSocketInd::SendRequest(CQMRequest* message, StatusCallback callback) {
    ClearError();
    if (!message) return false;
    // A message, its file bodies and a bundle's sub-requests leave in as few sends as can be.
    HoldSends();
    const bool sent = SendMessage(*message, callback, true);
    return ReleaseSends() && sent;
}

bool CQMSocketInd::SendMessage(CQMRequest& message, StatusCallback callback, bool topLevel) {
    ClearError();
    message.SetFlag(MessageFlags::Utf8, HasConnectionFlag(ConnectionFlags::PeerUtf8));
    if (!message.HasFlag(MessageFlags::Response) && message.typeId == CQMRequestConnect::kTypeId) {
        if (auto* connect = dynamic_cast<CQMRequestConnect*>(&message)) {
            connect->keyValue = crypt.MakeKeyExchangeValue();
        }
    }
    if (HasConnectionFlag(ConnectionFlags::Compress)) message.SetFlag(MessageFlags::Compress, true);
    auto* upload = message.HasFlag(MessageFlags::FileFollows)
                       ? dynamic_cast<CQMRequestFileTransfer*>(&message)
                       : nullptr;
    auto* bundle = message.HasFlag(MessageFlags::Bundled)
                       ? dynamic_cast<CQMRequestBundledRequest*>(&message)
                       : nullptr;
    if (message.HasFlag(MessageFlags::Compress)) {
        if (upload) {
            DecideUploadCompression(*upload, &GetCompressor());
        } else if (bundle) {
            for (const std::unique_ptr<CQMRequest>& sub : bundle->subRequests) {
                auto* file = dynamic_cast<CQMRequestFileTransfer*>(sub.get());
                if (file && file->HasFlag(MessageFlags::FileFollows)) {
                    DecideUploadCompression(*file, &GetCompressor());
                }
            }
        }
    }

    std::unique_ptr<CQMReqBuffer> plain;
    CQMBuffer packed;
    try {
        RequestToBuffer(message, &plain);
    } catch (const std::bad_alloc&) {
        // The answer could never come: fail now rather than let the caller wait for it.
        SetErrorWithText(kSocketUnknownError, "Out of memory. ");
        return false;
    }
    if (!plain) return false;
    const uint32_t checksum = CountFrameChecksum(plain->Data(), plain->GetEnd());
    CQMBuffer* wire = plain.get();
    if (message.HasFlag(MessageFlags::Compress) && plain->GetEnd() >= kCompressFrom &&
        GetCompressor().CompressBuffer(plain->Data(), plain->GetEnd(), packed) == 0) {
        wire = &packed;
    }
    const uint32_t length = wire->GetSize();
    if (HasConnectionFlag(ConnectionFlags::Encrypted)) {
        // Never let a message of an encrypted session out in the clear.
        if (!crypt.CryptBufferInPlace(*wire, length, false)) {
            SetErrorWithText(kSocketUnknownError, "No session key. ");
            return false;
        }
    }
    // A late answer to an earlier request must not be taken for this one's; sub-requests of a
    // bundle keep what the server has already sent.
    if (topLevel && !message.HasFlag(MessageFlags::Status) &&
        message.typeId != CQMRequestCancelCurrentTransaction::kTypeId) {
        DiscardInput();
    }
    SendFrame(wire->Data(), length, checksum);
    NoteGetFileRequest(message);
    // The plain and the packed form may hold a password (scrambled, or in plain form inside
    // an attach action): both are wiped before the memory goes back.
    WipeBlock(*plain);
    plain.reset();
    WipeBlock(packed);
    packed.Free();
    if (upload && !HasError()) SendFileBody(*this, *upload, callback);
    if (bundle && !HasError()) {
        for (CQMRequest* sub : bundle->SentSubRequests()) {
            if (HasError()) break;
            SendMessage(*sub, callback, false);
        }
    }
    return !HasError();
}

bool CQMSocketInd::SendFrame(const uint8_t* bytes, uint32_t length, uint32_t checksum) {
    uint8_t header[kFrameHeaderSize];
    uint8_t tail[kFrameTailSize];
    BuildFrameHeader(header, length, checksum);
    BuildFrameTail(tail, checksum);
    if (length < kFrameOneSendLimit) {
        uint8_t block[kFrameHeaderSize + kFrameOneSendLimit + kFrameTailSize];
        std::memcpy(block, header, kFrameHeaderSize);
        if (length) std::memcpy(block + kFrameHeaderSize, bytes, length);
        std::memcpy(block + kFrameHeaderSize + length, tail, kFrameTailSize);
        Send(block, kFrameHeaderSize + length + kFrameTailSize, 0);
        return !HasError();
    }
    if (Send(header, kFrameHeaderSize, 0) >= 0 && !HasError() && Send(bytes, length, 0) >= 0 &&
        !HasError()) {
        Send(tail, kFrameTailSize, 0);
    }
    return !HasError();
}

// ---- Receiving ---------------------------------------------------------------------------

bool CQMSocketInd::ReceiveRequest(std::unique_ptr<CQMRequest>* out, uint32_t timeoutSeconds,
                                  bool resyncAllowed, StatusCallback callback,
                                  const CQMRequest* asked, const ReceiveOptions& options,
                                  ReceiveOutcome* outcome) {
    ReceiveCall call(options);
    const bool received = ReceiveMessage(out, timeoutSeconds, resyncAllowed, callback, asked, call);
    if (outcome) outcome->bodyFolderRefused = call.folderRefused;
    return received;
}

bool CQMSocketInd::ReceiveMessage(std::unique_ptr<CQMRequest>* out, uint32_t timeoutSeconds,
                                  bool resyncAllowed, StatusCallback callback,
                                  const CQMRequest* asked, ReceiveCall& call) {
    ClearError();
    if (!out) return false;
    for (;;) {
        out->reset();
        // A fresh limit at the start and after each status message, never for bytes alone.
        StartAnswerLimit(timeoutSeconds);
        std::unique_ptr<CQMReqBuffer> buffer;
        if (!ReceiveFrame(&buffer, resyncAllowed)) return false;
        buffer->SetReading(call.options.reading);
        *out = CreateMessageFromBuffer(*buffer);
        // The plain bytes may hold secrets (a tracker password in a recorded operation): the
        // message has read what it keeps, so they go before the memory is given back.
        WipeBlock(*buffer);
        if (!*out) {
            SetErrorWithText(kSocketUnknownError, "Out of memory. ");
            return false;
        }
        CQMRequest& message = **out;
        if (message.HasFlag(MessageFlags::Response) &&
            message.typeId == CQMRequestConnect::kTypeId) {
            FinishConnectAnswer(out);
        }
        ReceiveFollowing(**out, timeoutSeconds, resyncAllowed, callback, asked, call);
        if (!(*out)->HasFlag(MessageFlags::Status)) break;
        // A status message: hand it on and wait for the answer.
        auto* status = dynamic_cast<CQMRequestResponse*>(out->get());
        if (callback && status) callback(status);
        ClearError();
    }
    return !HasError();
}

void CQMSocketInd::StartAnswerLimit(uint32_t seconds) {
    // A wait with no limit of its own still lets a message already on its way arrive.
    if (seconds == 0 && GetBytesAvailable() != 0) seconds = timeLimits.busyHeaderSeconds;
    answerLimitMs = timeLimits.ToMs(seconds);
    answerDeadlineMs = NowMs() + answerLimitMs;
}

bool CQMSocketInd::ReceiveFrame(std::unique_ptr<CQMReqBuffer>* message, bool resyncAllowed) {
    uint8_t header[kFrameHeaderSize];
    if (!ReadHeader(header, resyncAllowed)) return false;
    const uint32_t length = FrameHeaderLength(header);
    if (length > maxReceivedBytes) {
        SetError(kSocketUnrecognizedBuffer);
        return false;
    }
    // A frame shorter than a message header still fills one, so the tail is never read for it.
    CQMBuffer bytes;
    // The deciphered bytes are wiped however the frame ends (the message takes them over).
    struct WipeOnExit {
        CQMBuffer& block;
        ~WipeOnExit() { WipeBlock(block); }
    } wipeBytes{bytes};
    bytes.SetSize(length < MessageHeader::kSize ? MessageHeader::kSize : length);
    bytes.ZeroFill();
    uint8_t tail[kFrameTailSize] = {};
    const int32_t got = ReceiveUntil(bytes.Data(), bytes.GetSize(), 0, answerDeadlineMs);
    if (got >= 0 && uint32_t(got) == length) {
        ReceiveUntil(tail, kFrameTailSize, 0, answerDeadlineMs);
    }
    if (!CheckTailMagic(tail) || FrameTailChecksum(tail) != FrameHeaderChecksum(header)) {
        SetError(kSocketTailError);
        return false;
    }
    if (!DecodeFrameBytes(bytes)) return false;

    const uint8_t* plain = bytes.Data();
    const uint32_t size = bytes.GetSize();
    if (size >= MessageHeader::kSize &&
        LoadLE16(plain + MessageHeader::kTypeIdOffset) == CQMRequestConnect::kTypeId) {
        const uint32_t messageFlags = LoadLE32(plain + MessageHeader::kFlagsOffset);
        SetConnectionFlag(ConnectionFlags::PeerUtf8, (messageFlags & MessageFlags::Utf8) != 0);
        SetConnectionFlag(ConnectionFlags::ConnectSeen, true);
    }
    const uint32_t recount = CountFrameChecksum(plain, size);
    // The message takes the block itself: a large answer is held once while it is read.
    *message = std::make_unique<CQMReqBuffer>();
    uint32_t refusal = kSocketNoError;
    if ((*message)->TakeReqBufferFromRaw(bytes) == 0) {
        refusal = kSocketUnrecognizedBuffer;
    } else if (recount != FrameHeaderChecksum(header)) {
        refusal = kSocketChecksumError;
    } else if (!HasConnectionFlag(ConnectionFlags::ConnectSeen) &&
               !AllowedBeforeConnect((*message)->GetHeaderTypeId())) {
        refusal = kSocketSequenceError;
    }
    if (refusal == kSocketNoError) return true;
    // A refused frame's bytes are wiped as the bytes of any other ending are.
    WipeBlock(**message);
    SetError(refusal);
    return false;
}

bool CQMSocketInd::DecodeFrameBytes(CQMBuffer& bytes) {
    if (HasConnectionFlag(ConnectionFlags::Encrypted)) crypt.CryptBufferInPlace(bytes, 0, false);
    const uint32_t size = bytes.GetSize();
    if (size <= sizeof kCompressedTag || std::memcmp(bytes.Data(), kCompressedTag, 6) != 0) {
        return true;
    }
    CQMBuffer inflated;
    if (size < 10 || LoadLE32(bytes.Data() + 6) > maxReceivedBytes ||
        GetDecompressor().DecompressBuffer(bytes.Data(), size, inflated) != 0) {
        SetError(kSocketCompressionError);
        return false;
    }
    // The packed form goes too: it holds what the inflated one does.
    WipeBlock(bytes);
    CQMBuffer::TakeOver(bytes, inflated);
    return true;
}

bool CQMSocketInd::ReadHeader(uint8_t header[kFrameHeaderSize], bool resyncAllowed) {
    for (;;) {
        std::memset(header, 0, kFrameHeaderSize);
        const int32_t got = ReceiveUntil(header, kFrameHeaderSize, 0, answerDeadlineMs);
        if (got == 0) {
            SetError(kSocketClosed);
            return false;
        }
        if (got < 0) return false;  // the socket latched what went wrong
        if (uint32_t(got) == kFrameHeaderSize && CheckHeaderMagic(header)) return true;
        if (!resyncAllowed || !FindNextFrame()) return false;
    }
}

// Skips two bytes at a time until the next two bytes are the start of a header magic. A frame
// an odd number of bytes away is never found; the scan then ends when the stream runs dry or
// the answer limit passes, however long the peer goes on sending bytes.
bool CQMSocketInd::FindNextFrame() {
    for (;;) {
        const int64_t step =
            std::min(NowMs() + timeLimits.ToMs(timeLimits.resyncSeconds), answerDeadlineMs);
        uint8_t two[2];
        const int32_t peeked = ReceiveUntil(two, 2, platform::kReceivePeek, step);
        if (peeked == 0) SetError(kSocketClosed);
        if (peeked != 2) return false;
        if (two[0] == 'Q' && two[1] == 'U') return true;
        const int32_t taken = ReceiveUntil(two, 2, 0, step);
        if (taken == 0) SetError(kSocketClosed);
        if (taken != 2) return false;
    }
}

void CQMSocketInd::FinishConnectAnswer(std::unique_ptr<CQMRequest>* out) {
    auto* answer = dynamic_cast<CQMRequestConnectResp*>(out->get());
    if (!answer || answer->serverKeyValue == 0) return;
    if (!crypt.ComputeSharedKey(answer->serverKeyValue)) return;
    SetConnectionFlag(ConnectionFlags::Encrypted, true);
    // The nested answer is looked at only under an agreed key: an unkeyed peer cannot plant a
    // session key.
    if (answer->blob.GetSize() == 0) return;
    CQMReqBuffer nestedBytes;
    nestedBytes.LoadReqBufferFromRaw(answer->blob);
    crypt.CryptBufferInPlace(nestedBytes, 0, false);
    std::unique_ptr<CQMRequest> nested = CreateMessageFromBuffer(nestedBytes);
    nestedBytes.ZeroFill();
    auto* nestedAnswer = dynamic_cast<CQMRequestConnectResp*>(nested.get());
    if (!nestedAnswer || nestedAnswer->typeId != CQMRequestConnect::kTypeId) return;
    if (nestedAnswer->blob.GetSize() != 0) crypt.SetCryptKeyMaterial(&nestedAnswer->blob);
    *out = std::move(nested);
}

void CQMSocketInd::ReceiveFollowing(CQMRequest& message, uint32_t timeoutSeconds,
                                    bool resyncAllowed, StatusCallback callback,
                                    const CQMRequest* asked, ReceiveCall& call) {
    if (HasError() || !message.HasFlag(MessageFlags::Response)) return;
    if (!proxyFailed && message.typeId == kGetFileTypeId) {
        RunProxyHop(message, timeoutSeconds, resyncAllowed, callback, call);
        // What the hop waited for came whole, on the proxy's connection.
        RenewAnswerLimit();
    }
    if (message.HasFlag(MessageFlags::FileFollows)) {
        auto* answer = dynamic_cast<CQMRequestFileTransferResponse*>(&message);
        if (answer) {
            ReceiveFileBody(*this, *answer, callback, call);
        } else {
            // Nothing of this class can read a file body: the bytes that follow would be taken
            // for frames, so the connection cannot stay in step.
            SetErrorWithText(kSocketFileTransferError, "Unexpected file body. ");
            CloseKeepingError();
        }
    }
    if (!HasError() && message.HasFlag(MessageFlags::Bundled)) {
        ReceiveSubResponses(message, timeoutSeconds, resyncAllowed, callback, asked, call);
    }
}

void CQMSocketInd::ReceiveSubResponses(CQMRequest& message, uint32_t timeoutSeconds,
                                       bool resyncAllowed, StatusCallback callback,
                                       const CQMRequest* asked, ReceiveCall& call) {
    auto* answer = dynamic_cast<CQMRequestBundledRequestResponse*>(&message);
    if (!answer) {
        SetErrorWithText(kSocketUnknownError, "Unexpected bundle answer. ");
        CloseKeepingError();
        return;
    }
    const auto* bundle = dynamic_cast<const CQMRequestBundledRequest*>(asked);
    const std::vector<CQMRequest*> sent =
        bundle ? bundle->SentSubRequests() : std::vector<CQMRequest*>();
    const uint32_t announced = answer->resultValue;
    if (announced > sent.size()) {
        RefuseSubResponses(*answer, uint32_t(sent.size()));
        return;
    }
    for (uint32_t k = 0; k < announced && !HasError(); ++k) {
        if (callback) callback(nullptr);
        std::unique_ptr<CQMRequest> sub;
        ReceiveMessage(&sub, timeoutSeconds, resyncAllowed, callback, sent[k], call);
        if (!sub) {
            SetError(kSocketUnknownError);
            break;
        }
        if (HasError()) {
            sub->SetFlag(MessageFlags::Error, true);
            if (auto* failed = dynamic_cast<CQMRequestResponse*>(sub.get())) {
                failed->cmdStat = cmdstat::kGeneral;
                failed->messageText.Assign(errorText);
            }
        }
        answer->subResponses.push_back(std::move(sub));
        answer->resultValue = uint32_t(answer->subResponses.size());
    }
}

void CQMSocketInd::RefuseSubResponses(CQMRequestBundledRequestResponse& answer, uint32_t asked) {
    // Sub-responses nobody asked for are never read: a server that announces thousands must not
    // make the client take them in. The bytes after the answer are left unread, so the
    // connection cannot stay in step.
    CQMString text;
    text.Format("The server announced %u answers to a bundle of %u request%s.", answer.resultValue,
                asked, asked == 1 ? "" : "s");
    SetError(kSocketUnknownError);
    errorText.Assign(text);
    CloseKeepingError();
    answer.SetFlag(MessageFlags::Error, true);
    answer.cmdStat = cmdstat::kGeneral;
    answer.messageText.Assign(text);
}

void CQMSocketInd::NoteGetFileRequest(const CQMRequest& message) {
    if (proxyFailed || message.HasFlag(MessageFlags::Response) ||
        message.typeId != kGetFileTypeId) {
        return;
    }
    if (const auto* request = dynamic_cast<const ProxyOriginSource*>(&message)) {
        proxyOrigin = request->GetProxyOrigin();
        proxyRequested = request->WantsProxy() ? 1 : 0;
    }
}
