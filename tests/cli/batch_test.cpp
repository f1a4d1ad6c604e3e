// SPDX-License-Identifier: GPL-3.0-or-later
// Runs of queries: the line reader's numbers and limits, one message line a
// bad input, and output written while the run goes on.
#include "cli/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>
#include <sstream>

#include "cli/args.h"
#include "engine/common/worker_threads.h"

namespace tessmark::cli {
namespace {

std::vector<BatchLine> ReadAll(const std::string& text, std::int64_t first = 1) {
    std::istringstream in(text);
    LineReader reader(in, first);
    std::vector<BatchLine> lines;
    for (BatchLine line; reader.Next(line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(LineReader, NumbersLimitsAndLineEnds) {
    const std::string limit(kMaxLineBytes, '7');
    const auto lines = ReadAll("1\n\n  \t\n2\r\n" + limit + "\r\n" + limit + "8\nlast", 1);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[1].number, 4);  // blank lines count, but are skipped
    EXPECT_EQ(lines[1].text, "2");
    EXPECT_FALSE(lines[2].tooLong);  // exactly the limit, before a CR LF
    EXPECT_EQ(lines[2].text, limit);
    EXPECT_TRUE(lines[3].tooLong);
    EXPECT_EQ(lines[3].text, limit);  // only the limit is kept
    EXPECT_EQ(lines[4].text, "last");
    EXPECT_EQ(lines[4].number, 7);

    // Numbers go past 32 bits, from any first line.
    const auto far = ReadAll("a\nb\n", std::int64_t{2147483647});
    ASSERT_EQ(far.size(), 2u);
    EXPECT_EQ(far[1].number, std::int64_t{2147483648});
}

TEST(ForEachQuery, OneMessageLineABadInputWithItsNumber) {
    std::istringstream in("good\nbad\n" + std::string(10'000'000, 'x') + "\nmulti\n");
    std::ostringstream out, err;
    const int status = ForEachQuery(
        in, out, err,
        [](const std::string& q, std::string& text, std::string& why) {
            if (q == "bad") {
                throw UsageError("not a number (\"\x1b[2J\")");
            }
            if (q == "multi") {
                why = "first\nsecond\n";
                return 1;
            }
            text += "answer " + q + '\n';
            return 0;
        },
        [](const std::string& q, std::string& text) { text += "# " + q + '\n'; },
        {.firstLineNumber = 4294967296});
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out.str(), "answer good\n# bad\n# " + std::string(40, 'x') + "…\n");
    EXPECT_EQ(err.str(),
              "tessmark-cli: line 4294967297: not a number (\"\\x1B[2J\")\n"
              "tessmark-cli: line 4294967298: too long (more than 4096 bytes)\n"
              "tessmark-cli: line 4294967299: first; second\n");
}

// The first answers reach the output while later lines are still to be
// answered, in the order of their lines, with any number of workers; the
// answers held back stay within the cap (2 MiB: about 20 of 100 kB).
TEST(ForEachQuery, WritesAnswersInOrderAsTheyAreDone) {
    class Recorder : public std::stringbuf {
      public:
        explicit Recorder(const std::atomic<int>& answered) : answered_(answered) {}
        int answeredAtFirstWrite = -1;
        int mostHeldBack = 0;  // answered, but not yet written

      protected:
        std::streamsize xsputn(const char* s, std::streamsize n) override {
            if (answeredAtFirstWrite < 0 && n > 0) {
                answeredAtFirstWrite = answered_.load();
            }
            const std::streamsize done = std::stringbuf::xsputn(s, n);
            written_ += static_cast<int>(std::count(s, s + n, '\n'));
            mostHeldBack = std::max(mostHeldBack, answered_.load() - written_);
            return done;
        }

      private:
        const std::atomic<int>& answered_;
        int written_ = 0;
    };
    constexpr int kLines = 400;
    std::string input;
    std::string expected;
    for (int i = 0; i < kLines; ++i) {
        input += std::to_string(i) + '\n';
        expected += std::to_string(i) + ' ' + std::string(100'000, 'a' + i % 26) + '\n';
    }
    for (const std::size_t workers : {1u, 3u, 8u}) {
        SCOPED_TRACE(workers);
        std::atomic<int> answered{0};
        Recorder sink(answered);
        std::ostream out(&sink);
        std::ostringstream err;
        std::istringstream in(input);
        const int status = ForEachQuery(
            in, out, err,
            [&answered](const std::string& q, std::string& text, std::string&) {
                text += q + ' ' + std::string(100'000, 'a' + std::stoi(q) % 26) + '\n';
                ++answered;
                return 0;
            },
            [](const std::string&, std::string&) {},
            {.maxBytesInFlight = std::size_t{2} << 20, .workers = workers});
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(sink.str() == expected);
        EXPECT_GE(sink.answeredAtFirstWrite, 1);
        EXPECT_LE(sink.answeredAtFirstWrite, 2 + static_cast<int>(workers));
        EXPECT_LE(sink.mostHeldBack, 24 + static_cast<int>(workers));
    }
}

// A run's peak memory, in KiB, from a process of its own (0: not measured).
long ProbePeakKib(long lines, std::size_t answerBytes, std::size_t capBytes, std::size_t workers) {
    const std::string command = std::string(TESSMARK_BATCH_PROBE) + " " + std::to_string(lines) +
                                " " + std::to_string(answerBytes) + " " + std::to_string(capBytes) +
                                " " + std::to_string(workers);
    FILE* pipe = popen(command.c_str(), "r");
    long kib = 0;
    if (pipe == nullptr || std::fscanf(pipe, "%ld", &kib) != 1) {
        kib = 0;
    }
    if (pipe != nullptr) {
        pclose(pipe);
    }
    return kib;
}

// The cap on bytes in flight holds when the head of the output is late
// (its thread preempted on a busy machine) and every other worker runs
// ahead. What the design allows: a two-line run's peak, plus for each
// worker's malloc arena, which keeps what it freed, as much as the run may
// hold live at once (the cap and one answer, the late head's). A margin of
// 2 MiB covers the workers' stacks. With the cap removed the same run holds
// every answer, which the bound must catch.
TEST(ForEachQuery, PeakMemoryIsBoundedByTheCapWhenTheHeadIsLate) {
    if (TESSMARK_SANITIZED != 0) {
        GTEST_SKIP() << "the sanitizers' shadow memory dwarfs the figures";
    }
    constexpr std::size_t kAnswer = std::size_t{1} << 20;
    constexpr std::size_t kCap = std::size_t{4} << 20;
    constexpr std::size_t kWorkers = 8;
    constexpr long kLines = 200;  // 200 MiB of answers in all
    const long base = ProbePeakKib(2, kAnswer, kCap, kWorkers);
    ASSERT_GT(base, 0);
    const long allowed =
        base + static_cast<long>((kWorkers * (kCap + kAnswer) + (std::size_t{2} << 20)) >> 10);
    EXPECT_LE(ProbePeakKib(kLines, kAnswer, kCap, kWorkers), allowed);
    EXPECT_GT(ProbePeakKib(kLines, kAnswer, 0, kWorkers), allowed)
        << "without the cap the run must hold more than the bound, or the bound tests nothing";
}

// A thread that cannot start leaves its share to those that did, down to
// the calling thread alone; the output is the same.
TEST(ForEachQuery, GoesOnWhenAThreadCannotStart) {
    std::string input, expected;
    for (int i = 0; i < 3000; ++i) {
        input += std::to_string(i) + '\n';
        expected += std::to_string(i) + ' ' + std::string(1000, 'a') + '\n';
    }
    for (const int startsBeforeFailing : {1, 0}) {
        SCOPED_TRACE(startsBeforeFailing);
        FailThreadStartsAfter(startsBeforeFailing);
        std::istringstream in(input);
        std::ostringstream out, err;
        const int status = ForEachQuery(
            in, out, err,
            [](const std::string& q, std::string& text, std::string&) {
                text += q + ' ' + std::string(1000, 'a') + '\n';
                return 0;
            },
            [](const std::string&, std::string&) {}, {.workers = 8});
        FailThreadStartsAfter(-1);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(out.str() == expected);
        EXPECT_EQ(err.str(), "");
    }
}

// Memory that runs out while a worker answers stops every worker and
// reaches the caller as std::bad_alloc, never std::terminate.
TEST(ForEachQuery, MemoryThatRunsOutReachesTheCaller) {
    std::string input;
    for (int i = 0; i < 5000; ++i) {
        input += std::to_string(i) + '\n';
    }
    std::istringstream in(input);
    std::ostringstream out, err;
    EXPECT_THROW(ForEachQuery(
                     in, out, err,
                     [](const std::string& q, std::string& text, std::string&) {
                         if (q == "4000") {
                             throw std::bad_alloc();
                         }
                         text += q + '\n';
                         return 0;
                     },
                     [](const std::string&, std::string&) {}, {.workers = 4}),
                 std::bad_alloc);
}

}  // namespace
}  // namespace tessmark::cli
