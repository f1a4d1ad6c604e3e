// SPDX-License-Identifier: GPL-3.0-or-later
// The power chart as `power` writes it: the list of every choice it
// offers, a line a format and band; and the table of one choice, a CSV
// line a level, one JSON object with the levels and powers as arrays, or
// the chart's two columns to read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/power/power_tables.h"
#include "writer/row_writer.h"

namespace tessmark::writer {

// One format and band of the chart with the classes it offers.
struct PowerChoiceRow {
    std::string_view format;
    std::string_view band;
    std::vector<std::string> classes;
};
// format, band, classes: every form; the plain list has no heading.
std::span<const Column<PowerChoiceRow>> PowerChoiceColumns();
void AppendPowerChoices(std::string& out, Form form, const std::vector<PowerChoiceRow>& rows);

void AppendPowerTable(std::string& out, Form form, const PowerChoice& choice,
                      const PowerTable& table, const PowerShade& shade);

}  // namespace tessmark::writer
