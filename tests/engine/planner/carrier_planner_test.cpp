// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Planner's reading of its inputs: which input a wrong value
// marks and what the status says, the choices a band offers, and where the
// centre keys go.
#include "engine/planner/carrier_planner.h"

#include <gtest/gtest.h>

namespace tessmark::planner {
namespace {

// Feeds typed inputs to Plan and checks the answer: the carrier found, the input marked as wrong
// and the status text. That answer is then the starting point for StepCentre, which moves the
// centre, and its request is what CarrierCommand turns into command line arguments. ScsChoices and
// BandwidthChoices are checked apart from Plan, straight from a band. In fills the inputs these
// tests share, and fields it leaves alone keep their defaults.
Inputs In(const char* band, std::optional<int> scs, const char* bw, const char* centre,
          bool mhz = false, const char* separator = ".") {
    Inputs in;
    in.band = band;
    in.scsKhz = scs;
    in.bandwidthMhz = bw;
    in.centre = centre;
    in.centreInMhz = mhz;
    in.decimalSeparator = separator;
    return in;
}

TEST(CarrierPlanner, EachInputIsReadAndAWrongOneIsMarkedWithWhy) {
    // An empty bad means the inputs must be accepted. The status is searched for a fragment, so
    // wording around it can change without breaking a row.
    struct Case {
        Inputs in;
        std::optional<Input> bad;
        const char* status;  // a part of the status line
    };
    // With a comma as separator, both 3549,99 and 3549.99 are read. Precision is limited by unit:
    // 0,0001 MHz is 0.1 kHz and 3549,9900001 MHz ends in 0.1 Hz, so both are refused rather than
    // rounded. For the centre, 100 MHz in a band from 3300 MHz needs at least 3350 MHz, channel
    // 623333.3, and the next one on the two-channel raster is 623334. In B3, whose channels start
    // at 1200, half of 20 MHz is 100 channels, hence 1300.
    const Case cases[] = {
        {In("n78", 30, "100", "636666"), std::nullopt,
         "n78: 100 MHz at 30 kHz, 273 resource blocks"},
        {In(" n78 ", 30, "100 MHz", " 636666 "), std::nullopt, "fits the band"},
        {In("NR Band n78", 30, "100 MHz (unverified)", "636666"), std::nullopt, "fits the band"},
        {In("n78", 30, "100", "3549,99", true, ","), std::nullopt, "fits the band"},
        {In("n78", 30, "100", "3549.99", true, ","), std::nullopt, "fits the band"},
        {In("B3", std::nullopt, "20", "1575"), std::nullopt, "B3: 20 MHz at 15 kHz, 100 resource"},
        {In("", 30, "100", "636666"), Input::Band, "Type a band"},
        {In("n78x", 30, "100", "636666"), Input::Band, "did you mean \"NR Band n78\"?"},
        {In("UTRA Band I", 30, "5", "10700"), Input::Band, "UTRA Band I is a UTRA band"},
        {In("n78", 30, "", "636666"), Input::Bandwidth, "type a channel bandwidth"},
        {In("n78", 30, "wide", "636666"), Input::Bandwidth, "\"wide\" is not a number of MHz"},
        {In("n78", 30, "-5", "636666"), Input::Bandwidth, "the bandwidth \"-5\" is negative"},
        {In("n78", 30, "0,0001", "636666", false, ","), Input::Bandwidth,
         "\"0,0001\" is not a whole number of kHz"},
        {In("n78", 30, "100", "3549,9900001", true, ","), Input::Centre,
         "\"3549,9900001\" is not a whole number of hertz"},
        {In("n78", 30, "5", "636666"), Input::Bandwidth,
         "5 MHz at 30 kHz: n78 lists 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90 and 100 MHz"},
        {In("n78", 30, "35", "636666"), Input::Bandwidth, "35 MHz at 30 kHz"},
        {In("B3", std::nullopt, "7", "1575"), Input::Bandwidth,
         "7 MHz is no E-UTRA channel bandwidth"},
        {In("n78", 30, "100", ""), Input::Centre, "Type the centre's NR-ARFCN"},
        {In("n78", 30, "100", "x"), Input::Centre, "the channel \"x\" is not a number"},
        {In("n78", 30, "100", "-3"), Input::Centre, "is negative"},
        {In("n78", 30, "100", "636667"), Input::Centre, "nearest 636666 and 636668"},
        {In("n78", 30, "100", "3549.995", true), Input::Centre,
         "off the 30 kHz raster of n78: nearest 636666 at 3549.99 MHz and 636668 at 3550.02 MHz"},
        {In("n78", 30, "100", "620000"), Input::Centre, "the nearest centre that fits is 623334"},
        {In("n78", 30, "100", "3300", true), Input::Centre, "leaves n78 (3300 - 3800 MHz)"},
        {In("B3", std::nullopt, "20", "1100"), Input::Centre, "EARFCN 1100 is no channel of"},
        {In("B3", std::nullopt, "20", "1250"), Input::Centre,
         "the nearest centre that fits is 1300"},
    };
    for (const Case& c : cases) {
        const Answer a = Plan(c.in);
        SCOPED_TRACE(c.in.band + " " + c.in.bandwidthMhz + " " + c.in.centre);
        EXPECT_EQ(a.Bad(), c.bad) << a.status;
        EXPECT_NE(a.status.find(c.status), std::string::npos) << a.status;
        // A carrier may be present even when an input is marked, as for a centre off the raster,
        // so its presence alone does not mean the inputs were accepted.
        EXPECT_EQ(a.carrier.has_value() && !a.Bad(), !c.bad);
    }
}

TEST(CarrierPlanner, TheWorkedN78CarrierAndItsDefaults) {
    const Answer a = Plan(In("n78", 30, "100", "636666"));
    ASSERT_TRUE(a.carrier);
    EXPECT_EQ(a.carrier->nRb, 273);
    // Half of 273 blocks is 1638 subcarriers of 30 kHz, or 3276 channels of 15 kHz, and 636666 -
    // 3276 = 633390.
    EXPECT_EQ(a.carrier->pointAArfcn, 633390);
    ASSERT_TRUE(a.carrier->ssb);
    EXPECT_FALSE(a.carrier->ssb->empty());
    // The SCS follows the bandwidth where none is chosen: 100 MHz is listed
    // at 30 kHz first.
    const Answer byDefault = Plan(In("n78", std::nullopt, "100", "636666"));
    ASSERT_TRUE(byDefault.carrier);
    EXPECT_EQ(byDefault.carrier->scsKhz, 30);
    // An uplink EARFCN places the uplink carrier, and its centres are the
    // uplink's.
    const Answer up = Plan(In("B3", std::nullopt, "20", "19575"));
    ASSERT_TRUE(up.carrier && up.request);
    EXPECT_EQ(up.carrier->link, Link::Uplink);
    EXPECT_TRUE(up.request->uplink);
    const auto lowest = StepCentre(up, Step::Lowest);
    ASSERT_TRUE(lowest);
    // A step that fell back to the downlink would return a channel below 1950 and fail here.
    EXPECT_GE(lowest->channel, 19200);
}

TEST(CarrierPlanner, TheBandOffersItsChoicesAndMarksTheUnconfirmed) {
    // Pairs each spacing with its verified flag, so one comparison covers the values, their order
    // and what is confirmed. FindBand's result is dereferenced directly, so the names used must be
    // bands it knows.
    const auto scsOf = [](const char* band) {
        std::vector<std::pair<int, bool>> out;
        for (const Choice& c : ScsChoices(*tgpp::FindBand(band))) {
            out.emplace_back(c.khz, c.verified);
        }
        return out;
    };
    using V = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(scsOf("n78"), (V{{15, true}, {30, true}, {60, true}}));
    EXPECT_EQ(scsOf("B3"), (V{{15, true}}));
    // No source gives n68's bandwidths: FR1's spacings, unverified, and
    // every bandwidth the SCS has.
    EXPECT_EQ(scsOf("n68"), (V{{15, false}, {30, false}, {60, false}}));
    const auto n68 = BandwidthChoices(*tgpp::FindBand("n68"), 30);
    // Needed before the next two checks: none_of is true of an empty list, and back on one is
    // undefined.
    ASSERT_FALSE(n68.empty());
    EXPECT_TRUE(std::none_of(n68.begin(), n68.end(), [](const Choice& c) { return c.verified; }));
    // Bandwidth choices are in kHz, so 100000 is 100 MHz, and the widest comes last.
    EXPECT_EQ(n68.back().khz, 100000);
    // Only one source gives n18's 10 and 15 MHz.
    const auto n18 = BandwidthChoices(*tgpp::FindBand("n18"), 15);
    // Stops the test on another size, because the flags below are read by index.
    ASSERT_EQ(n18.size(), 3u);
    EXPECT_TRUE(n18[0].verified);
    EXPECT_FALSE(n18[1].verified);
    EXPECT_FALSE(n18[2].verified);
    // n78 at 30 kHz: 10 to 100 MHz, of which only one source gives 30, 70
    // and 90 MHz; E-UTRA Band 43's are unknown, so all six are offered
    // unconfirmed.
    std::vector<std::int32_t> unconfirmed;
    for (const Choice& c : BandwidthChoices(*tgpp::FindBand("n78"), 30)) {
        if (!c.verified) {
            unconfirmed.push_back(c.khz);
        }
    }
    // The same twelve bandwidths that the status lists when 5 MHz is refused at 30 kHz.
    EXPECT_EQ(BandwidthChoices(*tgpp::FindBand("n78"), 30).size(), 12u);
    EXPECT_EQ(unconfirmed, (std::vector<std::int32_t>{30000, 70000, 90000}));
    const auto b43 = BandwidthChoices(*tgpp::FindBand("B43"), 15);
    // The exact count also keeps the none_of check from passing on an empty list.
    EXPECT_EQ(b43.size(), 6u);
    EXPECT_TRUE(std::none_of(b43.begin(), b43.end(), [](const Choice& c) { return c.verified; }));
}

TEST(CarrierPlanner, TheCentreKeysStepAlongTheRasterAndStopAtTheEndsThatFit) {
    // The set mixes NR and E-UTRA, several raster steps and one centre between raster points:
    // 3549.995 MHz lies between 3549.99 and 3550.02 MHz, so stepping must work from a centre that
    // was itself refused.
    for (const Inputs& in :
         {In("n78", 30, "100", "636666"), In("n41", 30, "100", "518598"),
          In("B3", std::nullopt, "20", "1575"), In("n257", 120, "400", "2079167"),
          In("n78", 30, "100", "3549.995", true)}) {
        SCOPED_TRACE(in.band + " " + in.centre);
        const Answer a = Plan(in);
        const auto up = StepCentre(a, Step::Up);
        const auto down = StepCentre(a, Step::Down);
        ASSERT_TRUE(up && down);
        EXPECT_LT(down->hz, up->hz);
        // A centre off the raster may have no channel number to compare; the frequency checks that
        // follow cover that case too.
        if (a.carrier && a.carrier->channel) {
            EXPECT_GT(up->channel, *a.carrier->channel);
            EXPECT_LT(down->channel, *a.carrier->channel);
        }
        EXPECT_LT(down->hz, a.carrier->centerHz);
        EXPECT_GT(up->hz, a.carrier->centerHz);
        // Each step lands on a valid carrier, the next channel on the raster.
        for (const auto& to : {*up, *down}) {
            Inputs there = in;
            there.centre = std::to_string(to.channel);
            // Without this reset, the input typed in MHz would have its new channel number read as
            // a frequency.
            there.centreInMhz = false;
            EXPECT_EQ(Plan(there).Bad(), std::nullopt) << Plan(there).status;
        }
        // Plans again from each end, because StepCentre works from an answer, and then tries one
        // step further out, which must give nothing.
        for (const Step end : {Step::Lowest, Step::Highest}) {
            const auto at = StepCentre(a, end);
            ASSERT_TRUE(at);
            Inputs there = in;
            there.centre = std::to_string(at->channel);
            there.centreInMhz = false;
            const Answer edge = Plan(there);
            ASSERT_TRUE(edge.carrier);
            EXPECT_TRUE(edge.carrier->fits);
            // Nothing fits beyond an end.
            EXPECT_FALSE(StepCentre(edge, end == Step::Lowest ? Step::Down : Step::Up));
        }
    }
    // Band 12's 17 MHz hold no 20 MHz carrier: no key moves the centre, and
    // the status says so.
    const Answer wide = Plan(In("B12", std::nullopt, "20", "5095"));
    EXPECT_NE(wide.status.find("no centre of B12 holds 20 MHz"), std::string::npos) << wide.status;
    for (const Step step : {Step::Up, Step::Down, Step::Lowest, Step::Highest}) {
        EXPECT_FALSE(StepCentre(wide, step));
    }
}

TEST(CarrierPlanner, TheCommandLineNamesTheSameCarrier) {
    using V = std::vector<std::string>;
    // Common spacing and carrier offset were not set here, and no option for them appears. Without
    // the argument Link, a reader can tell from the missing --uplink that the channel is a
    // downlink one.
    EXPECT_EQ(CarrierCommand(*Plan(In("n78", 30, "100", "636666")).request),
              (V{"carrier", "n78", "--bw", "100", "--scs", "30", "--channel", "636666"}));
    // The frequency typed as 3549,99 comes out as 3549.99 after --mhz: the command uses a point
    // whatever separator the input had, and gives the centre in the form it was typed.
    Inputs mhz = In("n78", 30, "100", "3549,99", true, ",");
    mhz.scsCommonKhz = 15;
    mhz.offsetToCarrier = 2;
    EXPECT_EQ(CarrierCommand(*Plan(mhz).request),
              (V{"carrier", "n78", "--bw", "100", "--scs", "30", "--scs-common", "15",
                 "--offset-to-carrier", "2", "--mhz", "3549.99"}));
    // An uplink channel adds --uplink, and no --scs is written for this E-UTRA carrier, whose
    // spacing was left unset.
    EXPECT_EQ(CarrierCommand(*Plan(In("B3", std::nullopt, "1,4", "19575", false, ",")).request),
              (V{"carrier", "B3", "--bw", "1.4", "--channel", "19575", "--uplink"}));
}

}  // namespace
}  // namespace tessmark::planner
