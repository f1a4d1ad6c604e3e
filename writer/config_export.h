// SPDX-License-Identifier: GPL-3.0-or-later
// A planned NR carrier written as a gNB configuration: an OAI libconfig
// fragment (gNBs = ({ servingCellConfigCommon = ({ ... }); });, with the
// keys check reads, to merge into a full file), a srsRAN cell_cfg block, or
// the RRC "name: value" lines. Each reads back through check as
// consistent. What a syntax cannot say (srsRAN's carrier off the channel
// raster, a subCarrierSpacingCommon apart from the carrier's) is left out
// with a comment that says so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/answers/cell_check.h"
#include "writer/rrc_columns.h"

namespace tessmark::writer {

using cellcheck::ConfigSyntax;

// The carrier, its chosen block and CORESET#0 and its time request.
std::string ConfigurationIn(ConfigSyntax syntax, const RrcRow& row);

// locationAndBandwidth of `length` RBs from `start`, over 275 RBs.
std::int64_t RivOf(int start, int length);

}  // namespace tessmark::writer
