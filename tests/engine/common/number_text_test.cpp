// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/common/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace tessmark {
namespace {

// Pins down how numbers become text and how typed text becomes numbers. The decimal separator is
// an argument of the writers and of the decimal readers, so each result depends on the call and
// not on the process locale, which the last test confirms under a German one. GeneralText and
// ParseGeneralText form a pair that must round-trip, while ParseChannelText takes bare digits
// only. ReadDecimal is the more lenient reader for outside input and returns either whole units or
// a refusal with a message.
struct GeneralCase {
    const char* name;
    double value;
    const char* point;
    const char* comma;
};

TEST(GeneralText, WritesUpToFifteenSignificantDigitsWithoutExponent) {
    const GeneralCase cases[] = {
        {"whole", 200, "200", "200"},
        {"half_khz", 12.5, "12.5", "12,5"},
        {"band_edge", 869.04, "869.04", "869,04"},
        {"four_decimals", 924.9875, "924.9875", "924,9875"},
        {"trailing_zero_dropped", 1920.0, "1920", "1920"},
        {"duplex_noise_rounded_away", 935.2 - 890.2, "45", "45"},
        {"spacing_in_mhz", 5000.0 / 1000.0, "5", "5"},
        {"zero", 0.0, "0", "0"},
        {"below_one", 0.0125, "0.0125", "0,0125"},
        {"small_no_exponent", 0.000012, "0.000012", "0,000012"},
        {"large_no_exponent", 123456789012345678.0, "123456789012346000", "123456789012346000"},
        {"negative", -31.0, "-31", "-31"},
        {"fifteen_digits", 2169.90000000001, "2169.90000000001", "2169,90000000001"},
        {"sixteenth_digit_rounds", 2169.899999999999, "2169.9", "2169,9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GeneralText(c.value, "."), c.point);
        EXPECT_EQ(GeneralText(c.value, ","), c.comma);
    }
}

// A value below one is written without a digit before the separator, so 0.5 gives .50 and zero
// gives .00. Rounding has to happen before the text is split into whole part and decimals, or
// 999.999 could not carry over to 1000.00.
TEST(FixedText, RoundsToTheBandsDecimals) {
    struct Case {
        const char* name;
        double value;
        int decimals;
        const char* text;
    } const cases[] = {
        {"gsm", 935.2, 2, "935.20"},
        {"gsm_sum", 935.0 + 0.2 * 8, 2, "936.60"},
        {"tacs", 860.0125, 4, "860.0125"},
        {"nmt", 421.675, 3, "421.675"},
        {"sec800", 851.0, 3, "851.000"},
        {"zero_has_no_integer_digit", 0.0, 2, ".00"},
        {"below_one", 0.5, 2, ".50"},
        {"rounds_up_across_integer", 999.999, 2, "1000.00"},
        {"no_group_separator", 2399.9, 2, "2399.90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FixedText(c.value, c.decimals, "."), c.text);
    }
    EXPECT_EQ(FixedText(1922.4, 2, ","), "1922,40");
}

TEST(ParseGeneralText, ReadsBackEveryTextItWrites) {
    for (double v : {890.2, 959.8, 832.0125, 924.9875, 411.675, 1989.96, 2169.9, 0.0, 1510.8}) {
        // The Arabic separator takes two bytes in UTF-8, so the separator must be handled as a
        // string and not as a single character.
        for (const char* sep : {".", ",", "\xd9\xab"}) {  // the last is the Arabic separator
            SCOPED_TRACE(GeneralText(v, sep));
            const auto back = ParseGeneralText(GeneralText(v, sep), sep);
            ASSERT_TRUE(back);
            // Exact equality is right here: each value has far fewer than fifteen digits, so its
            // text is the same decimal as the literal and reads back as the same double.
            EXPECT_EQ(*back, v);
        }
    }
}

// The reader is strict: no exponent, no grouping, no separator but the given one, and no blanks.
// ReadDecimal differs in the last point and accepts blanks around the number.
TEST(ParseGeneralText, RefusesTextsItNeverWrites) {
    for (const char* text : {"", ".", "1.2.3", "1,5", "12a", " 12", "1e3", "--1", "1,000.5"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseGeneralText(text, "."));
    }
}

// The limit is on the value and not on the length. Twenty-one characters with leading zeros still
// read as 12, while 2147483648, one above the largest 32-bit value, is refused.
TEST(ParseChannelText, AcceptsOnlyPlainDigitRunsThatFit32Bits) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    } const cases[] = {
        {"7", 7},
        {"007", 7},
        {"0", 0},
        {"39649", 39649},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"000000000000000000012", 12},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1.0", std::nullopt},
        {"12a", std::nullopt},
        {"\xef\xbc\x95", std::nullopt},  // a full-width digit five
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseChannelText(c.text), c.value);
    }
}

