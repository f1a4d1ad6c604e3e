// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/power_columns.h"

#include "writer/json_writer.h"

namespace tessmark::writer {

namespace {

using P = Column<PowerChoiceRow>;

// AppendPowerChoices gives RowWriter this one list, so CSV, JSON and plain text all take their
// cells from it and a change here shows in all three.
const P kChoices[] = {
    {"format", [](const PowerChoiceRow& r) { return Ref(r.format); }, 8},
    {"band", [](const PowerChoiceRow& r) { return Ref(r.band); }, 25},
    {"classes", [](const PowerChoiceRow& r) { return Words(r.classes); }, 0, false, 1},
};

// A level of the table, with the choice it belongs to.
struct LevelRow {
    // Both pointers are dereferenced without a check and borrow from the arguments of
    // AppendPowerTable, which builds one LevelRow per line.
    const PowerChoice* choice;
    const PowerRow* row;
};

using L = Column<LevelRow>;

// Serves CSV only, since JSON leaves AppendPowerTable before the writer is built. The choice is
// repeated on each line, and a level without a power still gets its line.
const L kLevels[] = {
    {"format", [](const LevelRow& r) { return Ref(r.choice->PwrFormat); }},
    {"band", [](const LevelRow& r) { return Ref(r.choice->PwrBand); }},
    {"class", [](const LevelRow& r) { return Ref(r.choice->PwrClass); }},
    {"level", [](const LevelRow& r) { return Ref(r.row->level); }},
    {"power_dbm", [](const LevelRow& r) { return Ref(r.row->power.value_or("")); }},
    {"shaded", [](const LevelRow& r) { return Bool(r.row->shaded); }},
};

// The chart's two columns as they read: the level, then its power and
// "(shaded)" where the shading covers it.
const L kLevelsPlain[] = {
    {"level", [](const LevelRow& r) { return Ref(r.row->level); }, 8},
    {"power_dbm", [](const LevelRow& r) { return Ref(r.row->power.value_or("")); }, 10},
    {"shaded", [](const LevelRow& r) { return Ref(r.row->shaded ? "(shaded)" : ""); }},
};

// The whole table as one object.
struct TableRow {
    const PowerChoice* choice;
    const PowerTable* table;
    const PowerShade* shade;
};

// The views borrow the level texts, so the table must outlive the returned list.
std::vector<std::string_view> Levels(const PowerTable& t) {
    std::vector<std::string_view> out;
    for (const PowerRow& row : t.rows) {
        out.push_back(row.level);
    }
    return out;
}

std::vector<std::string_view> Powers(const PowerTable& t) {
    std::vector<std::string_view> out;
    for (const PowerRow& row : t.rows) {
        // A level without a power adds nothing, so this list can be shorter than the one from
        // Levels: three levels of which one has no power give two entries, and positions in the
        // two lists need not match.
        if (row.power) {
            out.push_back(*row.power);
        }
    }
    return out;
}

using T = Column<TableRow>;

const T kTable[] = {
    {"format", [](const TableRow& r) { return Ref(r.choice->PwrFormat); }},
    {"band", [](const TableRow& r) { return Ref(r.choice->PwrBand); }},
    {"class", [](const TableRow& r) { return Ref(r.choice->PwrClass); }},
    {"level_header", [](const TableRow& r) { return Ref(r.table->levelHeader); }},
    {"levels", [](const TableRow& r) { return Words(Levels(*r.table)); }},
    {"powers", [](const TableRow& r) { return Words(Powers(*r.table)); }},
    {"shade_top",
     [](const TableRow& r) { return Num(JsonNumber(static_cast<double>(r.shade->Top))); }},
    {"shade_height",
     [](const TableRow& r) { return Num(JsonNumber(static_cast<double>(r.shade->Height))); }},
};

}  // namespace

std::span<const Column<PowerChoiceRow>> PowerChoiceColumns() {
    return kChoices;
}

void AppendPowerChoices(std::string& out, Form form, const std::vector<PowerChoiceRow>& rows) {
    const RowWriter<PowerChoiceRow> writer(form, kChoices);
    writer.Begin(out);
    for (const PowerChoiceRow& r : rows) {
        writer.Line(out, r);
    }
}

void AppendPowerTable(std::string& out, Form form, const PowerChoice& choice,
                      const PowerTable& table, const PowerShade& shade) {
    if (form == Form::Json) {
        // JSON holds the whole table in one object, so it makes a single row of pointers to the
        // arguments and returns before the line-per-level path.
        AppendJsonLine(out, std::span<const T>(kTable), TableRow{&choice, &table, &shade});
        return;
    }
    const RowWriter<LevelRow> writer(form, kLevels, kLevelsPlain);
    writer.Begin(out);
    // The chart's own heading: the choice, then the level column's header.
    writer.Remark(out, choice.PwrFormat + ", " + choice.PwrBand + ", power class " +
                           choice.PwrClass + "\n\n");
    std::string heading = table.levelHeader;
    // The 8 matches the width of the level column in kLevelsPlain, so the two must change
    // together. A header of 5 characters gains 3 spaces; taking the larger size keeps resize from
    // cutting one of 10.
    heading.resize(std::max<std::size_t>(8, heading.size()), ' ');
    writer.Remark(out, heading + "Nom. Pwr. (dBm)\n");
    for (const PowerRow& row : table.rows) {
        writer.Line(out, LevelRow{&choice, &row});
    }
}

}  // namespace tessmark::writer
