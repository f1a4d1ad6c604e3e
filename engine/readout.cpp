// SPDX-License-Identifier: GPL-3.0-or-later
#include "readout.h"

#include <cmath>

#include "number_text.h"

namespace tessmark {

// Formats a carrier's channel spacing and duplex distance as display text and picks the number of
// decimals by exact band name, with 2 for names not listed.
int ReadoutDecimals(std::string_view bandName) {
    if (bandName == "TACS (Japan)") {
        return 4;
    }
    if (bandName == "Sec. 800" || bandName == "NMT450") {
        return 3;
    }
    return 2;
}

std::string SpacingText(double chanSpacingKhz, std::string_view decimalSeparator) {
    // Zero means no fixed spacing and must be caught before it is printed as a number.
    if (chanSpacingKhz == 0.0) {
        return "Channel spacing: variable";
    }
    if (chanSpacingKhz >= 1000.0) {
        return "Channel spacing: " + GeneralText(chanSpacingKhz / 1000.0, decimalSeparator) +
               " MHz";
    }
    return "Channel spacing: " + GeneralText(chanSpacingKhz, decimalSeparator) + " KHz";
}

std::string DuplexText(double DLFreq, double ULFreq, std::string_view decimalSeparator) {
    if (IsTddCarrier(DLFreq, ULFreq)) {
        return "TDD";
    }
    // The absolute value gives the same distance whichever link is higher: 935 and 890 give 45
    // either way.
    return GeneralText(std::fabs(DLFreq - ULFreq), decimalSeparator);
}

std::string DuplexLabelText(double DLFreq, double ULFreq, std::string_view decimalSeparator) {
    if (IsTddCarrier(DLFreq, ULFreq)) {
        return "TDD";
    }
    // TDD has returned above, so it gets neither the padding nor the unit.
    return " " + DuplexText(DLFreq, ULFreq, decimalSeparator) + " MHz ";
}

}  // namespace tessmark
