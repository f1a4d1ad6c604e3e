// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Planner's ways in: the band and its SCS, then the carrier
// given by its centre (bandwidth, centre as a channel or in MHz), by the
// RRC values of a gNB configuration (absoluteFrequencyPointA and
// carrierBandwidth, and the block's values to check), or by what a cell
// broadcasts (the block, its SCS, k_SSB and offsetToPointA); beside each
// value a check gives stands its verdict. Below, NR's
// subCarrierSpacingCommon and offsetToCarrier.
//
// Any edit emits Edited; the window plans Inputs() (with RrcInputs() and
// BroadcastInputs() for the way chosen), then hands the answer back:
// FillChoices refills the SCS, bandwidth and block SCS choices the band
// offers, SnapToNewBand moves a new band's inputs onto it from the last
// valid carrier (typing "n78" passes through n7: each is snapped from
// that carrier), and Show marks the inputs at fault and writes the
// verdicts. + and - in the centre (or in any widget the ways filter)
// step along the raster, B and T jump to the band's ends.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QWidget>
#include <optional>
#include <string>

#include "engine/planner/carrier_planner_config.h"
#include "ui/accessibility.h"
#include "ui/window_settings.h"

namespace tessmark::ui {

class PlannerWays : public QWidget {
    Q_OBJECT
  public:
    // `separator` is the reader's decimal point.
    explicit PlannerWays(std::string separator, QWidget* parent = nullptr);

    planner::Way Way() const;
    planner::Inputs Inputs() const;
    planner::RrcInputs RrcInputs() const;
    planner::BroadcastInputs BroadcastInputs() const;

    // The block SCS a broadcast's band offers; true where the choice
    // changed, and the inputs are to be planned again.
    bool FillBlockScs(const tgpp::Band* band);
    // The SCS, bandwidth and subCarrierSpacingCommon lists the band offers.
    void FillChoices(const planner::Answer& plan);
    // Shows a new band's snapped SCS, bandwidth and centre; false where no
    // valid carrier came before it.
    bool SnapToNewBand(const planner::Answer& plan);
    // A valid carrier given by its centre: what a new band snaps from.
    void Remember(const planner::Answer& plan);
    // Marks the inputs at fault and writes the verdicts of `config`, which
    // the keys step from until the next Show.
    void Show(const planner::ConfiguredAnswer& config);

    void RestoreBand(const ToolSettings& settings);
    // The rest, once the restored band's choices are filled.
    void RestoreFrom(const ToolSettings& settings);
    void SaveTo(ToolSettings& settings) const;
    // The fields, first to last, for the window's tab order.
    QList<QWidget*> Fields() const;
    // Where the window opens: the centre, to step with + and -.
    void FocusCentre() { txtCentre_->setFocus(); }

  signals:
    void Edited();
    void WayChanged();
    // Why a key found no centre to step to.
    void Status(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;  // the centre keys

  private:
    // The way's choice, its pages and the block's row.
    QWidget* BuildWays();
    void RestoreWays(const ToolSettings& settings);
    void SaveWays(ToolSettings& settings) const;
    void ChangeWay();
    void Step(planner::Step step);
    void CentreKindChanged();
    void Changed();

    std::string separator_;
    const planner::ConfiguredAnswer* config_ = nullptr;  // the window's, of the last Show
    QComboBox* cboBand_;
    QComboBox* cboScs_;
    QComboBox* cboBandwidth_;
    QLineEdit* txtCentre_;
    QComboBox* cboCentreKind_;
    QComboBox* cboScsCommon_;
    QSpinBox* txtOffsetToCarrier_;
    QLabel* lblScsCommon_;
    QLabel* lblOffsetToCarrier_;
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
    bool filling_ = false;              // refilling a choice list: its signals are not edits
    std::optional<int> unshownScsKhz_;  // a stored SCS the restored band does not offer
    // The last valid carrier's inputs and centre, which a new band snaps from.
    std::optional<planner::Inputs> anchor_;
    std::optional<std::int64_t> anchorCentreHz_;
};

}  // namespace tessmark::ui
