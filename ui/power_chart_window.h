// SPDX-License-Identifier: GPL-3.0-or-later
// frmPowerChart: the modeless power chart. The user picks a format, one of
// its bands and a mobile power class; the window shows the table of power
// control levels and nominal powers, with a hatched shading over the rows
// that depend on the class. It shares no state with the calculator.
#pragma once

#include <QLabel>
#include <QWidget>

#include "engine/power/power_tables.h"
#include "ui/accessibility.h"
#include "ui/toolkit.h"
#include "ui/twips.h"

namespace tessmark::ui {

// A label whose lines (split at carriage return and line feed) stand on
// fixed rows of 190 twips, so the shading lines up with them.
class RowLabel : public RowListLabel {
  public:
    RowLabel(QWidget* parent, const char* name);

  protected:
    void paintEvent(QPaintEvent* event) override;
    QRect LineRect(qsizetype line) const override;
};

class PowerChartWindow : public QWidget {
    Q_OBJECT
  public:
    // Creating the window runs its Load.
    explicit PowerChartWindow(QWidget* parent = nullptr);

    const PowerChoice& Choice() const { return choice_; }
    const PowerShade& Shade() const { return shade_; }

  private:
    void Load();
    void FormatChosen(int index);
    void BandChosen(int index);
    void ClassChosen(int index);
    void SetupFormat();
    void EnableClasses();
    void ShowPowerTable();
    // The option of `options` captioned `caption`, or -1.
    static int IndexOf(const OptionArray* options, std::string_view caption);

    PowerChoice choice_;
    PowerShade shade_;
    OptionArray* optFormat_;
    OptionArray* optBand_;
    OptionArray* optPowerClass_;
    ShapeWidget* pcShade_;
    RowLabel* lblPCL_;
    RowLabel* lblPower_;
};

}  // namespace tessmark::ui
