// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/columns.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/common/number_text.h"
#include "writer/csv_writer.h"
#include "writer/json_writer.h"

namespace tessmark::writer {

// Makes the typed values that columns return and writes them as CSV cells or plain text. The type
// tells where the content lies: integers and hertz in number, built strings in text, borrowed ones
// in ref. AppendValueText holds the shared formatting; AppendCsvCell adds commas and quoting
// around it, and AppendPlainText a dash for a missing value. The padding functions then line text
// up by the columns it takes on screen, not by its bytes.
Value Absent() {
    return {};
}

Value Null() {
    return {Value::Type::Null, 0, {}, {}};
}

Value Str(std::string text) {
    return {Value::Type::String, 0, std::move(text), {}};
}

Value Ref(std::string_view text) {
    Value v{Value::Type::String, 0, {}, text};
    // A default string_view has a null data pointer. Pointing it at an empty literal keeps an
    // empty reference distinct from a Value whose ref was left unset.
    if (v.ref.data() == nullptr) {
        v.ref = std::string_view("", 0);
    }
    return v;
}

Value Num(std::string numberText) {
    return {Value::Type::Number, 0, std::move(numberText), {}};
}

Value Int(std::int64_t n) {
    Value v;
    v.type = Value::Type::Integer;
    v.number = n;
    return v;
}

Value Int(const std::optional<std::int32_t>& n) {
    return n ? Int(std::int64_t{*n}) : Null();
}

Value Bool(bool b) {
    // The literals live as long as the program, so viewing them needs no copy.
    return {Value::Type::Bool, 0, {}, b ? "true" : "false"};
}

Value IntList(std::span<const int> values) {
    Value v{Value::Type::List, 0, {}, {}};
    for (std::size_t i = 0; i < values.size(); ++i) {
        v.text += (i ? " " : "") + std::to_string(values[i]);
    }
    return v;
}

// Joined by single spaces, so a word that itself holds a space could not be told from two words
// afterwards.
Value Words(std::span<const std::string_view> words) {
    Value v{Value::Type::Words, 0, {}, {}};
    for (std::size_t i = 0; i < words.size(); ++i) {
        v.text += i ? " " : "";
        v.text += words[i];
    }
    return v;
}

Value Words(std::span<const std::string> words) {
    const std::vector<std::string_view> views(words.begin(), words.end());
    return Words(views);
}

// Sentences contain spaces, so a newline separates them here; AppendValueText later shows it as ";
// ".
Value Texts(std::span<const std::string> sentences) {
    Value v{Value::Type::Texts, 0, {}, {}};
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        v.text += i ? "\n" : "";
        v.text += sentences[i];
    }
    return v;
}

void AppendJsonWords(std::string& out, std::string_view words, char separator) {
    out += '[';
    for (std::size_t start = 0; start < words.size();) {
        // After the last word find returns npos, which is cut to the size. For "ab c" split at
        // spaces, start goes 0, 3, 5 and the loop ends; empty input gives [].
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

Value Mhz(const std::optional<std::int64_t>& hz) {
    if (!hz) {
        return Null();
    }
    Value v;
    v.type = Value::Type::MhzHz;
    v.number = *hz;
    return v;
}

void AppendValueText(std::string& out, const Value& v) {
    switch (v.type) {
        case Value::Type::Integer: {
            // The longest 64-bit value, with its sign, takes 20 characters, so the conversion fits
            // and ec needs no test.
            char digits[24];
            const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v.number);
            out.append(digits, static_cast<std::size_t>(end - digits));
            break;
        }
        case Value::Type::MhzHz:
            AppendExactMhz(out, v.number);
            break;
        case Value::Type::Texts:
            for (const char c : v.Text()) {
                if (c == '\n') {
                    out += "; ";
                } else {
                    out += c;
                }
            }
            break;
        case Value::Type::Absent:
        case Value::Type::Null:
            break;
        default:
            out += v.Text();
    }
}

void AppendCsvCell(std::string& out, bool first, const Value& v) {
    // The comma is written even when the value is missing, which keeps later cells under their
    // headings.
    if (!first) {
        out += ',';
    }
    if (v.type == Value::Type::Integer || v.type == Value::Type::MhzHz) {
        AppendValueText(out, v);  // digits need no quotes
    } else if (v.type == Value::Type::Texts) {
        // Joined first, so that AppendCsvField judges the quoting on the whole cell.
        std::string joined;
        AppendValueText(joined, v);
        AppendCsvField(out, joined);
    } else if (v.type != Value::Type::Absent && v.type != Value::Type::Null) {
        AppendCsvField(out, v.Text());
    }
}

std::string PlainText(const Value& v) {
    std::string text;
    AppendPlainText(text, v);
    return text;
}

void AppendPlainText(std::string& out, const Value& v) {
    // An empty string is not a missing value and adds nothing here, not a dash.
    if (v.type == Value::Type::Absent || v.type == Value::Type::Null) {
        out += '-';
        return;
    }
    AppendValueText(out, v);
}

std::string PlainText(const Value& v, std::string_view decimalSeparator) {
    if (v.type != Value::Type::MhzHz) {
        return PlainText(v);
    }
    std::string text;
    AppendExactMhz(text, v.number, decimalSeparator);
    return text;
}

std::size_t TextWidth(std::string_view text) {
    // One column a character: UTF-8 continuation bytes take none.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char ch) {
        // "é" is the bytes c3 a9: c3 counts, a9 masks to 80 and does not, so the width is 1.
        return (static_cast<unsigned char>(ch) & 0xc0) != 0x80;
    }));
}

void AppendPadded(std::string& out, std::string_view text, int width, bool right, int gap) {
    AppendPaddedShown(out, text, TextWidth(text), width, right, gap);
}

void AppendPaddedShown(std::string& out, std::string_view text, std::size_t shown, int width,
                       bool right, int gap) {
    // Compared before subtracting because the types are unsigned and would wrap. Text wider than
    // the column is kept whole with no padding; width and gap must not be negative.
    const std::size_t pad =
        static_cast<std::size_t>(width) > shown ? static_cast<std::size_t>(width) - shown : 0;
    // Spaces from one run of them: a long table pads every cell.
    static const std::string kSpaces(256, ' ');
    const auto spaces = [&out](std::size_t n) {
        // A run of 600 spaces is added as 256, 256 and 88.
        for (; n > kSpaces.size(); n -= kSpaces.size()) {
            out.append(kSpaces);
        }
        out.append(kSpaces.data(), n);
    };
    // With width 6, gap 2 and the text "42", right alignment puts six spaces before it; left
    // alignment puts two before and four after.
    spaces(static_cast<std::size_t>(gap) + (right ? pad : 0));
    out += text;
    if (!right) {
        spaces(pad);
    }
}

std::string PlainHeading(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        // toupper is undefined for negative values other than EOF, hence the step through unsigned
        // char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace tessmark::writer
