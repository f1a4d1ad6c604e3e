// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/common/worker_threads.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>

namespace tessmark {

namespace {

// The test seam: starts left before they fail (negative: none fail).
std::atomic<int> startsLeft{-1};

bool StartRefusedForTest() {
    int left = startsLeft.load();
    while (left >= 0) {
        if (left == 0) {
            return true;
        }
        if (startsLeft.compare_exchange_weak(left, left - 1)) {
            return false;
        }
    }
    return false;
}

// A worker's stack: the work runs no deep recursion, and the default of
// 8 MiB a thread would take 120 MiB of address space for 15 workers, which
// a process held to a small address space (ulimit -v) cannot give. The
// sanitizers' larger frames keep the default.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kStackBytes = 0;
#else
constexpr std::size_t kStackBytes = std::size_t{1} << 20;
#endif

// How many more threads a limit on the address space (ulimit -v) leaves
// room for. glibc gives each new thread that allocates an arena of its own,
// reserving 64 MiB of address space for it (128 MiB while it aligns it); a
// thread started past the limit's room could not even make its thread-local
// state, and glibc ends the process for that. One arena's room is kept for
// the calling thread's own allocations.
std::size_t ThreadsTheAddressSpaceHolds(std::size_t wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return wanted;
    }
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) {
            pages = 0;
        }
        std::fclose(statm);
    }
    const auto used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    constexpr rlim_t kArenaBytes = rlim_t{64} << 20;
    const rlim_t room = limit.rlim_cur > used ? limit.rlim_cur - used : 0;
    const rlim_t threads = room / kArenaBytes > 2 ? room / kArenaBytes - 2 : 0;
    return std::min<std::size_t>(wanted, static_cast<std::size_t>(threads));
}

struct Launch {
    WorkerThreads* pool;
    const std::function<void()>* work;
};

}  // namespace

void FailThreadStartsAfter(int n) {
    startsLeft.store(n < 0 ? -1 : n);
}

WorkerThreads::~WorkerThreads() {
    try {
        Join();
    } catch (...) {
        // Join's caller has the exception; a pool destroyed unjoined drops it.
    }
}

void* WorkerThreads::Run(void* launch) {
    const std::unique_ptr<Launch> l(static_cast<Launch*>(launch));
    // The runtime's thread-local exception state, made now, while the
    // thread's start shows there is memory: made lazily by a first throw,
    // a bad_alloc on a machine out of memory would end the process.
    static_cast<void>(std::uncaught_exceptions());
    try {
        (*l->work)();
    } catch (...) {
        const std::lock_guard lock(l->pool->mutex_);
        if (!l->pool->failure_) {
            l->pool->failure_ = std::current_exception();
        }
    }
    return nullptr;
}

std::size_t WorkerThreads::Start(std::size_t count, const std::function<void()>& work) {
    threads_.reserve(threads_.size() + count);  // may throw bad_alloc: the caller's to report
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) {
        return 0;
    }
    if (kStackBytes > 0) {
        pthread_attr_setstacksize(&attr, kStackBytes);
    }
    count = ThreadsTheAddressSpaceHolds(count);
    std::size_t started = 0;
    for (; started < count; ++started) {
        if (StartRefusedForTest()) {
            break;
        }
        auto launch = std::make_unique<Launch>(Launch{this, &work});
        pthread_t thread{};
        // EAGAIN or ENOMEM: the threads that started do the work; more
        // attempts would fail the same way.
        if (pthread_create(&thread, &attr, &WorkerThreads::Run, launch.get()) != 0) {
            break;
        }
        static_cast<void>(launch.release());  // the thread owns it now
        threads_.push_back(thread);
    }
    pthread_attr_destroy(&attr);
    return started;
}

void WorkerThreads::Join() {
    for (const pthread_t thread : threads_) {
        pthread_join(thread, nullptr);
    }
    threads_.clear();
    std::exception_ptr failure;
    {
        const std::lock_guard lock(mutex_);
        failure = std::exchange(failure_, nullptr);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace tessmark
