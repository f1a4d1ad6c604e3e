// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts as the calculator writes and reads them.
//
// Every function here is independent of the C library's locale: a Qt program
// runs under setlocale(LC_ALL, ""), so printf and strtod would follow the
// user's locale. The decimal separator is always passed in explicitly (the
// window passes its locale's, the command line a point).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/common/refusal.h"

namespace tessmark {

// A channel number as plain decimal digits, with a minus sign only if negative.
std::string ChannelText(std::int32_t channel);

// General decimal text: up to 15 significant digits, trailing zeros and a
// trailing separator dropped, never an exponent, no group separators.
// 200 -> "200", 12.5 -> "12.5", 935.2 - 890.2 -> "45".
std::string GeneralText(double value, std::string_view decimalSeparator);

// Fixed-decimal text like the pattern "####.00": rounded to `decimals`
// places, exactly that many digits after the separator, and no digit before
// the separator for values below 1 (0 -> ".00").
std::string FixedText(double value, int decimals, std::string_view decimalSeparator);

// The exact decimal value of a whole number of hertz in MHz, as short as it
// is exact: 869070000 -> "869.07", 2110000000 -> "2110", 12500 -> "0.0125".
std::string ExactMhzText(std::int64_t hz, std::string_view decimalSeparator = ".");
// A width in kHz as exact MHz: 7500 -> "7.5".
std::string MhzOfKhz(std::int32_t khz);
// A channel number as typed: a whole number from 0 up (a number beyond 32
// bits reads as out of range), or a usage refusal of the centre whose text
// says what is wrong with it: "not a number", "negative", "not a whole
// number", "out of range". Every door reads channel numbers this way.
Result<std::int64_t> ReadChannelNumber(std::string_view text, std::string_view decimalSeparator);

// One reader and one precision rule for every decimal number typed into a
// field or given as an option: read exactly, in integers, to whole units of
// 10^-decimals of its unit (a frequency in MHz to whole hertz, 6 decimals;
// a bandwidth in MHz to whole kHz, 3; a tolerance in kHz to whole hertz,
// 3), with the locale's separator or a point. A number finer than its unit
// is refused, never rounded: "1000.0000001" MHz is no frequency of whole
// hertz. A negative number, or one above `maxUnits`, is refused as out of
// range.
struct DecimalField {
    Input input;
    std::string_view what;     // "the bandwidth", "--mhz"
    std::string_view unit;     // "MHz": what the text counts
    int decimals;              // 0 to 6
    std::string_view wholeOf;  // "hertz": what one unit read is
    std::int64_t maxUnits;     // the largest value, in units read
};
// A frequency in MHz to whole hertz, and a bandwidth in MHz to whole kHz,
// up to the given limits.
constexpr DecimalField FrequencyField(Input input, std::string_view what, std::int64_t maxHz) {
    return {input, what, "MHz", 6, "hertz", maxHz};
}
constexpr DecimalField BandwidthField(std::string_view what) {
    return {Input::Bandwidth, what, "MHz", 3, "kHz", 10'000'000};  // up to 10 GHz
}
Result<std::int64_t> ReadDecimal(std::string_view typed, std::string_view decimalSeparator,
                                 const DecimalField& field);

// A channel bandwidth in MHz as whole kHz, above 0 and at most 10 GHz:
// every reader of a typed bandwidth (the command line, the planner, a
// transmitter) reads it this way.
Result<std::int32_t> ReadBandwidthKhz(std::string_view typed, std::string_view decimalSeparator,
                                      std::string_view what);

// `text` without the blanks (spaces and tabs) around it, as both the
// command line and the Carrier Finder read a typed value.
std::string Trimmed(std::string_view text);

// The choices a field takes, for a message: "5, 10, 20 or 40", each as
// `prefix` + number + `suffix` ("kHz15, kHz30 or kHz60").
std::string ChoicesText(std::span<const int> values, std::string_view prefix = "",
                        std::string_view suffix = "");

// The same, appended to `out`.
void AppendExactMhz(std::string& out, std::int64_t hz, std::string_view decimalSeparator = ".");

// Reads a general decimal text written with `decimalSeparator` back into the
// double it came from. Accepts an optional leading minus sign, digits and at
// most one separator; anything else gives no value.
std::optional<double> ParseGeneralText(std::string_view text, std::string_view decimalSeparator);

// A number as typed into a window: written with the locale's separator or a
// point, and finite; none otherwise.
std::optional<double> ParseTypedNumber(std::string_view text, std::string_view decimalSeparator);

// Reads a channel typed into a channel box: a non-empty run of ASCII digits
// (leading zeros allowed) whose value fits a 32-bit signed integer.
// Everything else, a sign or a blank included, gives no value.
std::optional<std::int32_t> ParseChannelText(std::string_view text);

}  // namespace tessmark
