// SPDX-License-Identifier: GPL-3.0-or-later
// The frame "Spectrum": a fixed 0 to 3000 MHz scale with the band as a grey
// bar, two slanted lines down to a wider bar for the band alone, and on it
// the downlink (green) and uplink (blue) carriers joined by a white line
// labelled with the duplex distance, or "TDD" when they coincide.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <string>

#include "ui/accessibility.h"
#include "ui/twips.h"

namespace tessmark::ui {

class SpectrumFrame : public ClassicFrame {
  public:
    SpectrumFrame(QWidget* parent, std::string decimalSeparator);

    ReadoutLabel* BandStartLabel() const { return lblBandStart_; }
    ReadoutLabel* BandStopLabel() const { return lblBandStop_; }

    // Places the band on the full scale, from the band edges shown in
    // lblBandStart and lblBandStop.
    void DrawSpectrum();
    // Places the two carrier markers and the line between them on the band bar.
    void PlaceMarkers(double DLFreq, double ULFreq);
    // Captions and places the duplex label on the band bar.
    // `labelText` is the readout formatter's duplex label.
    void PlaceDuplexLabel(double DLFreq, double ULFreq, const std::string& bandName,
                          const std::string& labelText);

  private:
    double ShownBandStart() const;
    double ShownBandStop() const;

    std::string separator_;
    LineWidget* lineFStop_;
    LineWidget* lineFStart_;
    ReadoutLabel* lblBandStop_;
    ReadoutLabel* lblBandStart_;
    ShapeWidget* shpFreqScale2_;
    ShapeWidget* shpFreqScale1_;
    LineWidget* lineFDD_;
    ReadoutLabel* lblFDD_;
    ShapeWidget* shpSubBand_;
    LineWidget* lineRev2_;
    LineWidget* lineFwd2_;
    LineWidget* line3_;
    LineWidget* line4_;
    QLabel* lblF1GHz_;
    QLabel* lblF2GHz_;
};

}  // namespace tessmark::ui
