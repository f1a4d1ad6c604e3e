// SPDX-License-Identifier: GPL-3.0-or-later
// What every reader of a configuration file shares: why a file cannot be
// read (the line, 0 for the whole file, and the reason), and a line as
// read, without its surrounding blanks and a CRLF file's carriage return.
#pragma once

#include <string>
#include <string_view>

namespace tessmark::formats {

struct ReadFault {
    int line = 0;
    std::string message;
};

inline std::string_view TrimLine(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace tessmark::formats
