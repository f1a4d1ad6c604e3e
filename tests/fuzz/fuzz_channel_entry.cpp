// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes committed with Enter in either channel box of any band: the
// result is a calculation of a listed channel, or the warning with the last
// shown channel restored and the readout unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/classic/catalogue.h"
#include "engine/common/number_text.h"
#include "tests/support/headless_view.h"
#include "tests/support/invariants.h"

namespace {

// Commits one fuzzed text to a headless calculator and aborts through Fail when the outcome breaks
// a rule. The first three bytes pick the band, the decimal separator, the box and the starting
// channel; the rest is the text. The state and the view are copied before the commit, and the
// result is then judged as empty, accepted or rejected text.
[[noreturn]] void Fail(const std::string& what, const std::string& band, const std::string& text) {
    std::cerr << "FAULT in " << band << " committing \"" << text << "\": " << what << '\n';
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Three bytes are the header, so a text of length zero is still a case to run.
    if (size < 3) {
        return 0;
    }
    const auto& bands = tessmark::classic::AllBands();
    const tessmark::classic::BandRef& band = bands[data[0] % bands.size()];
    tessmark::HeadlessCalculator headless((data[1] & 2) ? "," : ".");
    tessmark::HeadlessView& view = headless.view;
    tessmark::Calculator& calc = headless.calc;
    calc.ChooseBand(band.format, band.band);
    calc.ClickChannelBox((data[1] & 1) != 0);
    // Start from some listed channel, so the restore has something to show.
    view.SetChanScrollPos(static_cast<std::int16_t>(data[2] % calc.ActiveList().size()));
    const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

    const tessmark::CalcState before = calc.State();
    // A copy, because view itself changes during the commit.
    const tessmark::HeadlessView shownBefore = view;
    const auto result = calc.CommitChannel(text);
    const tessmark::CalcState& after = calc.State();
    // Read from the state rather than from data[1], so the checks follow the box that is really
    // active.
    const bool uplink = after.ULActive != 0;
    const auto parsed = tessmark::ParseChannelText(text);
    const auto& list = calc.ActiveList();
    const bool listed = parsed && std::find(list.begin(), list.end(), *parsed) != list.end();

    // Handled first: empty text gives no result, like a rejection, yet must not raise the warning
    // that a rejection requires.
    if (text.empty()) {
        if (result || view.warnings != 0 ||
            (uplink ? view.ulBox : view.dlBox) != tessmark::ChannelText(calc.ActiveChan())) {
            Fail("an empty box must get its channel back, without a warning", band.band, text);
        }
        return 0;
    }
    if (result.has_value() != listed) {
        Fail(listed ? "a listed channel was refused" : "an unlisted text was calculated", band.band,
             text);
    }
    const auto problems = tessmark::testing::InvariantViolations(
        after, tessmark::testing::ShownBy(view), calc.DecimalSeparator());
    if (!problems.empty()) {
        Fail(problems.front(), band.band, text);
    }
    if (result) {
        const auto diff = tessmark::testing::DifferencesFromFreshRun(
            after, tessmark::testing::ShownBy(view), calc.DecimalSeparator());
        if (!diff.empty() || view.warnings != 0 || calc.ActiveChan() != *parsed) {
            Fail(diff.empty() ? "wrong channel shown" : diff.front(), band.band, text);
        }
        return 0;
    }
    // showFreqsCalls is compared as well as the texts, so a needless redraw of the same values
    // also counts as a change.
    if (view.warnings != 1 || after.DLChan != before.DLChan || after.ULChan != before.ULChan ||
        view.dlText != shownBefore.dlText || view.ulText != shownBefore.ulText ||
        view.chanSpacingCaption != shownBefore.chanSpacingCaption ||
        view.scrollPos != shownBefore.scrollPos ||
        view.showFreqsCalls != shownBefore.showFreqsCalls) {
        Fail("the rejection changed the display or did not warn once", band.band, text);
    }
    return 0;
}
