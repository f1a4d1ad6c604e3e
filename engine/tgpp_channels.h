// SPDX-License-Identifier: GPL-3.0-or-later
// What the 3GPP rows and the search share inside the engine: the frequency
// of a progression's channel, the channels of a progression in a frequency
// range, and the making of a row from a channel and the progressions that
// hold it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/tgpp_rows.h"

namespace tessmark::tgpp::detail {

std::int64_t HzOf(const Progression& p, std::int32_t n);

// Calls visit(base, step, origin, first, last) for each stretch of a ranged
// progression on which F = base + step (N - origin) holds for N in
// [first, last]: the progression itself, or its part on each row of the NR
// global raster.
template <class Visit>
void ForEachStretch(const Progression& p, Visit&& visit) {
    if (!p.arithmetic.nrGlobal) {
        visit(p.arithmetic.baseHz, p.arithmetic.stepHz, std::int64_t{p.arithmetic.origin},
              std::int64_t{p.first}, std::int64_t{p.last});
        return;
    }
    for (const NrGlobalRow& g : NrGlobalRows()) {
        visit(g.fRefOffsHz, g.deltaHz, std::int64_t{g.nRefOffs},
              std::int64_t{std::max(p.first, g.nFirst)}, std::int64_t{std::min(p.last, g.nLast)});
    }
}

// Appends the progression's channels with a carrier in [loHz, hiHz].
void ChannelsIn(const Progression& p, std::int64_t loHz, std::int64_t hiHz,
                std::vector<std::int32_t>& out);

// A channel of a link with what holds it: the progressions (by bit) and
// whether it is an additional channel.
struct Entry {
    std::int32_t n;
    bool additional;
    unsigned mask;
    auto Key() const { return std::pair(n, additional); }
};
// Sorts the entries and joins those of one channel.
void Merge(std::vector<Entry>& entries);

Row MakeRow(const Band& b, Link link, const Entry& e);

}  // namespace tessmark::tgpp::detail
