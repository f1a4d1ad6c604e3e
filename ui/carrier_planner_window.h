// SPDX-License-Identifier: GPL-3.0-or-later
// frmCarrierPlanner: an NR or E-UTRA carrier placed in its band and drawn,
// live, in frequency and in time, with the numbers a cell's configuration
// needs. The carrier is given one of three ways (by its centre, by the RRC
// values of a gNB configuration, or by what a cell broadcasts), then the
// picture, the frame's inputs and the frame, the carrier's numbers, the
// SS/PBCH block positions and the CORESET#0 rows of the selected block;
// Copy configuration and Export.
//
// One edit: any input's change runs Update, which asks the planner
// (engine/planner/carrier_planner_config.h) for the answer of the way
// chosen in the ways in (PlannerWays), has them refill the choices the
// band offers and mark the input at fault, writes the status and the
// numbers (PlannerReadout), then hands the answer to the tables
// (PlannerTables); the picture and the frame (FrameOf, for the block
// selected) follow their selection.
#pragma once

#include <QComboBox>
#include <QWidget>
#include <string>
#include <vector>

#include "engine/planner/carrier_planner_config.h"
#include "ui/accessibility.h"
#include "ui/carrier_picture.h"
#include "ui/coreset0_model.h"
#include "ui/frame_inputs.h"
#include "ui/frame_picture.h"
#include "ui/planner_readout.h"
#include "ui/planner_tables.h"
#include "ui/planner_ways.h"
#include "ui/ssb_positions_model.h"
#include "ui/tool_window.h"

namespace tessmark::ui {

class CarrierPlannerWindow : public ToolWindow {
    Q_OBJECT
  public:
    explicit CarrierPlannerWindow(QWidget* parent = nullptr);

    // The planner's answer for the inputs shown, and the inputs.
    const planner::Answer& Answer() const { return config_.plan; }
    const planner::FrameAnswer& InTime() const { return frameAnswer_; }
    planner::Inputs Inputs() const { return ways_->Inputs(); }
    planner::Way Way() const { return ways_->Way(); }
    // The block positions of the SSB spacing chosen above the table.
    std::vector<tgpp::SsbPosition> ShownPositions() const {
        return tables_->ShownPositions(config_);
    }
    const SsbPositionsModel& Positions() const { return tables_->Positions(); }
    const Coreset0Model& Coreset0Rows() const { return tables_->Coreset0Rows(); }
    const CarrierPicture& Picture() const { return *picture_; }
    const FramePicture& Frame() const { return *frame_; }
    // What Copy configuration puts on the clipboard (in the syntax chosen
    // beside it), and what Export writes.
    QString Configuration() const;
    QString Json() const;

  private:
    void Update();
    void Replan();
    // The picture and the frame of the block and CORESET#0 selected.
    void ShowPictureAndFrame();
    // The frame of the selected block, and the status its faults extend.
    void ShowFrame();
    void CopyConfiguration();
    void ExportJson();
    void SetStatus(const QString& text);
    void RestoreFrom(const ToolSettings& settings) override;
    void SaveTo(ToolSettings& settings) const override;

    PlannerWays* ways_;
    CarrierPicture* picture_;
    FrameInputs* frameInputs_;
    FramePicture* frame_;
    PlannerReadout* readout_;
    PlannerTables* tables_;
    ReadoutLabel* lblStatus_;
    QComboBox* cboCopySyntax_;  // RRC lines, OAI or srsRAN
    planner::ConfiguredAnswer config_;
    planner::FrameAnswer frameAnswer_;
    bool filling_ = false;  // restoring the inputs: their edits are not plans yet
    std::string separator_;
    const tgpp::Band* lastBand_ = nullptr;  // the band of the last plan that had one
};

}  // namespace tessmark::ui
