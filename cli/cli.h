// SPDX-License-Identifier: GPL-3.0-or-later
// tessmark-cli: the calculator's engine for scripts and for checking it.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/exit_status.h"

namespace tessmark::cli {

// Runs one command line (without the program name); returns the exit status.
// A value of "-" reads one query per line from `in`.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err);
// The same with nothing on standard input.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tessmark::cli
