// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/common/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/common/input_text.h"

namespace tessmark {

// Turns numbers into decimal text and typed text back into numbers. Doubles go through
// std::to_chars and std::from_chars, which ignore the locale, and the caller's separator is
// swapped in for the point. Exact frequencies and widths stay in integers from end to end, so no
// binary rounding enters them. The readers of typed fields trim first, then parse, then check
// sign, fineness and range in a fixed order that decides which refusal the user sees. Nothing is
// kept between calls.
std::string ChannelText(std::int32_t channel) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, channel);
    return std::string(buf, end);
}

namespace {

// Splits |value| rounded to `significant` digits into its digit string and
// the decimal exponent of its first digit, using the exact binary value.
struct Digits {
    std::string digits;  // at least one digit, no leading zero unless value is 0
    int exponent = 0;    // value = 0.d1d2d3... * 10^(exponent + 1)
};

// Scientific format puts one digit before the point, so a precision of significant - 1 gives the
// count asked for. With 15 digits, 1234.5 prints as 1.23450000000000e+03, giving digits
// 123450000000000 and exponent 3. The sign is the caller's to handle: a minus would land among the
// digits.
Digits SignificantDigits(double magnitude, int significant) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                   significant - 1);
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    const auto e = text.find('e');
    Digits d;
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            d.digits.push_back(c);
        }
    }
    // from_chars takes a leading minus but no plus, so the plus of e+03 has to be stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    d.exponent);
    return d;
}

}  // namespace

std::string GeneralText(double value, std::string_view decimalSeparator) {
    // Negative zero also compares equal to 0.0, so it prints without a sign. Infinities and NaN
    // have no decimal digits and print as 0 too.
    if (value == 0.0 || !std::isfinite(value)) {
        return "0";
    }
    // The common case first: where the shortest text that reads back to the
    // value has at most 15 significant digits, rounding to 15 digits gives
    // those same digits (the value lies within half a unit of the 17th).
    char shortest[400];
    const auto [end, ec] =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::fixed);
    if (ec == std::errc()) {
        const std::string_view text(shortest, static_cast<std::size_t>(end - shortest));
        int significant = 0;
        bool leading = true;
        for (const char c : text) {
            // Zeros before the first nonzero digit don't count, later ones do: 0.0125 has 3
            // significant digits, 100.5 has 4.
            if (c >= '0' && c <= '9' && !(leading && c == '0')) {
                leading = false;
                ++significant;
            }
        }
        // The shortest text already carries its minus sign, so only the separator needs replacing
        // here.
        if (significant <= 15) {
            const auto point = text.find('.');
            if (point == std::string_view::npos) {
                return std::string(text);
            }
            return std::string(text.substr(0, point)) + std::string(decimalSeparator) +
                   std::string(text.substr(point + 1));
        }
    }
    // Reached when the shortest text is longer than 15 digits, typically through the residue of
    // arithmetic: 0.1 + 0.2 is 0.30000000000000004, which rounds to 300000000000000 and, stripped
    // of its zeros, leaves "3" with exponent -1, written as 0.3. Large whole numbers such as 1e20
    // come this way as well.
    Digits d = SignificantDigits(std::fabs(value), 15);
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    std::string out = value < 0 ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    // Below 1, the exponent tells how many zeros follow the separator: exponent -2 needs one, as
    // in 0.05.
    if (d.exponent < 0) {
        out += "0";
        out += decimalSeparator;
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
    } else if (d.exponent + 1 >= n) {
        out += d.digits;
        // Puts back the zeros stripped above where they hold whole places: digit "1" with exponent
        // 20 gets 20 zeros.
        out.append(static_cast<std::size_t>(d.exponent + 1 - n), '0');
    } else {
        out += d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1));
        out += decimalSeparator;
        out += d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
    }
    return out;
}

// Formats the magnitude and adds the sign by hand, because whether a minus belongs there is known
// only after rounding.
std::string FixedText(double value, int decimals, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    char buf[400];
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, decimals);
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    const auto point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    if (whole == "0") {
        whole = "";
    }
    std::string out;
    // Judged on the rounded text, so -0.001 at two decimals gives ".00" and not "-.00".
    const bool allZero = whole.empty() && fraction.find_first_not_of('0') == std::string_view::npos;
    if (value < 0 && !allZero) {
        out += '-';
    }
    out += whole;
    if (decimals > 0) {
        out += decimalSeparator;
        out += fraction;
    }
    return out;
}

