// SPDX-License-Identifier: GPL-3.0-or-later
// Runs of queries: the line reader's numbers and limits, one message line a
// bad input, and output written while the run goes on.
#include "cli/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <sstream>

#include "cli/args.h"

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

}  // namespace
}  // namespace tessmark::cli
