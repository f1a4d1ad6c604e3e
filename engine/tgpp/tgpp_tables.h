// SPDX-License-Identifier: GPL-3.0-or-later
// Tgpp's 3GPP band tables, as data: E-UTRA (TS 36.104), UTRA FDD
// (TS 25.101), NR with its channel rasters and synchronization raster
// (TS 38.104). The rows are generated at build time from data/bands/*.csv by
// tools/bandgen.cpp; every frequency is in whole hertz. These are a second
// catalogue beside the window's sixty classic bands, which keep their own
// numbering.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tessmark::tgpp {

enum class Duplex { Fdd, Tdd, Sdl, Sul };
// An NR band's frequency range: FR1, FR2-1 ("FR2" in the tables) or FR2-2,
// whose subcarrier spacings, SS/PBCH cases and CORESET#0 table are its own.
enum class FrequencyRange { Fr1, Fr2_1, Fr2_2 };

// Whether a table row with a flag for each range (fr1, fr2_1, fr2_2)
// serves a band of `fr`.
template <class Row>
constexpr bool ServesRange(const Row& row, FrequencyRange fr) {
    switch (fr) {
        case FrequencyRange::Fr1:
            return row.fr1;
        case FrequencyRange::Fr2_1:
            return row.fr2_1;
        case FrequencyRange::Fr2_2:
            break;
    }
    return row.fr2_2;
}

// E-UTRA: F = F_low + 0.1 MHz (N - N_Offs), per link.
struct EutraRow {
    int band;
    Duplex duplex;
    std::int64_t dlLowHz, dlHighHz;
    std::int32_t nOffsDl, nDlFirst, nDlLast;
    bool hasUl;
    std::int64_t ulLowHz, ulHighHz;
    std::int32_t nOffsUl, nUlFirst, nUlLast;
    std::string_view caveat;  // empty, or why to treat the row with care
};

// UTRA FDD: general channels F = offset + 0.2 MHz N; additional channels
// (listed) F = additional offset + 0.2 MHz N.
struct UtraRow {
    int band;
    std::string_view roman;
    std::int64_t dlLowHz, dlHighHz, ulLowHz, ulHighHz;
    std::int64_t dlOffsetHz, ulOffsetHz;
    std::int32_t nDlFirst, nDlLast;
    bool hasUl;
    std::int32_t nUlFirst, nUlLast;
    std::int64_t addDlOffsetHz, addUlOffsetHz;
    std::span<const std::int32_t> addDl, addUl;  // paired index by index
    std::string_view caveat;
};

// One channel raster of an NR band: NR-ARFCNs first, first + step, ...,
// last per link. A band with two rasters has two rows.
struct NrRow {
    std::string_view band;  // "n78"
    int number;
    FrequencyRange fr;
    Duplex duplex;
    int rasterKhz;
    bool hasDl;
    std::int64_t dlLowHz, dlHighHz;
    std::int32_t dlFirst, dlStep, dlLast;
    bool hasUl;
    std::int64_t ulLowHz, ulHighHz;
    std::int32_t ulFirst, ulStep, ulLast;
    std::string_view caveat;
};

// The synchronization raster of an NR band: GSCNs first, first + step, ...,
// last, or an explicit list.
struct NrSsbRow {
    std::string_view band;
    int scsKhz;
    char pattern;
    std::int32_t gscnFirst, gscnStep, gscnLast;
    std::span<const std::int32_t> gscnList;
    std::string_view caveat;
    // The channel bandwidths the row serves: at least minBwKhz and below
    // belowBwKhz (0: no bound), as the notes limit n79's and n90's rows.
    std::int32_t minBwKhz, belowBwKhz;
    bool Serves(std::int32_t bwKhz) const {
        return bwKhz >= minBwKhz && (belowBwKhz == 0 || bwKhz < belowBwKhz);
    }
};

// A range of the NR global frequency raster,
// F = F_REF-Offs + dF_Global (N - N_REF-Offs), with the synchronization
// raster over it: SS_REF = ssrefOffsetHz + N ssrefNStepHz + M ssrefMStepHz
// and GSCN = gscnPerN N + (M - 3) / 2 + gscnOffset, for N in
// [ssbNFirst, ssbNLast] and M among mSet (no M where mCount is 0).
struct NrGlobalRow {
    std::int64_t deltaHz;
    std::int64_t fRefOffsHz;
    std::int32_t nRefOffs, nFirst, nLast;
    std::int32_t gscnFirst, gscnLast;
    std::int64_t ssrefOffsetHz, ssrefNStepHz, ssrefMStepHz;
    std::int32_t gscnPerN, gscnOffset;
    std::int32_t ssbNFirst, ssbNLast;
    int mCount;
    int mSet[3];
};

std::span<const EutraRow> EutraRows();
std::span<const UtraRow> UtraRows();
std::span<const NrRow> NrRows();
std::span<const NrSsbRow> NrSsbRows();
std::span<const NrGlobalRow> NrGlobalRows();

}  // namespace tessmark::tgpp
