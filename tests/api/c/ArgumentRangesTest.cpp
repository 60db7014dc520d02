// Every enum and flag parameter of the exported functions is checked as the int the caller
// passed before anything uses it: a value outside its range fails with -100, a detail that
// names the parameter, and nothing sent to the server.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"
#include "tests/api/c/ApiTestSession.h"
#include "tests/api/c/OutOfRangeArguments.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerLogin.h"
#include "testserver/TestServerStandIn.h"

namespace {

TEST(ArgumentRanges, EveryEnumAndFlagOutsideItsRangeIsRefused) {
    TestServerStandIn standIn;
    TestServer& server = standIn.server;
    standIn.login.AddUser({"alice", "secret", false});
    ASSERT_TRUE(server.Start());
    VLMXContext context;
    ASSERT_EQ(api_test::Connect(context, server.GetPort(), "alice", "secret"), VLMX_OK);
    context.mainline = "Mainline";
    context.branch = "Mainline";

    size_t count = 0;
    const OutOfRangeCase* cases = OutOfRangeCases(&count);
    const size_t received = server.GetReceived().size();
    for (size_t k = 0; k < count; ++k) {
        const OutOfRangeCase& c = cases[k];
        for (int value : {c.low - 1, c.high + 1, 99, INT_MIN, INT_MAX}) {
            SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(value));
            EXPECT_EQ(c.call(&context, value), VLMX_ERR_INVALID_PARAMETER);
            EXPECT_STREQ(GetLastErrorDetail().GetText(), c.detail);
        }
    }
    EXPECT_EQ(server.GetReceived().size(), received) << "nothing reached the server";
    vlmx_disconnect(&context);
    server.Stop();
}

}  // namespace
