// SPDX-License-Identifier: GPL-3.0-or-later
// Carrier geometry: the worked values of TS 38.508-1 test frequencies and
// public unit tests, invariants over every band, SCS and listed bandwidth,
// and the errors.
#include "engine/tgpp/tgpp_carrier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/common/number_text.h"

namespace tessmark::tgpp {
namespace {

CarrierGeometry Place(const CarrierRequest& q) {
    const auto c = PlaceCarrier(q);
    EXPECT_TRUE(c) << c.refusal().message;
    return c ? *c : CarrierGeometry{};
}

CarrierRequest Nr(const char* band, int scs, std::int32_t bwMhz, std::int32_t channel,
                  int offsetToCarrier = 0) {
    CarrierRequest q;
    q.band = FindBand(band);
    q.scsKhz = scs;
    q.bwKhz = bwMhz * 1000;
    q.channel = channel;
    q.offsetToCarrier = offsetToCarrier;
    return q;
}

const SsbPosition* At(const CarrierGeometry& c, std::int32_t gscn, int scs) {
    for (const SsbPosition& s : *c.ssb) {
        if (s.gscn == gscn && s.ssbScsKhz == scs) {
            return &s;
        }
    }
    return nullptr;
}

TEST(Carrier, WorkedValues) {
    // NR carriers by their centre: N_RB, point A and one block's place.
    struct Case {
        const char* band;
        int scs, bwMhz;
        std::int32_t channel;
        int offsetToCarrier;
        const char* centreMhz;
        int nRb;
        std::int32_t pointAArfcn;
        const char* pointAMhz;
        std::int32_t gscn;
        int ssbScs;
        std::int32_t ssbArfcn;
        std::int64_t offsetToPointA;
        int kSsb;
    } const cases[] = {
        {"n78", 30, 100, 636666, 0, "3549.99", 273, 633390, "3500.85", 7850, 30, 633696, 4, 18},
        // SSB at 30 kHz on a 15 kHz carrier.
        {"n78", 15, 10, 620334, 0, "3305.01", 52, 620022, "3300.33", 7711, 30, 620352, 7, 6},
        {"n1", 15, 5, 428000, 102, "2140", 25, 423878, "2119.39", 5350, 15, 427970, 103, 8},
        {"n78", 30, 100, 646944, 0, "3704.16", 273, 643668, "3655.02", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " " + std::to_string(c.channel));
        const CarrierGeometry g = Place(Nr(c.band, c.scs, c.bwMhz, c.channel, c.offsetToCarrier));
        EXPECT_EQ(ExactMhzText(g.centerHz), c.centreMhz);
        EXPECT_EQ(g.nRb, c.nRb);
        EXPECT_EQ(g.pointAArfcn, c.pointAArfcn);
        EXPECT_EQ(ExactMhzText(*g.pointAHz), c.pointAMhz);
        if (c.gscn != 0) {
            const SsbPosition* s = At(g, c.gscn, c.ssbScs);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->ssbArfcn, c.ssbArfcn);
            EXPECT_EQ(s->offsetToPointA, c.offsetToPointA);
            EXPECT_EQ(s->kSsb, c.kSsb);
        }
    }
    // The lowest block of the 100 MHz n78 carrier, and a valid carrier.
    const CarrierGeometry a = Place(Nr("n78", 30, 100, 636666));
    EXPECT_EQ(a.ssb->front().gscn, 7850);
    EXPECT_EQ(ExactMhzText(a.ssb->front().ssbHz), "3505.44");
    EXPECT_TRUE(a.faults.empty());
    // CORESET#0 index 1 of the 15 kHz carrier's block: 6 RB below, one RB
    // above the carrier's first RB.
    const CarrierGeometry b = Place(Nr("n78", 15, 10, 620334));
    const SsbPosition* s = At(b, 7711, 30);
    ASSERT_NE(s, nullptr);
    const auto index1 = std::find_if(s->coreset0.begin(), s->coreset0.end(),
                                     [](const Coreset0Fit& f) { return f.row->index == 1; });
    ASSERT_NE(index1, s->coreset0.end());
    EXPECT_EQ(index1->offsetRb, 6);
    EXPECT_EQ(index1->firstRb, 1);

