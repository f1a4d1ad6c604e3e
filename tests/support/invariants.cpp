// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/invariants.h"

#include <algorithm>

#include "engine/classic/catalogue.h"
#include "engine/common/number_text.h"
#include "tests/support/headless_view.h"

namespace tessmark::testing {

using classic::HasPairedChannels;

namespace {

// Judges a calculator's state and display in two ways, and returns the problems as texts so that
// the caller decides how to fail. InvariantViolations checks the state and the shown texts against
// each other. DifferencesFromFreshRun replays the band, box and channel on a new headless
// calculator and compares the displays. ShownBy puts a HeadlessView into the form that both take.
int FirstPosition(const std::vector<std::int32_t>& list, std::int32_t chan) {
    const auto it = std::find(list.begin(), list.end(), chan);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

Shown ShownBy(const HeadlessView& v) {
    // Filled by position, so the order must match the members of Shown. The last value is
    // boxesEdited: the headless boxes hold only what the calculator put there, so they are
    // compared as well.
    return {v.dlBox,           v.ulBox,
            v.scrollPos,       v.dlText,
            v.ulText,          v.chanSpacingCaption,
            v.channelFrame,    v.bandStartCaption,
            v.bandStopCaption, false};
}

std::vector<std::string> InvariantViolations(const CalcState& s, const Shown& shown,
                                             const std::string& sep) {
    std::vector<std::string> v;
    const auto fail = [&v](std::string what) { v.push_back(std::move(what)); };
    const bool paired = HasPairedChannels(s.RadioFormat);
    if (s.DLChanList.empty()) {
        fail("empty downlink list");
        // Returns early because the later checks look for the active channel in this list; the
        // same goes for uplink and downlink lists of different lengths.
        return v;
    }
    if (paired && s.ULChanList.size() != s.DLChanList.size()) {
        fail("uplink list length differs");
        return v;
    }
    if (s.ULActive != 0 && !paired) {
        fail("uplink box active in " + s.RadioFormat);
    }
    const auto& list = s.ULActive != 0 ? s.ULChanList : s.DLChanList;
    const std::int32_t active = s.ULActive != 0 ? s.ULChan : s.DLChan;
    // The first match is the expected scroll position, so if a channel occurs twice in the list,
    // the later position is reported as wrong.
    const int position = FirstPosition(list, active);
    if (position < 0) {
        fail("active channel " + ChannelText(active) + " not in the active list");
    } else if (shown.scrollPos != position) {
        fail("scroll position " + std::to_string(shown.scrollPos) + " is not " +
             std::to_string(position));
    }
    const std::int32_t last = s.ULActive != 0 ? s.LastULChan : s.LastDLChan;
    // Holds after a rejected entry too: the channel typed must not stay in the state unless it was
    // shown.
    if (active != last) {
        fail("active channel " + ChannelText(active) + " is not the last shown " +
             ChannelText(last));
    }
    if (!shown.boxesEdited) {
        if (shown.dlBox != ChannelText(s.LastDLChan)) {
            fail("downlink box shows " + shown.dlBox + ", last shown " + ChannelText(s.LastDLChan));
        }
        if (shown.ulBox != ChannelText(s.LastULChan)) {
            fail("uplink box shows " + shown.ulBox + ", last shown " + ChannelText(s.LastULChan));
        }
    }
    const auto start = ParseGeneralText(shown.bandStart, sep);
    const auto stop = ParseGeneralText(shown.bandStop, sep);
    const auto dl = ParseGeneralText(shown.dlText, sep);
    const auto ul = ParseGeneralText(shown.ulText, sep);
    // All four texts must parse before the range check below can dereference them.
    if (!start || !stop || !dl || !ul) {
        fail("a number text does not read back: " + shown.bandStart + " " + shown.bandStop + " " +
             shown.dlText + " " + shown.ulText);
        return v;
    }
    // The readout is rounded to at most 4 decimals; the edges are exact.
    constexpr double kRounding = 0.00005;
    // A value rounded to 4 decimals is off by at most half of 0.0001, so a channel exactly on a
    // band edge may read 0.00005 beyond it.
    for (double f : {*dl, *ul}) {
        if (f < *start - kRounding || f > *stop + kRounding) {
            fail("frequency " + GeneralText(f, ".") + " outside " + shown.bandStart + " to " +
                 shown.bandStop);
        }
    }
    return v;
}

std::vector<std::string> DifferencesFromFreshRun(const CalcState& s, const Shown& shown,
                                                 const std::string& sep) {
    std::vector<std::string> d;
    HeadlessCalculator headless(sep);
    HeadlessView& view = headless.view;
    Calculator& fresh = headless.calc;
    // The order matters: choosing the band sets up the channel lists, the click picks the active
    // box, and the commit goes to that box. The fresh calculator uses the same separator, or equal
    // numbers would differ as text.
    fresh.ChooseBand(s.RadioFormat, s.BandName);
    fresh.ClickChannelBox(s.ULActive != 0);
    fresh.CommitChannel(ChannelText(s.ULActive != 0 ? s.ULChan : s.DLChan));
    const auto expect = [&d](const char* what, const std::string& got, const std::string& want) {
        if (got != want) {
            d.push_back(std::string(what) + " shows \"" + got + "\", a fresh run \"" + want + "\"");
        }
    };
    expect("lblFwdFreq", shown.dlText, view.dlText);
    expect("lblRevFreq", shown.ulText, view.ulText);
    expect("lblChSpc", shown.spacingText, view.chanSpacingCaption);
    expect("frmChannel", shown.channelFrame, view.channelFrame);
    expect("lblBandStart", shown.bandStart, view.bandStartCaption);
    expect("lblBandStop", shown.bandStop, view.bandStopCaption);
    // Formats with one channel number keep the uplink channel of an earlier
    // paired band; only paired formats own it.
    const bool paired = HasPairedChannels(s.RadioFormat);
    // The numbers are compared apart from the boxes, so a wrong pair is found even while the boxes
    // hold edited text.
    if (fresh.State().DLChan != s.DLChan || (paired && fresh.State().ULChan != s.ULChan)) {
        d.push_back("channel pair " + ChannelText(s.DLChan) + "/" + ChannelText(s.ULChan) +
                    ", a fresh run " + ChannelText(fresh.State().DLChan) + "/" +
                    ChannelText(fresh.State().ULChan));
    }
    // Edited boxes hold typed text that has not been committed, which a fresh run cannot
    // reproduce.
    if (!shown.boxesEdited) {
        expect("txtChan", shown.dlBox, view.dlBox);
        if (paired) {
            expect("txtULChan", shown.ulBox, view.ulBox);
        }
    }
    return d;
}

}  // namespace tessmark::testing
