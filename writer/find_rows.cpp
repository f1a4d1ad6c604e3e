// SPDX-License-Identifier: GPL-3.0-or-later
// The hits of a search written in one form, as `find` and the Carrier
// Finder's export write them.
#include "writer/columns.h"
#include "writer/row_columns.h"

namespace tessmark::writer {

void AppendFindRows(std::string& out, Form form, const std::vector<Hit>& hits, bool header,
                    bool withOffset) {
    const auto columns = FindColumns(false);
    const auto plain = FindPlainColumns(withOffset);
    const RowWriter<FindRow> rows(form, columns, plain);
    if (header) {
        rows.Begin(out);
        rows.Heading(out);
    }
    for (const Hit& h : hits) {
        rows.Line(out, FindRow::Of(h));
    }
}

}  // namespace tessmark::writer
