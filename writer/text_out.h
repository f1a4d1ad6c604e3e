// SPDX-License-Identifier: GPL-3.0-or-later
// Text made straight into a buffer of its own and handed on a buffer's
// worth at a time: to a string, or to a spill that writes it out as it
// comes, so that a long list (B46's 7,750 channels) never sits in memory
// whole. Numbers are written eight digits at once or two at a time, exact
// MHz without a division a digit. The column lists write every form
// through it, and so do the receivers' bookmark files.
//
//   TextOut text(out, spill);   // `out` first, then the text made here
//   text.Text("B46,");
//   text.Int(46590);            // "46590"
//   text.RightMhz(5150'100'000, 8);  // "  5150.1"
//   // at its end (or when the buffer fills) the text goes to the spill,
//   // or onto the end of `out` where there is none
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace tessmark::writer {

// Where a long text goes as it is made, a piece of at most kSpillBytes at
// a time (a longer text given whole goes on whole).
using Spill = std::function<void(std::string_view)>;
inline constexpr std::size_t kSpillBytes = 16 * 1024;

// Inline, as the writers of long lists call them a cell at a time.
namespace number_parts {

inline std::uint64_t AbsOf(std::int64_t n) {
    return n < 0 ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
}

// The decimals a fraction of a megahertz (below 1,000,000 Hz) shows once
// its trailing zeros are dropped: coarsest first, as channels mostly sit
// on 100 kHz. Each divisor is a constant, which the compiler makes a
// multiplication.
inline std::size_t Places(std::uint32_t f) {
    return f == 0             ? 0
           : f % 100'000 == 0 ? 1
           : f % 10'000 == 0  ? 2
           : f % 1'000 == 0   ? 3
           : f % 100 == 0     ? 4
           : f % 10 == 0      ? 5
                              : 6;
}

// The fraction's shown decimals as a number: 250,000 Hz at 2 places is 25.
inline std::uint32_t ShownDecimals(std::uint32_t fraction, std::size_t places) {
    switch (places) {
        case 1:
            return fraction / 100'000;
        case 2:
            return fraction / 10'000;
        case 3:
            return fraction / 1'000;
        case 4:
            return fraction / 100;
        case 5:
            return fraction / 10;
        default:
            return fraction;
    }
}

// The eight decimal digits of n (below 10^8) as ASCII, the first in the
// lowest byte: halves, pairs and digits split in lanes of one 64-bit
// word, by multiplications in place of divisions.
inline std::uint64_t EightDigits(std::uint32_t n) {
    const std::uint64_t halves = (n / 10'000) | (std::uint64_t{n % 10'000} << 32);
    const std::uint64_t highPairs = ((halves * 10'486) >> 20) & 0x0000'007F'0000'007FULL;
    const std::uint64_t pairs = highPairs | ((halves - highPairs * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F'000F'000F'000FULL;
    return (tens | ((pairs - tens * 10) << 8)) + 0x3030'3030'3030'3030ULL;
}

inline constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace number_parts

// The characters of a number not below 0, and of a frequency in exact
// MHz ("5150.1", "3300", "-0.05").
inline std::size_t DecimalDigits(std::uint64_t n) {
    if (n < 100'000) {
        return n < 10 ? 1 : n < 100 ? 2 : n < 1'000 ? 3 : n < 10'000 ? 4 : 5;
    }
    if (n < 10'000'000'000) {  // a frequency in hertz up to 10 GHz
        return n < 1'000'000       ? 6
               : n < 10'000'000    ? 7
               : n < 100'000'000   ? 8
               : n < 1'000'000'000 ? 9
                                   : 10;
    }
    std::size_t d = 11;
    for (std::uint64_t bound = 100'000'000'000; d < 20 && n >= bound; bound *= 10) {
        ++d;
    }
    return d;
}

inline std::size_t ExactMhzChars(std::int64_t hz) {
    const std::uint64_t h = number_parts::AbsOf(hz);
    const std::size_t places = number_parts::Places(static_cast<std::uint32_t>(h % 1'000'000));
    return DecimalDigits(h / 1'000'000) + (places > 0 ? 1 + places : 0) + (hz < 0 ? 1 : 0);
}

class TextOut {
  public:
    explicit TextOut(std::string& out, const Spill& spill = kNoSpill) : out_(out), spill_(spill) {}
    // The spill is held by reference: a temporary one would be gone
    // before the text is handed on.
    TextOut(std::string& out, const Spill&& spill) = delete;
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;
    // What is left goes on at the end, and may fail as any write does
    // (bad_alloc where memory runs out); while another failure unwinds
    // the stack, it is dropped with the rest of the output.
    ~TextOut() noexcept(false) {
        if (std::uncaught_exceptions() == unwinding_) {
            Flush();
        }
    }

    // What was put in `out` before this text first (to the spill), then
    // the buffer itself, not copied.
    void Flush();

    void Text(std::string_view t) {
        if (t.size() > static_cast<std::size_t>(end_ - at_)) {
            Long(t);
            return;
        }
        Copy(t.data(), t.size());
    }
    void Char(char c) {
        if (at_ == end_) {
            MakeRoom();
        }
        *at_++ = c;
    }
    void Spaces(std::size_t n);
    void Int(std::int64_t n) { RightInt(n, 0); }
    void Mhz(std::int64_t hz) { RightMhz(hz, 0); }
    // Right-aligned in `width` characters (or as wide as it is).
    void RightInt(std::int64_t n, std::size_t width);
    void RightMhz(std::int64_t hz, std::size_t width);

    // The string the text goes to, with everything made so far already in
    // it: for a writer of its own (an escaped string) to append to.
    std::string& Direct() {
        Flush();
        return out_;
    }

    // A line's trailing spaces are dropped: where it starts, and at its
    // end (as far back as it goes, for a line of under half the buffer).
    void StartLine() { line_ = at_; }
    void TrimLine() {
        while (at_ > line_ && at_[-1] == ' ') {
            --at_;
        }
    }

  private:
    static const Spill kNoSpill;
    // Room a number takes at most: a sign and twenty digits, or the same
    // in MHz with its point.
    static constexpr std::size_t kNumber = 24;

    void Long(std::string_view t);
    void Room(std::size_t n) {
        if (n > static_cast<std::size_t>(end_ - at_)) {
            MakeRoom();
        }
    }
    // A full buffer goes on but for the line being made, which stays to
    // have its trailing spaces trimmed (unless it is half the buffer).
    void MakeRoom();
    void Hand(std::string_view made);
    // Short texts, most of a line's, in two overlapping words: a call to
    // memcpy costs more than the copy.
    void Copy(const char* from, std::size_t n) {
        if (n >= 8 && n <= 16) {
            std::memcpy(at_, from, 8);
            std::memcpy(at_ + n - 8, from + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(at_, from, 4);
            std::memcpy(at_ + n - 4, from + n - 4, 4);
        } else if (n < 4) {
            for (std::size_t i = 0; i < n; ++i) {
                at_[i] = from[i];
            }
        } else {
            std::memcpy(at_, from, n);
        }
        at_ += n;
    }
    void Unsigned(std::uint64_t u, std::size_t digits);

    std::string& out_;
    const Spill& spill_;
    // Eight bytes past the end: spaces are written eight at once.
    char buffer_[kSpillBytes + 8];
    char* const end_ = buffer_ + kSpillBytes;
    char* at_ = buffer_;
    char* line_ = buffer_;
    int unwinding_ = std::uncaught_exceptions();
};

inline void TextOut::Spaces(std::size_t n) {
    while (n > 0) {
        if (at_ == end_) {
            MakeRoom();
        }
        const std::size_t run = std::min(n, static_cast<std::size_t>(end_ - at_));
        // Eight at once, then back to the run's end: the slack past the
        // buffer's end takes what is written over.
        for (char* stop = at_ + run; at_ < stop; at_ += 8) {
            std::memcpy(at_, "        ", 8);
        }
        at_ -= (8 - run % 8) % 8;
        n -= run;
    }
}

inline void TextOut::RightInt(std::int64_t n, std::size_t width) {
    const std::uint64_t u = number_parts::AbsOf(n);
    const std::size_t digits = DecimalDigits(u);
    const std::size_t chars = digits + (n < 0 ? 1 : 0);
    if (width > chars) {
        Spaces(width - chars);
    }
    Room(kNumber);
    if (n < 0) {
        *at_++ = '-';
    }
    Unsigned(u, digits);
}

inline void TextOut::RightMhz(std::int64_t hz, std::size_t width) {
    const std::uint64_t h = number_parts::AbsOf(hz);
    const std::uint64_t whole = h / 1'000'000;
    const auto fraction = static_cast<std::uint32_t>(h % 1'000'000);
    const std::size_t places = number_parts::Places(fraction);
    const std::size_t digits = DecimalDigits(whole);
    const std::size_t chars = digits + (places > 0 ? 1 + places : 0) + (hz < 0 ? 1 : 0);
    if (width > chars) {
        Spaces(width - chars);
    }
    Room(kNumber);
    if (hz < 0) {
        *at_++ = '-';
    }
    Unsigned(whole, digits);
    if (places > 0) {
        *at_++ = '.';
        std::uint32_t shown = number_parts::ShownDecimals(fraction, places);
        for (char* end = at_ + places; end > at_; shown /= 10) {
            *--end = static_cast<char>('0' + shown % 10);
        }
        at_ += places;
    }
}

// The `digits` digits of u: each block of eight below the leading ones at
// once (a frequency in hertz has one), the leading ones, few, two at a
// time from the last back.
inline void TextOut::Unsigned(std::uint64_t u, std::size_t digits) {
    char* end = at_ + digits;
    while (u >= 100'000'000) {
        std::uint64_t block =
            number_parts::EightDigits(static_cast<std::uint32_t>(u % 100'000'000));
        if constexpr (std::endian::native == std::endian::big) {
            block = __builtin_bswap64(block);
        }
        end -= 8;
        std::memcpy(end, &block, 8);
        u /= 100'000'000;
    }
    auto n = static_cast<std::uint32_t>(u);
    while (n >= 100) {
        end -= 2;
        std::memcpy(end, number_parts::kPairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (n >= 10) {
        std::memcpy(end - 2, number_parts::kPairs + 2 * n, 2);
    } else {
        *(end - 1) = static_cast<char>('0' + n);
    }
    at_ += digits;
}

}  // namespace tessmark::writer
