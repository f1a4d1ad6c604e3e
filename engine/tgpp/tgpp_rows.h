// SPDX-License-Identifier: GPL-3.0-or-later
// The channel rows of a 3GPP band: one row per channel of a link, with its
// paired channel on the other link where the band pairs one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tgpp/tgpp_bands.h"

namespace tessmark::tgpp {

// One channel row of a band.
struct Row {
    const Band* band = nullptr;
    Link box = Link::Downlink;  // the link whose channel the row lists
    std::optional<std::int32_t> dlChan, ulChan;
    std::optional<std::int64_t> dlHz, ulHz;
    bool tdd = false;
    // NR: every channel raster the channel lies on, ascending (a band may
    // list 15, 30 and 100 kHz rows over the same channels).
    std::array<int, 4> rasters{};
    int rasterCount = 0;
    bool additional = false;  // UTRA
    // What is special about the row: a carrier centre that is no raster
    // channel (n28's 40 MHz carrier), empty for every raster channel.
    std::string note;
    std::optional<std::int64_t> DuplexHz() const;
    // "15, 30, 100 kHz", or empty for a band without NR rasters.
    std::string RasterText() const;
};

// A channel of a link with what holds it: the progressions (by bit) and
// whether it is an additional channel. The rows and the search gather these
// and make each into a row.
struct ChannelEntry {
    std::int32_t n;
    bool additional;
    unsigned mask;
    auto Key() const { return std::pair(n, additional); }
};
// Sorts the entries and joins those of one channel.
void MergeEntries(std::vector<ChannelEntry>& entries);
// The row of an entry, with its paired channel where the band pairs one.
Row MakeRow(const Band& b, Link link, const ChannelEntry& e);

// Every row of a band: downlink rows, then uplink rows, channel ascending.
void ForEachRow(const Band& band, const std::function<void(const Row&)>& visit);
// The row of a channel of the link (the only link of an SDL or SUL band),
// or none with the reason in `whyNot`.
std::optional<Row> LookupRow(const Band& band, Link link, std::int32_t n, std::string& whyNot);

}  // namespace tessmark::tgpp
