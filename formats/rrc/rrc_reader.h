// SPDX-License-Identifier: GPL-3.0-or-later
// The "name: value" lines of RRC names that the Carrier Planner's Copy
// configuration writes, read back into one cell: frequencyBandList,
// absoluteFrequencyPointA, carrierBandwidth, subcarrierSpacing ("kHz30"),
// absoluteFrequencySSB, offsetToPointA, k_SSB, controlResourceSetZero, the
// TDD pattern's dotted fields ("ms5", a -v1530 field overriding its base),
// ssb-PositionsInBurst's bitmap, ssb-periodicityServingCell,
// pdcch-ConfigSIB1 and an FDD band's frequencyInfoUL. A name this reader
// does not judge (an E-UTRA carrier's) is passed over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cellcheck/cell_check.h"
#include "formats/read_fault.h"

namespace tessmark::formats {

// Whether a name is one of the RRC names the Planner writes.
bool IsRrcName(std::string_view name);

// The cell, or the line that is no "name: value" line or holds a value its
// name cannot take.
std::optional<cellcheck::Cell> ReadRrcLines(std::string_view text, const std::string& file,
                                            ReadFault& fault);

}  // namespace tessmark::formats
