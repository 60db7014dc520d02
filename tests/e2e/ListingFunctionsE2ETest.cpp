// The listing, search and label-list functions of the C interface against the stand-in: the
// records they build, what they leave out, the rule tree the searches send, the argument and
// cookie checks, and the branch tree and label filters.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "api/c/vlmx.h"
#include "messages/BranchAdminMessages.h"
#include "messages/BranchMessages.h"
#include "messages/FileListMessages.h"
#include "messages/MainlineMessages.h"
#include "model/CSCMBranch.h"
#include "model/CSCMMatchRules.h"
#include "model/CSCMNamedFilter.h"
#include "tests/e2e/StandInFixture.h"

namespace {

using namespace e2e;

// Dates in the repository count seconds from a different origin than Unix time, so the epoch
// offset is added here. The C records are expected with it taken off again: a check-in at kCheckin
// + 60 is read back as 1700000060.
constexpr double kCheckin = COVDateTime::kUnixEpoch + 1700000000.0;

// The names of a file array as "repository/name", released afterwards.
std::set<std::string> FileNames(VLMXFile** files, int count) {
    // A set drops order and duplicates, so a test that cares about the number of records checks
    // count before calling this. Null entries are skipped. The names are copied before the array
    // is released, and after the call the caller must not touch files or any record taken from it.
    std::set<std::string> out;
    for (int k = 0; k < count; ++k) {
        if (files[k]) out.insert(std::string(files[k]->repository) + "/" + files[k]->name);
    }
    vlmx_free_file_propslist(files, count);
    return out;
}

CSCMBranch MakeBranch(int32_t id, uint32_t parent, const char* name, uint16_t type,
                      uint32_t flags = 0, uint32_t owner = 0, const char* root = "Main") {
    CSCMBranch b;
    b.SetId(id);
    b.parent = parent;
    b.name.SetFromUtf8Text(name);
    b.type = type;
    b.attributes = flags;
    b.owner = owner;
    b.createdFromPath.SetFromUtf8Text(id == 0 ? "" : root);
    return b;
}

// Fills one mainline and connects to it before each test. The tests call the C functions through
// context, receive records in files and count, release them with the matching vlmx_free function,
// and then look at what the server got. Several tests change fields of context in place, so the
// order of the calls within a test matters.
class ListingFunctionsE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        // The second version of a.c gets no modification time of its own, and its 11 bytes ("int a
        // = 2;" and a newline) are the size the listing has to report. The file therefore shows
        // whether a record describes the newest version or the first.
        repository.AddVersion("Main", "Main/src", "a.c", "int a;\n", kCheckin, kCheckin - 60);
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 2;\n", kCheckin + 60);
        repository.AddVersion("Main", "Main/src", "b.h", "#pragma once\n", kCheckin);
        // Added and then removed, so that the branch holds an entry which matches "*.c" but must
        // not turn up in listings or searches.
        repository.AddVersion("Main", "Main/src", "gone.c", "x", kCheckin);
        repository.Remove("Main", "Main/src", "gone.c");
        repository.AddVersion("Main", "Main/src/sub", "s.c", "int s;\n", kCheckin);
        repository.AddVersion("Main", "Main/src/lib", "l.c", "int l;\n", kCheckin);
        repository.AddVersion("Main", "Main/doc", "notes.txt", "hi\n", kCheckin);
        // This is the only check-out in the branch, so a search for "bob" and one for "*" must
        // both find exactly b.h.
        repository.CheckOut("Main", "Main/src", "b.h", "bob");
        repository.Label("Main", "Main/src/sub", "s.c", 1, "REL1");
        // The branch tests hang their children below this record by giving 0 as the parent.
        listings.AddBranch("Main", MakeBranch(0, 0, "Main", kBranchBaseline));
        // The assertion after this line is fatal, and Google Test skips the body of a test whose
        // SetUp failed fatally. The tests can therefore use context without checking the
        // connection again.
        context = &Connect();
        ASSERT_EQ(connectResult, VLMX_OK) << LastError(connectResult);
    }

    VLMXContext* context = nullptr;
    VLMXFile** files = nullptr;
    // Starts at -1 so that a function which leaves the count untouched is not mistaken for one
    // that reported an empty list.
    int count = -1;
};

