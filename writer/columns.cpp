// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/columns.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/common/number_text.h"
#include "writer/csv_writer.h"
#include "writer/json_writer.h"

namespace tessmark::writer {

// Turns a row's values into the text of one CSV cell, JSON member or plain table cell. The
// builders pack a value as a type tag plus one flat text, lists included, joined by a separator
// that the writers later split on or replace. The Put functions branch on that tag and write to a
// TextOut; the Append and PlainText forms wrap them around a string. Integer and MhzHz values
// carry a number instead of text, so they have to go through PutValueText before any code that
// reads Text().
Value Absent() {
    return {};
}

Value Null() {
    return {Value::Type::Null, 0, {}, {}};
}

Value Str(std::string text) {
    return {Value::Type::String, 0, std::move(text), {}};
}

Value Num(std::string numberText) {
    return {Value::Type::Number, 0, std::move(numberText), {}};
}

Value Int(const std::optional<std::int32_t>& n) {
    return n ? Int(std::int64_t{*n}) : Null();
}

Value Bool(bool b) {
    // The literals outlive every Value, so they can go in as a reference; the other builders here
    // own their text and leave the reference null, which makes Text() fall back to it.
    return {Value::Type::Bool, 0, {}, b ? "true" : "false"};
}

Value IntList(std::span<const int> values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // {1, 2, 3} becomes "1 2 3", and PutJsonValue swaps the spaces for commas to give [1,2,3].
        text += (i ? " " : "") + std::to_string(values[i]);
    }
    return {Value::Type::List, 0, std::move(text), {}};
}

Value Words(std::span<const std::string_view> words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        text += i ? " " : "";
        text += words[i];
    }
    return {Value::Type::Words, 0, std::move(text), {}};
}

Value Words(std::span<const std::string> words) {
    // The views borrow from `words` just for this call; the joined text is a copy.
    const std::vector<std::string_view> views(words.begin(), words.end());
    return Words(views);
}

Value Texts(std::span<const std::string> sentences) {
    std::string text;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        text += i ? "\n" : "";
        text += sentences[i];
    }
    return {Value::Type::Texts, 0, std::move(text), {}};
}

void AppendJsonWords(std::string& out, std::string_view words, char separator) {
    out += '[';
    for (std::size_t start = 0; start < words.size();) {
        // find gives npos after the last separator, so min clamps the end to the size. With "ab
        // cd" and a space the pieces are 0 to 2 and 3 to 5, then start is 6 and the loop ends. An
        // empty text gives [].
        const std::size_t end = std::min(words.find(separator, start), words.size());
        out += start == 0 ? "" : ",";
        AppendJsonString(out, words.substr(start, end - start));
        start = end + 1;
    }
    out += ']';
}

Value Json(std::string json) {
    return {Value::Type::Json, 0, std::move(json), {}};
}

void PutOtherValueText(TextOut& out, const Value& v) {
    switch (v.type) {
        case Value::Type::Texts: {
            // Sentences joined by "; " outside JSON.
            const std::string_view text = v.Text();
            // The <= lets a text ending in a line feed still write its last "; ", which keeps the
            // length equal to what PlainWidth counts: "a\nbc" comes out as "a; bc", 5 columns.
            for (std::size_t start = 0; start <= text.size();) {
                const std::size_t end = std::min(text.find('\n', start), text.size());
                if (start > 0) {
                    out.Text("; ");
                }
                out.Text(text.substr(start, end - start));
                start = end + 1;
            }
            break;
        }
        case Value::Type::Absent:
        case Value::Type::Null:
            break;
        default:
            out.Text(v.Text());
    }
}

void AppendValueText(std::string& out, const Value& v) {
    TextOut text(out);
    PutValueText(text, v);
}

