#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "commands/workdir/CSCMCachedClientHiddenFile.h"
#include "tests/core/io/TestFiles.h"

namespace {

using test_files::ReadFile;
using test_files::WriteFile;

const std::string kHeader =
    "SCMBranch=main\r\nSCMRepository=/proj/src/"
    "\r\nSCMMainlineUUID={0A1B}\r\nSCMBranchRepositoryID=42\r\n";
// What Save writes for that header: the repository as the readers give it.
const std::string kSavedHeader =
    "SCMBranch=main\r\nSCMRepository=proj/"
    "src\r\nSCMMainlineUUID={0A1B}\r\nSCMBranchRepositoryID=42\r\n";

class CachedHiddenFileTest : public ::testing::Test {
protected:
    std::string FilePath() const { return dir / ".ZeDERUzedirAdiv"; }
    void Present(const char* name) const { WriteFile(dir / name, "content"); }
    CQMString Directory() const { return CQMString(dir.path.c_str()); }

    test_files::TempDirectory dir;
};

TEST_F(CachedHiddenFileTest, LoadsPresentFilesAndSaveKeepsWhatItCannotParse) {
    Present("a.c");
    Present("semi;colon.c");
    WriteFile(FilePath(), kHeader +
                              "gone.c;1;1;1;\r\n"
                              "a.c;12;5;86400;\r\n"
                              "not a file line\r\n"
                              "../a.c;3;3;3;\r\n"
                              "semi;colon.c;7;3;-1;\r\n");
    CSCMCachedClientHiddenFile cache(Directory());
    EXPECT_TRUE(cache.Exists());
    EXPECT_FALSE(cache.IsOldFormat());
    EXPECT_FALSE(cache.FindRecord("gone.c"));
    EXPECT_FALSE(cache.FindRecord(""));
    EXPECT_TRUE(cache.FindRecord("semi;colon.c"));

    CQMString branch, repository, uuid, version;
    uint32_t id = 0, checksum = 0;
    ASSERT_TRUE(cache.ReadHeader(branch, repository, uuid, id));
    EXPECT_STREQ(branch.GetText(), "main");
    EXPECT_STREQ(repository.GetText(), "proj/src");
    EXPECT_STREQ(uuid.GetText(), "{0A1B}");
    EXPECT_EQ(id, 42u);
    COVDateTime time;
    ASSERT_TRUE(cache.GetFileEntry("a.c", checksum, &time, &version, nullptr));
    EXPECT_EQ(checksum, 12u);
    EXPECT_STREQ(version.GetText(), "5");
    EXPECT_EQ(time.ToTimeT(), 86400);
    // The cached lookup compares the whole text with the bare names, exactly.
    EXPECT_FALSE(cache.GetFileEntry((dir / "a.c").c_str(), checksum, nullptr, nullptr, nullptr));
    EXPECT_FALSE(cache.GetFileEntry("A.C", checksum, nullptr, nullptr, nullptr));

    // Removing a name that is not cached writes nothing.
    const std::string before = ReadFile(FilePath());
    ASSERT_TRUE(cache.RemoveFileEntry("gone.c"));
    EXPECT_EQ(ReadFile(FilePath()), before);

    ASSERT_TRUE(cache.RemoveFileEntry("a.c"));
    EXPECT_EQ(ReadFile(FilePath()),
              kSavedHeader + "not a file line\r\n../a.c;3;3;3;\r\nsemi;colon.c;7;3;-1;\r\n");
    EXPECT_FALSE(cache.FindRecord("a.c"));
}

// A record holds its name, version and spare text together: each reads back as the line had
// it, short or long, and a save writes the lines again as they were.
TEST_F(CachedHiddenFileTest, EachTextOfAnEntryReadsBackApart) {
    const struct {
        const char* name;
        const char* version;
        const char* spare;
    } cases[] = {
        {"a.c", "5", ""},
        {"b.c", "", "kept"},
        {"a-name-longer-than-a-short-string.c", "12345678901234567890", "spare text here"},
        {"\xc3\xa9t\xc3\xa9.c", "3", "\xc3\xa0"},
    };
    std::string lines;
    for (const auto& c : cases) {
        Present(c.name);
        lines += std::string(c.name) + ";7;" + c.version + ";60;" + c.spare + "\r\n";
    }
    Present("last.c");
    WriteFile(FilePath(), kHeader + lines + "last.c;1;1;1;\r\n");
    CSCMCachedClientHiddenFile cache(Directory());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t checksum = 0;
        CQMString version, spare;
        ASSERT_TRUE(cache.GetFileEntry(c.name, checksum, nullptr, &version, &spare));
        EXPECT_EQ(checksum, 7u);
        EXPECT_STREQ(version.GetText(), c.version);
        EXPECT_STREQ(spare.GetText(), c.spare);
    }
    ASSERT_TRUE(cache.RemoveFileEntry("last.c"));
    EXPECT_EQ(ReadFile(FilePath()), kSavedHeader + lines);
}