TEST_F(ListingFunctionsE2E, FilesOfARepositoryAreItsLiveFilesOnly) {
    // A server that shows removed files: the removed entry and the sub-repositories stay out.
    repository.ListRemovedFiles(true);
    // a.c shared into Main/doc as well.
    repository.VisitBranch("Main", [](RepositoryFolders& folders) {
        // The same file entry now stands in two repositories. That is what turns isShared to 1 for
        // a.c, while b.h, present in one repository only, stays at 0.
        folders.at("Main/doc").files["a.c"] = folders.at("Main/src").files.at("a.c");
    });
    ASSERT_EQ(vlmx_list_files_in_repo(context, "Main/src", &files, &count), VLMX_OK)
        << LastError(1);
    // Fatal, because the lines below index files[0] and files[1].
    ASSERT_EQ(count, 2);
    const VLMXFile* a = files[0];
    ASSERT_NE(a, nullptr);
    // The record carries the size of its own structure.
    EXPECT_EQ(a->size, sizeof(VLMXFile));
    EXPECT_STREQ(a->branch, "Main");
    EXPECT_STREQ(a->repository, "Main/src");
    EXPECT_STREQ(a->name, "a.c");
    EXPECT_EQ(a->version, 2u);
    EXPECT_EQ(a->fileSize, 11);
    EXPECT_EQ(a->fileType, 2);
    // The expected value is 1700000060: the check-in of version 2 without the epoch offset.
    // Version 1 would give 1700000000.
    EXPECT_EQ(a->lastCheckedIn, int64_t(kCheckin + 60 - COVDateTime::kUnixEpoch));
    EXPECT_EQ(a->lastModified, a->lastCheckedIn - 1);
    EXPECT_EQ(a->isShared, 1);
    // A plain listing leaves the state out as a null pointer and does not supply an empty text.
    EXPECT_EQ(a->state, nullptr);
    EXPECT_EQ(files[1]->isShared, 0);
    // FileNames releases the array, so the pointer a is dead from here on. Checks on single
    // records have to stay above this line.
    EXPECT_EQ(FileNames(files, count), (std::set<std::string>{"Main/src/a.c", "Main/src/b.h"}));
    // A repository listing has to use the plain file list request; the filtered one belongs to the
    // searches.
    EXPECT_EQ(CountOf(CSCMRequestGetFilteredFileList::kTypeId), 0u);

    // A name without "/" is a repository below the root.
    files = nullptr;
    ASSERT_EQ(vlmx_list_files_in_repo(context, "Main", &files, &count), VLMX_OK) << LastError(1);
    EXPECT_EQ(count, 0);
    // Main itself holds only sub-repositories, so the list is empty. It is still handed to the
    // release function, which has to accept a count of 0.
    vlmx_free_file_propslist(files, count);

    // The function returns 1, and the message is fetched with that same code.
    EXPECT_EQ(vlmx_list_files_in_repo(context, "Main/nope", &files, &count), 1);
    EXPECT_NE(LastError(1).find("Unable to find repository Main/nope in the branch Main."),
              std::string::npos)
        << LastError(1);
}

TEST_F(ListingFunctionsE2E, SubRepositoriesNeverIncludeTheListedOne) {
    VLMXRepo** repos = nullptr;
    // The server spells the listed repository its own way: it is still left out.
    ASSERT_EQ(vlmx_list_subrepos(context, "/main/SRC/", &repos, &count), VLMX_OK) << LastError(1);
    // Main/src has two children, sub and lib. A count of 3 would mean that the listed repository
    // was returned among its own children, because its spelling "/main/SRC/" differs from the
    // stored path in case and separators.
    ASSERT_EQ(count, 2);
    std::set<std::string> paths;
    for (int k = 0; k < count; ++k) {
        ASSERT_NE(repos[k], nullptr);
        EXPECT_STREQ(repos[k]->branch, "Main");
        EXPECT_EQ(repos[k]->comment, nullptr);
        // The listing does not determine these totals. They are expected as -1, which a caller can
        // tell from a real total of 0.
        EXPECT_EQ(repos[k]->totalFiles, -1);
        EXPECT_EQ(repos[k]->removedSubRepos, -1);
        // The path is copied into a string here because the release after the loop ends the life
        // of the records.
        paths.insert(repos[k]->repository);
    }
    vlmx_free_repo_propslist(repos, count);
    EXPECT_EQ(paths, (std::set<std::string>{"Main/src/lib", "Main/src/sub"}));

    repos = nullptr;
    ASSERT_EQ(vlmx_list_subrepos(context, "Main/doc", &repos, &count), VLMX_OK) << LastError(1);
    // A repository without children is a success with count 0, unlike the unknown repository
    // below, which fails with 1.
    EXPECT_EQ(count, 0);
    vlmx_free_repo_propslist(repos, count);

    // The detail speaks of a repository, never of a mainline.
    EXPECT_EQ(vlmx_list_subrepos(context, "Nope", &repos, &count), 1);
    EXPECT_NE(LastError(1).find("Unable to find repository Nope with branch Main."),
              std::string::npos)
        << LastError(1);
}

