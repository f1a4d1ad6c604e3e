// SPDX-License-Identifier: GPL-3.0-or-later
// A run of queries in a process of its own, so that its peak memory is its
// own: LINES queries, each answered with ANSWER_BYTES bytes, the first of
// them 500 ms late (the second: the first is answered alone, to learn
// how long an answer is) (as when the thread answering the head group is
// preempted on a busy machine, and every later answer must wait for it),
// with the cap on bytes in flight (0: no cap) and the workers given.
// Prints the process's peak resident memory in KiB.
//
//   batch_memory_probe LINES ANSWER_BYTES CAP_BYTES WORKERS
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>

#include "cli/batch.h"

namespace {

class Discard : public std::streambuf {
  protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s LINES ANSWER_BYTES CAP_BYTES WORKERS\n", argv[0]);
        return 2;
    }
    const long lines = std::stol(argv[1]);
    const std::size_t answerBytes = std::stoul(argv[2]);
    const std::size_t cap = std::stoul(argv[3]);
    const std::size_t workers = std::stoul(argv[4]);
    std::string input;
    for (long i = 0; i < lines; ++i) {
        input += i == 1 ? "late\n" : "q\n";
    }
    std::istringstream in(input);
    Discard sink;
    std::ostream out(&sink);
    std::ostringstream err;
    const int status = tessmark::cli::ForEachQuery(
        in, out, err,
        [answerBytes](const std::string& query, std::string& text, std::string&) {
            if (query == "late") {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
            text.append(answerBytes, 'x');
            return 0;
        },
        [](const std::string&, std::string&) {},
        {.maxBytesInFlight = cap == 0 ? std::numeric_limits<std::size_t>::max() : cap,
         .workers = workers});
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return status;
}
