/*
 * Drives message sending and receiving over a ScriptedSocket, which records what is sent and plays
 * back bytes fed to it. The helpers build plain messages and wrap them in frames of a 16-byte
 * header, the message and a 12-byte tail, so a test can compare sent bytes exactly or damage one
 * chosen part of a received stream. Sending is checked for splitting, compression, encryption and
 * latched errors; receiving for frame damage, resync, message order, status messages, time limits
 * and the connect exchange. The table tests give each case a socket of its own, because flags,
 * latched errors and unread bytes stay with a socket.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "core/compress/COVCompressor.h"
#include "core/compress/COVDecompressor.h"
#include "core/crypto/KeyAgreementConstants.h"
#include "core/io/CQMBuffer.h"
#include "core/net/CQMSocketInd.h"
#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestCancelCurrentTransaction.h"
#include "core/protocol/CQMRequestConnect.h"
#include "core/protocol/CQMRequestStatusResponse.h"
#include "core/protocol/RegisterCoreMessages.h"
#include "tests/core/net/ScriptedSocket.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A request whose body is n raw bytes, so that a test can size a message exactly.
class RawRequest : public CQMRequest {
public:
    RawRequest(MessageTypeId id, uint32_t bodyBytes) : CQMRequest(id), body(bodyBytes) {
        // The repeating alphabet compresses well, which the compression test needs: its compressed
        // block has to come out shorter than the plain message.
        for (uint32_t k = 0; k < bodyBytes; ++k) body[k] = uint8_t('a' + k % 26);
    }
    // Puts only the raw body into the buffer. The finished message is 15 bytes longer, which is
    // why the tests write sizes as 1999 - 15.
    bool Write(CQMReqBuffer& b) override {
        b.WriteReqBytes(body.data(), uint32_t(body.size()));
        return true;
    }
    Bytes body;
};

// Returns the plain message without a frame. The message is built anew from the object's present
// state, so calling this after SendRequest takes in flags that sending has set; the tests compare
// in that order.
Bytes MessageBytes(CQMRequest& m) {
    std::unique_ptr<CQMReqBuffer> b;
    RequestToBuffer(m, &b);
    return Bytes(b->Data(), b->Data() + b->GetEnd());
}

// The frame around message bytes, with a checksum the caller may falsify.
Bytes Frame(const Bytes& bytes, uint32_t headerSum, uint32_t tailSum) {
    // The result is 28 bytes longer than the message: 16 in front and 12 behind. The length
    // written to the header is that of the bytes passed in, so for a compressed block it is the
    // packed length.
    Bytes frame(kFrameHeaderSize);
    BuildFrameHeader(frame.data(), uint32_t(bytes.size()), headerSum);
    frame.insert(frame.end(), bytes.begin(), bytes.end());
    uint8_t tail[kFrameTailSize];
    BuildFrameTail(tail, tailSum);
    frame.insert(frame.end(), tail, tail + kFrameTailSize);
    return frame;
}
Bytes Frame(const Bytes& bytes) {
    // The sum is taken over the bytes as passed and put in both header and tail. A compressed
    // block needs the other overload, since its frame carries the checksum of the message before
    // packing.
    const uint32_t sum = CountFrameChecksum(bytes.data(), uint32_t(bytes.size()));
    return Frame(bytes, sum, sum);
}

// The default 0x401 includes the UTF-8 bit 0x400; 0x405 adds the status bit 0x004, which sends the
// message to the callback instead of returning it as the answer.
Bytes Answer(MessageTypeId id, uint32_t flags = 0x401, const char* text = "") {
    CQMRequestResponse r(id, flags);
    r.messageText = text;
    return MessageBytes(r);
}

class Connection : public ::testing::Test {
protected:
    // The receive road builds messages by type id through the factory, so the core classes are
    // registered once before the first test runs.
    static void SetUpTestSuite() { RegisterCoreMessages(); }
    // Most cases run after the connect exchange, where every type id may arrive.
    void Connected() { socket.SetConnectionFlag(ConnectionFlags::ConnectSeen, true); }
    // Uses the 120-second answer limit and no status callback; tests that need a callback call
    // ReceiveRequest themselves.
    bool Receive(std::unique_ptr<CQMRequest>* out, bool resync = true) {
        return socket.ReceiveRequest(out, 120, resync, nullptr);
    }
    ScriptedSocket socket;
};

TEST_F(Connection, ConnectRequestBytes) {
    CQMRequestConnect connect;
    connect.productId = CQMRequestConnect::kProductLibrary;
    connect.clientAddress = "ip unknown";
    ASSERT_TRUE(connect.MarkPrepared());
    ASSERT_TRUE(socket.SendRequest(&connect, nullptr));
    // Asking for the value after the send still gives the one that went out, so the value stays
    // fixed for the connection and can be used to build the expected bytes.
    const uint32_t key = socket.GetCrypt().MakeKeyExchangeValue();
    EXPECT_EQ(connect.keyValue, key);

    // The expected message is 37 bytes: an 11-byte header, the session id as four 0xFF, the stamp,
    // the product, the key value, then the text length and its ten characters. Numbers go low byte
    // first, so product 36 is 0x24 0x00 and length 10 is 10 0 0 0.
    const uint16_t stamp = ConnectStampForProduct(36);
    Bytes message = {0x67,
                     0,
                     0,
                     0,
                     0,
                     0x01,
                     0x00,
                     0x02,
                     0x04,
                     0,
                     0,
                     0xFF,
                     0xFF,
                     0xFF,
                     0xFF,
                     uint8_t(stamp),
                     uint8_t(stamp >> 8),
                     0x24,
                     0x00,
                     uint8_t(key),
                     uint8_t(key >> 8),
                     uint8_t(key >> 16),
                     uint8_t(key >> 24),
                     10,
                     0,
                     0,
                     0};
    for (const char* c = "ip unknown"; *c; ++c) message.push_back(uint8_t(*c));
    ASSERT_EQ(socket.sends.size(), 1u);  // header, message and tail in one piece
    EXPECT_EQ(socket.sends[0], Frame(message));

    // A second connect from the same connection carries the same value.
    CQMRequestConnect again;
    again.productId = 36;
    socket.SendRequest(&again, nullptr);
    EXPECT_EQ(again.keyValue, key);
}

TEST_F(Connection, SmallFramesLeaveInOneSendLargerOnesInThree) {
    // A body of 1984 bytes makes a message of 1999, the largest that still leaves in one send; its
    // frame is 1999 + 28 = 2027 bytes. The limit is measured on the message, not on the frame.
    RawRequest below(7, 1999 - 15);  // 11-byte header and the session id, then the body
    ASSERT_TRUE(socket.SendRequest(&below, nullptr));
    ASSERT_EQ(socket.sends.size(), 1u);
    EXPECT_EQ(socket.sends[0].size(), 1999u + 28);

    socket.sends.clear();
    RawRequest at(7, 2000 - 15);
    ASSERT_TRUE(socket.SendRequest(&at, nullptr));
    // One byte more and header, message and tail leave separately, in that order. Code that looks
    // at sends[0] as a whole frame therefore holds only for messages below 2000 bytes.
    ASSERT_EQ(socket.sends.size(), 3u);
    EXPECT_EQ(socket.sends[0].size(), kFrameHeaderSize);
    EXPECT_EQ(socket.sends[1], MessageBytes(at));
    EXPECT_EQ(socket.sends[2].size(), kFrameTailSize);
}

TEST_F(Connection, CompressesFrom1024BytesWhenAllowed) {
    socket.SetConnectionFlag(ConnectionFlags::Compress, true);
    RawRequest small(7, 1023 - 15);
    ASSERT_TRUE(socket.SendRequest(&small, nullptr));
    // The flag is set on the message although 1023 bytes are too few to be packed. It tells that
    // the connection allows compression, not that this block is compressed.
    EXPECT_TRUE(small.HasFlag(MessageFlags::Compress));
    EXPECT_EQ(socket.AllSent(), Frame(MessageBytes(small)));

    socket.sends.clear();
    RawRequest large(7, 1024 - 15);
    ASSERT_TRUE(socket.SendRequest(&large, nullptr));
    const Bytes plain = MessageBytes(large);
    const Bytes sent = socket.AllSent();
    // The header gives the packed length, so a reader knows how many bytes to take before it
    // inflates them.
    const uint32_t length = FrameHeaderLength(sent.data());
    ASSERT_EQ(sent.size(), length + 28);
    EXPECT_LT(length, plain.size());
    // A packed block starts with this six-byte mark, and its first byte differs from the 0x67 that
    // starts a plain message.
    EXPECT_EQ(0, std::memcmp(sent.data() + 16, "OZLIB\0", 6));
    const uint32_t sum = CountFrameChecksum(plain.data(), uint32_t(plain.size()));
    EXPECT_EQ(FrameHeaderChecksum(sent.data()), sum);  // the checksum of the plain message
    EXPECT_EQ(FrameTailChecksum(sent.data() + 16 + length), sum);
    COVDecompressor inflate;
    CQMBuffer out;
    // Inflating has to give back the plain message, header included, since the whole message is
    // packed and not just its body.
    ASSERT_EQ(inflate.DecompressBuffer(sent.data() + 16, length, out), 0u);
    EXPECT_EQ(Bytes(out.Data(), out.Data() + out.GetSize()), plain);
}

TEST_F(Connection, DrainsPendingInputExceptForCancelAndStatus) {
    const struct {
        MessageTypeId id;
        uint32_t extraFlags;
        int drains;
    } cases[] = {
        {7, 0, 1},
        {CQMRequestCancelCurrentTransaction::kTypeId, 0, 0},
        {7, MessageFlags::Status, 0},
    };
    for (const auto& c : cases) {
        ScriptedSocket s;
        // The cancel case is a RawRequest with the cancel type id, so the drain decision must come
        // from the id and the flags, not from the class of the message.
        RawRequest m(c.id, 0);
        m.SetFlag(c.extraFlags, true);
        EXPECT_TRUE(s.SendRequest(&m, nullptr));
        // Ordinary requests throw away waiting input so that a late answer is not taken for their
        // own. A cancel or status message goes out while an answer may still be on its way, so
        // what has arrived must stay.
        EXPECT_EQ(s.discards, c.drains) << c.id;
    }
}

TEST_F(Connection, AFailedHeaderSendEndsTheFrame) {
    // failSendAt counts sends from 0, and the failing one is still recorded. The 5015-byte message
    // would leave in three sends, so a count of 1 below proves that body and tail were not tried
    // after the header failed.
    socket.failSendAt = 0;
    RawRequest m(7, 5000);
    EXPECT_FALSE(socket.SendRequest(&m, nullptr));
    EXPECT_EQ(socket.GetErrorCode(), kSocketWinsockError);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves open
    // the system's wording after it.
    EXPECT_EQ(std::string(socket.GetErrorText().GetText()).rfind("Send(): ", 0), 0u);
    EXPECT_EQ(socket.sends.size(), 1u);  // no body, no tail

    socket.failSendAt = -1;
    socket.sends.clear();
    EXPECT_TRUE(socket.SendRequest(&m, nullptr));  // the next operation starts clear
    EXPECT_FALSE(socket.HasError());
}

// A message that cannot be built for lack of memory fails at once instead of leaving the caller
// to wait for an answer that cannot come.
TEST_F(Connection, AMessageThatCannotBeBuiltLatchesAnError) {
    // The exception is thrown while the body is being written. SendRequest has to turn it into a
    // false return and a latched error, with no part of a frame sent.
    struct Unbuildable : CQMRequest {
        Unbuildable() : CQMRequest(7) {}
        bool Write(CQMReqBuffer&) override { throw std::bad_alloc(); }
    } m;
    EXPECT_FALSE(socket.SendRequest(&m, nullptr));
    EXPECT_TRUE(socket.HasError());
    EXPECT_TRUE(socket.sends.empty());
}

TEST_F(Connection, EncryptedSendsNeedKeyMaterial) {
    // The flag alone gives no key. The send must fail here, since falling back to plain text would
    // expose a message the caller expects to be encrypted.
    socket.SetConnectionFlag(ConnectionFlags::Encrypted, true);
    RawRequest m(7, 40);
    EXPECT_FALSE(socket.SendRequest(&m, nullptr));
    EXPECT_TRUE(socket.HasError());
    EXPECT_TRUE(socket.sends.empty());  // never the plain bytes

    CQMBuffer key;
    key.SetSize(16);
    std::memset(key.Data(), 0x5A, 16);
    socket.GetCrypt().SetCryptKeyMaterial(&key);
    ASSERT_TRUE(socket.SendRequest(&m, nullptr));
    Bytes sent = socket.AllSent();
    // Only the message between the 16-byte header and the 12-byte tail is encrypted; the frame
    // around it stays readable so that the peer can find its length.
    Bytes body(sent.begin() + 16, sent.end() - 12);
    const Bytes plain = MessageBytes(m);
    EXPECT_NE(body, plain);
    COVCrypt peer;
    // The peer starts from a fresh key schedule, so the first message byte must meet the first
    // byte of the key stream. A sender that used up stream bytes on the header would fail this
    // comparison.
    ASSERT_TRUE(peer.Rc4KeySchedule(key.Data(), 16));
    peer.Rc4CryptBytes(body.data(), uint32_t(body.size()));
    EXPECT_EQ(body, plain);
}

TEST_F(Connection, ReceiveRoadFailures) {
    const Bytes good = Answer(7);
    // This sum belongs to the plain answer. The cases below reuse it, or miss it by one, to choose
    // which check fails.
    const uint32_t sum = CountFrameChecksum(good.data(), uint32_t(good.size()));
    Bytes badMarker = good;
    // Frame later computes the checksum over the changed bytes, so the frame itself is sound and
    // the message's first byte is the sole reason for refusal.
    badMarker[0] = 'x';
    Bytes tooLong(kFrameHeaderSize);
    // No body is supplied: the length in the header must be refused by itself, before memory is
    // taken or bytes are awaited.
    BuildFrameHeader(tooLong.data(), kMaxReceivedMessageBytes + 1, 0);
    const Bytes goodFrame = Frame(good);
    Bytes fiveBytes = Frame(Bytes{0x67, 0, 0, 0, 0});
    fiveBytes.resize(kFrameHeaderSize + 11);  // the block of 11 bytes, then nothing
    // After the mark comes the inflated length, low byte first: 50 here and 0x10000000, or
    // 268435456, in the next block. The first fails on its broken zlib stream, the second on the
    // length it announces.
    Bytes badInflate = {'O', 'Z', 'L', 'I', 'B', 0, 50, 0, 0, 0, 0x78, 0xDA, 1, 2, 3, 4};
    Bytes hugeInflate = {'O', 'Z', 'L', 'I', 'B', 0, 0, 0, 0, 0x10, 0x78, 0xDA, 1, 2, 3, 4};
    // A sound compressed answer with bytes after the end of its stream.
    Bytes trailing = [&] {
        CQMBuffer packed;
        COVCompressor compressor;
        // EXPECT is used because the lambda returns a value, and a googletest ASSERT can return
        // only from a void function.
        EXPECT_EQ(compressor.CompressBuffer(good.data(), uint32_t(good.size()), packed), 0u);
        Bytes b(packed.Data(), packed.Data() + packed.GetSize());
        // The four added bytes lie inside the frame length, and the stream before them inflates to
        // the right message with the right checksum. Nothing but the leftover bytes can cause the
        // refusal.
        b.insert(b.end(), {0, 0, 0, 0});
        return b;
    }();
    const struct {
        const char* name;
        Bytes stream;
        uint32_t code;
    } cases[] = {
        {"closed before a header", {}, kSocketClosed},
        {"tail checksum differs", Frame(good, sum, sum + 1), kSocketTailError},
        {"wrong tail magic",
         [&] {
             // Changes the last byte of the tail and leaves both checksums correct, so the tail's
             // fixed bytes are shown to be checked in their own right.
             Bytes f = Frame(good);
             f[f.size() - 1] = 'K';
             return f;
         }(),
         kSocketTailError},
        {"frame of 5 bytes", fiveBytes, kSocketTailError},
        {"body cut short", Bytes(goodFrame.begin(), goodFrame.begin() + 30), kSocketTailError},
        {"checksum wrong in both places", Frame(good, sum + 1, sum + 1), kSocketChecksumError},
        {"no message marker", Frame(badMarker), kSocketUnrecognizedBuffer},
        {"frame longer than the bound", tooLong, kSocketUnrecognizedBuffer},
        {"compressed block that does not inflate", Frame(badInflate), kSocketCompressionError},
        {"inflated length beyond the bound", Frame(hugeInflate), kSocketCompressionError},
        {"bytes after the compressed stream", Frame(trailing, sum, sum), kSocketCompressionError},
    };
    // The two sums are compared with each other first: if they differ it is a tail error, and if
    // they agree but do not fit the message it is a checksum error. An empty script acts as a
    // closed peer, hence kSocketClosed for the first case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSocket s;
        s.SetConnectionFlag(ConnectionFlags::ConnectSeen, true);
        s.Feed(c.stream);
        std::unique_ptr<CQMRequest> out;
        EXPECT_FALSE(s.ReceiveRequest(&out, 120, true, nullptr));
        // None of these failures may hand out a half-read message; callers can rely on a null
        // pointer here.
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(s.GetErrorCode(), c.code);
        EXPECT_STREQ(s.GetErrorText().GetText(), SocketErrorText(c.code));
    }
}

TEST_F(Connection, ResyncSkipsToAFrameAnEvenDistanceAway) {
    Connected();
    Bytes bad = Frame(Answer(7, 0x401, "lost"));
    // Breaking the first header byte leaves the frame's length even, so with the two stars the
    // good frame starts an even distance into the stream.
    bad[0] = 'X';
    const Bytes good = Frame(Answer(8));
    for (bool resync : {true, false}) {
        ScriptedSocket s;
        s.SetConnectionFlag(ConnectionFlags::ConnectSeen, true);
        s.Feed(bad);
        s.Feed(Bytes{'*', '*'});
        s.Feed(good);
        std::unique_ptr<CQMRequest> out;
        EXPECT_EQ(s.ReceiveRequest(&out, 120, resync, nullptr), resync);
        // A caller that passes false for resync has to look at the return value, because HasError
        // does not tell of this failure.
        EXPECT_FALSE(s.HasError());  // without resync the call fails and latches nothing
        if (resync) {
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(out->typeId, 8);
        }
    }
    // At an odd distance the scan runs past the frame and the stream runs dry.
    socket.silentAtEnd = true;
    socket.Feed(bad);
    socket.Feed(Bytes{'*'});
    socket.Feed(good);
    std::unique_ptr<CQMRequest> out;
    EXPECT_FALSE(Receive(&out));
    EXPECT_EQ(socket.GetErrorCode(), kSocketTimeout);
}

TEST_F(Connection, SequenceRuleBeforeTheConnectMessage) {
    // ConnectSeen is left unset on purpose. Of these ids just 7 is refused; the others may arrive
    // before the connect exchange is over.
    for (MessageTypeId id : {0, 1, 2, 392, 489, 490, 7}) {
        ScriptedSocket s;
        s.Feed(Frame(Answer(id)));
        std::unique_ptr<CQMRequest> out;
        const bool ok = s.ReceiveRequest(&out, 120, true, nullptr);
        EXPECT_EQ(ok, id != 7) << id;
        EXPECT_EQ(s.GetErrorCode(), id == 7 ? kSocketSequenceError : kSocketNoError) << id;
    }
}

// The callback has no parameter for a context, so it records into a list shared by the whole file,
// which a test must clear before it receives.
std::vector<std::string> statusTexts;
void RecordStatus(CQMRequestResponse* m) {
    // The callback can also be called with null. Recording that as a text makes an unexpected null
    // call show up in the comparison of the list.
    statusTexts.push_back(m ? m->messageText.GetText() : "(null)");
}

TEST_F(Connection, StatusMessagesGoToTheCallbackBeforeTheAnswer) {
    Connected();
    socket.Feed(Frame(Answer(7, 0x405, "working")));
    socket.Feed(Frame(Answer(7, 0x405, "still working")));
    socket.Feed(Frame(Answer(7, 0x401, "done")));
    statusTexts.clear();
    std::unique_ptr<CQMRequest> out;
    ASSERT_TRUE(socket.ReceiveRequest(&out, 120, true, &RecordStatus));
    EXPECT_EQ(statusTexts, (std::vector<std::string>{"working", "still working"}));
    // The status messages were consumed on the way, so one ReceiveRequest call reads three frames
    // and hands out the last.
    EXPECT_STREQ(out->GetMessageText()->GetText(), "done");
}

// The script's clock plays slow peers without waiting. The answer limit is 120 s from the start
// of the call or from the last complete status message; bytes that never complete a frame in
// time, however often they come, never stretch it.
TEST_F(Connection, EveryWaitEndsWithinTheAnswerLimit) {
    // The frame has at least 63 bytes: 28 around the message, 11 of header and 24 of text. At one
    // byte every three seconds only about 40 arrive within 120 seconds, so the slow case cannot
    // finish.
    const Bytes answer = Frame(Answer(7, 0x401, "the answer, in one frame"));
    const Bytes status = Frame(Answer(7, 0x405, "working"));
    const Bytes garbage(4000, 'x');  // 2000 s of it at two bytes a second
    const struct {
        const char* name;
        std::function<void(ScriptedSocket&)> play;
        bool ok;
        int64_t endsAt;  // the script's clock when the call returns
    } cases[] = {
        {"an answer just in time",
         [&](ScriptedSocket& s) {
             s.Pause(119000);
             s.Feed(answer);
         },
         true, 119000},
        {"an answer one byte every three seconds",
         [&](ScriptedSocket& s) { s.FeedSlowly(answer, 3000); }, false, 120000},
        {"garbage every half second", [&](ScriptedSocket& s) { s.FeedSlowly(garbage, 250); }, false,
         120000},
        {"garbage, then an answer in time",
         [&](ScriptedSocket& s) {
             // 200 bytes at 250 ms take 50 seconds, after which resync finds the answer well
             // inside the limit; the count is even, as the scan needs.
             s.FeedSlowly(Bytes(200, 'x'), 250);
             s.Feed(answer);
         },
         true, 50000},
        {"a status message starts a fresh limit",
         [&](ScriptedSocket& s) {
             // The answer comes 210 seconds after the call began but 110 seconds after the status
             // message, so it is in time only if the status message restarts the limit.
             s.Pause(100000);
             s.Feed(status);
             s.Pause(110000);
             s.Feed(answer);
         },
         true, 210000},
        {"garbage after a status message",
         [&](ScriptedSocket& s) {
             // The fresh limit runs from the status message at 100 seconds and ends at 220; the
             // garbage behind it adds nothing.
             s.Pause(100000);
             s.Feed(status);
             s.FeedSlowly(garbage, 250);
         },
         false, 220000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSocket s;
        s.SetConnectionFlag(ConnectionFlags::ConnectSeen, true);
        // Without this the end of the script would count as a close, and the failing cases would
        // end early with another error code.
        s.silentAtEnd = true;
        c.play(s);
        std::unique_ptr<CQMRequest> out;
        EXPECT_EQ(s.ReceiveRequest(&out, 120, true, nullptr), c.ok);
        EXPECT_EQ(s.NowMs(), c.endsAt);
        EXPECT_EQ(s.GetErrorCode(), c.ok ? kSocketNoError : kSocketTimeout);
    }
}

TEST_F(Connection, FollowingBytesWithoutAClassToReadThemCloseTheConnection) {
    const struct {
        uint32_t flag;
        uint32_t code;
    } cases[] = {
        {MessageFlags::FileFollows, kSocketFileTransferError},
        {MessageFlags::Bundled, kSocketUnknownError},
    };
    for (const auto& [flag, code] : cases) {
        ScriptedSocket s;
        s.SetConnectionFlag(ConnectionFlags::ConnectSeen, true);
        // The flag says that more bytes follow the frame, but the plain answer class cannot read
        // them. The start of the next frame can then no longer be found, so the connection has to
        // close.
        s.Feed(Frame(Answer(7, 0x401 | flag)));
        std::unique_ptr<CQMRequest> out;
        EXPECT_FALSE(s.ReceiveRequest(&out, 120, true, nullptr));
        EXPECT_NE(out, nullptr);  // built, handed out, and the error latched
        EXPECT_EQ(s.GetErrorCode(), code);
        EXPECT_TRUE(s.closed);
    }
}

// The server's side of the exchange, as a peer would build it.
Bytes ConnectAnswer(uint32_t flags, uint32_t serverValue, const Bytes& blob) {
    // The blob is passed in ready-made. In a full exchange it is a second connect answer, already
    // encrypted with the shared key.
    CQMRequestConnectResp answer;
    answer.flags = flags;
    answer.serverKeyValue = serverValue;
    if (!blob.empty()) {
        answer.blob.SetSize(uint32_t(blob.size()));
        std::memcpy(answer.blob.Data(), blob.data(), blob.size());
    }
    return MessageBytes(answer);
}

TEST_F(Connection, ConnectAnswerAgreesOnTheKeyAndTakesTheNestedSessionKey) {
    COVCrypt server;
    const uint32_t serverValue = server.MakeKeyExchangeValue();
    // Both ends must reach the same shared key, each from the other's public value. The socket
    // does its half while receiving, when it reads serverValue from the answer.
    ASSERT_TRUE(server.ComputeSharedKey(socket.GetCrypt().MakeKeyExchangeValue()));
    CQMRequestConnectResp nested;
    nested.blob.SetSize(16);
    // Sixteen distinct bytes, 0xA0 to 0xAF, so that a shifted or reordered key would not decrypt
    // the message sent later.
    for (int k = 0; k < 16; ++k) nested.blob.Data()[k] = uint8_t(0xA0 + k);
    Bytes inner = MessageBytes(nested);
    CQMBuffer innerBuffer;
    innerBuffer.SetSize(uint32_t(inner.size()));
    std::memcpy(innerBuffer.Data(), inner.data(), inner.size());
    // The nested answer is encrypted as a bare message without a frame, since it travels as the
    // blob of the outer one.
    ASSERT_TRUE(server.CryptBufferInPlace(innerBuffer, 0, false));
    inner.assign(innerBuffer.Data(), innerBuffer.Data() + innerBuffer.GetSize());

    socket.Feed(Frame(ConnectAnswer(0x401, serverValue, inner)));
    std::unique_ptr<CQMRequest> out;
    ASSERT_TRUE(Receive(&out));
    EXPECT_TRUE(socket.HasConnectionFlag(ConnectionFlags::Encrypted));
    EXPECT_TRUE(socket.HasConnectionFlag(ConnectionFlags::ConnectSeen));
    auto* answer = dynamic_cast<CQMRequestConnectResp*>(out.get());
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->serverKeyValue, 0u);  // the nested answer took the outer one's place

    // From now on the 16 bytes are the key.
    RawRequest m(7, 30);
    ASSERT_TRUE(socket.SendRequest(&m, nullptr));
    Bytes sent = socket.AllSent();
    Bytes body(sent.begin() + 16, sent.end() - 12);
    COVCrypt peer;
    // The peer uses the nested 16 bytes and not the shared key, which served just to carry them.
    // The comparison fails if the socket stays on the shared key.
    ASSERT_TRUE(peer.Rc4KeySchedule(nested.blob.Data(), 16));
    peer.Rc4CryptBytes(body.data(), uint32_t(body.size()));
    EXPECT_EQ(body, MessageBytes(m));
}

TEST_F(Connection, ConnectAnswersThatLeaveTheSessionPlain) {
    const Bytes blob(40, 0x33);
    const struct {
        const char* name;
        uint32_t flags;
        uint32_t serverValue;
        bool utf8After;
    } cases[] = {
        {"server value 0 with a blob", 0x401, 0, true},
        {"server value out of range", 0x401, kKeyAgreementModulus, true},
        {"answer without the UTF-8 flag", 0x001, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSocket s;
        s.Feed(Frame(ConnectAnswer(c.flags, c.serverValue, blob)));
        std::unique_ptr<CQMRequest> out;
        // Failing to agree on a key is no receive error here: the call succeeds and the session
        // goes on without encryption.
        ASSERT_TRUE(s.ReceiveRequest(&out, 120, true, nullptr));
        auto* answer = dynamic_cast<CQMRequestConnectResp*>(out.get());
        ASSERT_NE(answer, nullptr);
        // The outer answer is still the one handed out. The value equal to the modulus shows that
        // the upper end of the range is excluded.
        EXPECT_EQ(answer->serverKeyValue, c.serverValue);  // no nested answer was taken
        EXPECT_FALSE(s.HasConnectionFlag(ConnectionFlags::Encrypted));
        EXPECT_FALSE(s.GetCrypt().HasKeyMaterial());

        RawRequest m(7, 3);
        ASSERT_TRUE(s.SendRequest(&m, nullptr));
        // The text encoding of later requests follows the connect answer: 0x401 has the UTF-8 bit
        // and 0x001 lacks it.
        EXPECT_EQ(m.HasFlag(MessageFlags::Utf8), c.utf8After);
        EXPECT_EQ(s.sends.back(), Frame(MessageBytes(m)));  // in plain text
    }
}

}  // namespace
