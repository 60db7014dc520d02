// Which listing entries become records: counted by the test that picks them, whether the answer
// names the listed repository (in any case) or not, and whatever it holds removed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/c/ListingEntries.h"

namespace {

// Builds small lists in memory from path and name pairs, runs the two entry filters over them and
// compares what they pick as plain strings. MakeList turns the table rows into list entries, and
// Names turns the picked entries back into text, so the order of the result is checked too. The
// filters return bare pointers, which is why each test keeps its list in a variable until the
// comparison is done.
struct Entry {
    const char* path;
    const char* name;  // nullptr: a repository entry
    uint32_t flags = 0;
};

std::unique_ptr<CSCMFileList> MakeList(const std::vector<Entry>& entries) {
    auto list = std::make_unique<CSCMFileList>();
    for (const Entry& e : entries) {
        auto entry = std::make_unique<CSCMFileListObj>();
        entry->repositoryPath.SetFromUtf8Text(e.path);
        entry->name.SetFromUtf8Text(e.name ? e.name : "");
        // The repository flag follows from the missing name, and a row's own flags, such as
        // kFileListRemoved, are kept beside it.
        entry->flags = e.flags | (e.name ? 0u : uint32_t(kFileListSubRepository));
        list->Append(std::move(entry));
    }
    return list;
}

std::vector<std::string> Names(const std::vector<const CSCMFileListObj*>& entries) {
    std::vector<std::string> out;
    for (const CSCMFileListObj* e : entries) {
        // A file reads as path, slash and name, "Main/src/a.c"; a repository entry is its path
        // alone.
        out.push_back(std::string(e->repositoryPath.GetText()) +
                      (e->IsFile() ? std::string("/") + e->name.GetText() : ""));
    }
    return out;
}

// The listed repository's own entry has to be recognised by its path, not by being first: "no own
// entry" keeps both children, the first one included, while MAIN/Src is dropped when Main/src is
// listed.
TEST(ListingEntries, ChildRepositoriesWithAndWithoutTheListedOne) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::vector<std::string> children;
    };
    const Case cases[] = {
        {"own entry first", {{"Main/src", nullptr}, {"Main/src/a", nullptr}}, {"Main/src/a"}},
        {"own entry in another case",
         {{"MAIN/Src", nullptr}, {"Main/src/a", nullptr}},
         {"Main/src/a"}},
        {"no own entry",
         {{"Main/src/a", nullptr}, {"Main/src/b", nullptr}},
         {"Main/src/a", "Main/src/b"}},
        {"only the own entry", {{"Main/src", nullptr}}, {}},
        {"nothing", {}, {}},
        {"removed child", {{"Main/src", nullptr}, {"Main/src/old", nullptr, kFileListRemoved}}, {}},
        {"files between",
         {{"Main/src", nullptr}, {"Main/src", "x.c"}, {"Main/src/a", nullptr}},
         {"Main/src/a"}},
    };
    CQMString listed;
    listed.SetFromUtf8Text("Main/src");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = MakeList(c.entries);
        EXPECT_EQ(Names(ChildRepositoryEntries(*list, listed)), c.children);
    }
}

// Two of the five entries remain: the shared file still counts as live, while the removed file and
// both repository entries are left out.
TEST(ListingEntries, LiveFilesOnly) {
    const auto list = MakeList({{"Main/src", nullptr},
                                {"Main/src", "a.c"},
                                {"Main/src", "gone.c", kFileListRemoved},
                                {"Main/src", "shared.c", kFileListShared},
                                {"Main/src/sub", nullptr}});
    EXPECT_EQ(Names(LiveFileEntries(*list)),
              (std::vector<std::string>{"Main/src/a.c", "Main/src/shared.c"}));
}

}  // namespace
