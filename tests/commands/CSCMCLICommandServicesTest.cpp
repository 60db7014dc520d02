// The command services that work without the server: local file states against the hidden
// file and text wrapping. Those that ask the server are tested end to end
// (tests/e2e/CommandServicesE2ETest.cpp).

#include <gtest/gtest.h>

#include <string>

#include "commands/CSCMCLICommand.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/io/Crc32.h"
#include "core/io/LocalFileSystem.h"
#include "core/text/CQMStringList.h"
#include "tests/core/io/TestFiles.h"

namespace {

class NoopCommand : public CSCMCLICommand {
public:
    bool ParseArgs(CQMStringList&) override { return true; }
    bool Execute() override { return true; }
};

COVDateTime AtSeconds(int64_t seconds) {
    COVDateTime time;
    time.SetFromTimeT(seconds);
    return time;
}

uint32_t CrcOf(const std::string& bytes) {
    return UpdateCrc32(bytes.data(), uint32_t(bytes.size()), 0);
}

// A working directory with a hidden file: each file is written with the content and time
// given and recorded with the checksum, time and version given.
class LocalFileStateTest : public ::testing::Test {
protected:
    void Add(const test_files::TempDirectory& where, const std::string& name,
             const std::string& content, int64_t fileTime, uint32_t recordedCrc,
             int64_t recordedTime, const char* version) {
        CSCMClientHiddenFile hidden{CQMString(where.path.c_str())};
        if (!hidden.Exists()) {
            ASSERT_TRUE(hidden.Create("Dev", "Main/Src", "", 0xFFFFFFFFu));
        }
        test_files::WriteFile(where / name, content);
        ASSERT_TRUE(SetFilePathTime(CQMString((where / name).c_str()), AtSeconds(fileTime)));
        ASSERT_TRUE(hidden.SetFileEntry(CQMString(name.c_str()), recordedCrc,
                                        AtSeconds(recordedTime), version, ""));
    }
    int32_t State(int32_t mode, const std::string& path, const char* serverVersion) {
        return command.GetLocalFileState(mode, CQMString(path.c_str()), serverVersion);
    }

    test_files::TempDirectory dir;
    NoopCommand command;
};

TEST_F(LocalFileStateTest, StatesOfTheTable) {
    const int64_t t = 1700000000;
    Add(dir, "same.c", "abc", t, CrcOf("abc"), t, "3");
    Add(dir, "touched.c", "abc", t + 60, CrcOf("abc"), t, "3");
    Add(dir, "edited.c", "abd", t + 60, CrcOf("abc"), t, "3");
    Add(dir, "noversion.c", "abc", t, CrcOf("abc"), t, "");
    // Changed within the second its entry was written: the time alone proves nothing.
    Add(dir, "samesecond.c", "abd", t, CrcOf("abc"), t, "3");
    test_files::WriteFile(dir / "untracked.c", "x");

    const struct {
        const char* name;
        int32_t mode;
        const char* serverVersion;
        int32_t state;
    } cases[] = {
        {"same.c", 0, "3", kLocalFileCurrent},
        {"same.c", 0, "4", kLocalFileOld},
        {"same.c", 0, "", kLocalFileCurrent},
        {"noversion.c", 0, "4", kLocalFileCurrent},
        {"touched.c", 0, "3", kLocalFileTimeChanged},
        {"touched.c", 0, "4", kLocalFileOldAndChanged},
        {"touched.c", 1, "3", kLocalFileCurrent},  // the content is what was fetched
        {"touched.c", 1, "4", kLocalFileOld},
        {"edited.c", 1, "3", kLocalFileContentChanged},
        {"samesecond.c", 0, "3", kLocalFileContentChanged},
        {"samesecond.c", 1, "4", kLocalFileOldAndChanged},
        {"edited.c", 1, "4", kLocalFileOldAndChanged},
        {"untracked.c", 1, "3", kLocalFileUnknown},
        {"gone.c", 1, "3", kLocalFileMissing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(State(c.mode, dir / c.name, c.serverVersion), c.state)
            << c.name << " mode " << c.mode << " server " << c.serverVersion;
    }
    EXPECT_EQ(State(1, "", "3"), kLocalFileUnknown);

    CQMString word;
    command.LocalFileStatusText(CQMString(dir.path.c_str()), "touched.c", 0, "4", word);
    EXPECT_STREQ(word.GetText(), "old,modified");
    command.LocalFileStatusText(CQMString((dir.path + "/").c_str()), "gone.c", 0, "4", word);
    EXPECT_STREQ(word.GetText(), "missing");
}

// A file of a second directory is judged by that directory's hidden file, not by the one the
// command looked at first.
TEST_F(LocalFileStateTest, EachDirectoryIsAnsweredFromItsOwnHiddenFile) {
    test_files::TempDirectory other;
    const int64_t t = 1700000000;
    Add(dir, "a.c", "one", t, CrcOf("one"), t, "1");
    Add(other, "b.c", "two", t, CrcOf("two"), t, "1");
    EXPECT_EQ(State(0, dir / "a.c", "1"), kLocalFileCurrent);
    EXPECT_EQ(State(0, other / "b.c", "1"), kLocalFileCurrent);
    EXPECT_EQ(State(0, dir / "a.c", "2"), kLocalFileOld);
}

TEST(CommandServices, WrapTextBreaksForEightyColumns) {
    const std::string word78(78, 'a');
    const std::string longRun(200, 'x');
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"short line", "short line"},
        // A line feed within the first 80 bytes ends the line; the byte after it comes along.
        {"one\ntwo", "one\ntwo"},
        {"end\n", "end\n"},
        // Broken at the last blank at or before column 78; the blank is dropped.
        {word78.substr(0, 70) + " " + std::string(20, 'b'),
         word78.substr(0, 70) + "\n" + std::string(20, 'b')},
        // A separator breaks too.
        {std::string(75, 'c') + "/" + std::string(10, 'd'),
         std::string(75, 'c') + "\n" + std::string(10, 'd')},
        // No break byte at all: the run stays whole with one line feed after it.
        {longRun, longRun + "\n"},
        // None before column 78: the first one after it.
        {std::string(90, 'e') + " f", std::string(90, 'e') + "\nf"},
    };
    NoopCommand command;
    for (const auto& c : cases) {
        CQMString out("> ");
        command.WrapText(CQMString(c.in.c_str()), out);
        EXPECT_EQ(std::string(out.GetText()), "> " + c.out) << c.in;
    }
}

}  // namespace