TEST_F(ListingFunctionsE2E, SearchesFindFilesOfTheWholeBranch) {
    // The four search functions share one signature, so a plain function pointer is enough to run
    // them all through the same loop.
    struct Case {
        const char* name;
        int (*search)(VLMXContext*, const char*, VLMXFile***, int*);
        const char* text;
        std::set<std::string> found;
    };
    // No case names a repository, so each search must cover the whole tree below Main. In the
    // first, "*.c" finds the three live C files in three repositories and omits gone.c, which
    // matches but was removed. In the second, the text is \/l.c once the C++ escape is resolved;
    // both leading separators are dropped and l.c is searched for.
    const Case cases[] = {
        {"wildcard",
         vlmx_search_files_by_name,
         "*.c",
         {"Main/src/a.c", "Main/src/sub/s.c", "Main/src/lib/l.c"}},
        {"backslash and leading separators",
         vlmx_search_files_by_name,
         "\\/l.c",
         {"Main/src/lib/l.c"}},
        {"regular expression",
         vlmx_search_files_by_regex,
         "^[ab]\\.",
         {"Main/src/a.c", "Main/src/b.h"}},
        {"expression unchanged", vlmx_search_files_by_regex, "a\\.c$", {"Main/src/a.c"}},
        {"checkout user", vlmx_search_files_by_checkout_user, "bob", {"Main/src/b.h"}},
        {"anyone's check-out", vlmx_search_files_by_checkout_user, "*", {"Main/src/b.h"}},
        {"label", vlmx_search_files_by_label, "REL1", {"Main/src/sub/s.c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // FileNames released the array of the previous round, so the pointer is reset before it is
        // passed in again.
        files = nullptr;
        ASSERT_EQ(c.search(context, c.text, &files, &count), VLMX_OK) << LastError(1);
        EXPECT_EQ(FileNames(files, count), c.found);
    }

    // What the label search sends: one label rule, no name rule, the whole tree.
    ASSERT_EQ(vlmx_search_files_by_label(context, "REL1", &files, &count), VLMX_OK);
    vlmx_free_file_propslist(files, count);
    std::unique_ptr<CSCMNamedFilter> filter = standIn.search.LastFilter();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->recursive, 1);
    // Must hold before RuleAt is used. Rule positions start at 1, so with one rule the only valid
    // index is 1.
    ASSERT_EQ(filter->rules.GetCount(), 1u);
    // The cast checks the class of the rule: a label condition sent as a file name rule would give
    // null and fail the next line.
    auto* label = dynamic_cast<CSCMLabelMatchRule*>(filter->rules.RuleAt(1));
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->pattern.GetText(), "REL1");
    EXPECT_EQ(label->doesMatch, 1);
    EXPECT_EQ(label->regularExpression, 0);
    EXPECT_EQ(label->matchCase, 0);
    // The check-out search alone is a plain listing with the check-out filter.
    server.ClearReceived();
    ASSERT_EQ(vlmx_search_files_by_checkout_user(context, "bob", &files, &count), VLMX_OK);
    vlmx_free_file_propslist(files, count);
    // The loop above already sent filtered requests, so these two counts only mean something
    // because the received messages were cleared before the call.
    EXPECT_EQ(CountOf(CSCMRequestGetFilteredFileList::kTypeId), 0u);
    EXPECT_EQ(CountOf(CSCMRequestGetFileList::kTypeId), 1u);
}

