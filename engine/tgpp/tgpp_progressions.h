// SPDX-License-Identifier: GPL-3.0-or-later
// The channels of one progression of a band's link: the frequency of a
// channel, the stretches on which one formula holds, and the channels whose
// carrier lies in a frequency range. The rows, the search and the carrier
// geometry all count channels this way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/tgpp/tgpp_bands.h"

namespace tessmark::tgpp {

// The frequency of channel n of a progression.
std::int64_t ChannelHz(const Progression& p, std::int32_t n);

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
// The lowest channel of the progression with a carrier at exactly hz.
std::optional<std::int32_t> LowestChannelAt(const Progression& p, std::int64_t hz);

}  // namespace tessmark::tgpp
