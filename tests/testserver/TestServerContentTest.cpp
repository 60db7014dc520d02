// The content the stand-in keeps and the read-only file its answers send it from: reads as a
// file on disk would, refuses every write, outlives the answer, stays what it was when a new
// version comes, and compresses like a staged copy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/compress/COVDecompressor.h"
#include "core/io/CQMMemFile.h"
#include "core/io/Crc32.h"
#include "messages/GetFileMessages.h"
#include "testserver/TestServerContent.h"
#include "testserver/TestServerRepository.h"

namespace {

// Builds a pattern that does not repeat every 256 bytes. Since 131 is odd, k * 131 alone would
// give byte 256 the same value as byte 0; adding k >> 8 makes it 1 instead, so a read that is off
// by a whole block shows up.
std::string Bytes(size_t n) {
    std::string s(n, '\0');
    for (size_t k = 0; k < n; ++k) s[k] = char(k * 131 + (k >> 8));
    return s;
}

// Reads from the current position until Read returns 0 or less. An error therefore ends the loop
// just like the end of the file, and the caller notices it only by comparing the bytes.
std::string ReadAll(CQMFile& file, uint32_t chunk) {
    std::string out;
    std::vector<char> piece(chunk);
    for (int32_t got; (got = file.Read(piece.data(), chunk)) > 0;) out.append(piece.data(), got);
    return out;
}

TEST(StoredContent, ReadsLikeAFileAndRefusesWrites) {
    const std::string bytes = Bytes(20000);
    StoredContentFile file{StoredContent(bytes)};
    EXPECT_EQ(file.GetSize64(), bytes.size());
    EXPECT_EQ(file.Content().Crc(), UpdateCrc32(bytes.data(), uint32_t(bytes.size()), 0));
    EXPECT_EQ(file.ComputeFileCrc(), file.Content().Crc());
    EXPECT_TRUE(file.Open(FileReadOnly));
    EXPECT_EQ(ReadAll(file, 8192), bytes);
    EXPECT_TRUE(file.AtEnd());

    struct Case {
        const char* what;
        bool fromEnd;
        int64_t offset;
        size_t expectAt;  // npos: the seek is refused
    };
    // With 20000 bytes stored, -100 from the end lands at 19900, and -20001 would land at -1 and
    // is refused. A seek from the start is clamped to the size, while one from the end may not go
    // forward.
    const Case cases[] = {
        {"into the middle", false, 12345, 12345},
        {"past the end stops there", false, 30000, 20000},
        {"back from the end", true, -100, 19900},
        {"forward from the end", true, 1, std::string::npos},
        {"before the start", true, -20001, std::string::npos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left the position wherever its read ended, so each case starts again
        // from 0.
        file.Rewind();
        const bool sought =
            c.fromEnd ? file.SeekFromEnd(int32_t(c.offset)) : file.Seek(uint32_t(c.offset));
        EXPECT_EQ(sought, c.expectAt != std::string::npos);
        if (sought) {
            // For the clamped seek, substr(20000) is the empty string, so nothing may be left to
            // read.
            EXPECT_EQ(ReadAll(file, 1000), bytes.substr(c.expectAt));
        }
    }

    const char more[] = "x";
    EXPECT_FALSE(file.Open(FileWrite));
    EXPECT_FALSE(file.OpenReadWrite());
    EXPECT_FALSE(file.CreateOrTruncate());
    EXPECT_EQ(file.Write(more, 1), -1);
    // Reads everything again to show that the refused calls changed neither the content nor the
    // ability to read it.
    file.Rewind();
    EXPECT_EQ(ReadAll(file, 4096), bytes);
}

TEST(StoredContent, AnAnswersBodyStaysTheVersionItWasStagedFrom) {
    TestServerRepository repository;
    repository.AddVersion("Main", "Main/src", "a.c", "first");
    RepositoryFileVersion staged;
    ASSERT_TRUE(repository.VisitFile("Main", "Main/src/a.c", [&](RepositoryFileRecord& file) {
        // Copies the newest version out of the record, so both stagings below use this version
        // whatever is added later.
        staged = file.versions.back();
    }));
    CSCMRequestGetFileResp answer;
    ASSERT_TRUE(TestServerRepository::StageVersion(staged, answer));
    answer.Prepare();
    repository.AddVersion("Main", "Main/src", "a.c", "second, longer");
    // Five bytes is the length of "first"; the version added since has 14.
    EXPECT_EQ(answer.size, 5u);
    EXPECT_NE(answer.localPath.GetLength(), 0u);  // the answer names a file as a server does
    // Removing the answer's file takes nothing from the repository.
    ASSERT_TRUE(answer.GetFile()->Delete());
    CSCMRequestGetFileResp again;
    ASSERT_TRUE(TestServerRepository::StageVersion(staged, again));
    EXPECT_EQ(ReadAll(*again.GetFile(), 64), "first");
}

TEST(StoredContent, ACompressedBodyInflatesToTheContent) {
    // The lines differ only in their number, so the text is repetitive enough to shrink when
    // compressed.
    std::string text;
    while (text.size() < 100000) text += "line " + std::to_string(text.size()) + " of the file\n";
    RepositoryFileVersion version;
    version.content = text;
    CSCMRequestGetFileResp answer;
    ASSERT_TRUE(TestServerRepository::StageVersion(version, answer));
    answer.Prepare();
    ASSERT_TRUE(DecideDownloadCompression(answer, nullptr));
    CQMFile* body = answer.GetBodySource();
    // Once compression is chosen, the body comes from a separate source, and size counts the
    // compressed bytes instead of the file's.
    ASSERT_NE(body, answer.GetFile());
    EXPECT_LT(answer.size, text.size());
    CQMMemFile plain;
    COVDecompressor inflate;
    // Raises the output limit to the largest sendable size, so it does not cut off the inflated
    // text.
    inflate.maximumOutput = uint32_t(CQMFile::kMaxSendableSize);
    body->Rewind();
    ASSERT_EQ(inflate.DecompressFile(*body, plain), 0u);
    ASSERT_EQ(plain.GetSize(), text.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain.Content()), plain.GetSize()), text);
}

}  // namespace
