// SPDX-License-Identifier: GPL-3.0-or-later
// The link a carrier lies on. A TDD carrier is one carrier on both links; an
// SDL band has a downlink only and an SUL band an uplink only, and their
// rows print as the downlink and uplink they are.
#pragma once

#include <string_view>

namespace tessmark {

enum class Link { Downlink, Uplink, Tdd, Sdl, Sul };

// "DL", "UL" or "TDD"; SDL prints as "DL" and SUL as "UL".
constexpr std::string_view LinkName(Link link) {
    switch (link) {
        case Link::Uplink:
        case Link::Sul:
            return "UL";
        case Link::Tdd:
            return "TDD";
        case Link::Downlink:
        case Link::Sdl:
            break;
    }
    return "DL";
}

// Whether the base station transmits on it: the downlink, SDL and TDD.
constexpr bool IsDownlinkSide(Link link) {
    return link == Link::Downlink || link == Link::Sdl || link == Link::Tdd;
}

}  // namespace tessmark
