// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tgpp/tgpp_progressions.h"

#include "engine/common/raster_math.h"

namespace tessmark::tgpp {

// Yields 0 Hz where the NR global raster has no frequency for n, so a caller that must not take 0
// for a carrier checks the channel's range first, as Consider does.
std::int64_t ChannelHz(const Progression& p, std::int32_t n) {
    if (p.arithmetic.nrGlobal) {
        return NrArfcnHz(n).value_or(0);
    }
    // Widening n first keeps the sum in 64 bits: base 2,110,000,000, step 100,000, origin 0 and n
    // 300 give 2,140,000,000 Hz.
    return p.arithmetic.baseHz + p.arithmetic.stepHz * (std::int64_t{n} - p.arithmetic.origin);
}

// Appends without clearing `out`, so a caller that reuses the vector empties it first, as FindRows
// does.
void ChannelsIn(const Progression& p, std::int64_t loHz, std::int64_t hiHz,
                std::vector<std::int32_t>& out) {
    if (!p.list.empty()) {
        for (const std::int32_t n : p.list) {
            const std::int64_t hz = ChannelHz(p, n);
            if (hz >= loHz && hz <= hiHz) {
                out.push_back(n);
            }
        }
        return;
    }
    ForEachStretch(p, [&](std::int64_t base, std::int64_t step, std::int64_t origin,
                          std::int64_t first, std::int64_t last) {
        if (first > last) {
            return;
        }
        const ChannelSpan span = SolveRange(base, step, static_cast<std::int32_t>(origin),
                                            static_cast<std::int32_t>(first),
                                            static_cast<std::int32_t>(last), loHz, hiHz);
        // The step counts from the progression's own first channel, not from the stretch's: with
        // first 100 and step 20, a span of 105 to 150 yields 120 and 140.
        for (std::int64_t n = AlignUp(span.first, p.first, p.step); n <= span.last; n += p.step) {
            out.push_back(static_cast<std::int32_t>(n));
        }
    });
}

std::optional<std::int32_t> LowestChannelAt(const Progression& p, std::int64_t hz) {
    std::optional<std::int32_t> lowest;
    const auto keep = [&lowest](std::int64_t n) {
        if (!lowest || n < *lowest) {
            lowest = static_cast<std::int32_t>(n);
        }
    };
    if (!p.list.empty()) {
        for (const std::int32_t n : p.list) {
            if (ChannelHz(p, n) == hz) {
                keep(n);
            }
        }
        return lowest;
    }
    ForEachStretch(p, [&](std::int64_t base, std::int64_t step, std::int64_t origin,
                          std::int64_t first, std::int64_t last) {
        if (first > last) {
            return;
        }
        const ChannelSpan span =
            SolveRange(base, step, static_cast<std::int32_t>(origin),
                       static_cast<std::int32_t>(first), static_cast<std::int32_t>(last), hz, hz);
        // The span ignores the progression's step, so a hit between two of its channels must be
        // dropped: with first 100 and step 3, a carrier at 101 aligns up to 103, past the span's
        // end.
        if (const std::int64_t n = AlignUp(span.first, p.first, p.step); n <= span.last) {
            keep(n);
        }
    });
    return lowest;
}

}  // namespace tessmark::tgpp
