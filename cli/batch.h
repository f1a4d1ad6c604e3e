// SPDX-License-Identifier: GPL-3.0-or-later
// Runs of queries: with "-" in place of the value, find, calc BAND and ssb
// answer one query per line of standard input.
//
// A line goes through LineReader (numbered in 64 bits, cut at
// kMaxLineBytes, blank lines skipped), then to a worker in a group of lines
// sized to its expected output, then to the answer function of the command;
// the groups' output is written in the order of their lines as soon as the
// groups before them are written. A worker waits before it starts a group
// while the output waiting to be written exceeds the cap, so a run costs
// memory by the bytes in flight, never by its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

namespace tessmark::cli {

// The longest query line read; the rest of a longer line is skipped.
inline constexpr std::size_t kMaxLineBytes = 4096;

struct BatchLine {
    std::int64_t number = 0;
    std::string text;      // without its line end; its first kMaxLineBytes if too long
    bool tooLong = false;  // the line held more than kMaxLineBytes bytes
};

// The lines of a stream, one at a time, at most kMaxLineBytes held.
class LineReader {
  public:
    explicit LineReader(std::istream& in, std::int64_t firstLineNumber = 1)
        : in_(in), next_(firstLineNumber) {}
    // The next line that is not blank; false at the end of the stream.
    bool Next(BatchLine& line);

  private:
    std::istream& in_;
    std::int64_t next_;
};

// The answer to one query: appends its output to `out` and returns its exit
// status; a failed query says why in one line (no line feed) in `why`. It
// may throw UsageError for a value that is not a number. It runs on several
// threads at once, so it touches nothing else.
using QueryAnswer =
    std::function<int(const std::string& query, std::string& out, std::string& why)>;
// What a query that is not answered (not a number, too long) shows in the
// output: its "# query" line, or its row with found false.
using QueryMiss = std::function<void(const std::string& query, std::string& out)>;

struct BatchOptions {
    std::int64_t firstLineNumber = 1;
    std::size_t maxBytesInFlight = std::size_t{8} << 20;
    std::size_t workers = 0;  // 0: one a core, up to 8
};

// Answers every line of `in`; a failed line is reported on `err` as
// "tessmark-cli: line N: why" and the run goes on. The status of the run is
// the worst of the lines'.
int ForEachQuery(std::istream& in, std::ostream& out, std::ostream& err, const QueryAnswer& answer,
                 const QueryMiss& miss, const BatchOptions& options = {});

}  // namespace tessmark::cli
