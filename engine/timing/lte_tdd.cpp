// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/timing/lte_tdd.h"

#include "engine/timing/timing_tables.h"

namespace tessmark::timing {

namespace {

// A subframe is 30720 T_s; DwPTS, the guard period and UpPTS fill it.
constexpr std::int32_t kSubframeTs = 30720;

// Every T_s value of the special subframes comes from one source; their
// symbol counts agree with three more (data/bands/TIMING.md).
constexpr std::string_view kTsCaveat = "the T_s values of the special subframe rest on one source";

// A row is found by the configuration and both cyclic prefixes together. Null means the table has
// no such combination, which the caller reports as a fault.
const LteSpecialRow* SpecialRow(const LteTddConfig& c) {
    for (const LteSpecialRow& r : LteSpecialRows()) {
        if (r.config == c.specialSubframe && r.dlExtended == c.dlExtended &&
            r.ulExtended == c.ulExtended) {
            return &r;
        }
    }
    return nullptr;
}

}  // namespace

// A wrong band or a field outside its range is refused before anything is laid out. Combinations
// the tables do not allow become faults instead, and the parts that can be worked out are still
// returned.
Result<LteTddLayout> LayOutLteTdd(const LteTddConfig& config, const tgpp::Band& band) {
    if (band.format != tgpp::Format::Eutra || band.duplex != tgpp::Duplex::Tdd) {
        return Refusal{
            Input::Band,
            band.name + " is no E-UTRA TDD band: subframeAssignment needs one, such as B40", true};
    }
    if (config.subframeAssignment < 0 || config.subframeAssignment > 6) {
        return Refusal{
            Input::SubframeAssignment,
            "--subframe-assignment takes 0 to 6, not " + std::to_string(config.subframeAssignment),
            true};
    }
    if (config.specialSubframe < 0 || config.specialSubframe > 10) {
        return Refusal{
            Input::SpecialSubframe,
            "--special-subframe takes 0 to 10, not " + std::to_string(config.specialSubframe),
            true};
    }
    if (config.srsUpPtsAdd != 0 && config.srsUpPtsAdd != 2 && config.srsUpPtsAdd != 4) {
        return Refusal{Input::SrsUpPtsAdd,
                       "--srs-uppts-add takes 0, 2 or 4, not " + std::to_string(config.srsUpPtsAdd),
                       true};
    }
    LteTddLayout out;
    out.config = config;
    out.caveat = std::string(kTsCaveat);
    for (const LteTddRow& r : LteTddRows()) {
        if (r.config == config.subframeAssignment) {
            out.pattern = std::string(r.pattern);
            out.switchMs = r.switchMs;
        }
    }
    const LteSpecialRow* row = SpecialRow(config);
    // The subframe pattern and switch period are already filled in, so they survive here; only the
    // special subframe stays empty.
    if (row == nullptr) {
        out.faults.push_back("specialSubframePatterns " + std::to_string(config.specialSubframe) +
                             " is not defined with the extended downlink cyclic prefix (0 to 7)");
        return out;
    }
    const int x = config.srsUpPtsAdd;
    if (x != 0 && !row->takesX) {
        out.faults.push_back("specialSubframePatterns " + std::to_string(config.specialSubframe) +
                             " takes no srs-UpPtsAdd");
    }
    // An X the row does not take is counted as 0, so the special subframe is still laid out beside
    // the fault.
    const int added = row->takesX ? x : 0;
    LteSpecialSubframe s;
    s.dwptsSymbols = row->dwptsSymbols;
    s.upptsSymbols = row->upptsSymbols + added;
    s.dwptsTs = row->dwptsTs;
    s.upptsTs = row->upptsTs + added * row->upptsSymbolTs;
    // The guard period is what remains: for DwPTS 21952 and UpPTS 4384 it is 30720 - 21952 - 4384
    // = 4384. Symbols added to UpPTS therefore come out of the guard.
    s.gpTs = kSubframeTs - s.dwptsTs - s.upptsTs;
    // A negative count in the row marks a guard without a symbol count, so the row's value is
    // tested before X is subtracted.
    if (row->gpSymbols >= 0) {
        s.gpSymbols = row->gpSymbols - added;
    }
    // A guard of exactly 0 is a fault as well. The values are stored all the same, so gpTs can be
    // zero or negative in a layout that is not Valid().
    if (s.gpTs <= 0) {
        out.faults.push_back("UpPTS of " + std::to_string(s.upptsSymbols) +
                             " symbols leaves special subframe " +
                             std::to_string(config.specialSubframe) + " no guard period");
    }
    out.special = s;
    return out;
}

}  // namespace tessmark::timing