void PutCsvCell(TextOut& out, bool first, const Value& v) {
    if (!first) {
        out.Char(',');
    }
    if (v.type == Value::Type::Integer || v.type == Value::Type::MhzHz) {
        PutValueText(out, v);  // digits need no quotes
    } else if (v.type == Value::Type::Texts) {
        std::string joined;
        // Joined before the quoting test, since the line feeds are gone by then and must not cause
        // quotes by themselves.
        AppendValueText(joined, v);
        AppendCsvField(out.Direct(), joined);
    } else if (v.type != Value::Type::Absent && v.type != Value::Type::Null) {
        if (CsvPlain(v.Text())) {
            out.Text(v.Text());
        } else {
            AppendCsvField(out.Direct(), v.Text());
        }
    }
}

void PutJsonMember(TextOut& out, bool& first, std::string_view name, const Value& v) {
    if (v.type == Value::Type::Absent) {
        // Leaves before `first` changes, so the next member present is still written without a
        // comma. A Null value does get its member, as null.
        return;
    }
    if (!first) {
        out.Char(',');
    }
    first = false;
    // Names are the program's own and need no escape.
    out.Char('"');
    out.Text(name);
    out.Text("\":");
    PutJsonValue(out, v);
}

void PutJsonValue(TextOut& out, const Value& v) {
    switch (v.type) {
        case Value::Type::String:
            if (JsonPlain(v.Text())) {
                out.Char('"');
                out.Text(v.Text());
                out.Char('"');
            } else {
                AppendJsonString(out.Direct(), v.Text());
            }
            break;
        case Value::Type::Null:
            out.Text("null");
            break;
        case Value::Type::List:
            out.Char('[');
            for (const char c : v.Text()) {
                out.Char(c == ' ' ? ',' : c);
            }
            out.Char(']');
            break;
        case Value::Type::Words:
            AppendJsonWords(out.Direct(), v.Text(), ' ');
            break;
        case Value::Type::Texts:
            AppendJsonWords(out.Direct(), v.Text(), '\n');
            break;
        case Value::Type::Integer:
        case Value::Type::MhzHz:
            PutValueText(out, v);
            break;
        // Number, Bool and Json texts go out unescaped and must already be valid JSON. An Absent
        // value would write nothing after its name, so callers drop it first.
        default:
            out.Text(v.Text());
    }
}

std::string PlainText(const Value& v) {
    std::string text;
    AppendPlainText(text, v);
    return text;
}

void PutPlainText(TextOut& out, const Value& v) {
    // The dash is the one column PlainWidth counts for these two; an empty string writes no dash.
    if (v.type == Value::Type::Absent || v.type == Value::Type::Null) {
        out.Char('-');
        return;
    }
    PutValueText(out, v);
}

void AppendPlainText(std::string& out, const Value& v) {
    TextOut text(out);
    PutPlainText(text, v);
}

std::string PlainText(const Value& v, std::string_view decimalSeparator) {
    // The separator affects MhzHz alone; a Number keeps its text as built.
    if (v.type != Value::Type::MhzHz) {
        return PlainText(v);
    }
    std::string text;
    AppendExactMhz(text, v.number, decimalSeparator);
    return text;
}

void PutPadded(TextOut& out, std::string_view text, std::size_t shown, int width, bool right,
               int gap) {
    // Compared before subtracting, because the unsigned difference would wrap for a text wider
    // than its column; such a text is written whole. `shown` is passed in because bytes and
    // columns differ outside ASCII. Width 8 and shown 5 give 3 spaces of padding. Neither `width`
    // nor `gap` may be negative.
    const std::size_t pad =
        static_cast<std::size_t>(width) > shown ? static_cast<std::size_t>(width) - shown : 0;
    out.Spaces(static_cast<std::size_t>(gap) + (right ? pad : 0));
    out.Text(text);
    if (!right) {
        out.Spaces(pad);
    }
}

std::string PlainHeading(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        // toupper is undefined for a negative char other than EOF, hence the cast to unsigned char
        // first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace tessmark::writer
