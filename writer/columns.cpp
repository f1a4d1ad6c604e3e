// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/columns.h"

#include <cctype>
#include <charconv>

#include "engine/number_text.h"
#include "writer/csv_writer.h"
#include "writer/json_writer.h"

namespace tessmark::writer {

Value Absent() {
    return {};
}

Value Null() {
    return {Value::Type::Null, {}, {}};
}

Value Str(std::string text) {
    return {Value::Type::String, std::move(text), {}};
}

Value Ref(std::string_view text) {
    Value v{Value::Type::String, {}, text};
    if (v.ref.data() == nullptr) {
        v.ref = std::string_view("", 0);
    }
    return v;
}

Value Num(std::string numberText) {
    return {Value::Type::Number, std::move(numberText), {}};
}

Value Int(std::int64_t n) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    return Num(std::string(digits, end));
}

Value Int(const std::optional<std::int32_t>& n) {
    return n ? Int(std::int64_t{*n}) : Null();
}

Value Bool(bool b) {
    return {Value::Type::Bool, {}, b ? "true" : "false"};
}

Value IntList(std::span<const int> values) {
    Value v{Value::Type::List, {}, {}};
    for (std::size_t i = 0; i < values.size(); ++i) {
        v.text += (i ? " " : "") + std::to_string(values[i]);
    }
    return v;
}

Value Json(std::string json) {
    return {Value::Type::Json, std::move(json), {}};
}

Value Mhz(const std::optional<std::int64_t>& hz) {
    return hz ? Num(ExactMhzText(*hz)) : Null();
}

void AppendCsvCell(std::string& out, bool first, const Value& v) {
    if (!first) {
        out += ',';
    }
    if (v.type != Value::Type::Absent && v.type != Value::Type::Null) {
        AppendCsvField(out, v.Text());
    }
}

std::string PlainText(const Value& v) {
    return v.type == Value::Type::Absent || v.type == Value::Type::Null ? "-"
                                                                         : std::string(v.Text());
}

void AppendPadded(std::string& out, std::string_view text, int width, bool right, int gap) {
    out.append(static_cast<std::size_t>(gap), ' ');
    const std::size_t pad =
        static_cast<std::size_t>(width) > text.size() ? static_cast<std::size_t>(width) - text.size()
                                                      : 0;
    if (right) {
        out.append(pad, ' ');
    }
    out += text;
    if (!right) {
        out.append(pad, ' ');
    }
}

std::string PlainHeading(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace tessmark::writer
