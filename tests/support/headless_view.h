// SPDX-License-Identifier: GPL-3.0-or-later
// A window without widgets: it keeps what the engine shows, and its channel
// scroll bar behaves like a toolkit's (positions are clamped to the range,
// and a change of position raises Change inside the setter). The tests, the
// fuzz targets and the benchmarks of the window path watch the calculator
// through it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/calculator/calculator.h"

namespace tessmark {

class HeadlessView : public CalcView {
  public:
    // Connects the scroll bar's Change event to `calc`.
    void Attach(Calculator* calc) { calc_ = calc; }

    void SetChannelFrameCaption(const std::string& caption) override { channelFrame = caption; }
    void SetBandStartCaption(const std::string& text) override { bandStartCaption = text; }
    void SetBandStopCaption(const std::string& text) override { bandStopCaption = text; }
    void SetChanSpacingCaption(const std::string& text) override { chanSpacingCaption = text; }

    void SetChanScrollMin(std::int16_t min) override;
    void SetChanScrollMax(std::int16_t max) override;
    void SetChanScrollPos(std::int16_t pos) override;
    std::int16_t ChanScrollPos() const override { return scrollPos; }
    std::int16_t ChanScrollMax() const override { return scrollMax; }

    void ShowFreqs(double DLFreq, double ULFreq) override;
    void DrawSpectrum() override { ++drawSpectrumCalls; }
    void WarnInvalidChannel() override { ++warnings; }
    void ShowChannelInBox(bool uplinkBox, std::int32_t channel) override;
    void Beep() override { ++beeps; }

    // What the window would show.
    std::string channelFrame = "Channel";
    std::string bandStartCaption;
    std::string bandStopCaption;
    std::string chanSpacingCaption = "Channel Spacing";
    std::int16_t scrollMin = 0;
    std::int16_t scrollMax = 0;
    std::int16_t scrollPos = 0;
    double shownDLFreq = 0;
    double shownULFreq = 0;
    std::string dlText = "0";  // lblFwdFreq
    std::string ulText = "0";  // lblRevFreq
    bool tdd = false;          // the readout's TDD form
    std::string duplexLabel;   // lblFDD
    std::string dlBox = "1";   // txtChan
    std::string ulBox;         // txtULChan
    bool uplinkBoxFocused = false;

    // How often each operation ran.
    int showFreqsCalls = 0;
    int drawSpectrumCalls = 0;
    int scrollChanges = 0;
    int warnings = 0;
    int beeps = 0;

  private:
    void MoveTo(std::int16_t pos);

    Calculator* calc_ = nullptr;
};

// A calculator on its own headless window, wired together.
struct HeadlessCalculator {
    explicit HeadlessCalculator(std::string decimalSeparator = ".")
        : calc(view, std::move(decimalSeparator)) {
        view.Attach(&calc);
    }
    HeadlessCalculator(const HeadlessCalculator&) = delete;
    HeadlessCalculator& operator=(const HeadlessCalculator&) = delete;

    HeadlessView view;
    Calculator calc;
};

}  // namespace tessmark
