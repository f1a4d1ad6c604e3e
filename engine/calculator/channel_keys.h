// SPDX-License-Identifier: GPL-3.0-or-later
// What a key pressed in a channel box does, by its character code. Both
// boxes share this table; the first matching row decides.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tessmark {

enum class ChannelKey {
    Commit,    // Enter: commit the active box
    StepUp,    // + or =
    StepDown,  // -
    Top,       // T or t: last list entry
    Bottom,    // B or b: first list entry
    Edit,      // Backspace, or a digit while the active box has room: the box handles it
    Discard,   // everything else, a seventh digit included
};

inline constexpr std::size_t kMaxChannelDigits = 6;

// `activeTextLength` is the length of the active box's text (the box last
// clicked, which need not be the box that has the focus).
ChannelKey ClassifyChannelKey(std::uint16_t code, std::size_t activeTextLength);

}  // namespace tessmark
