// SPDX-License-Identifier: GPL-3.0-or-later
// Scan lists: every place a scanner must look to find a cell of a band.
// An NR band: every GSCN of its synchronization raster, one block of
// entries an SSB spacing (only `ssbScsKhz`, where given), from the rows
// that serve a carrier of `bwKhz` (n79's and n90's rows by bandwidth;
// without one, the union of the rows, each GSCN once), or the listed
// GSCNs of a shared-spectrum band. Any other band: its downlink channels,
// for E-UTRA with `bwKhz` only those a carrier of that bandwidth fits on.
//
//   ScanNr(n41, 15 kHz)  -> GSCN 6246, 6249, ... 6717: 158 entries, step 3
//   ScanNr(n79, none, 40 MHz) -> GSCN 8480 to 8880 in steps of 16: 26
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/classic/catalogue.h"
#include "engine/common/refusal.h"
#include "engine/tgpp/tgpp_bands.h"

namespace tessmark::scan {

struct Entry {
    // Names held by the catalogues, which live as long as the program.
    std::string_view band;    // "n41", "B3", "XIX", "P-GSM 900"
    std::string_view format;  // "NR", "E-UTRA", "UTRA", or the classic format
    std::int64_t hz = 0;      // the SSB's reference frequency, or the channel's
    // NR: the block's GSCN, SCS, pattern and its row's step (0: a listed
    // GSCN); else the channel.
    std::int32_t gscn = 0;
    int ssbScsKhz = 0;
    char pattern = ' ';
    int step = 0;
    std::int32_t channel = 0;
    // What a receiver listens to: 240 subcarriers of an SSB, a carrier's
    // channel bandwidth, or a classic channel's spacing.
    std::int64_t bandwidthHz = 0;
    bool Nr() const { return gscn != 0; }
};

// One link of a band, as a band plan draws it: "n78 TDD", "B3 DL",
// "P-GSM 900 UL", its edges and its channel step.
struct BandLink {
    std::string name;
    std::string format;
    std::int64_t lowHz = 0, highHz = 0, stepHz = 0;
};
std::vector<BandLink> LinksOf(const tgpp::Band& band);
std::vector<BandLink> LinksOf(const classic::BandRef& band);

// A refusal names the input: an SCS the band has no blocks at, or a
// bandwidth that is no carrier's of the band.
Result<std::vector<Entry>> ScanNr(const tgpp::Band& band, std::optional<int> ssbScsKhz,
                                  std::optional<std::int32_t> bwKhz);
Result<std::vector<Entry>> ScanChannels(const tgpp::Band& band, std::optional<std::int32_t> bwKhz);

// A list handed on a chunk of entries at a time, in order, as often as it
// is asked: B46's 7,750 channels are written without being held whole
// (a page of memory costs a short process more than a line of text).
using Chunk = std::span<const Entry>;
// The entries of a walked list's chunk: few enough to stay on the stack's
// pages already touched (bench/README.md says what larger chunks cost).
inline constexpr std::size_t kChunkEntries = 64;
using Take = std::function<void(Chunk)>;
using Chunks = std::function<void(const Take&)>;
Result<Chunks> ScanChannelChunks(const tgpp::Band& band, std::optional<std::int32_t> bwKhz);
// A list held whole, handed on as one chunk (the vector must outlive it),
// and a walked list held whole.
Chunks ChunksOf(const std::vector<Entry>& entries);
std::vector<Entry> Gathered(const Chunks& chunks);
// A classic band's downlink channels, walked (PCS 1900 has 1,997), or held.
Chunks ScanClassicChunks(const classic::BandRef& band);
std::vector<Entry> ScanClassic(const classic::BandRef& band);

}  // namespace tessmark::scan
