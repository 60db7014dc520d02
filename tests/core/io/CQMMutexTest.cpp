#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/io/CQMMutex.h"

namespace {

TEST(CQMMutexMgr, WithoutMutexLockFails) {
    CQMMutexMgr lock(nullptr);
    EXPECT_FALSE(lock.Lock());
    EXPECT_FALSE(lock.IsHeld());
}

TEST(CQMMutexMgr, HoldsForItsLifetimeAndReleasesOnce) {
    CQMMutex mutex("test");
    EXPECT_STREQ(mutex.GetLabel(), "test");
    std::atomic<int> seen{-1};
    std::atomic<int> value{0};
    std::thread other;
    {
        CQMMutexMgr lock(&mutex);
        ASSERT_TRUE(lock.Lock());
        EXPECT_TRUE(lock.Lock());  // the second call neither waits nor adds a hold
        // The mutex is recursive: the holding thread may take it again.
        {
            CQMMutexMgr nested(&mutex);
            EXPECT_TRUE(nested.Lock());
        }
        other = std::thread([&] {
            CQMMutexMgr theirs(&mutex);
            if (theirs.Lock()) seen = value.load();
        });
        // Give the other thread the chance to get in wrongly; a working lock keeps it out
        // whatever the timing.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        value = 1;
    }
    other.join();
    // Had the lock been released more or fewer times than taken, the other thread would have
    // entered early (seeing 0) or never.
    EXPECT_EQ(seen.load(), 1);
}

// A holder that ends without releasing the mutex: the next lock fails instead of waiting for
// ever, yet keeps everyone else out until it goes (a caller that carries on is still alone),
// and every lock after it, on any thread, takes the mutex.
TEST(CQMMutexMgr, ALockOnAMutexWhoseHolderEndedFailsOnceAndFreesIt) {
    CQMMutex mutex("test");
    std::thread holder([&] {
        // Taken twice, the second time recursively, and never released.
        ASSERT_EQ(mutex.Acquire(), CQMMutex::Wait::Taken);
        ASSERT_EQ(mutex.Acquire(), CQMMutex::Wait::Taken);
    });
    holder.join();
    std::atomic<bool> entered{false};
    std::thread waiting;
    {
        CQMMutexMgr lock(&mutex);
        EXPECT_FALSE(lock.Lock());
        EXPECT_TRUE(lock.IsHeld());
        EXPECT_FALSE(lock.Lock()) << "the second call answers the same";
        waiting = std::thread([&] {
            CQMMutexMgr theirs(&mutex);
            entered = theirs.Lock();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_FALSE(entered.load());
    }
    waiting.join();
    EXPECT_TRUE(entered.load());
    {
        CQMMutexMgr lock(&mutex);
        EXPECT_TRUE(lock.Lock());
    }
    bool taken = false;
    std::thread other([&] {
        CQMMutexMgr theirs(&mutex);
        taken = theirs.Lock();
    });
    other.join();
    EXPECT_TRUE(taken);
}

}  // namespace
