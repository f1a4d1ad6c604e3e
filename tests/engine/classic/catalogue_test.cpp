// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classic/catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/classic/band_plans.h"

namespace tessmark::classic {
namespace {

// Checks the fixed lists behind the classic calculator's choices: formats by option index,
// captions of the option bands, numbers of the numbered bands, and one flat list of every band.
// Order and position are part of what is tested, since callers pick entries by index. The last
// test joins the format list and the band list to show that a band name belongs to exactly one
// format, so the name alone identifies a band.
TEST(Catalogue, FormatsByOptionIndex) {
    const auto formats = RadioFormats();
    const char* names[] = {"CDMA", "GSM", "3GPP", "IS-136/AMPS", "LTE"};
    const bool numbered[] = {false, false, true, false, true};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(formats[i].name, names[i]);
        EXPECT_EQ(formats[i].numberedBands, numbered[i]);
    }
}

TEST(Catalogue, BandOptionCaptionsLeaveTheRestEmpty) {
    using Captions = std::array<std::string, kBandOptionCount>;
    EXPECT_EQ(BandOptionCaptions("CDMA"),
              (Captions{"Cell 800", "US PCS 1900", "Korea PCS", "TACS (Japan)", "IMT2000",
                        "China Cellular", "Sec. 800", "NMT450", "", "", "", ""}));
    EXPECT_EQ(BandOptionCaptions("GSM"),
              (Captions{"P-GSM 900", "E-GSM 900", "DCS 1800", "GSM 850", "PCS 1900", "R-GSM 900",
                        "GSM 750", "GSM 450", "GSM 480", "", "", ""}));
    EXPECT_EQ(BandOptionCaptions("IS-136/AMPS"),
              (Captions{"Cell 800 (IS-136/AMPS)", "PCS 1900 (IS-136 only)", "", "", "", "", "", "",
                        "", "", "", ""}));
    // LTE has numbered bands and so no option captions; the value-initialised array holds only
    // empty strings.
    EXPECT_EQ(BandOptionCaptions("LTE"), Captions{});
}

TEST(Catalogue, ScrollPositionsNameTheNumberedBands) {
    const std::vector<int> lte = BandNumbers("LTE");
    ASSERT_EQ(lte.size(), 27u);
    struct Case {
        std::size_t position;
        const char* name;
    } const cases[] = {{1, "LTE Band 1"},   {14, "LTE Band 14"}, {15, "LTE Band 17"},
                       {19, "LTE Band 21"}, {20, "LTE Band 33"}, {27, "LTE Band 40"}};
    // Positions count from 1 and the vector from 0. The numbers have gaps: position 15 reads
    // lte[14], which is band 17, and position 20 is band 33, right after band 21.
    for (const Case& c : cases) {
        EXPECT_EQ(NumberedBandName("LTE", lte[c.position - 1]), c.name);
    }
    const std::vector<int> umts = BandNumbers("3GPP");
    ASSERT_EQ(umts.size(), 14u);
    for (std::size_t v = 1; v <= umts.size(); ++v) {
        EXPECT_EQ(NumberedBandName("3GPP", umts[v - 1]), "3GPP Band " + std::to_string(v));
    }
}

TEST(Catalogue, SixtyDistinctBandsEachWithOnePlan) {
    const auto& all = AllBands();
    ASSERT_EQ(all.size(), 60u);
    std::set<std::string> names;
    for (const BandRef& b : all) {
        names.insert(b.band);
        int plans = 0;
        for (const RadioFormatInfo& f : RadioFormats()) {
            // has_value() adds 0 or 1, so the sum counts the formats that have a plan under this
            // band name.
            plans += PlanOf({std::string(f.name), b.band}).has_value();
        }
        EXPECT_EQ(plans, 1) << b.band;
        EXPECT_TRUE(PlanOf(b)) << b.band;
    }
    EXPECT_EQ(names.size(), 60u);
    EXPECT_EQ(all.front().band, "Cell 800");
    EXPECT_EQ(all.back().band, "LTE Band 40");
}

}  // namespace
}  // namespace tessmark::classic
