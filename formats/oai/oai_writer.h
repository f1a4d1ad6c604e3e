// SPDX-License-Identifier: GPL-3.0-or-later
// A planned NR carrier as an OAI servingCellConfigCommon fragment
// (gNBs = ({ servingCellConfigCommon = ({ ... }); });), with the keys check
// reads, to merge into a full file. It reads back through check as
// consistent.
#pragma once

#include <cstdint>
#include <string>

#include "formats/rrc/rrc_writer.h"

namespace tessmark::formats {

std::string OaiConfiguration(const RrcRow& row);

// locationAndBandwidth of `length` RBs from `start`, over 275 RBs.
std::int64_t RivOf(int start, int length);

}  // namespace tessmark::formats
