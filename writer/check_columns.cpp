// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/check_columns.h"

#include <algorithm>

#include "engine/common/input_text.h"

namespace tessmark::writer {

namespace {

using cellcheck::Row;
using C = Column<Row>;

const C kCheck[] = {
    // The file's name as the messages write it: a control byte or invalid
    // UTF-8 as \xHH, in every form, so the name can be told and typed back.
    {"file", [](const Row& r) { return Str(TerminalSafe(r.file)); }},
    {"line", [](const Row& r) { return r.line > 0 ? Int(std::int64_t{r.line}) : Null(); }},
    {"cell", [](const Row& r) { return Ref(r.cell); }},
    {"field", [](const Row& r) { return Ref(r.field); }},
    {"given", [](const Row& r) { return Ref(r.given); }},
    {"want", [](const Row& r) { return Ref(r.want); }},
    {"ok", [](const Row& r) { return Bool(r.ok); }},
    {"why", [](const Row& r) { return Ref(r.why); }},
};

// Plain text: the file and cell head their rows; a line number, and "-"
// for a value the file does not give.
const C kPlain[] = {
    {"LINE", [](const Row& r) { return r.line > 0 ? Int(std::int64_t{r.line}) : Str("-"); }, 0,
     true},
    {"FIELD", [](const Row& r) { return Ref(r.field); }, 0, false, 2},
    {"GIVEN", [](const Row& r) { return r.given.empty() ? Str("-") : Ref(r.given); }, 0, false, 2},
    {"WANT", [](const Row& r) { return r.want.empty() ? Str("-") : Ref(r.want); }, 0, false, 2},
    {"OK", [](const Row& r) { return Str(r.ok ? "ok" : "FAULT"); }, 0, false, 2},
    {"WHY", [](const Row& r) { return Ref(r.why); }, 0, false, 2},
};

}  // namespace

std::span<const Column<Row>> CheckColumns() {
    return kCheck;
}

void BeginCheck(std::string& out, Form form) {
    RowWriter<Row>(form, kCheck).Begin(out);
}

void AppendCheckRows(std::string& out, Form form, const std::vector<Row>& rows) {
    if (form != Form::Plain) {
        const RowWriter<Row> writer(form, kCheck);
        for (const Row& r : rows) {
            writer.Line(out, r);
        }
        return;
    }
    // A table a cell.
    for (std::size_t i = 0; i < rows.size();) {
        // Groups neighbours only: rows for cells A, A, B, A of one file give three tables, so the
        // caller should keep a cell's rows together. The row at i matches itself, so end moves at
        // least one past i and the outer loop advances.
        std::size_t end = i;
        while (end < rows.size() && rows[end].file == rows[i].file &&
               rows[end].cell == rows[i].cell) {
            ++end;
        }
        const std::vector<Row> cell(rows.begin() + static_cast<std::ptrdiff_t>(i),
                                    rows.begin() + static_cast<std::ptrdiff_t>(end));
        // The count settles the heading: none gives "consistent", one gives "1 fault" and three
        // give "3 faults".
        const auto faults =
            std::count_if(cell.begin(), cell.end(), [](const Row& r) { return !r.ok; });
        // The file's name as given: a terminal reads no byte of it as a command.
        out += TerminalSafe(rows[i].file) + (rows[i].cell.empty() ? "" : ", " + rows[i].cell) +
               ": " +
               (faults == 0 ? std::string("consistent")
                            : std::to_string(faults) + (faults == 1 ? " fault" : " faults")) +
               "\n";
        out += PlainTable(std::span<const C>(kPlain), cell);
        // A blank line parts this table from the next heading.
        out += "\n";
        i = end;
    }
}

}  // namespace tessmark::writer
