#include "testserver/TestServerSession.h"

#include <cstdio>
#include <cstring>

#include "core/compress/COVCompressor.h"
#include "core/compress/COVDecompressor.h"
#include "core/crypto/KeyAgreementConstants.h"
#include "core/net/MessageFrame.h"
#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestBundledRequest.h"
#include "core/protocol/CQMRequestConnect.h"
#include "core/protocol/CQMRequestFileTransfer.h"
#include "core/protocol/CQMRequestFileTransferResponse.h"
#include "core/protocol/CQMRequestGetTargetForSSO.h"
#include "core/protocol/CQMRequestStatusResponse.h"
#include "core/protocol/StatusCodes.h"
#include "platform/SecureRandom.h"
#include "testserver/TestServerFiles.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kStopPollMs = 50;
constexpr uint32_t kSessionKeyBytes = 16;
constexpr uint32_t kCompressFrom = 1024;
constexpr uint8_t kCompressedTag[6] = {'O', 'Z', 'L', 'I', 'B', 0};
// The type id of the wrong first answer (any id that may not come before a connect message).
constexpr MessageTypeId kNotConnectTypeId = 7;
constexpr uint8_t kConnectRefused = 1;

Bytes ToBytes(const CQMBuffer& b, uint32_t n) {
    return Bytes(b.Data(), b.Data() + n);
}

}  // namespace

TestServerSession::TestServerSession(TestServer& owner, platform::SocketHandle accepted)
    : server(owner), handle(accepted) {
    socket.timeLimits = server.options.timeLimits;
    socket.Attach(accepted);
}

void TestServerSession::Close() {
    open = false;
    socket.Close();
}

void TestServerSession::Run() {
    while (open && WaitForFrame()) {
        current = ReceivedMessage();
        if (!TakeRequest(current)) break;
        server.Record(current);
        // An answer, its bodies and a bundle's sub-answers leave in as few sends as can be.
        socket.HoldSends();
        if (!current.message->HasFlag(MessageFlags::Response)) Dispatch(*current.message);
        socket.ReleaseSends();
    }
    Close();
}

bool TestServerSession::TakeRequest(ReceivedMessage& record) {
    std::unique_ptr<CQMRequest> request;
    if (!ReadRequest(&request, record)) return false;
    record.message = std::shared_ptr<CQMRequest>(request.release());
    CQMRequest& message = *record.message;
    // A request without a class of its own is built without its header; the answer needs it.
    message.typeId = record.typeId;
    message.flags = record.flags;
    message.echoField = record.echoField;
    auto* upload = dynamic_cast<CQMRequestFileTransfer*>(&message);
    if (upload && message.HasFlag(MessageFlags::FileFollows)) {
        record.body = ReadUploadBody(*this, *upload);
        if (!record.body->whole) return false;
    }
    auto* bundle = dynamic_cast<CQMRequestBundledRequest*>(&message);
    if (bundle && message.HasFlag(MessageFlags::Bundled)) ReadBundle(*this, *bundle, record);
    return true;
}

void TestServerSession::DispatchAs(const ReceivedMessage& record) {
    current = record;
    Dispatch(*current.message);
}

bool TestServerSession::WaitForFrame() {
    while (!server.IsStopping()) {
        const platform::WaitResult wait = platform::WaitForSocket(handle, false, kStopPollMs);
        if (wait == platform::WaitResult::Ready) return true;
        if (wait == platform::WaitResult::Failed) return false;
    }
    return false;
}

bool TestServerSession::ReadRequest(std::unique_ptr<CQMRequest>* out, ReceivedMessage& record) {
    const uint32_t limit = server.options.frameSeconds;
    uint8_t header[kFrameHeaderSize];
    if (socket.Receive(header, kFrameHeaderSize, 0, limit) != int32_t(kFrameHeaderSize) ||
        !CheckHeaderMagic(header)) {
        return false;
    }
    const uint32_t length = FrameHeaderLength(header);
    if (length < MessageHeader::kSize || length > kMaxReceivedMessageBytes) return false;
    CQMBuffer bytes;
    bytes.SetSize(length);
    uint8_t tail[kFrameTailSize];
    if (socket.Receive(bytes.Data(), length, 0, limit) != int32_t(length) ||
        socket.Receive(tail, kFrameTailSize, 0, limit) != int32_t(kFrameTailSize) ||
        !CheckTailMagic(tail) || FrameTailChecksum(tail) != FrameHeaderChecksum(header)) {
        return false;
    }
    record.frameLength = length;
    record.encrypted = encrypted;
    if (encrypted) crypt.CryptBufferInPlace(bytes, 0, false);
    if (length > sizeof kCompressedTag && std::memcmp(bytes.Data(), kCompressedTag, 6) == 0) {
        COVDecompressor inflate;
        CQMBuffer plain;
        if (inflate.DecompressBuffer(bytes.Data(), length, plain) != 0) return false;
        CQMBuffer::TakeOver(bytes, plain);
        record.compressed = true;
    }
    if (CountFrameChecksum(bytes.Data(), bytes.GetSize()) != FrameHeaderChecksum(header)) {
        return false;
    }
    CQMReqBuffer buffer;
    if (buffer.LoadReqBufferFromRaw(bytes) == 0) return false;
    *out = CreateMessageFromBuffer(buffer);
    if (!*out) return false;
    record.typeId = buffer.GetHeaderTypeId();
    record.flags = buffer.GetHeaderFlags();
    record.echoField = buffer.GetHeaderEcho();
    record.sessionId = (*out)->sessionId;
    if (server.options.recordBytes) record.bytes = ToBytes(bytes, bytes.GetSize());
    return true;
}

