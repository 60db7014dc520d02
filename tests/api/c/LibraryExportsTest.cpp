// libvlmx.so shows only the public functions and the Java native methods, and the public header
// means the same to a C compiler as to a C++ one.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <set>
#include <string>

#include "api/c/vlmx.h"

// Checks the names that the shared library exports in both directions: a list of names must be
// present, and every name found must begin with one of two prefixes. The other two tests compute
// sizes, offsets and error codes in C++ and compare them index by index with the extern arrays
// declared here, whose C linkage lets a C definition supply them. The order of the entries is thus
// the contract between both sides, and an entry added or moved on one side needs the same change
// on the other.
extern "C" const size_t vlmxContextLayoutInC[7];
extern "C" const int vlmxErrorCodesInC[10];
// The bound is left open, so sizeof cannot be applied to this array here; its length comes from
// the count declared next.
extern "C" const size_t vlmxRecordLayoutsInC[];
extern "C" const size_t vlmxRecordLayoutCountInC;

namespace {

// Lets nm print the dynamic symbols that the library defines and collects their names in a set. If
// the pipe cannot be opened the set is empty, and the caller's checks for expected names then
// fail.
std::set<std::string> DefinedDynamicSymbols(const std::string& library) {
    std::set<std::string> names;
    // The single quotes keep a path with spaces together as one shell argument.
    const std::string command = "nm -D --defined-only --format=posix '" + library + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return names;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string name(line);
        // The name is the first field of a posix-format line, so "vlmx_connect T 1a20 40" becomes
        // "vlmx_connect".
        name = name.substr(0, name.find(' '));
        if (!name.empty()) names.insert(name);
    }
    // pclose gives the exit status of the command, so a failing nm is reported as such and not
    // only as missing names.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return names;
}

TEST(LibraryExports, OnlyThePublicFunctions) {
    const std::set<std::string> names = DefinedDynamicSymbols(VLMX_SHARED_LIBRARY_PATH);
    for (const char* expected : {"vlmx_connect",
                                 "vlmx_disconnect",
                                 "vlmx_get_last_error",
                                 "vlmx_free_string",
                                 "vlmx_free_stringlist",
                                 "vlmx_free_file_props",
                                 "vlmx_free_file_propslist",
                                 "vlmx_free_repo_props",
                                 "vlmx_free_repo_propslist",
                                 "vlmx_free_checkoutinfo",
                                 "vlmx_free_checkoutinfo_list",
                                 "vlmx_free_share_info",
                                 "vlmx_free_history_item",
                                 "vlmx_free_history_itemlist",
                                 "vlmx_free_changelist_file",
                                 "vlmx_free_changelist",
                                 "vlmx_free_changelist_list",
                                 "vlmx_free_label",
                                 "vlmx_free_labellist",
                                 "vlmx_free_branch",
                                 "vlmx_free_branchlist",
                                 "vlmx_get_file",
                                 "vlmx_get_file_by_label",
                                 "vlmx_get_file_by_timestamp",
                                 "vlmx_get_repo",
                                 "vlmx_get_repo_by_label",
                                 "vlmx_get_repo_by_timestamp",
                                 "vlmx_list_root_repo",
                                 "vlmx_list_files_in_repo",
                                 "vlmx_list_subrepos",
                                 "vlmx_search_files_by_name",
                                 "vlmx_search_files_by_regex",
                                 "vlmx_search_files_by_checkout_user",
                                 "vlmx_search_files_by_label",
                                 "vlmx_get_mainlines",
                                 "vlmx_get_branches",
                                 "vlmx_get_labels"}) {
        EXPECT_TRUE(names.count(expected)) << expected;
    }
    // The Java binding's native methods are there when the binding is built.
    EXPECT_EQ(names.count("Java_com_orvanta_divarivedaz_api_VLMXAPI_connect"),
              VLMX_WITH_JAVA ? 1u : 0u);
    for (const std::string& name : names) {
        // rfind with position 0 can match only at the start, which makes it a prefix test:
        // "my_vlmx_x" gives npos, not 3.
        const bool exported = name.rfind("vlmx_", 0) == 0 ||
                              name.rfind("Java_com_orvanta_divarivedaz_api_VLMXAPI_", 0) == 0;
        EXPECT_TRUE(exported) << "exported: " << name;
    }
}

TEST(PublicHeader, SameLayoutInCAndCpp) {
    const size_t cpp[] = {
        sizeof(VLMXContext),
        offsetof(VLMXContext, size),
        offsetof(VLMXContext, cookie),
        offsetof(VLMXContext, mainline),
        offsetof(VLMXContext, branch),
        offsetof(VLMXContext, statusCallback),
        offsetof(VLMXContext, callbackData),
    };
    // The index printed on a failure counts through the table above: 0 is the size of the whole
    // structure, 3 the offset of mainline.
    for (size_t k = 0; k < std::size(cpp); ++k) EXPECT_EQ(vlmxContextLayoutInC[k], cpp[k]) << k;
    const int codes[] = {0, 1, -100, -101, -102, -103, -104, -105, -106, -107};
    for (size_t k = 0; k < std::size(codes); ++k) EXPECT_EQ(vlmxErrorCodesInC[k], codes[k]) << k;
}

TEST(PublicHeader, SameRecordLayoutsInCAndCpp) {
// Both macros turn an entry of the included list into one array element with its trailing comma,
// so they must be defined before the include and are removed after it.
#define VLMX_RECORD(type) sizeof(type),
#define VLMX_FIELD(type, field) offsetof(type, field),
    const size_t cpp[] = {
#include "tests/api/c/PublicRecordFields.inc"
    };
#undef VLMX_RECORD
#undef VLMX_FIELD
    // This has to stop the test on a mismatch: the loop below runs to the C++ count and would read
    // past the end of a shorter C array.
    ASSERT_EQ(vlmxRecordLayoutCountInC, std::size(cpp));
    for (size_t k = 0; k < std::size(cpp); ++k) EXPECT_EQ(vlmxRecordLayoutsInC[k], cpp[k]) << k;
}

}  // namespace
