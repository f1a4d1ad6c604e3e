// SPDX-License-Identifier: GPL-3.0-or-later
// A carrier as a row of the command line's output: JSON fields, CSV fields
// or a line of the plain table. Every form takes its texts from the readout
// formatter, so the rows say what the window shows.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "csv_writer.h"
#include "json_writer.h"
#include "query.h"

namespace tessmark::cli {

// The texts of a row, with a point as the decimal separator.
struct Row {
    const Carrier& carrier;
    CarrierTexts texts;
    explicit Row(const Carrier& c) : carrier(c), texts(Texts(c)) {}
};

// The row's fields, after the fields `o` already has, without the fields
// added later (duplex_mhz), which go at the end of each object.
void AddRowFields(JsonObject& o, const Row& r);
void AddDuplexField(JsonObject& o, const Row& r);

// The same fields for CSV, header first; duplex_mhz, then the columns of
// today's 3GPP rows (tables, rasters_khz, additional) end the list, so the
// rows of both catalogues share one header.
std::vector<std::string> RowCsvHeader();
void AddRowFields(CsvLine& line, const Row& r);

// DL - UL as an exact decimal, signed.
std::string DuplexMhzText(const Carrier& c);

// "TDD" or the duplex distance with its unit, as the plain tables write it.
std::string PlainDuplex(const Row& r);

}  // namespace tessmark::cli
