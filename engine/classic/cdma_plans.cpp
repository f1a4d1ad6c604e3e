// SPDX-License-Identifier: GPL-3.0-or-later
// CDMA: bands of 12.5 to 50 kHz channels, several made of separate channel
// ranges with a base each. Multi-run bands list their runs by lowest downlink
// frequency, not by channel number.
#include "engine/classic/single_number_plans.h"

namespace tessmark::classic {

namespace {
constexpr auto DL = Link::Downlink;
}  // namespace

const std::vector<SingleNumberBand>& CdmaBands() {
    // clang-format off
    static const std::vector<SingleNumberBand> bands = {
        // name, valid channels, list runs in list order, band start, band stop (MHz),
        // preset spacing (kHz), ranges {first, last, origin, base, step, primary, partner offset, spacing}
        {"Cell 800", "1-799, 991-1023", {{991, 1023}, {1, 799}}, 824.04, 893.97, 30.0,
            {{1, 799, 0, 870.0, 0.03, DL, -45.0, 30.0},
             {991, 1023, 991, 869.04, 0.03, DL, -45.0, 30.0}}},
        {"US PCS 1900", "0-1199", {{0, 1199}}, 1850.0, 1989.95, 50.0,
            {{0, 1199, 0, 1930.0, 0.05, DL, -80.0, 50.0}}},
        {"Korea PCS", "0-599", {{0, 599}}, 1750.0, 1869.95, 50.0,
            {{0, 599, 0, 1840.0, 0.05, DL, -90.0, 50.0}}},
        // TACS (Japan) has its uplink 55 MHz above the downlink.
        {"TACS (Japan)", "1-799, 801-1039, 1041-1199, 1201-1600",
            {{1041, 1199}, {1201, 1600}, {801, 1039}, {1, 799}}, 832.0125, 924.9875, 12.5,
            {{1, 799, 1, 860.0125, 0.0125, DL, 55.0, 12.5},
             {801, 1039, 801, 843.0125, 0.0125, DL, 55.0, 12.5},
             {1041, 1199, 1041, 832.0125, 0.0125, DL, 55.0, 12.5},
             {1201, 1600, 1201, 838.0125, 0.0125, DL, 55.0, 12.5}}},
        {"IMT2000", "0-1199", {{0, 1199}}, 1920.0, 2169.95, 50.0,
            {{0, 1199, 0, 2110.0, 0.05, DL, -190.0, 50.0}}},
        {"China Cellular", "0-699", {{0, 699}}, 880.0, 959.95, 50.0,
            {{0, 699, 0, 925.0, 0.05, DL, -45.0, 50.0}}},
        // Sec. 800's upper run has a 39 MHz duplex distance instead of 45.
        {"Sec. 800", "0-919", {{0, 919}}, 806.0, 939.975, 25.0,
            {{0, 719, 0, 851.0, 0.025, DL, -45.0, 25.0},
             {720, 919, 720, 935.0, 0.025, DL, -39.0, 25.0}}},
        // NMT450 mixes 25 and 20 kHz runs, so each range sets its own spacing.
        {"NMT450", "1-300, 539-871, 1039-1473, 1792-2016",
            {{539, 871}, {1, 300}, {1039, 1473}, {1792, 2016}}, 411.675, 493.48, std::nullopt,
            {{1, 300, 1, 460.0, 0.025, DL, -10.0, 25.0},
             {539, 871, 539, 421.675, 0.025, DL, -10.0, 25.0},
             {1039, 1473, 1039, 461.31, 0.02, DL, -10.0, 20.0},
             {1792, 2016, 1792, 489.0, 0.02, DL, -10.0, 20.0}}},
    };
    // clang-format on
    return bands;
}

}  // namespace tessmark::classic
