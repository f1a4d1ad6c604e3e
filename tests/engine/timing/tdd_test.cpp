// SPDX-License-Identifier: GPL-3.0-or-later
// TDD patterns: the worked values of TS 38.213 clause 11.1 and TS 36.211
// Tables 4.2-1 and 4.2-2, invariants over every periodicity, SCS and field
// value, and the refusals of fields no RRC type holds.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/tgpp/tgpp_bands.h"
#include "engine/timing/lte_tdd.h"
#include "engine/timing/nr_tdd.h"

namespace tessmark::timing {
namespace {

// Checks the NR and LTE TDD layout functions against tables of worked patterns, then against sums
// that must hold over whole ranges of input. Nr builds a configuration from literals and LayOut
// turns it into a layout, so a table row stays one expression. Two kinds of bad input are kept
// apart: a pattern that breaks a rule still gets a layout, with Valid() false and the reasons in
// faults, while a field out of range or an unsuitable band gets a refusal and no layout. The
// refusal tests call the layout functions directly, because LayOut counts a refusal as a test
// failure.
NrTddConfig Nr(int scs, TddPattern p1, std::optional<TddPattern> p2 = std::nullopt) {
    return {scs, p1, p2};
}

// A refusal is recorded as a failure but returns an empty layout, so the caller's loop can go on
// to its next row. Without a band name the pattern is judged with a null band.
NrTddLayout LayOut(const NrTddConfig& c, const char* band = nullptr) {
    const auto l = LayOutNrTdd(c, band ? tgpp::FindBand(band) : nullptr);
    EXPECT_TRUE(l) << l.refusal().message;
    return l ? *l : NrTddLayout{};
}

TEST(NrTdd, WorkedValues) {
    // 7/6/2/4 at 30 kHz has 10 slots in 5 ms, so 7 x 14 + 6 = 104 downlink and 2 x 14 + 4 = 32
    // uplink symbols, which leaves 4 of 140 flexible. When the fields ask for too much, downlink
    // is kept and uplink gets the rest: 140 - 108 = 32 of the 38 asked for.
    const struct {
        const char* what;
        NrTddConfig config;
        const char* band;
        // D, F and U are slots of one kind throughout, S is a mixed slot, and a second pattern is
        // appended to the first. In 6/10/2/10, slot 6 is 10 downlink + 4 flexible and slot 7 is 4
        // flexible + 10 uplink, hence SS.
        std::string letters;
        int dl, flexible, ul;
        bool valid;
    } cases[] = {
        {"7/6/2/4", Nr(30, {5000, 7, 6, 2, 4}), nullptr, "DDDDDDDSUU", 104, 4, 32, true},
        {"6/10/2/10", Nr(30, {5000, 6, 10, 2, 10}), nullptr, "DDDDDDSSUU", 94, 8, 38, true},
        {"146 symbols > 140", Nr(30, {5000, 7, 10, 2, 10}), nullptr, "DDDDDDDSUU", 108, 0, 32,
         false},
        {"2.5 ms 10:2:2", Nr(30, {2500, 3, 10, 1, 2}), "n78", "DDDSU", 52, 2, 16, true},
        {"10 + 10 ms", Nr(30, {10000, 10, 0, 5, 0}, TddPattern{10000, 10, 0, 5, 0}), nullptr,
         "DDDDDDDDDDFFFFFUUUUUDDDDDDDDDDFFFFFUUUUU", 280, 140, 140, true},
        {"3 ms alone", Nr(30, {3000, 3, 6, 2, 4}), nullptr, "DDDSUU", 48, 4, 32, false},
        {"4 ms alone", Nr(30, {4000, 5, 0, 2, 0}), nullptr, "DDDDDFUU", 70, 14, 28, true},
        {"3 + 2 ms", Nr(30, {3000, 3, 6, 2, 4}, TddPattern{2000, 4, 0, 0, 0}), nullptr,
         "DDDSUUDDDD", 104, 4, 32, true},
        {"1 + 2 ms", Nr(30, {1000, 1, 0, 1, 0}, TddPattern{2000, 2, 0, 1, 0}), nullptr, "DUDDFU",
         42, 14, 28, false},
        {"15 kHz at 2.5 ms", Nr(15, {2500, 1, 0, 1, 0}), nullptr, "", 0, 0, 0, false},
        {"0.625 ms at 120 kHz", Nr(120, {625, 3, 0, 1, 0}), "n257", "DDDFU", 42, 14, 14, true},
        {"n78 has no 120 kHz reference", Nr(120, {5000, 1, 0, 1, 0}), "n78",
         "D" + std::string(38, 'F') + "U", 14, 532, 14, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const NrTddLayout l = LayOut(c.config, c.band);
        EXPECT_EQ(l.Letters(), c.letters);
        EXPECT_EQ(l.dlSymbols, c.dl);
        EXPECT_EQ(l.flexibleSymbols, c.flexible);
        EXPECT_EQ(l.ulSymbols, c.ul);
        EXPECT_EQ(l.Valid(), c.valid) << (l.faults.empty() ? "" : l.faults[0]);
    }
    // The first worked value in detail: slot 7 and the 20 ms counts.
    const NrTddLayout first = LayOut(Nr(30, {5000, 7, 6, 2, 4}));
    // Slots count from 0, so index 7 follows the seven full downlink slots and takes the 6
    // downlink and 4 uplink symbols left over; 14 - 10 = 4 stay flexible.
    EXPECT_EQ(first.slotLayout[7].dl, 6);
    EXPECT_EQ(first.slotLayout[7].flexible, 4);
    EXPECT_EQ(first.slotLayout[7].ul, 4);
    EXPECT_EQ(first.periodsIn20ms, 4);
    // 104 / 140 = 0.742857, so the share is rounded to 743; cutting it off would give 742.
    EXPECT_EQ(first.DlShareThousandths(), 743);
}

TEST(NrTdd, FaultsNameEveryRuleThatFails) {
    const struct {
        NrTddConfig config;
        std::vector<std::string> faults;
    } cases[] = {
        {Nr(30, {5000, 7, 10, 2, 10}),
         {"pattern1 needs 146 symbols (14 x (7 + 2) + 10 + 10), more than the 140 of its 10 "
          "slots"}},
        {Nr(15, {2500, 1, 0, 1, 0}),
         {"pattern1's 2.5 ms is allowed only at a reference SCS of 30, 60, 120, 480 or 960 kHz",
          "pattern1's 2.5 ms holds no whole number of 15 kHz slots"}},
        {Nr(30, {1000, 1, 0, 1, 0}, TddPattern{2000, 2, 0, 1, 0}),
         {"P + P2 = 3 ms does not divide 20 ms"}},
        {Nr(960, {10000, 1, 0, 1, 0}),
         {"pattern1's 10 ms is allowed only at a reference SCS of 15, 30, 60, 120 or 480 kHz"}},
    };
    for (const auto& c : cases) {
        // The whole list is compared, so an extra fault, a missing one or a changed order fails
        // too. The 2.5 ms row at 15 kHz needs both of its messages.
        EXPECT_EQ(LayOut(c.config).faults, c.faults);
    }
}

// Every periodicity at every reference SCS, with downlink and uplink
// fields that fit: the slots add up to the period, their symbols to the
// counts, and validity follows from the period rules alone.
TEST(NrTdd, SlotsAndSymbolsAddUpOverEveryPeriodAndScs) {
    for (const int scs : ReferenceScsKhz()) {
        for (const std::int32_t us : TddPeriodsUs()) {
            SCOPED_TRACE(std::to_string(scs) + " kHz, " + std::to_string(us) + " us");
            // A slot lasts 15 / scs ms, so this is the slot count in thousandths, kept in integers
            // to make the test for a whole number exact: 625 us at 120 kHz gives 5000, or 5 slots,
            // and 2500 us at 15 kHz gives 2500, which is not whole.
            const std::int64_t slotsTimes1000 = std::int64_t{us} * scs / 15;
            const bool whole = slotsTimes1000 % 1000 == 0;
            const int slots = whole ? static_cast<int>(slotsTimes1000 / 1000) : 0;
            const NrTddLayout l =
                LayOut(Nr(scs, {us, slots / 2, slots > 1 ? 3 : 0, slots > 2 ? 1 : 0, 2}));
            ASSERT_EQ(static_cast<int>(l.slotLayout.size()), slots);
            int dl = 0, flexible = 0, ul = 0;
            for (const TddSlot& s : l.slotLayout) {
                EXPECT_EQ(s.dl + s.flexible + s.ul, kSymbolsPerSlot);
                dl += s.dl;
                flexible += s.flexible;
                ul += s.ul;
            }
            EXPECT_EQ(dl, l.dlSymbols);
            EXPECT_EQ(flexible, l.flexibleSymbols);
            EXPECT_EQ(ul, l.ulSymbols);
            EXPECT_EQ(dl + flexible + ul, slots * kSymbolsPerSlot);
            // Checked in one direction only, since a whole number of slots can still break another
            // rule, as 10 ms does at 960 kHz.
            if (!whole) {
                EXPECT_FALSE(l.Valid());
            }
        }
    }
}

TEST(NrTdd, RefusesWhatNoFieldHolds) {
    const struct {
        NrTddConfig config;
        const char* band;
        Input input;
        std::string message;
    } cases[] = {
        {Nr(45, {5000, 7, 6, 2, 4}), nullptr, Input::Scs,
         "--scs takes 15, 30, 60, 120, 240, 480 or 960 kHz, not 45"},
        {Nr(30, {5000, 7, 14, 2, 4}), nullptr, Input::TddDlSymbols,
         "--dl-symbols takes 0 to 13, not 14"},
        {Nr(30, {5000, 321, 0, 2, 4}), nullptr, Input::TddDlSlots,
         "--dl-slots takes 0 to 320, not 321"},
        {Nr(30, {5000, 7, 6, 2, 4}, TddPattern{2000, 1, 0, 0, 20}), nullptr, Input::TddUlSymbols2,
         "--ul-symbols2 takes 0 to 13, not 20"},
        {Nr(30, {5000, 7, 6, 2, 4}), "n1", Input::Band,
         "NR Band n1 is no NR TDD band: it has no TDD pattern"},
        {Nr(30, {5000, 7, 6, 2, 4}), "B40", Input::Band,
         "E-UTRA Band 40 is no NR TDD band: it has no TDD pattern"},
    };
    for (const auto& c : cases) {
        const auto l = LayOutNrTdd(c.config, c.band ? tgpp::FindBand(c.band) : nullptr);
        // ASSERT rather than EXPECT, because the lines below read a refusal that exists only when
        // there is no layout.
        ASSERT_FALSE(l) << c.message;
        EXPECT_EQ(l.refusal().input, c.input);
        EXPECT_EQ(l.refusal().message, c.message);
        EXPECT_TRUE(l.refusal().usage);
    }
}

TEST(NrTdd, ReadsEveryPeriodicityAndNothingElse) {
    // The flag tells which pattern's period is being read, and so which input a refusal blames:
    // true gives TddPeriod2.
    EXPECT_EQ(*ReadTddPeriod("0.625", false), 625);
    EXPECT_EQ(*ReadTddPeriod(" 10 ", true), 10000);
    // 0.6 and 5.0001 must not be rounded to the nearby 0.625 and 5, and 1e1 is refused although
    // its value would be 10.
    for (const char* bad : {"7", "0.6", "5.0001", "-5", "", "1e1"}) {
        const auto p = ReadTddPeriod(bad, true);
        ASSERT_FALSE(p) << bad;
        EXPECT_EQ(p.refusal().input, Input::TddPeriod2);
    }
}

TEST(LteTdd, WorkedValuesAndEveryConfigurationFillsItsSubframe) {
    const tgpp::Band& b40 = *tgpp::FindBand("B40");
    const auto l = LayOutLteTdd({2, 7}, b40);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->pattern, "DSUDDDSUDD");
    EXPECT_EQ(l->switchMs, 5);
    ASSERT_TRUE(l->special);
    // The three parts fill the subframe in both units: 10 + 2 + 2 = 14 symbols and 21952 + 4384 +
    // 4384 = 30720 Ts.
    EXPECT_EQ(l->special->dwptsSymbols, 10);
    EXPECT_EQ(l->special->gpSymbols, 2);
    EXPECT_EQ(l->special->upptsSymbols, 2);
    EXPECT_EQ(l->special->dwptsTs, 21952);
    EXPECT_EQ(l->special->gpTs, 4384);
    EXPECT_EQ(l->special->upptsTs, 4384);
    EXPECT_TRUE(l->Valid());
    EXPECT_FALSE(l->caveat.empty());

    for (int assignment = 0; assignment <= 6; ++assignment) {
        for (int special = 0; special <= 10; ++special) {
            for (const bool dlExt : {false, true}) {
                for (const bool ulExt : {false, true}) {
                    for (const int x : {0, 2, 4}) {
                        const auto one = LayOutLteTdd({assignment, special, dlExt, ulExt, x}, b40);
                        ASSERT_TRUE(one);
                        EXPECT_EQ(one->pattern.size(), 10u);
                        // No special subframe may be missing except for configurations 8 and up
                        // with the extended downlink prefix. There are no lengths to add up then,
                        // so the remaining checks are skipped.
                        if (!one->special) {
                            EXPECT_TRUE(dlExt && special >= 8);
                            EXPECT_FALSE(one->Valid());
                            continue;
                        }
                        const LteSpecialSubframe& s = *one->special;
                        EXPECT_EQ(s.dwptsTs + s.gpTs + s.upptsTs, 30720);
                        // The guard period has a symbol count only when both directions use the
                        // same cyclic prefix; otherwise symbols of two lengths share the subframe
                        // and only the Ts sum can be checked.
                        EXPECT_EQ(s.gpSymbols.has_value(), dlExt == ulExt);
                        if (s.gpSymbols) {
                            EXPECT_EQ(s.dwptsSymbols + *s.gpSymbols + s.upptsSymbols,
                                      dlExt ? 12 : 14);
                        }
                        // A layout is valid exactly when some guard time is left and no extra
                        // UpPTS symbols are asked of configuration 10.
                        EXPECT_EQ(one->Valid(), s.gpTs > 0 && (x == 0 || special != 10));
                    }
                }
            }
        }
    }
}

TEST(LteTdd, RefusesWhatNoFieldHolds) {
    const struct {
        LteTddConfig config;
        const char* band;
        Input input;
    } cases[] = {
        {{7, 0}, "B40", Input::SubframeAssignment},
        {{-1, 0}, "B40", Input::SubframeAssignment},
        {{0, 11}, "B40", Input::SpecialSubframe},
        {{0, 0, false, false, 3}, "B40", Input::SrsUpPtsAdd},
        {{0, 0}, "B3", Input::Band},
        {{0, 0}, "n78", Input::Band},
    };
    for (const auto& c : cases) {
        // The band is dereferenced at once, so each name in the table must be one FindBand knows;
        // B3 and n78 are real bands that the LTE layout has to refuse.
        const auto l = LayOutLteTdd(c.config, *tgpp::FindBand(c.band));
        ASSERT_FALSE(l);
        EXPECT_EQ(l.refusal().input, c.input);
        EXPECT_TRUE(l.refusal().usage);
    }
}

}  // namespace
}  // namespace tessmark::timing
