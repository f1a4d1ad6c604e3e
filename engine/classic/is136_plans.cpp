// SPDX-License-Identifier: GPL-3.0-or-later
// IS-136/AMPS: 30 kHz channels in the cellular and the PCS band.
#include "engine/classic/single_number_plans.h"

namespace tessmark::classic {

namespace {
constexpr auto DL = Link::Downlink;
}  // namespace

const std::vector<SingleNumberBand>& Is136Bands() {
    // clang-format off
    static const std::vector<SingleNumberBand> bands = {
        // name, valid channels, list runs in list order, band start, band stop (MHz),
        // preset spacing (kHz), ranges {first, last, origin, base, step, primary, partner offset, spacing}
        // The cellular band is the CDMA "Cell 800" plan under its own name.
        {"Cell 800 (IS-136/AMPS)", "1-799, 991-1023", {{991, 1023}, {1, 799}}, 824.04, 893.97, 30.0,
            {{1, 799, 0, 870.0, 0.03, DL, -45.0, 30.0},
             {991, 1023, 991, 869.04, 0.03, DL, -45.0, 30.0}}},
        {"PCS 1900 (IS-136 only)", "2-1998", {{2, 1998}}, 1850.04, 1989.96, 30.0,
            {{2, 1998, 2, 1930.08, 0.03, DL, -80.04, 30.0}}},
    };
    // clang-format on
    return bands;
}

}  // namespace tessmark::classic
