// SPDX-License-Identifier: GPL-3.0-or-later
// A gNB configuration of any bytes, checked from standard input: as its
// shape tells, and as each of OAI, srsRAN and RRC lines (the first byte
// picks). check never crashes, ends with one of its three statuses, says
// why on standard error when it cannot read the file and writes a row
// for every value it judged otherwise.
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::vector<std::string> args{"check", "-"};
    const char* syntaxes[] = {nullptr, "oai", "srsran", "rrc"};
    if (const char* syntax = syntaxes[data[0] % 4]) {
        args.insert(args.end(), {"--syntax", syntax});
    }
    if (data[0] & 4) {
        args.push_back("--json");
    }
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::ostringstream out, err;
    const int status = tessmark::cli::RunCli(args, in, out, err);
    if (status < 0 || status > 2 || (status == 2 && err.str().empty()) ||
        (status < 2 && out.str().empty())) {
        std::cerr << "check ended with " << status << " and said \"" << err.str() << "\"\n";
        std::abort();
    }
    return 0;
}
