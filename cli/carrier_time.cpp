// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/carrier_time.h"

#include <algorithm>

#include "engine/common/input_text.h"
#include "engine/common/number_text.h"

namespace tessmark::cli {

namespace {

// Turns the parsed options for a carrier in time into one engine request, checking each value
// against its range and each pair of options against the other; the first that fails throws
// UsageError. Small reads a whole number from 0 to a given limit and dereferences the option's
// value, so its callers test Has first. ReadCarrierTimeAsk fills the request field by field, the
// TDD pattern last because it needs the reference SCS read before it.
int Small(const Args& a, const char* option, int high) {
    const std::int64_t n = ReadWholeNumber(*a.Value(option), option);
    if (n > high) {
        throw UsageError(std::string(option) + " takes 0 to " + std::to_string(high) + ", not " +
                         std::to_string(n));
    }
    return static_cast<int>(n);
}

}  // namespace

CarrierTimeAsk ReadCarrierTimeAsk(const Args& a) {
    CarrierTimeAsk ask;
    timing::CarrierTimeRequest& t = ask.request;
    if (const auto bitmap = a.Value("--ssb-positions")) {
        const auto bits = timing::ReadSsbBitmap(*bitmap);
        if (!bits) {
            throw UsageError(bits.refusal().message);
        }
        t.sent = *bits;
    }
    t.inOneGroup = a.Value("--in-one-group");
    t.groupPresence = a.Value("--group-presence");
    if (t.sent && t.inOneGroup) {
        throw UsageError("--ssb-positions and --in-one-group are two forms of one field; give one");
    }
    // Presence qualifies the one-group form alone, so it is refused beside --ssb-positions too.
    if (t.groupPresence && !t.inOneGroup) {
        throw UsageError("--group-presence goes with --in-one-group");
    }
    if (a.Has("--ssb-period")) {
        t.periodMs = Small(a, "--ssb-period", 1000);
    }
    if (a.Has("--ssb-position-qcl")) {
        t.qcl = Small(a, "--ssb-position-qcl", 1000);
    }
    if (a.Has("--pdcch-config-sib1")) {
        const int n = Small(a, "--pdcch-config-sib1", 255);
        // The upper four bits pick the CORESET and the lower four the search space: 37 gives 2 and
        // 5. The limit of 255 keeps both within 0 to 15.
        t.coreset0 = n >> 4;
        t.searchSpaceZero = n & 15;
        // Repeating the same CORESET is allowed: with 37, --coreset0 2 passes and --coreset0 3 is
        // an error.
        if (a.Has("--coreset0") && Small(a, "--coreset0", 15) != *t.coreset0) {
            throw UsageError("--coreset0 " + *a.Value("--coreset0") +
                             " is not the controlResourceSetZero of --pdcch-config-sib1 " +
                             std::to_string(n) + " (" + std::to_string(*t.coreset0) + ")");
        }
        if (a.Has("--search-space0")) {
            throw UsageError("--search-space0 is in --pdcch-config-sib1; give one of them");
        }
    } else if (a.Has("--search-space0")) {
        if (!a.Has("--coreset0")) {
            throw UsageError("--search-space0 goes with --coreset0 (or give --pdcch-config-sib1)");
        }
        t.coreset0 = Small(a, "--coreset0", 15);
        t.searchSpaceZero = Small(a, "--search-space0", 15);
    }
    if (a.Has("--tdd-scs")) {
        ask.tddScsKhz = Small(a, "--tdd-scs", 1000);
        // The limit of 1000 above is only coarse; this list decides.
        const auto offered = timing::ReferenceScsKhz();
        if (std::find(offered.begin(), offered.end(), *ask.tddScsKhz) == offered.end()) {
            throw UsageError("--tdd-scs takes " + ChoicesText(offered) + " kHz, not " +
                             QuotedInput(*a.Value("--tdd-scs")));
        }
    }
    if (HasTddPattern(a)) {
        // 0 stands for a reference SCS that was not given.
        t.tdd = ReadTddPattern(a, ask.tddScsKhz.value_or(0), "carrier");
    } else if (ask.tddScsKhz) {
        throw UsageError("--tdd-scs goes with a TDD pattern (--period ...)");
    }
    for (const char* option : kCarrierTimeOptions) {
        ask.given = ask.given || a.Has(option);
    }
    return ask;
}

}  // namespace tessmark::cli
