// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/text_out.h"

#include <algorithm>
#include <bit>

namespace tessmark::writer {

// Hands buffered text on in the order it was made, to the spill if one is set, else onto the
// string; an empty `Spill` tests false and so means the string.
const Spill TextOut::kNoSpill;

void TextOut::Flush() {
    const std::string_view made(buffer_, static_cast<std::size_t>(at_ - buffer_));
    // Reset before `Hand`, so text is not handed on twice if that throws; the bytes stay intact
    // for `made`.
    at_ = buffer_;
    line_ = buffer_;
    Hand(made);
}

void TextOut::MakeRoom() {
    const auto kept = static_cast<std::size_t>(at_ - line_);
    if (line_ == buffer_ || kept > kSpillBytes / 2) {
        Flush();
        return;
    }
    Hand(std::string_view(buffer_, static_cast<std::size_t>(line_ - buffer_)));
    // The ranges can overlap when the line starts less than `kept` bytes in.
    std::memmove(buffer_, line_, kept);
    line_ = buffer_;
    at_ = buffer_ + kept;
}

void TextOut::Hand(std::string_view made) {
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

void TextOut::Long(std::string_view t) {
    MakeRoom();
    // With 7,000 bytes kept, 9,384 are free: a 10,000-byte text needs the line flushed too, then
    // fits.
    if (t.size() > static_cast<std::size_t>(end_ - at_)) {
        Flush();
    }
    if (t.size() <= static_cast<std::size_t>(end_ - at_)) {
        Copy(t.data(), t.size());
    } else if (spill_) {
        // The flush above has emptied `out_` and the buffer, so order holds.
        spill_(t);
    } else {
        out_.append(t);
    }
}

}  // namespace tessmark::writer
