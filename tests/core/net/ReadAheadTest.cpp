#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/net/CQMSocket.h"
#include "core/protocol/CQMRequestGetAboutText.h"
#include "core/protocol/CQMRequestRetrieveArchivedFile.h"
#include "core/protocol/RegisterCoreMessages.h"
#include "platform/WinsockError.h"
#include "tests/core/io/TestFiles.h"
#include "tests/core/net/WireBytes.h"

namespace {

using namespace wire_bytes;

// A socket whose system calls are a script of chunks: each receive gets at most the front
// chunk; an empty chunk is a moment with nothing there, and the script's end is the peer's close.
class ChunkedSocket : public CQMSocket {
public:
    // A handle of its own that no byte crosses, so the socket counts as open.
    ChunkedSocket() { Create(0, platform::kSocketStream, 0, nullptr); }

    // The stream in chunks: cut at each offset, with a moment of nothing between the parts.
    void Script(const Bytes& stream, const std::vector<size_t>& cuts) {
        size_t from = 0;
        for (size_t cut : cuts) {
            chunks.emplace_back(stream.begin() + long(from), stream.begin() + long(cut));
            chunks.emplace_back();
            from = cut;
        }
        chunks.emplace_back(stream.begin() + long(from), stream.end());
    }

    std::deque<Bytes> chunks;
    int calls = 0;

protected:
    ssize_t ReceiveNow(void* bytes, size_t n, int receiveFlags) override {
        ++calls;
        if (chunks.empty()) return 0;
        Bytes& front = chunks.front();
        if (front.empty()) {
            chunks.pop_front();
            platform::SetLastSocketError(platform::kWsaEwouldblock);
            return -1;
        }
        const size_t k = std::min(n, front.size());
        std::memcpy(bytes, front.data(), k);
        if (!(receiveFlags & platform::kReceivePeek))
            front.erase(front.begin(), front.begin() + long(k));
        if (front.empty()) chunks.pop_front();
        return ssize_t(k);
    }
    platform::WaitResult WaitToReceive(int) override { return platform::WaitResult::Ready; }
};

// A file answer with an encrypted body, after bytes a resync skips and before a second
// answer: every unit of the wire a receive hands out.
class ReadAhead : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterCoreMessages(); }
    void SetUp() override {
        key.SetSize(4);
        for (uint32_t k = 0; k < 4; ++k) key.Data()[k] = uint8_t(0x51 + k);
        CQMRequestRetrieveArchivedFileResp file;
        file.name = "f.bin";
        file.size = uint32_t(content.size());
        // A header's worth that is no header, then two bytes the scan for the next frame skips.
        Append(stream, Bytes(kFrameHeaderSize + 2, '*'));
        boundaries.push_back(stream.size());
        const Bytes frame = FrameOf(file, &key);
        boundaries.push_back(stream.size() + kFrameHeaderSize);
        boundaries.push_back(stream.size() + frame.size() - kFrameTailSize);
        Append(stream, frame);
        for (size_t at = 0; at < content.size(); at += 8192)
            boundaries.push_back(stream.size() + at);
        boundaries.push_back(stream.size() + content.size());  // the trailer
        Append(stream, BodyOf(content, CrcOf(content), &key));
        boundaries.push_back(stream.size());
        CQMRequestGetAboutTextResp about;
        about.messageText = "after the body";
        Append(stream, FrameOf(about, &key));
        boundaries.push_back(stream.size() - kFrameTailSize);
    }
    // Both answers come through the connection whole and right.
    void ExpectBothAnswers(ChunkedSocket& socket) {
        ReceiveOptions options;
        options.temporaryDirectory.SetFromUtf8Text(dir.path.c_str());
        socket.SetConnectionFlag(ConnectionFlags::ConnectSeen, true);
        socket.SetConnectionFlag(ConnectionFlags::Encrypted, true);
        socket.GetCrypt().SetCryptKeyMaterial(&key);
        std::unique_ptr<CQMRequest> first;
        ASSERT_TRUE(socket.ReceiveRequest(&first, 120, true, nullptr, nullptr, options))
            << socket.GetErrorText().GetText();
        auto* file = dynamic_cast<CQMRequestRetrieveArchivedFileResp*>(first.get());
        ASSERT_NE(file, nullptr);
        ASSERT_NE(file->GetFile(), nullptr);
        EXPECT_EQ(file->checksum, CrcOf(content));
        EXPECT_EQ(test_files::ReadFile(file->GetReceivedFilePath().GetText()), content);
        file->GetFile()->Delete();
        std::unique_ptr<CQMRequest> second;
        ASSERT_TRUE(socket.ReceiveRequest(&second, 120, true, nullptr))
            << socket.GetErrorText().GetText();
        auto* about = dynamic_cast<CQMRequestResponse*>(second.get());
        ASSERT_NE(about, nullptr);
        EXPECT_STREQ(about->messageText.GetText(), "after the body");
    }

    test_files::TempDirectory dir;
    CQMBuffer key;
    const std::string content = Pattern(3 * 8192 + 1000);
    Bytes stream;
    std::vector<size_t> boundaries;  // where each unit of the wire begins
};

