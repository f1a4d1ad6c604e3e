// SPDX-License-Identifier: GPL-3.0-or-later
// An OAI gNB configuration (libconfig syntax, read with libconfig++): every
// servingCellConfigCommon of every entry of gNBs, its keys mapped onto a
// cell. A key OAI gives a default is judged at that default, with why
// ("absent: OAI's default 2"); a key with none is named missing.
//
//   gNBs = ({ servingCellConfigCommon = ({ dl_frequencyBand = 78;
//     dl_absoluteFrequencyPointA = 633390; dl_carrierBandwidth = 273;
//     dl_subcarrierSpacing = 1; absoluteFrequencySSB = 635040; ... }); });
//   -> one cell "gNBs[0].servingCellConfigCommon[0]": n78, 30 kHz, point A
//      633390, 273 RBs, the block at 635040.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cellcheck/cell_check.h"
#include "formats/read_fault.h"

namespace tessmark::formats {

std::optional<std::vector<cellcheck::Cell>> ReadOaiConfig(const std::string& text,
                                                          const std::string& file,
                                                          ReadFault& fault);

}  // namespace tessmark::formats
