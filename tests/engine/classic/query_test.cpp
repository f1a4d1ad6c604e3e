// SPDX-License-Identifier: GPL-3.0-or-later
// The query layer against the calculator, and its search by frequency.
#include "engine/classic/query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/classic/catalogue.h"
#include "engine/classic/readout.h"
#include "engine/common/number_text.h"
#include "tests/support/headless_view.h"

namespace tessmark::classic {
namespace {

// The one place the two paths are held against each other: for every band,
// both boxes and every listed channel, Lookup gives what typing the channel
// into the box and pressing Enter shows, and Carriers lists the same.
TEST(Query, LookupEqualsTheCalculatorOnEveryChannelOfEveryBand) {
    // Counts the compared channels over both boxes, so that a band list which came out empty or
    // short cannot pass unnoticed.
    std::size_t rows = 0;
    for (const BandRef& band : AllBands()) {
        SCOPED_TRACE(band.band);
        // A new calculator for each band, so nothing typed or chosen for the previous one carries
        // over.
        HeadlessCalculator h;
        h.calc.ChooseBand(band.format, band.band);
        const BandFacts facts = Facts(band);
        EXPECT_EQ("Channel (valid chan: " + facts.validChanText + ")", h.view.channelFrame);
        EXPECT_EQ(GeneralText(facts.bandStartMhz, "."), h.view.bandStartCaption);
        EXPECT_EQ(GeneralText(facts.bandStopMhz, "."), h.view.bandStopCaption);
        EXPECT_EQ(facts.entries, h.calc.State().DLChanList.size());
        // A band without paired channels is walked once. Lookup answers its uplink box as the
        // downlink one, so a second pass would count the same rows twice.
        for (const Link box : {Link::Downlink, Link::Uplink}) {
            if (box == Link::Uplink && !facts.paired) {
                continue;
            }
            // The click makes this box the active one. ActiveList and CommitChannel below both
            // depend on it, so it has to come first.
            h.calc.ClickChannelBox(box == Link::Uplink);
            // A copy, which stays as it is while the commits in the loop change the calculator's
            // state.
            const std::vector<std::int32_t> list = h.calc.ActiveList();
            const std::vector<Carrier> carriers = Carriers(band, box);
            // Has to stop the test on a mismatch, since the loop reads carriers[i] with an index
            // that runs over list.
            ASSERT_EQ(carriers.size(), list.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::string typed = ChannelText(list[i]);
                const auto shown = h.calc.CommitChannel(typed);
                const auto looked = Lookup(band, box, typed);
                // Both results are dereferenced below, so a refusal on either path ends the test
                // here.
                ASSERT_TRUE(shown && looked) << typed;
                // Read after CommitChannel, so that it holds the channel just typed.
                const CalcState& s = h.calc.State();
                const CarrierTexts texts = Texts(*looked);
                // The frequencies are compared with == and no tolerance: both paths have to arrive
                // at the same double, not merely at the same displayed text. The uplink channel is
                // compared only where the band has one.
                const bool same =
                    looked->index == h.calc.FindChanIndex() && looked->dlChan == s.DLChan &&
                    (!facts.paired || looked->ulChan == s.ULChan) &&
                    looked->dlMhz == shown->DLFreq && looked->ulMhz == shown->ULFreq &&
                    looked->spacingKhz == shown->ChanSpacing &&
                    texts.readout.dlText == h.view.dlText &&
                    texts.readout.ulText == h.view.ulText && texts.readout.tdd == h.view.tdd &&
                    texts.readout.duplexLabel == h.view.duplexLabel &&
                    texts.spacingText == h.view.chanSpacingCaption &&
                    carriers[i].dlMhz == looked->dlMhz && carriers[i].index == looked->index &&
                    carriers[i].exact.dlHz == looked->exact.dlHz;
                if (!same) {
                    ADD_FAILURE() << (box == Link::Uplink ? "UL " : "DL ") << typed;
                }
                ++rows;
            }
        }
    }
    // Changes whenever a band or a channel is added to or removed from the catalogue; the exact
    // hertz test below expects the same total.
    EXPECT_EQ(rows, 37166u);
}

// Each input is tried on both paths, and both have to refuse it. 4294967297 is 2^32 + 1, which
// would wrap to the valid channel 1 if it were cut to 32 bits, and "7a" would pass as 7 if reading
// stopped at the first letter.
TEST(Query, LookupRefusesWhatTheWindowRefuses) {
    const BandRef pgsm{"GSM", "P-GSM 900"};
    const BandRef lte1{"LTE", "LTE Band 1"};
    struct Case {
        const char* name;
        // A reference, also for the row that writes its band in braces: a temporary bound to a
        // member by aggregate initialisation lives as long as the table.
        const BandRef& band;
        Link box;
        const char* typed;
    } const cases[] = {
        {"below_the_band", pgsm, Link::Downlink, "0"},
        {"empty_box", pgsm, Link::Downlink, ""},
        {"pasted_text", pgsm, Link::Downlink, "7a"},
        {"beyond_32_bits", pgsm, Link::Downlink, "4294967297"},
        {"uplink_number_in_the_downlink_box", lte1, Link::Downlink, "18000"},
        {"downlink_number_in_the_uplink_box", lte1, Link::Uplink, "599"},
        {"off_the_step_25_run", {"3GPP", "3GPP Band 2"}, Link::Downlink, "413"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessCalculator h;
        h.calc.ChooseBand(c.band.format, c.band.band);
        // Selects the box before the commit; otherwise the uplink row would be judged by the
        // downlink list.
        h.calc.ClickChannelBox(c.box == Link::Uplink);
        EXPECT_FALSE(h.calc.CommitChannel(c.typed));
        EXPECT_FALSE(Lookup(c.band, c.box, c.typed));
    }
    // Leading zeros are read as the window reads them.
    EXPECT_EQ(Lookup(pgsm, Link::Downlink, "007")->dlChan, 7);
    // A format with one channel number has no uplink box.
    EXPECT_EQ(Lookup(pgsm, Link::Uplink, "7")->box, Link::Downlink);
}

// Every carrier's double, rounded to the hertz, is its exact value, and the
// readout's text of the double is the exact value's text.
TEST(Query, ExactHertzAndTheWindowsArithmeticNeverDiffer) {
    std::size_t rows = 0;
    for (const BandRef& band : AllBands()) {
        for (const Link box : {Link::Downlink, Link::Uplink}) {
            if (box == Link::Uplink && !HasPairedChannels(band.format)) {
                continue;
            }
            for (const Carrier& c : Carriers(band, box)) {
                ++rows;
                const int decimals = ReadoutDecimals(band.band);
                // Takes the downlink and the uplink of the carrier in turn, each as its double in
                // MHz with its exact value in hertz.
                for (auto [mhz, hz] : {std::pair{c.dlMhz, c.exact.dlHz}, {c.ulMhz, c.exact.ulHz}}) {
                    // The way through the decimal text gives the double nearest to the exact
                    // value. That is then formatted to the band's own number of decimals, so a
                    // double slightly off shows up when it rounds to another last digit.
                    const double exact = std::stod(ExactMhzText(hz));
                    if (std::llround(mhz * 1e6) != hz ||
                        FixedText(mhz, decimals, ".") != FixedText(exact, decimals, ".")) {
                        ADD_FAILURE() << band.band << " channel " << c.dlChan << ": " << mhz
                                      << " against " << ExactMhzText(hz);
                    }
                }
            }
        }
    }
    EXPECT_EQ(rows, 37166u);
}

// Rounds instead of truncating, because a decimal such as 935.199 has no exact double and could
// otherwise end up one hertz low.
std::int64_t Hz(const char* mhz) {
    return std::llround(std::stod(mhz) * 1e6);
}

// Searches every band without a filter and looks for one hit. A carrier is named by its downlink
// channel even when the hit is on its uplink.
bool FindsAt(std::int64_t hz, std::int64_t toleranceHz, const std::string& band,
             std::int32_t dlChan, Link link) {
    for (const FoundCarrier& f : FindCarriers(hz, toleranceHz)) {
        if (f.carrier.band->band == band && f.carrier.dlChan == dlChan && f.link == link) {
            return true;
        }
    }
    return false;
}

// P-GSM 900 channel 1 lies at 935.2 MHz and the tolerance includes its edge: 935.199 is 1000 Hz
// away and found, 935.198999 is 1001 Hz away and not. 935.3 lies 100 kHz from channels 1 and 2
// alike, so a tolerance of 100000 reaches both.
TEST(FindCarriers, ExactDecimalsAndToleranceEdges) {
    struct Case {
        const char* name;
        const char* mhz;
        std::int64_t toleranceHz;
        const char* band;
        std::int32_t dlChan;
        Link link;
        // False means only that this band, channel and link are not among the hits; other carriers
        // may still be found at the frequency.
        bool found;
    } const cases[] = {
        {"cell_800_992_at_its_value", "869.07", 0, "Cell 800", 992, Link::Downlink, true},
        {"cell_800_992_uplink", "824.07", 0, "Cell 800", 992, Link::Uplink, true},
        {"one_khz_below", "935.199", 1000, "P-GSM 900", 1, Link::Downlink, true},
        {"one_khz_above", "935.201", 1000, "P-GSM 900", 1, Link::Downlink, true},
        {"just_past_below", "935.198999", 1000, "P-GSM 900", 1, Link::Downlink, false},
        {"just_past_above", "935.201001", 1000, "P-GSM 900", 1, Link::Downlink, false},
        {"between_two_carriers", "935.3", 0, "P-GSM 900", 1, Link::Downlink, false},
        {"between_reaches_the_lower", "935.3", 100000, "P-GSM 900", 1, Link::Downlink, true},
        {"between_reaches_the_upper", "935.3", 100000, "P-GSM 900", 2, Link::Downlink, true},
        {"tacs_twelve_and_a_half", "832.0125", 0, "TACS (Japan)", 1041, Link::Downlink, true},
        {"umts_additional_channel", "1932.5", 0, "3GPP Band 2", 412, Link::Downlink, true},
        {"uplink_above_downlink", "777", 0, "3GPP Band 13", 4017, Link::Uplink, false},
        {"lte_tdd_both_links", "2399.9", 0, "LTE Band 40", 39649, Link::Uplink, true},
        {"gsm_750_downlink_below", "747.2", 0, "GSM 750", 438, Link::Downlink, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindsAt(Hz(c.mhz), c.toleranceHz, c.band, c.dlChan, c.link), c.found);
    }
}

// For each band, the search solved per range finds exactly what trying every
// carrier finds: at the first and last carrier of both links, and halfway
// between two neighbouring carriers, at no tolerance and at 1 kHz.
TEST(FindCarriers, FirstLastAndBetweenCarriersOfEveryBandAsAScanFindsThem) {
    using Hit = std::pair<std::int32_t, Link>;
    for (const BandRef& band : AllBands()) {
        SCOPED_TRACE(band.band);
        // The downlink list is enough for both links, since each carrier holds its uplink
        // frequency too.
        const std::vector<Carrier> carriers = Carriers(band, Link::Downlink);
        // The midpoint below needs two carriers.
        ASSERT_GE(carriers.size(), 2u);
        std::vector<std::int64_t> dl;
        for (const Carrier& c : carriers) {
            dl.push_back(c.exact.dlHz);
        }
        // List order need not be frequency order: in Cell 800, channel 992 at 869.07 MHz lies
        // below channel 1 at 870.03 MHz. Sorting makes dl[0] and dl[1] neighbours in frequency.
        std::sort(dl.begin(), dl.end());
        const std::int64_t probes[] = {carriers.front().exact.dlHz, carriers.back().exact.dlHz,
                                       carriers.front().exact.ulHz, carriers.back().exact.ulHz,
                                       (dl[0] + dl[1]) / 2};
        for (const std::int64_t probe : probes) {
            for (const std::int64_t tolerance : {0, 1000}) {
                std::vector<Hit> scanned;
                for (const Carrier& c : carriers) {
                    // Both links are tried separately, so a carrier with one frequency for both
                    // counts as two hits, as it does in the search.
                    for (auto [link, hz] : {std::pair{Link::Downlink, c.exact.dlHz},
                                            std::pair{Link::Uplink, c.exact.ulHz}}) {
                        if (std::llabs(hz - probe) <= tolerance) {
                            scanned.emplace_back(c.dlChan, link);
                        }
                    }
                }
                std::vector<Hit> found;
                for (const FoundCarrier& f :
                     FindCarriers(probe, tolerance, {std::nullopt, band.band})) {
                    found.emplace_back(f.carrier.dlChan, f.link);
                }
                // Only the set of hits matters here, so both lists are sorted; their order is the
                // subject of FiltersAndOrder. Being vectors, they would still differ over a hit
                // reported twice.
                std::sort(scanned.begin(), scanned.end());
                std::sort(found.begin(), found.end());
                EXPECT_EQ(found, scanned) << ExactMhzText(probe) << " MHz within " << tolerance;
                // The first four probes sit on a carrier and have to find at least that one. The
                // midpoint may well find nothing: in P-GSM 900 it is 935.3 MHz, 100 kHz from
                // either neighbour.
                if (probe != probes[4]) {
                    EXPECT_FALSE(found.empty()) << ExactMhzText(probe);
                }
            }
        }
    }
}

// 890.2 MHz is the uplink of P-GSM 900 channel 1 and falls on carriers of other bands as well. The
// filter takes a format first and a band second, and nullopt leaves that part open.
TEST(FindCarriers, FiltersAndOrder) {
    const auto all = FindCarriers(Hz("890.2"), 1000);
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all.front().carrier.band->band, "China Cellular");  // catalogue order
    EXPECT_EQ(all.back().carrier.band->band, "LTE Band 8");
    const auto gsm = FindCarriers(Hz("890.2"), 1000, {std::string("GSM"), std::nullopt});
    ASSERT_EQ(gsm.size(), 4u);
    for (const FoundCarrier& f : gsm) {
        EXPECT_EQ(f.carrier.band->format, "GSM");
    }
    EXPECT_EQ(FindCarriers(Hz("890.2"), 1000, {std::nullopt, std::string("GSM 850")}).size(), 1u);
    // A wide window lists each band in list order, the downlink first.
    const auto wide = FindCarriers(Hz("936"), 500000, {std::nullopt, std::string("P-GSM 900")});
    // 935.5 to 936.5 MHz holds the carriers at 935.6, 935.8, 936.0, 936.2 and 936.4.
    ASSERT_EQ(wide.size(), 5u);
    for (std::size_t i = 1; i < wide.size(); ++i) {
        EXPECT_LT(wide[i - 1].carrier.index, wide[i].carrier.index);
    }
    // The offset is signed, carrier minus searched frequency: here -400000 Hz.
    EXPECT_EQ(wide.front().offsetHz, Hz("935.6") - Hz("936"));
}

// Trailing zeros go, and the separator goes with them for a whole number, while zeros after the
// separator stay: 12500 Hz is 0.0125. For -500 Hz the whole part is 0, so the minus sign has to be
// written separately from it.
TEST(ExactMhzText, ShortestExactDecimal) {
    EXPECT_EQ(ExactMhzText(869070000), "869.07");
    EXPECT_EQ(ExactMhzText(2110000000), "2110");
    EXPECT_EQ(ExactMhzText(832012500), "832.0125");
    EXPECT_EQ(ExactMhzText(12500), "0.0125");
    EXPECT_EQ(ExactMhzText(-31000000), "-31");
    EXPECT_EQ(ExactMhzText(-500, ","), "-0,0005");
    EXPECT_EQ(ExactMhzText(0), "0");
}

// The edges a search tells a band by, made without the band's channel
// lists, are the readout's band edges to the hertz, for every band.
TEST(Query, BandEdgesAreTheReadoutsEdgesOfEveryBand) {
    const auto& bands = AllBands();
    // Goes by index, because BandEdgesHz takes a band's position in AllBands and not the band
    // itself.
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(bands[i].band);
        const BandFacts facts = Facts(bands[i]);
        const auto edges = BandEdgesHz(i);
        // Without a band entry there are no edges to compare, and the pair comes back with its
        // start above its stop, a range that contains no frequency.
        if (facts.band == nullptr) {
            EXPECT_GT(edges.first, edges.second);
            continue;
        }
        EXPECT_EQ(edges.first, std::llround(facts.bandStartMhz * 1e6));
        EXPECT_EQ(edges.second, std::llround(facts.bandStopMhz * 1e6));
    }
}

}  // namespace
}  // namespace tessmark::classic