// The spare text of a line, all but always empty, is held compactly: a loaded one, an empty
// one and a writer's reach the reader and the saved file as they were.
TEST_F(CachedHiddenFileTest, SpareTextsKeepTheirText) {
    for (const char* name : {"a.c", "b.c", "c.c"}) Present(name);
    WriteFile(FilePath(), kHeader + "a.c;1;1;1;note\r\nb.c;2;2;2;\r\n");
    CSCMCachedClientHiddenFile cache(Directory());
    COVDateTime time;
    time.SetFromTimeT(3);
    ASSERT_TRUE(cache.SetFileEntry("c.c", 3, time, "3", "mine"));
    uint32_t checksum = 0;
    for (const auto& [name, spare] : {std::pair{"a.c", "note"}, {"b.c", ""}, {"c.c", "mine"}}) {
        CQMString read("stale");
        ASSERT_TRUE(cache.GetFileEntry(name, checksum, nullptr, nullptr, &read)) << name;
        EXPECT_STREQ(read.GetText(), spare) << name;
    }
    // A save (here after a removal) writes every spare text back.
    ASSERT_TRUE(cache.RemoveFileEntry("b.c"));
    EXPECT_EQ(ReadFile(FilePath()), kSavedHeader + "a.c;1;1;1;note\r\nc.c;3;3;3;mine\r\n");
}

TEST_F(CachedHiddenFileTest, OldFormatLoadsFromLineThreeAndSavesTheCurrentFormat) {
    Present("a.c");
    Present("b.c");
    WriteFile(FilePath(), "SCMBranch=main\r\nSCMRepository=proj\r\na.c;1;1;1;\r\nb.c;2;2;2;\r\n");
    CSCMCachedClientHiddenFile cache(Directory());
    EXPECT_TRUE(cache.IsOldFormat());
    CQMString uuid;
    uint32_t id = 0;
    ASSERT_TRUE(cache.ReadMainlineInfo(uuid, id));
    EXPECT_TRUE(uuid.IsEmpty());
    EXPECT_EQ(id, kNoRepositoryId);
    ASSERT_TRUE(cache.RemoveFileEntry("b.c"));
    EXPECT_EQ(
        ReadFile(FilePath()),
        "SCMBranch=main\r\nSCMRepository=proj\r\nSCMMainlineUUID=\r\nSCMBranchRepositoryID=-1\r\n"
        "a.c;1;1;1;\r\n");
    EXPECT_FALSE(cache.IsOldFormat());
}

TEST_F(CachedHiddenFileTest, DamagedHeaderLinesAreKept) {
    Present("a.c");
    WriteFile(FilePath(), "a.c;1;1;1;\r\nSCMRepository=proj\r\nb.c;2;2;2;\r\n");
    CSCMCachedClientHiddenFile cache(Directory());
    EXPECT_TRUE(cache.HasNoBranch());
    EXPECT_FALSE(cache.FindRecord("a.c"));  // a header position never holds a record
    ASSERT_TRUE(cache.Save());
    EXPECT_EQ(ReadFile(FilePath()),
              "SCMBranch=\r\nSCMRepository=proj\r\nSCMMainlineUUID=\r\nSCMBranchRepositoryID=-1\r\n"
              "a.c;1;1;1;\r\n");
}

