/*
 * Runs the path, directory, copy, move, listing and file time functions against real files and
 * compares both their answers and what is left on disk. Each test builds its own tree in a
 * TempDirectory, whose destructor removes it, so no test depends on another. Several functions
 * also give a reason text on failure, which is compared word for word. Current directory and umask
 * belong to the whole process, so scope objects change them and put them back. Permission checks
 * go through RunUnprivileged, since mode bits do not stop root.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/io/CQMFile.h"
#include "core/io/LocalFileSystem.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "tests/core/io/TestFiles.h"

using namespace test_files;

namespace {

// Goes through c_str(), so a string with a NUL inside would be cut there; the paths used here have
// none.
CQMString Text(const std::string& s) {
    return CQMString::CreateUtf8String(s.c_str());
}

// Changes the current directory for one test.
class InDirectory {
public:
    // The old directory is read in the initializer, before the body changes it; the destructor
    // goes back there even when an ASSERT leaves the test early.
    explicit InDirectory(const std::string& path) : old(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~InDirectory() { std::filesystem::current_path(old); }

private:
    std::filesystem::path old;
};

TEST(LocalFileSystem, ResolveLocalPath) {
    TempDirectory dir;
    // Must be declared after dir: locals are destroyed in reverse, so the process leaves the
    // directory before it is removed.
    InDirectory here(dir.path);
    // Asked from the system rather than taken from dir.path, which may lead through a symbolic
    // link and then differ from the resolved name.
    const std::string cwd = std::filesystem::current_path().string();
    struct Case {
        const char* path;
        std::string full;
        bool single;
    };
    const Case cases[] = {
        {"sub", cwd + "/sub", true},
        {"sub/file.c", cwd + "/sub/file.c", true},
        {".", cwd, true},
        {"*", cwd, false},
        {"sub/*", cwd + "/sub/", false},
        {"", cwd + "/", true},
        {"/abs/x", "/abs/x", true},
        {"/abs/x/**", "/abs/x/", false},
        {"D:\\x\\*", "D:\\x\\", false},
        {"\\\\server\\share", "\\\\server\\share", true},
        {"C:rel", "C:rel", true},
        {"a*", cwd + "/a*", true},
    };
    for (const auto& k : cases) {
        CQMString full;
        // Starts as the opposite of the expected value, so a call that never writes the flag fails
        // the check.
        bool single = !k.single;
        ASSERT_TRUE(ResolveLocalPath(k.path, full, &single)) << k.path;
        EXPECT_EQ(full.GetText(), k.full) << k.path;
        EXPECT_EQ(single, k.single) << k.path;
    }
    CQMString full;
    EXPECT_TRUE(ResolveLocalPath("x", full, nullptr));
}

TEST(LocalFileSystem, CreateDirectoryPath) {
    TempDirectory dir;
    const CQMString deep = Text(dir / "t/x/y");
    // Neither t nor t/x exists yet, and without the flag missing parents are not made.
    EXPECT_FALSE(CreateDirectoryPath(deep, false));
    EXPECT_TRUE(CreateDirectoryPath(deep, true));
    EXPECT_TRUE(IsDirectoryPath(deep));
    EXPECT_FALSE(CreateDirectoryPath(deep, true)) << "it exists";
    EXPECT_TRUE(CreateDirectoryPath(Text(dir / "t/p/q/"), true)) << "a trailing slash";
    EXPECT_TRUE(IsDirectoryPath(Text(dir / "t/p/q")));
    WriteFile(dir / "file", "");
    // A regular file stands where a parent directory is needed, so even the flag cannot help.
    EXPECT_FALSE(CreateDirectoryPath(Text(dir / "file/sub"), true));
}

// A directory below a root is reached component by component: a link anywhere below the root
// is refused (the root itself is the caller's and is followed), missing parts are made only
// when asked, and nothing outside the root or with ".." passes.
TEST(LocalFileSystem, ResolveDirectoryBelowRefusesALinkAnywhereOnTheWay) {
    TempDirectory dir;
    std::filesystem::create_directories(dir / "root/a/b");
    std::filesystem::create_directories(dir / "outside");
    std::filesystem::create_directory_symlink(dir / "outside", dir / "root/a/link");
    std::filesystem::create_directory_symlink(dir / "root", dir / "rootlink");
    WriteFile(dir / "root/file", "");
    const std::string root = dir / "root";
    // The last row is a sibling whose name merely begins with the root's text, so a bare prefix
    // comparison would let it pass; the match has to end at a component border. The row with root
    // "/" shows that the link is found however far below the root it lies.
    const struct {
        std::string root;
        std::string directory;
        bool create;
        bool usable;
        const char* reason;
    } cases[] = {
        {root, root, false, true, ""},
        {root, root + "/a/b/", false, true, ""},
        {dir / "rootlink", dir / "rootlink/a/b", false, true, ""},
        {root, root + "/a/link", false, false, "a symbolic link is on the way"},
        {root, root + "/a/link/new", true, false, "a symbolic link is on the way"},
        {"/", root + "/a/link/x", false, false, "a symbolic link is on the way"},
        {root, root + "/file/x", true, false, "Not a directory"},
        {root, root + "/a/missing", false, false, "No such file or directory"},
        {root, root + "/a/made/deep", true, true, ""},
        {root, root + "/a/../b", true, false, "it has a \"..\" component"},
        {root, dir / "outside", false, false, "it is not below the directory chosen"},
        {root, root + "x", false, false, "it is not below the directory chosen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory);
        CQMString reason;
        EXPECT_EQ(ResolveDirectoryBelow(Text(c.root), Text(c.directory), c.create, &reason),
                  c.usable);
        // On success the reason stays empty, which the usable rows check with "".
        EXPECT_STREQ(reason.GetText(), c.reason);
    }
    EXPECT_TRUE(IsDirectoryPath(Text(root + "/a/made/deep")));
    // The row for "/a/link/new" asks for creation; had the link been followed, "new" would now
    // stand in here.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "outside"));
}

TEST(LocalFileSystem, StatusAndAccess) {
    TempDirectory dir;
    WriteFile(dir / "f", "x");
    struct stat st {};
    EXPECT_TRUE(GetPathStat(Text(dir.path + "/"), 'r', &st));
    EXPECT_TRUE(st.st_mode & 0x4000);
    EXPECT_TRUE(GetPathStat("/", 'f', &st));
    EXPECT_TRUE(GetPathStat(Text(dir / "f"), 'w', &st));
    EXPECT_TRUE(st.st_mode & 0x8000);
    // The stat pointer may be null when just the yes or no is wanted.
    EXPECT_TRUE(GetPathStat(Text(dir / "f"), 'f', nullptr));
    EXPECT_FALSE(GetPathStat(Text(dir / "missing"), 'f', &st));
    EXPECT_FALSE(GetPathStat(Text(dir / "missing"), 'f', nullptr));
    EXPECT_TRUE(IsRegularFilePath(Text(dir / "f")));
    EXPECT_FALSE(IsRegularFilePath(Text(dir.path)));
    EXPECT_TRUE(IsDirectoryPath(Text(dir.path)));
    // A path that cannot be found counts as read-only.
    EXPECT_TRUE(IsPathReadOnly(Text(dir / "missing")));

    // Success is 0 here, unlike the neighbouring functions, which answer true.
    EXPECT_EQ(SetPathReadOnly(Text(dir / "f")), 0);
    // Holds only if no write bit is left for owner, group or others: 0444 passes, while 0644 would
    // be compared with 0444 and fail.
    EXPECT_EQ(ModeOf(dir / "f"), ModeOf(dir / "f") & ~0222u);
    // Skipping returns from the test, so it comes after the checks that hold for root too.
    SKIP_UNLESS_MODE_BITS_CAN_BE_TESTED();
    const CQMString f = Text(dir / "f");
    EXPECT_TRUE(
        RunUnprivileged([&] { return IsPathReadOnly(f) && !GetPathStat(f, 'w', nullptr); }));
    // With no mode bits the file cannot be read, yet it is still found: looking up a name needs
    // search permission on the directory, which TempDirectory grants with 0755.
    chmod((dir / "f").c_str(), 0000);
    EXPECT_TRUE(RunUnprivileged(
        [&] { return !GetPathStat(f, 'r', nullptr) && GetPathStat(f, 'f', nullptr); }));
}

TEST(LocalFileSystem, CopyAndRemove) {
    TempDirectory dir;
    WriteFile(dir / "src", "content");
    chmod((dir / "src").c_str(), 0640);
    // Longer than the new content, so that a copy that overwrites without truncating would leave a
    // tail and be noticed.
    WriteFile(dir / "dst", "old, longer content");
    EXPECT_TRUE(CopyFilePath(Text(dir / "src"), Text(dir / "dst")));
    EXPECT_EQ(ReadFile(dir / "dst"), "content");
    // The copy takes the mode of the source, not that of the file it replaces.
    EXPECT_EQ(ModeOf(dir / "dst"), 0640u);
    CQMString reason;
    EXPECT_FALSE(CopyFilePath(Text(dir / "missing"), Text(dir / "dst"), &reason));
    EXPECT_STREQ(reason.GetText(), "No such file or directory");
    // The target lies below src, a regular file; the failure must leave the earlier copy as it
    // was.
    EXPECT_FALSE(CopyFilePath(Text(dir / "src"), Text(dir / "src/dst"), &reason));
    EXPECT_STREQ(reason.GetText(), "Not a directory");
    EXPECT_EQ(ReadFile(dir / "dst"), "content");
    EXPECT_TRUE(RemoveFilePath(Text(dir / "dst")));
    EXPECT_FALSE(RemoveFilePath(Text(dir / "dst")));
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
        left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"src"}) << "no temporary file stays behind";
}

// A move into a free place never replaces what is there, not even a link that leads nowhere;
// in place, the private file takes the mode a create gives.
TEST(LocalFileSystem, MovePathIfAbsentNeverReplaces) {
    TempDirectory dir;
    ScopedUmask mask(027);
    WriteFile(dir / "new", "received");
    chmod((dir / "new").c_str(), 0600);
    WriteFile(dir / "mine", "the user's");
    // A check that follows links would report this name as absent, since its target does not
    // exist, and the move would then destroy the link.
    ASSERT_EQ(symlink((dir / "nowhere").c_str(), (dir / "link").c_str()), 0);
    for (const char* taken : {"mine", "link"}) {
        SCOPED_TRACE(taken);
        EXPECT_FALSE(MovePathIfAbsent(Text(dir / "new"), Text(dir / taken)));
        EXPECT_EQ(ReadFile(dir / "new"), "received");
    }
    EXPECT_EQ(ReadFile(dir / "mine"), "the user's");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
    EXPECT_EQ(ModeOf(dir / "new"), 0600u) << "a refused move changes nothing";
    EXPECT_TRUE(MovePathIfAbsent(Text(dir / "new"), Text(dir / "free")));
    EXPECT_EQ(ReadFile(dir / "free"), "received");
    // A create asks for 0666, and 0666 & ~027 is 0640; a bare rename would have kept 0600.
    EXPECT_EQ(ModeOf(dir / "free"), 0640u);
    EXPECT_FALSE(std::filesystem::exists(dir / "new"));
}

TEST(LocalFileSystem, ListLocalFilesWithALinkLoop) {
    TempDirectory dir;
    WriteFile(dir / "a", "");
    CreateDirectoryPath(Text(dir / "b"), false);
    WriteFile(dir / "b/c", "");
    // A link back up the tree: followed, it would never end.
    ASSERT_EQ(symlink("..", (dir / "b/up").c_str()), 0);
    CQMStringList list;
    ASSERT_TRUE(ListLocalFiles(Text(dir.path), list, true, false));
    std::vector<std::string> paths;
    // StringAt counts from 1, so the loop runs up to and including GetCount().
    for (uint32_t i = 1; i <= list.GetCount(); ++i) paths.push_back(list.StringAt(i)->GetText());
    const std::set<std::string> expected = {dir / "a", dir / "b", dir / "b/c", dir / "b/up"};
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()), expected);
    // The set above hides duplicates; equal counts show that no path was listed twice.
    EXPECT_EQ(paths.size(), expected.size());
    const auto b = std::find(paths.begin(), paths.end(), dir / "b");
    EXPECT_LT(b - paths.begin(), std::find(paths.begin(), paths.end(), dir / "b/c") - paths.begin())
        << "a directory stands before its content";

    struct Case {
        std::string path;
        bool recurse;
        bool includeSelf;
        std::set<std::string> listed;
    };
    // Without recursion the direct entries are still listed, but b/c is not when starting at dir.
    // The trailing slash in the third row must not lead to doubled slashes. A path that is no
    // directory, even a missing one, is listed as itself and the call still succeeds.
    const Case cases[] = {
        {dir / "a", true, true, {dir / "a"}},
        {dir / "b", false, true, {dir / "b", dir / "b/c", dir / "b/up"}},
        {dir.path + "/", false, false, {dir / "a", dir / "b"}},
        {dir / "missing", true, true, {dir / "missing"}},
    };
    for (const auto& k : cases) {
        CQMStringList one;
        EXPECT_TRUE(ListLocalFiles(Text(k.path), one, k.recurse, k.includeSelf)) << k.path;
        std::set<std::string> got;
        for (uint32_t i = 1; i <= one.GetCount(); ++i) got.insert(one.StringAt(i)->GetText());
        EXPECT_EQ(got, k.listed) << k.path;
    }
}

TEST(LocalFileSystem, DirectorySearch) {
    TempDirectory dir;
    WriteFile(dir / "x", "");
    CQMString name("stale");
    PathSearchHandle search = FindFirstPathEntry(Text(dir.path + "/"), name);
    ASSERT_NE(search, nullptr);
    std::set<std::string> names;
    // The first call already delivered an entry, so the body has to run before the search moves
    // on; a plain while loop would lose that name.
    do names.insert(name.GetText());
    while (FindNextPathEntry(search, name));
    EXPECT_TRUE(CloseFind(search));
    EXPECT_EQ(names, (std::set<std::string>{".", "..", "x"}));
    EXPECT_EQ(FindFirstPathEntry(Text(dir / "missing/"), name), nullptr);
    // A failed search empties the name, so the last one found does not linger.
    EXPECT_STREQ(name.GetText(), "");
    // Closing a null handle succeeds, so a caller need not test for a failed search first.
    EXPECT_TRUE(CloseFind(nullptr));
}

TEST(LocalFileSystem, FileTimesInWholeSeconds) {
    TempDirectory dir;
    WriteFile(dir / "f", "x");
    const CQMString f = Text(dir / "f");
    COVDateTime set(2021, 3, 28, 1, 30, 15);  // a daylight-saving night in much of Europe
    ASSERT_TRUE(SetFilePathTime(f, set));
    COVDateTime back;
    ASSERT_TRUE(GetFileModificationTime(f, back));
    EXPECT_EQ(back.GetValue(), set.GetValue());
    EXPECT_EQ(back.ToTimeT(), set.ToTimeT());

    // Through the file, with a fraction of a second that is cut off.
    COVDateTime fraction(2000, 1, 1, 0, 0, 0);
    // The raw value counts in seconds. With 0.75 the test tells cutting from rounding, which would
    // give one second past midnight.
    fraction.SetRaw(fraction.GetValue() + 0.75, true);
    CQMFile file(&f);
    ASSERT_TRUE(file.SetModificationTime(fraction));
    ASSERT_TRUE(GetFileModificationTime(f, back));
    EXPECT_EQ(back.GetValue(), COVDateTime(2000, 1, 1, 0, 0, 0).GetValue());

    // Before 1970 is refused, not written as a moment in 2106; the file keeps its time.
    EXPECT_FALSE(SetFilePathTime(f, COVDateTime(1969, 12, 31, 23, 59, 59)));
    // A default-constructed time is refused as well.
    EXPECT_FALSE(SetFilePathTime(f, COVDateTime()));
    ASSERT_TRUE(GetFileModificationTime(f, back));
    EXPECT_EQ(back.GetValue(), COVDateTime(2000, 1, 1, 0, 0, 0).GetValue());
    // The first second of 1970 itself is accepted, so the limit lies exactly there.
    EXPECT_TRUE(SetFilePathTime(f, COVDateTime(1970, 1, 1, 0, 0, 0)));

    EXPECT_FALSE(SetFilePathTime(Text(dir / "missing"), set));
    EXPECT_FALSE(GetFileModificationTime(Text(dir / "missing"), back));
}

}  // namespace
