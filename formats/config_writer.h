// SPDX-License-Identifier: GPL-3.0-or-later
// The one choice of a gNB configuration's writer: a planned carrier, its
// chosen block and CORESET#0 and its time request, as an OAI fragment, a
// srsRAN cell_cfg block or RRC lines, each of which check reads back as
// consistent.
#pragma once

#include <string>

#include "formats/config_syntax.h"
#include "formats/rrc/rrc_writer.h"

namespace tessmark::formats {

std::string ConfigurationIn(ConfigSyntax syntax, const RrcRow& row);

}  // namespace tessmark::formats
