/*
 * Pins down the text file that records a working directory's branch, repository, mainline and file
 * versions, mostly by comparing exact bytes. Each fixture test gets its own temporary directory
 * and one CSCMClientHiddenFile on it; a test writes raw bytes or calls a setter, then checks the
 * bytes on disk or what the getters return. The file has up to four header lines, then one line
 * per file in the order name;checksum;version;time;spare. The cases also cover damaged and cut
 * files, refused values, file modes and symbolic links, where a writer must not lose lines it does
 * not own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>

#include "commands/workdir/CSCMCachedClientHiddenFile.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "tests/core/io/TestFiles.h"

namespace {

using test_files::ReadFile;
using test_files::WriteFile;

// Builds a valid time from seconds since 1970, the unit the fourth field of a file line uses, so
// AtSeconds(86400) is expected as 86400 in the bytes. A default COVDateTime stands for no time
// instead.
COVDateTime AtSeconds(int64_t seconds) {
    COVDateTime time;
    time.SetFromTimeT(seconds);
    return time;
}

// Bytes and Write go straight to the disk and bypass the class under test, so a fault shared by
// its reader and writer cannot hide itself.
class HiddenFileTest : public ::testing::Test {
protected:
    std::string FilePath() const { return dir / ".ZeDERUzedirAdiv"; }
    std::string Bytes() const { return ReadFile(FilePath()); }
    void Write(const std::string& bytes) const { WriteFile(FilePath(), bytes); }

    // Must stay declared before file: members are initialised in declaration order, and file takes
    // its directory from dir.path.
    test_files::TempDirectory dir;
    CSCMClientHiddenFile file{CQMString(dir.path.c_str())};
};

// A complete four-line header exactly as Create writes it for these values; tests append file
// lines to it and compare whole files, so any change here must keep the CRLF endings.
const std::string kCurrentHeader =
    "SCMBranch=main\r\nSCMRepository=proj/"
    "src\r\nSCMMainlineUUID={0A1B}\r\nSCMBranchRepositoryID=42\r\n";

// The bytes other clients read, taken by hand from the file's layout.
TEST_F(HiddenFileTest, CreateAndSetFileEntryWriteTheLayoutToTheByte) {
    EXPECT_STREQ(file.GetFilePath().GetText(), FilePath().c_str());
    // With an empty UUID the id 7 is not recorded: the id line gets 4294967295, the unsigned form
    // of -1, which means no repository id.
    ASSERT_TRUE(file.Create("main", "/proj/", "", 7));
    EXPECT_EQ(Bytes(),
              "SCMBranch=main\r\nSCMRepository=/proj/\r\nSCMMainlineUUID=\r\n"
              "SCMBranchRepositoryID=4294967295\r\n");
    ASSERT_TRUE(file.SetFileEntry("a.c", 12, AtSeconds(86400), "5", ""));
    // The largest 32-bit checksum is written unsigned, and a time that was never set becomes -1.
    // Note that the version comes before the time in the line, the reverse of the argument order.
    ASSERT_TRUE(file.SetFileEntry("b.c", 4294967295u, COVDateTime(), "17", ""));
    EXPECT_EQ(Bytes(),
              "SCMBranch=main\r\nSCMRepository=/proj/\r\nSCMMainlineUUID=\r\n"
              "SCMBranchRepositoryID=4294967295\r\na.c;12;5;86400;\r\nb.c;4294967295;17;-1;\r\n");

    // Create on an existing file starts over: the two file lines recorded above are gone and only
    // the header is left.
    ASSERT_TRUE(file.Create("main", "proj/src", "{0A1B}", 42));
    EXPECT_EQ(Bytes(), kCurrentHeader);
}

TEST_F(HiddenFileTest, HeaderReadsBackTrimmed) {
    // Blanks around the branch and slashes around the repository do not survive the round trip, so
    // callers may pass either form.
    ASSERT_TRUE(file.Create(" main\t", "/proj/sub/", "{0A1B}", 42));
    CQMString branch, repository, uuid;
    uint32_t id = 0;
    ASSERT_TRUE(file.ReadHeader(branch, repository, uuid, id));
    EXPECT_STREQ(branch.GetText(), "main");
    EXPECT_STREQ(repository.GetText(), "proj/sub");
    EXPECT_STREQ(uuid.GetText(), "{0A1B}");
    EXPECT_EQ(id, 42u);
    EXPECT_FALSE(file.IsOldFormat());
    // Branch and UUID compare without regard to case, and a trailing slash on the repository is
    // ignored. The id has to match as well: the same UUID with 43 is another mainline.
    EXPECT_TRUE(file.IsSameBranchAndRepository("MAIN", "proj/sub/"));
    EXPECT_TRUE(file.IsSameMainline("{0a1b}", 42));
    EXPECT_FALSE(file.IsSameMainline("{0A1B}", 43));
}

TEST_F(HiddenFileTest, MissingAndDamagedFilesReadAsEmpty) {
    // The outputs start out filled so that the checks below prove a failed read clears them rather
    // than leaving old values behind.
    CQMString branch = "x", repository = "y", uuid = "z";
    uint32_t id = 0, checksum = 0;
    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(file.ReadHeader(branch, repository, uuid, id));
    EXPECT_TRUE(branch.IsEmpty() && repository.IsEmpty() && uuid.IsEmpty());
    EXPECT_EQ(id, kNoRepositoryId);
    EXPECT_FALSE(file.GetFileEntry("a.c", checksum, nullptr, nullptr, nullptr));

    // The id line wraps to 32 bits; a missing id line leaves -1 and the header still counts.
    Write("SCMBranch=b\r\nSCMRepository=r\r\nSCMMainlineUUID=u\r\nSCMBranchRepositoryID=-1\r\n");
    EXPECT_TRUE(file.ReadMainlineInfo(uuid, id));
    EXPECT_EQ(id, kNoRepositoryId);
    // The two readers differ here: ReadHeader succeeds with three header lines, while
    // ReadMainlineInfo needs the id line to be present.
    Write("SCMBranch=b\r\nSCMRepository=r\r\nSCMMainlineUUID=u\r\na.c;1;2;3;\r\n");
    EXPECT_TRUE(file.ReadHeader(branch, repository, uuid, id));
    EXPECT_EQ(id, kNoRepositoryId);
    EXPECT_FALSE(file.ReadMainlineInfo(uuid, id));
    // Line 4 is then a file line, not a header line to skip.
    EXPECT_TRUE(file.GetFileEntry("a.c", checksum, nullptr, nullptr, nullptr));

    // The cut falls inside the second key. The read fails as a whole, yet the branch from the
    // complete first line is still handed out.
    Write("SCMBranch=b\r\nSCMRepos");
    EXPECT_FALSE(file.ReadBranchAndRepository(branch, repository));
    EXPECT_STREQ(branch.GetText(), "b");
    EXPECT_TRUE(file.DetectOldFormat());
}

// The old format has only the branch and repository lines. ReadHeader reports false for it, but
// its file lines must still be found.
TEST_F(HiddenFileTest, OldFormatFileLinesStartAtLineThree) {
    Write("SCMBranch=b\r\nSCMRepository=r\r\na.c;1;2;3;\r\n");
    CQMString branch, repository, uuid, version;
    uint32_t id = 0, checksum = 0;
    EXPECT_FALSE(file.ReadHeader(branch, repository, uuid, id));
    EXPECT_TRUE(file.IsOldFormat());
    ASSERT_TRUE(file.GetFileEntry("a.c", checksum, nullptr, &version, nullptr));
    EXPECT_EQ(checksum, 1u);
    EXPECT_STREQ(version.GetText(), "2");

    // Setting the mainline turns it into the current format and keeps the file line.
    ASSERT_TRUE(file.SetMainlineInfo("{U}", 9));
    EXPECT_EQ(Bytes(),
              "SCMBranch=b\r\nSCMRepository=r\r\nSCMMainlineUUID={U}\r\nSCMBranchRepositoryID=9\r\n"
              "a.c;1;2;3;\r\n");
    EXPECT_FALSE(file.IsOldFormat());
}

TEST_F(HiddenFileTest, FileLinesParseByTheirLastFourSeparators) {
    // Fields are split off from the right, so a name may contain semicolons:
    // semi;colon.c;7;3;-1;spare gives spare, -1, 3 and 7, and the rest is the name. short.c has
    // only two separators and does not parse. A bare line feed or no line ending at all is
    // accepted, and 4102444800 does not fit a signed 32-bit time.
    Write(kCurrentHeader +
          "short.c;12;5\r\n"
          "a.c;12;5;86400;\r\n"
          "semi;colon.c;7;3;-1;spare\r\n"
          "lf.c;99;1;0;\n"
          "late.c;1;2;4102444800;");
    struct Case {
        const char* name;
        bool found;
        uint32_t checksum;
        const char* version;
        int64_t seconds;  // -1: no time
        const char* spare;
    };
    const Case cases[] = {
        {"short.c", false, 0, "", 0, ""},
        {"a.c", true, 12, "5", 86400, ""},
        {"semi;colon.c", true, 7, "3", -1, "spare"},
        {"semi", false, 0, "", 0, ""},
        {"lf.c", true, 99, "1", 0, ""},
        {"late.c", true, 1, "2", 4102444800, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t checksum = 0;
        COVDateTime time;
        CQMString version, spare;
        ASSERT_EQ(file.GetFileEntry(c.name, checksum, &time, &version, &spare), c.found);
        if (!c.found) continue;
        EXPECT_EQ(checksum, c.checksum);
        EXPECT_STREQ(version.GetText(), c.version);
        EXPECT_EQ(time.IsValid(), c.seconds >= 0);
        if (c.seconds >= 0) {
            EXPECT_EQ(time.ToTimeT(), c.seconds);
        }
        EXPECT_STREQ(spare.GetText(), c.spare);
    }
    CQMString name;
    uint32_t checksum = 0;
    // Positions count from 1 over all file lines, damaged ones included: short.c takes position 1
    // although it cannot be read, which puts semi;colon.c at 3. With five lines, 0 and 6 are both
    // out of range.
    EXPECT_FALSE(file.GetFileEntryAt(1, name, checksum, nullptr, nullptr, nullptr));  // short.c
    ASSERT_TRUE(file.GetFileEntryAt(3, name, checksum, nullptr, nullptr, nullptr));
    EXPECT_STREQ(name.GetText(), "semi;colon.c");
    EXPECT_FALSE(file.GetFileEntryAt(6, name, checksum, nullptr, nullptr, nullptr));
    EXPECT_FALSE(file.GetFileEntryAt(0, name, checksum, nullptr, nullptr, nullptr));
}

TEST_F(HiddenFileTest, SetFileEntryReplacesTheSameNameExactlyAndKeepsEveryOtherLine) {
    // A line that is not UTF-8, a line that does not parse and a cut last line.
    const std::string others = "caf\xe9.c;1;1;1;\r\nbroken line\r\nfoo.txt;2;2;2;\r\n";
    // Only the first Foo.TXT line is replaced, and the new line goes to the end. The later
    // Foo.TXT;3 line stays, as does foo.txt, whose case differs. cut.c gets its missing CRLF
    // first, or the new record would run into it.
    Write(kCurrentHeader + "Foo.TXT;1;1;1;\r\n" + others + "Foo.TXT;3;3;3;\r\ncut.c;4;4;4;");
    // The directory part is dropped; the record is kept under the bare name Foo.TXT.
    ASSERT_TRUE(file.SetFileEntry("dir/Foo.TXT", 5, AtSeconds(5), "5", ""));
    EXPECT_EQ(Bytes(),
              kCurrentHeader + others + "Foo.TXT;3;3;3;\r\ncut.c;4;4;4;\r\nFoo.TXT;5;5;5;\r\n");

    uint32_t checksum = 0;
    // The line holds the single byte E9, while the lookup passes the UTF-8 form of the same
    // letter; both must name one file.
    ASSERT_TRUE(file.GetFileEntry("caf\xc3\xa9.c", checksum, nullptr, nullptr, nullptr));
    ASSERT_TRUE(file.GetFileEntry("Foo.TXT", checksum, nullptr, nullptr, nullptr));
    EXPECT_EQ(checksum, 3u);  // the first line of the name wins
}

// A damaged line of the name (too few fields) is replaced, never left beside a second line.
TEST_F(HiddenFileTest, SetFileEntryReplacesADamagedLineOfTheSameName) {
    // a.c.bak starts with the same characters but is a different name, so its equally damaged line
    // has to stay.
    Write(kCurrentHeader + "a.c;1;1\r\nother.c;2;2;2;\r\na.c.bak;3\r\n");
    ASSERT_TRUE(file.SetFileEntry("a.c", 5, AtSeconds(5), "5", ""));
    EXPECT_EQ(Bytes(), kCurrentHeader + "other.c;2;2;2;\r\na.c.bak;3\r\na.c;5;5;5;\r\n");
}

// A file cut anywhere reads as far as it goes, and a writer keeps every byte of it.
TEST_F(HiddenFileTest, CutFilesLoseNothingWhenWritten) {
    WriteFile(dir / "a.c", "x");
    const std::string whole = kCurrentHeader + "a.c;12;5;86400;\r\ncaf\xc3\xa9.c;1;2;3;\r\n";
    // Every length from the empty file to the whole one is tried, including cuts between CR and LF
    // and inside the two-byte letter of the second name.
    for (size_t n = 0; n <= whole.size(); ++n) {
        SCOPED_TRACE(n);
        const std::string cut = whole.substr(0, n);
        Write(cut);
        // The cache is never queried; building it over damaged bytes must neither fail nor alter
        // the file before the prefix check below. The results of the two reads are ignored too,
        // since they depend on where the cut falls.
        CSCMCachedClientHiddenFile cache{CQMString(dir.path.c_str())};
        CQMString branch, repository, uuid;
        uint32_t id = 0, checksum = 0;
        file.ReadHeader(branch, repository, uuid, id);
        file.GetFileEntry("a.c", checksum, nullptr, nullptr, nullptr);
        ASSERT_TRUE(file.SetFileEntry("new.c", 1, AtSeconds(1), "1", ""));
        const std::string after = Bytes();
        ASSERT_EQ(after.compare(0, cut.size(), cut), 0);
        // The new record new.c;1;1;1; with its CRLF is 14 bytes long, so this checks that it forms
        // the end of the file.
        EXPECT_EQ(after.substr(after.size() - 14), "new.c;1;1;1;\r\n");
    }
}

TEST_F(HiddenFileTest, ValuesTheLayoutCannotHoldAreRefusedWithoutWriting) {
    Write(kCurrentHeader);
    const COVDateTime now = AtSeconds(1000);
    // A line break in a name would split the record in two, and dir/.. or dir/ leaves no file name
    // to record.
    EXPECT_FALSE(file.SetFileEntry("a\r\nb.c", 1, now, "1", ""));
    EXPECT_NE(std::string(file.GetErrorText()).find("cannot record"), std::string::npos);
    EXPECT_FALSE(file.SetFileEntry("dir/..", 1, now, "1", ""));
    EXPECT_FALSE(file.SetFileEntry("dir/", 1, now, "1", ""));
    // Because lines are split from the right, a semicolon in the version would shift the fields:
    // a.c;1;1;2;1000; would read back as a file named a.c;1 with version 2.
    EXPECT_FALSE(file.SetFileEntry("a.c", 1, now, "1;2", ""));
    EXPECT_FALSE(file.SetFileEntry("a.c", 1, now, "1", "x\ny"));
    // A line break in the branch would let the value add a header line of its own.
    EXPECT_FALSE(file.SetBranchAndRepository("main\r\nSCMRepository=evil", "proj"));
    EXPECT_EQ(Bytes(), kCurrentHeader);

    const std::string missing = dir / "missing";
    // The directory itself does not exist, so both writers have to report failure.
    CSCMClientHiddenFile absent{CQMString(missing.c_str())};
    EXPECT_FALSE(absent.SetFileEntry("a.c", 1, now, "1", ""));
    EXPECT_FALSE(absent.SetMainlineInfo("{U}", 1));
}

TEST_F(HiddenFileTest, RemoveFileEntryDropsEveryLineOfTheExactName) {
    const std::string lines = "Foo.txt;1;1;1;\r\nfoo.txt;2;2;2;\r\nfoo.txt\r\nfoo.txt;3;3;3;\r\n";
    Write(kCurrentHeader + lines);
    // Removing a name that has no line is a success and leaves the bytes as they were; the match
    // is case sensitive.
    ASSERT_TRUE(file.RemoveFileEntry("FOO.TXT"));
    EXPECT_EQ(Bytes(), kCurrentHeader + lines);
    // Both parsable foo.txt lines go. The bare line without separators stays, because it is not a
    // record.
    ASSERT_TRUE(file.RemoveFileEntry("sub/foo.txt"));
    EXPECT_EQ(Bytes(), kCurrentHeader + "Foo.txt;1;1;1;\r\nfoo.txt\r\n");
}

TEST_F(HiddenFileTest, TimesAreWholeSecondsFrom1970) {
    Write(kCurrentHeader);
    // A time before 1970 is stored as -1, the same mark as no time, so reading it back yields an
    // invalid time.
    COVDateTime early(1969, 12, 31, 23, 59, 59);
    ASSERT_TRUE(file.SetFileEntry("early.c", 1, early, "1", ""));
    COVDateTime fraction = AtSeconds(100);
    // The raw value counts in seconds: three quarters of a second past 100 is still written as
    // 100.
    fraction.SetRaw(fraction.GetValue() + 0.75, true);
    ASSERT_TRUE(file.SetFileEntry("fraction.c", 2, fraction, "1", ""));
    EXPECT_EQ(Bytes(), kCurrentHeader + "early.c;1;1;-1;\r\nfraction.c;2;1;100;\r\n");

    COVDateTime time = AtSeconds(5);
    uint32_t checksum = 0;
    ASSERT_TRUE(file.GetFileEntry("early.c", checksum, &time, nullptr, nullptr));
    EXPECT_FALSE(time.IsValid());
    // The given time is cut to whole seconds before comparing, so 100.75 matches the recorded 100
    // and 101 does not. A null time compares the checksum alone.
    EXPECT_TRUE(file.MatchesFileEntry("fraction.c", 2, &fraction));
    EXPECT_TRUE(file.MatchesFileEntry("fraction.c", 2, nullptr));
    const COVDateTime other = AtSeconds(101);
    EXPECT_FALSE(file.MatchesFileEntry("fraction.c", 2, &other));
    EXPECT_FALSE(file.MatchesFileEntry("fraction.c", 3, nullptr));
    EXPECT_FALSE(file.MatchesFileEntry("none.c", 2, nullptr));
}

TEST_F(HiddenFileTest, CheckAndUpdateHeaderFollowsRenamesOfTheSameMainline) {
    Write(kCurrentHeader + "a.c;1;1;1;\r\n");
    // An empty branch is refused. An empty UUID without an id skips the mainline check, so
    // agreeing names are enough, and the recorded spelling is left as it is.
    EXPECT_FALSE(file.CheckAndUpdateHeader("", "proj/src", "{0A1B}", 42));
    EXPECT_TRUE(file.CheckAndUpdateHeader("MAIN", "/proj/src/", "", kNoRepositoryId));
    // Agreeing names do not help when the UUID or the id differs; the header is refused and
    // nothing is written.
    EXPECT_FALSE(file.CheckAndUpdateHeader("main", "proj/src", "{FFFF}", 42));
    EXPECT_FALSE(file.CheckAndUpdateHeader("main", "proj/src", "{0A1B}", 43));
    EXPECT_EQ(Bytes(), kCurrentHeader + "a.c;1;1;1;\r\n");

    // The mainline matches, so the new repository path is taken as a rename. The UUID keeps its
    // recorded upper case and the file lines survive.
    ASSERT_TRUE(file.CheckAndUpdateHeader("main", "proj/moved", "{0a1b}", 42));
    EXPECT_EQ(Bytes(),
              "SCMBranch=main\r\nSCMRepository=proj/moved\r\nSCMMainlineUUID={0A1B}\r\n"
              "SCMBranchRepositoryID=42\r\na.c;1;1;1;\r\n");

    // A header without the mainline data gets it when the names agree.
    Write("SCMBranch=main\r\nSCMRepository=proj\r\na.c;1;1;1;\r\n");
    // Without a recorded mainline there is nothing to prove a rename, so a different repository is
    // refused.
    EXPECT_FALSE(file.CheckAndUpdateHeader("main", "other", "{U}", 3));
    ASSERT_TRUE(file.CheckAndUpdateHeader("main", "proj/", "{U}", 3));
    EXPECT_EQ(
        Bytes(),
        "SCMBranch=main\r\nSCMRepository=proj\r\nSCMMainlineUUID={U}\r\nSCMBranchRepositoryID=3\r\n"
        "a.c;1;1;1;\r\n");
}

TEST_F(HiddenFileTest, EnsureHeaderKeepsTheSameMainlineAndStartsAnewForAnother) {
    Write(kCurrentHeader + "a.c;1;1;1;\r\n");
    // Unlike CheckAndUpdateHeader, this records the caller's spelling, Main, even though only the
    // case differs.
    ASSERT_EQ(file.EnsureHeader("Main", "proj/src", "{0A1B}", 42), 1);
    EXPECT_EQ(Bytes(),
              "SCMBranch=Main\r\nSCMRepository=proj/src\r\nSCMMainlineUUID={0A1B}\r\n"
              "SCMBranchRepositoryID=42\r\na.c;1;1;1;\r\n");
    // Another mainline makes the old records meaningless, so a.c is dropped with the old header.
    ASSERT_EQ(file.EnsureHeader("main", "proj/src", "{FFFF}", 1), 1);
    EXPECT_EQ(Bytes(),
              "SCMBranch=main\r\nSCMRepository=proj/src\r\nSCMMainlineUUID={FFFF}\r\n"
              "SCMBranchRepositoryID=1\r\n");
    ASSERT_TRUE(file.Delete());
    EXPECT_FALSE(file.Exists());
    ASSERT_EQ(file.EnsureHeader("main", "proj", "", kNoRepositoryId), 1);
    EXPECT_TRUE(file.Exists());
}

TEST_F(HiddenFileTest, RewriteHeaderKeepsADamagedNameLineAsAFileLine) {
    // A file line stands where the branch line belongs. Rewriting the header must not overwrite
    // it, so it moves down to become the first file line.
    Write(
        "b.c;2;2;2;\r\nSCMRepository=r\r\nSCMMainlineUUID=u\r\nSCMBranchRepositoryID=1\r\na.c;1;1;"
        "1;\r\n");
    ASSERT_TRUE(file.SetBranchAndRepository("main", "proj"));
    EXPECT_EQ(
        Bytes(),
        "SCMBranch=main\r\nSCMRepository=proj\r\nSCMMainlineUUID=u\r\nSCMBranchRepositoryID=1\r\n"
        "b.c;2;2;2;\r\na.c;1;1;1;\r\n");
    uint32_t checksum = 0;
    EXPECT_TRUE(file.GetFileEntry("b.c", checksum, nullptr, nullptr, nullptr));
    // A mainline needs both parts: an empty UUID or a missing id is refused.
    EXPECT_FALSE(file.SetHeader("main", "proj", "", 1));
    EXPECT_FALSE(file.SetMainlineInfo("u", kNoRepositoryId));
}

TEST_F(HiddenFileTest, ReplacingTheFileKeepsItsModeAndANewFileGetsTheCreateMode) {
    // A new file gets 0666 less the umask: 022 gives 0644 and 077 gives 0600.
    for (const auto& [mask, created] : {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}}) {
        SCOPED_TRACE(mask);
        test_files::ScopedUmask scoped(mask);
        std::filesystem::remove(FilePath());
        ASSERT_TRUE(file.Create("main", "proj", "", kNoRepositoryId));
        EXPECT_EQ(test_files::ModeOf(FilePath()), created);
        // 0640 differs from both create modes, so finding it again after the write shows it was
        // carried over from the old file.
        ASSERT_EQ(chmod(FilePath().c_str(), 0640), 0);
        ASSERT_TRUE(file.SetFileEntry("a.c", 1, AtSeconds(1), "1", ""));
        EXPECT_EQ(test_files::ModeOf(FilePath()), 0640u);
    }
    // Nothing is left beside it.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path)) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(HiddenFileTest, ALinkInItsPlaceNeverWritesElsewhere) {
    const std::string elsewhere = dir / "elsewhere";
    // The link points at nothing yet. Following it would create the target, so Create has to fail
    // instead.
    ASSERT_EQ(symlink(elsewhere.c_str(), FilePath().c_str()), 0);
    EXPECT_FALSE(file.Create("main", "proj", "", kNoRepositoryId));
    EXPECT_FALSE(std::filesystem::exists(elsewhere));

    WriteFile(elsewhere, "kept");
    // Once the target exists, Create succeeds by putting a regular file in place of the link; the
    // target keeps its content.
    ASSERT_TRUE(file.Create("main", "proj", "", kNoRepositoryId));
    EXPECT_EQ(ReadFile(elsewhere), "kept");
    EXPECT_FALSE(std::filesystem::is_symlink(FilePath()));
}

TEST(CSCMClientHiddenFile, DefaultObjectNamesTheCurrentDirectorysFile) {
    // Without a directory the path is the bare file name, with no leading slash that would turn it
    // into the root directory's file. A slash already ending the directory is not doubled.
    CSCMClientHiddenFile file;
    EXPECT_STREQ(file.GetFilePath().GetText(), ".ZeDERUzedirAdiv");
    EXPECT_TRUE(file.GetDirectory().IsEmpty());
    CSCMClientHiddenFile slash{CQMString("/work/")};
    EXPECT_STREQ(slash.GetFilePath().GetText(), "/work/.ZeDERUzedirAdiv");
}

}  // namespace
