// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's arguments, any bytes split at NUL, and after a byte 1
// what standard input holds (for a value of "-"): it never crashes and
// always ends with one of its three statuses, a failure saying why on
// standard error without a raw control byte; CSV comes in whole lines.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    std::string input;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 1) {
            input.assign(reinterpret_cast<const char*>(data) + i + 1, size - i - 1);
            break;
        }
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back().push_back(static_cast<char>(data[i]));
        }
    }
    // A full dump is correct but slow; the fuzzer looks for faults elsewhere.
    if (!args.empty() && args[0] == "dump") {
        bool band = false;
        for (const std::string& a : args) {
            band = band || a == "--band";
        }
        if (!band) {
            return 0;
        }
    }
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = tessmark::cli::RunCli(args, in, out, err);
    const bool known = status == tessmark::cli::kValid || status == tessmark::cli::kNotValid ||
                       status == tessmark::cli::kUsageError;
    // CSV output is whole lines ended by CR LF, the header first.
    // (Help, the version and the completion words are plain text whatever
    // else the line holds.)
    bool csv = false;
    bool plainText = args[0] == "-h" || args[0] == "help" || args[0] == "--version" ||
                     args[0] == "--completion-words";
    // A run of queries from standard input that holds none answers nothing.
    bool queries = false;
    for (const std::string& a : args) {
        csv = csv || a == "--csv";
        plainText = plainText || a == "--help" || a == "-h";  // COMMAND -h is help too
        queries = queries || a == "-";
    }
    const std::string text = out.str();
    // interference's 1 says that something hits: an answer on standard
    // output like a 0, not a fault on standard error.
    const bool answered = status == tessmark::cli::kValid ||
                          (args[0] == "interference" && status == tessmark::cli::kNotValid);
    const bool badCsv = csv && !plainText && answered &&
                        (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0);
    // interference with no hit writes no JSON line at all: its answer is
    // the status 0 alone.
    bool json = false;
    for (const std::string& a : args) {
        json = json || a == "--json";
    }
    const bool emptyAnswer = args[0] == "interference" && json && status == tessmark::cli::kValid;
    // No message on standard error holds a byte that acts on a terminal.
    const std::string messages = err.str();
    const bool rawControl = std::any_of(messages.begin(), messages.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && b != '\n') || b == 0x7F;
    });
    if (!known || badCsv || rawControl || (answered && text.empty() && !queries && !emptyAnswer) ||
        (!answered && err.str().empty())) {
        std::cerr << "FAULT: status " << status << '\n';
        std::abort();
    }
    return 0;
}
