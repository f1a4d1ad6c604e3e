// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classic/umts_plans.h"

#include "engine/common/raster_math.h"

namespace tessmark::classic {

// Holds the 3GPP band table and turns channel numbers into carrier pairs, and frequency windows
// back into channels. A conversion first decides whether the channel is general or additional, as
// the two have different offsets, then computes the active link from the number and the other link
// from the duplex distance. Searches, envelopes and list positions work on downlink numbers; an
// uplink number is the downlink number less channelOffset. The table is built on the first call
// and the same object is returned afterwards.
const std::vector<UmtsBand>& UmtsBands() {
    // clang-format off
    static const std::vector<UmtsBand> bands = {
        // band, valid channels, additional DL runs, general DL run, channel offset,
        // band start, band stop, D (MHz), general {DL, UL offset, spacing}, additional {...}
        {1, "DL: 10562-10838; UL: 9612-9888", {}, {10562, 10838}, 950,
            1922.4, 2167.6, 190.0, {0.0, 0.0, 200.0}, std::nullopt},
        {2, "DL: 412-687 [step 25], 9662-9938; UL: 12-287 [step 25], 9262-9538",
            {{412, 687, 25}}, {9662, 9938}, 400,
            1852.4, 1987.6, 80.0, {0.0, 0.0, 200.0}, UmtsOffsets{1850.1, 1850.1, 5000.0}},
        {3, "DL: 1162-1513; UL: 937-1288", {}, {1162, 1513}, 225,
            1712.4, 1877.6, 95.0, {1575.0, 1525.0, 200.0}, std::nullopt},
        {4, "DL: 1887-2087 [step 25], 1537-1738; UL: 1662-1862 [step 25], 1312-1513",
            {{1887, 2087, 25}}, {1537, 1738}, 225,
            1712.4, 2152.6, 400.0, {1805.0, 1450.0, 200.0}, UmtsOffsets{1735.1, 1380.1, 5000.0}},
        {5, "DL: 1007-1087 [step var.], 4357-4458; UL: 782-862 [step var.], 4132-4233",
            {{1007, 1007}, {1012, 1012}, {1032, 1032}, {1037, 1037}, {1062, 1062}, {1087, 1087}},
            {4357, 4458}, 225,
            826.4, 891.6, 45.0, {0.0, 0.0, 200.0}, UmtsOffsets{670.1, 670.1, 0.0}},
        {6, "DL: 1037, 1062, 4387-4413; UL: 812, 837, 4162-4188",
            {{1037, 1037}, {1062, 1062}}, {4387, 4413}, 225,
            832.4, 882.6, 45.0, {0.0, 0.0, 200.0}, UmtsOffsets{670.1, 670.1, 5000.0}},
        {7, "DL: 2587-2912 [step 25], 2237-2563; UL: 2362-2687 [step 25], 2012-2338",
            {{2587, 2912, 25}}, {2237, 2563}, 225,
            2502.4, 2687.6, 120.0, {2175.0, 2100.0, 200.0}, UmtsOffsets{2105.1, 2030.1, 5000.0}},
        {8, "DL: 2937-3088; UL: 2712-2863", {}, {2937, 3088}, 225,
            882.4, 957.6, 45.0, {340.0, 340.0, 200.0}, std::nullopt},
        {9, "DL: 9237-9387; UL: 8762-8912", {}, {9237, 9387}, 475,
            1752.4, 1877.4, 95.0, {0.0, 0.0, 200.0}, std::nullopt},
        {10, "DL: 3412-3687 [step 25], 3112-3388; UL: 3187-3462 [step 25], 2887-3163",
            {{3412, 3687, 25}}, {3112, 3388}, 225,
            1712.4, 2167.6, 400.0, {1490.0, 1135.0, 200.0}, UmtsOffsets{1430.1, 1075.1, 5000.0}},
        {11, "DL: 3712-3812; UL: 3487-3587", {}, {3712, 3812}, 225,
            1430.4, 1498.4, 48.0, {736.0, 733.0, 200.0}, std::nullopt},
        {12, "DL: 3927-3992 [step 5,25], 3837-3903; UL: 3702-3767 [step 5,25], 3612-3678",
            {{3927, 3927}, {3932, 3932}, {3957, 3957}, {3962, 3962}, {3987, 3987}, {3992, 3992}},
            {3837, 3903}, 225,
            700.4, 743.6, 30.0, {-37.0, -22.0, 200.0}, UmtsOffsets{-54.9, -39.9, 0.0}},
        // Bands 13 and 14 have the uplink above the downlink (negative D).
        {13, "DL: 4067, 4092, 4017-4043; UL: 3842, 3867, 3792-3818",
            {{4067, 4067}, {4092, 4092}}, {4017, 4043}, 225,
            748.4, 784.6, -31.0, {-55.0, 21.0, 200.0}, UmtsOffsets{-64.9, 11.1, 5000.0}},
        {14, "DL: 4167, 4192, 4117-4143; UL: 3942, 3967, 3892-3918",
            {{4167, 4167}, {4192, 4192}}, {4117, 4143}, 225,
            760.4, 795.6, -30.0, {-63.0, 12.0, 200.0}, UmtsOffsets{-72.9, 2.1, 5000.0}},
    };
    // clang-format on
    return bands;
}

ChannelPlan BuildChannelPlan(const UmtsBand& band) {
    ChannelPlan plan;
    plan.ValidChanText = std::string(band.validChanText);
    // Additional channels go in before the general run. ListIndex computes positions from this
    // same order, so the two must change together.
    AppendRuns(band.additionalDL, plan.DLChanList);
    AppendRuns(std::initializer_list<ChannelRun>{band.generalDL}, plan.DLChanList);
    std::vector<std::int32_t> ul;
    ul.reserve(plan.DLChanList.size());
    for (std::int32_t dl : plan.DLChanList) {
        // Equal positions in both lists form a pair: in band 1, downlink 10562 stands beside
        // uplink 9612.
        ul.push_back(dl - band.channelOffset);
    }
    plan.ULChanList = std::move(ul);
    plan.BandStart = band.bandStartMhz;
    plan.BandStop = band.bandStopMhz;
    return plan;
}

namespace {

// The offsets of a channel of the active link, as ConvertChannel picks them.
const UmtsOffsets& OffsetsOf(const UmtsBand& band, std::int32_t channel, bool uplinkActive) {
    // Moves the general run onto uplink numbers. With the uplink active, band 1 tests 9612 to 9888
    // instead of 10562 to 10838.
    const std::int32_t shift = uplinkActive ? band.channelOffset : 0;
    const bool general =
        channel >= band.generalDL.first - shift && channel <= band.generalDL.last - shift;
    // A channel outside the general run takes the additional offsets if the band has them, listed
    // or not. In band 2, downlink 9662 gives 1932.4 + 0 MHz, while 412 gives 82.4 + 1850.1 =
    // 1932.5 MHz.
    return general || !band.additional ? band.general : *band.additional;
}

}  // namespace

ExactCarrier ConvertChannelHz(const UmtsBand& band, std::int32_t channel, bool uplinkActive) {
    const UmtsOffsets& row = OffsetsOf(band, channel, uplinkActive);
    // Widened to 64 bits before the product: channel 10838 stands for 2,167,600,000 Hz, more than
    // 32 signed bits hold.
    const std::int64_t active = std::int64_t{channel} * kUarfcnStepHz +
                                PlanHz(uplinkActive ? row.uplinkMhz : row.downlinkMhz);
    const std::int64_t duplex = PlanHz(band.duplexMhz);
    // The sign of the duplex distance carries through. Band 13 has -31 MHz, so downlink 4017 at
    // 748.4 MHz pairs with an uplink at 779.4 MHz.
    return uplinkActive ? ExactCarrier{active + duplex, active}
                        : ExactCarrier{active, active - duplex};
}

void FindChannels(const UmtsBand& band, Link link, std::int64_t loHz, std::int64_t hiHz,
                  std::vector<std::int32_t>& out) {
    // From the downlink box the uplink is the downlink less the duplex distance.
    const std::int64_t shift = link == Link::Uplink ? PlanHz(band.duplexMhz) : 0;
    const auto solve = [&](const UmtsOffsets& row, const ChannelRun& run, bool additional) {
        // The window moves instead of the offsets: an uplink lies in it exactly when its downlink
        // lies in the window raised by the duplex distance. In band 1 an uplink limit of 1922.4
        // MHz becomes a downlink limit of 2112.4 MHz, channel 10562.
        const ChannelSpan span = SolveRange(PlanHz(row.downlinkMhz), kUarfcnStepHz, 0, run.first,
                                            run.last, loHz + shift, hiHz + shift);
        for (std::int32_t n = span.first; n <= span.last; ++n) {
            // The solved span is contiguous, so InRun drops the numbers between the steps, such as
            // 413 in band 2. An additional number that also lay in the general run would convert
            // with the general offsets, so it is left to the general pass.
            if (InRun(run, n) && (!additional || !InRun(band.generalDL, n))) {
                out.push_back(n);
            }
        }
    };
    // Solving the additional runs first appends the matches in the order of the channel list.
    for (const ChannelRun& run : band.additionalDL) {
        // The same fallback as OffsetsOf; a different row here would find channels at frequencies
        // the conversion does not give.
        solve(band.additional ? *band.additional : band.general, run, true);
    }
    solve(band.general, band.generalDL, false);
}

std::pair<std::int64_t, std::int64_t> LinkSpanHz(const UmtsBand& band, Link link) {
    const std::int64_t shift = link == Link::Uplink ? PlanHz(band.duplexMhz) : 0;
    std::int64_t low = INT64_MAX, high = INT64_MIN;
    const auto take = [&](const UmtsOffsets& row, const ChannelRun& run) {
        // Carriers rise with the channel number, so the first and last channel bound a run. For
        // band 2 the general run gives 1932.4 to 1987.6 MHz and the additional run lies inside it;
        // the uplink span is 80 MHz lower.
        const std::int64_t base = PlanHz(row.downlinkMhz) - shift;
        low = std::min(low, base + std::int64_t{run.first} * kUarfcnStepHz);
        high = std::max(high, base + std::int64_t{run.last} * kUarfcnStepHz);
    };
    for (const ChannelRun& run : band.additionalDL) {
        take(band.additional ? *band.additional : band.general, run);
    }
    take(band.general, band.generalDL);
    return {low, high};
}

std::optional<std::int32_t> ListIndex(const UmtsBand& band, std::int32_t dlChannel) {
    // The additional runs open the list, so a position found here needs no correction.
    if (const auto i = RunIndex(band.additionalDL, dlChannel)) {
        return i;
    }
    const auto general = RunIndex(std::initializer_list<ChannelRun>{band.generalDL}, dlChannel);
    if (!general) {
        return std::nullopt;
    }
    // Counts the channels listed ahead of the general run. Band 2 has (687 - 412) / 25 + 1 = 12,
    // so its general positions are moved up by 12.
    std::int32_t before = 0;
    for (const ChannelRun& run : band.additionalDL) {
        before += (run.last - run.first) / run.step + 1;
    }
    return before + *general;
}

Conversion ConvertChannel(const UmtsBand& band, std::int32_t channel, bool uplinkActive) {
    // A channel is general when it lies in the active link's general run.
    const std::int32_t shift = uplinkActive ? band.channelOffset : 0;
    // This test and the row choice below repeat OffsetsOf. Both must stay alike, or the megahertz
    // and hertz results of one channel would disagree.
    const bool general =
        channel >= band.generalDL.first - shift && channel <= band.generalDL.last - shift;
    const UmtsOffsets& row = general || !band.additional ? band.general : *band.additional;

    Conversion c;
    // Dividing by 5 rounds once. Multiplying by 0.2, which has no exact binary form, could change
    // the last bit.
    const double active =
        static_cast<double>(channel) / 5.0 + (uplinkActive ? row.uplinkMhz : row.downlinkMhz);
    // The partner link always follows from the duplex distance, never from
    // the partner channel.
    if (uplinkActive) {
        c.ULFreq = active;
        c.DLFreq = c.ULFreq + band.duplexMhz;
        // Plain arithmetic, not checked against the lists. Uplink 9612 of band 1 gives 1922.4 MHz,
        // a downlink of 2112.4 MHz and partner 10562.
        c.partnerChan = channel + band.channelOffset;
    } else {
        c.DLFreq = active;
        c.ULFreq = c.DLFreq - band.duplexMhz;
        c.partnerChan = channel - band.channelOffset;
    }
    // The additional rows of bands 5 and 12 have 0 here, which SpacingValueText shows as
    // "variable".
    c.ChanSpacing = row.spacingKhz;
    return c;
}

}  // namespace tessmark::classic
