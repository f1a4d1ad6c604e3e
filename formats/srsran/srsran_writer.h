// SPDX-License-Identifier: GPL-3.0-or-later
// A planned NR carrier as a srsRAN cell_cfg block. What the syntax cannot
// say (a carrier off the channel raster, a TDD reference SCS apart from
// common_scs, the blocks sent) is left out with a comment that says so.
// It reads back through check as consistent.
#pragma once

#include <string>

#include "formats/rrc/rrc_writer.h"

namespace tessmark::formats {

std::string SrsranConfiguration(const RrcRow& row);

}  // namespace tessmark::formats
