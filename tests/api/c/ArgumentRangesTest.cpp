// Every enum parameter of the exported functions is checked as the int the caller passed
// before anything uses it: a value outside its range fails with -100, a detail that names the
// parameter, and nothing sent to the server. A flag is never refused: any value but 0 does what
// 1 does.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"
#include "tests/api/c/ApiTestSession.h"
#include "tests/api/c/OutOfRangeArguments.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerLogin.h"
#include "testserver/TestServerStandIn.h"

namespace {

class ArgumentRanges : public ::testing::Test {
protected:
    void SetUp() override {
        standIn.login.AddUser({"alice", "secret", false});
        ASSERT_TRUE(server.Start());
        ASSERT_EQ(api_test::Connect(context, server.GetPort(), "alice", "secret"), VLMX_OK);
        context.mainline = "Mainline";
        context.branch = "Mainline";
    }
    void TearDown() override {
        vlmx_disconnect(&context);
        server.Stop();
    }

    TestServerStandIn standIn;
    TestServer& server = standIn.server;
    VLMXContext context{};
};

// What one call did: its code, its detail and the requests the server received (without the
// per-message echo value, with a bundle's sub-requests).
struct Outcome {
    int code = 0;
    std::string detail;
    std::vector<std::vector<uint8_t>> requests;
};

void AddRequests(const std::vector<ReceivedMessage>& received,
                 std::vector<std::vector<uint8_t>>& out) {
    // The frame's kind byte and the echo value differ from message to message.
    constexpr size_t kEchoEnd = 5;
    for (const ReceivedMessage& m : received) {
        out.emplace_back(m.bytes.size() > kEchoEnd ? m.bytes.begin() + kEchoEnd : m.bytes.end(),
                         m.bytes.end());
        AddRequests(m.subRequests, out);
    }
}

TEST_F(ArgumentRanges, EveryFlagThatIsNotZeroIsTrue) {
    size_t count = 0;
    const FlagCase* cases = FlagCases(&count);
    const auto run = [&](const FlagCase& c, int value) {
        server.ClearReceived();
        Outcome outcome;
        outcome.code = c.call(&context, value);
        outcome.detail = GetLastErrorDetail().GetText();
        AddRequests(server.GetReceived(), outcome.requests);
        return outcome;
    };
    for (size_t k = 0; k < count; ++k) {
        const FlagCase& c = cases[k];
        const Outcome asOne = run(c, 1);
        EXPECT_NE(asOne.code, VLMX_ERR_INVALID_PARAMETER) << c.name << ": " << asOne.detail;
        // 256 would be 0 if the value were narrowed to a byte before it is tested.
        for (int value : {2, -1, 256, 0x40, INT_MIN, INT_MAX}) {
            SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(value));
            // A call that made something (a label) may find it there the second time: the
            // requests show what the flag was read as.
            const Outcome outcome = run(c, value);
            EXPECT_NE(outcome.code, VLMX_ERR_INVALID_PARAMETER) << outcome.detail;
            EXPECT_TRUE(outcome.requests == asOne.requests) << "other requests were sent";
        }
    }
}

TEST_F(ArgumentRanges, EveryEnumOutsideItsRangeIsRefused) {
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
}

}  // namespace
