// SPDX-License-Identifier: GPL-3.0-or-later
// Helper threads for work the calling thread can also do alone (a batch of
// queries, a list of frequencies), on small stacks. A thread the system
// cannot start (a thread limit, no memory for its stack) is skipped and the
// work goes on with those that did start; only a failure to hold even the list of
// threads is left to the caller, as std::bad_alloc. What a thread throws is
// kept and thrown again by Join on the calling thread, never std::terminate.
//
//   WorkerThreads pool;
//   pool.Start(7, [&] { batch.Work(); });  // say 3 start on a loaded machine
//   batch.Work();                          // the caller works too
//   pool.Join();                           // rethrows a worker's bad_alloc
#pragma once

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace tessmark {

class WorkerThreads {
  public:
    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads();

    // Starts up to `count` threads, each running `work` once; returns how
    // many started. `work` must outlive Join.
    std::size_t Start(std::size_t count, const std::function<void()>& work);
    // Waits for every thread started; then throws the first exception one
    // of them threw, if any.
    void Join();

  private:
    static void* Run(void* launch);

    std::vector<pthread_t> threads_;
    std::mutex mutex_;
    std::exception_ptr failure_;
};

// For tests: every thread start from the `n`th one after this call (0 the
// next) fails as a system out of threads makes it fail; a negative `n`
// lets every start through again.
void FailThreadStartsAfter(int n);

}  // namespace tessmark
