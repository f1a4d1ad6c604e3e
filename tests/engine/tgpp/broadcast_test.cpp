// SPDX-License-Identifier: GPL-3.0-or-later
// A cell read from what it broadcasts: the worked values, point A equal to
// the carrier's for every usable block of the carriers below, and the
// refusals.
#include <gtest/gtest.h>

#include "engine/tgpp/tgpp_broadcast.h"

namespace tessmark::tgpp {
namespace {

TEST(Broadcast, WorkedValues) {
    BroadcastGiven n78;
    n78.band = FindBand("n78");
    n78.ssbArfcn = 635040;
    n78.offsetToPointA = 394;
    n78.kSsb = 14;
    n78.coreset0 = 10;
    const auto cell = ReadBroadcast(n78);
    ASSERT_TRUE(cell) << cell.refusal().message;
    EXPECT_EQ(cell->pointAHz, 3'450'870'000);
    EXPECT_EQ(cell->pointAArfcn, 630058);
    EXPECT_EQ(cell->block.gscn, 7864);
    EXPECT_EQ(cell->block.lMax, 8);
    ASSERT_TRUE(cell->coreset0);
    EXPECT_EQ(cell->coreset0->row->nRb, 48);
    EXPECT_TRUE(cell->faults.empty());
    // n257 at GSCN 22473: two subCarrierSpacingCommon, one point A.
    for (const auto& [common, offset, k] : {std::tuple{120, 110, 10}, std::tuple{60, 111, 8}}) {
        BroadcastGiven g;
        g.band = FindBand("n257");
        g.gscn = 22473;
        g.ssbScsKhz = 120;
        g.scsCommonKhz = common;
        g.offsetToPointA = offset;
        g.kSsb = k;
        const auto c = ReadBroadcast(g);
        ASSERT_TRUE(c) << c.refusal().message;
        EXPECT_EQ(c->block.ssbHz, 27'999'840'000);
        EXPECT_EQ(c->pointAHz, 27'905'040'000) << common;
        EXPECT_EQ(c->pointAArfcn, 2077583);
    }
}

// The check form and the broadcast form describe one cell: every usable
// block of a carrier, read back from its offsetToPointA and k_SSB, gives
// the carrier's point A.
TEST(Broadcast, PointAIsTheCarriersForEveryUsableBlock) {
    const struct {
        const char* band;
        int scs;
        int bwMhz;
        std::int32_t channel;
    } carriers[] = {
        {"n78", 30, 100, 636666}, {"n78", 15, 10, 643200},     {"n1", 15, 20, 428000},
        {"n41", 30, 100, 518598}, {"n257", 120, 200, 2079167}, {"n258", 120, 100, 2030002},
        {"n77", 30, 100, 646668},
    };
    int blocks = 0;
    for (const auto& c : carriers) {
        CarrierRequest q;
        q.band = FindBand(c.band);
        q.scsKhz = c.scs;
        q.bwKhz = c.bwMhz * 1000;
        q.channel = c.channel;
        const auto carrier = PlaceCarrier(q);
        ASSERT_TRUE(carrier) << c.band << ": " << carrier.refusal().message;
        for (const SsbPosition& s : *carrier->ssb) {
            if (!s.usable) {
                continue;
            }
            BroadcastGiven g;
            g.band = q.band;
            g.gscn = s.gscn;
            g.ssbScsKhz = s.ssbScsKhz;
            g.kSsb = *s.kSsb;
            g.offsetToPointA = static_cast<int>(*s.offsetToPointA);
            g.scsCommonKhz = BlockScsCommon(*carrier, s);
            const auto cell = ReadBroadcast(g);
            ASSERT_TRUE(cell) << cell.refusal().message;
            EXPECT_EQ(cell->pointAHz, *carrier->pointAHz) << c.band << " GSCN " << s.gscn;
            ++blocks;
        }
    }
    EXPECT_GT(blocks, 100);
}

TEST(Broadcast, Refusals) {
    const struct {
        const char* band;
        std::optional<int> ssbScs, common;
        int kSsb, offset;
        Input input;
    } cases[] = {
        {"n257", std::nullopt, 120, 0, 0, Input::Scs},        // two SSB spacings
        {"n257", 120, std::nullopt, 0, 0, Input::ScsCommon},  // FR2 must give it
        {"n78", std::nullopt, std::nullopt, 32, 0, Input::Kssb},
        {"n78", std::nullopt, std::nullopt, 0, 2200, Input::OffsetToPointA},
        {"n263", std::nullopt, 120, 0, 0, Input::Band},  // not yet for FR2-2
        {"B3", std::nullopt, std::nullopt, 0, 0, Input::Band},
    };
    for (const auto& c : cases) {
        BroadcastGiven g;
        g.band = FindBand(c.band);
        g.gscn = c.band[0] == 'n' && c.band[1] == '2' ? 22473 : 7864;
        g.ssbScsKhz = c.ssbScs;
        g.scsCommonKhz = c.common;
        g.kSsb = c.kSsb;
        g.offsetToPointA = c.offset;
        const auto cell = ReadBroadcast(g);
        ASSERT_FALSE(cell) << c.band;
        EXPECT_EQ(cell.refusal().input, c.input) << cell.refusal().message;
        EXPECT_TRUE(cell.refusal().usage);
    }
}

}  // namespace
}  // namespace tessmark::tgpp
