// SPDX-License-Identifier: GPL-3.0-or-later
// A gNB configuration as text, before any reader sees it: read whole from
// a file or a stream (at most 1 MiB; a larger one is refused, not cut),
// its nesting bounded (deeper than 64 levels is refused before a parser
// recurses into it), and its syntax told from its shape: a libconfig file
// with a top-level gNBs is OAI's, a YAML mapping with cell_cfg or cells is
// srsRAN's, "name: value" lines with RRC names are the Carrier Planner's.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/answers/cell_check.h"
#include "readers/read_fault.h"

namespace tessmark::readers {

inline constexpr std::size_t kMaxConfigBytes = 1 << 20;
inline constexpr int kMaxNesting = 64;

// The whole text of `in`, or why not (over 1 MiB, or a read error).
std::optional<std::string> ReadWhole(std::istream& in, ReadFault& fault);

// The deepest nesting of brackets, braces and parentheses (outside strings
// and comments) and of YAML's indented blocks; a fault past kMaxNesting.
std::optional<ReadFault> NestingFault(std::string_view text);

// The syntax of a text, or the fault that names the first line that fits
// none of them.
std::optional<cellcheck::ConfigSyntax> DetectSyntax(std::string_view text, ReadFault& fault);

}  // namespace tessmark::readers
