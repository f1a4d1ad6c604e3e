// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/csv_writer.h"

namespace tessmark::writer {

std::string CsvField(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(field);
    }
    std::string out = "\"";
    for (const char c : field) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

CsvLine& CsvLine::Add(std::string_view field) {
    if (!first_) {
        line_ += ',';
    }
    first_ = false;
    line_ += CsvField(field);
    return *this;
}

}  // namespace tessmark::writer
