// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/calculator/calculator.h"

#include "engine/classic/band_plans.h"
#include "engine/classic/catalogue.h"
#include "engine/classic/readout.h"
#include "engine/common/number_text.h"

namespace tessmark {

using classic::BandNumbers;
using classic::BandRef;
using classic::BandRow;
using classic::ChannelPlan;
using classic::Conversion;
using classic::FindBand;
using classic::HasPairedChannels;
using classic::PlanOf;
using classic::SpacingText;

namespace {

// The plan of the format and band the window selects (none for a pair the
// catalogue lacks).
std::optional<BandRow> PlanOfSelection(const CalcState& state) {
    // The lookup goes by band name alone, so the format is compared as well. A band name that
    // belongs to another format gives no plan, the same as an unknown name.
    const BandRef* band = FindBand(state.BandName);
    if (band == nullptr || band->format != state.RadioFormat) {
        return std::nullopt;
    }
    return PlanOf(*band);
}

}  // namespace

// Only a reference to the view is kept, so the view must outlive the calculator.
Calculator::Calculator(CalcView& view, std::string decimalSeparator)
    : view_(view), separator_(std::move(decimalSeparator)) {}

void Calculator::UpdateBand() {
    if (!SetupBand()) {
        return;
    }
    // Needed although SetupBand may already have run it through the scroll bar: a bar that already
    // stood at 0 raises no Change, and the new band would then stay unshown.
    CalcFreq();
    view_.DrawSpectrum();
}

std::optional<BandSetup> Calculator::SetupBand() {
    const auto row = PlanOfSelection(state_);
    if (!row) {
        return std::nullopt;
    }
    ChannelPlan plan = BuildChannelPlan(*row);
    BandSetup setup;
    setup.ValidChanText = plan.ValidChanText;
    setup.BandStart = plan.BandStart;
    setup.BandStop = plan.BandStop;

    // The channel lists go into the state before the scroll bar is touched, because a Change
    // raised by the setters below reads them through ActiveList.
    SetValidChan(setup.ValidChanText);
    state_.DLChanList = std::move(plan.DLChanList);
    if (plan.ULChanList) {
        // For a format with one channel number the previous uplink list stays in place. It is not
        // read then, because ChooseBand has set ULActive to 0 for such a format.
        state_.ULChanList = std::move(*plan.ULChanList);
    }
    view_.SetBandStartCaption(GeneralText(setup.BandStart, separator_));
    view_.SetBandStopCaption(GeneralText(setup.BandStop, separator_));

    // Each of these may raise the scroll bar's Change, which already runs
    // CalcFreq for the new band (with its new lists and name).
    view_.SetChanScrollMin(0);
    // Positions count from 0, so a list of 124 channels gives a maximum of 123. The list must not
    // be empty, here and where entry 0 is read below, and its last position must fit 16 bits.
    view_.SetChanScrollMax(static_cast<std::int16_t>(state_.DLChanList.size() - 1));
    view_.SetChanScrollPos(0);

    // Set directly, since a bar that did not move has selected nothing. Taking entry 0 of both
    // lists keeps the two channels on one carrier.
    state_.DLChan = state_.DLChanList[0];
    if (HasPairedChannels(state_.RadioFormat)) {
        state_.ULChan = state_.ULChanList[0];
    }
    return setup;
}

std::optional<FreqResult> Calculator::CalcFreq() {
    FreqResult result;
    // Membership in the list is checked before anything is converted or shown, so a rejected
    // channel leaves the captions, the other link's channel and the last shown channels as they
    // were.
    const std::int16_t index = FindChanIndex();
    if (index == -1) {
        InvalidChannel();
        return std::nullopt;
    }
    const auto row = PlanOfSelection(state_);
    if (!row) {
        return std::nullopt;
    }
    const bool uplinkActive = state_.ULActive != 0;
    const Conversion c = ConvertChannel(*row, ActiveChan(), uplinkActive);
    result.DLFreq = c.DLFreq;
    result.ULFreq = c.ULFreq;
    result.ChanSpacing = c.ChanSpacing;
    // The link that was not typed follows the active one: with the uplink box active the downlink
    // channel is overwritten, otherwise the uplink channel.
    if (c.partnerChan && HasPairedChannels(state_.RadioFormat)) {
        (uplinkActive ? state_.DLChan : state_.ULChan) = *c.partnerChan;
    }

    view_.SetChanSpacingCaption(SpacingText(result.ChanSpacing, separator_));
    // Recorded after the partner channel is set, so both values belong to the carrier being shown
    // and InvalidChannel can fall back on either.
    state_.LastDLChan = state_.DLChan;
    state_.LastULChan = state_.ULChan;
    view_.ShowFreqs(result.DLFreq, result.ULFreq);
    // Raises Change (and one more identical run) only if the position moves.
    view_.SetChanScrollPos(FindChanIndex());
    return result;
}

std::int16_t Calculator::FindChanIndex() const {
    const std::vector<std::int32_t>& list = ActiveList();
    const std::int32_t chan = ActiveChan();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == chan) {
            return static_cast<std::int16_t>(i);
        }
    }
    return -1;
}

