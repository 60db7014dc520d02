#include <gtest/gtest.h>

#include <string>

#include "core/io/CQMMemFile.h"
#include "tests/core/io/TestFiles.h"

using namespace test_files;

namespace {

std::string ContentOf(CQMMemFile& f) {
    return std::string(reinterpret_cast<const char*>(f.Content()), f.GetSize());
}

TEST(CQMMemFile, GrowsByItsStep) {
    CQMMemFile f;
    EXPECT_TRUE(f.IsMemoryFile());
    EXPECT_STREQ(f.GetPathText(), "MemoryFile");
    EXPECT_EQ(f.Write("abc", 3), 3);
    EXPECT_EQ(f.GetSize(), 3u);
    EXPECT_EQ(f.GetRoom(), 515u);
    const std::string more(600, 'x');
    EXPECT_EQ(f.Write(more.data(), 600), 600);
    EXPECT_EQ(f.GetSize(), 603u);
    EXPECT_EQ(f.GetRoom(), 1115u);
    // A write inside the file overwrites.
    EXPECT_TRUE(f.Seek(1));
    EXPECT_EQ(f.Write("BC", 2), 2);
    EXPECT_EQ(ContentOf(f).substr(0, 4), "aBCx");
    EXPECT_EQ(f.GetSize(), 603u);
}

TEST(CQMMemFile, SeekAndRead) {
    CQMMemFile f;
    f.Write("0123456789", 10);
    char buffer[16] = {};
    EXPECT_TRUE(f.Seek(1000));
    EXPECT_EQ(f.GetPosition(), 10);
    EXPECT_EQ(f.Read(buffer, 4), 0);
    EXPECT_TRUE(f.AtEnd());
    EXPECT_TRUE(f.SeekFromEnd(-4));
    EXPECT_EQ(f.GetPosition(), 6);
    EXPECT_FALSE(f.AtEnd());
    EXPECT_FALSE(f.SeekFromEnd(-11));
    EXPECT_FALSE(f.SeekFromEnd(1));
    EXPECT_EQ(f.Read(buffer, 16), 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_TRUE(f.AtEnd());

    CQMMemFile empty;
    EXPECT_EQ(empty.Read(buffer, 1), 0);
    EXPECT_TRUE(empty.AtEnd());
}

TEST(CQMMemFile, OpeningEmptiesOnlyForWriting) {
    struct Case {
        const char* what;
        bool (*open)(CQMMemFile&);
        bool keeps;
    };
    const Case cases[] = {
        {"write", [](CQMMemFile& f) { return f.Open(FileWrite); }, false},
        {"write keeping", [](CQMMemFile& f) { return f.Open(FileWrite | FileKeepContent); }, true},
        {"read", [](CQMMemFile& f) { return f.OpenForRead(); }, true},
        {"read and write", [](CQMMemFile& f) { return f.OpenReadWrite(); }, true},
        {"create or truncate", [](CQMMemFile& f) { return f.CreateOrTruncate(); }, false},
        {"path ignored",
         [](CQMMemFile& f) {
             const CQMString elsewhere("/no/such/file");
             return f.OpenPathReadWrite(&elsewhere);
         },
         true},
    };
    for (const auto& k : cases) {
        CQMMemFile f;
        f.Write("abc", 3);
        EXPECT_TRUE(k.open(f)) << k.what;
        EXPECT_EQ(f.GetPosition(), 0) << k.what;
        EXPECT_EQ(f.GetSize(), k.keeps ? 3u : 0u) << k.what;
        EXPECT_STREQ(f.GetPathText(), "MemoryFile") << k.what;
    }
}

TEST(CQMMemFile, ReadLineAndPadding) {
    CQMMemFile f;
    f.Write("a\nb", 3);
    f.Rewind();
    CQMString line;
    EXPECT_EQ(f.ReadLine(line), 2u);
    EXPECT_STREQ(line.GetText(), "a\n");
    EXPECT_EQ(f.ReadLine(line), 1u);
    EXPECT_STREQ(line.GetText(), "b");
    EXPECT_TRUE(f.AtEnd());
    EXPECT_EQ(f.ReadLine(line), 0u);

    CQMMemFile latin;
    latin.Write("\xE9", 1);
    latin.Rewind();
    EXPECT_EQ(latin.ReadLine(line), 2u);
    EXPECT_STREQ(line.GetText(), "\xC3\xA9");

    CQMMemFile padded;
    EXPECT_EQ(padded.WriteTextPadded(nullptr, 4), 0u);
    EXPECT_EQ(padded.WriteTextPadded("ab", 4), 4u);
    EXPECT_EQ(ContentOf(padded), "ab  ");
}

TEST(CQMMemFile, LoadsAndSavesDiskFiles) {
    TempDirectory dir;
    WriteFile(dir / "f", "123456789");
    const CQMString p = CQMString::CreateUtf8String((dir / "f").c_str());
    CQMMemFile loaded(&p);
    EXPECT_EQ(ContentOf(loaded), "123456789");
    EXPECT_EQ(loaded.GetPosition(), 0);
    uint32_t text = 0;
    EXPECT_EQ(loaded.ComputeCrc(1, nullptr, &text), 0xCBF43926u);
    EXPECT_EQ(text, 0xCBF43926u);

    const CQMString missing("/no/such/file");
    CQMMemFile none(&missing);
    EXPECT_EQ(none.GetSize(), 0u);
    EXPECT_EQ(none.ComputeCrc(1, nullptr, nullptr), 0u);

    CQMMemFile copy;
    uint32_t crc = 0;
    EXPECT_TRUE(copy.WriteFromMemFile(loaded, &crc));
    EXPECT_EQ(ContentOf(copy), "123456789");
    EXPECT_EQ(crc, 0xCBF43926u);

    // The plain operations that reach through the base class see the content.
    EXPECT_EQ(copy.ComputeFileCrc(), 0xCBF43926u);
    EXPECT_EQ(copy.GetSize64(), 9u);
}

TEST(CQMMemFile, DiskOnlyOperationsNeverTouchTheDisk) {
    TempDirectory dir;
    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.path);
    CQMMemFile f;
    f.Write("abc", 3);
    EXPECT_TRUE(f.CreateShared());
    EXPECT_EQ(f.GetSize(), 0u);
    EXPECT_EQ(f.Commit(), 0);
    EXPECT_EQ(f.LockRange(0, 1), 0);
    EXPECT_EQ(f.UnlockRange(0, 1), 0);
    EXPECT_TRUE(f.CreateTempFileIn(nullptr));
    const CQMString target("renamed");
    EXPECT_FALSE(f.Rename(&target, true));
    EXPECT_TRUE(f.Delete());
    EXPECT_TRUE(f.Exists());
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path))
        << "nothing named MemoryFile or otherwise was made";
}

}  // namespace
