// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tessmark::writer {

// Most texts need no escape and are copied whole.
void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    const bool plain = std::all_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c != '"' && c != '\\';
    });
    if (plain) {
        out += text;
        out += '"';
        return;
    }
    for (unsigned char c : text) {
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
    if (!std::isfinite(value)) {
        return "null";
    }
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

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
        body_ += JsonString(values[i]);
    }
    body_ += "]";
    return *this;
}

}  // namespace tessmark::writer
