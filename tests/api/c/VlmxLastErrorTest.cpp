// vlmx_get_last_error: the text of a code and the detail of the last call, composed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"

namespace {

// The text, or "(null)" for a NULL result; the block goes back through the library.
std::string LastError(int code) {
    char* text = vlmx_get_last_error(code);
    std::string s = text ? text : "(null)";
    vlmx_free_string(text);
    return s;
}

struct Case {
    int code;
    const char* detail;
    const char* expected;
};

const Case kCases[] = {
    {0, "", "(null)"},
    {0, "Invalid port.", " : [Invalid port.]"},
    {1, "", "Invalid database."},
    {-100, "Invalid port.", "Invalid parameter. : [Invalid port.]"},
    {-101, "Context not intialized.", "Context not intialized."},
    {-102, "", "Unknown error."},
    {-102, "File  Action  Reason\r\n", "Unknown error. : [File  Action  Reason\r\n]"},
    {-103, "", "Unknown error."},
    {-104, "Cookie value in context does not match session cookie for login.",
     "Cookie value in context does not match session cookie for login."},
    {-105, "", "API was unable to malloc memory for result."},
    {-106, "Windows could not create socket subsystem with WSAStartup error: 10091",
     "Unknown error. : [Windows could not create socket subsystem with WSAStartup error: "
     "10091]"},
    {-107, "", "Connecting failed because previous session was still connected."},
    // Server statuses take the status text; a detail that repeats it is not added.
    {52, "", "You already have the file checked out"},
    {52, "You already have the file checked out", "You already have the file checked out"},
    {52, "you already have the file checked out",
     "You already have the file checked out : [you already have the file checked out]"},
    // Codes the library never returns.
    {-99, "", "Unknown error."},
    {-108, "", "Unknown error."},
    {256, "x", "Unknown error. : [x]"},
};

TEST(VlmxGetLastError, ComposesTheCodeTextAndTheDetail) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.code) + " / " + c.detail);
        SetLastErrorDetail(c.detail);
        EXPECT_EQ(LastError(c.code), c.expected);
        // Reading the text leaves the detail for the next reader.
        EXPECT_STREQ(GetLastErrorDetail().GetText(), c.detail);
    }
    ClearLastErrorDetail();
}

}  // namespace
