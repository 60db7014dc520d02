#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/compress/COVCompressor.h"
#include "core/io/CQMMemFile.h"
#include "core/protocol/CQMRequestFileTransfer.h"
#include "core/protocol/CQMRequestFileTransferResponse.h"
#include "core/protocol/FileBodyStream.h"
#include "core/protocol/FileTransferFields.h"
#include "tests/core/io/TestFiles.h"

namespace {

using test_files::ReadFile;
using test_files::TempDirectory;
using test_files::WriteFile;

std::vector<uint8_t> Body(CQMRequest& m) {
    std::unique_ptr<CQMReqBuffer> b;
    RequestToBuffer(m, &b);
    return std::vector<uint8_t>(b->Data() + MessageHeader::kSize + 4, b->Data() + b->GetEnd());
}

std::string TextOf(size_t n) {
    std::string s;
    while (s.size() < n) s += "line of text that repeats itself\n";
    s.resize(n);
    return s;
}

std::string RandomBytes(size_t n) {
    std::mt19937 gen(7);
    std::string s(n, '\0');
    for (char& c : s) c = char(gen());
    return s;
}

TEST(FileTransferRequest, BodyAndFlags) {
    CQMRequestFileTransfer r(0x35);
    EXPECT_EQ(r.flags, 0x410u);
    r.name = "a";
    r.localPath = "bc";
    r.size = 0x01020304;
    r.startOffset = 5;
    r.noCompress = 1;
    r.compressed = 0;
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 'a', 2, 0, 0, 0, 'b', 'c',
                                           4, 3, 2, 1, 5,   0, 0, 0, 1, 0};
    EXPECT_EQ(Body(r), expected);

    CQMRequestFileTransferResponse answer(0x36);
    EXPECT_EQ(answer.flags, 0x411u);
    std::vector<uint8_t> answerBody = Body(answer);
    // response body (status, session id, empty text), then the file fields
    EXPECT_EQ(answerBody.size(), 1u + 4 + 4 + 4 + 4 + 4 + 4 + 1 + 1);
}

