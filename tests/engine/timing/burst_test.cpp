// SPDX-License-Identifier: GPL-3.0-or-later
// The SS/PBCH burst and SIB1's PDCCH occasions: the worked values of TS
// 38.213 clauses 4.1 and 13 (as data/bands/TIMING.md works them), the
// release's cut-offs, invariants over every case, bitmap and
// searchSpaceZero, and the refusals.
#include <gtest/gtest.h>

#include "engine/tgpp/tgpp_bands.h"
#include "engine/tgpp/tgpp_carrier.h"
#include "engine/timing/sib1_occasions.h"
#include "engine/timing/ssb_burst.h"

namespace tessmark::timing {
namespace {

// Lays out SS/PBCH bursts, derives SIB1's monitoring occasions from them, and compares both with
// worked values and range limits. Request fills a burst request, LayOut turns it into a Burst, and
// Field pulls one member out of its blocks for comparison. Sib1OccasionsOf then takes that Burst
// by pointer, with a CORESET#0 row and a searchSpaceZero. Bits and LayOut expect success and fall
// back to an empty value after recording a failure, so the refusal checks call ReadSsbBitmap and
// LayOutBurst directly.
std::vector<bool> Bits(const char* text) {
    const auto bits = ReadSsbBitmap(text);
    EXPECT_TRUE(bits) << text;
    return bits ? *bits : std::vector<bool>{};
}

// Without `sent` the whole burst is laid out, which the SIB1 tests rely on to get an occasion for
// each block. The request keeps the band's address, so the band must outlive it.
BurstRequest Request(const tgpp::Band& band, char pattern, int scs, std::int64_t hz,
                     std::optional<std::vector<bool>> sent = std::nullopt) {
    BurstRequest q;
    q.band = &band;
    q.pattern = pattern;
    q.ssbScsKhz = scs;
    q.frequencyHz = hz;
    q.sent = std::move(sent);
    return q;
}

// The refusal is read only if the check fails, because gtest evaluates the streamed message on
// failure alone.
Burst LayOut(BurstRequest q) {
    const auto b = LayOutBurst(q);
    EXPECT_TRUE(b) << b.refusal().message;
    return b ? *b : Burst{};
}

// Takes a pointer to member, so one helper serves index, slot and symbol alike; values keep the
// order of the burst's blocks.
std::vector<int> Field(const Burst& b, int BurstBlock::*field) {
    std::vector<int> out;
    for (const BurstBlock& x : b.blocks) {
        out.push_back(x.*field);
    }
    return out;
}

constexpr std::int64_t kMhz = 1'000'000;

TEST(SsbBurst, WorkedValues) {
    const tgpp::Band& n77 = *tgpp::FindBand("n77");
    const Burst c = LayOut(Request(n77, 'C', 30, 3700 * kMhz, Bits("11110001")));
    EXPECT_EQ(c.lMax, 8);
    // The leftmost bit is block 0, so the lone last bit of 11110001 is block 7.
    EXPECT_EQ(Field(c, &BurstBlock::index), (std::vector<int>{0, 1, 2, 3, 7}));
    EXPECT_EQ(Field(c, &BurstBlock::halfFrameSymbol), (std::vector<int>{2, 8, 16, 22, 50}));
    // A slot is the half-frame symbol divided by 14, rounded down: symbol 50 falls in slot 3.
    EXPECT_EQ(Field(c, &BurstBlock::slot), (std::vector<int>{0, 0, 1, 1, 3}));
    EXPECT_EQ(c.halfFrames, std::vector<int>{0});

    const tgpp::Band& n257 = *tgpp::FindBand("n257");
    // The first text selects blocks within a group of eight, the second selects the groups. Block
    // 0 of groups 0, 2, 4 and 6 gives indexes 0, 16, 32 and 48.
    const auto groups = BitmapOfGroups("10000000", "10101010", 64);
    ASSERT_TRUE(groups);
    EXPECT_EQ(*groups, Bits("1000000000000000100000000000000010000000000000001000000000000000"));
    const Burst d = LayOut(Request(n257, 'D', 120, 28000 * kMhz, *groups));
    EXPECT_EQ(d.lMax, 64);
    EXPECT_EQ(Field(d, &BurstBlock::index), (std::vector<int>{0, 16, 32, 48}));
    // The symbols do not rise evenly with the index, as case D leaves gaps between runs of blocks:
    // index 16 starts at symbol 144, which is slot 10.
    EXPECT_EQ(Field(d, &BurstBlock::halfFrameSymbol), (std::vector<int>{4, 144, 284, 424}));
    EXPECT_EQ(Field(d, &BurstBlock::slot), (std::vector<int>{0, 10, 20, 30}));

    // The period: which half frames of 20 ms hold the burst.
    for (const auto& [period, halves] : std::vector<std::pair<int, std::vector<int>>>{
             {5, {0, 1, 2, 3}}, {10, {0, 2}}, {20, {0}}, {160, {0}}}) {
        BurstRequest q = Request(n77, 'C', 30, 3700 * kMhz);
        // Half frames last 5 ms, so 20 ms holds numbers 0 to 3 and a 10 ms period hits 0 and 2.
        // Periods of 20 ms and longer all leave just half frame 0.
        q.periodMs = period;
        EXPECT_EQ(LayOut(q).halfFrames, halves) << period;
    }
}

// L_max by case, duplex and frequency, with the release's cut-offs: case C
// unpaired splits at 1.88 GHz (n40 at 2.35 GHz has 8, not the 4 of the
// older 2.4 GHz rule); exactly 3 GHz is in the lower range.
TEST(SsbBurst, LmaxFollowsTheReleaseCutOffs) {
    // The two n1 rows around 3 GHz differ by one hertz and pin down which side the boundary
    // belongs to. The frequency there lies outside n1 itself: the band supplies the duplex mode,
    // and the frequency is passed separately.
    const struct {
        const char* band;
        char pattern;
        int scs;
        std::int64_t hz;
        int lMax;
    } cases[] = {
        {"n40", 'C', 30, 2350 * kMhz, 8},     {"n39", 'C', 30, 1900 * kMhz, 8},
        {"n34", 'C', 30, 2015 * kMhz, 8},     {"n50", 'C', 30, 1450 * kMhz, 4},
        {"n1", 'A', 15, 2140 * kMhz, 4},      {"n77", 'C', 30, 3000 * kMhz, 8},
        {"n1", 'A', 15, 3000 * kMhz, 4},      {"n1", 'A', 15, 3000 * kMhz + 1, 8},
        {"n5", 'B', 30, 880 * kMhz, 4},       {"n78", 'C', 30, 3500 * kMhz, 8},
        {"n258", 'D', 120, 26000 * kMhz, 64}, {"n258", 'E', 240, 26000 * kMhz, 64},
    };
    for (const auto& c : cases) {
        const tgpp::SsbBurstRow* row =
            tgpp::BurstRowOf(*tgpp::FindBand(c.band), c.pattern, c.scs, c.hz);
        ASSERT_NE(row, nullptr) << c.band << " " << c.hz;
        EXPECT_EQ(row->lMax, c.lMax) << c.band << " " << c.hz;
    }
}

TEST(SsbBurst, SharedSpectrumListsCandidatesWithTheirBlockIndex) {
    const tgpp::Band& n46 = *tgpp::FindBand("n46");
    ASSERT_TRUE(tgpp::HasSharedSpectrum(n46));
    BurstRequest q = Request(n46, 'C', 30, 5500 * kMhz);
    q.scsCommonKhz = 30;
    const Burst b = LayOut(q);  // scs30or120 with an even k_SSB: N_SSB^QCL 4
    // Ten 30 kHz slots in a half frame with two candidates each make 20, while the block index and
    // the bitmap still go by L_max 8.
    EXPECT_EQ(b.lBarMax, 20);
    EXPECT_EQ(b.lMax, 8);
    EXPECT_EQ(b.qcl, 4);
    ASSERT_EQ(b.blocks.size(), 20u);
    EXPECT_EQ(b.blocks[5].candidate, 5);
    // The block index is the candidate modulo the QCL value: 5 mod 4 is 1.
    EXPECT_EQ(b.blocks[5].index, 1);
    EXPECT_FALSE(b.caveat.empty());
    q.qcl = 2;
    q.sent = Bits("10000000");
    const Burst one = LayOut(q);
    // With a QCL value of 2 the candidates alternate between blocks 0 and 1. Sending only block 0
    // therefore keeps the ten even candidates out of 20.
    EXPECT_EQ(Field(one, &BurstBlock::index), std::vector<int>(10, 0));
}

TEST(SsbBurst, EveryCaseKeepsItsBlocksInsideTheHalfFrame) {
    for (const tgpp::SsbBurstRow& r : tgpp::SsbBurstRows()) {
        // Multiplying before dividing keeps this exact in integers: 30 kHz gives 150 / 15 = 10
        // slots in 5 ms.
        const int slotsPerHalfFrame = 5 * r.ssbScsKhz / 15;
        // Adding 13 before dividing by 14 rounds up to whole slots. A block starting at symbol 50
        // ends after 54 symbols, which take 4 slots.
        for (std::size_t i = 0; i < r.firstSymbols.size(); ++i) {
            // A block is 4 symbols; candidates rise.
            EXPECT_LE((r.firstSymbols[i] + 4 + 13) / 14, slotsPerHalfFrame) << r.caseLetter;
            if (i > 0) {
                // More than 3 symbols past the previous start means at least 4, so neighbouring
                // blocks cannot overlap.
                EXPECT_GT(r.firstSymbols[i], r.firstSymbols[i - 1] + 3) << r.caseLetter;
            }
        }
    }
}

TEST(SsbBurst, RefusesBadBitmapsAndPeriods) {
    const tgpp::Band& n77 = *tgpp::FindBand("n77");
    for (const char* bad : {"", "1111000", "11110002", "1x110000", "111100001"}) {
        const auto bits = ReadSsbBitmap(bad);
        ASSERT_FALSE(bits) << bad;
        EXPECT_TRUE(bits.refusal().usage);
    }
    // The `usage` flag separates two kinds of refusal. A period outside the accepted list is a
    // usage error, while a readable bitmap that does not suit this burst, by its length or by
    // sending nothing, is not. Messages are compared whole, so a change of wording must be made
    // here too.
    const struct {
        std::vector<bool> bits;
        int period;
        bool usage;
        std::string message;
    } cases[] = {
        {Bits("1111"), 20, false,
         "ssb-PositionsInBurst has 4 bits; this burst (case C) has L_max 8"},
        {Bits("00000000"), 20, false, "ssb-PositionsInBurst sends no block"},
        {Bits("11110000"), 15, true, "--ssb-period takes 5, 10, 20, 40, 80 or 160 ms, not 15"},
    };
    for (const auto& c : cases) {
        BurstRequest q = Request(n77, 'C', 30, 3700 * kMhz, c.bits);
        q.periodMs = c.period;
        const auto b = LayOutBurst(q);
        ASSERT_FALSE(b) << c.message;
        EXPECT_EQ(b.refusal().message, c.message);
        EXPECT_EQ(b.refusal().usage, c.usage);
    }
    EXPECT_FALSE(BitmapOfGroups("11110001", std::nullopt, 4));  // L_max 4 keeps 4 bits
    EXPECT_FALSE(BitmapOfGroups("1111", std::nullopt, 8));
}

// Index numbers repeat from table to table, so a row is identified by both; null means no such
// row.
const tgpp::Coreset0Row* Coreset0(const char* table, int index) {
    for (const tgpp::Coreset0Row& r : tgpp::Coreset0Rows()) {
        if (r.table == table && r.index == index) {
            return &r;
        }
    }
    return nullptr;
}

TEST(Sib1Occasions, WorkedValues) {
    const tgpp::Band& n78 = *tgpp::FindBand("n78");
    const Burst burst = LayOut(Request(n78, 'C', 30, 3500 * kMhz));
    // pdcch-ConfigSIB1 164: CORESET#0 10 of Table 13-4, searchSpaceZero 4.
    const tgpp::Coreset0Row* c10 = Coreset0("13-4", 10);
    ASSERT_NE(c10, nullptr);
    EXPECT_EQ(c10->nRb, 48);
    // The fields are the band, SSB spacing, PDCCH spacing, CORESET#0 row, searchSpaceZero and
    // burst. The value 164 splits into its upper and lower four bits: 10 x 16 + 4.
    const auto o = Sib1OccasionsOf({&n78, 30, 30, c10, 4, &burst});
    ASSERT_TRUE(o) << o.refusal().message;
    ASSERT_EQ(o->occasions.size(), 8u);
    // Block 0 starts 5 ms into the frame, slot 10 at 30 kHz, and each later block starts one slot
    // further on, so block 7 gets 17 and 18.
    EXPECT_EQ(o->occasions[0].monitoringSlots, (std::vector<int>{10, 11}));
    EXPECT_EQ(o->occasions[0].frames, "even");
    EXPECT_EQ(o->occasions[7].monitoringSlots, (std::vector<int>{17, 18}));
    EXPECT_EQ(o->occasions[0].firstSymbol, 0);
    EXPECT_EQ(o->occasions[0].nSymb, 1);
    // Table 13-11 index 6 at 30 kHz: block 5 in slots 19 and 20.
    const auto six = Sib1OccasionsOf({&n78, 30, 30, c10, 6, &burst});
    ASSERT_TRUE(six);
    // The second slot is counted on past the 20 slots of the frame instead of wrapping to 0, so 20
    // means the first slot of the next frame.
    EXPECT_EQ(six->occasions[5].monitoringSlots, (std::vector<int>{19, 20}));
    // FR1 15 kHz, index 9 (O 5, M 2): block 3 from n0 = 1 of an odd frame.
    const tgpp::Band& n1 = *tgpp::FindBand("n1");
    const Burst a = LayOut(Request(n1, 'A', 15, 2140 * kMhz));
    const auto nine = Sib1OccasionsOf({&n1, 15, 15, Coreset0("13-1", 0), 9, &a});
    ASSERT_TRUE(nine) << nine.refusal().message;
    // An offset of 5 slots plus 2 for each block puts block 3 at slot 11. With 10 slots in a
    // frame, that is slot 1 of the following, odd frame.
    EXPECT_EQ(nine->occasions[3].monitoringSlots, (std::vector<int>{1, 2}));
    EXPECT_EQ(nine->occasions[3].frames, "odd");
    EXPECT_EQ(nine->occasions[2].monitoringSlots, (std::vector<int>{9, 10}));
}

// Over every searchSpaceZero of pattern 1 in FR1: each occasion lies in
// 20 ms, and a reserved index is refused with its table.
TEST(Sib1Occasions, OccasionsLieWithin20msForEverySearchSpaceZero) {
    const tgpp::Band& n78 = *tgpp::FindBand("n78");
    const Burst burst = LayOut(Request(n78, 'C', 30, 3500 * kMhz));
    for (int ss0 = 0; ss0 <= 15; ++ss0) {
        const auto o = Sib1OccasionsOf({&n78, 30, 30, Coreset0("13-4", 0), ss0, &burst});
        ASSERT_TRUE(o) << ss0;
        for (const Sib1Occasion& x : o->occasions) {
            for (const int slot : x.monitoringSlots) {
                EXPECT_GE(slot, 0);
                // At 30 kHz, 20 ms is 40 slots; the bound is two frames because a pair may run
                // over the end of the first.
                EXPECT_LT(slot, 40);
            }
            EXPECT_LE(x.firstSymbol + x.nSymb, 14);
        }
    }
    // Every searchSpaceZero of every CORESET#0 pattern and SCS pair the
    // tables hold, over a full burst: the occasions lie within 20 ms and
    // their symbols within the slot.
    const struct {
        const char* band;
        char pattern;
        int ssbScs, pdcchScs;
        std::int64_t hz;
    } cells[] = {
        {"n1", 'A', 15, 15, 2140 * kMhz},     {"n78", 'C', 30, 30, 3500 * kMhz},
        {"n78", 'C', 30, 15, 3500 * kMhz},    {"n257", 'D', 120, 120, 28000 * kMhz},
        {"n257", 'D', 120, 60, 28000 * kMhz}, {"n257", 'E', 240, 120, 28000 * kMhz},
    };
    int occasions = 0;
    for (const auto& cell : cells) {
        const tgpp::Band& band = *tgpp::FindBand(cell.band);
        const Burst all = LayOut(Request(band, cell.pattern, cell.ssbScs, cell.hz));
        for (const tgpp::Coreset0Row& c0 : tgpp::Coreset0Rows()) {
            // A CORESET#0 row applies to one pair of SSB and PDCCH spacings, so rows for other
            // pairs are left out of this cell.
            if (c0.ssbScsKhz != cell.ssbScs || c0.pdcchScsKhz != cell.pdcchScs) {
                continue;
            }
            for (int ss0 = 0; ss0 <= 15; ++ss0) {
                const auto o = Sib1OccasionsOf({&band, cell.ssbScs, cell.pdcchScs, &c0, ss0, &all});
                if (!o) {
                    continue;  // reserved
                }
                for (const Sib1Occasion& x : o->occasions) {
                    for (const int slot : x.monitoringSlots) {
                        EXPECT_GE(slot, 0) << cell.band << " " << c0.table << " " << ss0;
                        // Slots are counted at the PDCCH spacing, not the SSB's: 20 ms is 20 slots
                        // at 15 kHz and 80 at 60 kHz.
                        EXPECT_LT(slot, 20 * cell.pdcchScs / 15) << cell.band << " " << ss0;
                    }
                    EXPECT_LE(x.firstSymbol + x.nSymb, 14) << c0.table << " " << ss0;
                    ++occasions;
                }
            }
        }
    }
    // Every refusal above is skipped, so without this floor the loops could pass having checked
    // nothing.
    EXPECT_GT(occasions, 1000);
    const tgpp::Band& n257 = *tgpp::FindBand("n257");
    const Burst d = LayOut(Request(n257, 'D', 120, 28000 * kMhz));
    const auto reserved = Sib1OccasionsOf({&n257, 120, 120, Coreset0("13-8", 0), 14, &d});
    ASSERT_FALSE(reserved);
    // The message names the table searchSpaceZero is looked up in, 13-12, not the 13-8 that the
    // CORESET#0 row comes from.
    EXPECT_EQ(reserved.refusal().message, "searchSpaceZero 14 is reserved in Table 13-12");
}

}  // namespace
}  // namespace tessmark::timing
