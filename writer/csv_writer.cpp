// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/csv_writer.h"

namespace tessmark::writer {

// Builds CSV text by copying a plain field as it is and quoting one that holds a separator, with
// inner quotes doubled (a"b becomes "a""b"), while CsvLine joins such fields with commas.
void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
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
