// SPDX-License-Identifier: GPL-3.0-or-later
// The SS/PBCH burst of a cell (TS 38.213 clause 4.1): the candidate blocks
// its case has under the band's conditions, which of them
// ssb-PositionsInBurst sends, and where they lie in time. One request
// walked through:
//
//   LayOutBurst({n77, 'C', 30 kHz, 3700 MHz, bitmap 11110001})
//   -> case C, unpaired, above 1.88 GHz: L_max 8, candidate first symbols
//      2 8 16 22 30 36 44 50; blocks 0 1 2 3 7 are sent, at half-frame
//      symbols 2 8 16 22 50, slots 0 0 1 1 3; at a 20 ms period the burst
//      is in half frame 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/refusal.h"
#include "engine/tgpp/tgpp_bands.h"
#include "engine/tgpp/tgpp_sync_raster.h"
#include "engine/timing/nr_tdd.h"

namespace tessmark::timing {

// The periodicities of ssb-periodicityServingCell, in ms.
inline constexpr int kSsbPeriodsMs[] = {5, 10, 20, 40, 80, 160};
inline constexpr int kDefaultSsbPeriodMs = 20;  // what a UE assumes at initial access

struct BurstRequest {
    const tgpp::Band* band = nullptr;
    char pattern = 'A';  // the case the band's synchronization raster gives
    int ssbScsKhz = 15;
    // The carrier's centre (in the broadcast form, the block's own
    // frequency): it decides the rows with frequency bounds.
    std::int64_t frequencyHz = 0;
    std::optional<std::vector<bool>> sent;  // leftmost bit block 0; none: every block
    int periodMs = kDefaultSsbPeriodMs;
    // Shared spectrum: N_SSB^QCL, else from subCarrierSpacingCommon and the
    // lowest bit of k_SSB (TS 38.213 Table 4.1-1).
    std::optional<int> qcl;
    int scsCommonKhz = 15;
    int kSsb = 0;
};

// A block sent, in the block's SCS from the start of its half frame.
struct BurstBlock {
    int index = 0;                 // the SS/PBCH block index
    std::optional<int> candidate;  // shared spectrum: the candidate position
    int halfFrameSymbol = 0;
    int slot = 0;
    int symbolInSlot = 0;
};

struct Burst {
    char caseLetter = 'A';
    int lMax = 0;
    int lBarMax = 0;  // candidates (L_max but with shared spectrum)
    std::optional<int> qcl;
    std::vector<BurstBlock> blocks;
    int periodMs = kDefaultSsbPeriodMs;
    std::vector<int> halfFrames;  // the half frames of 20 ms that hold the burst
    std::string caveat;           // what rests on one source, or empty
};

// ssb-PositionsInBurst as typed: 4, 8 or 64 binary digits (a usage error
// otherwise).
Result<std::vector<bool>> ReadSsbBitmap(std::string_view typed);
// SIB1's form: inOneGroup (8 bits) and groupPresence (8 bits, none: one
// group), as the bitmap of L_max bits they stand for.
Result<std::vector<bool>> BitmapOfGroups(std::string_view inOneGroup,
                                         std::optional<std::string_view> groupPresence, int lMax);

// The burst, or why not: no candidate row for the case, a bitmap whose
// length is not L_max or that sends no block, a period or N_SSB^QCL of no
// value.
Result<Burst> LayOutBurst(const BurstRequest& request);

}  // namespace tessmark::timing
