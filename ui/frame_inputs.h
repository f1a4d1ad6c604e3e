// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's inputs in the Carrier Planner: for an NR TDD band both TDD
// patterns (referenceSubcarrierSpacing, and each pattern's periodicity,
// downlink slots and symbols, uplink slots and symbols), for an E-UTRA TDD
// band subframeAssignment, specialSubframePatterns and the cyclic prefix,
// and for NR the burst (ssb-PositionsInBurst, ssb-periodicityServingCell)
// and SIB1's PDCCH (pdcch-ConfigSIB1, or searchSpaceZero beside the
// CORESET#0 chosen). Any edit emits Changed; the window reads Inputs() and
// marks the field a refusal names.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "engine/planner/carrier_planner_config.h"
#include "ui/window_settings.h"

namespace tessmark::ui {

class FrameInputs : public QWidget {
    Q_OBJECT
  public:
    explicit FrameInputs(QWidget* parent = nullptr);

    planner::FrameRequest Inputs() const;
    // Shows the rows a band takes (none for an FDD E-UTRA band), and in a
    // broadcast's way searchSpaceZero greyed (SIB1 is in pdcch-ConfigSIB1).
    void ShowFor(const tgpp::Band* band, bool broadcast);
    // Marks the field of a frame input at fault; none clears every mark.
    void Mark(std::optional<Input> bad);
    // The fields, first to last, for the window's tab order.
    QList<QWidget*> Fields() const;

    void RestoreFrom(const ToolSettings& settings);
    void SaveTo(ToolSettings& settings) const;

  signals:
    void Changed();

  private:
    struct Pattern {
        QComboBox* period;
        QSpinBox *dlSlots, *dlSymbols, *ulSlots, *ulSymbols;
    };
    Pattern MakePattern(const char* name, const QString& spoken, bool optional);
    std::optional<timing::TddPattern> PatternOf(const Pattern& p) const;
    // The fields the window's settings keep, by key.
    std::vector<std::pair<const char*, QComboBox*>> StoredChoices() const;
    std::vector<std::pair<const char*, QSpinBox*>> StoredCounts() const;
    std::vector<std::pair<const char*, QLineEdit*>> StoredTexts() const;

    QWidget* nrTdd_;
    QWidget* lteTdd_;
    QWidget* burst_;
    QComboBox* cboTddScs_;
    Pattern pattern1_{}, pattern2_{};
    QComboBox* cboSubframeAssignment_;
    QComboBox* cboSpecialSubframe_;
    QComboBox* cboCyclicPrefix_;
    QLineEdit* txtSsbPositions_;
    QComboBox* cboSsbPeriod_;
    QLineEdit* txtPdcchConfigSib1_;
    QLineEdit* txtSearchSpaceZero_;
    bool restoring_ = false;
};

}  // namespace tessmark::ui
