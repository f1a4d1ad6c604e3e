// SPDX-License-Identifier: GPL-3.0-or-later
// A carrier's RRC configuration as "name: value" lines, with the 3GPP
// names: for NR the carrier (absoluteFrequencyPointA, carrierBandwidth,
// offsetToCarrier, subcarrierSpacing, subCarrierSpacingCommon), the chosen
// SS/PBCH block (absoluteFrequencySSB, ssbSubcarrierSpacing,
// offsetToPointA, k_SSB and the four bits of it the MIB carries as
// ssb-SubcarrierOffset), its CORESET#0 index and an FDD band's uplink under
// frequencyInfoUL; for E-UTRA the downlink and uplink EARFCN and bandwidth.
// A value the carrier lacks (no block chosen, no pair) is left out.
#pragma once

#include <span>
#include <string>

#include "engine/tgpp/tgpp_carrier.h"
#include "writer/columns.h"

namespace tessmark::writer {

struct RrcRow {
    const tgpp::CarrierGeometry* carrier = nullptr;
    const tgpp::SsbPosition* ssb = nullptr;       // the chosen block
    const tgpp::Coreset0Fit* coreset0 = nullptr;  // its chosen CORESET#0 row
};

std::span<const Column<RrcRow>> RrcColumns();
// The lines, each "name: value\n".
std::string RrcConfiguration(const RrcRow& row);

}  // namespace tessmark::writer
