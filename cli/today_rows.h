// SPDX-License-Identifier: GPL-3.0-or-later
// A row of today's 3GPP tables as JSON fields, CSV fields or a plain line.
// Frequencies are exact: the texts are the shortest exact decimals.
#pragma once

#include <ostream>
#include <string>

#include "csv_writer.h"
#include "json_writer.h"
#include "today.h"

namespace tessmark::cli {

void AddTodayRowFields(JsonObject& o, const today::Row& r);
void AddTodayRowFields(CsvLine& line, const today::Row& r);
// FORMAT BAND BOX-or-LINK DL_CHAN UL_CHAN DL_MHZ UL_MHZ, as the classic
// plain tables lay them out.
void PrintTodayRow(std::ostream& out, const today::Row& r, const char* linkOrBox);

}  // namespace tessmark::cli
