// SPDX-License-Identifier: GPL-3.0-or-later
// SDR++'s frequency manager import: {"bookmarks": {NAME: {"frequency",
// "bandwidth", "mode": 7}}}, mode 7 its raw demodulator.
#pragma once

#include <cstddef>
#include <string>

#include "engine/scan/scan_list.h"
#include "writer/text_out.h"

namespace tessmark::formats {

// The count of entries written.
std::size_t AppendSdrppBookmarks(std::string& out, const scan::Chunks& entries,
                                 const writer::Spill& spill = {});

}  // namespace tessmark::formats
