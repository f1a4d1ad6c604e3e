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
// chosen, refills the SCS and bandwidth choices the band offers, marks the
// input at fault and writes the status, then puts the block positions into
// their model; the selected block's CORESET#0 rows, the picture and the
// frame (FrameOf, for that block) follow the table's current row.
#pragma once

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QWidget>
#include <optional>

#include "engine/planner/carrier_planner_config.h"
#include "ui/accessibility.h"
#include "ui/carrier_picture.h"
#include "ui/coreset0_model.h"
#include "ui/frame_inputs.h"
#include "ui/frame_picture.h"
#include "ui/planner_readout.h"
#include "ui/planner_tables.h"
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
    planner::Inputs Inputs() const;
    planner::Way Way() const;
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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;  // the centre keys

  private:
    void Update();
    void FillChoices();
    // Shows a new band's snapped SCS, bandwidth and centre.
    void SnapToNewBand();
    // The picture and the frame of the block and CORESET#0 selected.
    void ShowPictureAndFrame();
    void Step(planner::Step step);
    void CentreKindChanged();
    void CopyConfiguration();
    void ExportJson();
    void SetStatus(const QString& text);
    // The ways in: their fields, what they read, their marks and verdicts.
    QWidget* BuildWays(QGridLayout* grid, int& row);
    void WayChanged();
    planner::RrcInputs RrcInputs() const;
    planner::BroadcastInputs BroadcastInputs() const;
    void MarkWays();
    void ShowVerdicts();
    // The frame of the selected block, and the status its faults extend.
    void ShowFrame();
    void Replan();
    void RestoreWays(const ToolSettings& settings);
    void SaveWays(ToolSettings& settings) const;
    void RestoreFrom(const ToolSettings& settings) override;
    void SaveTo(ToolSettings& settings) const override;

    QComboBox* cboBand_;
    QComboBox* cboScs_;
    QComboBox* cboBandwidth_;
    QLineEdit* txtCentre_;
    QComboBox* cboCentreKind_;
    QComboBox* cboScsCommon_;
    QSpinBox* txtOffsetToCarrier_;
    QLabel* lblScsCommon_;
    QLabel* lblOffsetToCarrier_;
    CarrierPicture* picture_;
    PlannerReadout* readout_;
    PlannerTables* tables_;
    ReadoutLabel* lblStatus_;
    // The ways in.
    QComboBox* cboWay_;
    QStackedWidget* wayPages_;
    QWidget* blockRow_;
    QLineEdit* txtPointA_;
    QLineEdit* txtNrb_;
    QComboBox* cboBlockScs_;
    QLabel* lblBlockScs_;
    QComboBox* cboSsbKind_;
    QLineEdit* txtSsb_;
    QLineEdit* txtOffsetToPointA_;
    QLineEdit* txtKssb_;
    QLineEdit* txtCoreset0_;
    QLabel* lblCoreset0Given_;
    ReadoutLabel* lblSsbVerdict_;
    ReadoutLabel* lblOffsetVerdict_;
    ReadoutLabel* lblKssbVerdict_;
    ReadoutLabel* lblCoreset0Verdict_;
    FrameInputs* frameInputs_;
    QComboBox* cboCopySyntax_;  // RRC lines, OAI or srsRAN
    FramePicture* frame_;
    planner::ConfiguredAnswer config_;
    planner::FrameAnswer frameAnswer_;
    // The SCS of the carrier the planner opens with (a 100 MHz n78 carrier).
    static constexpr int kDefaultScsKhz = 30;
    bool filling_ = false;              // refilling a choice list: its signals are not edits
    std::optional<int> unshownScsKhz_;  // a stored SCS the restored band does not offer
    std::string separator_;
    // The last valid carrier's inputs and centre, which a new band snaps
    // from (typing "n78" passes through n7: each is snapped from these).
    std::optional<planner::Inputs> anchor_;
    std::optional<std::int64_t> anchorCentreHz_;
    const tgpp::Band* lastBand_ = nullptr;
};

}  // namespace tessmark::ui