TEST_F(ReadAhead, HandsOutFramesSplitAtEveryBoundary) {
    for (size_t boundary : boundaries) {
        for (size_t cut = boundary - 1; cut <= boundary + 1; ++cut) {
            if (cut == 0 || cut >= stream.size()) continue;
            SCOPED_TRACE("cut at " + std::to_string(cut));
            ChunkedSocket socket;
            socket.Script(stream, {cut});
            ExpectBothAnswers(socket);
        }
    }
    // Every unit cut in two at once.
    ChunkedSocket socket;
    std::vector<size_t> cuts;
    for (size_t boundary : boundaries) cuts.push_back(boundary + 1);
    socket.Script(stream, cuts);
    ExpectBothAnswers(socket);
}

TEST_F(ReadAhead, HandsOutFramesArrivingInChunksOfAnySize) {
    const struct {
        size_t chunk;
        int maxCalls;  // 0: not looked at
    } cases[] = {
        {1, 0},
        {13, 0},
        {8191, 0},
        {8193, 0},
        // What has arrived is read in one system call, however many units it holds.
        {1u << 20, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("chunks of " + std::to_string(c.chunk));
        ChunkedSocket socket;
        for (size_t at = 0; at < stream.size(); at += c.chunk) {
            socket.chunks.emplace_back(
                stream.begin() + long(at),
                stream.begin() + long(std::min(at + c.chunk, stream.size())));
        }
        ExpectBothAnswers(socket);
        if (c.maxCalls) {
            EXPECT_LE(socket.calls, c.maxCalls);
        }
    }
}

TEST(ReadAheadBytes, PeeksAvailabilityDiscardAndLargeReads) {
    ChunkedSocket socket;
    socket.chunks = {{'a'}, {}, {'b', 'c'}};
    uint8_t got[4] = {};
    ASSERT_EQ(socket.Receive(got, 2, platform::kReceivePeek, 2), 2);  // waits for the 'b'
    EXPECT_EQ(std::string(got, got + 2), "ab");
    ASSERT_EQ(socket.Receive(got, 3, 0, 2), 3);
    EXPECT_EQ(std::string(got, got + 3), "abc");

    // Bytes read ahead are available, a late answer's bytes among them, and are discarded.
    const std::string late = "abclate answer";
    socket.chunks = {Bytes(late.begin(), late.end())};
    ASSERT_EQ(socket.Receive(got, 3, 0, 2), 3);
    EXPECT_EQ(socket.GetBytesAvailable(), 11u);
    EXPECT_EQ(socket.DiscardInput(), 11u);
    EXPECT_EQ(socket.GetBytesAvailable(), 0u);

    // A read larger than the block takes what was read ahead, then the rest as it comes.
    const std::string big = Pattern(3 * CQMSocket::kReceiveBlock / 2);
    for (size_t at = 0; at < big.size(); at += 100000) {
        socket.chunks.emplace_back(big.begin() + long(at),
                                   big.begin() + long(std::min(at + 100000, big.size())));
    }
    std::vector<uint8_t> whole(big.size());
    ASSERT_EQ(socket.Receive(whole.data(), 5, 0, 2), 5);
    ASSERT_EQ(socket.Receive(whole.data() + 5, uint32_t(big.size() - 5), 0, 2),
              int32_t(big.size() - 5));
    EXPECT_EQ(std::string(whole.begin(), whole.end()), big);
    EXPECT_FALSE(socket.HasError());
}

}  // namespace
