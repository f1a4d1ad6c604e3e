// SPDX-License-Identifier: GPL-3.0-or-later
// Integer arithmetic of channel rasters, shared by both catalogues: a
// channel n of a run first, first + step, ..., last has its carrier at
// base + (n - origin) * stepHz, and a search by frequency solves that for n
// instead of walking the run.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tessmark {

// Hertz in a kHz, and the channel steps of the E-UTRA and UTRA rasters:
// an EARFCN is 100 kHz, a UARFCN 200 kHz (N / 5 MHz).
inline constexpr std::int64_t kKhz = 1000;
inline constexpr std::int64_t kEarfcnStepHz = 100'000;
inline constexpr std::int64_t kUarfcnStepHz = 200'000;
// A UTRA carrier is 5 MHz wide, in the classic "3GPP" plans as in the tables.
inline constexpr std::int64_t kUtraCarrierHz = 5'000'000;

// Integer division rounding down and up, for a positive divisor.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && (a < 0));
}
constexpr std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return -FloorDiv(-a, b);
}

// Whether n is a channel of the run first, first + step, ..., last.
constexpr bool OnRun(std::int64_t n, std::int64_t first, std::int64_t step, std::int64_t last) {
    return n >= first && n <= last && (n - first) % step == 0;
}

// The first channel of the run at or after n (n itself when on it).
constexpr std::int64_t AlignUp(std::int64_t n, std::int64_t first, std::int64_t step) {
    return n <= first ? first : first + CeilDiv(n - first, step) * step;
}

// The channels n of an arithmetic range, n in [first, last], whose carrier
// base + (n - origin) * step (hertz, step > 0) lies in [loHz, hiHz].
struct ChannelSpan {
    std::int32_t first;
    std::int32_t last;  // first > last when empty
};
constexpr ChannelSpan SolveRange(std::int64_t baseHz, std::int64_t stepHz, std::int32_t origin,
                                 std::int32_t first, std::int32_t last, std::int64_t loHz,
                                 std::int64_t hiHz) {
    const std::int64_t lo = std::max<std::int64_t>(first, origin + CeilDiv(loHz - baseHz, stepHz));
    const std::int64_t hi = std::min<std::int64_t>(last, origin + FloorDiv(hiHz - baseHz, stepHz));
    if (lo > hi) {
        return {0, -1};  // also where first > last: the range itself is empty
    }
    return {static_cast<std::int32_t>(lo), static_cast<std::int32_t>(hi)};
}

}  // namespace tessmark
