// SPDX-License-Identifier: GPL-3.0-or-later
// CSV as RFC 4180 writes it: fields separated by commas, lines ended by
// CR LF, and a field quoted (its quotes doubled) when it holds a comma, a
// quote or a line break, as band names like "GSM 400, 700, 850, 900" do.
#pragma once

#include <string>
#include <string_view>

namespace tessmark::writer {

class CsvLine {
  public:
    CsvLine& Add(std::string_view field);
    std::string Text() const { return line_ + "\r\n"; }

  private:
    std::string line_;
    bool first_ = true;
};

// Whether a field is written as it is, unquoted.
bool CsvPlain(std::string_view field);
std::string CsvField(std::string_view field);
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace tessmark::writer
