// SPDX-License-Identifier: GPL-3.0-or-later
// A gNB configuration as text, before any reader sees it: read whole from
// a file or a stream (at most 1 MiB; a larger one is refused, not cut),
// with no NUL byte, and its nesting bounded (deeper than 64 levels is
// refused before a parser recurses into it).
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "formats/read_fault.h"

namespace tessmark::formats {

inline constexpr std::size_t kMaxConfigBytes = 1 << 20;
inline constexpr int kMaxNesting = 64;
// A gNB has a handful of cells, and a configuration a few hundred settings;
// a file beyond these is refused before any cell is judged, which bounds
// what a small file of aliases or lists can cost.
inline constexpr std::size_t kMaxCells = 64;
inline constexpr std::size_t kMaxSettings = 10'000;   // libconfig settings
inline constexpr std::size_t kMaxYamlNodes = 20'000;  // YAML nodes, aliases counted once
std::string CellCountFault();  // "more than 64 cells: not a gNB configuration"

// The whole of a named file, or why not: the system's reason it cannot be
// opened or read ("No such file or directory"), "is a directory", over 1 MiB.
std::optional<std::string> ReadWholeFile(const std::string& path, ReadFault& fault);

// A NUL byte ends what a parser reads: a text that holds one is no text
// file ("a NUL byte at line 3: not a text file").
std::optional<ReadFault> NulFault(std::string_view text);

// Each line of a text with its number from 1, until `visit` says stop.
template <class Visit>
void EachLine(std::string_view text, Visit visit) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        ++number;
        if (!visit(number, text.substr(0, end))) {
            return;
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
}

// A blank line, or a comment of any of the syntaxes (# or //).
inline bool Comment(std::string_view line) {
    const std::string_view t = TrimLine(line);
    return t.empty() || t.front() == '#' || t.substr(0, 2) == "//";
}

// The whole text of `in`, or why not (over 1 MiB, or a read error).
std::optional<std::string> ReadWhole(std::istream& in, ReadFault& fault);

// The deepest nesting of brackets, braces and parentheses (outside strings
// and comments) and of YAML's indented blocks; a fault past kMaxNesting.
std::optional<ReadFault> NestingFault(std::string_view text);

}  // namespace tessmark::formats
