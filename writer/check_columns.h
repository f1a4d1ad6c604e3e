// SPDX-License-Identifier: GPL-3.0-or-later
// A configuration check as `check` writes it: a row per value judged, with
// the file, the line, the cell, the file's own key, the value given, what
// it should be, whether it is and why. JSON and CSV give every row; plain
// text a table a file, its faults first named.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/cellcheck/cell_check.h"
#include "writer/row_writer.h"

namespace tessmark::writer {

std::span<const Column<cellcheck::Row>> CheckColumns();
// The start of the output (the CSV header), then a file's rows.
void BeginCheck(std::string& out, Form form);
void AppendCheckRows(std::string& out, Form form, const std::vector<cellcheck::Row>& rows);

}  // namespace tessmark::writer
