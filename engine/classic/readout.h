// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of a calculation's result, as the main window shows them and the
// command line prints them.
#pragma once

#include <string>
#include <string_view>

namespace tessmark::classic {

// The warning of a channel the band does not have, and its title: the
// window shows both, the command line the first.
inline constexpr std::string_view kInvalidChannelText = "Please enter valid channel";
inline constexpr std::string_view kInvalidChannelTitle = "Invalid Channel";

// Everything the readout shows of one carrier: both frequencies with the
// band's decimals, whether it is shown as TDD, the duplex distance and the
// duplex label of the band bar. The window, the tests and the query layer
// all format through this.
struct ReadoutTexts {
    std::string dlText;       // lblFwdFreq
    std::string ulText;       // lblRevFreq
    bool tdd = false;         // "TDD Freq", one frequency shown
    std::string duplexText;   // "45", or "TDD"
    std::string duplexLabel;  // lblFDD: " 45 MHz ", or "TDD"
};
ReadoutTexts FormatReadout(std::string_view bandName, double DLFreq, double ULFreq,
                           std::string_view decimalSeparator);

// Decimals of the frequency readout: 4 for "TACS (Japan)" (12.5 kHz
// channels), 3 for "Sec. 800" and "NMT450", 2 for every other band.
int ReadoutDecimals(std::string_view bandName);

// A carrier whose two links share one frequency is shown as TDD. The test is
// exact: frequencies that differ in any bit are FDD.
inline bool IsTddCarrier(double DLFreq, double ULFreq) {
    return DLFreq == ULFreq;
}

// The caption of lblChSpc: "Channel spacing: variable" for 0, the MHz form
// from 1000 kHz up, the KHz form below.
std::string SpacingText(double chanSpacingKhz, std::string_view decimalSeparator);
// The spacing alone: "200 KHz", "5 MHz" or "variable".
std::string SpacingValueText(double chanSpacingKhz, std::string_view decimalSeparator);

// |DLFreq - ULFreq| as general decimal text, or "TDD".
std::string DuplexText(double DLFreq, double ULFreq, std::string_view decimalSeparator);

// The caption of the duplex label on the band bar: " 45 MHz " or "TDD".
std::string DuplexLabelText(double DLFreq, double ULFreq, std::string_view decimalSeparator);

}  // namespace tessmark::classic
