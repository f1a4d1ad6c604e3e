// SPDX-License-Identifier: GPL-3.0-or-later
// A carrier's RRC configuration as "name: value" lines, with the 3GPP
// names: for NR the carrier (frequencyBandList, absoluteFrequencyPointA, carrierBandwidth,
// offsetToCarrier, subcarrierSpacing, subCarrierSpacingCommon), the chosen
// SS/PBCH block (absoluteFrequencySSB, ssbSubcarrierSpacing,
// offsetToPointA, k_SSB and the four bits of it the MIB carries as
// ssb-SubcarrierOffset), its CORESET#0 index and an FDD band's uplink under
// frequencyInfoUL; for E-UTRA the downlink and uplink EARFCN and bandwidth.
// With the carrier in time: tdd-UL-DL-ConfigurationCommon (a 3 or 4 ms
// period as ms2p5 in the base field and its value in the -v1530 field, as
// a UE reads it), ssb-PositionsInBurst in ServingCellConfigCommon's form,
// ssb-periodicityServingCell and pdcch-ConfigSIB1, nested fields as dotted
// paths. A value the carrier lacks (no block chosen, no pair) is left out.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/tgpp/tgpp_carrier.h"
#include "engine/timing/carrier_time.h"
#include "writer/columns.h"

namespace tessmark::formats {

struct RrcRow {
    const tgpp::CarrierGeometry* carrier = nullptr;
    const tgpp::SsbPosition* ssb = nullptr;       // the chosen block
    const tgpp::Coreset0Fit* coreset0 = nullptr;  // its chosen CORESET#0 row
    // The carrier in time, where given: its TDD pattern, the blocks its
    // burst sends (every candidate of the block's L_max when none are
    // given), its period and pdcch-ConfigSIB1.
    const timing::CarrierTimeRequest* time = nullptr;
};

std::span<const writer::Column<RrcRow>> RrcColumns();
// controlResourceSetZero: SIB1's, else the chosen row's; -1 for none.
int Coreset0Index(const RrcRow& row);
// The blocks sent: the request's, else every candidate of the block.
std::vector<bool> BlocksSent(const RrcRow& row);
// The lines, each "name: value\n".
std::string RrcConfiguration(const RrcRow& row);

}  // namespace tessmark::formats
