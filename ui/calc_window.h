// SPDX-License-Identifier: GPL-3.0-or-later
// frmCalcFreq, the main calculator window: format and band choice, the two
// channel boxes and the channel scroll bar, the frequency readout and the
// spectrum sketch. It owns the calculator and is the engine's view.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <array>

#include "engine/calculator/calculator.h"
#include "ui/about_dialog.h"
#include "ui/calc_window_spectrum.h"
#include "ui/carrier_finder_window.h"
#include "ui/carrier_planner_window.h"
#include "ui/interference_window.h"
#include "ui/power_chart_window.h"
#include "ui/toolkit.h"

namespace tessmark::ui {

class CalcWindow : public QMainWindow, public CalcView {
    Q_OBJECT
  public:
    explicit CalcWindow(QWidget* parent = nullptr);

    // The window's Load: sets the version texts, shows the window, and
    // selects "GSM", which runs the first band cycle.
    void Load();

    const Calculator& Calc() const { return calc_; }
    // The open tool windows, if any.
    CarrierFinderWindow* CarrierFinder() const { return carrierFinder_; }
    CarrierPlannerWindow* CarrierPlanner() const { return carrierPlanner_; }
    InterferenceWindow* Interference() const { return interference_; }
    // Sets the window to a classic carrier of the finder through its own
    // selection and entry path: format, band, box click, channel and Enter.
    void SetCarrier(const finder::ResultRow& result);

    QString Ver;       // the program's version, "3.10"
    QString Ver_Date;  // "March 2010"

    // CalcView
    void SetChannelFrameCaption(const std::string& caption) override;
    void SetBandStartCaption(const std::string& text) override;
    void SetBandStopCaption(const std::string& text) override;
    void SetChanSpacingCaption(const std::string& text) override;
    void SetChanScrollMin(std::int16_t min) override;
    void SetChanScrollMax(std::int16_t max) override;
    void SetChanScrollPos(std::int16_t pos) override;
    std::int16_t ChanScrollPos() const override;
    std::int16_t ChanScrollMax() const override;
    void ShowFreqs(double DLFreq, double ULFreq) override;
    void DrawSpectrum() override;
    void WarnInvalidChannel() override;
    void ShowChannelInBox(bool uplinkBox, std::int32_t channel) override;
    void Beep() override;

  signals:
    // Raised by Exit once every window is closed: the program ends.
    void exitRequested();

  private:
    void BuildMenu();
    void ShowPowerChart();
    void ShowCarrierFinder();
    void ShowCarrierPlanner();
    void ShowInterference();
    void ShowKbdShortcuts();
    void ShowAbout();
    void ExitProgram();
    void BuildRadioFrame(QWidget* client);
    void BuildBandFrame(QWidget* client);
    void BuildFreqFrame(QWidget* client);
    void BuildChannelFrame(QWidget* client);

    void FormatClicked(int index);
    void BandClicked(int index);
    void BandScrollChanged(int position);
    bool ChannelKeyPress(std::uint16_t code);
    void ChannelBoxClicked(bool uplinkBox);
    void FocusAndSelect(ChannelBox* box);
    ChannelBox* ActiveBox() const;
    // The band scroll bar and its three labels, shown for numbered bands.
    std::array<QWidget*, 4> BandNumberControls() const;

    Calculator calc_;
    OptionArray* optFormat_;
    OptionArray* optBand_;
    ScrollBar* scrBand_;
    ReadoutLabel* lblBand_;
    ReadoutLabel* lblMinBand_;
    ReadoutLabel* lblMaxBand_;
    QLabel* lblDownlink_;
    ReadoutLabel* lblFwdFreq_;
    QLabel* lblUplink_;
    ReadoutLabel* lblRevFreq_;
    QGroupBox* frmChannel_;
    ReadoutLabel* lblChSpc_;
    QLabel* lblDL_;
    QLabel* lblUL_;
    ChannelBox* txtChan_;
    ChannelBox* txtULChan_;
    ScrollBar* sbFreq_;
    SpectrumFrame* spectrum_;
    QPointer<PowerChartWindow> powerChart_;
    QPointer<CarrierFinderWindow> carrierFinder_;
    QPointer<CarrierPlannerWindow> carrierPlanner_;
    QPointer<InterferenceWindow> interference_;
    QPointer<KbdShortcutsDialog> kbdShortcuts_;
};

// The decimal separator of the user's locale, as the engine writes it.
std::string LocaleDecimalSeparator();

}  // namespace tessmark::ui
