// SPDX-License-Identifier: GPL-3.0-or-later
// The 3GPP catalogue searched by frequency: the rows with a carrier in a
// range, solved for the channel number per progression, and the nearest
// channels around a frequency that lies between them.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/tgpp/tgpp_rows.h"

namespace tessmark::tgpp {

// Rows with a carrier in [loHz, hiHz], as (row, the link that lies there:
// Downlink, Uplink, Tdd, Sdl or Sul). A TDD carrier is found once.
struct Found {
    Row row;
    Link link;
};
std::vector<Found> FindRows(std::int64_t loHz, std::int64_t hiHz);

// For a band link whose range holds a frequency: its nearest channels below
// and above (channel, hertz).
struct Nearest {
    const Band* band;
    Link link;
    std::optional<std::pair<std::int32_t, std::int64_t>> below, above;
};
std::vector<Nearest> NearestChannels(std::int64_t hz);

}  // namespace tessmark::tgpp
