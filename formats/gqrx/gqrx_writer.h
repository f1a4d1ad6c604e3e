// SPDX-License-Identifier: GPL-3.0-or-later
// gqrx's files: its bookmarks (a tag a band, "name; #rrggbb", an empty
// line, then "frequency; name; Raw I/Q; bandwidth; tag" a line) and its
// band plan ("min,max,mode,step,color,name" a link of a band).
#pragma once

#include <cstddef>
#include <string>

#include "engine/scan/scan_list.h"
#include "writer/text_out.h"

namespace tessmark::formats {

// The count of entries written.
std::size_t AppendGqrxBookmarks(std::string& out, const scan::Chunks& entries,
                                const writer::Spill& spill = {});
void AppendGqrxBandplanHeader(std::string& out);
void AppendGqrxBandplanLine(std::string& out, const scan::BandLink& link);

}  // namespace tessmark::formats
