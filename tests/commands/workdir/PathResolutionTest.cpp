/*
 * Checks how repository paths and local paths are turned into each other, and how the repository
 * and branch of a command's item are found. The mapping tests work on strings alone, through
 * tables of accepted and refused inputs. The item tests need a real working directory with hidden
 * files in it, since an omitted option is filled in from those. Wherever a repository comes from,
 * parent-directory parts in it must be refused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "commands/workdir/PathResolution.h"
#include "tests/core/io/TestFiles.h"

namespace {

using test_files::WriteFile;

using Mapping = bool (*)(const CQMString&, const CQMString&, const CQMString&, CQMString&,
                         CQMString*);

// A mapping takes the base off the front of the path and puts the rest behind the other base, so
// proj/src/lib under proj/src becomes /work/lib.
TEST(PathResolution, MappingsBetweenRepositoryAndLocalPaths) {
    const Mapping toLocal = RepositoryToLocalPath, toRepository = LocalToRepositoryPath;
    struct Case {
        Mapping map;
        const char* path;
        const char* base;  // the base repository
        const char* directory;
        // Also decides the expected return value: a null means the call must return false and fill
        // in the error text.
        const char* expected;  // null: refused, with a reason
    };
    // The base must match whole path parts, so proj/srcold/x is not below proj/src. Repository
    // names match in any case, local directories only exactly. Backslashes and doubled slashes
    // become single slashes, and the base itself maps to the other base with a slash at its end.
    // Parts of . or .. are refused even when written with backslashes.
    const Case cases[] = {
        {toLocal, "proj/src/lib", "proj/src", "/work", "/work/lib"},
        {toLocal, "PROJ/Src/lib/x.c", "proj/src", "/work/", "/work/lib/x.c"},
        {toLocal, "proj/src", "proj/src", "/work", "/work/"},
        {toLocal, "proj/src/lib/", "proj/src/", "/work", "/work/lib/"},
        {toLocal, "proj/src/a\\b//c", "proj/src", "/work", "/work/a/b/c"},
        {toLocal, "proj/src/lib", "proj/other", "/work", nullptr},
        {toLocal, "proj/srcold/x", "proj/src", "/work", nullptr},
        {toLocal, "proj", "proj/src", "/work", nullptr},
        {toLocal, "proj/src/../../etc", "proj/src", "/work", nullptr},
        {toLocal, "proj/src/a\\..\\x", "proj/src", "/work", nullptr},
        {toLocal, "proj/src/./x", "proj/src", "/work", nullptr},
        {toLocal, "proj/src/a\nb", "proj/src", "/work", nullptr},
        {toLocal, "proj/src/x", "proj/src", "", nullptr},
        {toRepository, "/work/lib/x.c", "proj/src", "/work", "proj/src/lib/x.c"},
        {toRepository, "/work/lib/x.c", "proj/src/", "/work/", "proj/src/lib/x.c"},
        {toRepository, "/work", "proj/src", "/work", "proj/src/"},
        {toRepository, "/workshop/x.c", "proj/src", "/work", nullptr},
        {toRepository, "/Work/lib/x.c", "proj/src", "/work", nullptr},
        {toRepository, "/work/../etc/passwd", "proj/src", "/work", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CQMString out = "untouched", error;
        ASSERT_EQ(c.map(c.path, c.base, c.directory, out, &error), c.expected != nullptr);
        if (c.expected)
            EXPECT_STREQ(out.GetText(), c.expected);
        else
            EXPECT_FALSE(error.IsEmpty());
    }
}

TEST(PathResolution, GetMainlineFromPath) {
    // Leading slashes of either kind are skipped and the first path part is taken.
    const char* const cases[][2] = {
        {"/Mainline/src", "Mainline"},
        {"\\Mainline\\src", "Mainline"},
        {"Mainline", "Mainline"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Filled beforehand so that the empty path proves the output is cleared.
        CQMString mainline = "x";
        GetMainlineFromPath(c[0], mainline);
        EXPECT_STREQ(mainline.GetText(), c[1]) << c[0];
    }
}

// Runs in a scratch working directory: its hidden file records proj, a subdirectory's
// records proj/sub; the current directory is restored afterwards.
class ItemResolutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the chdir below, since TearDown returns to the path saved here.
        ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
        // Both hidden files have only the two old-format lines, which is enough to resolve a
        // branch and repository. The slashes in /proj/ are stripped on reading, so the tests
        // expect proj.
        WriteFile(dir / ".ZeDERUzedirAdiv", "SCMBranch=main\r\nSCMRepository=/proj/\r\n");
        std::filesystem::create_directory(dir / "sub");
        WriteFile(dir / "sub/.ZeDERUzedirAdiv", "SCMBranch=rel\r\nSCMRepository=proj/sub\r\n");
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
    }
    // Runs before the members are destroyed, so the process has left the temporary directory by
    // the time dir goes away.
    void TearDown() override { ASSERT_EQ(chdir(previous), 0); }

    char previous[4096] = {};
    test_files::TempDirectory dir;
};

using ItemResolver = bool (*)(const CQMString&, const CQMString&, CQMString&, CQMString&,
                              CQMString*);

TEST_F(ItemResolutionTest, RepositoriesOfItems) {
    struct Case {
        ItemResolver resolve;
        const char* item;
        const char* option;
        const char* bare;
        const char* expected;  // null: false
    };
    // Kept in a variable because the table stores only its c_str pointer, which must stay valid
    // through the loop.
    const std::string absolute = dir / "sub/b.c";
    // The two resolvers treat the directory part differently. GetItemDirectoryRepository looks up
    // that directory's own hidden file, so nowhere/c.c fails without an option.
    // GetItemRepositoryPath only appends the part to a repository, so deep/er/a.c gives
    // proj/deep/er although no such directory exists.
    const Case cases[] = {
        // The repository of the item's directory: the option reads no hidden file.
        {GetItemDirectoryRepository, "nowhere/main.c", "proj/src/", "main.c", "proj/src"},
        {GetItemDirectoryRepository, "a.c", "", "a.c", "proj"},
        {GetItemDirectoryRepository, absolute.c_str(), "", "b.c", "proj/sub"},
        {GetItemDirectoryRepository, "nowhere/c.c", "", "c.c", nullptr},
        // The item's directory part joined to the option or to the current directory's.
        {GetItemRepositoryPath, "sub/a.c", "proj", "a.c", "proj/sub"},
        {GetItemRepositoryPath, "a.c", "proj/", "a.c", "proj"},
        {GetItemRepositoryPath, "deep/er/a.c", "", "a.c", "proj/deep/er"},
        {GetItemRepositoryPath, "../a.c", "proj", "a.c", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CQMString bare, repository;
        ASSERT_EQ(c.resolve(c.item, c.option, bare, repository, nullptr), c.expected != nullptr);
        // Checked for refused items too: the bare name is set even when no repository is found.
        EXPECT_STREQ(bare.GetText(), c.bare);
        if (c.expected) {
            EXPECT_STREQ(repository.GetText(), c.expected);
        }
    }
}

TEST_F(ItemResolutionTest, RecordedRepositoriesAreCheckedToo) {
    CQMString bare, repository, error;
    // The path comes from the hidden file here, not from an argument, and must pass the same
    // check; the error text has to show the offending part.
    WriteFile(dir / "sub/.ZeDERUzedirAdiv", "SCMBranch=rel\r\nSCMRepository=proj/../../x\r\n");
    EXPECT_FALSE(GetItemDirectoryRepository("sub/b.c", "", bare, repository, &error));
    EXPECT_NE(std::string(error.GetText()).find(".."), std::string::npos);

    ASSERT_EQ(chdir("sub"), 0);
    // The parent directory still has a hidden file recording proj, but the lookup must not climb
    // up to it.
    std::filesystem::remove(".ZeDERUzedirAdiv");
    EXPECT_FALSE(GetItemRepositoryPath("a.c", "", bare, repository));
}

TEST_F(ItemResolutionTest, BranchOfTheItemsDirectory) {
    CQMString branch;
    // Without an option the branch comes from the item's directory, so it is rel and not the main
    // of the current directory. A given option wins over the recorded one.
    ASSERT_TRUE(GetItemDirectoryBranch("sub/b.c", "", branch));
    EXPECT_STREQ(branch.GetText(), "rel");
    ASSERT_TRUE(GetItemDirectoryBranch("sub/b.c", "given", branch));
    EXPECT_STREQ(branch.GetText(), "given");
    // Takes no item, so an empty option falls back to the current directory's hidden file.
    ASSERT_TRUE(GetDefaultBranch("", branch));
    EXPECT_STREQ(branch.GetText(), "main");
    EXPECT_FALSE(GetItemDirectoryBranch("nowhere/b.c", "", branch));
}

}  // namespace
