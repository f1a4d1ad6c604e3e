// SPDX-License-Identifier: GPL-3.0-or-later
// A sequence of user actions on the engine: after every action the state
// invariants hold and the display equals a fresh run of the same band and
// channel.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/classic/catalogue.h"
#include "tests/support/headless_view.h"
#include "tests/support/invariants.h"

namespace {

// Turns the fuzzer's bytes into a random walk of user actions on one calculator and checks it
// after each step. The loop draws an action, applies it with arguments drawn from the same bytes,
// and appends it to a log. It then checks the state invariants and compares the display with a
// fresh calculator given the same band and channel, so a leftover from an earlier action shows up.
// The first problem aborts the run and prints the log as the way to repeat it.
enum Action {
    kFormat,
    kBandOption,
    kBandScroll,
    kClickBox,
    kType,
    kStepUp,
    kStepDown,
    kTop,
    kBottom,
    kChannelScroll,
    // Has to stay last: the draw below ends at kActionCount - 1, so an action added after it would
    // never run.
    kActionCount
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // Uses the default separator \".\", which the checks at the end of the loop must be given too,
    // or the number texts would not read back.
    tessmark::HeadlessCalculator headless;
    tessmark::HeadlessView& view = headless.view;
    tessmark::Calculator& calc = headless.calc;
    calc.ChooseBand("GSM", "P-GSM 900");  // the start-up choice
    std::string log = "start";
    // Index into RadioFormats() that has to follow the format last chosen, because the band
    // actions take their names from it.
    int format = 1;
    while (in.remaining_bytes() > 0) {
        const auto action =
            static_cast<Action>(in.ConsumeIntegralInRange<int>(0, kActionCount - 1));
        // Looked up before the switch, so it is the format in force when the action starts;
        // kFormat makes its own lookup after changing the index.
        const auto& info = tessmark::classic::RadioFormats()[static_cast<std::size_t>(format)];
        switch (action) {
            case kFormat: {
                format = in.ConsumeIntegralInRange<int>(0, 4);
                const auto& f = tessmark::classic::RadioFormats()[static_cast<std::size_t>(format)];
                // A format with numbered bands starts at band 1, the others at their first option
                // caption.
                const std::string first = f.numberedBands
                                              ? tessmark::classic::NumberedBandName(f.name, 1)
                                              : tessmark::classic::BandOptionCaptions(f.name)[0];
                calc.ChooseBand(f.name, first);
                log += " | format " + std::string(f.name);
                break;
            }
            case kBandOption: {
                const int i =
                    in.ConsumeIntegralInRange<int>(0, tessmark::classic::kBandOptionCount - 1);
                const std::string caption =
                    tessmark::classic::BandOptionCaptions(info.name)[static_cast<std::size_t>(i)];
                if (!caption.empty()) {  // hidden options cannot be clicked
                    calc.ChooseBand(info.name, caption);
                    log += " | band " + caption;
                }
                break;
            }
            case kBandScroll: {
                const auto numbers = tessmark::classic::BandNumbers(info.name);
                if (!numbers.empty()) {
                    // The drawn value counts from 1 like a scroll bar, hence the v - 1 when
                    // indexing; the emptiness test keeps the range from becoming 1 to 0.
                    const int v =
                        in.ConsumeIntegralInRange<int>(1, static_cast<int>(numbers.size()));
                    const std::string name = tessmark::classic::NumberedBandName(
                        info.name, numbers[static_cast<std::size_t>(v - 1)]);
                    calc.ChooseBand(info.name, name);
                    log += " | band " + name;
                }
                break;
            }
            case kClickBox: {
                const bool uplink = in.ConsumeBool();
                calc.ClickChannelBox(uplink);
                log += uplink ? " | click UL" : " | click DL";
                break;
            }
            case kType: {
                const std::string text = in.ConsumeRandomLengthString(12);
                // The result is ignored on purpose: a rejected text is a normal outcome, and the
                // checks below must hold after it as well.
                calc.CommitChannel(text);
                log += " | enter \"" + text + "\"";
                break;
            }
            case kStepUp:
                calc.StepUp();
                log += " | +";
                break;
            case kStepDown:
                calc.StepDown();
                log += " | -";
                break;
            case kTop:
                calc.StepTop();
                log += " | T";
                break;
            case kBottom:
                calc.StepBottom();
                log += " | B";
                break;
            case kChannelScroll: {
                // The upper limit is read at each draw because it changes with the band and the
                // active box.
                const int p = in.ConsumeIntegralInRange<int>(0, view.ChanScrollMax());
                view.SetChanScrollPos(static_cast<std::int16_t>(p));  // the user drags sbFreq
                log += " | scroll " + std::to_string(p);
                break;
            }
            // Never drawn; it only makes the switch cover the whole enum.
            case kActionCount:
                break;
        }
        auto problems = tessmark::testing::InvariantViolations(
            calc.State(), tessmark::testing::ShownBy(view), ".");
        const auto diff = tessmark::testing::DifferencesFromFreshRun(
            calc.State(), tessmark::testing::ShownBy(view), ".");
        // Invariant violations come first in the joined list, so they are reported ahead of
        // differences from the fresh run.
        problems.insert(problems.end(), diff.begin(), diff.end());
        if (!problems.empty()) {
            std::cerr << "FAULT after " << log << ": " << problems.front() << '\n';
            std::abort();
        }
    }
    return 0;
}
