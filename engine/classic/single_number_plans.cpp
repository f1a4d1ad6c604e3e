// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classic/single_number_plans.h"

namespace tessmark::classic {

// Lists, converts and searches channels of bands described by list runs and arithmetic ranges. The
// runs decide which channels exist and in what order, while the ranges only decide frequencies.
// The first range that holds a channel converts it, so the order of a band's ranges matters.
// Conversion exists in double megahertz and in whole hertz, and the search works in hertz alone.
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
    // This value stays when no range holds the channel; a range that does replaces it.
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
        if (r.primary == Link::Downlink) {
            c.DLFreq = primary;
            c.ULFreq = partner;
        } else {
            c.ULFreq = primary;
            c.DLFreq = partner;
        }
        // Where ranges overlap, a later one must not overwrite this result; RangeOf makes the same
        // choice.
        break;
    }
    return c;
}

namespace {

// The range that converts `channel`: the first that holds it.
const FreqRange* RangeOf(const SingleNumberBand& band, std::int32_t channel) {
    for (const FreqRange& r : band.ranges) {
        if (channel >= r.first && channel <= r.last) {
            return &r;
        }
    }
    return nullptr;
}

}  // namespace

ExactCarrier ConvertChannelHz(const SingleNumberBand& band, std::int32_t channel) {
    ExactCarrier c;
    if (const FreqRange* r = RangeOf(band, channel)) {
        // The channel distance is widened before the product: 10738 steps of 200 kHz already
        // exceed 32 signed bits.
        const std::int64_t primary =
            PlanHz(r->baseMhz) + std::int64_t{channel - r->origin} * PlanHz(r->stepMhz);
        const std::int64_t partner = primary + PlanHz(r->partnerOffsetMhz);
        c.dlHz = r->primary == Link::Downlink ? primary : partner;
        c.ulHz = r->primary == Link::Downlink ? partner : primary;
    }
    return c;
}

void FindChannels(const SingleNumberBand& band, Link link, std::int64_t loHz, std::int64_t hiHz,
                  std::vector<std::int32_t>& out) {
    for (const FreqRange& r : band.ranges) {
        // True when the asked link is the one the range counts; otherwise the base moves by the
        // partner offset.
        const bool primary = (link == Link::Downlink) == (r.primary == Link::Downlink);
        const std::int64_t base = PlanHz(r.baseMhz) + (primary ? 0 : PlanHz(r.partnerOffsetMhz));
        const ChannelSpan span =
            SolveRange(base, PlanHz(r.stepMhz), r.origin, r.first, r.last, loHz, hiHz);
        for (std::int32_t n = span.first; n <= span.last; ++n) {
            // A solved channel may belong to an earlier range or be missing from the list.
            // Comparing addresses keeps it only under the range that converts it, so overlaps give
            // no duplicates.
            if (RangeOf(band, n) == &r && RunIndex(band.listRuns, n)) {
                out.push_back(n);
            }
        }
    }
}

std::pair<std::int64_t, std::int64_t> LinkSpanHz(const SingleNumberBand& band, Link link) {
    // A band without ranges returns these values, low above high, which no carrier fits.
    std::int64_t low = INT64_MAX, high = INT64_MIN;
    for (const FreqRange& r : band.ranges) {
        const bool primary = (link == Link::Downlink) == (r.primary == Link::Downlink);
        const std::int64_t base = PlanHz(r.baseMhz) + (primary ? 0 : PlanHz(r.partnerOffsetMhz));
        // Carriers change linearly within a range, so its two ends bound it whatever the sign of
        // the step.
        for (const std::int32_t n : {r.first, r.last}) {
            const std::int64_t hz = base + std::int64_t{n - r.origin} * PlanHz(r.stepMhz);
            low = std::min(low, hz);
            high = std::max(high, hz);
        }
    }
    return {low, high};
}

std::optional<std::int32_t> ListIndex(const SingleNumberBand& band, std::int32_t channel) {
    return RunIndex(band.listRuns, channel);
}

}  // namespace tessmark::classic
