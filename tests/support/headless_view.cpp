// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/headless_view.h"

#include <algorithm>

#include "engine/classic/readout.h"
#include "engine/common/number_text.h"

namespace tessmark {

using classic::FormatReadout;
using classic::ReadoutTexts;

// Imitates a toolkit scroll bar and records what the calculator shows. The three scroll setters
// end in MoveTo, which clamps the position and calls back into the calculator only when it really
// changes. ShowFreqs reads the attached calculator's state, so Attach must come first.
void HeadlessView::MoveTo(std::int16_t pos) {
    pos = std::clamp(pos, scrollMin, scrollMax);
    if (pos == scrollPos) {
        return;
    }
    // Stored before the callback, so calls the calculator makes back into the view see the new
    // position, and setting the same one again ends the recursion.
    scrollPos = pos;
    ++scrollChanges;
    if (calc_ != nullptr) {
        calc_->ChanScrollChanged(pos);
    }
}

void HeadlessView::SetChanScrollMin(std::int16_t min) {
    scrollMin = min;
    // Keeps min <= max, which std::clamp requires.
    scrollMax = std::max(scrollMax, min);
    MoveTo(scrollPos);
}

void HeadlessView::SetChanScrollMax(std::int16_t max) {
    scrollMax = max;
    scrollMin = std::min(scrollMin, max);
    MoveTo(scrollPos);
}

void HeadlessView::SetChanScrollPos(std::int16_t pos) {
    MoveTo(pos);
}

void HeadlessView::ShowFreqs(double DLFreq, double ULFreq) {
    ++showFreqsCalls;
    const CalcState& s = calc_->State();
    const std::string& sep = calc_->DecimalSeparator();
    shownDLFreq = DLFreq;
    shownULFreq = ULFreq;
    const ReadoutTexts shown = FormatReadout(s.BandName, DLFreq, ULFreq, sep);
    tdd = shown.tdd;
    dlText = shown.dlText;
    ulText = shown.ulText;
    duplexLabel = shown.duplexLabel;
    dlBox = ChannelText(s.DLChan);
    ulBox = ChannelText(s.ULChan);
    uplinkBoxFocused = s.ULActive != 0;
}

void HeadlessView::ShowChannelInBox(bool uplinkBox, std::int32_t channel) {
    (uplinkBox ? ulBox : dlBox) = ChannelText(channel);
    uplinkBoxFocused = uplinkBox;
}

}  // namespace tessmark