TEST_F(CachedHiddenFileTest, WritersKeepMemoryAndFileInStep) {
    Present("a.c");
    Present("b.c");
    WriteFile(FilePath(), kHeader + "a.c;1;1;1;\r\n");
    CSCMCachedClientHiddenFile cache(Directory());
    COVDateTime time;
    time.SetFromTimeT(500);
    time.SetRaw(time.GetValue() + 0.5, true);
    ASSERT_TRUE(cache.SetFileEntry("b.c", 2, time, "2", ""));
    ASSERT_TRUE(cache.SetMainlineInfo("{FFFF}", 7));
    ASSERT_TRUE(cache.UpdateBranchAndRepository("rel", "proj/moved/"));
    uint32_t checksum = 0;
    COVDateTime read;
    ASSERT_TRUE(cache.GetFileEntry("b.c", checksum, &read, nullptr, nullptr));
    EXPECT_EQ(read.GetValue(), time.GetValue() - 0.5);
    EXPECT_TRUE(cache.IsSameMainline("{ffff}", 7));
    EXPECT_TRUE(cache.IsSameBranchAndRepository("REL", "proj/moved"));

    // A save after those writers writes back what they wrote.
    ASSERT_TRUE(cache.RemoveFileEntry("a.c"));
    EXPECT_EQ(ReadFile(FilePath()),
              "SCMBranch=rel\r\nSCMRepository=proj/moved\r\nSCMMainlineUUID={FFFF}\r\n"
              "SCMBranchRepositoryID=7\r\nb.c;2;2;500;\r\n");

    ASSERT_TRUE(cache.Create("main", "proj", "", kNoRepositoryId));
    EXPECT_FALSE(cache.FindRecord("b.c"));
    ASSERT_TRUE(cache.Delete());
    EXPECT_FALSE(cache.Exists());
}

TEST_F(CachedHiddenFileTest, HeldWritesReachTheFileOnceAtFlush) {
    for (const char* name : {"a.c", "b.c", "c.c", "gone.c"}) Present(name);
    const std::string original = kHeader +
                                 "a.c;1;1;1;\r\n"
                                 "c.c;broken\r\n"
                                 "gone.c;4;4;4;\r\n"
                                 "b.c;2;2;2;\r\n";
    WriteFile(FilePath(), original);
    CSCMCachedClientHiddenFile cache(Directory());
    cache.HoldWrites();
    // Whether a file is there is asked when its line is wanted: this one goes after the load.
    std::remove((dir / "gone.c").c_str());
    COVDateTime time;
    time.SetFromTimeT(900);
    ASSERT_TRUE(cache.SetFileEntry("c.c", 3, time, "3", ""));
    ASSERT_TRUE(cache.SetFileEntry("a.c", 11, time, "2", ""));
    ASSERT_TRUE(cache.RemoveFileEntry("b.c"));
    EXPECT_FALSE(cache.SetFileEntry("d.c", 5, time, "bad;version", ""));
    EXPECT_EQ(ReadFile(FilePath()), original);
    EXPECT_TRUE(cache.HasHeldWrites());
    uint32_t checksum = 0;
    ASSERT_TRUE(cache.GetFileEntry("a.c", checksum, nullptr, nullptr, nullptr));
    EXPECT_EQ(checksum, 11u);
    EXPECT_FALSE(cache.FindRecord("b.c"));

    ASSERT_TRUE(cache.Flush());
    // The damaged line of c.c is replaced by its new entry, as an immediate write does.
    EXPECT_EQ(ReadFile(FilePath()), kSavedHeader + "c.c;3;3;900;\r\na.c;11;2;900;\r\n");
    EXPECT_FALSE(cache.HasHeldWrites());

    // A writer that reads the file itself sees the held entries.
    ASSERT_TRUE(cache.SetFileEntry("b.c", 2, time, "2", ""));
    CQMString name;
    ASSERT_TRUE(cache.GetFileEntryAt(3, name, checksum, nullptr, nullptr, nullptr));
    EXPECT_STREQ(name.GetText(), "b.c");
}

