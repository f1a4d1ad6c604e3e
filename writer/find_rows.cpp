// SPDX-License-Identifier: GPL-3.0-or-later
// The hits of a search written in one form, as `find` and the Carrier
// Finder's export write them.
#include "writer/columns.h"
#include "writer/row_columns.h"

namespace tessmark::writer {

using F = Column<FindRow>;

void AppendFindRows(std::string& out, Form form, const std::vector<Hit>& hits, bool header,
                    bool withOffset) {
    const auto columns = form == Form::Plain ? FindPlainColumns(withOffset) : FindColumns(false);
    const std::span<const F> list(columns);
    if (header && form == Form::Csv) {
        AppendCsvHeader(out, list);
    } else if (header && form == Form::Plain) {
        AppendPlainHeader(out, list);
    }
    for (const Hit& h : hits) {
        const FindRow row = FindRow::Of(h);
        switch (form) {
            case Form::Csv:
                AppendCsvLine(out, list, row);
                break;
            case Form::Json:
                AppendJsonLine(out, list, row);
                break;
            case Form::Plain:
                AppendPlainLine(out, list, row);
                break;
        }
    }
}

}  // namespace tessmark::writer
