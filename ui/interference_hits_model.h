// SPDX-License-Identifier: GPL-3.0-or-later
// The hits of an interference check as a table model: one row per product
// that lands in a receiver, written as the command line's CSV writes it but
// with the locale's decimals.
#pragma once

#include <QAbstractTableModel>
#include <string>
#include <string_view>
#include <vector>

#include "engine/interference/interference.h"

namespace tessmark::ui {

class InterferenceHitsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column {
        Product,
        Order,
        LowMhz,
        HighMhz,
        Victim,
        VictimLink,
        Own,
        OverlapMhz,
        ColumnCount
    };
    // The writer's column each shows (Own: a word of the window's own).
    static constexpr std::string_view kWriterColumns[ColumnCount] = {
        "product", "order", "low_mhz", "high_mhz", "victim_band", "victim_link", "", "overlap_mhz"};
    using QAbstractTableModel::QAbstractTableModel;

    // The hits live in the window's answer until the next SetHits.
    void SetHits(const std::vector<interference::Hit>* hits, std::string decimalSeparator);
    const interference::Hit* HitAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const std::vector<interference::Hit>* hits_ = nullptr;
    std::string decimalSeparator_ = ".";
};

}  // namespace tessmark::ui
