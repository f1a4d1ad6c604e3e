// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Planner's two tables: the SS/PBCH block positions of the
// carrier (of the SSB spacing chosen above them, where it has two or
// three) and the CORESET#0 rows of the block selected.
//
// After each plan the window calls Show with its answer: the spacing
// choice is refilled, the blocks listed, and the block selected before
// stays selected where it still lies inside (the RRC values' own block
// first, else the lowest a CORESET#0 fits, else the lowest usable one);
// the CORESET#0 rows follow the block, keeping the index chosen where it
// fits. Each change of either selection emits SelectionChanged, after
// which the window draws the picture and the frame of what is selected.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QWidget>
#include <string>
#include <vector>

#include "engine/planner/carrier_planner_config.h"
#include "ui/coreset0_model.h"
#include "ui/ssb_positions_model.h"

namespace tessmark::ui {

class PlannerTables : public QWidget {
    Q_OBJECT
  public:
    // `separator` is the reader's decimal point.
    PlannerTables(std::string separator, QWidget* parent = nullptr);

    void Show(const planner::ConfiguredAnswer& config);
    // The blocks `config` has of the SSB spacing chosen.
    std::vector<tgpp::SsbPosition> ShownPositions(const planner::ConfiguredAnswer& config) const;
    // Greyed where the carrier has no SS/PBCH blocks (E-UTRA).
    void SetTablesEnabled(bool enabled);

    const SsbPositionsModel& Positions() const { return ssbModel_; }
    const Coreset0Model& Coreset0Rows() const { return coresetModel_; }
    const tgpp::SsbPosition* SelectedSsb() const;
    const tgpp::Coreset0Fit* SelectedCoreset0() const;
    // The row of the block selected; -1 for none.
    int SelectedRow() const;
    // The fields, first to last, for the window's tab order.
    QList<QWidget*> Fields() const;

  signals:
    void SelectionChanged();

  private:
    // `sameBlock`: the CORESET#0 row moved, not the block.
    void ShowSelected(bool sameBlock);

    std::string separator_;
    // The window's answer of the last Show, which outlives the tables.
    const planner::ConfiguredAnswer* config_ = nullptr;
    QComboBox* cboSsbSpacing_;
    QLabel* lblSsbSpacing_;
    QTableView* tblSsb_;
    QTableView* tblCoreset0_;
    SsbPositionsModel ssbModel_;
    Coreset0Model coresetModel_;
    bool filling_ = false;  // refilling a list or a table: its signals are not choices
};

}  // namespace tessmark::ui
