// SPDX-License-Identifier: GPL-3.0-or-later
// A scan list as `scan` writes it: an NR band's GSCNs (band, gscn,
// ssb_mhz, ssb_scs_khz, pattern, step) or another band's channels (band,
// format, channel, dl_mhz) in JSON, CSV or a table to read; or in the
// files receivers read: gqrx's bookmarks.csv, SDR++'s frequency manager
// import, and gqrx's band plan (bands and their links, for `bands` too).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scan/scan_list.h"
#include "writer/row_writer.h"
#include "writer/scan_text.h"

namespace tessmark::writer {

void AppendScanList(std::string& out, Form form, const std::vector<scan::Entry>& entries,
                    const Spill& spill = {});
// The two ways AppendScanList writes: through the column lists, and a
// line at a time in a buffer of its own (false, and nothing written, where
// a name would need quoting or escaping).
void AppendScanListByColumns(std::string& out, Form form, const std::vector<scan::Entry>& entries);
bool AppendScanListByLines(std::string& out, Form form, const std::vector<scan::Entry>& entries,
                           const Spill& spill = {});

// One band's channel list (scan::ScanChannelChunks), written as it is
// made; the count of channels written.
std::size_t AppendChannelChunks(std::string& out, Form form, const scan::Chunks& chunks,
                                const Spill& spill = {});

enum class ScanExport { GqrxBookmarks, GqrxBandplan, Sdrpp };
std::optional<ScanExport> ScanExportNamed(std::string_view name);

// gqrx's bookmarks: a tag a band ("name; #rrggbb"), an empty line, then
// "frequency; name; Raw I/Q; bandwidth; tag" a line.
// Each returns the count of entries written.
std::size_t AppendGqrxBookmarks(std::string& out, const scan::Chunks& entries,
                                const Spill& spill = {});
// SDR++'s import: {"bookmarks": {NAME: {"frequency", "bandwidth", "mode": 7}}}.
std::size_t AppendSdrppBookmarks(std::string& out, const scan::Chunks& entries,
                                 const Spill& spill = {});

// gqrx's band plan: "min,max,mode,step,color,name" a link of a band.
void AppendGqrxBandplanHeader(std::string& out);
void AppendGqrxBandplanLine(std::string& out, const scan::BandLink& link);

}  // namespace tessmark::writer
