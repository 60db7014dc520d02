/*
 * Exercises CQMFile on real files in a temporary directory: opening, positions, checksums,
 * copying, renaming, temporary and unnamed files, modes and locks. Results are mostly checked from
 * outside the class, by reading content, modes and directory entries with separate helpers. Child
 * processes serve where the outcome depends on the process itself, such as its descriptors,
 * privileges or record locks. Tests that need a feature of the file system or of the user skip or
 * leave out that part where it is missing.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/io/CQMBuffer.h"
#include "core/io/CQMFile.h"
#include "core/io/CQMMemFile.h"
#include "tests/core/io/TestFiles.h"

using namespace test_files;

namespace {

// GoogleTest makes a new fixture object for each test, so each one starts with a temporary
// directory of its own.
class CQMFileTest : public ::testing::Test {
protected:
    CQMString PathOf(const std::string& name) const {
        return CQMString::CreateUtf8String((dir / name).c_str());
    }

    TempDirectory dir;
};

TEST_F(CQMFileTest, OpenModes) {
    const CQMString missing = PathOf("missing");
    CQMFile f(&missing);
    // Read-only opening must not create the file; the end of this test opens the same path for
    // writing and does create it.
    EXPECT_FALSE(f.Open(FileReadOnly));
    EXPECT_STREQ(f.GetErrorText(), "No such file or directory");
    EXPECT_FALSE(f.IsOpen());

    struct Case {
        uint32_t mode;
        const char* after;
    };
    // Each mode writes "new" over "content". Keeping the content replaces the first three of seven
    // bytes and leaves "tent"; adding the append bit puts the text after the old end instead.
    const Case cases[] = {
        {FileWrite, "new"},                        // truncates
        {FileWrite | FileKeepContent, "newtent"},  // overwrites from the start, keeps the rest
        {FileWrite | FileKeepContent | FileAppend, "contentnew"},
    };
    for (const auto& k : cases) {
        WriteFile(dir / "f", "content");
        const CQMString p = PathOf("f");
        CQMFile w(&p);
        ASSERT_TRUE(w.Open(k.mode)) << k.mode;
        // The refused second Open must leave the first one usable, as the Write that follows
        // shows.
        EXPECT_FALSE(w.Open(k.mode)) << "an open file cannot be opened again";
        EXPECT_EQ(w.Write("new", 3), 3);
        w.Close();
        EXPECT_EQ(ReadFile(dir / "f"), k.after) << k.mode;
    }

    // Without the read-only bit a missing file is created.
    CQMFile created(&missing);
    EXPECT_TRUE(created.Open(FileWrite));
    created.Close();
    EXPECT_TRUE(created.Exists());
}

TEST_F(CQMFileTest, DevicesAreRefused) {
    for (const char* device : {"/dev/null", "/dev/zero"}) {
        const CQMString p(device);
        CQMFile f(&p);
        EXPECT_FALSE(f.Open(FileReadOnly)) << device;
        EXPECT_FALSE(f.IsOpen()) << device;
        EXPECT_TRUE(f.HasErrorText()) << device;
        // The device check also works on its own, on a file that is not open.
        EXPECT_FALSE(f.CheckNotDevice()) << device;
    }
}

TEST_F(CQMFileTest, DirectoriesAreNotFiles) {
    const CQMString p = CQMString::CreateUtf8String(dir.path.c_str());
    CQMFile f(&p);
    // A directory does not count as an existing file, although its path is there.
    EXPECT_FALSE(f.Exists());
    EXPECT_FALSE(f.OpenForRead());
    EXPECT_STREQ(f.GetErrorText(), "Is a directory");
    EXPECT_FALSE(f.IsOpen());
}

TEST_F(CQMFileTest, DescriptorZeroIsAnOpenFile) {
    WriteFile(dir / "f", "abc");
    const CQMString p = PathOf("f");
    // In a child, with standard input closed, the file gets descriptor 0.
    const pid_t child = fork();
    if (child == 0) {
        // open returns the lowest free descriptor, so with 0 closed the file gets it. A class that
        // took 0 for "not open" would fail the checks below.
        close(0);
        CQMFile f(&p);
        char buffer[3];
        const bool ok = f.OpenForRead() && f.IsOpen() && f.Read(buffer, 3) == 3 && f.GetSize() == 3;
        // The fcntl call confirms that descriptor 0 is in use after the reads. _exit ends the
        // child without running the fixture's cleanup, which belongs to the parent.
        _exit(ok && fcntl(0, F_GETFD) != -1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(CQMFileTest, ReadSeekAndSize) {
    WriteFile(dir / "f", "abcd");
    const CQMString p = PathOf("f");
    CQMFile f(&p);
    EXPECT_EQ(f.GetSize(), 4u);
    EXPECT_FALSE(f.IsOpen()) << "GetSize of a closed file leaves it closed";
    ASSERT_TRUE(f.OpenForRead());
    char buffer[10] = {};
    // Asking for more than there is gives a short count, 4 of 10, and the next read gives 0.
    EXPECT_EQ(f.Read(buffer, 10), 4);
    EXPECT_TRUE(f.AtEnd());
    EXPECT_EQ(f.Read(buffer, 10), 0);
    EXPECT_TRUE(f.Seek(1));
    EXPECT_FALSE(f.AtEnd());
    EXPECT_EQ(f.GetSize(), 4u);
    EXPECT_EQ(f.GetPosition(), 1) << "GetSize of an open file keeps the position";
    // One byte back from the end of a 4-byte file is offset 3, the 'd'.
    EXPECT_TRUE(f.SeekFromEnd(-1));
    EXPECT_EQ(f.Read(buffer, 1), 1);
    EXPECT_EQ(buffer[0], 'd');
    f.Close();
    // After Close, moving fails and reading yields 0 bytes.
    EXPECT_FALSE(f.Seek(0));
    EXPECT_FALSE(f.Rewind());
    EXPECT_EQ(f.Read(buffer, 1), 0);
}

TEST_F(CQMFileTest, ReadLine) {
    WriteFile(dir / "f", "abc\ndef");
    const CQMString p = PathOf("f");
    CQMFile f(&p);
    ASSERT_TRUE(f.OpenForRead());
    CQMString line;
    // The line keeps its newline, which is counted: "abc\n" is 4. The last line has none and
    // counts 3, so a result of 0 can mean the end of the file.
    EXPECT_EQ(f.ReadLine(line), 4u);
    EXPECT_STREQ(line.GetText(), "abc\n");
    EXPECT_EQ(f.ReadLine(line), 3u);
    EXPECT_STREQ(line.GetText(), "def");
    EXPECT_TRUE(f.AtEnd());
    EXPECT_EQ(f.ReadLine(line), 0u);
    f.Close();

    WriteFile(dir / "latin", std::string("\xE9", 1));
    const CQMString latin = PathOf("latin");
    CQMFile g(&latin);
    ASSERT_TRUE(g.OpenForRead());
    // The file holds one byte that is not valid UTF-8. It is read as Latin-1 and converted, and
    // the result counts the 2 converted bytes, not the one read.
    EXPECT_EQ(g.ReadLine(line), 2u);
    EXPECT_STREQ(line.GetText(), "\xC3\xA9");
}

TEST_F(CQMFileTest, WriteTextPadded) {
    struct Case {
        const char* text;
        uint32_t width;
        const char* written;
    };
    // The width is a minimum: "ab" gains three blanks to reach 5, while "abcdef" is written whole
    // at width 3. A null text acts as an empty one and yields blanks alone.
    const Case cases[] = {
        {"ab", 5, "ab   "}, {"abcdef", 3, "abcdef"}, {nullptr, 2, "  "}, {"", 0, ""}};
    for (const auto& k : cases) {
        const CQMString p = PathOf("f");
        CQMFile f(&p);
        EXPECT_EQ(f.WriteTextPadded(k.text, k.width), 0u) << "a closed file takes nothing";
        ASSERT_TRUE(f.Open(FileWrite));
        EXPECT_EQ(f.WriteTextPadded(k.text, k.width), std::strlen(k.written));
        f.Close();
        EXPECT_EQ(ReadFile(dir / "f"), k.written);
    }
}

TEST_F(CQMFileTest, Crcs) {
    // Holds the checksum of the bytes as stored next to that of the text, where line ends are made
    // equal.
    struct Case {
        std::string content;
        uint32_t crc;
        uint32_t textCrc;
    };
    // The CRC of "a\rb". The text checksum treats CR LF, LF and CR as a single CR, so three
    // different files share this value.
    const uint32_t aCrB = 0xA046063C;
    // Content with a zero byte is not text and has the text checksum 0, the same as an empty file,
    // while its plain checksum is still computed.
    const Case cases[] = {
        {"", 0, 0},
        {"123456789", 0xCBF43926, 0xCBF43926},
        {"abc", 0x352441C2, 0x352441C2},
        {"a\r\nb", 0xF35534D7, aCrB},
        {"a\nb", 0xEF0790FB, aCrB},
        {"a\rb", aCrB, aCrB},
        {std::string("a\0b", 3), 0x15E87871, 0},
    };
    for (const auto& k : cases) {
        WriteFile(dir / "f", k.content);
        const CQMString p = PathOf("f");
        CQMFile f(&p);
        // Starts at a value none of the cases expects, so a checksum that was not written would be
        // noticed.
        uint32_t text = 1;
        EXPECT_EQ(f.ComputeCrc(1, nullptr, &text), k.crc) << k.content;
        EXPECT_EQ(text, k.textCrc) << k.content;
        EXPECT_EQ(f.ComputeTextCrc(nullptr), k.textCrc) << k.content;
        EXPECT_EQ(f.ComputeFileCrc(), k.crc) << k.content;
        EXPECT_FALSE(f.IsOpen());
    }
    // An open file keeps its position; chunks of a lent work buffer give the same value.
    WriteFile(dir / "big", std::string(100000, 'x') + "123456789");
    const CQMString big = PathOf("big");
    CQMFile f(&big);
    ASSERT_TRUE(f.OpenForRead());
    // The checksum must cover the file from its start although the position is 7, and must put the
    // position back afterwards.
    ASSERT_TRUE(f.Seek(7));
    CQMBuffer work;
    const uint32_t crc = f.ComputeCrc(1, &work, nullptr);
    EXPECT_EQ(f.GetPosition(), 7);
    EXPECT_EQ(crc, f.ComputeFileCrc());
    const CQMString missing = PathOf("missing");
    CQMFile none(&missing);
    // A file that cannot be read gives all bits set; 0 is already the checksum of an empty file.
    EXPECT_EQ(none.ComputeCrc(1, nullptr, nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(none.ComputeFileCrc(), 0xFFFFFFFFu);
}

TEST_F(CQMFileTest, DetectTextEncoding) {
    struct Case {
        std::string head;
        TextEncodingKind kind;
    };
    // The marks overlap: FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer UTF-32 mark
    // has to be tried first. Two of the three UTF-8 mark bytes are not enough.
    const Case cases[] = {
        {"\xEF\xBB\xBFx", TextEncodingUtf8},
        {std::string("\xFF\xFE\0\0", 4), TextEncodingUtf32Le},
        {std::string("\xFF\xFE\x41\0", 4), TextEncodingUtf16Le},
        {"\xFE\xFF", TextEncodingUtf16Be},
        {std::string("\0\0\xFE\xFF", 4), TextEncodingUtf32Be},
        {"\xEF\xBB", TextEncodingNone},
        {"plain", TextEncodingNone},
    };
    for (const auto& k : cases) {
        WriteFile(dir / "f", k.head);
        const CQMString p = PathOf("f");
        CQMFile f(&p);
        EXPECT_EQ(f.DetectTextEncoding(), k.kind) << k.head;
    }
}

TEST_F(CQMFileTest, CopiesCarryContentAndCrc) {
    // 70009 bytes, more than 64 KiB, with a different ending so that a lost or repeated tail would
    // show.
    const std::string content = std::string(70000, 'q') + "123456789";
    WriteFile(dir / "src", content);
    const CQMString src = PathOf("src");
    const CQMString dst = PathOf("dst");
    CQMFile source(&src);
    CQMFile target(&dst);
    uint32_t crc = 1;
    ASSERT_TRUE(target.CopyFromFile(source, &crc));
    EXPECT_EQ(ReadFile(dir / "dst"), content);
    EXPECT_EQ(crc, source.ComputeFileCrc());
    // Both files were closed before the copy and are closed again after it.
    EXPECT_FALSE(source.IsOpen());
    EXPECT_FALSE(target.IsOpen());

    CQMMemFile memory;
    memory.Write("123456789", 9);
    const CQMString out = PathOf("out");
    CQMFile written(&out);
    ASSERT_TRUE(written.WriteFromMemFile(memory, &crc));
    EXPECT_EQ(ReadFile(dir / "out"), "123456789");
    EXPECT_EQ(crc, 0xCBF43926u);

    const CQMString missing = PathOf("missing");
    CQMFile absent(&missing);
    // A source that does not exist makes the copy fail; the null checksum pointer is allowed.
    EXPECT_FALSE(target.CopyFromFile(absent, nullptr));
}

// A replaced file's mode passes to the file moved onto it; where none was replaced, the moved
// file (a private temporary one) takes the mode a create would give it.
TEST_F(CQMFileTest, RenameReplacesInOneStepKeepingTheMode) {
    struct Case {
        bool targetExists;
        bool keepSecurity;
        mode_t umask;
        mode_t expected;
    };
    // With a target and keepSecurity the target's 0640 wins; without keepSecurity the moved file's
    // 0600 stays. With no target the mode is 0666 less the umask: 022 gives 0644, 077 gives 0600
    // and 027 gives 0640.
    const Case cases[] = {{true, true, 022, 0640},
                          {true, false, 022, 0600},
                          {false, true, 022, 0644},
                          {false, true, 077, 0600},
                          {false, true, 027, 0640}};
    for (const auto& k : cases) {
        ScopedUmask mask(k.umask);
        WriteFile(dir / "new", "new content");
        chmod((dir / "new").c_str(), 0600);
        if (k.targetExists) {
            WriteFile(dir / "work", "old");
            chmod((dir / "work").c_str(), 0640);
        } else {
            // The earlier rounds left a file here, which must go for a case without a target.
            unlink((dir / "work").c_str());
        }
        const CQMString from = PathOf("new");
        const CQMString to = PathOf("work");
        CQMFile f(&from);
        ASSERT_TRUE(f.Rename(&to, k.keepSecurity)) << f.GetErrorText();
        // The object follows the file: its path is the new name after the rename.
        EXPECT_STREQ(f.GetPathText(), to.GetText());
        EXPECT_EQ(ReadFile(dir / "work"), "new content");
        EXPECT_NE(access((dir / "new").c_str(), F_OK), 0);
        EXPECT_EQ(ModeOf(dir / "work"), k.expected)
            << k.targetExists << k.keepSecurity << " umask " << std::oct << k.umask;
    }
}

TEST_F(CQMFileTest, RenameAcrossFileSystems) {
    struct stat shm {};
    struct stat here {};
    // The test needs two devices, because rename(2) does not work across file systems and the
    // content has to be copied instead.
    if (stat("/dev/shm", &shm) != 0 || stat(dir.path.c_str(), &here) != 0 ||
        shm.st_dev == here.st_dev)
        GTEST_SKIP() << "no second file system (/dev/shm) beside the test directory";
    TempDirectory other("/dev/shm");
    ScopedUmask mask(027);
    for (const bool targetExists : {true, false}) {
        WriteFile(other / "received", "body");
        chmod((other / "received").c_str(), 0600);
        if (targetExists) {
            WriteFile(dir / "work", "old");
            chmod((dir / "work").c_str(), 0644);
        }
        const CQMString from = CQMString::CreateUtf8String((other / "received").c_str());
        const CQMString to = PathOf("work");
        CQMFile f(&from);
        ASSERT_TRUE(f.Rename(&to, true)) << f.GetErrorText();
        EXPECT_EQ(ReadFile(dir / "work"), "body");
        EXPECT_NE(access((other / "received").c_str(), F_OK), 0)
            << "the source is moved, not copied";
        // An existing target passes on its 0644. Without one the umask 027 turns 0666 into 0640,
        // although the source was 0600.
        EXPECT_EQ(ModeOf(dir / "work"), targetExists ? 0644u : 0640u);
        // Clears the way for the round without a target, and for the check below that the
        // directory is empty.
        unlink((dir / "work").c_str());
    }
    // Nothing is left behind in the target's directory but the file itself.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

TEST_F(CQMFileTest, RenameFailuresLeaveBothFiles) {
    const CQMString from = PathOf("new");
    WriteFile(dir / "new", "new");
    CQMFile f(&from);
    const CQMString device("/dev/null");
    // A reserved name is refused as a target, and the message names the step that failed as well
    // as the reason.
    EXPECT_FALSE(f.Rename(&device, true));
    EXPECT_STREQ(f.GetErrorText(),
                 "Failed to remove target before rename: Filename is reserved by Windows.");

    SKIP_UNLESS_MODE_BITS_CAN_BE_TESTED();
    // A target in a directory the user may not change cannot be replaced.
    TempDirectory locked;
    WriteFile(locked / "work", "old");
    // Replacing a file changes its directory, so write permission there is what counts, not the
    // mode of the target.
    chmod(locked.path.c_str(), 0555);
    // The source and its directory are opened up to other users, which leaves the locked target
    // directory as the reason for the failure.
    chmod((dir / "new").c_str(), 0666);
    chmod(dir.path.c_str(), 0777);
    const CQMString to = CQMString::CreateUtf8String((locked / "work").c_str());
    EXPECT_TRUE(RunUnprivileged([&] {
        CQMFile mine(&from);
        return !mine.Rename(&to, true) &&
               std::string(mine.GetErrorText()) ==
                   "Failed to remove target before rename: Permission denied";
    }));
    EXPECT_EQ(ReadFile(dir / "new"), "new");
    EXPECT_EQ(ReadFile(locked / "work"), "old");
    // Gives the owner write permission again, without which the temporary directory could not be
    // emptied.
    chmod(locked.path.c_str(), 0755);
}

TEST_F(CQMFileTest, TemporaryFiles) {
    CQMFile f;
    const CQMString here = CQMString::CreateUtf8String((dir.path + "/").c_str());
    ASSERT_TRUE(f.CreateTempFileIn(&here));
    const std::string made = f.GetPathText();
    // The name starts with QMf inside the given directory; the rest is chosen by the class.
    EXPECT_EQ(made.rfind(dir.path + "/QMf", 0), 0u) << made;
    EXPECT_EQ(ModeOf(made), 0600u);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(ReadFile(made), "");

    // A temporary file is reopened without following a link put in its place.
    WriteFile(dir / "elsewhere", "secret");
    // Puts a symbolic link where the temporary file was. Open must fail, and the unchanged content
    // of elsewhere shows that nothing was truncated through the link.
    unlink(made.c_str());
    ASSERT_EQ(symlink((dir / "elsewhere").c_str(), made.c_str()), 0);
    EXPECT_FALSE(f.Open(FileWrite));
    EXPECT_EQ(ReadFile(dir / "elsewhere"), "secret");

    // Without a directory: $TMPDIR.
    const char* old = getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer; old is used afterwards just to tell
    // set from unset.
    const std::string kept = old ? old : "";
    setenv("TMPDIR", dir.path.c_str(), 1);
    CQMFile g;
    EXPECT_TRUE(g.CreateTempFileIn(nullptr));
    EXPECT_EQ(std::string(g.GetPathText()).rfind(dir.path + "/QMf", 0), 0u);
    old ? setenv("TMPDIR", kept.c_str(), 1) : unsetenv("TMPDIR");

    const CQMString missing = PathOf("no/such/dir");
    CQMFile h;
    EXPECT_FALSE(h.CreateTempFileIn(&missing));
    // On failure the object takes no path, so a later call cannot act on a file that was never
    // made.
    EXPECT_STREQ(h.GetPathText(), "");
    EXPECT_TRUE(h.HasErrorText());

    // Created open: written through the creating descriptor, read back after a rewind.
    CQMFile o;
    ASSERT_TRUE(o.CreateOpenTempFile(here));
    EXPECT_TRUE(o.IsOpen());
    EXPECT_EQ(ModeOf(o.GetPathText()), 0600u);
    ASSERT_EQ(o.Write("body", 4), 4);
    // The position is at 4 after the write; without the rewind the read would return nothing.
    ASSERT_TRUE(o.Rewind());
    char back[4] = {};
    EXPECT_EQ(o.Read(back, 4), 4);
    EXPECT_EQ(std::string(back, 4), "body");
    o.Close();
    EXPECT_EQ(ReadFile(o.GetPathText()), "body");
    CQMFile p;
    EXPECT_FALSE(p.CreateOpenTempFile(missing));
    EXPECT_FALSE(p.IsOpen());
    EXPECT_TRUE(p.HasErrorText());
}

TEST_F(CQMFileTest, TemporaryBitRemovesOnClose) {
    const CQMString p = PathOf("scratch");
    CQMFile f(&p);
    ASSERT_TRUE(f.Open(FileWrite | FileTemporary));
    EXPECT_EQ(access((dir / "scratch").c_str(), F_OK), 0);
    // Closing is what removes the file. Until then it is visible under its name, as the access
    // call above shows.
    f.Close();
    EXPECT_NE(access((dir / "scratch").c_str(), F_OK), 0);
}

// The names in the test directory, sorted.
std::vector<std::string> NamesIn(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    // The directory iterator gives no fixed order, so the names are sorted to make two listings
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// A received body goes into a file without a name: nothing shows in the directory until it is
// placed, a placing never replaces, and a file dropped or never placed leaves no trace.
TEST_F(CQMFileTest, UnnamedFilesAppearOnlyWhenPlaced) {
    const CQMString here = PathOf("");
    CQMFile f;
    {
        // It has the mode a create gives from its making: the umask then is the one that counts.
        ScopedUmask mask(027);
        // The umask 027 holds just for this block. The file is placed later under the previous one
        // and must still show 0640.
        ASSERT_TRUE(f.CreateOpenUnnamedFile(here));
    }
    // The call also succeeds where unnamed files are not supported, with a named file instead, so
    // this has to be asked separately.
    if (!f.IsUnnamed()) GTEST_SKIP() << "no unnamed files on this file system";
    ASSERT_EQ(f.Write("body", 4), 4);
    EXPECT_EQ(NamesIn(dir.path), std::vector<std::string>{});

    WriteFile(dir / "mine", "the user's");
    // The link points to nothing. It still occupies its name, and a placing must neither follow
    // nor replace it.
    ASSERT_EQ(symlink((dir / "nowhere").c_str(), (dir / "link").c_str()), 0);
    for (const char* taken : {"mine", "link"}) {
        SCOPED_TRACE(taken);
        EXPECT_FALSE(f.LinkIfAbsent(PathOf(taken)));
        // A refused placing leaves the file open and unnamed, so another name can be tried, as
        // happens below with "free".
        EXPECT_TRUE(f.IsUnnamed());
    }
    EXPECT_EQ(ReadFile(dir / "mine"), "the user's");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
    ASSERT_TRUE(f.LinkIfAbsent(PathOf("free")));
    // Placing also closes the file, so the descriptor is given back at once.
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(ReadFile(dir / "free"), "body");
    EXPECT_EQ(ModeOf(dir / "free"), 0640u);
    EXPECT_FALSE(f.LinkIfAbsent(PathOf("again"))) << "a named file is not linked twice";

    // Closed unplaced: it gets the temporary name it would have had, content and all.
    CQMFile closed;
    ASSERT_TRUE(closed.CreateOpenUnnamedFile(here));
    ASSERT_EQ(closed.Write("kept", 4), 4);
    // An unnamed file would vanish with its last descriptor, so Close must give it a name first to
    // keep the content.
    closed.Close();
    const std::string named = closed.GetPathText();
    EXPECT_EQ(named.rfind(dir.path + "/QMf", 0), 0u) << named;
    EXPECT_EQ(ReadFile(named), "kept");
    EXPECT_EQ(ModeOf(named), 0600u) << "a temporary name is the owner's alone";
    unlink(named.c_str());

    // Renamed: it replaces the target like any file.
    CQMFile renamed;
    ASSERT_TRUE(renamed.CreateOpenUnnamedFile(here));
    ASSERT_EQ(renamed.Write("new", 3), 3);
    const CQMString mine = PathOf("mine");
    // Rename works while the file is still open and unnamed. Unlike LinkIfAbsent it replaces what
    // has the name.
    ASSERT_TRUE(renamed.Rename(&mine, false));
    EXPECT_EQ(ReadFile(dir / "mine"), "new");

    const std::vector<std::string> before = NamesIn(dir.path);
    {
        CQMFile deleted;
        ASSERT_TRUE(deleted.CreateOpenUnnamedFile(here));
        ASSERT_EQ(deleted.Write("gone", 4), 4);
        // Two ways to drop a file: this one by Delete, the next by leaving the block without
        // Close. Neither may turn into a named temporary file.
        EXPECT_TRUE(deleted.Delete());
        CQMFile forgotten;
        ASSERT_TRUE(forgotten.CreateOpenUnnamedFile(here));
        ASSERT_EQ(forgotten.Write("gone", 4), 4);
    }
    EXPECT_EQ(NamesIn(dir.path), before) << "a dropped file leaves nothing behind";

    // A process without privileges links through the descriptor's /proc name.
    if (geteuid() != 0 || getpwnam("nobody")) {
        // The directory belongs to the user running the test, so others need write permission to
        // place a file in it.
        ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
        EXPECT_TRUE(RunUnprivileged([&] {
            CQMFile mineToo;
            return mineToo.CreateOpenUnnamedFile(here) && mineToo.IsUnnamed() &&
                   mineToo.Write("theirs", 6) == 6 && mineToo.LinkIfAbsent(PathOf("by-user"));
        }));
        EXPECT_EQ(ReadFile(dir / "by-user"), "theirs");
    }

    CQMFile nowhere;
    EXPECT_FALSE(nowhere.CreateOpenUnnamedFile(PathOf("no/such/dir")));
    EXPECT_FALSE(nowhere.IsOpen());
    EXPECT_TRUE(nowhere.HasErrorText());
}

// Unnamed files hold a descriptor each until placed: past a few dozen at once, new ones get
// names, which hold none.
TEST_F(CQMFileTest, ManyUnplacedFilesGetNames) {
    const CQMString here = PathOf("");
    std::vector<std::unique_ptr<CQMFile>> held;
    size_t unnamed = 0;
    for (int k = 0; k < 200; ++k) {
        held.push_back(std::make_unique<CQMFile>());
        // Creation has to succeed all 200 times, whether the file gets a name or not.
        ASSERT_TRUE(held.back()->CreateOpenUnnamedFile(here));
        if (held.back()->IsUnnamed()) ++unnamed;
    }
    if (unnamed == 0) GTEST_SKIP() << "no unnamed files on this file system";
    EXPECT_LT(unnamed, 100u);
    EXPECT_FALSE(held.back()->IsUnnamed());
    // Files with names are the ones that show: if 60 of the 200 were unnamed, the directory would
    // list 140.
    EXPECT_EQ(NamesIn(dir.path).size(), held.size() - unnamed);
    // The first file was made while no others were held, so it is one of the unnamed ones, and
    // destroying it frees a place.
    held.front().reset();  // one unnamed file fewer: the next may be unnamed again
    CQMFile next;
    ASSERT_TRUE(next.CreateOpenUnnamedFile(here));
    EXPECT_TRUE(next.IsUnnamed());
}

TEST_F(CQMFileTest, FilesOf4GiBCannotTravel) {
    const std::string big = dir / "big";
    WriteFile(big, "");
    // truncate makes a sparse file of 2^32 bytes without writing them, so the test needs hardly
    // any disk space.
    if (truncate(big.c_str(), 0x100000000ll) != 0) GTEST_SKIP() << "no sparse files here";
    const CQMString p = PathOf("big");
    CQMFile f(&p);
    EXPECT_EQ(f.GetSize64(), 0x100000000ull);
    // 2^32 does not fit in 32 bits. GetSize gives 0 for it, and the error text tells this apart
    // from an empty file.
    EXPECT_EQ(f.GetSize(), 0u);
    EXPECT_TRUE(f.HasErrorText());
}

TEST_F(CQMFileTest, ModesAndDelete) {
    WriteFile(dir / "f", "x");
    chmod((dir / "f").c_str(), 0664);
    const CQMString p = PathOf("f");
    CQMFile f(&p);
    EXPECT_TRUE(f.SetReadOnly());
    EXPECT_EQ(ModeOf(dir / "f"), 0444u);
    EXPECT_TRUE(f.SetWritable());
    // Starting from 0664, making the file read-only and writable again gives write permission back
    // to the owner alone, so the group's is lost.
    EXPECT_EQ(ModeOf(dir / "f"), 0644u);
    if (geteuid() != 0 || getpwnam("nobody")) {
        chmod((dir / "f").c_str(), 0444);
        // Asked in a process without privileges, because root may write whatever the mode says.
        // Mode 0444 must count as read-only and 0666 must not.
        EXPECT_TRUE(RunUnprivileged([&] { return CQMFile(&p).IsReadOnly(); }));
        chmod((dir / "f").c_str(), 0666);
        EXPECT_TRUE(RunUnprivileged([&] { return !CQMFile(&p).IsReadOnly(); }));
    }
    ASSERT_TRUE(f.OpenForRead());
    // Delete also works on an open file and closes it. A second Delete fails because the file is
    // gone.
    EXPECT_TRUE(f.Delete());
    EXPECT_FALSE(f.IsOpen());
    EXPECT_FALSE(f.Exists());
    EXPECT_TRUE(f.IsReadOnly()) << "a missing file counts as read-only";
    EXPECT_FALSE(f.Delete());
    CQMFile unnamed;
    // With no path set there is nothing to delete, and that counts as success.
    EXPECT_TRUE(unnamed.Delete());
}

TEST_F(CQMFileTest, LockRangeStopsOtherProcesses) {
    WriteFile(dir / "f", "0123456789");
    const CQMString p = PathOf("f");
    CQMFile f(&p);
    ASSERT_TRUE(f.OpenReadWrite());
    ASSERT_EQ(f.LockRange(2, 4), 0);
    // Record locks belong to a process and never conflict within it, so the attempt is made in a
    // child, which does not inherit them. F_SETLK fails at once instead of waiting, and a lock the
    // child gets ends with its exit.
    auto otherCanLock = [&](off_t start) {
        const pid_t child = fork();
        if (child == 0) {
            const int fd = open((dir / "f").c_str(), O_RDWR);
            struct flock range {};
            range.l_type = F_WRLCK;
            range.l_whence = SEEK_SET;
            range.l_start = start;
            range.l_len = 1;
            _exit(fcntl(fd, F_SETLK, &range) == 0 ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    // Byte 3 lies in the locked range and byte 7 beyond it, so the lock must cover a part of the
    // file and not the whole.
    EXPECT_FALSE(otherCanLock(3));
    EXPECT_TRUE(otherCanLock(7));
    EXPECT_EQ(f.UnlockRange(2, 4), 0);
    EXPECT_TRUE(otherCanLock(3));
    f.Close();
    // Locking a closed file gives -1, while success above is 0.
    EXPECT_EQ(f.LockRange(0, 1), -1);
}

}  // namespace
