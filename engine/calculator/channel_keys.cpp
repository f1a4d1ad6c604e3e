// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/calculator/channel_keys.h"

namespace tessmark {

// Only digits depend on the text length, so a full box can still be committed, stepped or
// shortened with Backspace.
ChannelKey ClassifyChannelKey(std::uint16_t code, std::size_t activeTextLength) {
    switch (code) {
        case 13:
            return ChannelKey::Commit;
        case '+':
        case '=':
            return ChannelKey::StepUp;
        case '-':
            return ChannelKey::StepDown;
        case 8:
            return ChannelKey::Edit;
        default:
            break;
    }
    if (code >= '0' && code <= '9') {
        // A digit typed after five characters goes in, one typed after six is dropped, so typing
        // alone cannot get past 999999.
        return activeTextLength < kMaxChannelDigits ? ChannelKey::Edit : ChannelKey::Discard;
    }
    switch (code) {
        case 'T':
        case 't':
            return ChannelKey::Top;
        case 'B':
        case 'b':
            return ChannelKey::Bottom;
        default:
            return ChannelKey::Discard;
    }
}

}  // namespace tessmark
