// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/args.h"
#include "cli/exit_status.h"
#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "engine/common/worker_threads.h"

namespace tessmark::cli {

bool LineReader::Next(BatchLine& line) {
    std::streambuf* buffer = in_.rdbuf();
    if (buffer == nullptr) {
        return false;
    }
    constexpr int kEnd = std::char_traits<char>::eof();
    while (true) {
        line.text.clear();
        line.tooLong = false;
        bool read = false;
        int c = kEnd;
        // One byte beyond the limit is kept for a CR before the line feed.
        while ((c = buffer->sbumpc()) != kEnd) {
            read = true;
            if (c == '\n') {
                break;
            }
            if (line.text.size() <= kMaxLineBytes) {
                line.text.push_back(static_cast<char>(c));
            } else {
                line.tooLong = true;
            }
        }
        if (!read) {
            in_.setstate(std::ios::eofbit);
            return false;
        }
        line.number = next_++;
        if (!line.tooLong && !line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
        }
        if (line.text.size() > kMaxLineBytes) {
            line.tooLong = true;
            line.text.resize(kMaxLineBytes);
        }
        if (line.tooLong || !Trimmed(line.text).empty()) {
            return true;
        }
        if (c == kEnd) {
            in_.setstate(std::ios::eofbit);
            return false;
        }
    }
}

namespace {

// One line of message, whatever the answer wrote.
std::string OneLine(std::string why) {
    while (!why.empty() && why.back() == '\n') {
        why.pop_back();
    }
    std::string line;
    for (const char c : why) {
        if (c == '\n') {
            line += "; ";
        } else {
            line += c;
        }
    }
    return TerminalSafe(line);
}

// The lines a worker answers at once, and what it wrote for them.
struct Group {
    std::vector<BatchLine> lines;
    std::string out, err;
    int worst = 0;
};

class Batch {
  public:
    Batch(std::istream& in, std::ostream& out, std::ostream& err, const QueryAnswer& answer,
          const QueryMiss& miss, const BatchOptions& options)
        : reader_(in, options.firstLineNumber),
          out_(out),
          err_(err),
          answer_(answer),
          miss_(miss),
          cap_(options.maxBytesInFlight) {}

    // Works until the input is answered; the first call of it starts the
    // others' threads when there is more than one group to answer.
    void Work(const std::function<void()>& whenMore) {
        std::unique_lock lock(mutex_);
        while (true) {
            std::int64_t seq = 0;
            std::size_t estimate = 0;
            Group group;
            cv_.wait(lock, [&] { return inputDone_ || MayStart(); });
            if (inputDone_) {
                return;
            }
            estimate = Take(group);
            if (group.lines.empty()) {
                inputDone_ = true;
                cv_.notify_all();
                return;
            }
            seq = nextSeq_++;
            active_ += estimate;
            if (seq == 1 && whenMore) {
                lock.unlock();
                whenMore();
                lock.lock();
            }
            lock.unlock();
            try {
                Answer(group);
            } catch (...) {
                // Out of memory while answering: every worker stops, and
                // the caller reports it once.
                lock.lock();
                failure_ = failure_ ? failure_ : std::current_exception();
                inputDone_ = true;
                cv_.notify_all();
                return;
            }
            lock.lock();
            active_ -= estimate;
            Learn(group);
            worst_ = WorstStatus(worst_, group.worst);
            if (seq == nextWrite_) {
                Write(group);
                ++nextWrite_;
                for (auto it = waiting_.begin(); it != waiting_.end() && it->first == nextWrite_;
                     it = waiting_.erase(it)) {
                    waitingBytes_ -= it->second.out.size() + it->second.err.size();
                    Write(it->second);
                    ++nextWrite_;
                }
            } else {
                waitingBytes_ += group.out.size() + group.err.size();
                waiting_.emplace(seq, std::move(group));
            }
            cv_.notify_all();
        }
    }

