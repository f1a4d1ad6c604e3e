// SPDX-License-Identifier: GPL-3.0-or-later
// "LTE" band plans: E-UTRA channel numbers (EARFCN) on a 100 kHz raster.
// A channel's frequency is its link's base plus (channel - first channel) / 10
// MHz. FDD uplink channels are the downlink channels + 18000; in TDD bands
// both links share one channel number and one frequency.
#pragma once

#include <vector>

#include "engine/classic/band_plan.h"

namespace tessmark::classic {

struct LteBand {
    int number;  // the band is named "LTE Band <number>"
    std::int32_t dlFirst;
    std::int32_t dlLast;
    double dlBaseMhz;  // frequency of dlFirst
    std::int32_t ulFirst;
    double ulBaseMhz;  // frequency of ulFirst
    double duplexMhz;  // DLFreq - ULFreq: negative in bands 13, 14 and 20, 0 in TDD bands
    double bandStartMhz;
    double bandStopMhz;

    // The TDD rows are exactly those whose links share their first channel.
    bool Tdd() const { return ulFirst == dlFirst; }
    std::int32_t Entries() const { return dlLast - dlFirst + 1; }
    std::int32_t UlLast() const { return ulFirst + (dlLast - dlFirst); }
};

inline constexpr std::int32_t kLteFddChannelOffset = 18000;  // uplink minus downlink
inline constexpr double kLteSpacingKhz = 100.0;

const std::vector<LteBand>& LteBands();  // in band scroll bar order

ChannelPlan BuildChannelPlan(const LteBand& band);
Conversion ConvertChannel(const LteBand& band, std::int32_t channel, bool uplinkActive);
// The same carrier in whole hertz.
ExactCarrier ConvertChannelHz(const LteBand& band, std::int32_t channel, bool uplinkActive);
// Appends the downlink channels whose `link` carrier lies in [loHz, hiHz].
void FindChannels(const LteBand& band, Link link, std::int64_t loHz, std::int64_t hiHz,
                  std::vector<std::int32_t>& out);
// The downlink channel's position in the band's lists, or none.
std::optional<std::int32_t> ListIndex(const LteBand& band, std::int32_t dlChannel);
// The lowest and highest carrier (hertz) of `link` over every channel of the
// downlink list, as the downlink box computes them: an envelope a search
// checks before it solves the band's ranges.
std::pair<std::int64_t, std::int64_t> LinkSpanHz(const LteBand& band, Link link);

}  // namespace tessmark::classic
