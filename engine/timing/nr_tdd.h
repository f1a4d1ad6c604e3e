// SPDX-License-Identifier: GPL-3.0-or-later
// An NR TDD pattern, the fields of tdd-UL-DL-ConfigurationCommon, laid out
// slot by slot as TS 38.213 clause 11.1 says, and checked against every
// rule a UE expects of it. One request walked through:
//
//   LayOutNrTdd({30, {5000, 7, 6, 2, 4}}, nullptr)
//   -> 5 ms at 30 kHz is S = 10 slots; the first 7 are downlink, then 6
//      downlink symbols, then flexible symbols, the 4 uplink symbols and the
//      2 uplink slots: DDDDDDDSUU, slot 7 with 6 D, 4 F, 4 U; 104 downlink,
//      4 flexible and 32 uplink symbols of 140; no fault.
//
// A field outside its RRC range is refused (the command line's usage
// error); a pattern the fields can hold but a UE does not expect is laid
// out anyway, with every failing rule among its faults.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/refusal.h"
#include "engine/tgpp/tgpp_bands.h"

namespace tessmark::timing {

inline constexpr int kSymbolsPerSlot = 14;

// The numerology mu of an SCS, 15 kHz * 2^mu: 0 at 15 kHz, 6 at 960.
constexpr int Numerology(int scsKhz) {
    int mu = 0;
    while ((15 << mu) < scsKhz) {
        ++mu;
    }
    return mu;
}
inline constexpr int kMaxTddSlots = 320;  // maxNrofSlots
inline constexpr int kMaxTddSymbols = 13;

// One pattern: dl-UL-TransmissionPeriodicity in microseconds and the slots
// and symbols of each link.
struct TddPattern {
    std::int32_t periodUs = 0;
    int dlSlots = 0, dlSymbols = 0, ulSlots = 0, ulSymbols = 0;
};

struct NrTddConfig {
    int scsKhz = 0;  // referenceSubcarrierSpacing
    TddPattern pattern1;
    std::optional<TddPattern> pattern2;
};

// A slot's symbols, downlink first: 'D', 'U' or 'F' when all of them are
// one kind, 'S' when it is mixed.
struct TddSlot {
    char kind = 'F';
    int dl = 0, flexible = 0, ul = 0;
};

struct NrTddLayout {
    NrTddConfig config;
    std::vector<TddSlot> slotLayout;  // pattern1's, then pattern2's (a toolkit macro is "slots")
    std::vector<int> patternSlots;    // each pattern's slots (0: no whole number)
    // Per period (P, or P + P2).
    int dlSymbols = 0, flexibleSymbols = 0, ulSymbols = 0;
    std::optional<int> periodsIn20ms;  // when the period divides 20 ms
    std::vector<std::string> faults;   // sentences; none when valid
    bool Valid() const { return faults.empty(); }
    std::string Letters() const;  // "DDDDDDDSUU"
    // The downlink symbols over all symbols, in thousandths rounded half
    // up (743 for 104 of 140), or none without symbols.
    std::optional<int> DlShareThousandths() const;
};

// The periodicities the field offers (the -v1530 values 3 and 4 ms
// included), in microseconds, ascending.
std::span<const std::int32_t> TddPeriodsUs();
std::string PeriodMsText(std::int32_t periodUs);  // "0.625", "5"
// A periodicity typed in ms (pattern2's when `second`), or the refusal
// that lists the values.
Result<std::int32_t> ReadTddPeriod(std::string_view typed, bool second);
// The values referenceSubcarrierSpacing can hold, in kHz.
std::span<const int> ReferenceScsKhz();

// The layout of a configuration, or the refusal of a field it cannot hold.
// A band, when given, must be an NR TDD band; its range's reference SCSs
// and the SCSs it lists are checked as faults.
Result<NrTddLayout> LayOutNrTdd(const NrTddConfig& config, const tgpp::Band* band);

}  // namespace tessmark::timing
