// A broken rule stops a debug build on the spot, naming where and which; a kept one goes on.

#include <gtest/gtest.h>

#include "core/DebugCheck.h"

namespace {

TEST(DebugCheck, ABrokenRuleStopsTheProcessNamingIt) {
#ifdef NDEBUG
    GTEST_SKIP() << "a build with NDEBUG has no checks";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int evaluated = 0;
    VLMX_DEBUG_CHECK(++evaluated == 1);
    EXPECT_EQ(evaluated, 1) << "a kept rule is looked at once and the code goes on";
    EXPECT_DEATH(VLMX_DEBUG_CHECK(evaluated == 2),
                 "DebugCheckTest\\.cpp:[0-9]+: debug check failed: evaluated == 2");
#endif
}

}  // namespace
