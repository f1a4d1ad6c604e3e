// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calc_window_spectrum.h"

#include <cmath>

#include "engine/classic/readout.h"
#include "engine/common/number_text.h"
#include "ui/accessibility.h"
#include "ui/window_parts.h"

namespace tessmark::ui {

using classic::IsTddCarrier;

namespace {
const QColor kGrey(128, 128, 128);

// Top and height are fixed at 300 and 255 twips, so the captions share one row and callers choose
// only the horizontal place.
QLabel* ScaleLabel(QWidget* parent, const char* name, const QString& caption, double left,
                   double width) {
    return MakeLabel(parent, name, caption, left, 300, width, 255, Qt::AlignHCenter | Qt::AlignTop);
}
}  // namespace

// The separator must be the one the band readouts are written with, because ShownBandStart and
// ShownBandStop parse those texts back into numbers.
SpectrumFrame::SpectrumFrame(QWidget* parent, std::string decimalSeparator)
    : ClassicFrame(parent, "Frame1", "Spectrum"), separator_(std::move(decimalSeparator)) {
    // Created bottom to top: a later sibling is drawn over an earlier one.
    lineFStop_ = new LineWidget(this, "lineFStop", Qt::black, 1, 4200, 780, 6600, 1080);
    lineFStart_ = new LineWidget(this, "lineFStart", Qt::black, 1, 840, 780, 600, 1080);
    lblBandStop_ = MakeReadout(this, "lblBandStop", "Band stop %1 MHz", "", 6120, 1320, 975, 255,
                               Qt::AlignHCenter | Qt::AlignTop);
    lblBandStart_ = MakeReadout(this, "lblBandStart", "Band start %1 MHz", "", 240, 1320, 735, 255,
                                Qt::AlignHCenter | Qt::AlignTop);
    shpFreqScale2_ = new ShapeWidget(this, "shpFreqScale2", kGrey, QColor(Qt::black));
    shpFreqScale2_->SetTwips(600, 1080, 6015, 255);
    MakeLabel(this, "lblSpec1", "Frequency (MHz)", 2880, 1440, 1455, 255,
              Qt::AlignHCenter | Qt::AlignTop);
    ScaleLabel(this, "lblFStop", "3000", 6840, 375);
    ScaleLabel(this, "lblFStart", "0", 120, 255);
    shpFreqScale1_ = new ShapeWidget(this, "shpFreqScale1", QColor(Qt::black), kAppWorkspace);
    shpFreqScale1_->SetTwips(240, 540, 6855, 255);
    lineFDD_ = new LineWidget(this, "lineFDD", Qt::white, 1, 3840, 1200, 1920, 1200);
    // Made after lineFDD_, so its opaque grey background covers the middle of that line.
    lblFDD_ = MakeReadout(this, "lblFDD", "Duplex distance %1", " xxx MHz ", 2640, 1200, 555, 135,
                          Qt::AlignCenter);
    SetOpaqueBackground(lblFDD_, kGrey);
    SetTextColor(lblFDD_, Qt::white);
    lblFDD_->setFont(SansFont(6));
    // Must follow shpFreqScale1_ to be drawn on top of it. DrawSpectrum replaces the left and
    // width but keeps this top and height.
    shpSubBand_ = new ShapeWidget(this, "shpSubBand", kGrey, kGrey);
    shpSubBand_->SetTwips(1800, 540, 735, 240);
    lineRev2_ = new LineWidget(this, "lineRev2", QColor(0, 0, 255), 2, 3840, 1080, 3840, 1320);
    lineFwd2_ = new LineWidget(this, "lineFwd2", QColor(0, 255, 0), 2, 1920, 1080, 1920, 1320);
    new LineWidget(this, "Line1", Qt::black, 1, 240, 490, 240, 540);
    new LineWidget(this, "Line2", Qt::black, 1, 7080, 490, 7080, 540);
    line3_ = new LineWidget(this, "Line3", Qt::black, 1, 4800, 490, 4800, 540);
    line4_ = new LineWidget(this, "Line4", Qt::black, 1, 2640, 490, 2640, 540);
    lblF1GHz_ = ScaleLabel(this, "lblF1GHz", "1000", 2400, 375);
    lblF2GHz_ = ScaleLabel(this, "lblF2GHz", "2000", 4560, 375);
    // Line1 and Line2 have no member because they never move. They are found by object name, so
    // those strings must match the ones given at creation.
    const std::pair<QWidget*, const char*> spoken[] = {
        {shpFreqScale1_, "Scale from 0 to 3000 MHz"},
        {shpSubBand_, "The band on the scale"},
        {shpFreqScale2_, "The band from its start to its stop"},
        {lineFStart_, "Guide from the band's start"},
        {lineFStop_, "Guide from the band's stop"},
        {lineFwd2_, "Downlink carrier"},
        {lineRev2_, "Uplink carrier"},
        {lineFDD_, "Duplex distance between the carriers"},
        {line3_, "Tick at 2000 MHz"},
        {line4_, "Tick at 1000 MHz"},
        {findChild<QWidget*>("Line1"), "Tick at 0 MHz"},
        {findChild<QWidget*>("Line2"), "Tick at 3000 MHz"},
    };
    for (const auto& [w, name] : spoken) {
        w->setAccessibleName(name);
    }
}

// The label is the only store of the band edge here; text that does not parse counts as 0.
double SpectrumFrame::ShownBandStart() const {
    return ParseGeneralText(lblBandStart_->text().toStdString(), separator_).value_or(0.0);
}

double SpectrumFrame::ShownBandStop() const {
    return ParseGeneralText(lblBandStop_->text().toStdString(), separator_).value_or(0.0);
}

// Reads the band labels, so they must be set before this runs. With the scale at left 240 and
// width 6855, s is 2.285, and a band start of 1000 MHz lands at 2525 twips.
void SpectrumFrame::DrawSpectrum() {
    const double w = shpFreqScale1_->WidthTwips();
    const double l = shpFreqScale1_->LeftTwips();
    const double s = w / 3000.0;  // twips per MHz
    lineFStart_->SetX1(ShownBandStart() * s + l);
    lineFStop_->SetX1(ShownBandStop() * s + l);
    // The bar sits 15 twips right of the band's start and keeps its full width.
    shpSubBand_->SetTwips(lineFStart_->X1() + 15, shpSubBand_->TopTwips(),
                          lineFStop_->X1() - lineFStart_->X1(), shpSubBand_->HeightTwips());
    // The numbering runs against the scale: line4_ marks 1000 MHz and line3_ marks 2000 MHz.
    line4_->SetX(w / 3 + l);
    line3_->SetX(w * 2 / 3 + l);
    // Subtracting half the label's width centres it under its tick's x; y is already in pixels and
    // is passed through unconverted.
    lblF1GHz_->move(Px(line4_->X1() - WidthTwips(lblF1GHz_) / 2), lblF1GHz_->y());
    lblF2GHz_->move(Px(line3_->X1() - WidthTwips(lblF2GHz_) / 2), lblF2GHz_->y());
}

// Maps carriers onto the enlarged bar, which spans just the shown band. The labels must hold a
// stop different from the start, as the difference is the divisor. For a band of 900 to 1000 MHz,
// k is 6015 / 100 = 60.15, so 950 MHz lands at 50 * 60.15 + 600 = 3607.5 twips. Nothing is
// clamped: a frequency outside the band falls outside the bar.
void SpectrumFrame::PlaceMarkers(double DLFreq, double ULFreq) {
    const double w2 = shpFreqScale2_->WidthTwips();
    const double l2 = shpFreqScale2_->LeftTwips();
    const double start = ShownBandStart();
    const double k = w2 / (ShownBandStop() - start);  // twips per MHz
    lineFwd2_->SetX((DLFreq - start) * k + l2);
    lineRev2_->SetX((ULFreq - start) * k + l2);
    // Only the x values follow the markers; the line keeps its height.
    lineFDD_->SetPoints(lineFwd2_->X1(), lineFDD_->Y1(), lineRev2_->X1(), lineFDD_->Y2());
}

// Call after PlaceMarkers, since the label is centred on the ends of lineFDD_ set there.
void SpectrumFrame::PlaceDuplexLabel(double DLFreq, double ULFreq, const std::string& bandName,
                                     const std::string& labelText) {
    const bool nmt = bandName == "NMT450";
    SetReadoutText(lblFDD_, QString::fromStdString(labelText));
    lblFDD_->setFont(SansFont(nmt ? 6 : 8));
    // Text and font must both be final before the resize, because the width measured next decides
    // the centring.
    lblFDD_->adjustSize();
    const double width = WidthTwips(lblFDD_);
    const double w2 = shpFreqScale2_->WidthTwips();
    const double l2 = shpFreqScale2_->LeftTwips();
    // A TDD carrier gets the middle of the band bar, 6015 / 2 + 600 = 3607.5 twips, wherever its
    // markers are; others get the midpoint between the two markers.
    const double left = IsTddCarrier(DLFreq, ULFreq)
                            ? w2 / 2 + l2 - width / 2
                            : (lineFDD_->X1() + lineFDD_->X2()) / 2 - width / 2;
    // The smaller NMT450 font sits lower, at 1140 twips instead of 1110.
    const double top = shpFreqScale2_->TopTwips() + (nmt ? 60 : 30);
    lblFDD_->move(Px(left), Px(top));
}

}  // namespace tessmark::ui
