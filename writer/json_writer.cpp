// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tessmark::writer {

// Most texts need no escape and are copied whole.
namespace {

// The length of the well-formed UTF-8 sequence at `at` (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    // Reads without a bounds check: the caller guarantees `at` is inside the text, and the later
    // bytes are read after the size test below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xbf;  // the second byte's range
    // 0xc0 and 0xc1 could only start overlong forms, and 0x80 to 0xbf are continuation bytes, so
    // none of them counts as a lead.
    if (lead >= 0xc2 && lead <= 0xdf) {
        n = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        n = 3;
        // After 0xe0 a second byte below 0xa0 would be overlong; after 0xed one above 0x9f would
        // be a surrogate. ED A0 80 would be U+D800 and is refused, while E2 82 AC passes with
        // length 3.
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        n = 4;
        // The same narrowing for four bytes: 0xf0 excludes overlong forms and 0xf4 stops at
        // U+10FFFF.
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // The size test has to come first, as it keeps byte(1) from reading past a sequence cut off at
    // the end of the text.
    if (at + n > text.size() || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < n; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xbf) {
            return 0;
        }
    }
    return n;
}

}  // namespace

// Bytes from 0x80 up count as not plain even in good UTF-8, because they still have to be checked
// by the slow path of AppendJsonString. An empty text is plain.
bool JsonPlain(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
    });
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    if (JsonPlain(text)) {
        out += text;
        out += '"';
        return;
    }
    // No step in the loop header: each branch moves `at` by the bytes it has used.
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            // Well-formed UTF-8 as it is; any other byte (a query read from
            // a file may hold one) as U+FFFD, so the line stays JSON.
            const std::size_t n = Utf8Length(text, at);
            if (n == 0) {
                out += "\\ufffd";
                // Skips one byte, not the length the lead promised, so a valid character right
                // after a broken one is kept. E2 82 at the end of a text gives two replacements.
                ++at;
            } else {
                out.append(text, at, n);
                at += n;
            }
            continue;
        }
        ++at;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    static constexpr char hex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

std::string JsonString(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

std::string JsonNumber(double value) {
    // JSON has no spelling for infinity or NaN.
    if (!std::isfinite(value)) {
        return "null";
    }
    char buf[64];
    // Writes the shortest digits that read back as the same double, with a point in any locale, so
    // 0.1 stays "0.1". That form is far shorter than 64 characters, so `ec` needs no test. The
    // buffer has no terminating zero; the string is built from the range.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

// Writes the comma, if a member came before, and the name; the caller must append exactly one
// value next. An empty body_ is what marks the first member. Repeated keys are not detected.
void JsonObject::Key(std::string_view key) {
    if (!body_.empty()) {
        body_ += ",";
    }
    // Keys are the program's own names and need no escape.
    body_ += '"';
    body_ += key;
    body_ += "\":";
}

JsonObject& JsonObject::Add(std::string_view key, std::string_view value) {
    Key(key);
    AppendJsonString(body_, value);
    return *this;
}

JsonObject& JsonObject::Add(std::string_view key, std::int64_t value) {
    Key(key);
    body_ += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::Add(std::string_view key, std::optional<std::int32_t> value) {
    Key(key);
    // An empty value keeps its member, as null.
    body_ += value ? std::to_string(*value) : "null";
    return *this;
}

JsonObject& JsonObject::Add(std::string_view key, double value) {
    Key(key);
    body_ += JsonNumber(value);
    return *this;
}

JsonObject& JsonObject::AddNumberText(std::string_view key, std::string_view number) {
    Key(key);
    // Copied without conversion or escaping, so the digits stay exactly as given and must form a
    // valid JSON number.
    body_ += number;
    return *this;
}

JsonObject& JsonObject::AddNull(std::string_view key) {
    Key(key);
    body_ += "null";
    return *this;
}

JsonObject& JsonObject::Add(std::string_view key, const std::vector<int>& values) {
    Key(key);
    body_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        body_ += (i ? "," : "") + std::to_string(values[i]);
    }
    body_ += ']';
    return *this;
}

JsonObject& JsonObject::AddObjects(std::string_view key, const std::vector<std::string>& objects) {
    Key(key);
    body_ += '[';
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The entries are finished JSON texts and go in as they are; plain strings belong in the
        // overload that quotes them.
        body_ += (i ? "," : "") + objects[i];
    }
    body_ += ']';
    return *this;
}

JsonObject& JsonObject::Add(std::string_view key, bool value) {
    Key(key);
    body_ += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::Add(std::string_view key, const std::vector<std::string>& values) {
    Key(key);
    body_ += "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            body_ += ',';
        }
        // Each string is quoted and escaped by itself, so commas or quotes inside one cannot break
        // the array. No values give [].
        body_ += JsonString(values[i]);
    }
    body_ += "]";
    return *this;
}

}  // namespace tessmark::writer
