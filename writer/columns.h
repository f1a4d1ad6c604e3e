// SPDX-License-Identifier: GPL-3.0-or-later
// Rows written from one column list. A column is a name and a function that
// gives the row's value; the same list writes the CSV header (the names),
// the CSV line, the JSON object and the plain table, so the forms cannot
// drift apart and no command counts blank cells. A value may be absent: it
// is left out of a JSON object and written as an empty CSV cell, which lets
// rows of several kinds share one CSV header.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "writer/text_out.h"

namespace tessmark::writer {

enum class Form { Plain, Json, Csv };

struct Value {
    // Integer and MhzHz hold a number, written straight into the output.
    enum class Type {
        Absent,
        Null,
        String,
        Number,
        Integer,
        MhzHz,
        Bool,
        List,
        Words,
        Texts,
        Json
    };
    Type type = Type::Absent;
    std::int64_t number = 0;  // Integer: the number; MhzHz: hertz, written in MHz
    // String: the text; Number: JSON number text; Bool: "true" or "false";
    // List: whole numbers separated by single spaces; Words: texts with no
    // space, separated by single spaces (a JSON array of strings); Texts:
    // sentences separated by line feeds (a JSON array of strings, joined by
    // "; " elsewhere); Json: a JSON value.
    std::string text;
    // A text that outlives the row's writing (a band name, a label, a
    // readout of the row), taken by reference rather than copied.
    std::string_view ref;
    std::string_view Text() const { return ref.data() != nullptr ? ref : std::string_view(text); }
};

Value Absent();
Value Null();
Value Str(std::string text);
Value Num(std::string numberText);
// A string that lives at least as long as the row is written.
inline Value Ref(std::string_view text) {
    Value v{Value::Type::String, 0, {}, text};
    if (v.ref.data() == nullptr) {
        v.ref = std::string_view("", 0);
    }
    return v;
}

inline Value Int(std::int64_t n) {
    Value v;
    v.type = Value::Type::Integer;
    v.number = n;
    return v;
}

// An exact frequency in MHz (null when empty).
inline Value Mhz(const std::optional<std::int64_t>& hz) {
    if (!hz) {
        return Null();
    }
    Value v;
    v.type = Value::Type::MhzHz;
    v.number = *hz;
    return v;
}

Value Int(const std::optional<std::int32_t>& n);  // null when empty
Value Bool(bool b);
Value IntList(std::span<const int> values);
// Texts with no space in them, such as power class names.
Value Words(std::span<const std::string_view> words);
Value Words(std::span<const std::string> words);
Value Texts(std::span<const std::string> sentences);
Value Json(std::string json);

template <class Row>
struct Column {
    std::string_view name;
    Value (*value)(const Row&);
    // The plain table: at least this many characters (0: as wide as the
    // longest entry and its header), right-aligned numbers, and the spaces
    // before the column.
    int width = 0;
    bool right = false;
    int gap = 0;
};

// The column of `columns` named `name`; null when there is none (a window
// naming a column the writer no longer has, which a test catches).
template <class Row>
const Column<Row>* ColumnNamed(std::span<const Column<Row>> columns, std::string_view name) {
    for (const Column<Row>& c : columns) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

// The columns named, in that order (null for an empty name or a name the
// list lacks): what a window's table model shows, looked up once.
template <class Row, std::size_t N>
std::array<const Column<Row>*, N> ColumnsNamed(std::span<const Column<Row>> columns,
                                               const std::string_view (&names)[N]) {
    std::array<const Column<Row>*, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = names[i].empty() ? nullptr : ColumnNamed(columns, names[i]);
    }
    return out;
}

// A value's text as it stands in CSV and plain text (and, for numbers, JSON):
// numbers inline, as long lists write them a cell at a time.
void PutOtherValueText(TextOut& out, const Value& v);
inline void PutValueText(TextOut& out, const Value& v) {
    if (v.type == Value::Type::Integer) {
        out.Int(v.number);
    } else if (v.type == Value::Type::MhzHz) {
        out.Mhz(v.number);
    } else {
        PutOtherValueText(out, v);
    }
}
void AppendValueText(std::string& out, const Value& v);

// One cell in each form.
void PutCsvCell(TextOut& out, bool first, const Value& v);
void PutJsonMember(TextOut& out, bool& first, std::string_view name, const Value& v);
// A member's value as JSON writes it.
void PutJsonValue(TextOut& out, const Value& v);
std::string PlainText(const Value& v);
// The same, put: "-" for an absent or null value.
void PutPlainText(TextOut& out, const Value& v);
void AppendPlainText(std::string& out, const Value& v);

// The same for a reader's locale: exact MHz with its decimal separator.
std::string PlainText(const Value& v, std::string_view decimalSeparator);
// The columns a text takes in a plain table: its characters, not its bytes.
inline std::size_t TextWidth(std::string_view text) {
    // One column a character: UTF-8 continuation bytes take none.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xc0) != 0x80;
    }));
}
// The columns PlainText(v) takes, without making it.
inline std::size_t PlainWidth(const Value& v) {
    switch (v.type) {
        case Value::Type::Absent:
        case Value::Type::Null:
            return 1;  // "-"
        case Value::Type::Integer:
            return DecimalDigits(v.number < 0 ? ~static_cast<std::uint64_t>(v.number) + 1
                                              : static_cast<std::uint64_t>(v.number)) +
                   (v.number < 0 ? 1 : 0);
        case Value::Type::MhzHz:
            return ExactMhzChars(v.number);
        case Value::Type::Texts:
            // Each line feed becomes "; ", one column more.
            return TextWidth(v.Text()) +
                   static_cast<std::size_t>(std::count(v.Text().begin(), v.Text().end(), '\n'));
        default:
            return TextWidth(v.Text());
    }
}