void TestServerSession::Dispatch(CQMRequest& request) {
    auto* bundle = dynamic_cast<CQMRequestBundledRequest*>(&request);
    if (bundle && request.HasFlag(MessageFlags::Bundled)) {
        AnswerBundle(*this, *bundle);
        return;
    }
    if (request.typeId == CQMRequestConnect::kTypeId) {
        if (auto* connect = dynamic_cast<CQMRequestConnect*>(&request)) {
            AnswerConnect(*connect);
            return;
        }
    }
    if (request.typeId == CQMRequestGetTargetForSSO::kTypeId) {
        CQMRequestGetTargetForSSOResp answer;
        answer.targetName.SetFromUtf8Text(server.options.ssoTarget.c_str());
        SendAnswer(request, answer);
        return;
    }
    if (const TestServerHandler* handler = server.FindHandler(request.typeId)) {
        (*handler)(*this, request);
        return;
    }
    // A request the stand-in cannot serve must never look served.
    char text[80];
    std::snprintf(text, sizeof text, "The stand-in server does not serve request type 0x%X.",
                  unsigned(request.typeId));
    SendGenericAnswer(request, cmdstat::kUnsupportedCommand, text);
}

void TestServerSession::SendGenericAnswer(const CQMRequest& request, uint8_t cmdStat,
                                          const char* text) {
    CQMRequestResponse answer;
    answer.cmdStat = cmdStat;
    if (cmdStat != 0) answer.SetFlag(MessageFlags::Error, true);
    answer.messageText.SetFromUtf8Text(text);
    SendAnswer(request, answer);
}

void TestServerSession::SendAnswer(const CQMRequest& request, CQMRequestResponse& answer) {
    const std::vector<Fault> faults = server.GetFaults().TakeFor(request.typeId);
    answer.CopyHeaderFromRequest(request);
    // A file answer's body travels compressed when the request allowed it.
    auto* file = dynamic_cast<CQMRequestFileTransferResponse*>(&answer);
    if (file && answer.HasFlag(MessageFlags::Compress) &&
        answer.HasFlag(MessageFlags::FileFollows)) {
        DecideDownloadCompression(*file, nullptr);
    }
    if (BeforeAnswer(request, faults)) SendMessage(answer, faults);
}

bool TestServerSession::BeforeAnswer(const CQMRequest& request, const std::vector<Fault>& faults) {
    if (FindFault(faults, FaultKind::Silence)) return false;
    if (FindFault(faults, FaultKind::CloseInsteadOfAnswer)) {
        Close();
        return false;
    }
    if (const Fault* status = FindFault(faults, FaultKind::StatusBefore)) {
        for (uint32_t k = 1; k <= status->value; ++k) {
            CQMRequestStatusResponse message;
            message.CopyHeaderFromRequest(request);
            message.SetFlag(MessageFlags::Status, true);
            message.messageText = CQMString((uint32_t)k);
            message.messageText.InsertUtf8(0, "Status ");
            SendMessage(message, {});
        }
    }
    return true;
}

