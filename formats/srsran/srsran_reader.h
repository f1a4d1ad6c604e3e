// SPDX-License-Identifier: GPL-3.0-or-later
// A srsRAN Project gNB configuration (YAML, read with yaml-cpp): cell_cfg,
// and each entry of cells over it. A cell is given by its centre
// (dl_arfcn), band (else the lowest NR band whose downlink holds it),
// channel_bandwidth_MHz and common_scs; tdd_ul_dl_cfg's period counts
// slots; pdcch.common holds coreset0_index and ss0_index. What srsRAN
// picks itself (the block, and CORESET#0 without coreset0_index) is judged
// by whether the carrier offers one.
//
//   cell_cfg: {dl_arfcn: 636666, band: 78, channel_bandwidth_MHz: 100,
//              common_scs: 30}
//   -> one cell "cell_cfg": n78, 100 MHz at 30 kHz centred on 636666, the
//      default pattern DDDDDDSSUU... judged as srsRAN's default.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/cellcheck/cell_check.h"
#include "formats/read_fault.h"

namespace tessmark::formats {

std::optional<std::vector<cellcheck::Cell>> ReadSrsranConfig(const std::string& text,
                                                             const std::string& file,
                                                             ReadFault& fault);

}  // namespace tessmark::formats
