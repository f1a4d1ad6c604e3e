// SPDX-License-Identifier: GPL-3.0-or-later
// What a message may echo of outside input. A line of a file or an argument
// can hold megabytes and terminal escapes; a message quotes at most
// kQuotedChars characters of it, and every byte that a terminal would act on
// is written as \xHH. So `calc "P-GSM\e[2J" 7` reports the band as
// "P-GSM\x1B[2J" instead of clearing the screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessmark {

// Characters of input a message quotes before it cuts with "…".
inline constexpr std::size_t kQuotedChars = 40;

// `text` with C0 controls, DEL, the C1 controls U+0080 to U+009F and every
// byte of an invalid UTF-8 sequence written as \xHH; other UTF-8 is kept.
// Line feeds are kept when `keepLineFeeds` (a message of several lines).
// Escaping escaped text changes nothing.
std::string TerminalSafe(std::string_view text, bool keepLineFeeds = false);

// The first `chars` characters of `text` (an invalid byte counts as one),
// with "…" when something was cut; not yet escaped.
std::string Excerpt(std::string_view text, std::size_t chars = kQuotedChars);

// The input as a message quotes it: "…"-cut to kQuotedChars characters,
// escaped, and in double quotes.
std::string QuotedInput(std::string_view text);

// `text` with ASCII letters in lower case, as names are compared
// ("NR Band N78" finds "NR Band n78").
std::string AsciiLower(std::string_view text);
// Whether two names are the same but for the case of ASCII letters, as
// AsciiLower compares them, without making either.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace tessmark