TEST_F(ListingFunctionsE2E, ARegularExpressionIsCheckedAndMatchedInBoundedTime) {
    // Clears what connecting sent, so that the count of 0 below speaks for the rejected expression
    // alone.
    server.ClearReceived();
    files = nullptr;
    // The pattern has four characters and its group is never closed. Positions count from 1, so
    // the missing parenthesis is reported at byte 5, just behind the end. The expression is
    // rejected as an invalid parameter before a search is sent, and files keeps its null value.
    EXPECT_EQ(vlmx_search_files_by_regex(context, "(a|b", &files, &count),
              VLMX_ERR_INVALID_PARAMETER);
    EXPECT_NE(LastError(-100).find("The regular expression \"(a|b\" is not valid: missing ) at "
                                   "byte 5."),
              std::string::npos)
        << LastError(-100);
    EXPECT_EQ(CountOf(CSCMRequestGetFilteredFileList::kTypeId), 0u);
    EXPECT_EQ(files, nullptr);

    // A pattern that makes backtracking matchers run for ages, over a long name.
    repository.AddVersion("Main", "Main/src", std::string(200, 'a') + "!", "x", kCheckin);
    // The steady clock does not jump when the system time is set, so the measured span is
    // reliable.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(vlmx_search_files_by_regex(context, "^(a|aa)+$", &files, &count), VLMX_OK)
        << LastError(1);
    // The name is 200 times "a" followed by "!", so the pattern fails at the last character. The
    // ways to split 200 letters into "a" and "aa" grow like the Fibonacci numbers, and a matcher
    // trying them one by one would not finish. Ten seconds leaves ample room for a slow machine
    // while still catching that.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // Success with an empty list: a search that finds nothing is not an error.
    EXPECT_EQ(FileNames(files, count), std::set<std::string>{});
}

