// SPDX-License-Identifier: GPL-3.0-or-later
// An interference hit as a row: the product (its name, order and range),
// the receiver it lands in and by how much. One list writes the CSV header,
// the CSV line and the JSON object; the command line and the window's
// export share it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/interference/interference.h"
#include "writer/columns.h"
#include "writer/row_writer.h"

namespace tessmark::writer {

std::span<const Column<interference::Hit>> InterferenceColumns();
// The hits as CSV, header first.
std::string InterferenceCsv(const std::vector<interference::Hit>& hits);
// The check's answer in a form: CSV or JSON Lines a hit; plain text lists
// the transmitters as read, then the hits by the receiver they land in.
void AppendInterferenceAnswer(std::string& out, Form form, const interference::Answer& answer,
                              interference::Side side);

}  // namespace tessmark::writer
