// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator's view, as the window shows it: the captions, the channel
// scroll bar, the frequencies, the spectrum, the warning box and the beep.
#include <QApplication>
#include <QLocale>

#include "engine/classic/readout.h"
#include "engine/common/number_text.h"
#include "ui/calc_window.h"
#include "ui/toolkit.h"
#include "ui/window_parts.h"

namespace tessmark::ui {

using classic::FormatReadout;
using classic::HasPairedChannels;
using classic::ReadoutTexts;

// Passes the calculator's results on to the window's controls and reads the scroll bar back for
// it. ShowFreqs does the widest update: it formats both frequencies, switches the window between
// its paired and TDD looks, moves the spectrum's markers, then fills the channel boxes from the
// calculator's state. The two band edge captions must be set before DrawSpectrum, because the
// spectrum frame takes the edges from the texts of those labels.
void CalcWindow::SetChannelFrameCaption(const std::string& caption) {
    frmChannel_->setTitle(QString::fromStdString(caption));
}

void CalcWindow::SetBandStartCaption(const std::string& text) {
    SetReadoutText(spectrum_->BandStartLabel(), QString::fromStdString(text));
}

void CalcWindow::SetBandStopCaption(const std::string& text) {
    SetReadoutText(spectrum_->BandStopLabel(), QString::fromStdString(text));
}

void CalcWindow::SetChanSpacingCaption(const std::string& text) {
    SetReadoutText(lblChSpc_, QString::fromStdString(text));
}

void CalcWindow::SetChanScrollMin(std::int16_t min) {
    sbFreq_->setMinimum(min);
}
void CalcWindow::SetChanScrollMax(std::int16_t max) {
    sbFreq_->setMaximum(max);
}
// The scroll bar cuts a position to its present range, so set the range first: with a maximum of
// 124, a position of 700 would land on 124.
void CalcWindow::SetChanScrollPos(std::int16_t pos) {
    sbFreq_->setValue(pos);
}
std::int16_t CalcWindow::ChanScrollPos() const {
    return static_cast<std::int16_t>(sbFreq_->value());
}
std::int16_t CalcWindow::ChanScrollMax() const {
    return static_cast<std::int16_t>(sbFreq_->maximum());
}

void CalcWindow::ShowFreqs(double DLFreq, double ULFreq) {
    const CalcState& s = calc_.State();
    const ReadoutTexts shown = FormatReadout(s.BandName, DLFreq, ULFreq, calc_.DecimalSeparator());
    lblDownlink_->setText(shown.tdd ? "TDD Freq" : "Base TX (Fwd/DL)");
    lblUplink_->setVisible(!shown.tdd);
    lblRevFreq_->setVisible(!shown.tdd);
    SetReadoutText(lblFwdFreq_, QString::fromStdString(shown.dlText));
    SetReadoutText(lblRevFreq_, QString::fromStdString(shown.ulText));

    spectrum_->PlaceMarkers(DLFreq, ULFreq);
    const bool paired = HasPairedChannels(s.RadioFormat);
    lblDL_->setVisible(paired);
    lblUL_->setVisible(paired);
    txtULChan_->setVisible(paired);
    spectrum_->PlaceDuplexLabel(DLFreq, ULFreq, s.BandName, shown.duplexLabel);

    // The last shown channels are recorded by the engine just before this.
    txtChan_->setText(QString::fromStdString(ChannelText(s.DLChan)));
    txtULChan_->setText(QString::fromStdString(ChannelText(s.ULChan)));
    // Comes last, so that the box to focus already has its new text and its final visibility.
    FocusAndSelect(ActiveBox());
}

void CalcWindow::DrawSpectrum() {
    spectrum_->DrawSpectrum();
}

void CalcWindow::WarnInvalidChannel() {
    ShowWarning(this,
                QString::fromUtf8(classic::kInvalidChannelText.data(),
                                  static_cast<qsizetype>(classic::kInvalidChannelText.size())),
                QString::fromUtf8(classic::kInvalidChannelTitle.data(),
                                  static_cast<qsizetype>(classic::kInvalidChannelTitle.size())));
}

void CalcWindow::ShowChannelInBox(bool uplinkBox, std::int32_t channel) {
    ChannelBox* box = uplinkBox ? txtULChan_ : txtChan_;
    box->setText(QString::fromStdString(ChannelText(channel)));
    FocusAndSelect(box);
}

// The namespace has to be spelled out: a plain Beep() here would find this method and call itself
// without end.
void CalcWindow::Beep() {
    ui::Beep();
}

}  // namespace tessmark::ui
