// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line JSON object writer: the JSON Lines of the command line and of
// the windows' exports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessmark::writer {

class JsonObject {
  public:
    JsonObject() { body_.reserve(512); }
    JsonObject& Add(std::string_view key, std::string_view value);
    JsonObject& Add(std::string_view key, const char* value) {
        return Add(key, std::string_view(value));
    }
    JsonObject& Add(std::string_view key, std::int64_t value);
    JsonObject& Add(std::string_view key, int value) {
        return Add(key, static_cast<std::int64_t>(value));
    }
    JsonObject& Add(std::string_view key, std::optional<std::int32_t> value);  // null if empty
    // The shortest text that reads back to the same double.
    JsonObject& Add(std::string_view key, double value);
    JsonObject& Add(std::string_view key, bool value);
    // A number already written as JSON number text (an exact decimal).
    JsonObject& AddNumberText(std::string_view key, std::string_view number);
    JsonObject& AddNull(std::string_view key);
    JsonObject& Add(std::string_view key, const std::vector<int>& values);
    // Another object's text as the value.
    JsonObject& AddObjects(std::string_view key, const std::vector<std::string>& objects);
    JsonObject& Add(std::string_view key, const std::vector<std::string>& values);

    std::string Text() const { return "{" + body_ + "}"; }

  private:
    void Key(std::string_view key);
    std::string body_;
};

std::string JsonString(std::string_view text);
// Whether a JSON string holds `text` as it is, with no escape.
bool JsonPlain(std::string_view text);
// Appends `text` as a JSON string, quoted and escaped.
void AppendJsonString(std::string& out, std::string_view text);
std::string JsonNumber(double value);

}  // namespace tessmark::writer
