// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/csv_writer.h"

namespace tessmark::writer {

bool CsvPlain(std::string_view field) {
    // A loop, not find_first_of: a field is a few characters, and a search
    // for each of four costs a list's line more than its numbers.
    for (const char c : field) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            return false;
        }
    }
    return true;
}

void AppendCsvField(std::string& out, std::string_view field) {
    if (CsvPlain(field)) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

std::string CsvField(std::string_view field) {
    std::string out;
    AppendCsvField(out, field);
    return out;
}

CsvLine& CsvLine::Add(std::string_view field) {
    // A flag is needed, not a test for an empty line_: an empty first field leaves line_ empty,
    // yet a comma must follow it.
    if (!first_) {
        line_ += ',';
    }
    first_ = false;
    AppendCsvField(line_, field);
    return *this;
}

}  // namespace tessmark::writer
