// SPDX-License-Identifier: GPL-3.0-or-later
// frmCarrierFinder: one input line (a frequency, or a channel number of a
// chosen kind), a tolerance and the catalogues, answered live as the user
// types by every carrier of both catalogues, in a sortable table. A classic
// row can be sent to the main window, which then runs its own selection and
// entry path.
#pragma once

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QWidget>
#include <functional>

#include "finder.h"

namespace tessmark::ui {

// The finder's rows as a table: one row per result.
class CarrierResultsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column {
        Catalogue,
        Format,
        Band,
        LinkColumn,
        Channel,
        DlMhz,
        UlMhz,
        Duplex,
        Raster,
        Caveat,
        ColumnCount
    };
    using QAbstractTableModel::QAbstractTableModel;

    void SetResults(std::vector<finder::Result> results);
    const std::vector<finder::Result>& Results() const { return results_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<finder::Result> results_;
};

// Where the band and the carrier lie on a frequency scale, in the colours
// of the main window's spectrum frame.
class BandSketch : public QWidget {
  public:
    explicit BandSketch(QWidget* parent = nullptr);
    void Show(const finder::Result* result);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool shown_ = false;
    double lowMhz_ = 0, highMhz_ = 0, carrierMhz_ = 0, partnerMhz_ = 0;
    bool hasPartner_ = false;
};

class CarrierFinderWindow : public QWidget {
    Q_OBJECT
  public:
    // `sendToMain` sets the main window to a classic row's band and channel.
    explicit CarrierFinderWindow(std::function<void(const finder::Result&)> sendToMain,
                                 QWidget* parent = nullptr);
    ~CarrierFinderWindow() override;

    // The rows in the table's order, as shown.
    const finder::Result* ResultAt(int viewRow) const;
    const CarrierResultsModel& Model() const { return model_; }
    // The finder's answer for what the controls hold now.
    finder::Answer Answer() const;
    // The table as CSV (all rows) and as tab-separated text (the selected).
    QString Csv() const;
    QString SelectedText() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;  // Ctrl+C in the table
    void keyPressEvent(QKeyEvent* event) override;               // Esc closes
    void closeEvent(QCloseEvent* event) override;

  private:
    void Update();
    void ShowDetails();
    void SendSelected();
    void ExportCsv();
    void Restore();
    void Save() const;

    std::function<void(const finder::Result&)> sendToMain_;
    QLineEdit* txtQuery_;
    QComboBox* cboKind_;
    QDoubleSpinBox* txtTolerance_;
    QComboBox* cboTables_;
    QTableView* tblResults_;
    QLabel* lblStatus_;
    QLabel* lblDetails_;
    BandSketch* sketch_;
    CarrierResultsModel model_;
    QSortFilterProxyModel sorted_;
};

}  // namespace tessmark::ui
