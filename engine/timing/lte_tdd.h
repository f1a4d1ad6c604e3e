// SPDX-License-Identifier: GPL-3.0-or-later
// An E-UTRA TDD configuration: subframeAssignment's ten subframes and the
// special subframe's DwPTS, guard period and UpPTS (TS 36.211 clause 4.2).
// One request walked through:
//
//   LayOutLteTdd({2, 7}, B40)
//   -> DSUDDDSUDD with a 5 ms switch point; special subframe 7 with a
//      normal prefix: DwPTS 10 symbols (21952 T_s), guard 2 (4384), UpPTS 2
//      (4384).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/refusal.h"
#include "engine/tgpp/tgpp_bands.h"

namespace tessmark::timing {

struct LteTddConfig {
    int subframeAssignment = 0;  // 0 to 6
    int specialSubframe = 0;     // specialSubframePatterns, 0 to 10
    bool dlExtended = false;     // the downlink's cyclic prefix
    bool ulExtended = false;     // the uplink's
    int srsUpPtsAdd = 0;         // X: 0, 2 or 4 more UpPTS symbols
};

// The special subframe's three parts in symbols (no guard symbols with
// mixed prefixes) and in T_s.
struct LteSpecialSubframe {
    int dwptsSymbols = 0;
    std::optional<int> gpSymbols;
    int upptsSymbols = 0;
    std::int32_t dwptsTs = 0, gpTs = 0, upptsTs = 0;
};

struct LteTddLayout {
    LteTddConfig config;
    std::string pattern;  // "DSUDDDSUDD"
    int switchMs = 0;
    std::optional<LteSpecialSubframe> special;  // none when the table has no such row
    std::vector<std::string> faults;
    std::string caveat;  // what rests on one source
    bool Valid() const { return faults.empty(); }
};

// The layout, or the refusal of a band that is no E-UTRA TDD band or of a
// field outside its RRC range.
Result<LteTddLayout> LayOutLteTdd(const LteTddConfig& config, const tgpp::Band& band);

}  // namespace tessmark::timing
