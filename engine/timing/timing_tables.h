// SPDX-License-Identifier: GPL-3.0-or-later
// The timing tables as data, generated at build time from data/bands/ by
// tools/bandgen.cpp (see data/bands/TIMING.md for every formula and its
// sources): LTE TDD's uplink-downlink configurations (TS 36.211 Table
// 4.2-2) and special subframes (Table 4.2-1), and SIB1's PDCCH monitoring
// occasions. The SS/PBCH block candidates are the 3GPP catalogue's
// (tgpp_carrier_tables.h), since every block position has an L_max. Lengths are in T_s, 1/(15000
// * 2048) s: a subframe is 30720 T_s.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tessmark::timing {

// subframeAssignment: the ten subframes as D, S and U.
struct LteTddRow {
    int config;
    int switchMs;              // the switch-point periodicity: 5 or 10
    std::string_view pattern;  // "DSUDDDSUDD"
    bool singleSource;
};

// specialSubframePatterns for a downlink and an uplink cyclic prefix, with
// srs-UpPtsAdd X = 0. Where the row takes X, UpPTS grows by X symbols of
// upptsSymbolTs each and the guard period shrinks by as much.
struct LteSpecialRow {
    int config;
    bool dlExtended, ulExtended;
    std::int32_t dwptsTs, upptsTs;
    int upptsSymbols;
    bool takesX;                 // configuration 10 does not
    std::int32_t upptsSymbolTs;  // 2192 with a normal uplink prefix, 2560 extended
    int dwptsSymbols;
    int gpSymbols;  // -1: mixed prefixes, which count no guard symbols
};

// A row of TS 38.213 Tables 13-11 to 13-15A: the Type0-PDCCH monitoring
// occasions of searchSpaceZero indexFirst (to indexLast for a reserved
// range). O and M are held in eighths (O = 2.5 is 20), so O * 2^mu and
// i * M are computed exactly.
struct Type0Row {
    std::string_view table;  // "13-11"
    int muxPattern;
    bool fr1, fr2_1, fr2_2;
    std::span<const std::int32_t> ssbScsKhz;    // empty: any
    std::span<const std::int32_t> pdcchScsKhz;  // empty: any
    int indexFirst, indexLast;
    bool reserved;
    std::int32_t oEighths;
    int setsPerSlot;
    std::int32_t mEighths;
    int firstSymbol;      // -1: the CORESET's length in symbols
    int firstSymbolOddI;  // for odd block indices
    // Patterns 2 and 3: the blocks i with i mod iModulus = iRemainder, and
    // the slot n_SSB,i + slotOffset.
    int iModulus, iRemainder;
    int slotStep;  // pattern 1: the second slot, n0 + slotStep
    int slotOffset;
    bool singleSource;
};

std::span<const LteTddRow> LteTddRows();
std::span<const LteSpecialRow> LteSpecialRows();
std::span<const Type0Row> Type0Rows();

}  // namespace tessmark::timing
