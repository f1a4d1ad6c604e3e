// SPDX-License-Identifier: GPL-3.0-or-later
// Band plans of the formats with one channel number per carrier pair:
// "GSM", "CDMA" and "IS-136/AMPS".
//
// Each band is a list of channel runs (in the band's own list order, which is
// the order the channel scroll bar visits) and a list of arithmetic ranges.
// A range converts channel n as
//     primary = baseMhz + double(n - origin) * stepMhz
//     partner = primary + partnerOffsetMhz
// where the primary link is the downlink in every band but "GSM 750".
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/classic/band_plan.h"
#include "engine/common/link.h"

namespace tessmark::classic {

struct FreqRange {
    std::int32_t first;
    std::int32_t last;
    std::int32_t origin;  // the channel at which baseMhz applies
    double baseMhz;
    double stepMhz;
    Link primary;             // the link the channel number counts
    double partnerOffsetMhz;  // partner minus primary: -45 for GSM 900, +55 for TACS (Japan)
    double spacingKhz;
};

struct SingleNumberBand {
    std::string_view name;
    std::string_view validChanText;
    std::vector<ChannelRun> listRuns;  // DLChanList, in list order
    double bandStartMhz;
    double bandStopMhz;
    // Set before any range is tested; "NMT450" sets its spacing with the range
    // instead, so a channel outside its ranges would read as variable.
    std::optional<double> presetSpacingKhz;
    std::vector<FreqRange> ranges;  // the first range holding n is used
};

const std::vector<SingleNumberBand>& GsmBands();    // in option order
const std::vector<SingleNumberBand>& CdmaBands();   // in option order
const std::vector<SingleNumberBand>& Is136Bands();  // in option order

ChannelPlan BuildChannelPlan(const SingleNumberBand& band);
Conversion ConvertChannel(const SingleNumberBand& band, std::int32_t channel);
// The same carrier in whole hertz (both 0 outside every range).
ExactCarrier ConvertChannelHz(const SingleNumberBand& band, std::int32_t channel);
// Appends the listed channels whose `link` carrier lies in [loHz, hiHz].
void FindChannels(const SingleNumberBand& band, Link link, std::int64_t loHz, std::int64_t hiHz,
                  std::vector<std::int32_t>& out);
// The channel's position in the band's list, or none.
std::optional<std::int32_t> ListIndex(const SingleNumberBand& band, std::int32_t channel);
// The lowest and highest carrier (hertz) of `link` over every channel of the
// downlink list, as the downlink box computes them: an envelope a search
// checks before it solves the band's ranges.
std::pair<std::int64_t, std::int64_t> LinkSpanHz(const SingleNumberBand& band, Link link);

}  // namespace tessmark::classic