    // E-UTRA Band 3, 20 MHz, EARFCN 1575.
    CarrierRequest e;
    e.band = FindBand("B3");
    e.bwKhz = 20'000;
    e.channel = 1575;
    const CarrierGeometry b3 = Place(e);
    EXPECT_EQ(b3.nRb, 100);
    EXPECT_EQ(ExactMhzText(b3.lowHz), "1832.5");
    EXPECT_EQ(ExactMhzText(b3.highHz), "1852.5");
    ASSERT_TRUE(b3.pair);
    EXPECT_EQ(b3.pair->channel, 19575);
    EXPECT_EQ(ExactMhzText(b3.pair->centerHz), "1747.5");
    EXPECT_EQ(ExactMhzText(b3.pair->lowHz), "1737.5");
    EXPECT_EQ(ExactMhzText(b3.pair->highHz), "1757.5");
    ASSERT_TRUE(b3.fitChannels);
    EXPECT_EQ(b3.fitChannels->first, 1300);
    EXPECT_EQ(b3.fitChannels->second, 1850);
    EXPECT_EQ(b3.bwListed, true);
}

// Over every NR band, SCS and listed bandwidth where any centre fits, at
// the lowest, a middle and the highest centre that fits: the carrier lies in
// its band, the RRC form gives it back, every block lies inside the
// transmission bandwidth with offsetToPointA and k_SSB adding up to its
// distance from point A, and every CORESET#0 lies inside the carrier.
TEST(Carrier, InvariantsOverEveryBandScsAndBandwidth) {
    std::size_t carriers = 0, blocks = 0, coresets = 0;
    for (const NrBandwidthRow& row : NrBandwidthRows()) {
        const Band* band = FindBand(row.band);
        if (band == nullptr || row.scsKhz == 0 || row.scsKhz > 120) {
            continue;  // n35 has no band row; 480 and 960 kHz carry no data here
        }
        for (const std::int32_t bw : row.bandwidthsKhz) {
            CarrierRequest q;
            q.band = band;
            q.scsKhz = row.scsKhz;
            q.bwKhz = bw;
            const std::vector<std::int32_t> centres = *FittingCentres(q);
            if (centres.empty()) {
                continue;
            }
            for (const std::int32_t n :
                 {centres.front(), centres[centres.size() / 2], centres.back()}) {
                SCOPED_TRACE(std::string(row.band) + " " + std::to_string(row.scsKhz) + " kHz " +
                             std::to_string(bw) + " kHz at " + std::to_string(n));
                q.channel = n;
                const auto c = PlaceCarrier(q);
                ASSERT_TRUE(c) << c.refusal().message;
                ++carriers;
                const LinkPlan& plan =
                    band->Plan(IsDownlinkSide(c->link) ? Link::Downlink : Link::Uplink);
                EXPECT_TRUE(c->fits);
                EXPECT_TRUE(c->onRaster);
                // A listed shared-spectrum centre defines its channel: its
                // transmission bandwidth lies in the band, its nominal edges
                // up to 20 kHz past it; every other carrier's edges lie in it.
                const std::int64_t slack = c->allowedCentre.value_or(false) ? 20'000 : 0;
                EXPECT_GE(c->lowHz, plan.lowHz - slack);
                EXPECT_LE(c->highHz, plan.highHz + slack);
                EXPECT_GE(c->txLowHz, plan.lowHz);
                EXPECT_LE(c->txHighHz, plan.highHz);
                // The RRC form gives the same carrier back.
                ASSERT_TRUE(c->pointAArfcn);
                CarrierRequest rrc;
                rrc.band = band;
                rrc.scsKhz = row.scsKhz;
                rrc.pointAArfcn = c->pointAArfcn;
                rrc.nRb = c->nRb;
                rrc.ssbPositions = false;
                const auto back = PlaceCarrier(rrc);
                ASSERT_TRUE(back) << back.refusal().message;
                EXPECT_EQ(back->centerHz, c->centerHz);
                EXPECT_EQ(back->bwKhz, bw);
                if (!c->ssb) {
                    continue;
                }
                const bool fr2 = IsFr2(*band);
                for (const SsbPosition& s : *c->ssb) {
                    ++blocks;
                    const std::int64_t scs = std::int64_t{s.ssbScsKhz} * 1000;
                    EXPECT_GE(s.ssbHz - 120 * scs - scs / 2, c->txLowHz) << s.gscn;
                    EXPECT_LE(s.ssbHz + 119 * scs + scs / 2, c->txHighHz) << s.gscn;
                    if (!s.usable) {
                        continue;
                    }
                    EXPECT_GE(*s.kSsb, 0);
                    EXPECT_LE(*s.kSsb, fr2 ? 11 : 23);
                    const std::int64_t rbHz = 12 * std::int64_t{fr2 ? 60'000 : 15'000};
                    // k_SSB counts 15 kHz in FR1, SCS_common in FR2-1, and
                    // in FR2-2 the block's own SCS, which is SCS_common there.
                    const int commonKhz =
                        band->fr == FrequencyRange::Fr2_2 ? s.ssbScsKhz : c->scsCommonKhz;
                    const std::int64_t kHz = fr2 ? std::int64_t{commonKhz} * 1000 : 15'000;
                    EXPECT_EQ(*s.offsetToPointA * rbHz + *s.kSsb * kHz,
                              s.ssbHz - 120 * scs - *c->pointAHz)
                        << s.gscn;
                    const std::int64_t carrierLow =
                        *c->pointAHz + 12 * std::int64_t{c->offsetToCarrier} * row.scsKhz * 1000;
                    const std::int64_t carrierHigh =
                        carrierLow + 12 * std::int64_t{c->nRb} * row.scsKhz * 1000;
                    for (const Coreset0Fit& f : s.coreset0) {
                        ++coresets;
                        EXPECT_GE(f.lowHz, carrierLow);
                        EXPECT_LE(f.highHz, carrierHigh);
                    }
                }
            }
        }
    }
    EXPECT_GT(carriers, 1000u);
    EXPECT_GT(blocks, 10'000u);
    EXPECT_GT(coresets, 10'000u);
}

// What cannot be placed, and what is placed but not valid, with why.
TEST(Carrier, ErrorsAndFaults) {
    struct Case {
        const char* band;
        int scs;
        std::int32_t bwKhz;
        std::optional<std::int32_t> channel;
        std::optional<std::int32_t> pointA;
        int nRb;
        const char* message;  // the error, or the first fault
    } const cases[] = {
        {"n78", 15, 70'000, 636666, std::nullopt, 0,
         "70 MHz at 15 kHz: n78 lists 10, 15, 20, 25, 30, 40 and 50 MHz at 15 kHz"},
        {"n78", 30, 100'000, 636667, std::nullopt, 0,
         "off the 30 kHz raster of n78: nearest 636666 and 636668"},
        {"n78", 30, 100'000, 620000, std::nullopt, 0,
         "the carrier from 3250 to 3350 MHz leaves n78 (3300 - 3800 MHz)"},
        {"n78", 30, 0, std::nullopt, 633390, 270,
         "n_rb 270 is no standard width at 30 kHz; the nearest are 245 (90 MHz) and 273 (100 MHz)"},
        {"n1", 15, 45'000, 428000, std::nullopt, 0, ""},  // listed: valid
        {"n1", 30, 5'000, 428000, std::nullopt, 0,
         "5 MHz at 30 kHz: n1 lists 10, 15, 20, 25, 30, 40, 45 and 50 MHz at 30 kHz"},
        // 5 MHz at 15 kHz is no longer listed in n78 (only one source had it).
        {"n78", 15, 5'000, 646666, std::nullopt, 0,
         "5 MHz at 15 kHz: n78 lists 10, 15, 20, 25, 30, 40 and 50 MHz at 15 kHz"},
        // n28's 40 MHz lies on one channel only, off the band's raster.
        {"n28", 15, 40'000, 155608, std::nullopt, 0, ""},
        {"n28", 15, 40'000, 156000, std::nullopt, 0,
         "40 MHz at 15 kHz in n28 lies on NR-ARFCN 155608 only"},
        {"n28", 30, 40'000, 155600, std::nullopt, 0,
         "40 MHz at 30 kHz: n28 lists 10, 15, 20, 25 and 30 MHz at 30 kHz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " " + c.message);
        CarrierRequest q;
        q.band = FindBand(c.band);
        q.scsKhz = c.scs;
        q.bwKhz = c.bwKhz;
        q.channel = c.channel;
        q.pointAArfcn = c.pointA;
        q.nRb = c.nRb;
        const auto placed = PlaceCarrier(q);
        const std::string said = placed
                                     ? (placed->faults.empty() ? "" : placed->faults.front().text)
                                     : placed.refusal().message;
        EXPECT_EQ(said.rfind(c.message, 0), 0u) << said;
    }
    // A band no source gives bandwidths for is computed, with the caveat.
    CarrierRequest n68;
    n68.band = FindBand("n68");
    n68.bwKhz = 10'000;
    n68.channel = 153600;
    const auto c = PlaceCarrier(n68);
    ASSERT_TRUE(c) << c.refusal().message;
    EXPECT_FALSE(c->bwListed);
    EXPECT_NE(c->caveat.find("no source gives the channel bandwidths of n68"), std::string::npos);
    // An uplink carrier has no SSB positions; a band with no synchronization
    // raster lists none, with a caveat.
    CarrierRequest up = Nr("n3", 15, 20, 349500);
    up.uplink = true;
    EXPECT_FALSE(Place(up).ssb);
}

}  // namespace
}  // namespace tessmark::tgpp

namespace tessmark::tgpp {
namespace {

// offsetToCarrier moves point A down by 12 K SCS: every block's
// offsetToPointA (in RBs of 15 kHz, 60 kHz in FR2) grows by exactly
// K SCS / that RB's SCS, and the CORESET#0 that fit stay where they were.
// At 120 kHz, 12 x 2199 x 120 kHz is past the range of an int.
TEST(Carrier, SsbPlacementIsSixtyFourBitWhateverTheOffset) {
    struct Case {
        const char* band;
        int scs, bwMhz;
        std::int32_t channel;
        int offset;
        int perRb;  // offsetToPointA's growth for each RB of offsetToCarrier
    } const cases[] = {
        {"n78", 15, 20, 636666, 1, 1},     {"n78", 15, 20, 636666, 275, 1},
        {"n78", 15, 20, 636666, 2199, 1},  {"n78", 30, 100, 636666, 2199, 2},
        {"n257", 120, 100, 2079167, 1, 2}, {"n257", 120, 100, 2079167, 2199, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " offset " + std::to_string(c.offset));
        const CarrierGeometry base = Place(Nr(c.band, c.scs, c.bwMhz, c.channel));
        const CarrierGeometry far = Place(Nr(c.band, c.scs, c.bwMhz, c.channel, c.offset));
        ASSERT_EQ(base.ssb->size(), far.ssb->size());
        for (std::size_t i = 0; i < base.ssb->size(); ++i) {
            const SsbPosition& a = (*base.ssb)[i];
            const SsbPosition& b = (*far.ssb)[i];
            ASSERT_EQ(a.usable, b.usable);
            if (a.usable) {
                EXPECT_EQ(*b.offsetToPointA, *a.offsetToPointA + std::int64_t{c.offset} * c.perRb);
                EXPECT_EQ(b.kSsb, a.kSsb);
                ASSERT_EQ(a.coreset0.size(), b.coreset0.size());
                for (std::size_t k = 0; k < a.coreset0.size(); ++k) {
                    EXPECT_EQ(a.coreset0[k].lowHz, b.coreset0[k].lowHz);
                    EXPECT_EQ(a.coreset0[k].highHz, b.coreset0[k].highHz);
                }
            }
        }
    }
    // Past 2199 it is no carrier's offsetToCarrier at all.
    const auto far = PlaceCarrier(Nr("n78", 15, 20, 636666, 2147483647));
    ASSERT_FALSE(far);
    EXPECT_EQ(far.refusal().input, Input::OffsetToCarrier);
    EXPECT_TRUE(far.refusal().usage);
}

}  // namespace
}  // namespace tessmark::tgpp

namespace tessmark::tgpp {
namespace {

// The FR2 tables' negative CORESET#0 offsets lie one RB further when k_SSB
// is above 0: the offset shown is the one applied, beside the first RB it
// gives (n257, 200 MHz at NR-ARFCN 2079167).
TEST(Carrier, Coreset0OffsetIsTheOneAppliedForKssbAboveZero) {
    struct Case {
        int scs;
        std::int32_t gscn;
        int ssbScs;
        int index;
        int offsetRb;
        int firstRb;
    } const cases[] = {
        {120, 22473, 120, 4, -21, 76}, {120, 22473, 120, 6, -21, 76}, {120, 22470, 240, 4, -42, 51},
        {120, 22470, 240, 6, -42, 51}, {60, 22469, 120, 8, -42, 57},  {60, 22469, 120, 10, -42, 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gscn) + " index " + std::to_string(c.index));
        const CarrierGeometry g = Place(Nr("n257", c.scs, 200, 2079167));
        const SsbPosition* s = At(g, c.gscn, c.ssbScs);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->kSsb && *s->kSsb > 0);
        const auto fit =
            std::find_if(s->coreset0.begin(), s->coreset0.end(),
                         [&](const Coreset0Fit& f) { return f.row->index == c.index; });
        ASSERT_NE(fit, s->coreset0.end());
        EXPECT_EQ(fit->offsetRb, c.offsetRb);
        EXPECT_EQ(fit->firstRb, c.firstRb);
    }
}

}  // namespace
}  // namespace tessmark::tgpp

namespace tessmark::tgpp {
namespace {

// Grid rule: a block is usable when its k_SSB is whole and in range; only a
// block whose SCS is subCarrierSpacingCommon must also start a whole number
// of its own subcarriers above point A. Every SSB and common SCS pair of
// FR1 and FR2.
TEST(Carrier, GridRuleAsksTheBlocksOwnGridOnlyAtTheCommonSpacing) {
    struct Case {
        const char* band;
        int scs, common, bwMhz;
        std::int32_t channel, gscn;
        int ssbScs;
        std::optional<std::int64_t> offsetToPointA;  // none: not usable
        int kSsb;
    } const cases[] = {
        // A 30 kHz block on a 15 kHz grid at an odd k_SSB (1545 kHz above point A).
        {"n78", 15, 15, 10, 643265, 7949, 30, 0, 7},
        {"n78", 15, 15, 10, 643265, 7950, 30, 8, 7},
        {"n78", 15, 30, 10, 643265, 7950, 30, std::nullopt, 0},
        {"n41", 15, 15, 20, 518601, 6468, 30, 1, 7},
        {"n41", 15, 15, 20, 518601, 6468, 15, 11, 7},
        {"n41", 15, 30, 20, 518601, 6468, 15, 10, 19},
        {"n41", 15, 30, 20, 518601, 6468, 30, std::nullopt, 0},
        // FR2: k_SSB in subcarriers of the common SCS.
        {"n258", 60, 60, 100, 2030002, 22301, 120, 14, 9},
        {"n258", 60, 60, 100, 2030002, 22302, 240, 18, 9},
        {"n258", 60, 120, 100, 2030002, 22301, 120, std::nullopt, 0},
        {"n258", 60, 120, 100, 2030002, 22302, 240, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " common " + std::to_string(c.common) + " GSCN " +
                     std::to_string(c.gscn) + " at " + std::to_string(c.ssbScs));
        CarrierRequest q = Nr(c.band, c.scs, c.bwMhz, c.channel);
        q.scsCommonKhz = c.common;
        const CarrierGeometry g = Place(q);
        const SsbPosition* s = At(g, c.gscn, c.ssbScs);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->usable, c.offsetToPointA.has_value());
        if (c.offsetToPointA && s->usable) {
            EXPECT_EQ(s->offsetToPointA, c.offsetToPointA);
            EXPECT_EQ(s->kSsb, c.kSsb);
        }
    }
}

}  // namespace
}  // namespace tessmark::tgpp

namespace tessmark::tgpp {
namespace {

// n28's 40 MHz carrier: one centre on each link, paired with each other, and
// the only centre a list of fitting centres gives.
TEST(Carrier, OneChannelBandwidthOfN28) {
    const CarrierGeometry down = Place(Nr("n28", 15, 40, 155608));
    EXPECT_TRUE(down.faults.empty());
    ASSERT_TRUE(down.pair);
    EXPECT_EQ(down.pair->channel, 144608);
    EXPECT_EQ(down.pair->centerHz, 723'040'000);
    CarrierRequest up = Nr("n28", 15, 40, 144608);
    up.uplink = true;
    EXPECT_TRUE(Place(up).faults.empty());
    EXPECT_EQ(*FittingCentres(Nr("n28", 15, 40, 0)), std::vector<std::int32_t>{155608});
    EXPECT_EQ(*FittingCentres(up), std::vector<std::int32_t>{144608});
}

// A band's own CORESET#0 tables come from its rules: n263 (FR2-2) takes
// Table 13-10A, n79 13-6 of its 13-5 and 13-6, an FR1 band 13-4 of 13-1 to
// 13-4 (each for 30 kHz blocks on a 30 kHz grid where both are 30 kHz).
TEST(Carrier, Coreset0TablesOfABandComeFromItsRules) {
    struct Case {
        const char* band;
        int scs, bwMhz;
        std::int32_t channel;
        const char* table;
    } const cases[] = {
        {"n263", 120, 400, 2565083, "13-10A"},
        {"n79", 30, 40, 706000, "13-6"},
        {"n78", 30, 100, 636666, "13-4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        const CarrierGeometry g = Place(Nr(c.band, c.scs, c.bwMhz, c.channel));
        bool any = false;
        for (const SsbPosition& s : *g.ssb) {
            for (const Coreset0Fit& f : s.coreset0) {
                any = true;
                EXPECT_EQ(f.row->table, c.table);
            }
        }
        EXPECT_TRUE(any);
    }
}

// FR2-2: subCarrierSpacingCommon is each block's own SCS, so n263's 120,
// 480 and 960 kHz blocks each sit on their own grid, with k_SSB in their own
// subcarriers and CORESET#0 from Table 13-10A at their own spacing; a
// subCarrierSpacingCommon given keeps the blocks of that SCS, and one that is
// no block's is refused as not allowed.
TEST(Carrier, Fr22BlocksTakeTheirOwnScsAsCommon) {
    const CarrierGeometry g = Place(Nr("n263", 480, 400, 2566603));
    std::set<int> spacings;
    for (const SsbPosition& s : *g.ssb) {
        if (!s.usable) {
            continue;
        }
        spacings.insert(s.ssbScsKhz);
        const std::int64_t scs = std::int64_t{s.ssbScsKhz} * 1000;
        const std::int64_t d = s.ssbHz - 120 * scs - *g.pointAHz;
        EXPECT_EQ(d % scs, 0) << s.gscn;  // its own grid, as SCS_common
        EXPECT_EQ(*s.offsetToPointA * 720'000 + *s.kSsb * scs, d) << s.gscn;
        ASSERT_FALSE(s.coreset0.empty()) << s.gscn;
        for (const Coreset0Fit& f : s.coreset0) {
            EXPECT_EQ(f.row->table, "13-10A");
            EXPECT_EQ(f.row->pdcchScsKhz, s.ssbScsKhz);
        }
    }
    EXPECT_EQ(spacings, (std::set<int>{120, 480, 960}));
    EXPECT_NE(g.caveat.find("offsetToPointA is counted in 60 kHz RBs"), std::string::npos);
    // The worked 480 kHz block: GSCN 24162, offsetToPointA 96, k_SSB 6.
    const auto at = std::find_if(g.ssb->begin(), g.ssb->end(), [](const SsbPosition& s) {
        return s.gscn == 24162 && s.ssbScsKhz == 480;
    });
    ASSERT_NE(at, g.ssb->end());
    EXPECT_EQ(at->offsetToPointA, 96);
    EXPECT_EQ(at->kSsb, 6);

    CarrierRequest only480 = Nr("n263", 120, 400, 2566603);
    only480.scsCommonKhz = 480;
    const CarrierGeometry blocks480 = Place(only480);
    ASSERT_TRUE(blocks480.ssb && !blocks480.ssb->empty());
    for (const SsbPosition& s : *blocks480.ssb) {
        EXPECT_EQ(s.ssbScsKhz, 480);
    }
    CarrierRequest fr21 = only480;
    fr21.scsCommonKhz = 60;
    const auto refused = PlaceCarrier(fr21);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.refusal().input, Input::ScsCommon);
    EXPECT_FALSE(refused.refusal().usage);  // a numerology, but not FR2-2's
    EXPECT_EQ(ScsCommonChoices(*FindBand("n263")), (std::vector<int>{120, 480, 960}));
}

}  // namespace
}  // namespace tessmark::tgpp

namespace tessmark::tgpp {
namespace {

// Shared spectrum: every listed centre of n46, n96 and n102 is an allowed,
// fitting carrier at every SCS that lists its bandwidth; the raster point
// next to one is not allowed and says which are; the list of fitting
// centres is the listed one.
TEST(Carrier, SharedSpectrumBandsAllowTheirListedCentresOnly) {
    int checked = 0;
    for (const NrSharedSpectrumCentres& s : NrSharedSpectrumChannels()) {
        const Band* band = FindBand(std::string(s.band));
        ASSERT_NE(band, nullptr);
        for (const int scs : {15, 30, 60}) {
            const auto listed = ListedBandwidthsKhz(*band, scs);
            if (std::find(listed.begin(), listed.end(), s.bwKhz) == listed.end()) {
                continue;
            }
            SCOPED_TRACE(std::string(s.band) + " " + std::to_string(s.bwKhz) + " kHz at " +
                         std::to_string(scs));
            for (const std::int32_t n : s.channels) {
                const CarrierGeometry g =
                    Place(Nr(band->shortName.c_str(), scs, s.bwKhz / 1000, n));
                EXPECT_EQ(g.allowedCentre, true) << n;
                EXPECT_TRUE(g.fits) << n;
                for (const CarrierFault& f : g.faults) {
                    EXPECT_EQ(f.kind, CarrierFault::Kind::Ssb) << n << ": " << f.text;
                }
                ++checked;
            }
            const std::int32_t next = s.channels.front() + 1;  // 15 kHz further
            CarrierRequest q = Nr(band->shortName.c_str(), scs, s.bwKhz / 1000, next);
            if (const auto g = PlaceCarrier(q)) {
                EXPECT_EQ(g->allowedCentre, false);
                ASSERT_FALSE(g->faults.empty());
                EXPECT_NE(g->faults.front().text.find("is not an allowed centre"),
                          std::string::npos);
            }
            EXPECT_EQ(*FittingCentres(q),
                      std::vector<std::int32_t>(s.channels.begin(), s.channels.end()));
        }
    }
    EXPECT_GT(checked, 100);
    // Every other band leaves the field empty.
    EXPECT_FALSE(Place(Nr("n78", 30, 100, 636666)).allowedCentre);
}

}  // namespace
}  // namespace tessmark::tgpp

namespace tessmark::tgpp {
namespace {

// A 3 MHz carrier is narrower than any SS/PBCH block of its band, and its
// band's 5 MHz carriers may place theirs by another table: both say so.
TEST(Carrier, CarriersOfThreeMegahertzBandsSayWhatIsNotPlaced) {
    const CarrierGeometry three = Place(Nr("n85", 15, 3, 147600));
    EXPECT_NE(three.caveat.find("narrower than an SS/PBCH block (3.6 MHz at 15 kHz)"),
              std::string::npos)
        << three.caveat;
    const CarrierGeometry five = Place(Nr("n85", 15, 5, 147600));
    EXPECT_NE(five.caveat.find("Table 13-1 is used here"), std::string::npos) << five.caveat;
    EXPECT_EQ(Place(Nr("n78", 15, 10, 636666)).caveat.find("SS/PBCH block"), std::string::npos);
}

}  // namespace
}  // namespace tessmark::tgpp
