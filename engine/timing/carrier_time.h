// SPDX-License-Identifier: GPL-3.0-or-later
// A placed NR carrier in time: the burst of one of its block positions
// (the one a check judged, else the usable one with the lowest GSCN) and,
// where pdcch-ConfigSIB1 is given, SIB1's occasions. The command line and
// the Carrier Planner both ask here, so the window's export is what
// `carrier --json` prints.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/common/refusal.h"
#include "engine/tgpp/tgpp_broadcast.h"
#include "engine/tgpp/tgpp_carrier.h"
#include "engine/timing/nr_tdd.h"
#include "engine/timing/sib1_occasions.h"
#include "engine/timing/ssb_burst.h"

namespace tessmark::timing {

struct CarrierTimeRequest {
    std::optional<std::vector<bool>> sent;  // ssb-PositionsInBurst, read
    std::optional<std::string> inOneGroup;  // or SIB1's groups
    std::optional<std::string> groupPresence;
    int periodMs = kDefaultSsbPeriodMs;
    std::optional<int> qcl;
    std::optional<int> coreset0, searchSpaceZero;
    // A TDD pattern to hold the burst and occasions against: a block or
    // an occasion on uplink symbols is a fault (TS 38.213 clause 11.1).
    std::optional<NrTddConfig> tdd;
};

struct CarrierTime {
    const tgpp::SsbPosition* block = nullptr;  // in the carrier, or the check's
    std::optional<Burst> burst;
    const tgpp::Coreset0Row* coreset0 = nullptr;
    int searchSpaceZero = 0;
    std::optional<Sib1Occasions> sib1;
    std::optional<NrTddLayout> tdd;
    // What could not be answered (a bitmap of the wrong length, a reserved
    // index); the rest still is.
    std::vector<std::string> faults;
};

// The carrier in time; none for an E-UTRA carrier or one with no block to
// burst (a fault when something was asked of it); a refusal for a value
// no field holds.
Result<std::optional<CarrierTime>> TimeOfCarrier(const tgpp::CarrierGeometry& carrier,
                                                 const tgpp::ConfigCheck* check,
                                                 const CarrierTimeRequest& request, bool asked);

// The same for one block of a band, at a frequency (the carrier's centre,
// or the block's own) and a subCarrierSpacingCommon: what a cell read from
// its broadcast has.
Result<CarrierTime> TimeOfBlock(const tgpp::Band& band, const tgpp::SsbPosition& block,
                                std::int64_t frequencyHz, int scsCommonKhz,
                                const CarrierTimeRequest& request);

// A cell read from its broadcast in time: its block's burst at the
// block's own frequency, SIB1 where the MIB says the cell has a CORESET#0,
// and a TDD pattern whose referenceSubcarrierSpacing, where not given (0),
// is subCarrierSpacingCommon: the only carrier SCS a broadcast names.
Result<CarrierTime> TimeOfCell(const tgpp::Band& band, const tgpp::BroadcastCell& cell,
                               CarrierTimeRequest request);

}  // namespace tessmark::timing
