// SPDX-License-Identifier: GPL-3.0-or-later
// The NR synchronization raster: GSCNs, their SS/PBCH block reference
// frequencies (from the generated global raster rows), and the bands whose
// synchronization raster holds each.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/tgpp/tgpp_bands.h"
#include "engine/tgpp/tgpp_carrier_tables.h"

namespace tessmark::tgpp {

// The SSB reference frequency of a GSCN, or none outside the raster.
std::optional<std::int64_t> GscnHz(std::int32_t gscn);
// The GSCN range of the raster, for messages.
std::int32_t FirstGscn();
std::int32_t LastGscn();

// An SSB position of an NR band.
struct SsbHit {
    const Band* band;
    std::int32_t gscn;
    std::int64_t ssbHz;
    int scsKhz;
    char pattern;
};
// Each band once per SSB spacing and pattern, even where two of its rows
// overlap.
std::vector<SsbHit> SsbOfGscn(std::int32_t gscn);
std::vector<SsbHit> FindSsb(std::int64_t loHz, std::int64_t hiHz);
// Every GSCN of the raster whose SSB reference frequency lies in [loHz, hiHz],
// ascending.
std::vector<std::int32_t> GscnsIn(std::int64_t loHz, std::int64_t hiHz);
// Whether a synchronization raster row holds a GSCN.
bool Holds(const NrSsbRow& row, std::int32_t gscn);

// Whether the band operates with shared spectrum channel access: one the
// shared-spectrum channel table lists (n46, n96, n102).
bool HasSharedSpectrum(const Band& band);
// The row of the SS/PBCH candidate table (TS 38.213 clause 4.1) that serves
// a block of the band's case at an SCS, for a carrier at `hz` (its
// centre, or the block's own frequency where no carrier is known), or none.
const SsbBurstRow* BurstRowOf(const Band& band, char pattern, int ssbScsKhz, std::int64_t hz);

}  // namespace tessmark::tgpp
