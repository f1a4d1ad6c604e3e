// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator state and the band cycle.
//
// One event through the engine: the key + in the downlink box of "P-GSM 900"
// on channel 7. The window's key handler asks ClassifyChannelKey (StepUp)
// and calls StepUp(), which sets the channel scroll bar from position 6 to 7
// through the view. The view's scroll bar raises its Change event inside that
// setter, which calls ChanScrollChanged(7): DLChan <- DLChanList[7] = 8, then
// CalcFreq(). CalcFreq finds 8 at position 7, converts it through the band's
// table row (935.0 + 0.2 * 8 = 936.6 MHz down, 891.6 MHz up, 200 kHz),
// captions the spacing, records the last shown channels and hands the two
// frequencies to the view's ShowFreqs, then sets the scroll position to 7,
// which it already has, so no further event follows.
//
// Setting a scroll position in code re-enters the engine on the same thread
// (SetupBand's position reset runs CalcFreq for the new band's first
// channel; CalcFreq's own final position set can run it once more). Every
// inner run computes what the outer run computes, because all results are
// per-run values and never fields of the state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessmark {

// The one state record, owned by the main window for the program's life.
struct CalcState {
    std::string RadioFormat;      // "CDMA", "GSM", "3GPP", "IS-136/AMPS" or "LTE"
    std::string BandName;         // the key of every band plan
    std::int32_t DLChan = 0;      // downlink channel, or the only channel
    std::int32_t ULChan = 0;      // uplink channel ("3GPP" and "LTE")
    std::int32_t LastDLChan = 0;  // last shown in the downlink box; restored after a rejection
    std::int32_t LastULChan = 0;  // last shown in the uplink box
    std::int16_t ULActive = 0;    // 1 while the uplink box is the active entry
    std::vector<std::int32_t> DLChanList;  // the band's channels, in its list order
    std::vector<std::int32_t> ULChanList;  // entry i pairs with DLChanList[i]
    std::vector<int> BandNumList;          // band numbers on the band scroll bar
};

// Results of SetupBand's plan step (one run; never kept in the state).
struct BandSetup {
    std::string ValidChanText;
    double BandStart = 0;  // MHz
    double BandStop = 0;   // MHz
};

// Results of CalcFreq's band branch (one run; never kept in the state).
struct FreqResult {
    double DLFreq = 0;       // MHz
    double ULFreq = 0;       // MHz
    double ChanSpacing = 0;  // kHz; 0 means variable
};

// The window operations the engine calls. The main window implements them
// with widgets; the tests and fuzzers drive the engine through HeadlessView.
class CalcView {
  public:
    virtual ~CalcView() = default;

    // Caption of the channel frame frmChannel.
    virtual void SetChannelFrameCaption(const std::string& caption) = 0;
    virtual void SetBandStartCaption(const std::string& text) = 0;    // lblBandStart
    virtual void SetBandStopCaption(const std::string& text) = 0;     // lblBandStop
    virtual void SetChanSpacingCaption(const std::string& text) = 0;  // lblChSpc

    // The channel scroll bar sbFreq. Whenever a call changes the position
    // (a lower maximum may too), the view must call
    // Calculator::ChanScrollChanged inside the call, as a toolkit raises
    // the scroll bar's Change event inside the setting statement.
    virtual void SetChanScrollMin(std::int16_t min) = 0;
    virtual void SetChanScrollMax(std::int16_t max) = 0;
    virtual void SetChanScrollPos(std::int16_t pos) = 0;
    virtual std::int16_t ChanScrollPos() const = 0;
    virtual std::int16_t ChanScrollMax() const = 0;

    // Shows both frequencies and refreshes both channel boxes from the state
    // (the last shown channels are already recorded), then focuses and
    // selects the active box.
    virtual void ShowFreqs(double DLFreq, double ULFreq) = 0;
    // Places the band on the 0 to 3000 MHz scale.
    virtual void DrawSpectrum() = 0;
    // The modal warning "Please enter valid channel" / "Invalid Channel".
    virtual void WarnInvalidChannel() = 0;
    // Writes `channel` into the downlink or uplink box, focuses the box and
    // selects its text.
    virtual void ShowChannelInBox(bool uplinkBox, std::int32_t channel) = 0;
    virtual void Beep() = 0;
};

class Calculator {
  public:
    // `decimalSeparator` is used in every number text the engine writes.
    explicit Calculator(CalcView& view, std::string decimalSeparator = ".");

    CalcState& State() { return state_; }
    const CalcState& State() const { return state_; }
    const std::string& DecimalSeparator() const { return separator_; }

    // The band cycle: SetupBand, CalcFreq, DrawSpectrum.
    void UpdateBand();
    // Builds the plan of RadioFormat/BandName and selects its first channel.
    // A pair without a plan changes nothing and gives no value.
    std::optional<BandSetup> SetupBand();
    // Checks the active channel against the active list and shows its
    // carrier; gives no value when the channel was rejected (or no plan).
    std::optional<FreqResult> CalcFreq();
    // First position of the active channel in the active list, or -1.
    std::int16_t FindChanIndex() const;
    // Puts "Channel (valid chan: <text>)" into the channel frame's caption.
    void SetValidChan(const std::string& text);
    // Warns, then restores the active channel to the last one shown.
    void InvalidChannel();

    // What the format and band selection of the window amount to: the
    // format's band numbers, the uplink box reset for formats with one
    // channel number, and a band cycle for `band`.
    void ChooseBand(std::string_view format, std::string_view band);

    // Handlers of the channel box and the channel scroll bar.
    // Each gives the result of the CalcFreq it ran, if the channel was shown.
    std::optional<FreqResult> ChanScrollChanged(int position);  // Change and Scroll of sbFreq
    std::optional<FreqResult> CommitChannel(std::string_view boxText);  // Enter in a box
    void ClickChannelBox(bool uplinkBox);  // makes the box the active entry
    void StepUp();                         // + and =
    void StepDown();                       // -
    void StepTop();                        // T
    void StepBottom();                     // B

    // The active channel and list (uplink while ULActive is 1).
    std::int32_t ActiveChan() const;
    const std::vector<std::int32_t>& ActiveList() const;

  private:
    std::int32_t& ActiveChanRef();

    CalcView& view_;
    std::string separator_;
    CalcState state_;
};

}  // namespace tessmark