void Calculator::SetValidChan(const std::string& text) {
    view_.SetChannelFrameCaption("Channel (valid chan: " + text + ")");
}

// Restores only the active link, as a rejected entry never reached the other one. With 7 last
// shown and an unlisted 5000 committed, DLChan goes from 7 to 5000 and back to 7.
void Calculator::InvalidChannel() {
    view_.WarnInvalidChannel();
    const bool uplink = state_.ULActive != 0;
    if (uplink) {
        state_.ULChan = state_.LastULChan;
    } else {
        state_.DLChan = state_.LastDLChan;
    }
    view_.ShowChannelInBox(uplink, ActiveChan());
}

// Format and band must both be in the state before UpdateBand, which looks up the plan from the
// pair. Going from one paired format to another keeps the active box.
void Calculator::ChooseBand(std::string_view format, std::string_view band) {
    state_.RadioFormat = std::string(format);
    if (HasPairedChannels(format)) {
        state_.BandNumList = BandNumbers(format);
    } else {
        // Otherwise ActiveList would go on giving an uplink list that this format does not fill.
        state_.ULActive = 0;
    }
    state_.BandName = std::string(band);
    UpdateBand();
}

std::optional<FreqResult> Calculator::ChanScrollChanged(int position) {
    const std::vector<std::int32_t>& list = ActiveList();
    // Before the first band is set up the scroll bar has no list behind it.
    if (position < 0 || static_cast<std::size_t>(position) >= list.size()) {
        return std::nullopt;
    }
    ActiveChanRef() = list[static_cast<std::size_t>(position)];
    return CalcFreq();
}

std::optional<FreqResult> Calculator::CommitChannel(std::string_view boxText) {
    if (boxText.empty()) {
        view_.ShowChannelInBox(state_.ULActive != 0, ActiveChan());
        return std::nullopt;
    }
    // Only pasting can bring anything but digits into a box; such a text, or
    // a number beyond 32 bits, is an invalid channel like any other.
    const auto channel = ParseChannelText(boxText);
    if (!channel) {
        InvalidChannel();
        return std::nullopt;
    }
    // Stored before it is checked, because CalcFreq works on the state; if the list lacks the
    // number, InvalidChannel puts the old one back.
    ActiveChanRef() = *channel;
    return CalcFreq();
}

void Calculator::ClickChannelBox(bool uplinkBox) {
    // The uplink box is shown only for the formats with paired channels.
    if (uplinkBox && !HasPairedChannels(state_.RadioFormat)) {
        return;
    }
    state_.ULActive = uplinkBox ? 1 : 0;
}

// Only moves the bar; the Change event does the conversion. At the last position nothing is set,
// so there is just the beep.
void Calculator::StepUp() {
    const std::int16_t pos = view_.ChanScrollPos();
    if (pos < view_.ChanScrollMax()) {
        view_.SetChanScrollPos(static_cast<std::int16_t>(pos + 1));
    } else {
        view_.Beep();
    }
}

void Calculator::StepDown() {
    const std::int16_t pos = view_.ChanScrollPos();
    if (pos > 0) {
        view_.SetChanScrollPos(static_cast<std::int16_t>(pos - 1));
    } else {
        view_.Beep();
    }
}

void Calculator::StepTop() {
    view_.SetChanScrollPos(view_.ChanScrollMax());
    // Shows the carrier again even if the bar was already at the end and raised no Change. If it
    // did move, this run repeats the same result.
    CalcFreq();
}

void Calculator::StepBottom() {
    view_.SetChanScrollPos(0);
    CalcFreq();
}

std::int32_t Calculator::ActiveChan() const {
    return state_.ULActive != 0 ? state_.ULChan : state_.DLChan;
}

// Must choose the link by the same test as ActiveChan and ActiveList, or a channel would be
// checked against the other link's list.
std::int32_t& Calculator::ActiveChanRef() {
    return state_.ULActive != 0 ? state_.ULChan : state_.DLChan;
}

const std::vector<std::int32_t>& Calculator::ActiveList() const {
    return state_.ULActive != 0 ? state_.ULChanList : state_.DLChanList;
}

}  // namespace tessmark