void TestServerSession::SendMessage(CQMRequest& message, const std::vector<Fault>& faults) {
    std::unique_ptr<CQMReqBuffer> built;
    RequestToBuffer(message, &built);
    CQMBuffer wire;
    wire.SetSize(built->GetEnd());
    std::memcpy(wire.Data(), built->Data(), built->GetEnd());
    if (FindFault(faults, FaultKind::BadMarker)) wire.Data()[0] = 'x';
    const uint32_t checksum = CountFrameChecksum(wire.Data(), wire.GetSize());

    if (FindFault(faults, FaultKind::BadCompressedBody)) {
        const uint8_t broken[] = {'O', 'Z', 'L', 'I', 'B', 0, 0, 1, 0, 0, 0x78, 0xDA, 0xFF, 0xFF};
        wire.SetSize(sizeof broken);
        std::memcpy(wire.Data(), broken, sizeof broken);
    } else if (message.HasFlag(MessageFlags::Compress) && wire.GetSize() >= kCompressFrom) {
        COVCompressor deflate;
        CQMBuffer packed;
        if (deflate.CompressBuffer(wire.Data(), wire.GetSize(), packed) == 0) {
            CQMBuffer::TakeOver(wire, packed);
        }
    }
    if (encrypted) crypt.CryptBufferInPlace(wire, 0, false);

    const uint32_t length = wire.GetSize();
    uint8_t header[kFrameHeaderSize];
    uint8_t tail[kFrameTailSize];
    const uint32_t sent = FindFault(faults, FaultKind::WrongChecksum) ? checksum + 1 : checksum;
    BuildFrameHeader(header, length, sent);
    BuildFrameTail(tail, FindFault(faults, FaultKind::TailDiffers) ? sent + 1 : sent);
    if (FindFault(faults, FaultKind::WrongHeadMagic)) header[0] = 'X';
    if (FindFault(faults, FaultKind::WrongTailMagic)) tail[0] = 'x';

    Bytes frame;
    if (const Fault* garbage = FindFault(faults, FaultKind::GarbageBefore)) {
        frame.assign(garbage->value, '*');
    }
    frame.insert(frame.end(), header, header + kFrameHeaderSize);
    const bool cut = FindFault(faults, FaultKind::CloseMidFrame) != nullptr;
    frame.insert(frame.end(), wire.Data(), wire.Data() + (cut ? length / 2 : length));
    if (!cut) frame.insert(frame.end(), tail, tail + kFrameTailSize);
    socket.Send(frame.data(), uint32_t(frame.size()), 0);
    if (cut) {
        Close();
        return;
    }
    auto* file = dynamic_cast<CQMRequestFileTransferResponse*>(&message);
    if (file && message.HasFlag(MessageFlags::FileFollows)) SendDownloadBody(*this, *file, faults);
}

void TestServerSession::AnswerConnect(CQMRequestConnect& request) {
    const std::vector<Fault> faults = server.GetFaults().TakeFor(request.typeId);
    if (!BeforeAnswer(request, faults)) return;
    if (FindFault(faults, FaultKind::NotConnectAnswer)) {
        CQMRequestResponse other(kNotConnectTypeId);
        other.echoField = request.echoField;
        SendMessage(other, faults);
        return;
    }
    CQMRequestConnectResp answer;
    answer.CopyHeaderFromRequest(request);
    if (request.stamp == 0 || request.stamp != ConnectStampForProduct(request.productId)) {
        answer.SetFlag(MessageFlags::Error, true);
        answer.cmdStat = kConnectRefused;
        answer.messageText = "Unknown client.";
        SendMessage(answer, faults);
        return;
    }
    answer.text1 = "Velmarin SCM stand-in server";
    answer.text2 = "1.0";
    if (FindFault(faults, FaultKind::ConnectWithoutUtf8)) answer.SetFlag(MessageFlags::Utf8, false);

    CQMBuffer sessionKey;
    bool keyed = false;
    if (server.options.encrypt) {
        answer.serverKeyValue = crypt.MakeKeyExchangeValue();
        keyed = answer.serverKeyValue != 0 && crypt.ComputeSharedKey(request.keyValue);
    }
    if (keyed) {
        // The nested answer carries the session key, encrypted with the agreed key.
        sessionKey.SetSize(kSessionKeyBytes);
        platform::FillRandomBytes(sessionKey.Data(), kSessionKeyBytes);
        CQMRequestConnectResp nested;
        nested.CopyHeaderFromRequest(request);
        CQMBuffer::Assign(nested.blob, &sessionKey);
        std::unique_ptr<CQMReqBuffer> inner;
        RequestToBuffer(nested, &inner);
        answer.blob.SetSize(inner->GetEnd());
        std::memcpy(answer.blob.Data(), inner->Data(), inner->GetEnd());
        inner->ZeroFill();
        crypt.CryptBufferInPlace(answer.blob, 0, false);
    } else {
        answer.serverKeyValue = 0;
    }
    if (const Fault* value = FindFault(faults, FaultKind::ServerKeyValue)) {
        // The client cannot agree on a key with this value; the session stays plain.
        answer.serverKeyValue = value->value;
        keyed = false;
    }
    SendMessage(answer, faults);
    if (keyed) {
        crypt.SetCryptKeyMaterial(&sessionKey);
        encrypted = true;
    }
    if (sessionKey.Data()) std::memset(sessionKey.Data(), 0, sessionKey.GetSize());
}
