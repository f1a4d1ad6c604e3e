// SPDX-License-Identifier: GPL-3.0-or-later
// The worked values of every band family, the list orders and the edges.
#include "engine/classic/band_plans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/classic/catalogue.h"
#include "engine/classic/readout.h"
#include "engine/common/number_text.h"
#include "tests/engine/calculator/engine_fixture.h"

namespace tessmark::testing {

using classic::AllBands;
using classic::BandRef;
using classic::ChannelPlan;
using classic::Conversion;
using classic::FindBand;
using classic::HasPairedChannels;
using classic::kLteFddChannelOffset;
using classic::LteBand;
using classic::LteBands;
using classic::PlanOf;
using classic::ReadoutDecimals;

namespace {

// Short names keep each row of the carrier table on one line.
constexpr Link DL = Link::Downlink;
constexpr Link UL = Link::Uplink;

// One worked conversion: a number typed into one box and what both links must show. The box
// matters because the same number can be valid in both: 2587 in 3GPP Band 7 gives 2622.5 MHz down
// from the downlink box, but 2667.5 MHz from the uplink box, where its partner is 2812.
struct Carrier {
    const char* band;
    Link box;
    std::int32_t typed;
    double dlMhz;
    double ulMhz;
    // Equal to the typed number in downlink rows and its partner in uplink rows: 23279 typed in
    // the uplink box of LTE Band 13 gives 5279.
    std::int32_t dlChan;
    std::int32_t ulChan;  // 0 where the format has one channel number
    // The spacing belongs to the channel and not to the band: NMT450 has 25 kHz at channel 1 and
    // 20 kHz at channel 1039. Zero marks a variable spacing.
    double spacingKhz;
};

// clang-format off
const Carrier kCarriers[] = {
    // GSM
    {"P-GSM 900", DL, 1, 935.2, 890.2, 1, 0, 200},
    {"P-GSM 900", DL, 124, 959.8, 914.8, 124, 0, 200},
    {"E-GSM 900", DL, 975, 925.2, 880.2, 975, 0, 200},
    {"E-GSM 900", DL, 1023, 934.8, 889.8, 1023, 0, 200},
    {"E-GSM 900", DL, 0, 935.0, 890.0, 0, 0, 200},
    {"R-GSM 900", DL, 955, 921.2, 876.2, 955, 0, 200},
    {"R-GSM 900", DL, 1023, 934.8, 889.8, 1023, 0, 200},
    {"DCS 1800", DL, 885, 1879.8, 1784.8, 885, 0, 200},
    {"GSM 850", DL, 128, 869.2, 824.2, 128, 0, 200},
    {"PCS 1900", DL, 810, 1989.8, 1909.8, 810, 0, 200},
    {"GSM 750", DL, 438, 747.2, 777.2, 438, 0, 200},
    {"GSM 750", DL, 511, 761.8, 791.8, 511, 0, 200},
    {"GSM 450", DL, 259, 460.6, 450.6, 259, 0, 200},
    {"GSM 480", DL, 306, 489.0, 479.0, 306, 0, 200},
    // CDMA
    {"Cell 800", DL, 991, 869.04, 824.04, 991, 0, 30},
    {"Cell 800", DL, 1023, 870.0, 825.0, 1023, 0, 30},
    {"Cell 800", DL, 1, 870.03, 825.03, 1, 0, 30},
    {"Cell 800", DL, 799, 893.97, 848.97, 799, 0, 30},
    {"TACS (Japan)", DL, 1041, 832.0125, 887.0125, 1041, 0, 12.5},
    {"TACS (Japan)", DL, 1201, 838.0125, 893.0125, 1201, 0, 12.5},
    {"TACS (Japan)", DL, 1600, 843.0, 898.0, 1600, 0, 12.5},
    {"TACS (Japan)", DL, 801, 843.0125, 898.0125, 801, 0, 12.5},
    {"TACS (Japan)", DL, 1, 860.0125, 915.0125, 1, 0, 12.5},
    {"NMT450", DL, 539, 421.675, 411.675, 539, 0, 25},
    {"NMT450", DL, 1, 460.0, 450.0, 1, 0, 25},
    {"NMT450", DL, 1039, 461.31, 451.31, 1039, 0, 20},
    {"NMT450", DL, 2016, 493.48, 483.48, 2016, 0, 20},
    {"Sec. 800", DL, 0, 851.0, 806.0, 0, 0, 25},
    {"Sec. 800", DL, 719, 868.975, 823.975, 719, 0, 25},
    {"Sec. 800", DL, 720, 935.0, 896.0, 720, 0, 25},
    {"US PCS 1900", DL, 1199, 1989.95, 1909.95, 1199, 0, 50},
    {"Korea PCS", DL, 0, 1840.0, 1750.0, 0, 0, 50},
    {"IMT2000", DL, 0, 2110.0, 1920.0, 0, 0, 50},
    {"China Cellular", DL, 699, 959.95, 914.95, 699, 0, 50},
    // IS-136/AMPS
    {"Cell 800 (IS-136/AMPS)", DL, 991, 869.04, 824.04, 991, 0, 30},
    {"Cell 800 (IS-136/AMPS)", DL, 1023, 870.0, 825.0, 1023, 0, 30},
    {"Cell 800 (IS-136/AMPS)", DL, 1, 870.03, 825.03, 1, 0, 30},
    {"Cell 800 (IS-136/AMPS)", DL, 799, 893.97, 848.97, 799, 0, 30},
    {"PCS 1900 (IS-136 only)", DL, 2, 1930.08, 1850.04, 2, 0, 30},
    {"PCS 1900 (IS-136 only)", DL, 1998, 1989.96, 1909.92, 1998, 0, 30},
    // 3GPP
    {"3GPP Band 1", DL, 10562, 2112.4, 1922.4, 10562, 9612, 200},
    {"3GPP Band 1", DL, 10838, 2167.6, 1977.6, 10838, 9888, 200},
    {"3GPP Band 1", UL, 9612, 2112.4, 1922.4, 10562, 9612, 200},
    {"3GPP Band 2", DL, 412, 1932.5, 1852.5, 412, 12, 5000},
    {"3GPP Band 2", DL, 687, 1987.5, 1907.5, 687, 287, 5000},
    {"3GPP Band 2", DL, 9662, 1932.4, 1852.4, 9662, 9262, 200},
    {"3GPP Band 3", DL, 1162, 1807.4, 1712.4, 1162, 937, 200},
    {"3GPP Band 4", DL, 1887, 2112.5, 1712.5, 1887, 1662, 5000},
    {"3GPP Band 4", DL, 1537, 2112.4, 1712.4, 1537, 1312, 200},
    {"3GPP Band 5", DL, 1007, 871.5, 826.5, 1007, 782, 0},
    {"3GPP Band 5", DL, 1032, 876.5, 831.5, 1032, 807, 0},
    {"3GPP Band 5", DL, 4357, 871.4, 826.4, 4357, 4132, 200},
    {"3GPP Band 6", DL, 1037, 877.5, 832.5, 1037, 812, 5000},
    {"3GPP Band 6", DL, 4387, 877.4, 832.4, 4387, 4162, 200},
    {"3GPP Band 7", DL, 2587, 2622.5, 2502.5, 2587, 2362, 5000},
    {"3GPP Band 7", UL, 2587, 2667.5, 2547.5, 2812, 2587, 5000},
    {"3GPP Band 7", DL, 2237, 2622.4, 2502.4, 2237, 2012, 200},
    {"3GPP Band 8", DL, 2937, 927.4, 882.4, 2937, 2712, 200},
    {"3GPP Band 9", DL, 9237, 1847.4, 1752.4, 9237, 8762, 200},
    {"3GPP Band 10", DL, 3412, 2112.5, 1712.5, 3412, 3187, 5000},
    {"3GPP Band 10", DL, 3112, 2112.4, 1712.4, 3112, 2887, 200},
    {"3GPP Band 11", DL, 3712, 1478.4, 1430.4, 3712, 3487, 200},
    {"3GPP Band 11", DL, 3812, 1498.4, 1450.4, 3812, 3587, 200},
    {"3GPP Band 12", DL, 3927, 730.5, 700.5, 3927, 3702, 0},
    {"3GPP Band 12", DL, 3932, 731.5, 701.5, 3932, 3707, 0},
    {"3GPP Band 12", DL, 3837, 730.4, 700.4, 3837, 3612, 200},
    {"3GPP Band 13", DL, 4067, 748.5, 779.5, 4067, 3842, 5000},
    {"3GPP Band 13", DL, 4017, 748.4, 779.4, 4017, 3792, 200},
    {"3GPP Band 13", UL, 3818, 753.6, 784.6, 4043, 3818, 200},
    {"3GPP Band 14", DL, 4167, 760.5, 790.5, 4167, 3942, 5000},
    {"3GPP Band 14", UL, 3892, 760.4, 790.4, 4117, 3892, 200},
    {"3GPP Band 14", DL, 4143, 765.6, 795.6, 4143, 3918, 200},
    // LTE
    {"LTE Band 1", DL, 0, 2110.0, 1920.0, 0, 18000, 100},
    {"LTE Band 1", DL, 599, 2169.9, 1979.9, 599, 18599, 100},
    {"LTE Band 1", UL, 18599, 2169.9, 1979.9, 599, 18599, 100},
    {"LTE Band 9", DL, 3800, 1844.9, 1749.9, 3800, 21800, 100},
    {"LTE Band 9", DL, 4149, 1879.8, 1784.8, 4149, 22149, 100},
    {"LTE Band 13", DL, 5180, 746.0, 777.0, 5180, 23180, 100},
    {"LTE Band 13", UL, 23279, 755.9, 786.9, 5279, 23279, 100},
    {"LTE Band 20", DL, 6449, 820.9, 861.9, 6449, 24449, 100},
    {"LTE Band 21", DL, 7050, 1495.9, 1447.9, 7050, 25050, 100},
    {"LTE Band 33", UL, 36100, 1910.0, 1910.0, 36100, 36100, 100},
    {"LTE Band 37", DL, 37550, 1910.0, 1910.0, 37550, 37550, 100},
    {"LTE Band 37", DL, 37749, 1929.9, 1929.9, 37749, 37749, 100},
    {"LTE Band 40", DL, 39649, 2399.9, 2399.9, 39649, 39649, 100},
};
// clang-format on

TEST_F(EngineTest, EveryWorkedCarrierComesOutExactly) {
    // All rows run on one calculator, one after the other, so each also starts from whatever band
    // and box the row before it left behind.
    for (const Carrier& c : kCarriers) {
        SCOPED_TRACE(std::string(c.band) + (c.box == UL ? " UL " : " DL ") +
                     std::to_string(c.typed));
        Choose(c.band);
        // The click is needed for downlink rows too: an uplink box made active by one row stays
        // active in the next paired band, and the number would then be checked against the wrong
        // list.
        calc.ClickChannelBox(c.box == UL);
        const auto result = calc.CommitChannel(ChannelText(c.typed));
        // A refused channel ends the whole test here, because the result is dereferenced on the
        // next lines.
        ASSERT_TRUE(result);
        // The frequencies are calculated in binary floating point, where steps such as 0.2 MHz are
        // not exact, so they are compared within a tolerance far smaller than any channel step.
        EXPECT_NEAR(result->DLFreq, c.dlMhz, 1e-9);
        EXPECT_NEAR(result->ULFreq, c.ulMhz, 1e-9);
        EXPECT_EQ(result->ChanSpacing, c.spacingKhz);
        EXPECT_EQ(state().DLChan, c.dlChan);
        // Formats with one channel number have 0 in the table only to fill the column, so it is
        // not compared with the state.
        if (HasPairedChannels(state().RadioFormat)) {
            EXPECT_EQ(state().ULChan, c.ulChan);
        }
        // The number of decimals depends on the band: 935.2 is shown as 935.20, but a TACS carrier
        // such as 832.0125 needs four.
        const int decimals = ReadoutDecimals(c.band);
        EXPECT_EQ(view.dlText, FixedText(c.dlMhz, decimals, "."));
        EXPECT_EQ(view.ulText, FixedText(c.ulMhz, decimals, "."));
        // A band is TDD exactly when both links share one frequency. Exact comparison is fine
        // here, since both values are literals of the table.
        EXPECT_EQ(view.tdd, c.dlMhz == c.ulMhz);
        // The count is not reset between rows, so a warning in one row fails this check in every
        // later row as well.
        EXPECT_EQ(view.warnings, 0);
    }
}

// The expected list of a freshly chosen band. Its text and its order are separate matters: E-GSM
// 900 is described as 0-124, 975-1023, yet its list starts at 975.
struct ListShape {
    const char* band;
    // Counts the list entries of one link, over all its runs: 3GPP Band 2 has 12 channels from 412
    // to 687 in steps of 25 and 277 from 9662 to 9938, 289 in all.
    std::size_t entries;
    std::int32_t first;  // entry 0, the channel chosen with the band
    // The part of the frame caption after "valid chan: ". Paired formats name both links, and TDD
    // bands give their single range once.
    const char* validText;
};

// clang-format off
const ListShape kLists[] = {
    {"P-GSM 900", 124, 1, "1-124"},
    {"E-GSM 900", 174, 975, "0-124, 975-1023"},
    {"DCS 1800", 374, 512, "512-885"},
    {"GSM 850", 124, 128, "128-251"},
    {"PCS 1900", 299, 512, "512-810"},
    {"R-GSM 900", 194, 955, "0-124, 955-1023"},
    {"GSM 750", 74, 438, "438-511"},
    {"GSM 450", 35, 259, "259-293"},
    {"GSM 480", 35, 306, "306-340"},
    {"Cell 800", 832, 991, "1-799, 991-1023"},
    {"US PCS 1900", 1200, 0, "0-1199"},
    {"Korea PCS", 600, 0, "0-599"},
    {"TACS (Japan)", 1597, 1041, "1-799, 801-1039, 1041-1199, 1201-1600"},
    {"IMT2000", 1200, 0, "0-1199"},
    {"China Cellular", 700, 0, "0-699"},
    {"Sec. 800", 920, 0, "0-919"},
    {"NMT450", 1293, 539, "1-300, 539-871, 1039-1473, 1792-2016"},
    {"Cell 800 (IS-136/AMPS)", 832, 991, "1-799, 991-1023"},
    {"PCS 1900 (IS-136 only)", 1997, 2, "2-1998"},
    {"3GPP Band 1", 277, 10562, "DL: 10562-10838; UL: 9612-9888"},
    {"3GPP Band 2", 289, 412, "DL: 412-687 [step 25], 9662-9938; UL: 12-287 [step 25], 9262-9538"},
    {"3GPP Band 3", 352, 1162, "DL: 1162-1513; UL: 937-1288"},
    {"3GPP Band 4", 211, 1887, "DL: 1887-2087 [step 25], 1537-1738; UL: 1662-1862 [step 25], 1312-1513"},
    {"3GPP Band 5", 108, 1007, "DL: 1007-1087 [step var.], 4357-4458; UL: 782-862 [step var.], 4132-4233"},
    {"3GPP Band 6", 29, 1037, "DL: 1037, 1062, 4387-4413; UL: 812, 837, 4162-4188"},
    {"3GPP Band 7", 341, 2587, "DL: 2587-2912 [step 25], 2237-2563; UL: 2362-2687 [step 25], 2012-2338"},
    {"3GPP Band 8", 152, 2937, "DL: 2937-3088; UL: 2712-2863"},
    {"3GPP Band 9", 151, 9237, "DL: 9237-9387; UL: 8762-8912"},
    {"3GPP Band 10", 289, 3412, "DL: 3412-3687 [step 25], 3112-3388; UL: 3187-3462 [step 25], 2887-3163"},
    {"3GPP Band 11", 101, 3712, "DL: 3712-3812; UL: 3487-3587"},
    {"3GPP Band 12", 73, 3927, "DL: 3927-3992 [step 5,25], 3837-3903; UL: 3702-3767 [step 5,25], 3612-3678"},
    {"3GPP Band 13", 29, 4067, "DL: 4067, 4092, 4017-4043; UL: 3842, 3867, 3792-3818"},
    {"3GPP Band 14", 29, 4167, "DL: 4167, 4192, 4117-4143; UL: 3942, 3967, 3892-3918"},
    {"LTE Band 1", 600, 0, "DL: 0-599; UL: 18000-18599"},
    {"LTE Band 13", 100, 5180, "DL: 5180-5279; UL: 23180-23279"},
    {"LTE Band 21", 150, 7050, "DL: 7050-7199; UL: 25050-25199"},
    {"LTE Band 33", 200, 36000, "TDD: 36000-36199"},
    {"LTE Band 40", 1000, 38650, "TDD: 38650-39649"},
};
// clang-format on

TEST_F(EngineTest, ChoosingABandBuildsItsListAndSelectsEntryZero) {
    for (const ListShape& l : kLists) {
        SCOPED_TRACE(l.band);
        Choose(l.band);
        EXPECT_EQ(state().DLChanList.size(), l.entries);
        EXPECT_EQ(state().DLChan, l.first);
        EXPECT_EQ(view.scrollPos, 0);
        // The scroll bar has one position per entry, counted from 0, so its maximum is one less
        // than the list's size.
        EXPECT_EQ(view.scrollMax, static_cast<int>(l.entries) - 1);
        EXPECT_EQ(view.channelFrame, std::string("Channel (valid chan: ") + l.validText + ")");
        EXPECT_EQ(view.dlBox, ChannelText(l.first));
        if (HasPairedChannels(state().RadioFormat)) {
            EXPECT_EQ(state().ULChanList.size(), l.entries);
            // The two lists are parallel, so the uplink channel chosen with the band is the entry
            // with the same index as the downlink one.
            EXPECT_EQ(state().ULChan, state().ULChanList[0]);
        }
    }
}

// Stepping up from one entry reaches the next in list order, which need not
// be the next channel number.
TEST_F(EngineTest, StepUpCrossesTheRunsInListOrder) {
    // Two neighbours in the list where one run ends and the next begins. The order often follows
    // frequency: TACS channel 1600 is at 843.0 MHz and 801 at 843.0125, and E-GSM channel 1023 is
    // at 934.8 MHz and 0 at 935.0.
    struct Wrap {
        const char* band;
        std::int32_t from;
        std::int32_t to;
    } const wraps[] = {
        {"E-GSM 900", 1023, 0},       {"R-GSM 900", 1023, 0},
        {"Cell 800", 1023, 1},        {"TACS (Japan)", 1199, 1201},
        {"TACS (Japan)", 1600, 801},  {"TACS (Japan)", 1039, 1},
        {"NMT450", 871, 1},           {"NMT450", 300, 1039},
        {"NMT450", 1473, 1792},       {"Cell 800 (IS-136/AMPS)", 1023, 1},
        {"3GPP Band 2", 687, 9662},   {"3GPP Band 5", 1087, 4357},
        {"3GPP Band 12", 3992, 3837},
    };
    for (const Wrap& w : wraps) {
        SCOPED_TRACE(std::string(w.band) + " " + std::to_string(w.from));
        Choose(w.band);
        // Commits the last channel of a run by number, which also moves the list position there;
        // the step then starts from that position.
        ASSERT_TRUE(calc.CommitChannel(ChannelText(w.from)));
        calc.StepUp();
        EXPECT_EQ(state().DLChan, w.to);
        EXPECT_EQ(view.dlBox, ChannelText(w.to));
    }
}

// The plan together with the two names the tests need: the format tells whether channels are
// paired, and the band finds the table row again for converting single channels.
struct BandFacts {
    std::string format;
    std::string band;
    ChannelPlan plan;
};

// Builds the plan of each catalogue band, in catalogue order. ListSizesPerFamily relies on that
// order, since it compares the sizes of a format as a sequence.
std::vector<BandFacts> AllPlans() {
    std::vector<BandFacts> all;
    for (const BandRef& b : AllBands()) {
        const auto row = PlanOf(b);
        // A fatal assertion cannot be used in a function that returns a value, so a band without a
        // plan is recorded as a failure and left out, and the other bands are still checked.
        EXPECT_TRUE(row) << b.band;
        if (row) {
            all.push_back({b.format, b.band, BuildChannelPlan(*row)});
        }
    }
    return all;
}

// Every band edge is the lowest or highest carrier, of either link, of the
// band's channels, and every carrier lies inside the edges. This checks each
// table row's arithmetic against its own edges, independently of the code.
TEST(BandPlans, EdgesAreTheExtremeCarriersOfEveryBand) {
    for (const BandFacts& f : AllPlans()) {
        SCOPED_TRACE(f.band);
        // Dereferenced without a check because AllPlans keeps only bands for which a plan was
        // found.
        const auto row = *PlanOf(*FindBand(f.band));
        // Both start values lie outside every real carrier, so the first channel replaces them.
        double low = 1e9;
        double high = -1e9;
        for (std::int32_t ch : f.plan.DLChanList) {
            const Conversion c = ConvertChannel(row, ch, false);
            // Both links count towards each edge, because either can be the lower one: P-GSM 900
            // starts at an uplink carrier, while LTE Band 13 starts at its downlink, 746.0, and
            // ends at its uplink, 786.9.
            low = std::min({low, c.DLFreq, c.ULFreq});
            high = std::max({high, c.DLFreq, c.ULFreq});
        }
        EXPECT_NEAR(low, f.plan.BandStart, 1e-9);
        EXPECT_NEAR(high, f.plan.BandStop, 1e-9);
        EXPECT_LT(f.plan.BandStart, f.plan.BandStop);
        // The readout's decimals show every carrier without rounding.
        const int decimals = ReadoutDecimals(f.band);
        for (std::int32_t ch : f.plan.DLChanList) {
            const Conversion c = ConvertChannel(row, ch, false);
            for (double carrier : {c.DLFreq, c.ULFreq}) {
                // The text is read back and compared with the carrier, so a lost digit shows up:
                // 832.0125 written with two decimals would come back as 832.01 and fail.
                const double shown = *ParseGeneralText(FixedText(carrier, decimals, "."), ".");
                ASSERT_NEAR(shown, carrier, 1e-9) << ch;
            }
        }
    }
}

// Checks the structure the calculator depends on when it steps: no channel twice, and uplink and
// downlink lists whose entries with the same index belong together.
TEST(BandPlans, ListsHoldEachChannelOnceAndPairEntryByEntry) {
    for (const BandFacts& f : AllPlans()) {
        SCOPED_TRACE(f.band);
        const auto& dl = f.plan.DLChanList;
        ASSERT_FALSE(dl.empty());
        // The longest list is that of PCS 1900 (IS-136 only), channels 2 to 1998, which makes 1997
        // entries.
        EXPECT_LT(dl.size(), 2000u);
        // A set drops duplicates, so the sizes agree only if no channel is repeated.
        EXPECT_EQ(std::set<std::int32_t>(dl.begin(), dl.end()).size(), dl.size());
        // The uplink list is present exactly for the formats with a channel number per link; its
        // absence is how a plan says that one number serves both.
        EXPECT_EQ(f.plan.ULChanList.has_value(), HasPairedChannels(f.format));
        if (!f.plan.ULChanList) {
            continue;
        }
        const auto& ul = *f.plan.ULChanList;
        // Must be fatal: the loop below uses one index for both lists and would read past the end
        // of a shorter uplink list.
        ASSERT_EQ(ul.size(), dl.size());
        EXPECT_EQ(std::set<std::int32_t>(ul.begin(), ul.end()).size(), ul.size());
        const auto row = *PlanOf(*FindBand(f.band));
        for (std::size_t i = 0; i < dl.size(); ++i) {
            // Either box gives the same pair of channels and frequencies.
            const Conversion down = ConvertChannel(row, dl[i], false);
            // The last argument says that the number is an uplink channel. Each conversion must
            // name the other's channel as its partner: in 3GPP Band 7, 2587 down gives 2362, and
            // 2362 up gives 2587 again.
            const Conversion up = ConvertChannel(row, ul[i], true);
            ASSERT_EQ(down.partnerChan, ul[i]) << i;
            ASSERT_EQ(up.partnerChan, dl[i]) << i;
            ASSERT_NEAR(down.DLFreq, up.DLFreq, 1e-9) << i;
            ASSERT_NEAR(down.ULFreq, up.ULFreq, 1e-9) << i;
            ASSERT_EQ(down.ChanSpacing, up.ChanSpacing) << i;
        }
    }
}

// Sizes are grouped by format and compared in catalogue order, so adding, removing or moving a
// band means changing the matching list here.
TEST(BandPlans, ListSizesPerFamily) {
    std::map<std::string, std::vector<std::size_t>> sizes;
    for (const BandFacts& f : AllPlans()) {
        sizes[f.format].push_back(f.plan.DLChanList.size());
    }
    using V = std::vector<std::size_t>;
    // A format that is missing from the catalogue gives an empty vector from the map's index
    // operator and so fails the comparison. The parentheses around each list keep its commas from
    // splitting the macro's arguments.
    EXPECT_EQ(sizes["GSM"], (V{124, 174, 374, 124, 299, 194, 74, 35, 35}));
    // The 1597 is TACS (Japan): channels 1 to 1600 without 800, 1040 and 1200, which its runs
    // leave out.
    EXPECT_EQ(sizes["CDMA"], (V{832, 1200, 600, 1597, 1200, 700, 920, 1293}));
    EXPECT_EQ(sizes["IS-136/AMPS"], (V{832, 1997}));
    // Sizes include the additional channels: Band 12 has 6 of them before the 67 of its main run,
    // 73 in all.
    EXPECT_EQ(sizes["3GPP"], (V{277, 289, 352, 211, 108, 29, 341, 152, 151, 289, 101, 73, 29, 29}));
    EXPECT_EQ(sizes["LTE"], (V{600, 600, 750, 450, 250, 100, 700, 350, 350, 600, 200, 180, 100, 100,
                               120, 150, 150, 300, 150, 200, 150, 600, 600, 200, 500, 400, 1000}));
}

// Checks the table rows themselves, before any plan is built from them.
TEST(BandPlans, LteRowsKeepTheirChannelRules) {
    for (const LteBand& b : LteBands()) {
        SCOPED_TRACE(b.number);
        if (b.Tdd()) {
            // A TDD row must have no duplex distance and the same base on both links, compared
            // exactly since nothing is calculated.
            EXPECT_EQ(b.duplexMhz, 0.0);
            EXPECT_EQ(b.dlBaseMhz, b.ulBaseMhz);
        } else {
            // One fixed offset pairs all FDD bands: channel 0 of Band 1 goes with 18000, and 5180
            // of Band 13 with 23180.
            EXPECT_EQ(b.ulFirst, b.dlFirst + kLteFddChannelOffset);
            // The duplex distance is signed, downlink minus uplink. It is 190 MHz for Band 1, but
            // -31 MHz for Band 13, whose downlink at 746 lies below its uplink at 777.
            EXPECT_NEAR(b.dlBaseMhz - b.ulBaseMhz, b.duplexMhz, 1e-9);
        }
    }
}

// Only the pairs the catalogue offers have a plan; names compare exactly and
// belong to one format.
TEST(BandPlans, NamesAreExactAndBelongToTheirFormat) {
    for (auto [format, band] : std::initializer_list<std::pair<const char*, const char*>>{
             {"GSM", "PCS 1900"},
             {"IS-136/AMPS", "PCS 1900 (IS-136 only)"},
             {"LTE", "LTE Band 40"},
         }) {
        const BandRef* b = FindBand(band);
        // Fatal because the pointer is dereferenced on the next lines.
        ASSERT_NE(b, nullptr) << band;
        EXPECT_EQ(b->format, format);
        EXPECT_TRUE(PlanOf(*b));
    }
    // These pairs fail in different ways: some names are unknown, such as LTE Band 15, and some
    // exist under another format, such as PCS 1900, which belongs to GSM. Others would match only
    // if case, a leading zero, a plus sign or a doubled space were ignored.
    for (auto [format, band] : std::initializer_list<std::pair<const char*, const char*>>{
             {"GSM", "pcs 1900"},
             {"IS-136/AMPS", "PCS 1900"},
             {"CDMA", "Cell 800 (IS-136/AMPS)"},
             {"GSM", "Cell 800"},
             {"LTE", "LTE Band 15"},
             {"LTE", "LTE Band 01"},
             {"LTE", "3GPP Band 1"},
             {"3GPP", "3GPP Band 15"},
             {"3GPP", "3GPP Band +1"},
             {"3GPP", "3GPP  Band 1"},
             {"Gsm", "P-GSM 900"},
         }) {
        SCOPED_TRACE(std::string(format) + " / " + band);
        const BandRef* b = FindBand(band);
        // The lookup takes only the name, so it may find a band; then its format must differ from
        // the one in the row.
        EXPECT_TRUE(b == nullptr || b->format != format);
        // The pair is put together by hand, so PlanOf has to refuse it on its own, including a
        // known band given with the wrong format.
        EXPECT_FALSE(PlanOf(BandRef{format, band}));
    }
}

}  // namespace
}  // namespace tessmark::testing