TEST_F(ListingFunctionsE2E, ArgumentsAndCookies) {
    // The functions take different arguments, so each case wraps its call in a closure. The
    // closures capture by reference and use the files and count of the fixture.
    struct Case {
        const char* name;
        std::function<int()> call;
        int expected;
        const char* detail;
    };
    // Kept because the second half of the test overwrites the cookie in the context and has to
    // know the value the connection really has.
    const int32_t live = context->cookie;
    server.ClearReceived();
    // The cases also fix the order of the checks. "null label" passes a null context as well and
    // still expects -100 with the label message, so the label is checked before the context. Only
    // "null context", whose other arguments are all valid, gets -101.
    const Case cases[] = {
        {"empty user",
         [&] { return vlmx_search_files_by_checkout_user(context, "", &files, &count); }, -100,
         "Username parameter not defined."},
        {"null label", [&] { return vlmx_search_files_by_label(nullptr, nullptr, &files, &count); },
         -100, "Label parameter not defined."},
        {"no count", [&] { return vlmx_search_files_by_name(context, "*.c", &files, nullptr); },
         -100, "Number of file properties parameter not defined."},
        {"no array", [&] { return vlmx_list_subrepos(context, "Main/src", nullptr, &count); }, -100,
         "Subrepository properties list not defined."},
        {"no mainline array", [&] { return vlmx_get_mainlines(context, nullptr, &count); }, -100,
         "Invalid parameter."},
        {"no branch array", [&] { return vlmx_get_branches(context, 2, nullptr, &count); }, -100,
         "Invalid parameter."},
        {"null context",
         [&] { return vlmx_list_files_in_repo(nullptr, "Main/src", &files, &count); }, -101,
         "Context not intialized."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The returned code is kept because the error text is looked up by it.
        const int code = c.call();
        EXPECT_EQ(code, c.expected);
        EXPECT_NE(LastError(code).find(c.detail), std::string::npos) << LastError(code);
    }
    // Nothing was listed (the search by name looked its root repository up first).
    EXPECT_EQ(CountOf(CSCMRequestGetFileList::kTypeId), 0u);
    EXPECT_EQ(CountOf(CSCMRequestGetFilteredFileList::kTypeId), 0u);
    EXPECT_EQ(CountOf(CSCMRequestGetBaseRepositoryList::kTypeId), 0u);
    EXPECT_EQ(CountOf(CSCMRequestGetBranchList::kTypeId), 0u);

    // A stale cookie: the label search puts the live one back, the name search does not.
    context->cookie = live + 1;
    EXPECT_EQ(vlmx_search_files_by_name(context, "*.c", &files, &count), -104);
    // The cookie is still one too high here, which is what makes the next call start from a stale
    // value too.
    EXPECT_EQ(context->cookie, live + 1);
    EXPECT_EQ(vlmx_search_files_by_label(context, "REL1", &files, &count), -104);
    EXPECT_EQ(context->cookie, live);
    // The label search has just restored the cookie, so it has to be spoiled again for the
    // check-out search.
    context->cookie = live + 1;
    // Two things are wrong at once, the empty user and the cookie. The argument error -100 wins
    // over -104, and the cookie is nevertheless put right.
    EXPECT_EQ(vlmx_search_files_by_checkout_user(context, "", &files, &count), -100);
    EXPECT_EQ(context->cookie, live);
    files = nullptr;
    // With the restored cookie the same context works again, so the refused calls did not end the
    // connection.
    ASSERT_EQ(vlmx_search_files_by_label(context, "REL1", &files, &count), VLMX_OK);
    vlmx_free_file_propslist(files, count);
}

TEST_F(ListingFunctionsE2E, MainlinesAreTheActiveOnes) {
    listings.AddMainline("Main");
    // The second argument marks this mainline as inactive. It is placed between two active ones,
    // so that leaving it out must also close the gap in the array: Web is expected at index 1.
    listings.AddMainline("Old", true);
    listings.AddMainline("Web");
    char** names = nullptr;
    ASSERT_EQ(vlmx_get_mainlines(context, &names, &count), VLMX_OK) << LastError(1);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(names[0], "Main");
    EXPECT_STREQ(names[1], "Web");
    vlmx_free_stringlist(names, count);
}

TEST_F(ListingFunctionsE2E, BranchesAreTheChildrenOfTheContextBranch) {
    // User id 10 is the owner given to ann_ws below. The owner 99 of ghost_ws is left without a
    // user on purpose.
    services.AddUser("ann", "", "", 10);
    listings.AddBranch("Main", MakeBranch(5, 0, "Rel", kBranchBaseline, kBranchFrozen));
    listings.AddBranch("Main",
                       MakeBranch(6, 0, "ann_ws", kBranchWorkspace, kBranchCachedOnDemand, 10));
    listings.AddBranch("Main", MakeBranch(7, 0, "ghost_ws", kBranchWorkspace, kBranchInactive, 99));
    listings.AddBranch("Main", MakeBranch(8, 0, "Secret", kBranchSnapshot, kBranchHidden));
    // This branch is absent from both lists of the mainline's children, also from the one that
    // asks for hidden branches. That separates its flag from kBranchHidden, which the second call
    // does reveal.
    listings.AddBranch("Main", MakeBranch(9, 0, "Never", kBranchBaseline, kBranchNeverListed));
    // The parent is 5, which is Rel, so this is a grandchild of the mainline. It must be missing
    // from the mainline's list and be the only entry of Rel's.
    listings.AddBranch("Main", MakeBranch(12, 5, "Fix", kBranchSnapshot));
    // Only reads the names, in the order of the array. Unlike FileNames it releases nothing,
    // because the records are examined further after the comparison.
    auto names = [&](VLMXBranch** tree, int n) {
        std::vector<std::string> out;
        for (int k = 0; k < n; ++k) out.push_back(tree[k]->name);
        return out;
    };
    using Names = std::vector<std::string>;

    // The mainline is its own parent, never its own child.
    VLMXBranch** tree = nullptr;
    ASSERT_EQ(vlmx_get_branches(context, 0, &tree, &count), VLMX_OK) << LastError(1);
    EXPECT_EQ(names(tree, count), (Names{"Rel", "ann_ws", "ghost_ws"}));
    EXPECT_EQ(tree[0]->branchType, 1);
    EXPECT_EQ(tree[0]->frozen, 1);
    // Rel has the owner id 0, so there is no owner to name and the pointer is null.
    EXPECT_EQ(tree[0]->owner, nullptr);
    EXPECT_STREQ(tree[1]->owner, "ann");
    EXPECT_EQ(tree[1]->cachedOnDemand, 1);
    EXPECT_EQ(tree[1]->active, 1);
    // An owner the user list lacks is an empty text, not NULL.
    ASSERT_NE(tree[2]->owner, nullptr);
    EXPECT_STREQ(tree[2]->owner, "");
    EXPECT_EQ(tree[2]->active, 0);
    vlmx_free_branchlist(tree, count);

    ASSERT_EQ(vlmx_get_branches(context, 1, &tree, &count), VLMX_OK) << LastError(1);
    // With the second argument at 1 the hidden branch joins the list, and the record itself tells
    // that it is hidden.
    EXPECT_EQ(names(tree, count), (Names{"Rel", "ann_ws", "ghost_ws", "Secret"}));
    EXPECT_EQ(tree[3]->hidden, 1);
    vlmx_free_branchlist(tree, count);

    context->branch = "Rel";
    ASSERT_EQ(vlmx_get_branches(context, 0, &tree, &count), VLMX_OK) << LastError(1);
    EXPECT_EQ(names(tree, count), (Names{"Fix"}));
    vlmx_free_branchlist(tree, count);

    // No branch at all: the mainline's own record.
    context->branch = nullptr;
    ASSERT_EQ(vlmx_get_branches(context, 0, &tree, &count), VLMX_OK) << LastError(1);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(tree[0]->name, "Main");
    EXPECT_EQ(tree[0]->isMainline, 1);
    // The mainline is stored with the same kBranchBaseline type as Rel, yet Rel is reported as 1
    // and the mainline as 3. The number in the record therefore depends on more than the stored
    // type.
    EXPECT_EQ(tree[0]->branchType, 3);
    EXPECT_EQ(tree[0]->owner, nullptr);
    vlmx_free_branchlist(tree, count);

    // A branch the server does not know is its error, not the mainline's list.
    context->branch = "Nope";
    // The previous array has been released, so the pointer is cleared; the final check that a
    // failed call leaves it null depends on this.
    tree = nullptr;
    // The function passes the server's own error number through and does not reduce it to the
    // general code 1.
    EXPECT_EQ(vlmx_get_branches(context, 0, &tree, &count), 45);
    EXPECT_NE(LastError(45).find("Nope"), std::string::npos) << LastError(45);
    EXPECT_EQ(tree, nullptr);
}

TEST_F(ListingFunctionsE2E, LabelsPassTheOwnerHiddenAndGlobalFilters) {
    // Labels differ only in a few fields, so the defaults describe an ordinary visible label and
    // each line below names just what is special about it.
    auto stored = [](const char* owner, bool hidden = false, double created = 0) {
        StoredLabel label;
        label.owner = owner;
        label.hidden = hidden;
        label.created = created;
        return label;
    };
    // Created in 1969.
    StoredLabel old = stored("ann", false, COVDateTime::kUnixEpoch - 86400.0);
    old.description = "before the epoch";
    // An empty branch name puts the label on the whole mainline, which its record later shows as
    // "Global for mainline Main".
    ASSERT_TRUE(labels.Add("Main", "", "G1", old));
    // This owner differs from the others in the case of one letter. Filtering by "ann" must
    // therefore drop B1, and filtering by "Ann" must return nothing else.
    ASSERT_TRUE(labels.Add("Main", "Dev", "B1", stored("Ann")));
    ASSERT_TRUE(labels.Add("Main", "Dev", "H1", stored("ann", true)));
    // No branch id, but a branch name of one branch: global in the record, not to the filter.
    StoredLabel noId = stored("ann");
    noId.listedBranchId = 0xFFFFFFFFu;
    ASSERT_TRUE(labels.Add("Main", "Dev", "N1", noId));
    // The words in lower case name no global label.
    StoredLabel lower = stored("ann");
    lower.listedBranchName = "global for mainline Main";
    ASSERT_TRUE(labels.Add("Main", "Dev", "L1", lower));
    // A label of another mainline. No expected list contains it, so each case also checks that the
    // context's mainline limits the result.
    ASSERT_TRUE(labels.Add("Web", "", "W1", stored("ann")));
    // One made through the interface carries its creator.
    ASSERT_EQ(vlmx_create_label(context, "C1", "", 1, 0), VLMX_OK) << LastError(1);

    struct Case {
        const char* name;
        int showHidden;
        const char* owner;
        int global;
        std::vector<std::string> labels;
    };
    // The whole mainline cases keep C1 and G1 only: N1 falls out although its record says global,
    // because it is listed under one branch's name. In "hidden too" the owner filter still
    // applies, so H1, which belongs to "ann", does not appear for "Ann".
    const Case cases[] = {
        {"every owner", 0, nullptr, 0, {"B1", "C1", "G1", "L1", "N1"}},
        {"empty owner", 0, "", 0, {"B1", "C1", "G1", "L1", "N1"}},
        {"owner exactly", 0, "ann", 0, {"C1", "G1", "L1", "N1"}},
        {"hidden too", 1, "Ann", 0, {"B1"}},
        {"hidden of ann", 1, "ann", 0, {"C1", "G1", "H1", "L1", "N1"}},
        {"whole mainline", 0, nullptr, 1, {"C1", "G1"}},
        // A flag is true whenever it is not 0.
        {"hidden of ann, flag 2", 2, "ann", 0, {"C1", "G1", "H1", "L1", "N1"}},
        {"whole mainline, flag -1", 0, nullptr, -1, {"C1", "G1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLMXLabel** list = nullptr;
        ASSERT_EQ(vlmx_get_labels(context, c.showHidden, c.owner, c.global, &list, &count), VLMX_OK)
            << LastError(1);
        std::vector<std::string> got;
        for (int k = 0; k < count; ++k) got.push_back(list[k]->name);
        // Vectors are compared, so the order counts as well. The labels are expected by name: C1
        // was created last and still comes second.
        EXPECT_EQ(got, c.labels);
        vlmx_free_labellist(list, count);
    }

    VLMXLabel** list = nullptr;
    ASSERT_EQ(vlmx_get_labels(context, 0, nullptr, 0, &list, &count), VLMX_OK);
    // The map points into the list and copies no records, so it may be used only until the list is
    // released further down.
    std::map<std::string, const VLMXLabel*> byName;
    for (int k = 0; k < count; ++k) byName[list[k]->name] = list[k];
    // G1 was created a day before the Unix epoch, which would be -86400. The record is expected to
    // hold 4294967295, the largest unsigned 32-bit number. It is not -86400 wrapped to 32 bits,
    // which would be 4294880896.
    EXPECT_EQ(byName["G1"]->created, 4294967295);
    EXPECT_STREQ(byName["G1"]->description, "before the epoch");
    EXPECT_STREQ(byName["G1"]->branchName, "Global for mainline Main");
    EXPECT_EQ(byName["G1"]->global, 1);
    EXPECT_EQ(byName["N1"]->global, 1);
    EXPECT_EQ(byName["L1"]->global, 0);
    EXPECT_EQ(byName["B1"]->global, 0);
    EXPECT_STREQ(byName["B1"]->branchName, "Dev");
    // A label without a description gives a null pointer, whereas G1 above returns its text.
    EXPECT_EQ(byName["B1"]->description, nullptr);
    EXPECT_STREQ(byName["C1"]->owner, "ann");
    // C1 was made during the test, so its time comes from a running clock and only a lower bound
    // can be checked.
    EXPECT_GT(byName["C1"]->created, int64_t(1700000000));
    vlmx_free_labellist(list, count);

    // Without a mainline the call is refused as an invalid parameter. The name is set again below,
    // before the server's refusal is tested, since otherwise this check would answer first.
    context->mainline = nullptr;
    EXPECT_EQ(vlmx_get_labels(context, 0, nullptr, 0, &list, &count), -100);
    EXPECT_NE(LastError(-100).find("Mainline parameter not defined."), std::string::npos)
        << LastError(-100);
    // A refusal of the server: its text after the command's words.
    context->mainline = "Main";
    standIn.Refuse(0x6DA, 16, "The label list is not available.");
    EXPECT_EQ(vlmx_get_labels(context, 0, nullptr, 0, &list, &count), 16);
    EXPECT_NE(LastError(16).find("Error getting labels The label list is not available."),
              std::string::npos)
        << LastError(16);
}

}  // namespace
