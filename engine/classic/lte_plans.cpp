// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classic/lte_plans.h"

#include "engine/common/number_text.h"
#include "engine/common/raster_math.h"

namespace tessmark::classic {

// Holds one row per band and derives channel lists, carriers and search results from it by
// arithmetic alone. Carriers are computed twice, in MHz as doubles and in whole hertz as integers,
// and both forms must follow the same rule. Searches and list positions work in downlink channel
// numbers, so an uplink question is first moved to the downlink side. A new FDD row must keep its
// first uplink channel 18000 above its first downlink channel, and its duplex equal to the
// downlink base minus the uplink base, or the two directions of conversion disagree.
const std::vector<LteBand>& LteBands() {
    // clang-format off
    static const std::vector<LteBand> bands = {
        // band, DL first, DL last, DL base, UL first, UL base, DL - UL, band start, band stop (MHz)
        { 1,     0,   599, 2110.0, 18000, 1920.0, 190.0, 1920.0, 2169.9},
        { 2,   600,  1199, 1930.0, 18600, 1850.0,  80.0, 1850.0, 1989.9},
        { 3,  1200,  1949, 1805.0, 19200, 1710.0,  95.0, 1710.0, 1879.9},
        { 4,  1950,  2399, 2110.0, 19950, 1710.0, 400.0, 1710.0, 2154.9},
        { 5,  2400,  2649,  869.0, 20400,  824.0,  45.0,  824.0,  893.9},
        { 6,  2650,  2749,  875.0, 20650,  830.0,  45.0,  830.0,  884.9},
        { 7,  2750,  3449, 2620.0, 20750, 2500.0, 120.0, 2500.0, 2689.9},
        { 8,  3450,  3799,  925.0, 21450,  880.0,  45.0,  880.0,  959.9},
        { 9,  3800,  4149, 1844.9, 21800, 1749.9,  95.0, 1749.9, 1879.8},
        {10,  4150,  4749, 2110.0, 22150, 1710.0, 400.0, 1710.0, 2169.9},
        {11,  4750,  4949, 1475.9, 22750, 1427.9,  48.0, 1427.9, 1495.8},
        {12,  5000,  5179,  728.0, 23000,  698.0,  30.0,  698.0,  745.9},
        {13,  5180,  5279,  746.0, 23180,  777.0, -31.0,  746.0,  786.9},
        {14,  5280,  5379,  758.0, 23280,  788.0, -30.0,  758.0,  797.9},
        {17,  5730,  5849,  734.0, 23730,  704.0,  30.0,  704.0,  745.9},
        {18,  5850,  5999,  860.0, 23850,  815.0,  45.0,  815.0,  874.9},
        {19,  6000,  6149,  875.0, 24000,  830.0,  45.0,  830.0,  889.9},
        {20,  6150,  6449,  791.0, 24150,  832.0, -41.0,  791.0,  861.9},
        {21,  7050,  7199, 1495.9, 25050, 1447.9,  48.0, 1447.9, 1510.8},
        {33, 36000, 36199, 1900.0, 36000, 1900.0,   0.0, 1900.0, 1919.9},
        {34, 36200, 36349, 2010.0, 36200, 2010.0,   0.0, 2010.0, 2024.9},
        {35, 36350, 36949, 1850.0, 36350, 1850.0,   0.0, 1850.0, 1909.9},
        {36, 36950, 37549, 1930.0, 36950, 1930.0,   0.0, 1930.0, 1989.9},
        {37, 37550, 37749, 1910.0, 37550, 1910.0,   0.0, 1910.0, 1929.9},
        {38, 37750, 38249, 2570.0, 37750, 2570.0,   0.0, 2570.0, 2619.9},
        {39, 38250, 38649, 1880.0, 38250, 1880.0,   0.0, 1880.0, 1919.9},
        {40, 38650, 39649, 2300.0, 38650, 2300.0,   0.0, 2300.0, 2399.9},
    };
    // clang-format on
    return bands;
}

ChannelPlan BuildChannelPlan(const LteBand& band) {
    ChannelPlan plan;
    if (band.Tdd()) {
        plan.ValidChanText = "TDD: " + ChannelText(band.dlFirst) + "-" + ChannelText(band.dlLast);
    } else {
        plan.ValidChanText = "DL: " + ChannelText(band.dlFirst) + "-" + ChannelText(band.dlLast) +
                             "; UL: " + ChannelText(band.ulFirst) + "-" +
                             ChannelText(band.UlLast());
    }
    const std::int32_t entries = band.Entries();
    plan.DLChanList.reserve(static_cast<std::size_t>(entries));
    std::vector<std::int32_t> ul;
    ul.reserve(static_cast<std::size_t>(entries));
    for (std::int32_t i = 0; i < entries; ++i) {
        const std::int32_t dl = band.dlFirst + i;
        plan.DLChanList.push_back(dl);
        // Both lists run in step: entry i of one is the partner of entry i of the other, so a
        // single index serves either box. A TDD band gets two equal lists.
        ul.push_back(band.Tdd() ? dl : dl + kLteFddChannelOffset);
    }
    plan.ULChanList = std::move(ul);
    plan.BandStart = band.bandStartMhz;
    plan.BandStop = band.bandStopMhz;
    return plan;
}

// Does no range check: a channel outside the band is extrapolated along the same line. A caller
// that needs a listed channel has to test it with ListIndex.
Conversion ConvertChannel(const LteBand& band, std::int32_t channel, bool uplinkActive) {
    Conversion c;
    c.ChanSpacing = kLteSpacingKhz;
    // A division by 10.0, not a multiplication by 0.1: the two differ in the
    // last bit for some channels.
    if (band.Tdd()) {
        c.partnerChan = channel;
        c.DLFreq = band.dlBaseMhz + static_cast<double>(channel - band.dlFirst) / 10.0;
        // Copied rather than computed again, so the two frequencies of a TDD carrier are exactly
        // equal.
        c.ULFreq = c.DLFreq;
    } else if (uplinkActive) {
        // The typed link is computed from its own base and the other follows from the duplex
        // distance. In band 7, uplink channel 21000 gives 2500.0 + 250 / 10 = 2525.0 MHz, then
        // 2645.0 MHz for the downlink and partner channel 3000.
        c.ULFreq = band.ulBaseMhz + static_cast<double>(channel - band.ulFirst) / 10.0;
        c.DLFreq = c.ULFreq + band.duplexMhz;
        c.partnerChan = channel - kLteFddChannelOffset;
    } else {
        c.DLFreq = band.dlBaseMhz + static_cast<double>(channel - band.dlFirst) / 10.0;
        // Subtracting a negative duplex puts the uplink above the downlink: channel 5180 of band
        // 13 gives 746.0 - (-31.0) = 777.0 MHz.
        c.ULFreq = c.DLFreq - band.duplexMhz;
        c.partnerChan = channel + kLteFddChannelOffset;
    }
    return c;
}

namespace {}  // namespace

ExactCarrier ConvertChannelHz(const LteBand& band, std::int32_t channel, bool uplinkActive) {
    if (band.Tdd()) {
        // The sum is kept in 64 bits because hertz values such as band 7's base, 2,620,000,000,
        // exceed a signed 32-bit integer.
        const std::int64_t f =
            PlanHz(band.dlBaseMhz) + std::int64_t{channel - band.dlFirst} * kEarfcnStepHz;
        return {f, f};
    }
    const std::int64_t duplex = PlanHz(band.duplexMhz);
    if (uplinkActive) {
        const std::int64_t ul =
            PlanHz(band.ulBaseMhz) + std::int64_t{channel - band.ulFirst} * kEarfcnStepHz;
        return {ul + duplex, ul};
    }
    const std::int64_t dl =
        PlanHz(band.dlBaseMhz) + std::int64_t{channel - band.dlFirst} * kEarfcnStepHz;
    return {dl, dl - duplex};
}

void FindChannels(const LteBand& band, Link link, std::int64_t loHz, std::int64_t hiHz,
                  std::vector<std::int32_t>& out) {
    // An uplink window is moved up by the duplex distance and solved against the downlink base, so
    // the result is downlink numbers for either link. In band 1, an uplink at 1950.0 MHz becomes
    // 2140.0 MHz, which is channel 300. A negative duplex moves the window down instead.
    const std::int64_t shift = link == Link::Uplink && !band.Tdd() ? PlanHz(band.duplexMhz) : 0;
    const ChannelSpan span = SolveRange(PlanHz(band.dlBaseMhz), kEarfcnStepHz, band.dlFirst,
                                        band.dlFirst, band.dlLast, loHz + shift, hiHz + shift);
    for (std::int32_t n = span.first; n <= span.last; ++n) {
        // Appends in ascending order and keeps what the vector already holds, so a caller reusing
        // it must clear it first.
        out.push_back(n);
    }
}

std::pair<std::int64_t, std::int64_t> LinkSpanHz(const LteBand& band, Link link) {
    const std::int64_t shift = link == Link::Uplink && !band.Tdd() ? PlanHz(band.duplexMhz) : 0;
    // The duplex distance is the same for the whole band, so both links have equal width and only
    // the low end moves. Band 13's uplink starts at 746.0 + 31.0 = 777.0 MHz and ends 99 steps
    // later at 786.9 MHz.
    const std::int64_t low = PlanHz(band.dlBaseMhz) - shift;
    return {low, low + std::int64_t{band.dlLast - band.dlFirst} * kEarfcnStepHz};
}

std::optional<std::int32_t> ListIndex(const LteBand& band, std::int32_t dlChannel) {
    // Both ends are inclusive: in band 3, channel 1200 is position 0 and 1949 is position 749. An
    // FDD uplink number falls outside this range, so it must be turned into its downlink partner
    // first.
    if (dlChannel < band.dlFirst || dlChannel > band.dlLast) {
        return std::nullopt;
    }
    return dlChannel - band.dlFirst;
}

}  // namespace tessmark::classic