// Held writes drop the damaged lines the file's own writer drops, names with ";" and lines
// of several names included: the cache's flush and the writer's writes give the same bytes.
TEST_F(CachedHiddenFileTest, HeldWritesDropTheDamagedLinesTheWriterDrops) {
    for (const char* name : {"a.c", "b.c", "semi;colon.c"}) Present(name);
    const std::string original = kSavedHeader +
                                 "a.c;1;1\r\n"
                                 "semi;colon.c;x\r\n"
                                 "semi;junk\r\n"
                                 "a.c.bak;3\r\n"
                                 "b.c;2;2;2;\r\n"
                                 "a.c\r\n"
                                 "b.c;broken\r\n";
    const char* names[] = {"semi;colon.c", "a.c", "semi", "a.c"};
    COVDateTime time;
    time.SetFromTimeT(900);
    WriteFile(FilePath(), original);
    {
        CSCMClientHiddenFile writer(Directory());
        for (const char* name : names) ASSERT_TRUE(writer.SetFileEntry(name, 3, time, "3", ""));
    }
    const std::string written = ReadFile(FilePath());
    EXPECT_EQ(written, kSavedHeader +
                           "a.c.bak;3\r\nb.c;2;2;2;\r\nb.c;broken\r\nsemi;colon.c;3;3;900;\r\n"
                           "semi;3;3;900;\r\na.c;3;3;900;\r\n");

    WriteFile(FilePath(), original);
    CSCMCachedClientHiddenFile cache(Directory());
    cache.HoldWrites();
    for (const char* name : names) ASSERT_TRUE(cache.SetFileEntry(name, 3, time, "3", ""));
    ASSERT_TRUE(cache.Flush());
    EXPECT_EQ(ReadFile(FilePath()), written);
}

// The index of names holds through growth, removals and new entries: after held removals of
// every third name and writes of others, old and new, each name is found exactly when it has
// a line, and the flush writes the lines that are left in their order.
TEST_F(CachedHiddenFileTest, ManyNamesAreFoundThroughRemovalsAndNewEntries) {
    constexpr int kNames = 300;
    auto name = [](int i) { return "f" + std::to_string(i) + ".c"; };
    std::string lines;
    for (int i = 0; i < kNames; ++i) {
        Present(name(i).c_str());
        lines += name(i) + ";1;1;1;\r\n";
    }
    WriteFile(FilePath(), kHeader + lines);
    CSCMCachedClientHiddenFile cache(Directory());
    cache.HoldWrites();
    COVDateTime time;
    time.SetFromTimeT(2);
    for (int i = 0; i < kNames; i += 3) ASSERT_TRUE(cache.RemoveFileEntry(name(i).c_str()));
    // A removed name written again, a kept one rewritten, and names the file never had.
    for (int i : {0, 1, kNames, kNames + 1}) {
        Present(name(i).c_str());
        ASSERT_TRUE(cache.SetFileEntry(name(i).c_str(), 2, time, "2", ""));
    }
    std::string expected;
    for (int i = 2; i < kNames; ++i) {
        if (i % 3 != 0) expected += name(i) + ";1;1;1;\r\n";
    }
    for (int i : {0, 1, kNames, kNames + 1}) expected += name(i) + ";2;2;2;\r\n";
    for (int i = 0; i <= kNames + 1; ++i) {
        const bool listed = i % 3 != 0 || i == 0 || i >= kNames;
        EXPECT_EQ(cache.FindRecord(name(i).c_str()), listed) << name(i);
    }
    EXPECT_FALSE(cache.FindRecord("f.c"));
    ASSERT_TRUE(cache.Flush());
    EXPECT_EQ(ReadFile(FilePath()), kSavedHeader + expected);
}