// Rebuilds the text with a point as separator, since that is the one from_chars reads, and lets
// through nothing but digits, one separator and a leading minus. Exponents, "inf" and "nan", which
// from_chars would otherwise accept, are stopped by this filter.
std::optional<double> ParseGeneralText(std::string_view text, std::string_view decimalSeparator) {
    std::string plain;
    bool seenSeparator = false;
    bool seenDigit = false;
    std::size_t i = 0;
    if (!text.empty() && text[0] == '-') {
        plain += '-';
        i = 1;
    }
    while (i < text.size()) {
        if (text[i] >= '0' && text[i] <= '9') {
            plain += text[i];
            seenDigit = true;
            ++i;
        } else if (!seenSeparator && !decimalSeparator.empty() &&
                   text.substr(i, decimalSeparator.size()) == decimalSeparator) {
            plain += '.';
            seenSeparator = true;
            i += decimalSeparator.size();
        } else {
            return std::nullopt;
        }
    }
    // Turns away empty text, a lone minus and a lone separator. A digit on one side is enough:
    // ".5" and "5." both pass.
    if (!seenDigit) {
        return std::nullopt;
    }
    double value = 0.0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A value beyond a double's range ends here as no value.
    if (ec != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> ParseChannelText(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // from_chars would accept a minus sign, so digits are checked first. What remains to fail is
    // size: "0042" reads as 42, "2147483648" gives no value.
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseTypedNumber(std::string_view text, std::string_view decimalSeparator) {
    auto number = ParseGeneralText(text, decimalSeparator);
    // The separator given is tried first and the point only after it fails. The two never mix in
    // one number: with a comma, "1,000.5" fails both ways.
    if (!number && decimalSeparator != ".") {
        number = ParseGeneralText(text, ".");
    }
    if (number && !std::isfinite(*number)) {
        return std::nullopt;
    }
    return number;
}

Result<std::int64_t> ReadChannelNumber(std::string_view typed, std::string_view decimalSeparator) {
    const std::string text = Trimmed(typed);
    const auto number = ParseTypedNumber(text, decimalSeparator);
    if (!number) {
        return Refusal{Input::Centre, "not a number", true};
    }
    // The sign is tested in the text as well, since "-0" parses to a value that is not below 0. A
    // parsed number has at least one character, so text[0] exists.
    if (*number < 0 || text[0] == '-') {
        return Refusal{Input::Centre, "negative", true};
    }
    // The text must be digits alone, so "5.0" and "5." are refused although their value is whole.
    if (*number != std::floor(*number) ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return Refusal{Input::Centre, "not a whole number", true};
    }
    if (*number > 2147483647.0) {
        return Refusal{Input::Centre, "out of range", true};
    }
    return static_cast<std::int64_t>(*number);
}

// Gathers the digits into one integer and counts the decimals, then scales up to the field's unit.
// For a bandwidth, "7.5" gives 75 with one decimal seen, and two more factors of ten make 7500
// kHz. Problems are noted while reading and reported only afterwards, so a stray character later
// in the text takes precedence over size or fineness.
Result<std::int64_t> ReadDecimal(std::string_view typed, std::string_view decimalSeparator,
                                 const DecimalField& field) {
    const std::string text = Trimmed(typed);
    const std::string unit(field.unit);
    // Every refusal here is a usage error: the text is no value of the field.
    const auto refuse = [&](const std::string& why) {
        return Refusal{field.input, std::string(field.what) + " " + QuotedInput(text) + " " + why,
                       true};
    };
    // Digits, at most one separator (the locale's or a point), a leading
    // minus sign; nothing else.
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    i = negative ? 1 : 0;
    std::int64_t units = 0;
    int decimalsSeen = -1;  // -1: no separator yet
    bool digits = false;
    bool tooLarge = false;
    bool tooFine = false;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            digits = true;
            if (decimalsSeen >= 0) {
                ++decimalsSeen;
            }
            if (decimalsSeen > field.decimals) {
                tooFine = tooFine || ch != '0';  // trailing zeros change nothing
            } else if (units > (INT64_MAX - 9) / 10) {
                tooLarge = true;
            } else {
                units = units * 10 + (ch - '0');
            }
            ++i;
        } else if (decimalsSeen < 0 && !decimalSeparator.empty() &&
                   text.compare(i, decimalSeparator.size(), decimalSeparator) == 0) {
            decimalsSeen = 0;
            i += decimalSeparator.size();
        } else if (decimalsSeen < 0 && ch == '.') {
            decimalsSeen = 0;
            ++i;
        } else {
            return refuse("is not a number of " + unit);
        }
    }
    if (!digits) {
        return refuse("is not a number of " + unit);
    }
    // Supplies the decimals that were not typed, all of them when there was no separator (-1
    // counts as 0). The overflow test comes before each multiplication.
    for (int d = std::max(decimalsSeen, 0); d < field.decimals && !tooLarge; ++d) {
        tooLarge = units > INT64_MAX / 10;
        units = tooLarge ? units : units * 10;
    }
    // "-0" passes as 0, while a minus before a nonzero digit is refused, even one too fine to
    // reach units.
    if (negative && (units != 0 || tooFine)) {
        return refuse("is negative");
    }
    if (tooFine) {
        return refuse("is not a whole number of " + std::string(field.wholeOf));
    }
    if (tooLarge || units > field.maxUnits) {
        // ExactMhzText divides by a million, so the limit is first brought to millionths of the
        // field's unit: 10000000 kHz becomes 10^10 and prints as 10000. This works for units other
        // than MHz too, and needs field.decimals to be at most 6.
        std::int64_t millionths = field.maxUnits;
        for (int d = field.decimals; d < 6; ++d) {
            millionths *= 10;
        }
        return refuse("is above the limit of " + ExactMhzText(millionths) + " " + unit);
    }
    return units;
}

Result<std::int32_t> ReadBandwidthKhz(std::string_view typed, std::string_view decimalSeparator,
                                      std::string_view what) {
    const auto khz = ReadDecimal(typed, decimalSeparator, BandwidthField(what));
    if (!khz) {
        return khz.refusal();
    }
    // ReadDecimal accepts zero, so a width of zero is refused here. The cast below fits because
    // BandwidthField caps the value at 10000000.
    if (*khz == 0) {
        return Refusal{Input::Bandwidth,
                       std::string(what) + " " + QuotedInput(Trimmed(typed)) + " is not above 0",
                       true};
    }
    return static_cast<std::int32_t>(*khz);
}

std::string ChoicesText(std::span<const int> values, std::string_view prefix,
                        std::string_view suffix) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The first value is tested before the last, so a single choice gets no joiner; two give
        // "5 or 10".
        out += i == 0 ? "" : i + 1 == values.size() ? " or " : ", ";
        out.append(prefix).append(std::to_string(values[i])).append(suffix);
    }
    return out;
}

