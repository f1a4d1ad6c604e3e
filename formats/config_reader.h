// SPDX-License-Identifier: GPL-3.0-or-later
// The one choice of a gNB configuration's reader. A check walks through
// here:
//
//   text -> DetectSyntax (a libconfig file with a top-level gNBs is OAI's,
//   a YAML mapping with cell_cfg or cells srsRAN's, "name: value" lines of
//   RRC names RRC lines) -> ReadCells (that syntax's reader) -> the cells
//   the engine judges.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cellcheck/cell_check.h"
#include "formats/config_syntax.h"
#include "formats/read_fault.h"

namespace tessmark::formats {

// The syntax of a text, or the fault that names the first line that fits
// none of them.
std::optional<ConfigSyntax> DetectSyntax(std::string_view text, ReadFault& fault);

// The cells of a text in a syntax, or why it cannot be read.
std::optional<std::vector<cellcheck::Cell>> ReadCells(const std::string& text, ConfigSyntax syntax,
                                                      const std::string& file, ReadFault& fault);

}  // namespace tessmark::formats