// A Qt program runs under setlocale(LC_ALL, ""); the texts must not follow it.
// One reader for every decimal typed or given: exact to its unit, with the
// locale's separator or a point, never rounded.
TEST(ReadDecimal, ReadsExactlyToTheUnitAndRefusesTheRest) {
    // The limit is in hertz and is itself allowed: 100000 MHz reads, one hertz more is refused.
    // The bandwidth field counts in kHz instead, so 1.4 reads as 1400 and 0.0001, a tenth of a
    // kHz, is refused.
    const DecimalField mhz = FrequencyField(Input::Centre, "the centre", 100'000'000'000);
    const DecimalField bw = BandwidthField("the bandwidth");
    struct Case {
        const char* text;
        const char* separator;
        const DecimalField* field;
        std::int64_t units;  // -1: refused
        const char* why;     // the refusal's end
    };
    const Case cases[] = {
        {"3549.99", ".", &mhz, 3'549'990'000, ""},
        {" 3549,99 ", ",", &mhz, 3'549'990'000, ""},
        {"3549.99", ",", &mhz, 3'549'990'000, ""},       // a point always reads
        {"1000.0000010", ".", &mhz, 1'000'000'001, ""},  // trailing zeros are exact
        {"100000", ".", &mhz, 100'000'000'000, ""},
        {"-0", ".", &mhz, 0, ""},
        {"1000.0000001", ".", &mhz, -1, "is not a whole number of hertz"},
        {"1.4", ".", &bw, 1400, ""},
        {"0.0001", ".", &bw, -1, "is not a whole number of kHz"},
        {"100000.000001", ".", &mhz, -1, "is above the limit of 100000 MHz"},
        {"99999999999999999999999", ".", &mhz, -1, "is above the limit of 100000 MHz"},
        {"1111111111111111", ".", &mhz, -1,
         "is above the limit of 100000 MHz"},  // x 10^6 overflows
        {"-5", ".", &bw, -1, "is negative"},
        {"1e3", ".", &mhz, -1, "is not a number of MHz"},
        {"1.2.3", ".", &mhz, -1, "is not a number of MHz"},
        {"", ".", &mhz, -1, "is not a number of MHz"},
        {".", ".", &mhz, -1, "is not a number of MHz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = ReadDecimal(c.text, c.separator, *c.field);
        if (c.units >= 0) {
            ASSERT_TRUE(read) << read.refusal().message;
            EXPECT_EQ(*read, c.units);
            continue;
        }
        ASSERT_FALSE(read) << *read;
        const std::string& message = read.refusal().message;
        // Only the end of the message is compared, so the wording before it is free to change. The
        // message must be at least as long as the expected end, since the start position is an
        // unsigned difference.
        EXPECT_EQ(message.substr(message.size() - std::string(c.why).size()), c.why) << message;
        EXPECT_TRUE(read.refusal().usage);  // no value of the field: a usage error
        EXPECT_EQ(read.refusal().input, c.field->input);
    }
    // Zero is a number the centre field accepts, but it is refused as a bandwidth.
    EXPECT_FALSE(ReadBandwidthKhz("0", ".", "--bw"));
}

TEST(NumberText, IgnoresTheCLibraryLocale) {
    // A null second argument only asks for the current locale. The answer is copied into a string
    // because a later setlocale call may overwrite the buffer it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed call leaves the locale as it was, so the skip has nothing to restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "de_DE.UTF-8 is not generated on this machine";
    }
    EXPECT_EQ(GeneralText(12.5, "."), "12.5");
    EXPECT_EQ(FixedText(935.2, 2, "."), "935.20");
    EXPECT_EQ(ParseGeneralText("890.2", "."), 890.2);
    // The locale belongs to the whole process and has to be put back for later tests. The checks
    // above are expectations and not assertions, so this line is reached even when one of them
    // fails.
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace tessmark
