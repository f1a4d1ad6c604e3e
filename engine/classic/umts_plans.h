// SPDX-License-Identifier: GPL-3.0-or-later
// "3GPP" band plans: UTRA channel numbers (UARFCN), where channel N is a
// carrier at N / 5 MHz plus an offset of the band, the link and the kind of
// channel. Every band has a general run on the 200 kHz raster; some add a few
// "additional" channels 100 kHz off it, with offsets of their own.
#pragma once

#include <optional>
#include <vector>

#include "engine/classic/band_plan.h"

namespace tessmark::classic {

// Offsets (MHz) added to N / 5 for one kind of channel, and its spacing.
struct UmtsOffsets {
    double downlinkMhz;
    double uplinkMhz;
    double spacingKhz;  // 0 means variable
};

struct UmtsBand {
    int number;  // the band is named "3GPP Band <number>"
    std::string_view validChanText;
    std::vector<ChannelRun> additionalDL;  // listed first, in list order
    ChannelRun generalDL;                  // listed after the additional channels
    std::int32_t channelOffset;            // downlink channel minus uplink channel
    double bandStartMhz;
    double bandStopMhz;
    double duplexMhz;  // DLFreq - ULFreq; negative where the uplink lies above
    UmtsOffsets general;
    std::optional<UmtsOffsets> additional;
};

const std::vector<UmtsBand>& UmtsBands();  // in band number order

ChannelPlan BuildChannelPlan(const UmtsBand& band);
Conversion ConvertChannel(const UmtsBand& band, std::int32_t channel, bool uplinkActive);
// The same carrier in whole hertz.
ExactCarrier ConvertChannelHz(const UmtsBand& band, std::int32_t channel, bool uplinkActive);
// Appends the downlink channels whose `link` carrier (as the downlink box
// computes it) lies in [loHz, hiHz].
void FindChannels(const UmtsBand& band, Link link, std::int64_t loHz, std::int64_t hiHz,
                  std::vector<std::int32_t>& out);
// The downlink channel's position in the band's lists, or none.
std::optional<std::int32_t> ListIndex(const UmtsBand& band, std::int32_t dlChannel);
// The lowest and highest carrier (hertz) of `link` over every channel of the
// downlink list, as the downlink box computes them: an envelope a search
// checks before it solves the band's ranges.
std::pair<std::int64_t, std::int64_t> LinkSpanHz(const UmtsBand& band, Link link);

}  // namespace tessmark::classic