// A plain table's cell: `gap` spaces, then the text padded to `width`
// columns (it takes `shown`), on the left where it is `right`-aligned.
void PutPadded(TextOut& out, std::string_view text, std::size_t shown, int width, bool right,
               int gap);
// "format" -> "FORMAT"
std::string PlainHeading(std::string_view name);

void AppendJsonString(std::string& out, std::string_view text);
// Words separated by `separator` as a JSON array of strings.
void AppendJsonWords(std::string& out, std::string_view words, char separator);

template <class Row>
void PutCsvHeader(TextOut& out, std::span<const Column<Row>> columns) {
    bool first = true;
    for (const Column<Row>& c : columns) {
        PutCsvCell(out, first, Ref(c.name));
        first = false;
    }
    out.Text("\r\n");
}

template <class Row>
void PutCsvLine(TextOut& out, std::span<const Column<Row>> columns, const Row& row) {
    bool first = true;
    for (const Column<Row>& c : columns) {
        PutCsvCell(out, first, c.value(row));
        first = false;
    }
    out.Text("\r\n");
}

// One JSON object, as a line or as the value of another object's member.
template <class Row>
void PutJsonObject(TextOut& out, std::span<const Column<Row>> columns, const Row& row) {
    out.Char('{');
    bool first = true;
    for (const Column<Row>& c : columns) {
        PutJsonMember(out, first, c.name, c.value(row));
    }
    out.Char('}');
}

template <class Row>
void PutJsonLine(TextOut& out, std::span<const Column<Row>> columns, const Row& row) {
    PutJsonObject(out, columns, row);
    out.Char('\n');
}

template <class Row>
void AppendCsvHeader(std::string& out, std::span<const Column<Row>> columns) {
    TextOut text(out);
    PutCsvHeader(text, columns);
}

template <class Row>
void AppendCsvLine(std::string& out, std::span<const Column<Row>> columns, const Row& row) {
    TextOut text(out);
    PutCsvLine(text, columns, row);
}

template <class Row>
void AppendJsonObject(std::string& out, std::span<const Column<Row>> columns, const Row& row) {
    TextOut text(out);
    PutJsonObject(text, columns, row);
}

template <class Row>
void AppendJsonLine(std::string& out, std::span<const Column<Row>> columns, const Row& row) {
    TextOut text(out);
    PutJsonLine(text, columns, row);
}

