// SPDX-License-Identifier: GPL-3.0-or-later
// What every band plan hands to the calculator, whatever its family.
//
// A family (GSM, CDMA, IS-136/AMPS, 3GPP, LTE) keeps its bands as one data
// table; each table row knows how to build its channel plan (the plan step of
// SetupBand) and how to convert a channel (the branch of CalcFreq).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/link.h"
#include "engine/common/raster_math.h"

namespace tessmark::classic {

// A run of channel numbers first, first + step, ... up to last (inclusive).
struct ChannelRun {
    std::int32_t first;
    std::int32_t last;
    std::int32_t step = 1;
};

// Whether `n` is one of the run's channels.
inline bool InRun(const ChannelRun& run, std::int32_t n) {
    return OnRun(n, run.first, run.step, run.last);
}

// The position of `n` in the list the runs make, or none; counted without
// building the list.
template <typename Runs>
std::optional<std::int32_t> RunIndex(const Runs& runs, std::int32_t n) {
    std::int32_t before = 0;
    for (const ChannelRun& run : runs) {
        if (InRun(run, n)) {
            return before + (n - run.first) / run.step;
        }
        before += (run.last - run.first) / run.step + 1;
    }
    return std::nullopt;
}

// Appends the channels of `runs`, in order, to `list`.
template <typename Runs>
void AppendRuns(const Runs& runs, std::vector<std::int32_t>& list) {
    for (const ChannelRun& run : runs) {
        for (std::int32_t n = run.first; n <= run.last; n += run.step) {
            list.push_back(n);
        }
    }
}

// The plan step of SetupBand: everything a band sets up when it is chosen.
struct ChannelPlan {
    std::string ValidChanText;
    std::vector<std::int32_t> DLChanList;
    // Entry i pairs with DLChanList[i]. Only the formats with two channel
    // numbers per carrier ("3GPP", "LTE") have it; the others leave the
    // calculator's uplink list as it was.
    std::optional<std::vector<std::int32_t>> ULChanList;
    double BandStart = 0;  // MHz
    double BandStop = 0;   // MHz
};

// The branch of CalcFreq: the carrier of one channel. A channel outside every
// range of the band leaves both frequencies at 0.
struct Conversion {
    double DLFreq = 0;       // MHz
    double ULFreq = 0;       // MHz
    double ChanSpacing = 0;  // kHz; 0 means a variable spacing
    // The channel number of the other link ("3GPP" and "LTE" only).
    std::optional<std::int32_t> partnerChan;
};

// A carrier in whole hertz, computed from the plan's data in integers. It is
// the exact value of the carrier that the window's double arithmetic rounds
// to, and what a search by frequency compares.
struct ExactCarrier {
    std::int64_t dlHz = 0;
    std::int64_t ulHz = 0;
};

// A frequency of the plan data (in MHz, as the plans write them) in hertz.
// Every such value is a whole number of hertz.
inline std::int64_t PlanHz(double mhz) {
    // Rounded to the nearest hertz. Every plan value lies within a
    // millionth of a hertz of a whole one, so no value is near a half and
    // this equals std::llround; it is inline because every search calls it
    // for every range of every band.
    const double hz = mhz * 1e6;
    return static_cast<std::int64_t>(hz < 0 ? hz - 0.5 : hz + 0.5);
}

}  // namespace tessmark::classic
