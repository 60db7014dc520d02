#include <gtest/gtest.h>

#include <memory>

#include "model/CSCMCloakedRepoList.h"

namespace {

TEST(CSCMCloakedRepoList, EntryCoversItsPathAndWhatLiesBelow) {
    CSCMCloakedRepoList list;
    EXPECT_FALSE(list.IsRepositoryCloaked("main", "A/B", "anna"));
    EXPECT_FALSE(list.IsRepositoryCloaked("", "", ""));

    list.Append(std::make_unique<CloakedRepoEntry>("main", "A/B", "anna"));
    struct Case {
        const char* branch;
        const char* path;
        const char* user;
        bool cloaked;
    };
    const Case cases[] = {
        {"main", "A/B", "anna", true},
        {"main", "/A/B/", "anna", true},
        {"main", "A/B/C", "anna", true},
        {"main", "A/B\\", "anna", true},   // a trailing backslash is trimmed
        {"main", "\\/A/B", "anna", true},  // so are leading ones of either kind
        {"MAIN", "A/B", "Anna", true},     // branch and user ignore case
        {"main", "A/BC", "anna", false},
        {"main", "A", "anna", false},
        {"main", "a/b", "anna", false},     // the path keeps its case
        {"main", "A/B\\C", "anna", false},  // a backslash inside is a byte, not a separator
        {"dev", "A/B", "anna", false},
        {"main", "A/B", "bert", false},
        {"main", "", "anna", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.branch) + " " + c.path + " " + c.user);
        EXPECT_EQ(list.IsRepositoryCloaked(c.branch, c.path, c.user), c.cloaked);
    }
}

}  // namespace
