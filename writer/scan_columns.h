// SPDX-License-Identifier: GPL-3.0-or-later
// A scan list as `scan` writes it: an NR band's GSCNs (band, gscn,
// ssb_mhz, ssb_scs_khz, pattern, step) or another band's channels (band,
// format, channel, dl_mhz) in JSON, CSV or a table to read. The files
// receivers read are formats/gqrx's and formats/sdrpp's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scan/scan_list.h"
#include "writer/row_writer.h"
#include "writer/text_out.h"

namespace tessmark::writer {

void AppendScanList(std::string& out, Form form, const std::vector<scan::Entry>& entries,
                    const Spill& spill = {});

// One band's channel list (scan::ScanChannelChunks), written as it is
// made; the count of channels written.
std::size_t AppendChannelChunks(std::string& out, Form form, const scan::Chunks& chunks,
                                const Spill& spill = {});

}  // namespace tessmark::writer
