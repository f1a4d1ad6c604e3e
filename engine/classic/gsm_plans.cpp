// SPDX-License-Identifier: GPL-3.0-or-later
// GSM: 200 kHz channels, the downlink 0.2 MHz per channel above a base and the
// uplink a fixed duplex distance below it ("GSM 750" is the other way round).
#include "engine/classic/single_number_plans.h"

namespace tessmark::classic {

namespace {
constexpr auto DL = Link::Downlink;
constexpr auto UL = Link::Uplink;
}  // namespace

const std::vector<SingleNumberBand>& GsmBands() {
    // clang-format off
    static const std::vector<SingleNumberBand> bands = {
        // name, valid channels, list runs in list order, band start, band stop (MHz),
        // preset spacing (kHz), ranges {first, last, origin, base, step, primary, partner offset, spacing}
        {"P-GSM 900", "1-124", {{1, 124}}, 890.2, 959.8, 200.0,
            {{1, 124, 0, 935.0, 0.2, DL, -45.0, 200.0}}},
        // The extended bands list their high run first: its carriers lie below channel 0's.
        {"E-GSM 900", "0-124, 975-1023", {{975, 1023}, {0, 124}}, 880.2, 959.8, 200.0,
            {{0, 124, 0, 935.0, 0.2, DL, -45.0, 200.0},
             {975, 1023, 975, 925.2, 0.2, DL, -45.0, 200.0}}},
        {"DCS 1800", "512-885", {{512, 885}}, 1710.2, 1879.8, 200.0,
            {{512, 885, 512, 1805.2, 0.2, DL, -95.0, 200.0}}},
        {"GSM 850", "128-251", {{128, 251}}, 824.2, 893.8, 200.0,
            {{128, 251, 128, 869.2, 0.2, DL, -45.0, 200.0}}},
        {"PCS 1900", "512-810", {{512, 810}}, 1850.2, 1989.8, 200.0,
            {{512, 810, 512, 1930.2, 0.2, DL, -80.0, 200.0}}},
        // R-GSM counts its high run back from 935.0 MHz at channel 1024.
        {"R-GSM 900", "0-124, 955-1023", {{955, 1023}, {0, 124}}, 876.2, 959.8, 200.0,
            {{0, 124, 0, 935.0, 0.2, DL, -45.0, 200.0},
             {955, 1023, 1024, 935.0, 0.2, DL, -45.0, 200.0}}},
        // GSM 750's downlink is the lower link: the uplink is computed first.
        {"GSM 750", "438-511", {{438, 511}}, 747.2, 791.8, 200.0,
            {{438, 511, 438, 777.2, 0.2, UL, -30.0, 200.0}}},
        {"GSM 450", "259-293", {{259, 293}}, 450.6, 467.4, 200.0,
            {{259, 293, 259, 460.6, 0.2, DL, -10.0, 200.0}}},
        {"GSM 480", "306-340", {{306, 340}}, 479.0, 495.8, 200.0,
            {{306, 340, 306, 489.0, 0.2, DL, -10.0, 200.0}}},
    };
    // clang-format on
    return bands;
}

}  // namespace tessmark::classic
