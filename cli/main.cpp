// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
    // A reader that goes away (`tessmark-cli dump | head`) makes a write
    // fail with EPIPE, which the check below reports as status 3, instead
    // of ending the program by the signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    int status = 0;
    try {
        status = tessmark::cli::RunCli(args, std::cin, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        // What was answered before is written; the rest could not be made.
        std::cout.flush();
        std::cerr << "tessmark-cli: not enough memory to finish the work\n";
        return tessmark::cli::kNoResources;
    }
    std::cout.flush();
    if (!std::cout) {
        // A full disk or a closed pipe: the output is incomplete, and a
        // script must not take it for a result.
        const int error = errno;
        std::cerr << "tessmark-cli: cannot write the output: " << std::strerror(error) << '\n';
        return tessmark::cli::kWriteError;
    }
    return status;
}
