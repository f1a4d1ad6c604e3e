// SPDX-License-Identifier: GPL-3.0-or-later
// frmCarrierFinder: one input line (a frequency, or a channel number of a
// chosen kind), a tolerance and the catalogues, answered live as the user
// types by every carrier of both catalogues, in a sortable table. A classic
// row can be sent to the main window, which then runs its own selection and
// entry path.
//
// One keystroke: the line's textChanged runs Update, which asks the finder
// (engine/search/finder.h) for the answer, puts its rows into the model, writes the
// status and marks a bad line; the current row's band goes to the details
// and the sketch.
#pragma once

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>
#include <functional>

#include "engine/search/finder.h"
#include "ui/band_sketch.h"
#include "ui/carrier_results_model.h"
#include "ui/tool_window.h"

namespace tessmark::ui {

class CarrierFinderWindow : public ToolWindow {
    Q_OBJECT
  public:
    // `sendToMain` sets the main window to a classic row's band and channel.
    explicit CarrierFinderWindow(std::function<void(const finder::ResultRow&)> sendToMain,
                                 QWidget* parent = nullptr);
    ~CarrierFinderWindow() override;

    // The rows in the table's order, as shown.
    const finder::ResultRow* ResultAt(int viewRow) const;
    const CarrierResultsModel& Model() const { return model_; }
    // The finder's answer for what the controls hold now.
    finder::Answer Answer() const;
    // The table as CSV (all rows, as `tessmark-cli find ... --csv` writes
    // them) and as tab-separated text (the selected rows).
    QString Csv() const;
    QString SelectedText() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;  // Ctrl+C in the table

  private:
    void Update();
    void ShowDetails();
    void SendSelected();
    void ExportCsv();
    void RestoreFrom(const ToolSettings& settings) override;
    void SaveTo(ToolSettings& settings) const override;

    std::function<void(const finder::ResultRow&)> sendToMain_;
    QLineEdit* txtQuery_;
    QComboBox* cboKind_;
    QDoubleSpinBox* txtTolerance_;
    QComboBox* cboTables_;
    QTableView* tblResults_;
    QLabel* lblStatus_;
    QLabel* lblDetails_;
    BandSketch* sketch_;
    CarrierResultsModel model_;
};

}  // namespace tessmark::ui
