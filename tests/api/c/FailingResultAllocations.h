#pragma once
// Makes result allocations fail on cue: while one of these lives, the first `successes`
// allocations succeed and every later one fails.

#include <gtest/gtest.h>

#include <cstdlib>

#include "api/c/ResultAllocation.h"

class FailingResultAllocations {
public:
    explicit FailingResultAllocations(int successes) {
        left = successes;
        failed = false;
        previous = SetResultAllocator(Allocate);
    }
    ~FailingResultAllocations() { SetResultAllocator(previous); }
    FailingResultAllocations(const FailingResultAllocations&) = delete;
    FailingResultAllocations& operator=(const FailingResultAllocations&) = delete;

    // Whether any allocation was refused.
    bool Failed() const { return failed; }

    // Runs build (which returns a result code and releases what it built) with the first,
    // second, ... allocation failing until one run needs no more allocations than allowed;
    // each failing run must answer -105. Returns how many allocations the whole build takes.
    template <class Build>
    static int AtEveryPoint(Build&& build) {
        for (int successes = 0;; ++successes) {
            FailingResultAllocations failing(successes);
            const int result = build();
            if (!failing.Failed()) {
                EXPECT_EQ(result, 0);
                return successes;
            }
            EXPECT_EQ(result, -105) << "allocation " << successes + 1 << " failed";
        }
    }

private:
    static void* Allocate(size_t count, size_t size) {
        if (left <= 0) {
            failed = true;
            return nullptr;
        }
        --left;
        return std::calloc(count, size);
    }

    static inline int left = 0;
    static inline bool failed = false;
    ResultAllocator previous = nullptr;
};
