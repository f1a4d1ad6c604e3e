// SPDX-License-Identifier: GPL-3.0-or-later
// Rows in the form a command was asked for. The command says where its
// output begins, where a table begins, which query a run is answering and
// what each row is; only the writer knows what each form makes of that:
//
//   RowWriter<FindRow> rows(form, FindColumns(batch), FindPlainColumns(offset));
//   rows.Begin(out);        // CSV: the header line
//   rows.Query(out, "1575"); // plain text: "# 1575" above the answer
//   rows.Heading(out);      // plain text: the table's heading
//   rows.Line(out, row);    // a CSV line, a JSON line or a padded line
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/input_text.h"
#include "writer/columns.h"

namespace tessmark::writer {

template <class Row>
class RowWriter {
  public:
    using Columns = std::span<const Column<Row>>;
    // `columns` for CSV and JSON; `plain` for the plain table.
    RowWriter(Form form, Columns columns, Columns plain)
        : form_(form), columns_(columns), plain_(plain) {}
    RowWriter(Form form, Columns columns) : RowWriter(form, columns, columns) {}
    // Plain text as a summary of labelled lines a row (see
    // AppendLabelledLines) rather than a table.
    RowWriter(Form form, Columns columns, Columns summary, int labelWidth)
        : form_(form), columns_(columns), plain_(summary), labelWidth_(labelWidth) {}

    Form form() const { return form_; }

    // The start of the output: the CSV header.
    void Begin(std::string& out) const {
        if (form_ == Form::Csv) {
            AppendCsvHeader(out, columns_);
        }
    }
    // The start of a table: the plain table's heading.
    void Heading(std::string& out) const {
        if (form_ == Form::Plain && labelWidth_ == 0) {
            AppendPlainHeader(out, plain_);
        }
    }
    void Line(std::string& out, const Row& row) const {
        switch (form_) {
            case Form::Csv:
                AppendCsvLine(out, columns_, row);
                break;
            case Form::Json:
                AppendJsonLine(out, columns_, row);
                break;
            case Form::Plain:
                if (labelWidth_ != 0) {
                    AppendLabelledLines(out, plain_, row, labelWidth_);
                } else {
                    AppendPlainLine(out, plain_, row);
                }
                break;
        }
    }
    // Rows known at once: plain text sizes its columns to them.
    void Table(std::string& out, const std::vector<Row>& rows) const {
        if (form_ == Form::Plain) {
            out += PlainTable(plain_, rows);
            return;
        }
        for (const Row& row : rows) {
            Line(out, row);
        }
    }
    // A query of a run, above its answer: a "# query" line in plain text;
    // the other forms carry it in a column.
    void Query(std::string& out, std::string_view query) const {
        if (form_ == Form::Plain) {
            Remark(out, "# " + TerminalSafe(query) + '\n');
        }
    }
    // A query of a run with nothing to answer: its "# query" line in plain
    // text, `missing` (the row that says so) in the other forms.
    void Miss(std::string& out, std::string_view query, const Row& missing) const {
        if (form_ == Form::Plain) {
            Query(out, query);
        } else {
            Line(out, missing);
        }
    }
    // Words for a reader (a blank line between tables, a footnote): plain
    // text only, since the other forms hold the same in their columns.
    void Remark(std::string& out, std::string_view text) const {
        if (form_ == Form::Plain) {
            out += text;
        }
    }

  private:
    Form form_;
    Columns columns_;
    Columns plain_;
    int labelWidth_ = 0;
};

}  // namespace tessmark::writer
