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
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessmark::writer {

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
// A string that lives at least as long as the row is written.
Value Ref(std::string_view text);
Value Num(std::string numberText);
Value Int(std::int64_t n);
Value Int(const std::optional<std::int32_t>& n);  // null when empty
Value Bool(bool b);
Value IntList(std::span<const int> values);
// Texts with no space in them, such as power class names.
Value Words(std::span<const std::string_view> words);
Value Words(std::span<const std::string> words);
Value Texts(std::span<const std::string> sentences);
Value Json(std::string json);
// An exact frequency in MHz (null when empty).
Value Mhz(const std::optional<std::int64_t>& hz);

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

// A value's text as it stands in CSV and plain text (and, for numbers, JSON).
void AppendValueText(std::string& out, const Value& v);

// One cell in each form.
void AppendCsvCell(std::string& out, bool first, const Value& v);
std::string PlainText(const Value& v);
// The same, appended: "-" for an absent or null value.
void AppendPlainText(std::string& out, const Value& v);  // "-" when absent or null
// The same for a reader's locale: exact MHz with its decimal separator.
std::string PlainText(const Value& v, std::string_view decimalSeparator);
// The columns a text takes in a plain table: its characters, not its bytes.
std::size_t TextWidth(std::string_view text);
void AppendPadded(std::string& out, std::string_view text, int width, bool right, int gap);
// The same for a text whose width is known: `shown` columns.
void AppendPaddedShown(std::string& out, std::string_view text, std::size_t shown, int width,
                       bool right, int gap);
// "format" -> "FORMAT"
std::string PlainHeading(std::string_view name);

void AppendJsonString(std::string& out, std::string_view text);
// Words separated by `separator` as a JSON array of strings.
void AppendJsonWords(std::string& out, std::string_view words, char separator);

// Inline: a dump writes some twenty of these a row, 738,000 rows.
inline void AppendJsonMember(std::string& out, bool& first, std::string_view name, const Value& v) {
    if (v.type == Value::Type::Absent) {
        return;
    }
    if (!first) {
        out += ',';
    }
    first = false;
    // Names are the program's own and need no escape.
    out += '"';
    out += name;
    out += "\":";
    switch (v.type) {
        case Value::Type::String:
            AppendJsonString(out, v.Text());
            break;
        case Value::Type::Null:
            out += "null";
            break;
        case Value::Type::List: {
            out += '[';
            for (const char c : v.Text()) {
                out += c == ' ' ? ',' : c;
            }
            out += ']';
            break;
        }
        case Value::Type::Words:
            AppendJsonWords(out, v.Text(), ' ');
            break;
        case Value::Type::Texts:
            AppendJsonWords(out, v.Text(), '\n');
            break;
        case Value::Type::Integer:
        case Value::Type::MhzHz:
            AppendValueText(out, v);
            break;
        default:
            out += v.Text();
    }
}

template <class Row>
void AppendCsvHeader(std::string& out, std::span<const Column<Row>> columns) {
    bool first = true;
    for (const Column<Row>& c : columns) {
        AppendCsvCell(out, first, Str(std::string(c.name)));
        first = false;
    }
    out += "\r\n";
}

template <class Row>
void AppendCsvLine(std::string& out, std::span<const Column<Row>> columns, const Row& row) {
    bool first = true;
    for (const Column<Row>& c : columns) {
        AppendCsvCell(out, first, c.value(row));
        first = false;
    }
    out += "\r\n";
}

// One JSON object, as a line or as the value of another object's member.
template <class Row>
void AppendJsonObject(std::string& out, std::span<const Column<Row>> columns, const Row& row) {
    out += '{';
    bool first = true;
    for (const Column<Row>& c : columns) {
        AppendJsonMember(out, first, c.name, c.value(row));
    }
    out += '}';
}

template <class Row>
void AppendJsonLine(std::string& out, std::span<const Column<Row>> columns, const Row& row) {
    out.reserve(out.size() + 64 + 24 * columns.size());
    AppendJsonObject(out, columns, row);
    out += '\n';
}

// A JSON array of objects, for a column that nests a list of rows.
template <class Row, class Rows>
std::string JsonArray(std::span<const Column<Row>> columns, const Rows& rows) {
    std::string out = "[";
    bool first = true;
    for (const Row& row : rows) {
        out += first ? "" : ",";
        first = false;
        AppendJsonObject(out, columns, row);
    }
    return out + "]";
}

// A plain table of fixed widths, written as the rows come.
template <class Row>
void AppendPlainHeader(std::string& out, std::span<const Column<Row>> columns) {
    for (const Column<Row>& c : columns) {
        AppendPadded(out, PlainHeading(c.name), c.width, c.right, c.gap);
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    out += '\n';
}

template <class Row>
void AppendPlainLine(std::string& out, std::span<const Column<Row>> columns, const Row& row) {
    const std::size_t start = out.size();
    for (const Column<Row>& c : columns) {
        AppendPadded(out, PlainText(c.value(row)), c.width, c.right, c.gap);
    }
    while (out.size() > start && out.back() == ' ') {
        out.pop_back();
    }
    out += '\n';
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
// and heading, and are set apart by two spaces.
// The cells' texts are kept one after another in one buffer: a table of
// thousands of rows costs no allocation a cell.
template <class Row>
std::string PlainTable(std::span<const Column<Row>> columns, std::span<const Row> rows) {
    std::string texts;
    std::vector<std::size_t> ends;     // where each cell's text ends in `texts`
    std::vector<std::uint32_t> shown;  // and its width in columns
    texts.reserve(rows.size() * columns.size() * 8);
    ends.reserve(rows.size() * columns.size());
    shown.reserve(rows.size() * columns.size());
    std::vector<int> widths;
    for (const Column<Row>& c : columns) {
        widths.push_back(c.width != 0 ? c.width
                                      : static_cast<int>(TextWidth(PlainHeading(c.name))));
    }
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::size_t start = texts.size();
            AppendPlainText(texts, columns[i].value(row));
            ends.push_back(texts.size());
            const auto width = static_cast<std::uint32_t>(
                TextWidth(std::string_view(texts.data() + start, texts.size() - start)));
            shown.push_back(width);
            if (columns[i].width == 0) {
                widths[i] = std::max(widths[i], static_cast<int>(width));
            }
        }
    }
    const auto cellText = [&](std::size_t k) {
        const std::size_t start = k == 0 ? 0 : ends[k - 1];
        return std::string_view(texts.data() + start, ends[k] - start);
    };
    std::string out;
    out.reserve(texts.size() + rows.size() * columns.size() * 4 + 128);
    // `text(i)` gives column i's text and its width.
    const auto line = [&](const auto& text) {
        const std::size_t start = out.size();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int gap =
                columns[i].width == 0 && i > 0 ? std::max(2, columns[i].gap) : columns[i].gap;
            const auto [cell, width] = text(i);
            AppendPaddedShown(out, cell, width, widths[i], columns[i].right, gap);
        }
        while (out.size() > start && out.back() == ' ') {
            out.pop_back();
        }
        out += '\n';
    };
    std::vector<std::string> headings;
    for (const Column<Row>& c : columns) {
        headings.push_back(PlainHeading(c.name));
    }
    line([&](std::size_t i) {
        return std::pair(std::string_view(headings[i]), TextWidth(headings[i]));
    });
    for (std::size_t r = 0; r < rows.size(); ++r) {
        line([&](std::size_t i) {
            const std::size_t k = r * columns.size() + i;
            return std::pair(cellText(k), static_cast<std::size_t>(shown[k]));
        });
    }
    return out;
}
template <class Row>
std::string PlainTable(std::span<const Column<Row>> columns, const std::vector<Row>& rows) {
    return PlainTable(columns, std::span<const Row>(rows));
}

}  // namespace tessmark::writer