TEST(FileTransferRequest, PrepareTakesTheFileOrDropsTheBody) {
    TempDirectory dir;
    WriteFile(dir / "f", std::string(1000, 'x'));
    const struct {
        std::string path;
        uint32_t size;
        uint32_t start;
        bool body;
        uint32_t sizeAfter;
    } cases[] = {
        {dir / "f", 0, 0, true, 1000},     {dir / "f", 10, 0, true, 10},  // a size set is kept
        {dir / "f", 0, 20, true, 0},  // as is the size with a start offset
        {dir / "missing", 7, 0, false, 0}, {"", 7, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CQMRequestFileTransfer r(0x35);
        r.localPath.SetFromUtf8Text(c.path.c_str());
        r.size = c.size;
        r.startOffset = c.start;
        EXPECT_TRUE(r.MarkPrepared());
        EXPECT_EQ(r.HasFlag(MessageFlags::FileFollows), c.body);
        EXPECT_EQ(r.size, c.sizeAfter);
        ASSERT_NE(r.GetFile(), nullptr);
        // A bundle holds many prepared uploads: none may keep a descriptor until it is sent.
        EXPECT_FALSE(r.GetFile()->IsOpen());
    }
}

TEST(FileTransferRequest, AFileTooLargeForTheWireIsRefused) {
    TempDirectory dir;
    WriteFile(dir / "huge", "");
    std::filesystem::resize_file(dir / "huge", (uint64_t(1) << 32));  // sparse, 4 GiB
    CQMRequestFileTransfer r(0x35);
    r.localPath.SetFromUtf8Text((dir / "huge").c_str());
    EXPECT_FALSE(r.MarkPrepared());
    EXPECT_EQ(r.size, 0u);
}

TEST(FileTransferRequest, PrepareTakesThePathOfAFileObjectSet) {
    TempDirectory dir;
    WriteFile(dir / "g", "12345");
    CQMString path;
    path.SetFromUtf8Text((dir / "g").c_str());
    CQMFile file(&path);
    CQMRequestFileTransfer r(0x35);
    r.LendFile(&file);
    EXPECT_TRUE(r.Prepare());
    EXPECT_STREQ(r.localPath.GetText(), path.GetText());
    EXPECT_EQ(r.size, 5u);
    r.Reset();  // a file object not owned survives
    EXPECT_EQ(r.GetFile(), nullptr);
    EXPECT_TRUE(file.Exists());

    // One handed in open is measured through its descriptor and stays open for the sending.
    ASSERT_TRUE(file.OpenForRead());
    CQMRequestFileTransfer open(0x35);
    open.LendFile(&file);
    EXPECT_TRUE(open.Prepare());
    EXPECT_EQ(open.size, 5u);
    EXPECT_TRUE(file.IsOpen());
}

// Which uploads travel compressed, and that the compressed copy is the zlib form of the file.
TEST(FileTransferRequest, CompressionDecision) {
    TempDirectory dir;
    const struct {
        const char* what;
        std::string content;
        uint32_t start;
        uint8_t noCompress;
        bool compressed;
    } cases[] = {
        {"600 bytes of text", TextOf(600), 0, 0, true},
        {"512 bytes never", TextOf(512), 0, 0, false},
        {"start offset", TextOf(4000), 1, 0, false},
        {"no-compress", TextOf(4000), 0, 1, false},
        {"random bytes do not shrink", RandomBytes(4000), 0, 0, false},
        {"already compressed content", "PK\x03\x04" + TextOf(4000), 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(dir / "u", c.content);
        CQMRequestFileTransfer r(0x35);
        r.localPath.SetFromUtf8Text((dir / "u").c_str());
        r.startOffset = c.start;
        r.noCompress = c.noCompress;
        ASSERT_TRUE(r.Prepare());
        if (c.start) r.size = uint32_t(c.content.size()) - c.start;
        const uint32_t plainSize = r.size;
        COVCompressor shared;
        EXPECT_EQ(DecideUploadCompression(r, &shared), c.compressed);
        EXPECT_EQ(shared.maximumOutput, 0u) << "the caller's compressor keeps its limit";
        EXPECT_TRUE(r.compressionDecided);
        EXPECT_EQ(r.compressed != 0, c.compressed);
        EXPECT_EQ(DecideUploadCompression(r, nullptr), c.compressed) << "decided once";
        if (c.compressed) {
            ASSERT_NE(r.compressedCopy, nullptr);
            EXPECT_EQ(r.GetBodySource(), r.compressedCopy.get());
            const std::string copy = ReadFile(r.compressedCopy->GetPathText());
            EXPECT_EQ(copy.size(), r.size);
            EXPECT_LT(r.size, plainSize);
            EXPECT_EQ(copy.substr(0, 6), std::string("OZLIB\0", 6));
            const std::string copyPath = r.compressedCopy->GetPathText();
            r.Reset();
            EXPECT_FALSE(std::filesystem::exists(copyPath)) << "the copy goes with the reset";
        } else {
            EXPECT_EQ(r.compressedCopy, nullptr);
            EXPECT_EQ(r.size, plainSize);
        }
    }
}

TEST(FileTransferResponse, DownloadCompressionOfAMemoryFileStaysInMemory) {
    CQMRequestFileTransferResponse answer(0x36);
    auto memory = std::make_unique<CQMMemFile>();
    const std::string text = TextOf(3000);
    memory->Open(FileWrite);
    memory->Write(text.data(), uint32_t(text.size()));
    memory->Close();
    answer.SetFile(std::move(memory));
    answer.size = uint32_t(text.size());
    EXPECT_TRUE(DecideDownloadCompression(answer, nullptr));
    ASSERT_NE(answer.compressedCopy, nullptr);
    EXPECT_TRUE(answer.compressedCopy->IsMemoryFile());
}

// The received file is this client's file object: the local path of the wire is never taken
// for it. It leaves the disk with its answer unless it is released into place or taken; a file
// the answer owns to send, or one lent to it, stays and is never a received file.
TEST(FileTransferResponse, ReceivedFileIsTheFileObjectOnly) {
    TempDirectory dir;
    WriteFile(dir / "victim", "keep me");
    {
        CQMRequestFileTransferResponse answer(0x36);
        answer.localPath.SetFromUtf8Text((dir / "victim").c_str());
        EXPECT_TRUE(answer.GetReceivedFilePath().IsEmpty());
    }
    EXPECT_EQ(ReadFile(dir / "victim"), "keep me");

    enum class Given { Owned, Lent, Received, Released, Taken };
    const struct {
        const char* what;
        Given given;
        bool received;  // its path is the received file's
        bool stays;
    } cases[] = {
        {"owned to send", Given::Owned, false, true},
        {"lent", Given::Lent, false, true},
        {"received", Given::Received, true, false},
        {"received and released into place", Given::Released, true, true},
        {"received and taken", Given::Taken, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(dir / "body", "body");
        CQMString path;
        path.SetFromUtf8Text((dir / "body").c_str());
        CQMFile lent(&path);
        std::unique_ptr<CQMFile> taken;
        {
            CQMRequestFileTransferResponse answer(0x36);
            if (c.given == Given::Owned) answer.SetFile(std::make_unique<CQMFile>(&path));
            if (c.given == Given::Lent) answer.LendFile(&lent);
            if (c.given >= Given::Received) {
                answer.SetReceivedFile(std::make_unique<CQMFile>(&path));
            }
            EXPECT_STREQ(answer.GetReceivedFilePath().GetText(), c.received ? path.GetText() : "");
            if (c.given == Given::Released) answer.ReleaseReceivedFile();
            if (c.given == Given::Taken) taken = answer.TakeReceivedFile();
            EXPECT_EQ(answer.GetFile() != nullptr, c.given < Given::Released);
        }
        EXPECT_EQ(std::filesystem::exists(dir / "body"), c.stays);
    }
}

// Gives the answer the body as a received body held in memory.
void Hold(CQMRequestFileTransferResponse& answer, const std::string& body) {
    auto held = std::make_unique<CQMMemFile>();
    held->Open(FileWrite);
    held->Write(body.data(), uint32_t(body.size()));
    held->Close();
    answer.SetReceivedFile(std::move(held));
}

// A body held in memory becomes a file only where it is placed: beside the target (one link
// puts it there, with the mode a create gives), or, where the target is taken, as the received
// file the replacing road takes. A folder that cannot take it keeps the body and the reason.
TEST(FileTransferResponse, ABodyHeldInMemoryIsWrittenWhereItIsPlaced) {
    test_files::ScopedUmask mask(022);
    TempDirectory dir;
    const std::string body = RandomBytes(3000);
    WriteFile(dir / "taken", "kept");
    const struct {
        const char* what;
        std::string target;
        bool placed;
        const char* failure;
    } cases[] = {
        {"nothing at the target", dir / "new", true, ""},
        {"the target taken", dir / "taken", false, ""},
        {"the folder missing", dir / "gone/new", false, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CQMRequestFileTransferResponse answer(0x36);
        Hold(answer, body);
        answer.size = uint32_t(body.size());
        CQMString target;
        target.SetFromUtf8Text(c.target.c_str());
        EXPECT_EQ(answer.PlaceReceivedFileIfAbsent(target), c.placed);
        EXPECT_STREQ(answer.ReceivedBodyFailure(), c.failure);
        if (c.placed) {
            EXPECT_EQ(answer.GetFile(), nullptr);
            EXPECT_EQ(ReadFile(c.target), body);
            struct stat record {};
            ASSERT_EQ(stat(c.target.c_str(), &record), 0);
            EXPECT_EQ(record.st_mode & 07777, 0644u);
            continue;
        }
        ASSERT_NE(answer.GetFile(), nullptr);
        EXPECT_EQ(answer.GetFile()->IsMemoryFile(), *c.failure != 0);
        if (*c.failure) continue;
        EXPECT_EQ(ReadFile(c.target), "kept");
        const std::string path = answer.GetReceivedFilePath().GetText();
        EXPECT_EQ(path.rfind(dir.path + "/QMf", 0), 0u) << path;
        EXPECT_EQ(ReadFile(path), body);
    }
    // What was not placed went with its answer: only the two targets are left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                            std::filesystem::directory_iterator()),
              2);

    // Asked for its path, a held body is written into the system's temporary folder.
    TempDirectory system;
    const char* saved = std::getenv("TMPDIR");
    const std::string savedText = saved ? saved : "";
    ASSERT_EQ(setenv("TMPDIR", system.path.c_str(), 1), 0);
    {
        CQMRequestFileTransferResponse answer(0x36);
        Hold(answer, body);
        const std::string path = answer.GetReceivedFilePath().GetText();
        EXPECT_EQ(path.rfind(system.path + "/QMf", 0), 0u) << path;
        EXPECT_EQ(ReadFile(path), body);
        answer.GetFile()->Delete();
    }
    if (saved) {
        setenv("TMPDIR", savedText.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

TEST(FileBodyStream, AbortPattern) {
    EXPECT_EQ(std::string(kFileTransferAbortPattern, kAbortPatternSize),
              std::string("\0Orvanta file transfer aborted.\0", 32));
    std::vector<uint8_t> piece(100, 0xAB);
    FillAbortPattern(piece.data(), uint32_t(piece.size()));
    EXPECT_TRUE(IsAbortPattern(piece.data(), uint32_t(piece.size())));
    EXPECT_EQ(piece[96], 0xAB) << "a remainder shorter than the pattern keeps its bytes";
    EXPECT_FALSE(IsAbortPattern(piece.data(), 31));
    piece[40] ^= 1;
    EXPECT_FALSE(IsAbortPattern(piece.data(), uint32_t(piece.size())));
    piece[40] ^= 1;
    piece[99] = 0;  // the remainder is not looked at
    EXPECT_TRUE(IsAbortPattern(piece.data(), uint32_t(piece.size())));
}

}  // namespace
