// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_number_plans.h"

namespace tessmark {

// Builds a band's channel list and limits, and converts one channel number into its downlink and
// uplink frequencies by looking for the range that holds it.
ChannelPlan BuildChannelPlan(const SingleNumberBand& band) {
    ChannelPlan plan;
    plan.ValidChanText = std::string(band.validChanText);
    AppendRuns(band.listRuns, plan.DLChanList);
    plan.BandStart = band.bandStartMhz;
    plan.BandStop = band.bandStopMhz;
    return plan;
}

Conversion ConvertChannel(const SingleNumberBand& band, std::int32_t channel) {
    Conversion c;
    // This spacing stands if no range holds the channel; the frequencies then keep their defaults.
    c.ChanSpacing = band.presetSpacingKhz.value_or(0.0);
    for (const FreqRange& r : band.ranges) {
        if (channel < r.first || channel > r.last) {
            continue;
        }
        c.ChanSpacing = r.spacingKhz;
        // Offset as an integer, converted, scaled, then the base added; the
        // partner comes from the stored primary frequency.
        const double primary = r.baseMhz + static_cast<double>(channel - r.origin) * r.stepMhz;
        const double partner = primary + r.partnerOffsetMhz;
        // The range says which link its base describes, and the partner offset is signed from that
        // link.
        if (r.primary == PrimaryLink::Downlink) {
            c.DLFreq = primary;
            c.ULFreq = partner;
        } else {
            c.ULFreq = primary;
            c.DLFreq = partner;
        }
        // The first matching range wins, so order matters if ranges overlap.
        break;
    }
    return c;
}

}  // namespace tessmark
