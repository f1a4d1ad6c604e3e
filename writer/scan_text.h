// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a long list made straight into a buffer of its own: numbers
// written eight digits at once or two at a time, right-aligned cells
// padded in front, and the buffer handed to the output (and on to its
// spill) a chunk at a time. B46's 7,750 lines cost what the column lists
// spend on a few hundred; the scan writers and their test hold both
// equal.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace tessmark::writer {

// Where a long list's text goes as it is made: called with each buffer's
// worth (kSpillBytes) as it fills, it writes the text on, so that B46's
// 7,750 channels never sit in memory at once, nor in a string that grows
// and copies itself on the way. Without one, it all stays in the string.
using Spill = std::function<void(std::string_view)>;
inline constexpr std::size_t kSpillBytes = 16 * 1024;

namespace scan_text {

// Whether a list's next entry names what the last did: the same view of
// the catalogue's name, mostly, so compared by place first.
inline bool SameView(std::string_view a, std::string_view b) {
    return a.data() != nullptr && ((a.data() == b.data() && a.size() == b.size()) || a == b);
}

// The characters of a number not below 0: compared, not divided.
inline std::size_t Digits(std::uint64_t n) {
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

// The decimals a fraction of a megahertz (below 1,000,000 Hz) shows once
// its trailing zeros are dropped: coarsest first, as channels mostly sit
// on 100 kHz. Each divisor is a constant, which the compiler makes a
// multiplication: a division costs a line of text as much again.
inline std::size_t Places(std::uint64_t fraction) {
    const auto f = static_cast<std::uint32_t>(fraction);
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

// The characters of a frequency in exact MHz: "5150.1", "3300".
inline std::size_t MhzChars(std::int64_t hz) {
    const std::uint64_t h =
        hz < 0 ? ~static_cast<std::uint64_t>(hz) + 1 : static_cast<std::uint64_t>(hz);
    const std::size_t places = Places(h % 1'000'000);
    return Digits(h / 1'000'000) + (places > 0 ? 1 + places : 0) + (hz < 0 ? 1 : 0);
}

class Lines {
  public:
    Lines(std::string& out, const Spill& spill) : out_(out), spill_(spill) {}
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
    ~Lines() { Flush(); }

    // After each line: room for the next, the longest a line of these
    // writers makes but for its names, which Text makes room for itself.
    void EndLine() {
        if (at_ + kLine > buffer_ + sizeof buffer_) {
            Flush();
        }
    }
    // The text so far goes on: what was put in the string before these
    // lines first, then the buffer itself, not copied.
    void Flush() {
        const std::string_view made(buffer_, static_cast<std::size_t>(at_ - buffer_));
        at_ = buffer_;
        if (!spill_) {
            out_.append(made);
            return;
        }
        if (!out_.empty()) {
            spill_(out_);
            out_.clear();
        }
        if (!made.empty()) {
            spill_(made);
        }
    }

    void Text(std::string_view t) {
        const std::size_t n = t.size();
        if (n > kLine / 2) {  // a long name goes straight out
            Flush();
            out_.append(t);  // spilled before the buffer's next text
            return;
        }
        // Short texts, most of a line's, in two overlapping words: a call
        // to memcpy costs more than the copy.
        const char* from = t.data();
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
    void Char(char c) { *at_++ = c; }
    void Spaces(std::size_t n) {
        // Eight at once, then on by n: what is past n is written over.
        for (char* end = at_ + n; at_ < end; at_ += 8) {
            std::memcpy(at_, "        ", 8);
        }
        at_ -= (8 - n % 8) % 8;
    }
    void Number(std::int64_t n) { RightNumber(n, 0); }
    void Mhz(std::int64_t hz) { RightMhz(hz, 0); }
    // Right-aligned in `width` characters (or as wide as it is).
    void RightNumber(std::int64_t n, std::size_t width) {
        const std::uint64_t u = AbsOf(n);
        const std::size_t digits = Digits(u);
        Pad(digits + (n < 0 ? 1 : 0), width);
        if (n < 0) {
            *at_++ = '-';
        }
        Unsigned(u, digits);
    }
    void RightMhz(std::int64_t hz, std::size_t width) {
        const std::uint64_t h = AbsOf(hz);
        const std::uint64_t whole = h / 1'000'000;
        const auto fraction = static_cast<std::uint32_t>(h % 1'000'000);
        const std::size_t places = Places(fraction);
        const std::size_t digits = Digits(whole);
        Pad(digits + (places > 0 ? 1 + places : 0) + (hz < 0 ? 1 : 0), width);
        if (hz < 0) {
            *at_++ = '-';
        }
        Unsigned(whole, digits);
        if (places > 0) {
            *at_++ = '.';
            std::uint32_t shown = ShownDecimals(fraction, places);
            for (char* end = at_ + places; end > at_; shown /= 10) {
                *--end = static_cast<char>('0' + shown % 10);
            }
            at_ += places;
        }
    }

  private:
    static constexpr std::size_t kLine = 512;

    static std::uint64_t AbsOf(std::int64_t n) {
        return n < 0 ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
    }
    void Pad(std::size_t chars, std::size_t width) { Spaces(width > chars ? width - chars : 0); }
    // The eight decimal digits of n (below 10^8) as ASCII, the first in
    // the lowest byte: halves, pairs and digits split in lanes of one
    // 64-bit word, by multiplications in place of divisions. Eight digits
    // cost what two cost by pairs.
    static std::uint64_t EightDigits(std::uint32_t n) {
        const std::uint64_t halves = (n / 10'000) | (std::uint64_t{n % 10'000} << 32);
        const std::uint64_t highPairs = ((halves * 10'486) >> 20) & 0x0000'007F'0000'007FULL;
        const std::uint64_t pairs = highPairs | ((halves - highPairs * 100) << 16);
        const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F'000F'000F'000FULL;
        return (tens | ((pairs - tens * 10) << 8)) + 0x3030'3030'3030'3030ULL;
    }
    // The `digits` digits of u, written on: each block of eight below the
    // leading ones at once (a frequency in hertz has one), the leading
    // ones, few, two at a time from the last back.
    void Unsigned(std::uint64_t u, std::size_t digits) {
        char* end = at_ + digits;
        while (u >= 100'000'000) {
            std::uint64_t block = EightDigits(static_cast<std::uint32_t>(u % 100'000'000));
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
            std::memcpy(end, kPairs + 2 * (n % 100), 2);
            n /= 100;
        }
        if (n >= 10) {
            std::memcpy(end - 2, kPairs + 2 * n, 2);
        } else {
            *(end - 1) = static_cast<char>('0' + n);
        }
        at_ += digits;
    }

    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";

    std::string& out_;
    const Spill& spill_;
    char buffer_[kSpillBytes];
    char* at_ = buffer_;
};

}  // namespace scan_text

}  // namespace tessmark::writer
