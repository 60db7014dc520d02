#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>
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

void RunOutOfMemory() {
    throw std::bad_alloc();
}

// What a job throws fails that job alone: the thread that waits gets it, the thread goes on
// serving, and a failure no one waited for goes with the object.
TEST(BackgroundWork, AJobThatThrowsFailsThatJobAlone) {
    bool ran = false;
    const struct {
        const char* what;
        std::function<void()> job;
        void (*probe)();
        bool bad_alloc;  // else a std::runtime_error
        bool ran;        // the job's own body ran
    } cases[] = {
        {"the job runs out of memory", RunOutOfMemory, nullptr, true, false},
        {"the job throws something else", [] { throw std::runtime_error("x"); }, nullptr, false,
         false},
        {"the probe of the tests fails before the job", [&ran] { ran = true; }, RunOutOfMemory,
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ran = false;
        BackgroundWork work;
        BackgroundWork::SetJobProbe(c.probe);
        ASSERT_TRUE(work.Start(c.job));
        const std::exception_ptr failure = work.Wait();
        BackgroundWork::SetJobProbe(nullptr);
        ASSERT_NE(failure, nullptr);
        bool outOfMemory = false;
        try {
            std::rethrow_exception(failure);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(outOfMemory, c.bad_alloc);
        EXPECT_EQ(ran, c.ran);

        ASSERT_TRUE(work.Start([&ran] { ran = true; }));
        EXPECT_EQ(work.Wait(), nullptr);
        EXPECT_TRUE(ran);
        ASSERT_TRUE(work.Start(c.job));  // never waited for
    }
}

}  // namespace
