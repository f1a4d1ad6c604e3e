// SPDX-License-Identifier: GPL-3.0-or-later
// An interference hit as a row: the product (its name, order and range),
// the receiver it lands in and by how much. One list writes the CSV header,
// the CSV line and the JSON object; the command line and the window's
// export share it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/answers/interference.h"
#include "writer/columns.h"

namespace tessmark::writer {

std::span<const Column<interference::Hit>> InterferenceColumns();
// The hits as CSV, header first.
std::string InterferenceCsv(const std::vector<interference::Hit>& hits);

}  // namespace tessmark::writer
