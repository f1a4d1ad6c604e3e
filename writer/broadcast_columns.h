// SPDX-License-Identifier: GPL-3.0-or-later
// A cell read from what it broadcasts, as `carrier` writes it: one JSON
// object with CORESET#0, the burst and SIB1's occasions nested, one CSV
// line of its values, or a summary to read with the burst below it.
#pragma once

#include <string>

#include "engine/tgpp/tgpp_broadcast.h"
#include "engine/timing/carrier_time.h"
#include "writer/row_writer.h"

namespace tessmark::writer {

struct BroadcastRow {
    const tgpp::BroadcastCell* cell = nullptr;
    const tgpp::Band* band = nullptr;
    const timing::CarrierTime* time = nullptr;  // none when no burst could be laid out
    std::vector<std::string> faults;            // the cell's and the time's
};

void AppendBroadcastAnswer(std::string& out, Form form, const BroadcastRow& row);

}  // namespace tessmark::writer
