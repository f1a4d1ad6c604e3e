// SPDX-License-Identifier: GPL-3.0-or-later
// The text buffer every form is written through: its numbers, and what it
// hands on, in order, whatever size the pieces.
#include "writer/text_out.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/common/number_text.h"

namespace tessmark::writer {
namespace {

// Numbers read as std::to_string and ExactMhzText write them, across
// every split of the digit writer: one to twenty digits, the eight-digit
// blocks' edges, 32 bits' edge and both ends of 64 bits, right-aligned or
// not; the widths the tables size their columns by agree.
TEST(TextOut, NumbersReadAsTheirText) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::vector<std::int64_t> all = {0,
                                     1,
                                     9,
                                     10,
                                     99,
                                     100,
                                     12'345'678,
                                     99'999'999,
                                     100'000'000,
                                     100'000'001,
                                     4294967295,
                                     4294967296,
                                     5150000000,
                                     5150050000,
                                     9'999'999'999,
                                     10'000'000'000,
                                     1'234'567'890'123'456'789,
                                     kMax,
                                     kMin,
                                     -1,
                                     -50'000,
                                     -5'150'100'000,
                                     1'805'000'001,
                                     12'500,
                                     2'500'000'000'000'000};
    for (std::int64_t power = 1; power <= kMax / 10; power *= 10) {
        all.insert(all.end(), {power, power - 1, power * 10 - 1});
    }
    for (const std::int64_t v : all) {
        SCOPED_TRACE(v);
        std::string out;
        {
            TextOut text(out);
            text.Int(v);
            text.Char('|');
            text.RightInt(v, 24);
            text.Char('|');
            text.Mhz(v);
            text.Char('|');
            text.RightMhz(v, 30);
        }
        const std::string number = std::to_string(v), mhz = ExactMhzText(v);
        EXPECT_EQ(out, number + "|" + std::string(24 - number.size(), ' ') + number + "|" + mhz +
                           "|" + std::string(30 - mhz.size(), ' ') + mhz);
        EXPECT_EQ(ExactMhzChars(v), mhz.size());
        if (v >= 0) {
            EXPECT_EQ(DecimalDigits(static_cast<std::uint64_t>(v)), number.size());
        }
    }
}

// Text before the buffer's (what the string held), short pieces, a run of
// spaces across the buffer's end, a text longer than the buffer, and text
// put straight into the string (an escaped one) all come out in the order
// they were put, through a spill in pieces no larger than the buffer but
// for the long text given whole; and the same onto the string without one.
TEST(TextOut, HandsOnItsTextInOrder) {
    const std::string huge(3 * kSpillBytes, 'x');
    const auto write = [&huge](TextOut& text) {
        for (int i = 0; i < 3000; ++i) {
            text.Text("line ");
            text.Int(i);
            text.Spaces(static_cast<std::size_t>(i % 17));
            text.Char('\n');
        }
        text.Spaces(kSpillBytes + 5);
        text.Text(huge);
        text.Direct() += "[straight]";
        text.Text("end\n");
    };
    std::string expected = "head:";
    for (int i = 0; i < 3000; ++i) {
        expected +=
            "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 17), ' ') + '\n';
    }
    expected += std::string(kSpillBytes + 5, ' ') + huge + "[straight]end\n";

    std::string whole = "head:";
    {
        TextOut text(whole);
        write(text);
    }
    EXPECT_EQ(whole, expected);

    std::string spilled, rest = "head:";
    std::size_t largest = 0, pieces = 0;
    const Spill spill = [&](std::string_view t) {
        spilled += t;
        ++pieces;
        if (t.size() != huge.size()) {
            largest = std::max(largest, t.size());
        }
    };
    {
        TextOut text(rest, spill);
        write(text);
    }
    EXPECT_EQ(spilled + rest, expected);
    EXPECT_LE(largest, kSpillBytes);
    EXPECT_GT(pieces, 4u);
}

// A line's trailing spaces go, as far back as its start, not further,
// though the buffer filled and went on while the line was being made.
TEST(TextOut, TrimsALineToItsStart) {
    const std::string dots(kSpillBytes - 3, '.');
    for (const bool spilling : {false, true}) {
        std::string spilled, out;
        const Spill spill = [&spilled](std::string_view t) { spilled += t; };
        const Spill none;
        {
            TextOut text(out, spilling ? spill : none);
            text.Text(dots);
            text.Char('\n');
            text.StartLine();
            text.Char('x');
            text.Spaces(40);
            text.TrimLine();
            text.Char('\n');
        }
        const std::string all = spilled + out;
        EXPECT_TRUE(all == dots + "\nx\n") << spilling << ": ..." << all.substr(dots.size());
    }
}

TEST(TextOut, TrimsOnlyTheLine) {
    std::string out;
    {
        TextOut text(out);
        text.Text("a  ");
        text.StartLine();
        text.Spaces(9);
        text.TrimLine();
        text.Char('|');
        text.StartLine();
        text.Text("b c   ");
        text.TrimLine();
    }
    EXPECT_EQ(out, "a  |b c");
}

}  // namespace
}  // namespace tessmark::writer
