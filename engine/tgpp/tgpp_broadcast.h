// SPDX-License-Identifier: GPL-3.0-or-later
// A cell read from what it broadcasts: the SS/PBCH block a scanner found
// (absoluteFrequencySSB or its GSCN, and its SCS), the MIB's k_SSB and
// pdcch-ConfigSIB1, and SIB1's offsetToPointA and subCarrierSpacingCommon.
// From them follow point A, the block's common RB and CORESET#0:
//
//   n78, absoluteFrequencySSB 635040 (SS_REF 3525.6 MHz), offsetToPointA
//   394, k_SSB 14: point A = (3525.6 - 120 * 30 kHz) - 12 * 394 * 15 kHz -
//   14 * 15 kHz = 3450.87 MHz, NR-ARFCN 630058.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/refusal.h"
#include "engine/tgpp/tgpp_carrier.h"

namespace tessmark::tgpp {

struct BroadcastGiven {
    const Band* band = nullptr;
    std::optional<std::int32_t> ssbArfcn;  // one of these two
    std::optional<std::int32_t> gscn;
    std::optional<int> ssbScsKhz;     // needed where the band has two SSB spacings
    int kSsb = 0;                     // ssb-SubcarrierOffset with its MIB bit
    int offsetToPointA = 0;           // in RBs of 15 kHz (FR1) or 60 kHz (FR2)
    std::optional<int> scsCommonKhz;  // subCarrierSpacingCommon
    std::optional<int> coreset0;      // controlResourceSetZero
};

struct BroadcastCell {
    SsbPosition block;  // the block as the carrier's positions list it
    int scsCommonKhz = 0;
    std::int64_t pointAHz = 0;
    std::optional<std::int32_t> pointAArfcn;
    std::int64_t ssbCrb = 0;  // the common RB, in subCarrierSpacingCommon, the block starts in
    // k_SSB 24 to 31 (12 to 15 in FR2): the MIB says the cell has no
    // CORESET#0 for SIB1, which is no fault.
    bool noCoreset0 = false;
    std::optional<Coreset0Fit> coreset0;  // firstRb: its first common RB
    std::vector<std::string> faults;      // off the raster; a reserved index
    std::string caveat;
};

// The cell, or the refusal of a value no field holds (a usage error), of a
// band that is no NR band, or of an FR2-2 cell (not yet: the data give no
// offsetToPointA units of its own).
Result<BroadcastCell> ReadBroadcast(const BroadcastGiven& given);

}  // namespace tessmark::tgpp
