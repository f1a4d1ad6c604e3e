// SPDX-License-Identifier: GPL-3.0-or-later
// frmInterference: which harmonics and intermodulation products of a list
// of transmitters land in which band's receiver. Transmitters are added as a
// band, channel and bandwidth (or a frequency and bandwidth) and removed
// again; the side, the order and the harmonics choose what is checked; the
// hits stand in a table and on one frequency axis; Copy and Export write the
// command line's CSV.
//
// One edit: adding a transmitter reads its fields first (a bad one marks
// the field the engine names and the status says why); any change then runs Update, which asks the
// interference engine (engine/interference/interference.h) for the whole answer and
// hands it to the table and the picture.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableView>
#include <QWidget>

#include "engine/interference/interference.h"
#include "ui/accessibility.h"
#include "ui/interference_hits_model.h"
#include "ui/interference_picture.h"
#include "ui/tool_window.h"

namespace tessmark::ui {

class InterferenceWindow : public ToolWindow {
    Q_OBJECT
  public:
    explicit InterferenceWindow(QWidget* parent = nullptr);

    const interference::Answer& Answer() const { return answer_; }
    interference::Check Check() const;
    // The transmitters listed, as their fields.
    std::vector<interference::TransmitterFields> Transmitters() const;
    const InterferenceHitsModel& Hits() const { return model_; }
    const InterferencePicture& Picture() const { return *picture_; }
    // What Copy puts on the clipboard and Export writes: the CSV of
    // `tessmark-cli interference ... --csv`.
    QString Csv() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;  // Enter adds, Delete removes

  private:
    void AddTransmitter();
    void ListTransmitter(const interference::TransmitterFields& fields);
    void RemoveTransmitter();
    void Update();
    void ShowSelected();
    void CopyCsv();
    void ExportCsv();
    void RestoreFrom(const ToolSettings& settings) override;
    void SaveTo(ToolSettings& settings) const override;

    QComboBox* cboTxBand_;
    QLineEdit* txtTxChannel_;
    QLineEdit* txtTxBandwidth_;
    QListWidget* lstTransmitters_;
    QComboBox* cboSide_;
    QSpinBox* txtOrder_;
    QSpinBox* txtHarmonics_;
    InterferencePicture* picture_;
    QTableView* tblHits_;
    ReadoutLabel* lblStatus_;
    InterferenceHitsModel model_;
    interference::Answer answer_;
    std::string separator_;
    QString restoreNote_;  // what Restore dropped, for the first status line
};

}  // namespace tessmark::ui
