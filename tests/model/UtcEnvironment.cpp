// Every model test runs with TZ=UTC: the relative dates of custom fields step days, weeks,
// months and years in local clock time, which would otherwise follow the host's zone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class UtcEnvironment : public testing::Environment {
public:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

[[maybe_unused]] testing::Environment* const kUtc =
    testing::AddGlobalTestEnvironment(new UtcEnvironment);

}  // namespace
