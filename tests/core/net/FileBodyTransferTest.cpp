/*
 * Plays uploads and downloads of file bodies over a scripted socket and checks the bytes on the
 * wire, the files on disk and the state of the connection afterwards. A body travels behind its
 * message frame in pieces of 8192 bytes, the last possibly shorter, followed by a 4-byte CRC
 * trailer. Upload tests write a file, send a request and look at the recorded sends; download
 * tests feed frame, body and trailer first, then receive and look at the answer. The fixture holds
 * socket, folder, key and receive options, while the progress callback writes to namespace
 * variables that are cleared before a test starts. Several fault tests feed a further message
 * behind the body: if it reads, the receiver took exactly body and trailer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/compress/COVCompressor.h"
#include "core/io/CQMBuffer.h"
#include "core/net/BodyBlocks.h"
#include "core/net/FileBodyTransfer.h"
#include "core/protocol/CQMRequestArchiveFile.h"
#include "core/protocol/CQMRequestGetAboutText.h"
#include "core/protocol/CQMRequestRetrieveArchivedFile.h"
#include "core/protocol/CQMRequestStatusResponse.h"
#include "core/protocol/FileBodyStream.h"
#include "core/protocol/RegisterCoreMessages.h"
#include "tests/core/io/TestFiles.h"
#include "tests/core/net/ScriptedSocket.h"
#include "tests/core/net/WireBytes.h"

namespace {

using namespace wire_bytes;
using test_files::ReadFile;
using test_files::TempDirectory;
using test_files::WriteFile;

// What the status callback saw; a progress line that matches abortOn gets cmdStat 76.
std::vector<std::string> seen;
std::string abortOn;
// A call without a message is logged as a tick, so that an unexpected one shows up when a test
// compares the whole list. The text is stored before it is compared with abortOn, so the line that
// triggers the cancel is itself in the log.
void Record(CQMRequestResponse* m) {
    if (!m) {
        seen.emplace_back("<tick>");
        return;
    }
    seen.emplace_back(m->messageText.GetText());
    if (!abortOn.empty() && seen.back() == abortOn) m->cmdStat = 76;
}

std::string Compressed(const std::string& plain) {
    COVCompressor c;
    CQMBuffer out;
    // EXPECT rather than ASSERT, because the fatal form returns without a value and does not
    // compile in a function that returns a string.
    EXPECT_EQ(c.CompressBuffer(plain.data(), uint32_t(plain.size()), out), 0u);
    return std::string(reinterpret_cast<const char*>(out.Data()), out.GetSize());
}

// Adds whole rows until there are at least n bytes, then cuts to exactly n, so the last row may
// end in the middle. The repeated wording makes the text compress well, while the row numbers keep
// it from being one constant pattern. For n = 0 the loop does not run and the result is empty.
std::string Text(size_t n) {
    std::string s;
    for (size_t k = 0; s.size() < n; ++k) s += "row " + std::to_string(k) + " of the file\n";
    s.resize(n);
    return s;
}

// The largest body the tests ask to be held in memory.
constexpr uint32_t kHeld = 65536;

// The test plays the far end itself: what the code under test sends is recorded by the socket, and
// what it is to receive must be fed before the receive is called. gtest builds a new fixture for
// each test, so sockets, options and keys do not carry over between tests, only between the cases
// inside one.
class FileBodies : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterCoreMessages(); }
    void SetUp() override {
        // These two live outside the fixture and would otherwise keep the lines and the abort
        // trigger of the test before.
        seen.clear();
        abortOn.clear();
        socket.SetConnectionFlag(ConnectionFlags::ConnectSeen, true);
        // Received bodies are created in the test's own folder, which is what lets FilesInDir
        // notice a file left behind.
        options.temporaryDirectory.SetFromUtf8Text(dir.path.c_str());
    }
    // Switches the socket to encryption with the four key bytes 0x31 to 0x34. The same key object
    // is used by the test to encipher what it feeds and to work out what it expects, so both ends
    // agree. Going back to plain takes two steps: clear the flag and empty the key.
    void Encrypt() {
        key.SetSize(4);
        for (uint32_t k = 0; k < 4; ++k) key.Data()[k] = uint8_t(0x31 + k);
        socket.GetCrypt().SetCryptKeyMaterial(&key);
        socket.SetConnectionFlag(ConnectionFlags::Encrypted, true);
    }
    // Sends an upload of the file at path, with the size the request is given (0: the file's).
    bool Upload(const std::string& path, uint32_t size = 0, StatusCallback cb = nullptr) {
        // Kept in the fixture and not in a local, because tests look at what sending did to the
        // request: its size, flags and compressed copy.
        upload = std::make_unique<CQMRequestArchiveFile>();
        upload->localPath.SetFromUtf8Text(path.c_str());
        upload->size = size;
        upload->MarkPrepared();
        return socket.SendRequest(upload.get(), cb);
    }
    // The bytes after the frame, which went out in the first send.
    Bytes AfterFrame() const {
        Bytes all;
        // Starts at 1 because the first send is the frame. A test that uploads more than once must
        // clear the sends in between, or a later frame would be counted as body.
        for (size_t k = 1; k < socket.sends.size(); ++k) Append(all, socket.sends[k]);
        return all;
    }
    // Feeds the frame of a file answer for content sent as `wireContent`, then its body.
    void FeedAnswer(const std::string& wireContent, bool compressed, uint32_t trailer,
                    const char* wireLocalPath = "") {
        CQMRequestRetrieveArchivedFileResp answer;
        answer.name = "file.txt";
        answer.localPath.SetFromUtf8Text(wireLocalPath);
        // The size announced is the length as it travels, so for a compressed body it is the
        // compressed length and not that of the content.
        answer.size = uint32_t(wireContent.size());
        answer.compressed = compressed;
        socket.Feed(FrameOf(answer, &key));
        // The size of the key, and not the connection's flag, decides whether the body is
        // enciphered here. A case that returns to plain must therefore empty the key as well as
        // clear the flag.
        socket.Feed(BodyOf(wireContent, trailer, key.GetSize() ? &key : nullptr));
    }
    // Drops the previous message and outcome first, so nothing of an earlier receive can pass for
    // the result of this one. The pointer returned belongs to the fixture and is valid until
    // received is reset or replaced; it is null when no message came or when it is of another
    // type.
    CQMRequestRetrieveArchivedFileResp* Receive(bool expectOk = true) {
        received.reset();
        outcome = ReceiveOutcome();
        EXPECT_EQ(socket.ReceiveRequest(&received, 120, true, Record, nullptr, options, &outcome),
                  expectOk)
            << socket.GetErrorText().GetText();
        return dynamic_cast<CQMRequestRetrieveArchivedFileResp*>(received.get());
    }
    // Counts the direct entries of the folder, whatever made them, so a file the test itself wrote
    // there counts too.
    size_t FilesInDir() const {
        return size_t(std::distance(std::filesystem::directory_iterator(dir.path),
                                    std::filesystem::directory_iterator()));
    }

    // Declared first and so destroyed last: the messages, and the files they hold in this folder,
    // are gone before the folder object is.
    TempDirectory dir;
    ScriptedSocket socket;
    ReceiveOptions options;  // what Receive asks of the road
    ReceiveOutcome outcome;  // what the road said of the last Receive
    CQMBuffer key;
    std::unique_ptr<CQMRequestArchiveFile> upload;
    std::unique_ptr<CQMRequest> received;
};

TEST_F(FileBodies, UploadGoesInPiecesWithTheCrcOfThePlainBytes) {
    for (bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted ? "encrypted" : "plain");
        socket.sends.clear();
        if (encrypted) Encrypt();
        const std::string content = Pattern(20000);
        WriteFile(dir / "up", content);
        ASSERT_TRUE(Upload(dir / "up"));
        // The frame, then 20000 = 8192 + 8192 + 3616 in three pieces, then the trailer: five
        // sends.
        ASSERT_EQ(socket.sends.size(), 5u);
        EXPECT_EQ(socket.sends[1].size(), 8192u);
        EXPECT_EQ(socket.sends[2].size(), 8192u);
        EXPECT_EQ(socket.sends[3].size(), 3616u);
        // The trailer is compared in clear in both passes: it is not enciphered, and it is the CRC
        // of the content before encryption.
        EXPECT_EQ(socket.sends[4], U32(CrcOf(content)));
        EXPECT_EQ(AfterFrame(), BodyOf(content, CrcOf(content), encrypted ? &key : nullptr))
            << "one keystream over the whole body";
    }
}

// A file that cannot be found does not fail the send. The request loses its FileFollows flag and
// its size becomes 0, so no body is announced that would never come.
TEST_F(FileBodies, UploadWithoutAFileSendsTheFrameAlone) {
    ASSERT_TRUE(Upload(dir / "missing"));
    EXPECT_EQ(socket.sends.size(), 1u);
    EXPECT_FALSE(upload->HasFlag(MessageFlags::FileFollows));
    EXPECT_EQ(upload->size, 0u);
}

TEST_F(FileBodies, UploadProgressLines) {
    const struct {
        uint32_t pieces;
        std::vector<std::string> lines;
    } cases[] = {
        {31, {}},
        {40, {"256 of 320 KB", "320 of 320 KB"}},
        {64, {"256 of 512 KB", "512 of 512 KB"}},
        {65, {"256 of 520 KB", "512 of 520 KB", "520 of 520 KB"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pieces);
        seen.clear();
        WriteFile(dir / "up", std::string(c.pieces * 8192, 'x'));
        ASSERT_TRUE(Upload(dir / "up", 0, Record));
        // The first line is the path of the file, reported even when the body is too small for
        // progress lines.
        std::vector<std::string> expected = {upload->localPath.GetText()};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(FileBodies, UploadCancelledFromTheProgressLine) {
    const std::string content(40 * 8192, 'x');
    WriteFile(dir / "up", content);
    abortOn = "256 of 320 KB";
    // A cancel by the callback is not a failed send: the call still returns true and the
    // connection stays usable.
    ASSERT_TRUE(Upload(dir / "up", 0, Record));
    // Frame, 31 pieces, the abort pattern in place of the 32nd, the trailer: nothing more.
    ASSERT_EQ(socket.sends.size(), 1u + 32 + 1);
    const Bytes& last = socket.sends[32];
    EXPECT_TRUE(IsAbortPattern(last.data(), uint32_t(last.size())));
    // The CRC covers 32 pieces, although the 32nd was replaced by the abort pattern: its bytes
    // were already counted when the callback cancelled.
    EXPECT_EQ(socket.sends[33], U32(CrcOf(content.substr(0, 32 * 8192))));
}

// The request announces 9000 bytes and the file has 5. The full 9000 bytes still go out, so the
// receiver stays in step, and a special trailer takes the place of the CRC to mark the body as
// bad. The sender learns of it through the false result and the latched error.
TEST_F(FileBodies, UploadOfAFileThatFallsShortIsPadded) {
    WriteFile(dir / "up", "12345");
    EXPECT_FALSE(Upload(dir / "up", 9000));
    Bytes expected(9000, '?');
    std::copy_n("12345", 5, expected.begin());
    Append(expected, U32(kShortBodyTrailer));
    // The file gave 5 bytes but no whole piece: nothing of it goes out, all is padding.
    std::fill_n(expected.begin(), 5, '?');
    EXPECT_EQ(AfterFrame(), expected);
    EXPECT_EQ(socket.GetErrorCode(), uint32_t(kSocketFileTransferError));
    EXPECT_STREQ(socket.GetErrorText().GetText(), "Error reading from file. File Transfer Error.");
}

TEST_F(FileBodies, UploadsCompressWhenTheConnectionAllowsIt) {
    socket.SetConnectionFlag(ConnectionFlags::Compress, true);
    const std::string content = Text(50000);
    WriteFile(dir / "up", content);
    ASSERT_TRUE(Upload(dir / "up"));
    ASSERT_TRUE(upload->compressed);
    const Bytes body = AfterFrame();
    // Sending has changed the request's size to the compressed length, so it matches what follows
    // the frame; the 4 extra bytes are the trailer.
    ASSERT_EQ(body.size(), upload->size + 4);
    const std::string sent(body.begin(), body.end() - 4);
    EXPECT_EQ(sent, ReadFile(upload->compressedCopy->GetPathText()));
    // For a compressed upload the CRC is taken over the compressed bytes, not over the original
    // text.
    EXPECT_EQ(Bytes(body.end() - 4, body.end()), U32(CrcOf(sent)));
}

// Downloads of every kind of body: where the bytes land, the checksum the answer keeps.
TEST_F(FileBodies, DownloadStoresTheBodyInAFileOfItsOwn) {
    const struct {
        const char* what;
        std::string content;
        bool compressed;
        bool encrypted;
    } cases[] = {
        {"empty", "", false, false},
        {"one byte", "x", false, false},
        {"three pieces", Pattern(20000), false, false},
        {"encrypted", Pattern(20000), false, true},
        {"compressed below the memory limit", Text(10000), true, false},
        {"compressed above it", Text(200000), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.encrypted) Encrypt();
        const std::string wire = c.compressed ? Compressed(c.content) : c.content;
        if (c.compressed) {
            // Guards the test data: the 10000-byte text must compress to less than the memory
            // limit and the 200000-byte text must not. If the limit or the compressor changes,
            // this fails instead of both cases silently taking the same way.
            EXPECT_EQ(wire.size() < kMemoryFileBodyLimit, c.content.size() < 20000);
        }
        // The path in the answer comes from the far end and must not decide where the body lands.
        // The checks below expect localPath to be overwritten with the path of the new file in the
        // chosen folder.
        FeedAnswer(wire, c.compressed, CrcOf(wire), "/etc/passwd");
        auto* answer = Receive();
        ASSERT_NE(answer, nullptr);
        EXPECT_FALSE(answer->HasFlag(MessageFlags::Error));
        ASSERT_NE(answer->GetFile(), nullptr);
        const std::string path = answer->GetReceivedFilePath().GetText();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(path.rfind(dir.path + "/QMf", 0), 0u) << path;
        EXPECT_STREQ(answer->localPath.GetText(), path.c_str());
        EXPECT_EQ(ReadFile(path), c.content);
        // After the receive, size and checksum describe the inflated content, even where the frame
        // and the trailer gave those of the compressed body.
        EXPECT_EQ(answer->size, c.content.size());
        EXPECT_EQ(answer->checksum, CrcOf(c.content));
        EXPECT_EQ(FilesInDir(), 1u) << "a compressed body leaves only the inflated file";
        answer->GetFile()->Delete();
        // Both steps are needed before the next case: the key's size steers what is fed, the flag
        // steers how the socket reads it.
        key.Free();
        socket.SetConnectionFlag(ConnectionFlags::Encrypted, false);
    }
}

TEST_F(FileBodies, DownloadProgressEverySixteenthPiece) {
    FeedAnswer(std::string(32 * 8192, 'y'), false, CrcOf(std::string(32 * 8192, 'y')));
    Receive();
    // Downloads report the answer's name first and then every 16 pieces, which is 128 KB. With 32
    // pieces both steps are shown; with exactly 16 the only step falls on the last piece and is
    // left out.
    EXPECT_EQ(seen, (std::vector<std::string>{"file.txt", "128 of 256 KB", "256 of 256 KB"}));
    seen.clear();
    FeedAnswer(std::string(16 * 8192, 'y'), false, CrcOf(std::string(16 * 8192, 'y')));
    Receive();
    EXPECT_EQ(seen, (std::vector<std::string>{"file.txt"})) << "the last piece, no report before";
}

// Bodies that must not become files; each leaves the connection in step for the next frame.
TEST_F(FileBodies, DownloadFaults) {
    const std::string content = Pattern(20000);
    // Two kinds of failure are told apart. A bad checksum or a padded body fails the receive and
    // latches a socket error; a body that arrives intact but does not inflate is a fault of the
    // answer, so the receive succeeds and the answer carries cmdStat 16.
    const struct {
        const char* what;
        std::string wire;
        bool compressed;
        uint32_t trailer;
        bool result;
        uint32_t latched;
        uint8_t cmdStat;
    } cases[] = {
        {"wrong CRC", content, false, CrcOf(content) ^ 1, false, kSocketFileTransferError, 0},
        {"CRC 0 after a body", content, false, 0, false, kSocketFileTransferError, 0},
        {"padding of a short sender", std::string(9000, '?'), false, kShortBodyTrailer, false,
         kSocketFileTransferError, 0},
        {"compressed body that does not inflate", "OZLIB" + std::string(1, '\0') + Pattern(3000),
         true, 0, true, 0, 16},
    };
    for (const auto& c : cases) {
        for (uint32_t held : {0u, kHeld}) {
            SCOPED_TRACE(std::string(c.what) + (held ? ", held in memory" : ""));
            options.memoryBodyLimit = held;
            std::string wire = c.wire;
            // A trailer of 0 means two things in the table. For a plain body it is sent as it is,
            // to show that 0 is not taken as "no checksum"; for the compressed one it is replaced
            // by the right CRC, so that the body fails at inflating and not before.
            FeedAnswer(wire, c.compressed,
                       c.trailer ? c.trailer : (c.compressed ? CrcOf(wire) : 0));
            CQMRequestGetAboutTextResp next;
            socket.Feed(FrameOf(next));
            auto* answer = Receive(c.result);
            ASSERT_NE(answer, nullptr);
            EXPECT_EQ(socket.HasError() ? socket.GetErrorCode() : 0u, c.latched);
            EXPECT_EQ(FilesInDir(), 0u) << "the body never stays as a file";
            EXPECT_EQ(answer->GetFile(), nullptr);
            if (c.cmdStat) {
                EXPECT_TRUE(answer->HasFlag(MessageFlags::Error));
                EXPECT_EQ(answer->cmdStat, c.cmdStat);
                EXPECT_STREQ(answer->messageText.GetText(), "Compression/Decompression Error.");
                EXPECT_TRUE(answer->GetReceivedFilePath().IsEmpty());
            }
            received.reset();
            // No ClearError comes before this call, so the next message must read even while the
            // error of the failed body is latched.
            ASSERT_TRUE(socket.ReceiveRequest(&received, 120, true, nullptr));
            EXPECT_EQ(received->typeId, CQMRequestGetAboutText::kTypeId);
        }
    }
}

TEST_F(FileBodies, DownloadAbortedBySender) {
    for (bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted);
        if (encrypted) Encrypt();
        // Changes the storage together with the encryption, so the two passes cover a stored plain
        // body and an enciphered body held in memory.
        options.memoryBodyLimit = encrypted ? kHeld : 0;  // held in memory or stored as it comes
        CQMRequestRetrieveArchivedFileResp sent;
        sent.size = 5 * 8192;
        socket.Feed(FrameOf(sent, &key));
        Bytes body = BodyOf(Pattern(8192), 0, encrypted ? &key : nullptr);
        // BodyOf appends a trailer; cutting back to 8192 bytes keeps just the one enciphered
        // piece, because the abort pattern has to come next.
        body.resize(8192);
        Bytes abort(8192);
        FillAbortPattern(abort.data(), 8192);
        // The pattern goes in clear even on an encrypted connection. It stands in the second of
        // five announced pieces, and the receiver must then expect the trailer at once and not the
        // three remaining pieces.
        Append(body, abort);
        Append(body, U32(0x12345678));  // whatever the sender's CRC was
        socket.Feed(body);
        CQMRequestGetAboutTextResp next;
        socket.Feed(FrameOf(next, &key));
        // An abort by the sender is reported in the answer, through the Error flag and cmdStat 76,
        // while the receive itself succeeds.
        auto* answer = Receive(true);
        ASSERT_NE(answer, nullptr);
        EXPECT_TRUE(answer->HasFlag(MessageFlags::Error));
        EXPECT_EQ(answer->cmdStat, 76);
        EXPECT_FALSE(socket.HasError());
        EXPECT_EQ(answer->GetFile(), nullptr);
        EXPECT_EQ(FilesInDir(), 0u);
        ASSERT_TRUE(socket.ReceiveRequest(&received, 120, true, nullptr));
        EXPECT_EQ(received->typeId, CQMRequestGetAboutText::kTypeId);
    }
}

TEST_F(FileBodies, DownloadCutShortByTheSender) {
    for (uint32_t held : {0u, kHeld}) {
        SCOPED_TRACE(held);
        // A socket for each pass, since the input of the one before has ended in the middle of a
        // body.
        ScriptedSocket cut;
        cut.SetConnectionFlag(ConnectionFlags::ConnectSeen, true);
        options.memoryBodyLimit = held;
        CQMRequestRetrieveArchivedFileResp sent;
        sent.size = 20000;
        cut.Feed(FrameOf(sent));
        // Of 20000 announced bytes 10000 arrive: one whole piece of 8192 and part of a second, so
        // something has already been taken in when the input ends.
        cut.Feed(Bytes(10000, 'z'));  // and then the peer closes
        received.reset();
        EXPECT_FALSE(cut.ReceiveRequest(&received, 120, true, Record, nullptr, options));
        auto* answer = dynamic_cast<CQMRequestRetrieveArchivedFileResp*>(received.get());
        ASSERT_NE(answer, nullptr) << "the answer is handed out with the error";
        EXPECT_EQ(cut.GetErrorCode(), uint32_t(kSocketFileTransferError));
        EXPECT_EQ(answer->GetFile(), nullptr);
        EXPECT_EQ(FilesInDir(), 0u) << "a body not stored whole is deleted";
    }
}

// Where the caller asks for it, a plain body up to the limit stays in memory whole and
// checked, for the caller to write where it goes; a larger or compressed one is stored as
// ever.
TEST_F(FileBodies, DownloadHoldsASmallPlainBodyInMemoryWhereAsked) {
    options.memoryBodyLimit = kHeld;
    const struct {
        const char* what;
        std::string content;
        bool compressed;
        bool encrypted;
        bool inMemory;
    } cases[] = {
        {"empty", "", false, false, true},
        {"three pieces", Pattern(20000), false, false, true},
        {"encrypted, at the limit", Pattern(kHeld), false, true, true},
        {"one byte above it", Pattern(kHeld + 1), false, false, false},
        {"compressed", Text(10000), true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.encrypted) Encrypt();
        const std::string wire = c.compressed ? Compressed(c.content) : c.content;
        FeedAnswer(wire, c.compressed, CrcOf(wire), "/etc/passwd");
        auto* answer = Receive();
        ASSERT_NE(answer, nullptr);
        ASSERT_NE(answer->GetFile(), nullptr);
        EXPECT_EQ(answer->GetFile()->IsMemoryFile(), c.inMemory);
        EXPECT_EQ(answer->size, c.content.size());
        EXPECT_EQ(answer->checksum, CrcOf(c.content));
        const std::string target = dir / "placed";
        // The caller places a body the same way wherever it was kept. The single entry counted
        // below is the target itself, so no temporary file may remain beside it.
        ASSERT_TRUE(answer->PlaceReceivedFileIfAbsent(CQMString(target.c_str())));
        EXPECT_EQ(ReadFile(target), c.content);
        EXPECT_EQ(FilesInDir(), 1u);
        // The next case places its file under the same name, which must be free again.
        std::filesystem::remove(target);
        key.Free();
        socket.SetConnectionFlag(ConnectionFlags::Encrypted, false);
    }
}

// The connection's clock is the script's: a slow sender is played, not waited for. The answer
// limit is 120 s; each whole piece of the body starts it afresh, an abort pattern does not.
TEST_F(FileBodies, EveryPieceAndTheTrailerArriveWithinTheLimit) {
    const std::string content = Pattern(3 * 8192);
    // Cuts out the k-th whole piece. The content is exactly three pieces long, so k may be 0 to 2;
    // a higher value would read past its end.
    const auto piece = [&](int k) {
        return Bytes(content.begin() + k * 8192, content.begin() + (k + 1) * 8192);
    };
    Bytes abort(8192);
    FillAbortPattern(abort.data(), 8192);
    // The end times follow from the 120 s limit. Four waits of 100 s each stay below it and add up
    // to 400 s. A second piece due after 121 s is given up at 100 + 120 = 220 s. An abort pattern
    // at 110 s does not restart the limit, so the wait for its trailer ends at 120 s. After three
    // pieces at 1, 2 and 3 s the trailer may come until 123 s.
    const struct {
        const char* name;
        std::vector<std::pair<int64_t, Bytes>> body;  // each part after a pause of ms
        bool ok;
        int64_t endsAt;  // the script's clock when the receive returns
    } cases[] = {
        {"a slow body whose pieces each come in time",
         {{100000, piece(0)},
          {100000, piece(1)},
          {100000, piece(2)},
          {100000, U32(CrcOf(content))}},
         true,
         400000},
        {"a piece that takes longer than the limit",
         {{100000, piece(0)}, {121000, piece(1)}},
         false,
         220000},
        {"an aborted body without its trailer", {{110000, abort}}, false, 120000},
        {"a trailer too late after the last piece",
         {{1000, piece(0)}, {1000, piece(1)}, {1000, piece(2)}, {130000, U32(CrcOf(content))}},
         false,
         123000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSocket slow;
        slow.SetConnectionFlag(ConnectionFlags::ConnectSeen, true);
        // When the script runs out the peer stays silent instead of closing, so the receive has to
        // end by its time limit and not by a closed connection.
        slow.silentAtEnd = true;
        CQMRequestRetrieveArchivedFileResp sent;
        sent.size = uint32_t(content.size());
        slow.Feed(FrameOf(sent));
        for (const auto& [pause, bytes] : c.body) {
            slow.Pause(pause);
            slow.Feed(bytes);
        }
        std::unique_ptr<CQMRequest> got;
        const bool ok = slow.ReceiveRequest(&got, 120, true, nullptr, nullptr, options);
        auto* answer = dynamic_cast<CQMRequestRetrieveArchivedFileResp*>(got.get());
        // A failure may show as a false result or as an answer with the Error flag; either one
        // counts here.
        EXPECT_EQ(ok && answer && !answer->HasFlag(MessageFlags::Error), c.ok);
        EXPECT_EQ(slow.NowMs(), c.endsAt);
        EXPECT_EQ(answer && answer->GetFile(), c.ok) << "only a body that came whole is a file";
    }
}

// Bodies large enough to have a disk thread of their own: the same bytes on the wire and on disk.
TEST_F(FileBodies, LargeBodiesTravelWholeBesideTheirDiskThread) {
    // The size lies above the threshold for a disk thread and is no multiple of 8192, so the last
    // piece is a short one.
    const std::string content = Pattern(kThreadedBodyFrom + 3 * 8192 + 100, 7);
    for (bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted ? "encrypted" : "plain");
        if (encrypted) Encrypt();
        socket.sends.clear();
        WriteFile(dir / "up", content);
        ASSERT_TRUE(Upload(dir / "up"));
        EXPECT_EQ(AfterFrame(), BodyOf(content, CrcOf(content), encrypted ? &key : nullptr));
        std::filesystem::remove(dir / "up");

        seen.clear();
        FeedAnswer(content, false, CrcOf(content));
        auto* answer = Receive();
        ASSERT_NE(answer, nullptr);
        ASSERT_NE(answer->GetFile(), nullptr);
        EXPECT_EQ(ReadFile(answer->GetReceivedFilePath().GetText()), content);
        EXPECT_EQ(answer->checksum, CrcOf(content));
        // A total of 1048 KB is 131 whole pieces; 131 / 16 gives 8 progress lines, and with the
        // name that makes 9. The last line is at 8 x 128 = 1024 KB, as the short end gets no line
        // of its own.
        ASSERT_EQ(seen.size(), 1u + (content.size() / 8192) / 16);
        EXPECT_EQ(seen[1], "128 of 1048 KB");
        EXPECT_EQ(seen.back(), "1024 of 1048 KB");
        answer->GetFile()->Delete();
    }
}

// A file whose writes fail after `allowed` bytes, as a full disk does.
class RefusingFile : public CQMFile {
public:
    explicit RefusingFile(uint32_t bytes) : allowed(bytes) {}
    // A write is taken whole or not at all. With 10 bytes left, a write of 11 fails and leaves the
    // 10, so a later write of 10 would still go through. The error text is set because the real
    // cause has to come from the file.
    int32_t Write(const void* source, uint32_t n) override {
        if (n > allowed) {
            SetErrorText("No space left on device");
            return -1;
        }
        allowed -= n;
        return CQMFile::Write(source, n);
    }
    uint32_t allowed;
};

// Large bodies that must not become files; each leaves the connection in step.
TEST_F(FileBodies, LargeBodyFaultsLeaveNoFile) {
    const std::string content = Pattern(kThreadedBodyFrom + 8192 * 20, 3);
    Bytes aborted(content.begin(), content.begin() + 100 * 8192);
    Bytes abort(8192);
    FillAbortPattern(abort.data(), 8192);
    Append(aborted, abort);
    // The trailer of an aborted body is read but not checked, so any value serves.
    Append(aborted, U32(0));
    const struct {
        const char* what;
        Bytes body;   // after the frame
        bool result;  // of the receive
        uint8_t cmdStat;
    } cases[] = {
        {"wrong CRC", BodyOf(content, CrcOf(content) ^ 0x100), false, 0},
        {"aborted by the sender after 100 pieces", aborted, true, 76},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CQMRequestRetrieveArchivedFileResp sent;
        sent.size = uint32_t(content.size());
        socket.Feed(FrameOf(sent));
        socket.Feed(c.body);
        CQMRequestGetAboutTextResp next;
        socket.Feed(FrameOf(next));
        auto* answer = Receive(c.result);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->GetFile(), nullptr);
        EXPECT_EQ(answer->cmdStat, c.cmdStat);
        EXPECT_EQ(FilesInDir(), 0u);
        received.reset();
        ASSERT_TRUE(socket.ReceiveRequest(&received, 120, true, nullptr));
        EXPECT_EQ(received->typeId, CQMRequestGetAboutText::kTypeId);
    }

    // The disk refuses part way: the rest is still read, and the file goes.
    for (uint32_t allowed : {0u, 128u * 1024, uint32_t(content.size()) - 1}) {
        SCOPED_TRACE(allowed);
        RefusingFile file(allowed);
        ASSERT_TRUE(file.CreateOpenTempFile(CQMString(dir.path.c_str())));
        socket.Feed(BodyOf(content, CrcOf(content)));
        uint32_t crc = 0;
        // Called directly, without a frame or an answer around it. A disk failure shows as a count
        // below the announced size and not as a socket error, because the connection itself is
        // still in order.
        EXPECT_LT(ReceiveFileData(socket, &file, uint32_t(content.size()), crc, nullptr),
                  content.size());
        EXPECT_FALSE(socket.HasError());
        EXPECT_EQ(socket.Pending(), 4u) << "only the trailer is left";
        EXPECT_EQ(FilesInDir(), 0u);
        uint8_t trailer[4];
        // ReceiveFileData leaves the trailer to its caller; it is taken out here so that the next
        // pass starts at the first byte of its body.
        socket.ReceiveUntil(trailer, 4, 0, 0);
    }

    // The sender stops part way: nothing of what is on its way to the disk stays.
    CQMRequestRetrieveArchivedFileResp sent;
    sent.size = uint32_t(content.size());
    socket.Feed(FrameOf(sent));
    socket.Feed(Bytes(content.begin(), content.begin() + long(content.size() / 2)));
    EXPECT_NE(Receive(false), nullptr);
    EXPECT_EQ(socket.GetErrorCode(), uint32_t(kSocketFileTransferError));
    EXPECT_EQ(FilesInDir(), 0u);
}

// A body the disk refuses (writes past 4 KiB fail with EFBIG): the connection latches code 6
// (a compressed body's plain copy fails the answer as one that does not inflate), or, where the
// command reports it per file, the answer comes without a file and with the system's reason,
// its rest and trailer read, so the next message still reads.
TEST_F(FileBodies, ABodyTheDiskRefusesFailsItsAnswerOrTheConnection) {
    const std::string plain = Pattern(kThreadedBodyFrom + 8192 * 3 + 100, 5);
    const struct {
        const char* what;
        std::string wire;  // the body as it travels
        bool compressed;
        bool encrypted;
    } cases[] = {
        {"received into its file", plain.substr(0, 40000), false, false},
        {"beside the disk's thread", plain, false, false},
        {"beside the disk's and the cipher's threads", plain, false, true},
        {"compressed, its plain copy refused", Compressed(std::string(100000, 'r')), true, false},
    };
    for (const auto& c : cases) {
        for (const bool apart : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (apart ? ", its file apart" : ""));
            if (c.encrypted) Encrypt();
            options.refusedBodyFailsFile = apart;
            FeedAnswer(c.wire, c.compressed, CrcOf(c.wire));
            CQMRequestGetAboutTextResp next;
            socket.Feed(FrameOf(next, c.encrypted ? &key : nullptr));
            {
                // The limit is confined to this block, so the receive of the next message below
                // runs without it.
                test_files::FileSizeLimit limit(4096);
                ASSERT_TRUE(limit.IsSet());
                // The receive fails only when a plain body is refused and the caller has not asked
                // for failures per file; otherwise the failure belongs to the answer and the
                // connection goes on.
                auto* answer = Receive(apart || c.compressed);
                ASSERT_NE(answer, nullptr);
                EXPECT_EQ(answer->GetFile(), nullptr);
                EXPECT_EQ(FilesInDir(), 0u);
                if (apart) {
                    // The reason has its own place in the answer, and cmdStat stays 0, so a local
                    // disk failure is not mistaken for an error reported by the far end.
                    EXPECT_STREQ(answer->ReceivedBodyFailure(), "File too large");
                    EXPECT_EQ(answer->cmdStat, 0);
                    EXPECT_TRUE(answer->localPath.IsEmpty());
                } else if (c.compressed) {
                    EXPECT_STREQ(answer->messageText.GetText(), "Compression/Decompression Error.");
                } else {
                    EXPECT_EQ(socket.GetErrorCode(), uint32_t(kSocketFileTransferError));
                    EXPECT_NE(std::string(socket.GetErrorText().GetText()).find("File too large"),
                              std::string::npos)
                        << socket.GetErrorText().GetText();
                }
            }
            if (apart || c.compressed) {
                received.reset();
                ASSERT_TRUE(socket.ReceiveRequest(&received, 120, true, nullptr));
                EXPECT_EQ(received->typeId, CQMRequestGetAboutText::kTypeId);
            }
            // In the cases that latched an error the next message has not been read, so error and
            // input are both cleared. The emptied key and the cleared flag return the socket to
            // plain for the next pass.
            socket.ClearError();
            socket.DiscardInput();
            socket.SetConnectionFlag(ConnectionFlags::Encrypted, false);
            key.SetSize(0);
        }
    }
}

TEST_F(FileBodies, LargeUploadCancelledOrFallingShort) {
    const std::string content(kThreadedBodyFrom + 40 * 8192, 'x');
    WriteFile(dir / "up", content);
    abortOn = "256 of 1344 KB";
    ASSERT_TRUE(Upload(dir / "up", 0, Record));
    // The same count as for a small upload: the frame, 31 pieces, the abort pattern and the
    // trailer. Nothing read ahead from the disk may still go out after the cancel.
    ASSERT_EQ(socket.sends.size(), 1u + 32 + 1);
    EXPECT_TRUE(IsAbortPattern(socket.sends[32].data(), uint32_t(socket.sends[32].size())));
    EXPECT_EQ(socket.sends[33], U32(CrcOf(content.substr(0, 32 * 8192))));

    // The file is smaller than the size the request gives: what it lacks goes out as '?'.
    socket.sends.clear();
    abortOn.clear();
    // 300000 bytes more than the file holds. The file's own bytes are expected first and
    // unchanged, with padding only after them.
    const uint32_t claimed = uint32_t(content.size()) + 300000;
    EXPECT_FALSE(Upload(dir / "up", claimed));
    Bytes expected(content.begin(), content.end());
    expected.resize(claimed, '?');
    Append(expected, U32(kShortBodyTrailer));
    EXPECT_EQ(AfterFrame(), expected);
    EXPECT_STREQ(socket.GetErrorText().GetText(), "Error reading from file. File Transfer Error.");
}

TEST_F(FileBodies, ReceiveFileFailsClearlyWithoutATemporaryFolder) {
    options.temporaryDirectory.SetFromUtf8Text((dir / "gone").c_str());
    // A ReceiveCall carries the state of one call. Once the chosen folder has refused, the call
    // remembers it and does not try that folder again.
    ReceiveCall call(options);
    std::unique_ptr<CQMFile> file = CreateReceiveFile(socket, call);
    ASSERT_NE(file, nullptr) << "the system's folder serves when the chosen one fails";
    EXPECT_TRUE(file->IsOpen()) << "the body goes through the descriptor that created the file";
    EXPECT_TRUE(call.folderRefused);
    EXPECT_TRUE(call.BodyFolder().IsEmpty()) << "the call's later bodies go there at once";
    EXPECT_STREQ(options.temporaryDirectory.GetText(), (dir / "gone").c_str())
        << "the caller's options stay as they were";
    // This file lies in the system's folder, outside the test's own, so it has to be deleted here.
    file->Delete();

    // Through the road, the caller learns that its folder refused; a folder that serves says
    // nothing.
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "a folder that is gone" : "a folder that serves");
        options.temporaryDirectory.SetFromUtf8Text((gone ? dir / "gone" : dir.path).c_str());
        FeedAnswer("body", false, CrcOf("body"));
        auto* answer = Receive();
        ASSERT_NE(answer, nullptr);
        ASSERT_NE(answer->GetFile(), nullptr);
        EXPECT_EQ(outcome.bodyFolderRefused, gone);
        answer->GetFile()->Delete();
    }

    // With the system's folder unusable too, the text names the chosen folder and the reason.
    const char* saved = std::getenv("TMPDIR");
    // Copied before setenv, because the pointer from getenv may no longer hold the old value
    // afterwards. The pointer itself is later used only to tell whether the variable was set.
    const std::string savedText = saved ? saved : "";
    WriteFile(dir / "plain", "");
    // TMPDIR now names a plain file, and no file can be created below that, so the fallback fails
    // too.
    ASSERT_EQ(setenv("TMPDIR", (dir / "plain").c_str(), 1), 0);
    // A new call, since the first one has already given up the chosen folder; this one tries it
    // again, so its refusal can appear in the error text.
    ReceiveCall again(options);
    EXPECT_EQ(CreateReceiveFile(socket, again), nullptr);
    EXPECT_EQ(std::string(socket.GetErrorText().GetText()),
              "Unable to create temporary file: " + (dir / "gone") +
                  ": No such file or directory - File Transfer Error.");

    // Where the command reports such a file itself, the body is read and dropped, its answer
    // comes with the reason, and the next message reads.
    socket.ClearError();
    options.refusedBodyFailsFile = true;
    FeedAnswer(Pattern(40000), false, CrcOf(Pattern(40000)));
    CQMRequestGetAboutTextResp next;
    socket.Feed(FrameOf(next));
    auto* answer = Receive();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetFile(), nullptr);
    EXPECT_STREQ(answer->ReceivedBodyFailure(), "No such file or directory");
    EXPECT_TRUE(outcome.bodyFolderRefused);
    ASSERT_TRUE(socket.ReceiveRequest(&received, 120, true, nullptr));
    EXPECT_EQ(received->typeId, CQMRequestGetAboutText::kTypeId);
    // The environment belongs to the whole process and outlives the test. A variable that was not
    // set before is removed, not left as an empty string.
    if (saved) {
        setenv("TMPDIR", savedText.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

}  // namespace
