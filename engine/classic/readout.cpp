// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classic/readout.h"

#include <cmath>

#include "engine/common/number_text.h"

namespace tessmark::classic {

// Turns a carrier's frequencies and channel spacing into display strings, with the decimal
// separator given by the caller. FormatReadout looks up the decimals once and uses them for both
// links, so the two frequencies line up. The exact equality test of IsTddCarrier then decides
// whether the duplex texts hold a distance or "TDD". The band name must match to the letter,
// including case; an unknown name gets 2 decimals.
int ReadoutDecimals(std::string_view bandName) {
    if (bandName == "TACS (Japan)") {
        return 4;
    }
    if (bandName == "Sec. 800" || bandName == "NMT450") {
        return 3;
    }
    return 2;
}

ReadoutTexts FormatReadout(std::string_view bandName, double DLFreq, double ULFreq,
                           std::string_view decimalSeparator) {
    const int decimals = ReadoutDecimals(bandName);
    ReadoutTexts t;
    t.dlText = FixedText(DLFreq, decimals, decimalSeparator);
    t.ulText = FixedText(ULFreq, decimals, decimalSeparator);
    t.tdd = IsTddCarrier(DLFreq, ULFreq);
    t.duplexText = DuplexText(DLFreq, ULFreq, decimalSeparator);
    t.duplexLabel = DuplexLabelText(DLFreq, ULFreq, decimalSeparator);
    return t;
}

std::string SpacingText(double chanSpacingKhz, std::string_view decimalSeparator) {
    return "Channel spacing: " + SpacingValueText(chanSpacingKhz, decimalSeparator);
}

std::string SpacingValueText(double chanSpacingKhz, std::string_view decimalSeparator) {
    if (chanSpacingKhz == 0.0) {
        return "variable";
    }
    // The limit itself takes the MHz form: 1000 gives "1 MHz", 5000 gives "5 MHz" and 200 stays
    // "200 KHz".
    if (chanSpacingKhz >= 1000.0) {
        return GeneralText(chanSpacingKhz / 1000.0, decimalSeparator) + " MHz";
    }
    return GeneralText(chanSpacingKhz, decimalSeparator) + " KHz";
}

std::string DuplexText(double DLFreq, double ULFreq, std::string_view decimalSeparator) {
    if (IsTddCarrier(DLFreq, ULFreq)) {
        return "TDD";
    }
    // The distance has no sign, so an uplink 31 MHz above its downlink gives "31".
    return GeneralText(std::fabs(DLFreq - ULFreq), decimalSeparator);
}

std::string DuplexLabelText(double DLFreq, double ULFreq, std::string_view decimalSeparator) {
    if (IsTddCarrier(DLFreq, ULFreq)) {
        return "TDD";
    }
    return " " + DuplexText(DLFreq, ULFreq, decimalSeparator) + " MHz ";
}

}  // namespace tessmark::classic
