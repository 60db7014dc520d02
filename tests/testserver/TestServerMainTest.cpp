/*
 * Runs a table of command lines through the argument parser, checking the parsed values on success
 * and the usage text on failure.
 */
#include <gtest/gtest.h>

#include <vector>

#include "testserver/TestServerMain.h"

namespace {

TEST(TestServerMain, Arguments) {
    const struct {
        std::vector<const char*> argv;
        bool ok;
        uint16_t port;
        const char* seed;
    } cases[] = {
        {{"x", "--port", "4711"}, true, 4711, ""},
        {{"x", "--port", "0", "--seed", "/tmp/seed"}, true, 0, "/tmp/seed"},
        {{"x", "--seed", "/s", "--port", "65535"}, true, 65535, "/s"},
        {{"x"}, false, 0, ""},
        {{"x", "--port"}, false, 0, ""},
        {{"x", "--port", "65536"}, false, 0, ""},
        {{"x", "--port", "12a"}, false, 0, ""},
        {{"x", "--port", "1", "--verbose"}, false, 0, ""},
    };
    for (const auto& c : cases) {
        TestServerArguments parsed;
        std::string error;
        const bool ok = ParseTestServerArguments(int(c.argv.size()), c.argv.data(), parsed, error);
        EXPECT_EQ(ok, c.ok) << c.argv.size();
        // The parsed values are compared only after success; a failed parse promises nothing but
        // the error text.
        if (ok) {
            EXPECT_EQ(parsed.port, c.port);
            EXPECT_EQ(parsed.seedDirectory, c.seed);
        } else {
            EXPECT_EQ(error, "usage: vlmx-testserver --port N [--seed DIR]");
        }
    }
}

}  // namespace
