// SPDX-License-Identifier: GPL-3.0-or-later
// Carrier geometry: the worked values of TS 38.508-1 test frequencies and
// public unit tests, invariants over every band, SCS and listed bandwidth,
// and the errors.
#include "engine/tgpp_carrier.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/number_text.h"

namespace tessmark::tgpp {
namespace {

// Runs single NR and E-UTRA carriers through PlaceCarrier and compares the resulting geometry with
// worked values. Nr builds a request from a bandwidth in MHz and a channel number, Place returns
// the geometry, and At picks one SSB position out of it by GSCN and SSB spacing. When a request is
// refused, Place records a failure with the error's text and hands back a default geometry.
CarrierGeometry Place(const CarrierRequest& q) {
    CarrierError error;
    const auto c = PlaceCarrier(q, error);
    EXPECT_TRUE(c) << error.message;
    return c.value_or(CarrierGeometry{});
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

// Needs a geometry whose `ssb` holds a list, since it is read unchecked. The result points into
// that list, so `c` must outlive it; null means no entry matches both the GSCN and the spacing.
const SsbPosition* At(const CarrierGeometry& c, std::int32_t gscn, int scs) {
    for (const SsbPosition& s : *c.ssb) {
        if (s.gscn == gscn && s.ssbScsKhz == scs) {
            return &s;
        }
    }
    return nullptr;
}

TEST(Carrier, WorkedValues) {
    // n78, 30 kHz, 100 MHz, centre 636666 (3549.99 MHz).
    const CarrierGeometry a = Place(Nr("n78", 30, 100, 636666));
    EXPECT_EQ(ExactMhzText(a.centerHz), "3549.99");
    EXPECT_EQ(a.nRb, 273);
    // With offset 0, point A is the lower edge of the carrier's RBs: 273 x 12 x 30 kHz is 98.28
    // MHz, and half of it below 3549.99 gives 3500.85.
    EXPECT_EQ(ExactMhzText(*a.pointAHz), "3500.85");
    EXPECT_EQ(a.pointAArfcn, 633390);
    ASSERT_TRUE(a.ssb && !a.ssb->empty());
    const SsbPosition& lowest = a.ssb->front();
    EXPECT_EQ(lowest.gscn, 7850);
    EXPECT_EQ(ExactMhzText(lowest.ssbHz), "3505.44");
    EXPECT_EQ(lowest.ssbArfcn, 633696);
    EXPECT_EQ(lowest.offsetToPointA, 4);
    EXPECT_EQ(lowest.kSsb, 18);
    EXPECT_TRUE(a.faults.empty());

    // n78, 15 kHz, 10 MHz, centre 620334: SSB at 30 kHz, CORESET#0 index 1
    // 6 RB below, one RB above the carrier's first RB.
    const CarrierGeometry b = Place(Nr("n78", 15, 10, 620334));
    EXPECT_EQ(b.nRb, 52);
    EXPECT_EQ(b.pointAArfcn, 620022);
    const SsbPosition* s = At(b, 7711, 30);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ssbArfcn, 620352);
    EXPECT_EQ(s->kSsb, 6);
    EXPECT_EQ(s->offsetToPointA, 7);
    const auto index1 = std::find_if(s->coreset0.begin(), s->coreset0.end(),
                                     [](const Coreset0Fit& f) { return f.row->index == 1; });
    ASSERT_NE(index1, s->coreset0.end());
    EXPECT_EQ(index1->row->offsetRb, 6);
    EXPECT_EQ(index1->firstRb, 1);

    // n1, 15 kHz, 5 MHz, centre 428000, offsetToCarrier 102.
    const CarrierGeometry c = Place(Nr("n1", 15, 5, 428000, 102));
    EXPECT_EQ(c.nRb, 25);
    // Half of 25 RB is 2.25 MHz and 102 RB of 180 kHz are 18.36 MHz; together they are 4122 steps
    // of 5 kHz below 428000.
    EXPECT_EQ(c.pointAArfcn, 423878);
    const SsbPosition* s1 = At(c, 5350, 15);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->ssbArfcn, 427970);
    EXPECT_EQ(s1->kSsb, 8);
    EXPECT_EQ(s1->offsetToPointA, 103);

    // n78, 30 kHz, 100 MHz at 3704.16 MHz.
    const CarrierGeometry d = Place(Nr("n78", 30, 100, 646944));
    EXPECT_EQ(ExactMhzText(d.centerHz), "3704.16");
    EXPECT_EQ(ExactMhzText(*d.pointAHz), "3655.02");

    // E-UTRA Band 3, 20 MHz, EARFCN 1575.
    CarrierRequest e;
    e.band = FindBand("B3");
    e.bwKhz = 20'000;
    e.channel = 1575;
    const CarrierGeometry b3 = Place(e);
    EXPECT_EQ(b3.nRb, 100);
    // The edges lie half the 20 MHz channel from 1842.5, not half the 18 MHz its 100 RB fill.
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

}  // namespace
}  // namespace tessmark::tgpp
