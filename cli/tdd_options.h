// SPDX-License-Identifier: GPL-3.0-or-later
// The options of an NR TDD pattern, read the same way by tdd and carrier:
// the period and the slots and symbols of each link, for one or two
// patterns.
#pragma once

#include <optional>

#include "cli/args.h"
#include "engine/timing/nr_tdd.h"

namespace tessmark::cli {

// Pattern1's options, then pattern2's (the last five).
inline constexpr const char* kTddPatternOptions[] = {
    "--period",  "--dl-slots",  "--dl-symbols",  "--ul-slots",  "--ul-symbols",
    "--period2", "--dl-slots2", "--dl-symbols2", "--ul-slots2", "--ul-symbols2"};

// Whether any of them is given.
bool HasTddPattern(const Args& a);
// Both patterns' fields (pattern2 where any of its options is given), at
// the reference SCS given; `command` names what needs them.
timing::NrTddConfig ReadTddPattern(const Args& a, int scsKhz, const char* command);

}  // namespace tessmark::cli
