// SPDX-License-Identifier: GPL-3.0-or-later
// A TDD pattern as `tdd` writes it. NR: one JSON object with its slots
// nested, a CSV line a slot (the `row` column says what the line is), or a
// summary to read. E-UTRA: one object or CSV line with the subframes and
// the special subframe, or a summary.
#pragma once

#include <string>

#include "engine/timing/lte_tdd.h"
#include "engine/timing/nr_tdd.h"
#include "writer/row_writer.h"

namespace tessmark::writer {

void AppendNrTddAnswer(std::string& out, Form form, const timing::NrTddLayout& layout);
// The NR pattern's JSON object, and its summary to read, for a carrier
// that nests them.
std::string NrTddJsonObject(const timing::NrTddLayout& layout);
void AppendPlainNrTdd(std::string& out, const timing::NrTddLayout& layout);
void AppendLteTddAnswer(std::string& out, Form form, const timing::LteTddLayout& layout);

}  // namespace tessmark::writer
