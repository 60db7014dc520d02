#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "commands/BackgroundWork.h"

namespace {

// Jobs run one at a time, off the caller's thread, each finished when Wait returns; a job
// started and never waited for still runs before the object is gone.
TEST(BackgroundWork, RunsEachJobOffTheCallersThreadAndWaitsForIt) {
    std::vector<int> done;
    std::thread::id ranOn;
    {
        BackgroundWork work;
        for (int k = 0; k < 100; ++k) {
            ASSERT_TRUE(work.Start([&done, &ranOn, k] {
                ranOn = std::this_thread::get_id();
                done.push_back(k);
            }));
            work.Wait();
            ASSERT_EQ(done.size(), size_t(k) + 1);
            EXPECT_NE(ranOn, std::this_thread::get_id());
        }
        work.Wait();  // nothing running: returns at once
        ASSERT_TRUE(work.Start([&done] { done.push_back(100); }));
    }
    EXPECT_EQ(done.size(), 101u);
    EXPECT_EQ(done.back(), 100);
}

}  // namespace
