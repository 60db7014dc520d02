// The repository's branch operations: which files a new branch takes, and what a merge
// carries, adds, leaves and refuses.

#include <gtest/gtest.h>

#include "core/protocol/StatusCodes.h"
#include "testserver/TestServerRepository.h"

namespace {

using Choice = TestServerRepository::VersionChoice;
using Entry = TestServerRepository::MergeEntry;

// Counts the versions of a file on a branch. The count stays 0 when the visitor is not called, so
// 0 stands for a file the branch does not have.
size_t Versions(TestServerRepository& repository, const std::string& branch,
                const std::string& path) {
    size_t n = 0;
    repository.VisitFile(branch, path, [&](RepositoryFileRecord& f) { n = f.versions.size(); });
    return n;
}

// The file is labelled while present and removed afterwards, so the label still points at a
// version of a file that is now gone. The default choice leaves it out, and the label brings it
// only when the last field of the choice is true.
TEST(TestServerRepositoryBranches, RemovedFilesComeOnlyWithALabelOrAMomentWhenAsked) {
    TestServerRepository repository;
    repository.AddVersion("Main", "Main", "gone.c", "g");
    ASSERT_TRUE(repository.Label("Main", "Main", "gone.c", 1, "L"));
    ASSERT_TRUE(repository.Remove("Main", "Main", "gone.c"));
    ASSERT_TRUE(repository.CopyBranch("Main", "Newest", Choice{}));
    EXPECT_EQ(Versions(repository, "Newest", "Main/gone.c"), 0u);
    ASSERT_TRUE(repository.CopyBranch("Main", "WithRemoved", Choice{"L", 0, true}));
    EXPECT_EQ(Versions(repository, "WithRemoved", "Main/gone.c"), 1u);
    ASSERT_TRUE(repository.CopyBranch("Main", "WithoutRemoved", Choice{"L", 0, false}));
    EXPECT_EQ(Versions(repository, "WithoutRemoved", "Main/gone.c"), 0u);
    // A copy is refused when the target branch already exists, and the next one because its source
    // does not.
    EXPECT_FALSE(repository.CopyBranch("Main", "Newest", Choice{}));
    EXPECT_FALSE(repository.CopyBranch("None", "Other", Choice{}));
}

// The copy is the common starting point. After it both.c changes on both branches, n.c appears
// only on Dev in a new repository, and same.c changes on neither.
TEST(TestServerRepositoryBranches, MergeOutcomes) {
    TestServerRepository repository;
    repository.AddVersion("Main", "Main", "same.c", "s");
    repository.AddVersion("Main", "Main", "both.c", "b");
    ASSERT_TRUE(repository.CopyBranch("Main", "Dev", Choice{}));
    repository.AddVersion("Dev", "Main", "both.c", "b-dev");
    repository.AddVersion("Main", "Main", "both.c", "b-main");
    repository.AddVersion("Dev", "Main/new", "n.c", "n");

    std::vector<Entry> entries;
    uint8_t status = 0;
    std::string text;
    ASSERT_TRUE(repository.Merge("Dev", "Main", {"Main"}, true, Choice{}, false, {}, entries,
                                 status, text));
    // The three entries are the conflict, the new repository and its added file. The untouched
    // same.c gets no entry, because here a whole repository was asked for and not that file by
    // name.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "both.c");
    EXPECT_EQ(entries[0].outcome, Entry::kConflict);
    EXPECT_EQ(entries[1].repositoryPath, "Main/new");
    EXPECT_EQ(entries[1].outcome, Entry::kNewRepository);
    EXPECT_EQ(entries[2].outcome, Entry::kAdded);
    EXPECT_EQ(Versions(repository, "Main", "Main/new/n.c"), 1u);
    // The two versions are "b" and "b-main": a conflict adds nothing to the target.
    EXPECT_EQ(Versions(repository, "Main", "Main/both.c"), 2u);

    // A named file that needs nothing is reported unchanged; a held file is left alone.
    entries.clear();
    // Only Dev has a newer same.c now, so merging from Main to Dev finds nothing to carry.
    repository.AddVersion("Dev", "Main", "same.c", "s2");
    ASSERT_TRUE(repository.Merge("Main", "Dev", {"Main/same.c"}, false, Choice{}, false, {},
                                 entries, status, text));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].outcome, Entry::kUnchanged);
    entries.clear();
    ASSERT_TRUE(repository.Merge("Dev", "Main", {"Main/same.c"}, false, Choice{}, false,
                                 {"Main/same.c"}, entries, status, text));
    // A held file is still reported as carried, although the target keeps its single version; the
    // outcome alone does not prove that a version was added.
    EXPECT_EQ(entries[0].outcome, Entry::kCarried);
    EXPECT_EQ(Versions(repository, "Main", "Main/same.c"), 1u);

    EXPECT_FALSE(repository.Merge("Dev", "Main", {"Main/none.c"}, false, Choice{}, false, {},
                                  entries, status, text));
    // The status tells the two refusals apart: an unknown file gives kRecordNotFound, an unknown
    // target branch kInvalidBranch.
    EXPECT_EQ(status, cmdstat::kRecordNotFound);
    EXPECT_FALSE(repository.Merge("Dev", "Gone", {"Main"}, false, Choice{}, false, {}, entries,
                                  status, text));
    EXPECT_EQ(status, cmdstat::kInvalidBranch);
}

}  // namespace
