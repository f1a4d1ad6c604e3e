// SPDX-License-Identifier: GPL-3.0-or-later
// Helper threads that may not start, and what they throw.
#include "engine/common/worker_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>

namespace tessmark {
namespace {

TEST(WorkerThreads, StartsWhatTheSystemLetsStart) {
    struct Case {
        int startsBeforeFailing;  // -1: none fail
        std::size_t asked, started;
    };
    for (const Case c : {Case{-1, 7, 7}, Case{1, 7, 1}, Case{0, 7, 0}, Case{3, 2, 2}}) {
        SCOPED_TRACE(c.startsBeforeFailing);
        std::atomic<int> ran{0};
        const std::function<void()> work = [&ran] { ++ran; };
        FailThreadStartsAfter(c.startsBeforeFailing);
        WorkerThreads pool;
        EXPECT_EQ(pool.Start(c.asked, work), c.started);
        FailThreadStartsAfter(-1);
        pool.Join();
        EXPECT_EQ(ran.load(), static_cast<int>(c.started));
    }
}

// What a worker throws reaches Join's caller (the first of several), and
// the pool can be joined again afterwards without it.
TEST(WorkerThreads, JoinThrowsWhatAWorkerThrew) {
    WorkerThreads pool;
    const std::function<void()> work = [] { throw std::bad_alloc(); };
    ASSERT_EQ(pool.Start(3, work), 3U);
    EXPECT_THROW(pool.Join(), std::bad_alloc);
    EXPECT_NO_THROW(pool.Join());
}

}  // namespace
}  // namespace tessmark