// Whether two short texts are the same, in a word or two: a call to
// memcmp costs a line of a long list more than its numbers.
inline bool SameText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) {
        return false;
    }
    const auto words = [&](std::size_t w, auto word) {
        decltype(word) x, y, xe, ye;
        std::memcpy(&x, a.data(), w);
        std::memcpy(&y, b.data(), w);
        std::memcpy(&xe, a.data() + n - w, w);
        std::memcpy(&ye, b.data() + n - w, w);
        return x == y && xe == ye;
    };
    if (n >= 8 && n <= 16) {
        return words(8, std::uint64_t{});
    }
    if (n >= 4 && n < 8) {
        return words(4, std::uint32_t{});
    }
    if (n < 4) {
        for (std::size_t i = 0; i < n; ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

// Rows of one column list written one after another, as CSV lines or
// JSON Lines: what every line repeats is made once (a member's "name":),
// and a string the same as the last line's (a band's name on each of its
// thousands of channels) is written as it was made for that line.
template <class Row>
class LineWriter {
  public:
    LineWriter(Form form, std::span<const Column<Row>> columns) : json_(form == Form::Json) {
        for (const Column<Row>& c : columns) {
            Cell cell{c.value, ",", {}, {}};
            if (json_) {
                cell.lead.append("\"").append(c.name).append("\":");
            }
            cells_.push_back(std::move(cell));
        }
    }
    void Put(TextOut& out, const Row& row) {
        if (json_) {
            out.Char('{');
        }
        bool first = true;
        for (Cell& cell : cells_) {
            const Value v = cell.value(row);
            if (json_ && v.type == Value::Type::Absent) {
                continue;
            }
            // The separator and the member's name, but for the first.
            const std::size_t skip = first ? 1 : 0;
            first = false;
            if (v.type == Value::Type::String) {
                if (!cell.madeOf || !SameText(v.Text(), *cell.madeOf)) {
                    for (std::size_t k = 0; k < 2; ++k) {
                        cell.made[k] = cell.lead.substr(k);
                        TextOut made(cell.made[k]);
                        json_ ? PutJsonValue(made, v) : PutCsvCell(made, true, v);
                    }
                    cell.madeOf = std::string(v.Text());
                }
                out.Text(cell.made[skip]);
                continue;
            }
            out.Text(std::string_view(cell.lead).substr(skip));
            if (v.type == Value::Type::Integer || v.type == Value::Type::MhzHz) {
                PutValueText(out, v);  // the same in both forms
            } else {
                json_ ? PutJsonValue(out, v) : PutCsvCell(out, true, v);
            }
        }
        out.Text(json_ ? std::string_view("}\n") : std::string_view("\r\n"));
    }

  private:
    struct Cell {
        Value (*value)(const Row&);
        std::string lead;                   // ",", or ,"name": in JSON
        std::optional<std::string> madeOf;  // the string `made` was made of
        std::string made[2];                // the lead and the string; without its ','
    };
    bool json_;
    std::vector<Cell> cells_;
};

// A JSON array of objects, for a column that nests a list of rows.
template <class Row, class Rows>
std::string JsonArray(std::span<const Column<Row>> columns, const Rows& rows) {
    std::string out;
    {
        TextOut text(out);
        text.Char('[');
        bool first = true;
        for (const Row& row : rows) {
            if (!first) {
                text.Char(',');
            }
            first = false;
            PutJsonObject(text, columns, row);
        }
        text.Char(']');
    }
    return out;
}

// A plain table of fixed widths, written as the rows come.
template <class Row>
void AppendPlainHeader(std::string& out, std::span<const Column<Row>> columns) {
    TextOut text(out);
    text.StartLine();
    for (const Column<Row>& c : columns) {
        const std::string heading = PlainHeading(c.name);
        PutPadded(text, heading, TextWidth(heading), c.width, c.right, c.gap);
    }
    text.TrimLine();
    text.Char('\n');
}

template <class Row>
void AppendPlainLine(std::string& out, std::span<const Column<Row>> columns, const Row& row) {
    TextOut text(out);
    text.StartLine();
    for (const Column<Row>& c : columns) {
        const std::string cell = PlainText(c.value(row));
        PutPadded(text, cell, TextWidth(cell), c.width, c.right, c.gap);
    }
    text.TrimLine();
    text.Char('\n');
}

// "name: value" lines, one per present value, as a configuration file
// lists its fields.
template <class Row>
void AppendNameValueLines(std::string& out, std::span<const Column<Row>> columns, const Row& row) {
    for (const Column<Row>& c : columns) {
        const Value v = c.value(row);
        if (v.type == Value::Type::Absent) {
            continue;
        }
        out += c.name;
        out += ": ";
        out += PlainText(v);
        out += '\n';
    }
}

// "Label:  value": the value at `labelWidth` characters, or one space
// after a longer label.
inline void AppendLabelled(std::string& out, std::string_view label, std::string_view value,
                           int labelWidth = 19) {
    out += label;
    const auto used = static_cast<int>(TextWidth(label));
    out.append(static_cast<std::size_t>(std::max(1, labelWidth - used)), ' ');
    out += value;
    out += '\n';
}

// A summary of one row for reading: a line per present value, its column's
// name as the label, the values aligned at `labelWidth` characters (or one
// space after a longer label).
template <class Row>
void AppendLabelledLines(std::string& out, std::span<const Column<Row>> columns, const Row& row,
                         int labelWidth) {
    for (const Column<Row>& c : columns) {
        const Value v = c.value(row);
        if (v.type == Value::Type::Absent) {
            continue;
        }
        AppendLabelled(out, c.name, PlainText(v), labelWidth);
    }
}

// A plain table whose columns of width 0 are as wide as their longest entry
// and heading, and are set apart by two spaces. Its rows are looked at
// twice: once for the widths, once for the lines, so that a long table
// (a band's thousands of channels) is written as its rows are made.
//
//   PlainLayout<Row> layout(columns);
//   for (const Row& r : rows) layout.Measure(r);
//   layout.PutHeading(text);
//   for (const Row& r : rows) layout.PutLine(text, r);
template <class Row>
class PlainLayout {
  public:
    explicit PlainLayout(std::span<const Column<Row>> columns) : columns_(columns) {
        for (const Column<Row>& c : columns) {
            headings_.push_back(PlainHeading(c.name));
            widths_.push_back(c.width != 0 ? c.width
                                           : static_cast<int>(TextWidth(headings_.back())));
        }
    }
    void Measure(const Row& row) {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (columns_[i].width == 0) {
                widths_[i] =
                    std::max(widths_[i], static_cast<int>(PlainWidth(columns_[i].value(row))));
            }
        }
    }
    void PutHeading(TextOut& out) const {
        out.StartLine();
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            PutPadded(out, headings_[i], TextWidth(headings_[i]), widths_[i], columns_[i].right,
                      Gap(i));
        }
        out.TrimLine();
        out.Char('\n');
    }
    void PutLine(TextOut& out, const Row& row) const {
        out.StartLine();
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const Column<Row>& c = columns_[i];
            const Value v = c.value(row);
            const auto width = static_cast<std::size_t>(widths_[i]);
            if (c.right && v.type == Value::Type::Integer) {
                out.Spaces(static_cast<std::size_t>(Gap(i)));
                out.RightInt(v.number, width);  // a long list's usual cell, padded as written
                continue;
            }
            if (c.right && v.type == Value::Type::MhzHz) {
                out.Spaces(static_cast<std::size_t>(Gap(i)));
                out.RightMhz(v.number, width);
                continue;
            }
            const std::size_t shown = PlainWidth(v);
            const auto pad =
                static_cast<std::size_t>(std::max(0, widths_[i] - static_cast<int>(shown)));
            out.Spaces(static_cast<std::size_t>(Gap(i)) + (c.right ? pad : 0));
            PutPlainText(out, v);
            if (!c.right) {
                out.Spaces(pad);
            }
        }
        out.TrimLine();
        out.Char('\n');
    }

  private:
    int Gap(std::size_t i) const {
        return columns_[i].width == 0 && i > 0 ? std::max(2, columns_[i].gap) : columns_[i].gap;
    }

    std::span<const Column<Row>> columns_;
    std::vector<std::string> headings_;
    std::vector<int> widths_;
};

template <class Row>
std::string PlainTable(std::span<const Column<Row>> columns, std::span<const Row> rows) {
    PlainLayout<Row> layout(columns);
    for (const Row& row : rows) {
        layout.Measure(row);
    }
    std::string out;
    {
        TextOut text(out);
        layout.PutHeading(text);
        for (const Row& row : rows) {
            layout.PutLine(text, row);
        }
    }
    return out;
}
template <class Row>
std::string PlainTable(std::span<const Column<Row>> columns, const std::vector<Row>& rows) {
    return PlainTable(columns, std::span<const Row>(rows));
}

}  // namespace tessmark::writer
