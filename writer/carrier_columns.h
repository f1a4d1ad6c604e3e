// SPDX-License-Identifier: GPL-3.0-or-later
// An NR or E-UTRA carrier as rows: one JSON object per carrier with its
// paired carrier, SS/PBCH block positions and their CORESET#0 rows nested,
// or one CSV row per block position with the carrier's fields repeated
// before it, the pair flattened and the fitting CORESET#0 indices in one
// cell. The column lists nest: the pair's, a block's and a CORESET#0 row's
// columns serve both the nested objects and the flat CSV.
#pragma once

#include <span>
#include <vector>

#include "engine/tgpp/tgpp_carrier.h"
#include "engine/timing/carrier_time.h"
#include "writer/columns.h"
#include "writer/row_writer.h"

namespace tessmark::writer {

// A carrier, the configuration check it answers (if any), and for CSV the
// block position of the row (none: the carrier's only row).
struct CarrierRow {
    const tgpp::CarrierGeometry* carrier = nullptr;
    const tgpp::ConfigCheck* check = nullptr;
    const tgpp::SsbPosition* ssb = nullptr;
    bool all = false;  // a line of --all: the carrier's fields, no blocks
    // In time: the burst of one block position (the one checked, else the
    // lowest usable) and SIB1's occasions with the CORESET#0 they use.
    const timing::CarrierTime* time = nullptr;
    bool timeRows = false;  // CSV: the time rows (blocks and occasions) instead
};

std::span<const Column<CarrierRow>> CarrierJsonColumns();
std::span<const Column<CarrierRow>> CarrierCsvColumns();
// A CORESET#0 row that fits: index, table, n_rb, n_symb, offset_rb,
// first_rb (from the carrier's first RB), low_mhz, high_mhz.
std::span<const Column<tgpp::Coreset0Fit>> Coreset0Columns();
// The plain table of a carrier's block positions.
std::span<const Column<tgpp::SsbPosition>> SsbPlainColumns();
// The carrier's summary to read, a labelled line a field.
std::span<const Column<tgpp::CarrierGeometry>> CarrierSummaryColumns();

// carrier's answer in a form: a JSON line; CSV with its header (the
// check's rows when RRC values were checked); the summary, the blocks and
// the check to read.
void AppendCarrierAnswer(std::string& out, Form form, const CarrierRow& row);
// A carrier's burst and SIB1's occasions (and its TDD pattern) to read.
void AppendPlainCarrierTime(std::string& out, const timing::CarrierTime& time);
// The centres of --all: the CSV header, then a line a centre.
void AppendCarrierCentresHeader(std::string& out, Form form);
void AppendCarrierCentre(std::string& out, Form form, const tgpp::CarrierGeometry& carrier);

}  // namespace tessmark::writer
