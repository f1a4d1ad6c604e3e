// SPDX-License-Identifier: GPL-3.0-or-later
// The promises the calculator keeps after every user action, checked from
// outside: against a headless window in the fuzz targets and against the
// real window in the random walk.
#pragma once

#include <string>
#include <vector>

#include "engine/calculator/calculator.h"
#include "tests/support/headless_view.h"

namespace tessmark::testing {

// What a window shows at one moment.
struct Shown {
    std::string dlBox;         // txtChan
    std::string ulBox;         // txtULChan
    int scrollPos = 0;         // sbFreq
    std::string dlText;        // lblFwdFreq
    std::string ulText;        // lblRevFreq
    std::string spacingText;   // lblChSpc
    std::string channelFrame;  // frmChannel's caption
    std::string bandStart;     // lblBandStart
    std::string bandStop;      // lblBandStop
    bool boxesEdited = false;  // typed or pasted into since the last calculation
};

// What a headless window shows.
Shown ShownBy(const HeadlessView& view);

// Violations of the state invariants: lists non-empty (and of equal length
// for paired formats), the active channel in the active list, the boxes
// showing the last shown channels, the readout inside the band edges, and
// the scroll bar on the active channel's first position. Empty if all hold.
std::vector<std::string> InvariantViolations(const CalcState& state, const Shown& shown,
                                             const std::string& decimalSeparator);

// Differences between `shown` and a fresh calculator that chooses the same
// band, box and channel, so the display is always that of a single run.
std::vector<std::string> DifferencesFromFreshRun(const CalcState& state, const Shown& shown,
                                                 const std::string& decimalSeparator);

}  // namespace tessmark::testing
