// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/common/input_text.h"

#include <algorithm>

namespace tessmark {

namespace {

// The length of the valid UTF-8 sequence at text[i], or 0 when the bytes
// there are not one (a stray continuation byte, an overlong form, a
// surrogate, a code point above U+10FFFF or a cut sequence).
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    // Makes outside text fit for a message and compares names without regard to ASCII case.
    // TerminalSafe and Excerpt both step through the text by SequenceLength, so neither splits a
    // valid UTF-8 character and both agree on what an invalid byte is. QuotedInput joins the two,
    // and both name functions fold letters through LowerAscii.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // the range of the second byte
    // Leads 0xC0 and 0xC1 could only start overlong forms, so they fall through to 0 with the
    // continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte alone settles the special cases: after 0xE0 a low value is overlong,
        // after 0xED a high one is a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test must come first, as it keeps the reads of the following bytes inside the
    // text.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

void AppendHex(std::string& out, unsigned char b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
}

}  // namespace

std::string TerminalSafe(std::string_view text, bool keepLineFeeds) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(text, i);
        if (length == 1) {
            if ((b < 0x20 && !(keepLineFeeds && b == '\n')) || b == 0x7F) {
                AppendHex(out, b);
            } else {
                out += static_cast<char>(b);
            }
            ++i;
        } else if (length == 0) {
            // The bytes E2 82 41 become \xE2\x82A: the broken start is escaped byte by byte and
            // the letter survives.
            AppendHex(out, b);  // only this byte: the next may start a valid one
            ++i;
        } else if (b == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            AppendHex(out, b);  // a C1 control, U+0080 to U+009F
            AppendHex(out, static_cast<unsigned char>(text[i + 1]));
            i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string Excerpt(std::string_view text, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < chars && i < text.size(); ++n) {
        const std::size_t length = SequenceLength(text, i);
        // An invalid byte still advances by one, or the loop would count it again and again.
        i += length == 0 ? 1 : length;
    }
    if (i >= text.size()) {
        return std::string(text);
    }
    return std::string(text.substr(0, i)) + "…";
}

std::string QuotedInput(std::string_view text) {
    // Cutting comes before escaping, so a cut cannot fall inside a \xHH. The quoted text may
    // therefore exceed 40 characters.
    return "\"" + TerminalSafe(Excerpt(text)) + "\"";
}

namespace {
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = LowerAscii(c);
    }
    return out;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

}  // namespace tessmark
