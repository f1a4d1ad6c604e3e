// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/tdd_options.h"

#include <algorithm>
#include <string>

#include "engine/common/input_text.h"

namespace tessmark::cli {

namespace {

// A field's value within its range (slots 0 to 320, symbols 0 to 13),
// refused with the value as given.
int Field(const Args& a, const std::string& option, const char* command) {
    // The key is optional at parse time, so its absence is caught here, and the message names both
    // the command and the option.
    const auto v = a.Value(option);
    if (!v) {
        throw UsageError(std::string(command) + " needs " + option + " N");
    }
    const std::int64_t n = ReadWholeNumber(*v, option.c_str());
    // The limit follows from the option's name, so "--ul-symbols2" gets the symbol limit just as
    // "--ul-symbols" does. A new option must keep "symbols" in its name to be checked as one.
    const int high =
        option.find("symbols") != std::string::npos ? timing::kMaxTddSymbols : timing::kMaxTddSlots;
    // Compared at 64 bits, before the cast below narrows the number.
    if (n > high) {
        throw UsageError(option + " takes 0 to " + std::to_string(high) + ", not " +
                         QuotedInput(*v));
    }
    return static_cast<int>(n);
}

timing::TddPattern Pattern(const Args& a, const std::string& suffix, const char* command) {
    const std::string period = "--period" + suffix;
    const auto text = a.Value(period);
    if (!text) {
        throw UsageError(std::string(command) + " needs " + period + " MS");
    }
    const auto us = timing::ReadTddPeriod(*text, !suffix.empty());
    if (!us) {
        throw UsageError(us.refusal().message);
    }
    // Braces evaluate left to right, so the first absent option in this order is the one reported.
    return {*us, Field(a, "--dl-slots" + suffix, command),
            Field(a, "--dl-symbols" + suffix, command), Field(a, "--ul-slots" + suffix, command),
            Field(a, "--ul-symbols" + suffix, command)};
}

}  // namespace

bool HasTddPattern(const Args& a) {
    return std::any_of(std::begin(kTddPatternOptions), std::end(kTddPatternOptions),
                       [&a](const char* o) { return a.Has(o); });
}

timing::NrTddConfig ReadTddPattern(const Args& a, int scsKhz, const char* command) {
    timing::NrTddConfig c;
    c.scsKhz = scsKhz;
    c.pattern1 = Pattern(a, "", command);
    // The first five entries belong to pattern1. One pattern2 option makes all five required:
    // "--dl-slots2 3" alone is refused for want of "--period2".
    if (std::any_of(std::begin(kTddPatternOptions) + 5, std::end(kTddPatternOptions),
                    [&a](const char* o) { return a.Has(o); })) {
        c.pattern2 = Pattern(a, "2", command);
    }
    return c;
}

}  // namespace tessmark::cli
