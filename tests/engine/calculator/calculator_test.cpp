// SPDX-License-Identifier: GPL-3.0-or-later
// The band cycle, the channel check and restore, stepping and the nested
// runs raised by the scroll bar.
#include <gtest/gtest.h>

#include "engine/calculator/channel_keys.h"
#include "engine/classic/readout.h"
#include "tests/engine/calculator/engine_fixture.h"

namespace tessmark::testing {

using classic::SpacingText;

namespace {

// The band edges cover both links: 890.2 is the uplink of channel 1, and 959.8 is the downlink of
// channel 124, that is 935.2 plus 123 steps of 0.2 MHz.
TEST_F(EngineTest, StartUpChoiceShowsPGsm900ChannelOne) {
    Choose("P-GSM 900");
    EXPECT_EQ(state().DLChan, 1);
    EXPECT_EQ(view.dlText, "935.20");
    EXPECT_EQ(view.ulText, "890.20");
    EXPECT_EQ(view.chanSpacingCaption, "Channel spacing: 200 KHz");
    EXPECT_EQ(view.channelFrame, "Channel (valid chan: 1-124)");
    EXPECT_EQ(view.bandStartCaption, "890.2");
    EXPECT_EQ(view.bandStopCaption, "959.8");
    EXPECT_EQ(view.duplexLabel, " 45 MHz ");
    EXPECT_EQ(view.dlBox, "1");
    EXPECT_EQ(view.ulBox, "0");  // no paired band chosen yet
    EXPECT_EQ(state().LastDLChan, 1);
    EXPECT_EQ(view.drawSpectrumCalls, 1);
}

// Leaving position 5 for a new band resets the scroll bar, whose Change runs
// CalcFreq for the new band inside SetupBand; the state must equal one run.
TEST_F(EngineTest, NestedRunsInsideSetupBandLeaveTheStateOfOneRun) {
    // The new band's list is longer, 1000 entries against 341, so position 5 would still be in
    // range; the bar moves only because it is reset to 0.
    Choose("3GPP Band 7");
    view.SetChanScrollPos(5);
    // Moving the bar already runs a calculation, with the position as an index into the downlink
    // list.
    ASSERT_EQ(state().DLChan, state().DLChanList[5]);
    // Read after the scroll, so that the run it raised is not counted with those of the band
    // change.
    const int showsBefore = view.showFreqsCalls;
    Choose("LTE Band 40");
    // Inner run from the position reset, then the outer CalcFreq.
    EXPECT_EQ(view.showFreqsCalls - showsBefore, 2);
    EXPECT_EQ(state().DLChan, 38650);
    EXPECT_EQ(state().ULChan, 38650);
    EXPECT_EQ(view.dlText, "2300.00");
    EXPECT_EQ(view.scrollPos, 0);
    // Positions count from 0, so the maximum for 1000 entries is 999.
    EXPECT_EQ(view.scrollMax, 999);

    // The reference is a second calculator that goes straight to the band, with no earlier band or
    // scroll position. Choose drives the fixture's own calculator, so this one is called directly.
    HeadlessCalculator headlessFresh;
    HeadlessView& freshView = headlessFresh.view;
    Calculator& fresh = headlessFresh.calc;
    fresh.ChooseBand("LTE", "LTE Band 40");
    EXPECT_EQ(fresh.State().DLChan, state().DLChan);
    EXPECT_EQ(fresh.State().ULChan, state().ULChan);
    EXPECT_EQ(freshView.dlText, view.dlText);
    EXPECT_EQ(freshView.duplexLabel, view.duplexLabel);
}

// A lower maximum clamps the position, which raises Change with the new
// band's lists already in place.
TEST_F(EngineTest, ShrinkingTheScrollRangeRunsTheNewBandOnly) {
    // This list has 1597 entries, so position 1500 is valid here, but it lies far beyond the 35
    // entries of GSM 450. If the clamp ran against the wrong list, the channel would not be 259 or
    // a warning would be counted.
    Choose("TACS (Japan)");
    view.SetChanScrollPos(1500);
    Choose("GSM 450");
    EXPECT_EQ(state().DLChan, 259);
    EXPECT_EQ(view.dlText, "460.60");
    EXPECT_EQ(view.scrollPos, 0);
    EXPECT_EQ(view.warnings, 0);
}

// The uplink box is made active and its last channel, 3818, is committed first, so that the return
// to the first pair is a visible change and not the state the band already had.
TEST_F(EngineTest, UpdateBandTwiceLeavesTheSameStateAsOnce) {
    Choose("3GPP Band 13");
    calc.ClickChannelBox(true);
    ASSERT_TRUE(calc.CommitChannel("3818"));
    calc.UpdateBand();
    // A copy is needed: state() returns a reference, which would follow the second UpdateBand and
    // make the comparisons below compare the state with itself. The view is copied for the same
    // reason.
    const CalcState once = state();
    const HeadlessView shownOnce = view;
    calc.UpdateBand();
    EXPECT_EQ(state().DLChan, once.DLChan);
    EXPECT_EQ(state().ULChan, once.ULChan);
    EXPECT_EQ(state().LastDLChan, once.LastDLChan);
    EXPECT_EQ(state().LastULChan, once.LastULChan);
    EXPECT_EQ(state().ULActive, 1);
    EXPECT_EQ(view.dlText, shownOnce.dlText);
    EXPECT_EQ(view.ulText, shownOnce.ulText);
    EXPECT_EQ(view.scrollPos, shownOnce.scrollPos);
    EXPECT_EQ(view.chanSpacingCaption, shownOnce.chanSpacingCaption);
    // The band cycle always returns to the first pair, in the uplink box too.
    EXPECT_EQ(state().ULChan, 3842);
    EXPECT_EQ(state().DLChan, 4067);
}

// Each row commits a valid channel, then a text that must be refused. Several refused numbers sit
// just outside a run: TACS lists 801-1039 and 1041-1199, so 1040 falls in the gap, and Cell 800
// ends one run at 799, so 800 is refused.
TEST_F(EngineTest, RejectedChannelWarnsOnceAndRestoresTheLastShown) {
    struct Case {
        const char* band;
        bool uplink;
        const char* shown;
        const char* typed;
    } const cases[] = {
        {"P-GSM 900", false, "7", "0"},
        {"P-GSM 900", false, "7", "125"},
        {"Cell 800", false, "991", "800"},
        {"TACS (Japan)", false, "1041", "1040"},
        {"PCS 1900 (IS-136 only)", false, "2", "1999"},
        {"3GPP Band 1", true, "9612", "10562"},  // a downlink number in the uplink box
        {"LTE Band 1", true, "18599", "599"},
        {"LTE Band 1", false, "0", "600"},  // band 2's first channel
        {"LTE Band 14", false, "5280", "5380"},
        // Pasted texts that are no channel at all.
        {"P-GSM 900", false, "7", "12a"},
        {"P-GSM 900", false, "7", "-7"},
        {"P-GSM 900", false, "7", "1.5"},
        {"P-GSM 900", false, "7", "99999999999"},
        {"LTE Band 40", true, "38650", "4294967296"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " typed " + c.typed);
        Choose(c.band);
        // The active box decides which list a typed number is checked against, so 10562 is refused
        // in the uplink box of 3GPP Band 1 although it is that band's first downlink channel.
        calc.ClickChannelBox(c.uplink);
        // This accepted channel is the one the box must go back to after the refusal.
        ASSERT_TRUE(calc.CommitChannel(c.shown));
        const HeadlessView before = view;
        const CalcState stateBefore = state();

        EXPECT_FALSE(calc.CommitChannel(c.typed));
        // The view is shared by all rows, so the count is compared with the copy taken just before
        // and not with a fixed number.
        EXPECT_EQ(view.warnings, before.warnings + 1);
        EXPECT_EQ((c.uplink ? view.ulBox : view.dlBox), c.shown);
        EXPECT_EQ(view.uplinkBoxFocused, c.uplink);
        EXPECT_EQ(state().DLChan, stateBefore.DLChan);
        EXPECT_EQ(state().ULChan, stateBefore.ULChan);
        // Nothing is recalculated.
        EXPECT_EQ(view.showFreqsCalls, before.showFreqsCalls);
        EXPECT_EQ(view.dlText, before.dlText);
        EXPECT_EQ(view.chanSpacingCaption, before.chanSpacingCaption);
        EXPECT_EQ(view.scrollPos, before.scrollPos);
    }
}

TEST_F(EngineTest, EmptyBoxOnEnterGetsTheChannelBackWithoutWarning) {
    Choose("P-GSM 900");
    ASSERT_TRUE(calc.CommitChannel("7"));
    // The box still shows 7 from the commit, so it is emptied by hand; otherwise the check below
    // would pass even if nothing wrote the channel back.
    view.dlBox = "";
    // False here means that no new channel was taken. It does not imply a warning, unlike the
    // refused texts of the test above.
    EXPECT_FALSE(calc.CommitChannel(""));
    EXPECT_EQ(view.dlBox, "7");
    EXPECT_EQ(view.warnings, 0);
}

// The box is rewritten from the number and not from the typed text. Channel 7 is the seventh entry
// of a list that starts at 1, hence position 6.
TEST_F(EngineTest, LeadingZerosAreGoneFromTheBox) {
    Choose("P-GSM 900");
    ASSERT_TRUE(calc.CommitChannel("007"));
    EXPECT_EQ(view.dlBox, "7");
    EXPECT_EQ(view.scrollPos, 6);
}

// The list runs 975-1023 and then 0-124, 49 + 125 = 174 entries, so the top is position 173 with
// channel 124 and the bottom is channel 975.
TEST_F(EngineTest, StepKeysMoveThroughTheListAndBeepAtItsEnds) {
    Choose("E-GSM 900");
    calc.StepDown();  // at the first entry
    EXPECT_EQ(view.beeps, 1);
    EXPECT_EQ(state().DLChan, 975);

    calc.StepTop();
    EXPECT_EQ(state().DLChan, 124);
    EXPECT_EQ(view.scrollPos, 173);
    // A step refused at the end of the list must only beep; this count shows that it does not
    // recalculate.
    const int shows = view.showFreqsCalls;
    calc.StepUp();  // at the last entry
    EXPECT_EQ(view.beeps, 2);
    EXPECT_EQ(view.showFreqsCalls, shows);
    EXPECT_EQ(state().DLChan, 124);

    calc.StepBottom();
    EXPECT_EQ(state().DLChan, 975);  // the list's first entry, not channel 0
    calc.StepBottom();               // already there: one calculation, same display
    EXPECT_EQ(state().DLChan, 975);
    EXPECT_EQ(view.dlText, "925.20");
    calc.StepUp();
    EXPECT_EQ(state().DLChan, 976);
}

// Uplink entries 12 to 287 in steps of 25 come first, and the main run from 9262 follows. The step
// thus crosses from 5 MHz to 200 kHz spacing, and the downlink partner moves from 687 to 9662.
TEST_F(EngineTest, UplinkBoxStepsTheUplinkListAndTheDownlinkFollows) {
    Choose("3GPP Band 2");
    calc.ClickChannelBox(true);
    ASSERT_TRUE(calc.CommitChannel("287"));  // the last additional uplink channel
    calc.StepUp();
    EXPECT_EQ(state().ULChan, 9262);
    EXPECT_EQ(state().DLChan, 9662);
    EXPECT_EQ(view.dlBox, "9662");
    EXPECT_EQ(view.chanSpacingCaption, "Channel spacing: 200 KHz");
    EXPECT_TRUE(view.uplinkBoxFocused);
    EXPECT_EQ(state().LastULChan, 9262);
    EXPECT_EQ(state().LastDLChan, 9662);
}

// LTE bands have a channel number for each link, so the active uplink box survives the change from
// Band 33 to Band 13 and starts at that band's first uplink channel. GSM has one number, so the
// choice falls back to the downlink box.
TEST_F(EngineTest, UplinkBoxStaysActiveAcrossPairedBandsOnly) {
    Choose("LTE Band 33");
    calc.ClickChannelBox(true);
    Choose("LTE Band 13");
    EXPECT_EQ(state().ULActive, 1);
    EXPECT_EQ(state().ULChan, 23180);
    EXPECT_EQ(state().DLChan, 5180);
    Choose("GSM 850");
    EXPECT_EQ(state().ULActive, 0);
    // The uplink box of a one-number format is hidden and cannot be clicked.
    calc.ClickChannelBox(true);
    EXPECT_EQ(state().ULActive, 0);
    // The hidden uplink box keeps the last uplink channel.
    EXPECT_EQ(view.ulBox, "23180");
}

TEST_F(EngineTest, TddBandShowsOneFrequencyFromEitherBox) {
    for (bool uplink : {false, true}) {
        Choose("LTE Band 33");
        calc.ClickChannelBox(uplink);
        // Choosing the band came before the click, so the band cycle is run once more with the
        // clicked box active.
        calc.UpdateBand();
        EXPECT_EQ(state().DLChan, 36000);
        EXPECT_EQ(state().ULChan, 36000);
        EXPECT_TRUE(view.tdd);
        EXPECT_EQ(view.duplexLabel, "TDD");
        EXPECT_EQ(view.dlText, "1900.00");
    }
}

// Zero stands for a spacing that varies, as with the additional channels of 3GPP Band 5. The unit
// changes at exactly 1000: 999.9 stays in KHz and 1000 becomes 1 MHz.
TEST(SpacingText, WritesKhzBelowAThousandAndMhzFromIt) {
    struct Case {
        double khz;
        const char* text;
    } const cases[] = {
        {0, "Channel spacing: variable"},  {12.5, "Channel spacing: 12.5 KHz"},
        {200, "Channel spacing: 200 KHz"}, {999.9, "Channel spacing: 999.9 KHz"},
        {1000, "Channel spacing: 1 MHz"},  {5000, "Channel spacing: 5 MHz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.khz);
        EXPECT_EQ(SpacingText(c.khz, "."), c.text);
    }
    // The second argument is the decimal separator, and it changes nothing else in the text.
    EXPECT_EQ(SpacingText(12.5, ","), "Channel spacing: 12,5 KHz");
}

// The length is that of the text already in the box. A digit is accepted at length 5 and refused
// at 6, so the box holds at most six characters, while backspace still works when it is full.
TEST(ClassifyChannelKey, FollowsTheKeyTableInOrder) {
    struct Case {
        std::uint16_t code;
        std::size_t length;
        ChannelKey key;
    } const cases[] = {
        {13, 3, ChannelKey::Commit},      {'+', 3, ChannelKey::StepUp},
        {'=', 3, ChannelKey::StepUp},     {'-', 3, ChannelKey::StepDown},
        {8, 6, ChannelKey::Edit},         {'0', 5, ChannelKey::Edit},
        {'9', 0, ChannelKey::Edit},       {'5', 6, ChannelKey::Discard},
        {'T', 3, ChannelKey::Top},        {'t', 3, ChannelKey::Top},
        {'B', 3, ChannelKey::Bottom},     {'b', 3, ChannelKey::Bottom},
        {'a', 3, ChannelKey::Discard},    {' ', 3, ChannelKey::Discard},
        {'.', 3, ChannelKey::Discard},    {10, 3, ChannelKey::Discard},
        {22, 3, ChannelKey::Discard},      // Ctrl+V
        {0x0665, 3, ChannelKey::Discard},  // an Arabic-Indic digit five
        {0, 3, ChannelKey::Discard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ClassifyChannelKey(c.code, c.length), c.key);
    }
}

}  // namespace
}  // namespace tessmark::testing