std::string MhzOfKhz(std::int32_t khz) {
    // Widened before multiplying: 10000000 kHz is 10^10 Hz, beyond 32 bits.
    return ExactMhzText(std::int64_t{khz} * 1000);
}

// Text of blanks alone gives an empty string. Other white space, such as a line break, stays and
// is left to the parser.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

void AppendExactMhz(std::string& out, std::int64_t hz, std::string_view decimalSeparator) {
    // Written right to left into small buffers: whole megahertz, then the
    // six decimals with their trailing zeros dropped. Every row of a dump
    // and a search writes several of these.
    const bool negative = hz < 0;
    // Negated as unsigned, because the lowest 64-bit value has no positive signed counterpart.
    std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(hz)
                                       : static_cast<std::uint64_t>(hz);
    std::uint64_t fraction = magnitude % 1'000'000;
    magnitude /= 1'000'000;
    // places must keep the position of the decimals once zeros are dropped. For 12500 Hz the
    // fraction shrinks to 125 and places to 4, so the padding below adds one zero in front:
    // 0.0125.
    int places = fraction == 0 ? 0 : 6;
    while (fraction != 0 && fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    char decimals[8];
    char* const decimalsEnd = decimals + sizeof decimals;
    char* d = decimalsEnd;
    for (int i = 0; fraction != 0 && i < places; ++i) {
        *--d = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    while (decimalsEnd - d < places) {
        *--d = '0';  // the leading zeros of the decimals: 0.05
    }
    char whole[24];
    char* const wholeEnd = whole + sizeof whole;
    char* w = wholeEnd;
    // Runs at least once, so values below 1 MHz still get their leading 0.
    do {
        *--w = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) {
        out += '-';
    }
    out.append(w, static_cast<std::size_t>(wholeEnd - w));
    if (places > 0) {
        out += decimalSeparator;
        out.append(d, static_cast<std::size_t>(decimalsEnd - d));
    }
}

std::string ExactMhzText(std::int64_t hz, std::string_view decimalSeparator) {
    std::string text;
    AppendExactMhz(text, hz, decimalSeparator);
    return text;
}

}  // namespace tessmark
