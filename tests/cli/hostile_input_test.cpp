// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program under hostile input, as a script or a crafted file
// meets it: its status, what standard error says (escaped and cut), and in
// the release build its peak memory, read from the child's own rusage.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string out;  // its first kKeptBytes
    std::size_t outBytes = 0;
    std::string err;
    long peakKib = 0;  // 0: not measured
};

// Tested before a read of up to 65536 bytes is appended, so out may end somewhat longer, at most
// 131071 bytes; tests of long output look only at its start.
constexpr std::size_t kKeptBytes = 1 << 16;

// Runs tessmark-cli with `args`; standard input is made by `input` in pieces
// (so a 100 MB line needs no 100 MB here). With closeOutput, the program's
// reader goes away at once.
ProgramRun RunProgram(const std::vector<std::string>& args,
                      const std::function<bool(std::string&)>& input = {},
                      bool closeOutput = false) {
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    const long selfPeakKib = self.ru_maxrss;
    int in[2], out[2], err[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // The child's ends become descriptors 0, 1 and 2, then all six originals are closed. A
        // child still holding in[1] would never see the end of its own input, and one holding
        // out[0] would never get a broken pipe.
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (const int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            close(fd);
        }
        std::vector<char*> argv{const_cast<char*>(TESSMARK_CLI)};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(TESSMARK_CLI, argv.data());
        // Reached only when execv fails. _exit leaves without flushing the stdio buffers or
        // running the exit handlers copied from the test process, and 127 shows up as the run's
        // status.
        _exit(127);
    }
    // The parent must drop the child's ends too: with its own copy of out[1] or err[1] open, read
    // would never report the end of the output, and with in[0] open a write to a dead program
    // would not fail with EPIPE.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (closeOutput) {
        close(out[0]);
        out[0] = -1;
    }
    if (!input) {
        close(in[1]);
        in[1] = -1;
    } else {
        // A blocking write of a large piece could wait for a program that itself waits for someone
        // to read its full output pipe; neither would move again.
        fcntl(in[1], F_SETFL, O_NONBLOCK);
    }
    // Otherwise a write to a program that has stopped reading would kill the test process before
    // EPIPE could be seen.
    std::signal(SIGPIPE, SIG_IGN);
    ProgramRun r;
    std::string pending;
    std::size_t sent = 0;
    char buffer[1 << 16];
    // Runs until both outputs are closed, whether or not the input was used up, so a program that
    // exits early still ends the loop. The poll list is rebuilt each turn from the descriptors
    // still open, those not set to -1.
    while (out[0] >= 0 || err[0] >= 0) {
        std::vector<pollfd> fds;
        if (in[1] >= 0) {
            fds.push_back({in[1], POLLOUT, 0});
        }
        if (out[0] >= 0) {
            fds.push_back({out[0], POLLIN, 0});
        }
        if (err[0] >= 0) {
            fds.push_back({err[0], POLLIN, 0});
        }
        // The minute is counted anew for each wait, so a long run passes as long as something
        // moves. A child killed here is still collected by wait4 below, with status 137.
        if (poll(fds.data(), fds.size(), 60'000) <= 0) {
            ADD_FAILURE() << "tessmark-cli gave no sign for a minute";
            kill(pid, SIGKILL);
            break;
        }
        for (const pollfd& p : fds) {
            if (p.revents == 0) {
                continue;
            }
            if (p.fd == in[1]) {
                // A new piece is asked for only when the last one is wholly sent. It is cleared
                // first because Repeated appends to what it is given.
                if (sent == pending.size()) {
                    pending.clear();
                    sent = 0;
                    if (!input(pending)) {
                        close(in[1]);
                        in[1] = -1;
                        continue;
                    }
                }
                const ssize_t n = write(in[1], pending.data() + sent, pending.size() - sent);
                // A full pipe (EAGAIN) falls through both branches: sent stays as it is and the
                // same bytes are tried after the next poll.
                if (n < 0 && errno == EPIPE) {
                    close(in[1]);
                    in[1] = -1;
                } else if (n > 0) {
                    sent += static_cast<std::size_t>(n);
                }
                continue;
            }
            const ssize_t n = read(p.fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(p.fd);
                (p.fd == out[0] ? out[0] : err[0]) = -1;
            } else if (p.fd == out[0]) {
                r.outBytes += static_cast<std::size_t>(n);
                if (r.out.size() < kKeptBytes) {
                    r.out.append(buffer, static_cast<std::size_t>(n));
                }
            } else {
                r.err.append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    // Still open when the program closed its outputs before taking all its input. Closing it lets
    // a program that is still reading finish instead of holding up wait4.
    if (in[1] >= 0) {
        close(in[1]);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child; getrusage with RUSAGE_CHILDREN would give the
    // largest peak of all children waited for so far.
    wait4(pid, &status, 0, &usage);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The child's peak counts this process's at the fork: measured only
    // while this one is small, as when ctest runs the test on its own.
    r.peakKib = selfPeakKib < 16 * 1024 ? usage.ru_maxrss : 0;
    return r;
}

// Standard input of `count` copies of `line`, a few at a time.
std::function<bool(std::string&)> Repeated(std::string line, std::size_t count) {
    // The count left lives in the closure, so a used-up function stays at its end and each run
    // needs its own. 130 lines come as pieces of 64, 64 and 2.
    return [line = std::move(line), count](std::string& piece) mutable {
        if (count == 0) {
            return false;
        }
        for (int i = 0; i < 64 && count > 0; ++i, --count) {
            piece += line;
        }
        return true;
    };
}

// One line of `bytes` digits, then "1842.5".
std::function<bool(std::string&)> HugeLine(std::size_t bytes) {
    // The last unit of bytes stands for the 8-byte tail that ends the long line and adds a good
    // one. For 100'000'000 that is 95 pieces of 1'048'576 digits, one of 385'279, then the tail.
    return [bytes](std::string& piece) mutable {
        if (bytes == 0) {
            return false;
        }
        if (bytes == 1) {
            piece = "\n1842.5\n";
        } else {
            piece.assign(std::min<std::size_t>(bytes - 1, 1 << 20), '1');
        }
        bytes -= piece.size() == 8 ? 1 : piece.size();
        return true;
    };
}

std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

const bool kSanitized = TESSMARK_SANITIZED != 0;

TEST(HostileInput, StatusesAndEscapedCutMessages) {
    // Exactly the length at which a quoted value is cut: the nines are shown and the 1234x after
    // them becomes one ellipsis.
    const std::string forty(40, '9');
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::function<bool(std::string&)> input;
        int status;
        std::string err;  // the whole of standard error
        std::string out;  // the whole of standard output (when not "*")
        long peakKib;     // at most, in the release build (0: not checked)
    };
    const Case cases[] = {
        {"huge_line_skipped_and_cut",
         {"find", "-", "--json"},
         HugeLine(100'000'000),
         2,
         "tessmark-cli: line 1: too long (more than 4096 bytes)\n",
         "*",
         64 * 1024},
        {"terminal_title_escaped",
         {"find", "-"},
         Repeated("\033]0;TITLE\007\n", 1),
         2,
         "tessmark-cli: line 1: FREQ_MHZ \"\\x1B]0;TITLE\\x07\" is not a number of MHz\n",
         "# \\x1B]0;TITLE\\x07\n",
         0},
        {"band_name_escaped",
         {"calc", "P-GSM\033[2J", "7"},
         {},
         2,
         "tessmark-cli: unknown band \"P-GSM\\x1B[2J\"; did you mean \"P-GSM 900\"? "
         "(tessmark-cli bands lists every band)\nTry 'tessmark-cli --help'.\n",
         "",
         0},
        {"long_value_quoted_to_forty_characters",
         {"find", forty + "1234x"},
         {},
         2,
         "tessmark-cli: FREQ_MHZ \"" + forty +
             "…\" is not a number of MHz\nTry 'tessmark-cli --help'.\n",
         "",
         0},
        {"ssb_batch_one_line_each",
         {"ssb", "-"},
         Repeated("1\nabc\n", 2),
         2,
         "tessmark-cli: line 1: GSCN must be a whole number from 2 to 26639 on the "
         "synchronization raster, not \"1\"\n"
         "tessmark-cli: line 2: GSCN is not a number (\"abc\")\n"
         "tessmark-cli: line 3: GSCN must be a whole number from 2 to 26639 on the "
         "synchronization raster, not \"1\"\n"
         "tessmark-cli: line 4: GSCN is not a number (\"abc\")\n",
         "# 1\n# abc\n# 1\n# abc\n",
         0},
        {"calc_batch_one_line_each",
         {"calc", "B3", "-"},
         Repeated("1\nx\n", 1),
         2,
         "tessmark-cli: line 1: Please enter valid channel: \"1\" is not a channel of the band; "
         "valid channels of E-UTRA Band 3: DL: 1200-1949; UL: 19200-19949\n"
         "tessmark-cli: line 2: CHANNEL is not a number (\"x\")\n",
         "# 1\n# x\n",
         0},
        {"interference_no_hit_json", {"interference", "5:2", "--json"}, {}, 0, "", "", 0},
        {"interference_no_hit_csv",
         {"interference", "5:2", "--csv"},
         {},
         0,
         "",
         "product,order,low_mhz,high_mhz,victim_band,victim_link,own,overlap_mhz\r\n",
         0},
        {"interference_above_the_limit",
         {"interference", "1000001:5"},
         {},
         2,
         "tessmark-cli: transmitter \"1000001:5\": the frequency \"1000001\" is above the "
         "limit of 1000000 MHz\nTry 'tessmark-cli --help'.\n",
         "",
         0},
        {"interference_far_above_the_limit",
         {"interference", "99999999999:1"},
         {},
         2,
         "tessmark-cli: transmitter \"99999999999:1\": the frequency \"99999999999\" is "
         "above the limit of 1000000 MHz\nTry 'tessmark-cli --help'.\n",
         "",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = RunProgram(c.args, c.input);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        if (c.out != "*") {
            EXPECT_EQ(r.out, c.out);
        }
        if (c.peakKib > 0 && r.peakKib > 0 && !kSanitized) {
            EXPECT_LE(r.peakKib, c.peakKib);
        }
    }
    const ProgramRun plain = RunProgram({"interference", "5:2"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_NE(plain.out.find("\nNo product lands in a receiver.\n"), std::string::npos);
}

// Two hundred answers of 8 MB each are written as they are made: the peak is
// by the bytes in flight, not by the lines; and the ordinary mix stays small.
TEST(HostileInput, BatchMemoryIsBoundedByBytesInFlight) {
    // At 8 MB an answer, 200 lines make more than 1.6 GB of output, against a peak limit of 128
    // MiB below: a program that held all its answers could not pass.
    const std::size_t lines = kSanitized ? 8 : 200;
    const ProgramRun big =
        RunProgram({"find", "-", "--tolerance", "100000", "--tables", "all", "--json"},
                   Repeated("1842.5\n", lines));
    EXPECT_EQ(big.status, 0) << big.err;
    EXPECT_EQ(big.err, "");
    ASSERT_GT(big.outBytes, lines * 8'000'000);
    EXPECT_EQ(big.out.rfind("{\"query\":\"1842.5\",\"found\":true,", 0), 0u);
    if (!kSanitized && big.peakKib > 0) {
        EXPECT_LE(big.peakKib, 128 * 1024);
    }
    // Four lines a copy, 200'000 in all, of which only 4711.1234 fails: one error line for each
    // copy.
    const ProgramRun mix = RunProgram({"find", "-", "--json"},
                                      Repeated("1842.5\n936.4\n3489.42\n4711.1234\n", 50'000));
    EXPECT_EQ(mix.status, 1);  // 4711.1234 names no carrier
    EXPECT_EQ(Lines(mix.err), 50'000u);
    if (!kSanitized && mix.peakKib > 0) {
        EXPECT_LE(mix.peakKib, 20 * 1024);
    }
}

// A reader that goes away is a failed write (status 3), not a signal.
TEST(HostileInput, ClosedPipeIsAWriteError) {
    const ProgramRun r = RunProgram({"dump", "--tables", "3gpp"}, {}, true);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err.rfind("tessmark-cli: cannot write the output: Broken pipe\n", 0), 0u) << r.err;
}

// The fuzzers' dictionary knows every command and option there is.
TEST(HostileInput, FuzzDictionaryHoldsEveryCommandAndOption) {
    std::ifstream in(TESSMARK_FUZZ_DICT);
    ASSERT_TRUE(in) << TESSMARK_FUZZ_DICT;
    std::set<std::string> words;
    for (std::string line; std::getline(in, line);) {
        // Takes only lines that are one quoted word. The size test comes first because front() of
        // an empty line is undefined, and a lone quote would count as both its ends.
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
            words.insert(line.substr(1, line.size() - 2));
        }
    }
    // One way only: words in the dictionary that are no command or option do not fail the test.
    for (const tessmark::cli::Command& c : tessmark::cli::Commands()) {
        EXPECT_TRUE(words.count(std::string(c.name))) << c.name;
    }
    for (const tessmark::cli::OptionSpec& o : tessmark::cli::Options()) {
        EXPECT_TRUE(words.count(std::string(o.name))) << o.name;
    }
}

}  // namespace
