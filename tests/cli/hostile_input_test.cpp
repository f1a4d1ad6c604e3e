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

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace {

// Starts the command-line program as a child process, feeds its standard input and checks the exit
// status, output, error text and peak memory that come back. Most of the work is in RunProgram: it
// forks, moves bytes through three pipes in one poll loop and returns a ProgramRun that the tests
// compare with tables of expected results. Repeated and HugeLine make input on demand, while
// FixtureText, Changed and Joined build files for the check command. Peak memory is compared only
// when it could be measured and the build is not sanitized. The last test runs no child: it
// compares the command and option tables with the fuzz dictionary.
struct ProgramRun {
    int status = -1;
    std::string out;  // its first kKeptBytes
    std::size_t outBytes = 0;
    std::string err;
    long peakKib = 0;  // 0: not measured
};

// Output past this is counted in outBytes but not stored. Keeping 1.6 GB of answers would swell
// this process, and its own peak must stay under 16 MiB for later children to be measured.
constexpr std::size_t kKeptBytes = 1 << 16;

// Runs tessmark-cli with `args`; standard input is made by `input` in pieces
// (so a 100 MB line needs no 100 MB here). With closeOutput, the program's
// reader goes away at once.
ProgramRun RunProgram(const std::vector<std::string>& args,
                      const std::function<bool(std::string&)>& input = {}, bool closeOutput = false,
                      rlim_t addressSpaceBytes = 0) {
    // Read before the fork, because the child's reported peak starts from this process's; the last
    // lines of the function use it to decide whether the child's figure means anything.
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    const long selfPeakKib = self.ru_maxrss;
    int in[2], out[2], err[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // The child has its copies on 0, 1 and 2 by now. If it kept in[1] open, it would itself be
        // a writer of its own standard input and would wait forever for the end of it.
        for (const int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            close(fd);
        }
        std::vector<char*> argv{const_cast<char*>(TESSMARK_CLI)};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        // Set in the child, so the test process keeps its own limits; the limit survives execv and
        // so holds for the program. The argument list is already built and needs no further
        // memory.
        if (addressSpaceBytes > 0) {
            const rlimit limit{addressSpaceBytes, addressSpaceBytes};
            setrlimit(RLIMIT_AS, &limit);
        }
        execv(TESSMARK_CLI, argv.data());
        // Reached only if execv failed. _exit leaves without running the exit handlers or flushing
        // the buffers copied from the test process; a run that could not start shows as status
        // 127.
        _exit(127);
    }
    // The parent must let go of the child's ends: while it held out[1] or err[1], read would not
    // report end of file and the loop below would not finish.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (closeOutput) {
        close(out[0]);
        out[0] = -1;
    }
    // Without an input function the child meets end of file on its first read, rather than waiting
    // for data.
    if (!input) {
        close(in[1]);
        in[1] = -1;
    } else {
        // A piece can be 1 MiB, more than a pipe normally holds. A blocking write could stall
        // while the child is itself stalled writing output that nobody reads; this way the loop
        // gets back to draining it.
        fcntl(in[1], F_SETFL, O_NONBLOCK);
    }
    // Writing to a child that has stopped reading would otherwise kill the test process; with the
    // signal ignored, write fails with EPIPE, which is handled below.
    std::signal(SIGPIPE, SIG_IGN);
    ProgramRun r;
    std::string pending;
    std::size_t sent = 0;
    char buffer[1 << 16];
    // Runs until both outputs reach end of file. Unsent input does not keep it going, since a
    // child may rightly end before it has read everything.
    while (out[0] >= 0 || err[0] >= 0) {
        // Built afresh each round, because descriptors leave the set as they are closed and set to
        // -1.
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
        // The minute is counted per wait, not for the whole run, so a slow child that keeps
        // reading or writing is not killed. After the kill, wait4 still collects the child, and
        // its status becomes 128 + 9 = 137.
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
                // The next piece is asked for only once the last one is fully sent, so at most one
                // piece is held here. The buffer is cleared first because Repeated appends to what
                // it is given.
                if (sent == pending.size()) {
                    pending.clear();
                    sent = 0;
                    if (!input(pending)) {
                        // Closing the write end is what tells the child that its input is over.
                        close(in[1]);
                        in[1] = -1;
                        continue;
                    }
                }
                const ssize_t n = write(in[1], pending.data() + sent, pending.size() - sent);
                // A child that stopped reading is no failure in itself; the tests judge it by
                // status and messages. Another error, such as a full pipe, leaves `sent` as it
                // was, and the same bytes are tried again after the next poll.
                if (n < 0 && errno == EPIPE) {
                    close(in[1]);
                    in[1] = -1;
                } else if (n > 0) {
                    sent += static_cast<std::size_t>(n);
                }
                continue;
            }
            const ssize_t n = read(p.fd, buffer, sizeof buffer);
            // A hang-up also wakes poll; data still in the pipe is read first, and only then does
            // read return 0 and the descriptor get closed.
            if (n <= 0) {
                close(p.fd);
                (p.fd == out[0] ? out[0] : err[0]) = -1;
            } else if (p.fd == out[0]) {
                r.outBytes += static_cast<std::size_t>(n);
                // The size is tested before the append and the block is added whole, so `out` can
                // end above kKeptBytes: 65535 bytes kept plus a full block of 65536 gives 131071.
                if (r.out.size() < kKeptBytes) {
                    r.out.append(buffer, static_cast<std::size_t>(n));
                }
            } else {
                r.err.append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    if (in[1] >= 0) {
        close(in[1]);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, whereas RUSAGE_CHILDREN would give the largest
    // peak among all children waited for so far.
    wait4(pid, &status, 0, &usage);
    // A death by signal is folded into the status as shells do it, so an abort (signal 6) reads as
    // 134 and cannot pass for one of the program's own small statuses.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The child's peak counts this process's at the fork: measured only
    // while this one is small, as when ctest runs the test on its own.
    r.peakKib = selfPeakKib < 16 * 1024 ? usage.ru_maxrss : 0;
    return r;
}

// Standard input of `count` copies of `line`, a few at a time.
std::function<bool(std::string&)> Repeated(std::string line, std::size_t count) {
    // The lambda is mutable because `count` is its state, running down across calls. With 200
    // copies the pieces hold 64, 64, 64 and 8 lines, and the fifth call returns false.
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
    // `bytes` counts down to 1, which stands for the closing piece. From 100'000'000 come 95
    // pieces of 1048576 digits, then one of 385279, leaving 1.
    return [bytes](std::string& piece) mutable {
        if (bytes == 0) {
            return false;
        }
        if (bytes == 1) {
            piece = "\n1842.5\n";
        } else {
            piece.assign(std::min<std::size_t>(bytes - 1, 1 << 20), '1');
        }
        // The closing piece, a newline, 1842.5 and a newline, is 8 characters long but counts as
        // 1, which takes `bytes` to exactly 0 and ends the input on the next call.
        bytes -= piece.size() == 8 ? 1 : piece.size();
        return true;
    };
}

std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Sanitizers add memory of their own, so peaks are not compared in such a build; the large batch
// is also shortened and the address space test skipped.
const bool kSanitized = TESSMARK_SANITIZED != 0;

TEST(HostileInput, StatusesAndEscapedCutMessages) {
    // Exactly as long as the quoted part may be: with "1234x" added, the message must show these
    // forty digits and then the ellipsis, with nothing of the tail.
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
    // Both error text and output are compared whole, so a stray extra line fails too. The huge
    // line is about 100 MB against a peak of 64 MiB, which a program holding the entire line could
    // not meet. In the batch cases a refused line still leaves a "# " line in the output, keeping
    // answers in step with the input.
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
        // Zero means "not checked" in the case and "not measured" in the run; either one skips the
        // comparison.
        if (c.peakKib > 0 && r.peakKib > 0 && !kSanitized) {
            EXPECT_LE(r.peakKib, c.peakKib);
        }
    }
    // Only the plain format says in words that nothing was hit; the JSON case above expects empty
    // output and the CSV case just the header, so scripts get no prose.
    const ProgramRun plain = RunProgram({"interference", "5:2"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_NE(plain.out.find("\nNo product lands in a receiver.\n"), std::string::npos);
}

// Two hundred answers of 8 MB each are written as they are made: the peak is
// by the bytes in flight, not by the lines; and the ordinary mix stays small.
TEST(HostileInput, BatchMemoryIsBoundedByBytesInFlight) {
    // 200 lines make over 1.6 GB of output, 8 lines over 64 MB, which keeps the slower sanitized
    // run short.
    const std::size_t lines = kSanitized ? 8 : 200;
    const ProgramRun big =
        RunProgram({"find", "-", "--tolerance", "100000", "--tables", "all", "--json"},
                   Repeated("1842.5\n", lines));
    EXPECT_EQ(big.status, 0) << big.err;
    EXPECT_EQ(big.err, "");
    // Guards the premise of the test: if the answers shrank below 8 MB each, the memory bound
    // further down would pass without proving anything.
    ASSERT_GT(big.outBytes, lines * 8'000'000);
    EXPECT_EQ(big.out.rfind("{\"query\":\"1842.5\",\"found\":true,", 0), 0u);
    // 50'000 copies of four lines make 200'000 queries. One in four finds nothing and adds one
    // line to standard error, hence the 50'000 counted below.
    const ProgramRun mix = RunProgram({"find", "-", "--json"},
                                      Repeated("1842.5\n936.4\n3489.42\n4711.1234\n", 50'000));
    EXPECT_EQ(mix.status, 1);  // 4711.1234 names no carrier
    EXPECT_EQ(Lines(mix.err), 50'000u);
    // What the design allows (see ForEachQuery's own test of the cap): a
    // one-line run's peak, plus for each of the 8 workers' malloc arenas
    // the 8 MiB cap and a group of 64 KiB, which it may keep once freed.
    const ProgramRun one = RunProgram({"find", "-", "--json"}, Repeated("1842.5\n", 1));
    // The allowance is 8 * (8192 + 64) = 66048 KiB over the one-line run, which serves as the
    // baseline for the program's fixed cost.
    if (!kSanitized && mix.peakKib > 0 && one.peakKib > 0) {
        EXPECT_LE(mix.peakKib, one.peakKib + 8 * (8 * 1024 + 64));
    }
    // The same for answers of 8 MB, whose strings grow to 16 MiB: far below
    // the 1.6 GB the 200 answers would hold without the cap.
    if (!kSanitized && big.peakKib > 0 && one.peakKib > 0) {
        // Here the allowance is 8 * 24 * 1024 = 196608 KiB, or 192 MiB: the 8 MiB cap and a 16 MiB
        // string for each worker.
        EXPECT_LE(big.peakKib, one.peakKib + 8 * (8 + 16) * 1024);
    }
}

// A machine that cannot give the run its memory (here an address space of
// 32 MiB, for answers of 8 MB each) ends it with status 4 and one line,
// never std::terminate.
TEST(HostileInput, MemoryThatRunsOutIsStatusFour) {
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
    }
    // The shift gives 33554432 bytes. The `false` is there only to reach the last parameter; the
    // reader stays, so that the failure is about memory and not about writing.
    const ProgramRun r =
        RunProgram({"find", "-", "--tolerance", "100000", "--tables", "all", "--json"},
                   Repeated("1842.5\n", 50), false, rlim_t{32} << 20);
    EXPECT_EQ(r.status, 4) << r.err;
    EXPECT_EQ(r.err, "tessmark-cli: not enough memory to finish the work\n");
}

std::string FixtureText(const char* name) {
    // Binary mode keeps the bytes as they are on disk. A fixture that cannot be opened yields an
    // empty string, which Changed reports because it then fails to find its text.
    std::ifstream in(std::string(TESSMARK_CHECK_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fixture with its one line holding `from` changed to hold `to`.
std::string Changed(const char* fixture, const std::string& from, const std::string& to) {
    std::string text = FixtureText(fixture);
    // Only the first match is replaced. A missing match is recorded as a failure and the text
    // returned unchanged, since replace would throw at npos; ASSERT cannot be used in a function
    // that returns a value.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << fixture << ": " << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Puts `between` only between items: three of "1" with "," give "1,1,1". Space is reserved up
// front because some callers ask for half a million items.
std::string Joined(std::size_t count, const std::string& item, const std::string& between) {
    std::string out;
    out.reserve(count * (item.size() + between.size()));
    for (std::size_t i = 0; i < count; ++i) {
        out += (i == 0 ? "" : between) + item;
    }
    return out;
}

// Hostile gNB files through check: a value wider than its field, a file
// that multiplies in its parser, one that is no text or says a key twice.
// Each ends in one clear row (status 1: the file was read, a value in it is
// wrong) or one clear message (status 2: the file cannot be read), within
// 64 MB whatever its 1 MiB hold.
TEST(HostileInput, CheckOfHostileFiles) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tessmark-hostile";
    std::filesystem::create_directories(dir);
    // The anchor `&c` lets later text repeat this whole map as `*c`. With 260'000 aliases the file
    // stays just under 1 MiB while standing for over a million keys and values.
    const std::string srsranCell =
        "x: &c {dl_arfcn: 636666, band: 78, channel_bandwidth_MHz: 100, common_scs: 30}\n";
    // An empty `field` with status 0 means the file must be accepted; then only the status and the
    // peak are checked.
    struct Case {
        const char* name;
        std::string text;
        int status;
        std::string field;    // the row's field (status 1)
        std::string message;  // in the row (status 1) or on standard error (status 2)
        long peakKib;         // at most, in the release build
    };
    // Peaks are in KiB, so one MiB is 1024 of them.
    constexpr long kMiB = 1024;
    // Several numbers would look valid if cut to 32 bits: 4294967303 becomes 7, the value it
    // replaces, and 4294967316 becomes 20, an allowed period. Others sit one past a limit, such as
    // k_SSB 32 and 65 cells. Both sides of the settings cap are covered: 12'000 settings are
    // refused, while a list of 500'000 plain values passes. The NUL is added through
    // std::string(1, '\0') because a literal would end there.
    const Case cases[] = {
        {"point_a_past_32_bits.conf",
         Changed("oai_tdd.conf", "dl_absoluteFrequencyPointA = 633390;",
                 "dl_absoluteFrequencyPointA = 4295601330L;"),
         1, "dl_absoluteFrequencyPointA",
         "dl_absoluteFrequencyPointA takes 0 to 3279165, not 4295601330", 16 * kMiB},
        {"coreset0_most_negative.conf",
         Changed("oai_tdd.conf", "initialDLBWPcontrolResourceSetZero = 12;",
                 "initialDLBWPcontrolResourceSetZero = -9223372036854775808L;"),
         1, "initialDLBWPcontrolResourceSetZero",
         "initialDLBWPcontrolResourceSetZero takes 0 to 15, not -9223372036854775808", 16 * kMiB},
        {"dl_slots_past_32_bits.conf",
         Changed("oai_tdd.conf", "nrofDownlinkSlots = 7;", "nrofDownlinkSlots = 4294967303L;"), 1,
         "nrofDownlinkSlots", "nrofDownlinkSlots takes 0 to 320, not 4294967303", 16 * kMiB},
        {"period_index_past_its_list.conf",
         Changed("oai_tdd.conf", "dl_UL_TransmissionPeriodicity = 6;",
                 "dl_UL_TransmissionPeriodicity = 10;"),
         1, "dl_UL_TransmissionPeriodicity", "dl_UL_TransmissionPeriodicity takes 0 to 9, not 10",
         16 * kMiB},
        {"dl_arfcn_past_32_bits.yml",
         Changed("srsran_tdd.yml", "dl_arfcn: 636666", "dl_arfcn: 4295604962"), 1, "dl_arfcn",
         "dl_arfcn takes 0 to 3279165, not 4295604962", 16 * kMiB},
        {"ss0_index_huge.yml",
         Changed("srsran_tdd.yml", "ss0_index: 1", "ss0_index: 4611686018427387904"), 1,
         "ss0_index", "ss0_index takes 0 to 15, not 4611686018427387904", 16 * kMiB},
        {"ssb_period_past_32_bits.yml",
         FixtureText("srsran_tdd.yml") + "  ssb: {ssb_period: 4294967316}\n", 1, "ssb_period",
         "ssb_period takes 5, 10, 20, 40, 80 or 160 ms, not 4294967316", 16 * kMiB},
        {"tx_period_overflowing.yml",
         Changed("srsran_tdd.yml", "dl_ul_tx_period: 10", "dl_ul_tx_period: 99999999999999999"), 1,
         "dl_ul_tx_period",
         "dl_ul_tx_period takes 1 to 20 slots (10 ms at 30 kHz), not 99999999999999999", 16 * kMiB},
        {"tx_period_zero.yml",
         Changed("srsran_tdd.yml", "dl_ul_tx_period: 10", "dl_ul_tx_period: 0"), 1,
         "dl_ul_tx_period", "dl_ul_tx_period takes 1 to 20 slots", 16 * kMiB},
        {"rrc_point_a_huge.txt",
         Changed("rrc_tdd.txt", "absoluteFrequencyPointA: 633390",
                 "absoluteFrequencyPointA: 99999999999"),
         1, "absoluteFrequencyPointA",
         "absoluteFrequencyPointA takes 0 to 3279165, not 99999999999", 16 * kMiB},
        {"rrc_reference_scs_unknown.txt",
         Changed("rrc_tdd.txt", "referenceSubcarrierSpacing: kHz30",
                 "referenceSubcarrierSpacing: kHz45"),
         1, "tdd-UL-DL-ConfigurationCommon.referenceSubcarrierSpacing",
         "referenceSubcarrierSpacing takes kHz15, kHz30, kHz60, kHz120, kHz240, kHz480 or "
         "kHz960, not 45",
         16 * kMiB},
        {"rrc_ssb_scs_huge.txt",
         Changed("rrc_tdd.txt", "ssbSubcarrierSpacing: kHz30",
                 "ssbSubcarrierSpacing: kHz9223372036854775807"),
         1, "ssbSubcarrierSpacing",
         "ssbSubcarrierSpacing takes kHz15, kHz30, kHz60, kHz120, kHz240, kHz480 or kHz960, not "
         "9223372036854775807",
         16 * kMiB},
        {"rrc_k_ssb_past_fr1.txt", Changed("rrc_tdd.txt", "k_SSB: 18", "k_SSB: 32"), 1, "k_SSB",
         "k_SSB takes 0 to 31, not 32", 16 * kMiB},
        {"aliases.yml", srsranCell + "cells: [" + Joined(260'000, "*c", ", ") + "]\n", 2, "",
         "aliases.yml: more than 20000 YAML nodes: not a gNB configuration", 64 * kMiB},
        {"sixty_five_cells.yml", srsranCell + "cells: [" + Joined(65, "*c", ", ") + "]\n", 2, "",
         "sixty_five_cells.yml: more than 64 cells: not a gNB configuration", 16 * kMiB},
        {"scalar_cells.yml", srsranCell + "cell_cfg: *c\ncells: [1, 2, 3]\n", 2, "",
         "scalar_cells.yml:3: cells[0] is not a map of a cell's keys", 16 * kMiB},
        {"scalars.yml", srsranCell + "cell_cfg: *c\ny: [" + Joined(500'000, "1", ",") + "]\n", 2,
         "", "more than 20000 YAML nodes", 64 * kMiB},
        {"key_twice.yml", FixtureText("srsran_tdd.yml") + "  band: 77\n", 2, "",
         "key_twice.yml:18: \"band\" is given twice in one map, at lines 4 and 18: YAML keys "
         "are unique",
         16 * kMiB},
        {"rrc_name_twice.txt", FixtureText("rrc_tdd.txt") + "k_SSB: 19\n", 2, "",
         "rrc_name_twice.txt:23: k_SSB is given twice, at lines 10 and 23", 16 * kMiB},
        {"setting_twice.conf",
         Changed("oai_tdd.conf", "dl_frequencyBand = 78;",
                 "dl_frequencyBand = 78; dl_frequencyBand = 77;"),
         2, "", "setting_twice.conf:12: not libconfig: duplicate setting name", 16 * kMiB},
        {"sixty_five_cells.conf",
         "gNBs = (" + Joined(65, "{servingCellConfigCommon = ({});}", ",") + ");\n", 2, "",
         "sixty_five_cells.conf: more than 64 cells: not a gNB configuration", 16 * kMiB},
        {"many_settings.conf",
         FixtureText("oai_tdd.conf") + Joined(12'000, "k = 1;", "\n").replace(0, 0, "x = {") +
             "};\n",
         2, "", "more than 10000 settings: not a gNB configuration", 16 * kMiB},
        {"dense_list.conf",
         FixtureText("oai_tdd.conf") + "x = (" + Joined(500'000, "1", ",") + ");\n", 0, "", "",
         64 * kMiB},
        {"nul_then_junk.conf", FixtureText("oai_tdd.conf") + std::string(1, '\0') + "junk", 2, "",
         "nul_then_junk.conf: a NUL byte at line 40: not a text file", 16 * kMiB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (dir / c.name).string();
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // written and closed before the child opens it.
        std::ofstream(file, std::ios::binary) << c.text;
        const ProgramRun r = RunProgram({"check", file, "--json"});
        EXPECT_EQ(r.status, c.status) << r.err << r.out.substr(0, 2000);
        // A file that cannot be read must give exactly one line of error and no output at all, so
        // that a script does not take a partial answer for a result.
        if (c.status == 2) {
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_EQ(r.out, "");
        } else if (!c.field.empty()) {
            const std::string row = "\"field\":\"" + c.field + "\"";
            const std::size_t at = r.out.find(row);
            ASSERT_NE(at, std::string::npos) << r.out.substr(0, 2000);
            // Cuts the output from the field's name to the end of its line, so that "ok":false and
            // the message must belong to this row and not to another. If no newline follows,
            // substr stops at the end of the text.
            const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
            EXPECT_NE(line.find("\"ok\":false"), std::string::npos) << line;
            EXPECT_NE(line.find(c.message), std::string::npos) << line;
        }
        if (!kSanitized && r.peakKib > 0) {
            EXPECT_LE(r.peakKib, c.peakKib);
        }
    }
    std::filesystem::remove_all(dir);
}

// A reader that goes away is a failed write (status 3), not a signal.
TEST(HostileInput, ClosedPipeIsAWriteError) {
    // Standard input is empty and the read end of standard output is closed, so writes by the
    // program find no reader.
    const ProgramRun r = RunProgram({"dump", "--tables", "3gpp"}, {}, true);
    EXPECT_EQ(r.status, 3);
    // Only the start is compared: rfind with position 0 can match nowhere else, so further text
    // may follow.
    EXPECT_EQ(r.err.rfind("tessmark-cli: cannot write the output: Broken pipe\n", 0), 0u) << r.err;
}

// The fuzzers' dictionary knows every command and option there is.
TEST(HostileInput, FuzzDictionaryHoldsEveryCommandAndOption) {
    std::ifstream in(TESSMARK_FUZZ_DICT);
    ASSERT_TRUE(in) << TESSMARK_FUZZ_DICT;
    std::set<std::string> words;
    for (std::string line; std::getline(in, line);) {
        // Only lines that are a quoted word and nothing else count; comments and blank lines are
        // passed over. The size test comes first because a lone quote is both front and back, and
        // its size minus 2 would wrap around.
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
            words.insert(line.substr(1, line.size() - 2));
        }
    }
    // The check goes one way: a new command or option must be added to the dictionary, while extra
    // words there do no harm.
    for (const tessmark::cli::Command& c : tessmark::cli::Commands()) {
        EXPECT_TRUE(words.count(std::string(c.name))) << c.name;
    }
    for (const tessmark::cli::OptionSpec& o : tessmark::cli::Options()) {
        EXPECT_TRUE(words.count(std::string(o.name))) << o.name;
    }
}

}  // namespace
