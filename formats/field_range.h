// SPDX-License-Identifier: GPL-3.0-or-later
// The range each value of a configuration file may take, held before any
// arithmetic: a reader keeps a file's numbers in 64 bits, and a value wider
// than its field (dl_absoluteFrequencyPointA = 4295601330L) must not pass
// as another number once narrowed. The ranges are those of the RRC field
// the key sets (TS 38.331), and a value outside one is a fault under the
// file's own key: "initialDLBWPcontrolResourceSetZero takes 0 to 15, not
// -9223372036854775808". The cell is then judged no further.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/cellcheck/cell_check.h"
#include "engine/tgpp/tgpp_bands.h"

namespace tessmark::formats {

struct FieldRange {
    std::int64_t low = 0;
    std::int64_t high = 0;
};

// ARFCN-ValueNR: the global raster's channels.
inline FieldRange ArfcnRange() {
    return {0, tgpp::LastNrArfcn()};
}
inline constexpr FieldRange kBandRange{1, 1024};    // FreqBandIndicatorNR
inline constexpr FieldRange kNrbRange{1, 275};      // carrierBandwidth
inline constexpr FieldRange kOffsetRange{0, 2199};  // offsetToCarrier, offsetToPointA
inline constexpr FieldRange kBwpRange{0, 37'949};   // locationAndBandwidth
inline constexpr FieldRange kIndexRange{0, 15};     // controlResourceSetZero, searchSpaceZero
inline constexpr FieldRange kKssbFr1Range{0, 31};   // ssb-SubcarrierOffset with its MSB
inline constexpr FieldRange kKssbFr2Range{0, 15};
inline constexpr FieldRange kTddSlotsRange{0, 320};   // nrofDownlinkSlots, nrofUplinkSlots
inline constexpr FieldRange kTddSymbolsRange{0, 13};  // nrofDownlinkSymbols, nrofUplinkSymbols

// `given` when its value lies in `range`; else a fault row for its key in
// `cell` and none.
std::optional<cellcheck::Given> Bounded(std::optional<cellcheck::Given> given, FieldRange range,
                                        cellcheck::Cell& cell);
// `given` when its value is one of `values`; else a fault row that says
// what the field takes ("5, 10, 20, 40, 80 or 160 ms") and none.
std::optional<cellcheck::Given> OneOf(std::optional<cellcheck::Given> given,
                                      std::span<const int> values, const std::string& takes,
                                      cellcheck::Cell& cell);
// The fault row of a value outside what its field `takes`.
void OutOfRange(const cellcheck::Given& given, const std::string& takes, cellcheck::Cell& cell);

}  // namespace tessmark::formats
