// SPDX-License-Identifier: GPL-3.0-or-later
// SIB1's PDCCH: the Type0-PDCCH monitoring occasions of each block sent
// (TS 38.213 clause 13), from pdcch-ConfigSIB1's searchSpaceZero and the
// CORESET#0 its controlResourceSetZero selects. One request walked through:
//
//   n78, SSB and subCarrierSpacingCommon 30 kHz, pdcch-ConfigSIB1 164:
//   CORESET#0 10 of Table 13-4 (pattern 1, 1 symbol) and searchSpaceZero 4
//   of Table 13-11 (O 5, M 1, first symbol 0). Block i is monitored from
//   n0 = (O * 2^1 + floor(i * M)) mod 20 in slots n0 and n0 + 1 of the
//   frames whose parity floor((10 + i) / 20) gives: block 0 in slots 10 and
//   11 of even frames, block 7 in 17 and 18.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/common/refusal.h"
#include "engine/tgpp/tgpp_bands.h"
#include "engine/tgpp/tgpp_carrier_tables.h"
#include "engine/timing/nr_tdd.h"
#include "engine/timing/ssb_burst.h"
#include "engine/timing/timing_tables.h"

namespace tessmark::timing {

struct Sib1Request {
    const tgpp::Band* band = nullptr;
    int ssbScsKhz = 15;
    int pdcchScsKhz = 15;                         // subCarrierSpacingCommon
    const tgpp::Coreset0Row* coreset0 = nullptr;  // its multiplexing pattern and symbols
    int searchSpaceZero = 0;
    const Burst* burst = nullptr;
};

// Where a block's SIB1 PDCCH is monitored: slots in the PDCCH's SCS
// numbered across 20 ms from the start of a frame of the parity `frames`
// gives ("even", "odd", or "ssb": the frames of the block), the CORESET's
// first symbol in its slot and its length.
struct Sib1Occasion {
    int index = 0;
    std::vector<int> monitoringSlots;  // not "slots": a toolkit macro
    std::string frames;
    int firstSymbol = 0;
    int nSymb = 0;
};

struct Sib1Occasions {
    const Type0Row* row = nullptr;  // the table row of searchSpaceZero (pattern 1)
    std::vector<Sib1Occasion> occasions;
    std::string caveat;
};

// The occasions of every block of the burst, or why not (a searchSpaceZero
// the table reserves, or no table for the pattern and SCSs).
Result<Sib1Occasions> Sib1OccasionsOf(const Sib1Request& request);

}  // namespace tessmark::timing
