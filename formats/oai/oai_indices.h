// SPDX-License-Identifier: GPL-3.0-or-later
// The indices OAI's configuration gives in place of values, read and
// written alike: a subcarrier spacing as 0 (15 kHz) to 4 (240 kHz), the
// SS/PBCH period as 0 (5 ms) to 5 (160 ms), and dl_UL_TransmissionPeriodicity
// as its enumeration's index, the -v1530 periods 3 and 4 ms as 8 and 9.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>

namespace tessmark::formats::oai {

inline constexpr std::int32_t kPeriodsUs[] = {500,  625,  1000,  1250, 2000,
                                              2500, 5000, 10000, 3000, 4000};
inline constexpr std::int64_t kLastPeriodIndex = std::size(kPeriodsUs) - 1;

// The period of an index, or none outside the enumeration.
inline std::optional<std::int32_t> PeriodUsOfIndex(std::int64_t index) {
    if (index < 0 || index > kLastPeriodIndex) {
        return std::nullopt;
    }
    return kPeriodsUs[index];
}
// The index of a period (0 for one OAI cannot say).
inline int PeriodIndex(std::int32_t us) {
    for (int i = 0; i <= kLastPeriodIndex; ++i) {
        if (kPeriodsUs[i] == us) {
            return i;
        }
    }
    return 0;
}

inline int ScsIndex(int khz) {
    return khz >= 120 ? 3 : khz >= 60 ? 2 : khz >= 30 ? 1 : 0;
}

inline int SsbPeriodIndex(int ms) {
    int i = 0;
    while ((5 << i) < ms && i < 5) {
        ++i;
    }
    return i;
}

}  // namespace tessmark::formats::oai
