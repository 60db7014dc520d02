// What the add command's walk takes from a local tree, on the command line against the
// stand-in: the server's two exclusion lists (extensions and name patterns, on files and
// directories), the hidden file's own name and "vssver" never added, a wildcard item, a
// directory given without -r, and the road when the server's options cannot be had.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commands/CSCMCLIAdd.h"
#include "messages/MainlineMessages.h"
#include "model/CSCMFileExclusionManager.h"
#include "model/CSCMOptions.h"
#include "tests/e2e/StandInFixture.h"

namespace {

namespace fs = std::filesystem;

class AddWalkE2E : public e2e::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        auto options = std::make_unique<CSCMOptions>();
        ASSERT_TRUE(ParseExcludedExtensions(CQMString("*.obj"), options->exclusion));
        ASSERT_TRUE(ParseExcludedFileNames(CQMString("b*.log;tmp*"), options->exclusion));
        services.SetOptions(std::move(options));
        top = dir.path + "/t";
        for (const char* file :
             {"a.c", "b.h", "x.obj", "build.log", "keep.log", "VSSVER", "vssver.scc",
              ".ZeDERUzedirAdiv", "sub/c.c", "sub/y.obj", "sub/deep/d.c", "tmpdir/t.c"}) {
            fs::create_directories(fs::path(top + "/" + file).parent_path());
            test_files::WriteFile(top + "/" + file, file);
        }
    }
    // Adds the item into the repository (made first) with -b and -p given, nothing got back.
    int Add(const std::string& into, const std::string& item,
            const std::vector<std::string>& more = {}) {
        repository.AddRepository("Main", into);
        std::vector<std::string> arguments = {item, "-p" + into, "-bMain", "-g-", "-c-"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        CSCMCLIAdd add;
        return RunCommand(add, "add", arguments);
    }
    // The files the repository holds at any depth, by their paths below it.
    std::set<std::string> Held(const std::string& path) {
        std::set<std::string> files;
        repository.VisitMatching("Main", path, "", true,
                                 [&](const std::string& full, RepositoryFileRecord&) {
                                     files.insert(full.substr(path.size() + 1));
                                 });
        return files;
    }
    bool IsRepository(const std::string& path) {
        return repository.GetRepositoryId("Main", path) != 0xFFFFFFFFu;
    }
    std::string top;
};

TEST_F(AddWalkE2E, TheWalkKeepsOutWhatTheServerAndTheClientExclude) {
    const struct {
        const char* into;
        std::string item;
        std::vector<std::string> options;
        std::set<std::string> files;
        std::vector<std::string> repositories;  // made by the add, below the target
        std::vector<std::string> noRepositories;
    } cases[] = {
        // Excluded extensions and names, files and directories alike, at every depth; the
        // hidden file and "vssver" (whole name, any case) are not added, "vssver.scc" is.
        {"Main/recursive",
         top,
         {"-r"},
         {"t/a.c", "t/b.h", "t/keep.log", "t/vssver.scc", "t/sub/c.c", "t/sub/deep/d.c"},
         {"t", "t/sub", "t/sub/deep"},
         {"t/tmpdir"}},
        // Without -r a subdirectory is an entry of its own, made a repository and not walked.
        {"Main/flat",
         top,
         {},
         {"t/a.c", "t/b.h", "t/keep.log", "t/vssver.scc"},
         {"t", "t/sub"},
         {"t/sub/deep", "t/tmpdir"}},
        // A wildcard keeps the files that match, and a directory only with a match below it.
        {"Main/wildcard",
         top + "/*.c",
         {"-r"},
         {"a.c", "sub/c.c", "sub/deep/d.c"},
         {"sub", "sub/deep"},
         {"t", "tmpdir"}},
        // "dir/*": the directory's contents without the directory; a subdirectory with nothing
        // below it that matches is left out.
        {"Main/contents",
         top + "/*",
         {},
         {"a.c", "b.h", "keep.log", "vssver.scc"},
         {},
         {"t", "sub"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.into);
        ASSERT_EQ(Add(c.into, c.item, c.options), 0) << errors;
        EXPECT_EQ(Held(c.into), c.files);
        const std::string below = std::string(c.into) + "/";
        for (const std::string& path : c.repositories) {
            EXPECT_TRUE(IsRepository(below + path)) << path;
        }
        for (const std::string& path : c.noRepositories) {
            EXPECT_FALSE(IsRepository(below + path)) << path;
        }
    }
}

// Without the server's options a recursive add cannot know what to keep out and adds nothing;
// a flat add goes on and keeps nothing out.
TEST_F(AddWalkE2E, OptionsThatCannotBeHad) {
    standIn.Refuse(CSCMRequestGetSCMOptions::kTypeId, 16, "No options here.");
    EXPECT_NE(Add("Main/recursive", top, {"-r"}), 0);
    EXPECT_NE(errors.find("Failed to retrieve server options."), std::string::npos) << errors;
    EXPECT_TRUE(Held("Main/recursive").empty());
    EXPECT_FALSE(IsRepository("Main/recursive/t"));

    ASSERT_EQ(Add("Main/flat", top), 0) << errors;
    EXPECT_EQ(Held("Main/flat"), (std::set<std::string>{"t/a.c", "t/b.h", "t/x.obj", "t/build.log",
                                                        "t/keep.log", "t/vssver.scc"}));
    EXPECT_TRUE(IsRepository("Main/flat/t/tmpdir"));
    // The flat add asks for them once, when its walk begins.
    EXPECT_EQ(CountOf(CSCMRequestGetSCMOptions::kTypeId), 1u);
}

}  // namespace