    int Worst() const { return worst_; }
    std::exception_ptr Failure() const { return failure_; }

  private:
    // The group that the output waits for always starts; another only when
    // what is done and what is being done stay within the cap, and not
    // before one group has shown how much a line writes.
    bool MayStart() const {
        if (nextSeq_ == nextWrite_) {
            return true;
        }
        return linesDone_ > 0 && waitingBytes_ + active_ + GroupBytes() <= cap_;
    }

    std::size_t BytesPerLine() const {
        return linesDone_ == 0 ? 1 : std::max<std::size_t>(1, bytesDone_ / linesDone_);
    }
    // Groups of about 64 KiB of output, from 1 to 256 lines; the first is
    // one line, since one answer may be megabytes.
    std::size_t GroupLines() const {
        if (linesDone_ == 0) {
            return 1;
        }
        return std::clamp<std::size_t>((std::size_t{64} << 10) / BytesPerLine(), 1, 256);
    }
    std::size_t GroupBytes() const { return GroupLines() * BytesPerLine(); }

    std::size_t Take(Group& group) {
        const std::size_t lines = GroupLines();
        BatchLine line;
        while (group.lines.size() < lines && reader_.Next(line)) {
            group.lines.push_back(std::move(line));
        }
        return group.lines.size() * BytesPerLine();
    }

    void Learn(const Group& group) {
        linesDone_ += group.lines.size();
        bytesDone_ += group.out.size() + group.err.size();
    }

    void Answer(Group& group) const {
        for (const BatchLine& line : group.lines) {
            int status = kValid;
            std::string why;
            if (line.tooLong) {
                miss_(Excerpt(Trimmed(line.text)), group.out);
                why = "too long (more than " + std::to_string(kMaxLineBytes) + " bytes)";
                status = kUsageError;
            } else {
                try {
                    status = answer_(line.text, group.out, why);
                } catch (const UsageError& e) {
                    miss_(Trimmed(line.text), group.out);
                    why = e.message;
                    status = kUsageError;
                }
            }
            if (!why.empty()) {
                group.err += "tessmark-cli: line " + std::to_string(line.number) + ": " +
                             OneLine(std::move(why)) + '\n';
            }
            group.worst = WorstStatus(group.worst, status);
        }
    }

    void Write(const Group& group) {
        out_.write(group.out.data(), static_cast<std::streamsize>(group.out.size()));
        err_.write(group.err.data(), static_cast<std::streamsize>(group.err.size()));
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    LineReader reader_;
    std::ostream& out_;
    std::ostream& err_;
    const QueryAnswer& answer_;
    const QueryMiss& miss_;
    const std::size_t cap_;
    bool inputDone_ = false;
    std::int64_t nextSeq_ = 0;
    std::int64_t nextWrite_ = 0;
    std::map<std::int64_t, Group> waiting_;  // answered, waiting for those before them
    std::size_t waitingBytes_ = 0;
    std::size_t active_ = 0;  // the expected output of the groups being answered
    std::size_t linesDone_ = 0;
    std::size_t bytesDone_ = 0;
    int worst_ = 0;
    std::exception_ptr failure_;
};

}  // namespace

int ForEachQuery(std::istream& in, std::ostream& out, std::ostream& err, const QueryAnswer& answer,
                 const QueryMiss& miss, const BatchOptions& options) {
    const std::size_t workers =
        options.workers > 0 ? options.workers
                            : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    Batch batch(in, out, err, answer, miss, options);
    WorkerThreads pool;
    const std::function<void()> work = [&batch] { batch.Work({}); };
    // A short run stays on this thread; the others start with a second
    // group, as many as the system lets start.
    batch.Work([&] { pool.Start(workers - 1, work); });
    pool.Join();
    if (batch.Failure()) {
        std::rethrow_exception(batch.Failure());
    }
    return batch.Worst();
}

}  // namespace tessmark::cli
