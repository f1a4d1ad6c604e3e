// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to first paint and peak memory of the floor program and of
// Tessmark, run interleaved so both see the same machine load:
//   startup_runner FLOOR TESSMARK RUNS LABEL
// Prints a Markdown table row per program and one for the ratios.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Spawns the two programs in turn, one process at a time, and takes the start-up time as the
// difference between two monotonic clock readings: one made here before the spawn, the other
// printed by the child. RunOnce fills a Run, main collects the figures per program, and Summarize
// reduces them to the Stats behind the rows and the ratio. One failed run ends the runner with
// status 1 before a row is printed.
extern char** environ;

namespace {

struct Run {
    double ms;
    double peakMib;
};

// Starts `program`, reads the monotonic time it prints at its first paint,
// and waits for it to end.
bool RunOnce(const char* program, Run& run) {
    int out[2];
    if (pipe(out) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end before reading: while it stays open, read never
    // reports the end of the pipe and the loop below would wait forever.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the resource usage of this one child. It comes after the pipe is drained, so a
    // child with much output cannot block on a full pipe while the parent waits.
    wait4(pid, &status, 0, &usage);
    const auto at = text.find("first-paint-ns ");
    if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return false;
    }
    // 15 is the length of "first-paint-ns ", so the number starts there.
    const long long paintNs = std::atoll(text.c_str() + at + 15);
    const long long startNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    run.ms = static_cast<double>(paintNs - startNs) / 1e6;
    // Linux gives ru_maxrss in KiB: 51200 becomes 50 MiB.
    run.peakMib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return true;
}

struct Stats {
    double min, median, max;
};

// Takes a copy to sort and needs at least one value. An even count averages the middle two: 1, 2,
// 4, 9 gives 3.
Stats Summarize(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {v.front(), median, v.back()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: startup_runner FLOOR TESSMARK RUNS LABEL\n");
        return 2;
    }
    const int runs = std::atoi(argv[3]);
    std::vector<double> ms[2], mib[2];
    for (int i = 0; i < runs; ++i) {
        for (int p = 0; p < 2; ++p) {  // interleaved: floor, Tessmark, floor, ...
            Run r{};
            if (!RunOnce(argv[1 + p], r)) {
                std::fprintf(stderr, "startup_runner: %s did not reach its first paint\n",
                             argv[1 + p]);
                return 1;
            }
            ms[p].push_back(r.ms);
            mib[p].push_back(r.peakMib);
        }
    }
    const char* names[] = {"floor", "Tessmark"};
    Stats t[2], m[2];
    for (int p = 0; p < 2; ++p) {
        t[p] = Summarize(ms[p]);
        m[p] = Summarize(mib[p]);
        std::printf("| %s | %s | %d | %.1f / %.1f / %.1f | %.1f / %.1f / %.1f |\n", argv[4],
                    names[p], runs, t[p].min, t[p].median, t[p].max, m[p].min, m[p].median,
                    m[p].max);
    }
    // Medians of 120 ms and 100 ms give 1.20, which meets the target. A missed target shows only
    // in the printed row, not in the exit status.
    const double ratio = t[1].median / t[0].median;
    const double extraMib = m[1].median - m[0].median;
    std::printf(
        "| %s | Tessmark vs floor | | ratio of medians %.2f (target at most 1.25) %s | "
        "%+.1f MiB (target at most +5) %s |\n",
        argv[4], ratio, ratio <= 1.25 ? "met" : "MISSED", extraMib,
        extraMib <= 5.0 ? "met" : "MISSED");
    return 0;
}