// Several lines of one name: a held removal takes the first line of the name whose file is
// there, a held write replaces that line with a new last one, and a lookup between them finds
// the first such line that is left.
TEST_F(CachedHiddenFileTest, HeldWritesToANameOfSeveralLinesTakeItsFirstLine) {
    for (const char* name : {"a.c", "b.c"}) Present(name);
    WriteFile(FilePath(), kSavedHeader +
                              "a.c;1;1;1;\r\n"
                              "b.c;2;2;2;\r\n"
                              "a.c;3;3;3;\r\n"
                              "a.c;4;4;4;\r\n");
    struct Step {
        const char* name;
        uint32_t checksum;  // 0: remove the name's entry
        const char* found;  // the checksums a.c and b.c are then found with
    };
    const Step steps[] = {{"a.c", 0, "3 2"}, {"a.c", 7, "4 2"}, {"a.c", 0, "7 2"},
                          {"b.c", 0, "7 -"}, {"a.c", 0, "- -"}, {"a.c", 8, "8 -"},
                          {"b.c", 9, "8 9"}, {"a.c", 0, "- 9"}, {"a.c", 6, "6 9"}};
    COVDateTime time;
    time.SetFromTimeT(60);
    CSCMCachedClientHiddenFile cache(Directory());
    cache.HoldWrites();
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.name) + " " + std::to_string(step.checksum));
        ASSERT_TRUE(step.checksum ? cache.SetFileEntry(step.name, step.checksum, time, "5", "")
                                  : cache.RemoveFileEntry(step.name));
        std::string found;
        for (const char* name : {"a.c", "b.c"}) {
            uint32_t checksum = 0;
            if (!found.empty()) found += ' ';
            found += cache.GetFileEntry(name, checksum, nullptr, nullptr, nullptr)
                         ? std::to_string(checksum)
                         : "-";
        }
        EXPECT_EQ(found, step.found);
    }
    ASSERT_TRUE(cache.Flush());
    EXPECT_EQ(ReadFile(FilePath()), kSavedHeader + "b.c;9;5;60;\r\na.c;6;5;60;\r\n");
}

TEST_F(CachedHiddenFileTest, AFlushThatCannotWriteSaysWhyAndKeepsTheWrites) {
    Present("a.c");
    WriteFile(FilePath(), kHeader + "a.c;1;1;1;\r\n");
    CSCMCachedClientHiddenFile cache(Directory());
    cache.HoldWrites();
    COVDateTime time;
    time.SetFromTimeT(60);
    ASSERT_TRUE(cache.SetFileEntry("a.c", 7, time, "2", ""));
    // A directory where the file was cannot be replaced by it.
    std::remove(FilePath().c_str());
    ASSERT_EQ(mkdir(FilePath().c_str(), 0700), 0);
    EXPECT_FALSE(cache.Flush());
    EXPECT_NE(std::string(cache.GetErrorText()).find("Cannot write"), std::string::npos);
    EXPECT_TRUE(cache.HasHeldWrites());
    ASSERT_EQ(rmdir(FilePath().c_str()), 0);
    ASSERT_TRUE(cache.Flush());
    EXPECT_EQ(ReadFile(FilePath()), kSavedHeader + "a.c;7;2;60;\r\n");
}

TEST_F(CachedHiddenFileTest, MissingFileLeavesTheCacheUnloaded) {
    const std::string sub = dir / "sub";
    CSCMCachedClientHiddenFile cache{CQMString((sub + "/").c_str())};
    EXPECT_FALSE(cache.Exists());
    CQMString branch = "x", repository = "y";
    EXPECT_TRUE(cache.ReadBranchAndRepository(branch, repository));
    EXPECT_TRUE(branch.IsEmpty() && repository.IsEmpty());
    EXPECT_EQ(cache.GetRecordCount(), 0u);
    EXPECT_TRUE(cache.IsForDirectory(sub.c_str()));
    EXPECT_TRUE(cache.IsForDirectory((sub + "//").c_str()));
    EXPECT_FALSE(cache.IsForDirectory((sub + "x").c_str()));
    EXPECT_FALSE(cache.IsForDirectory(dir.path.c_str()));
    CSCMCachedClientHiddenFile root{CQMString("/")};
    EXPECT_TRUE(root.IsForDirectory("/"));
}

}  // namespace
