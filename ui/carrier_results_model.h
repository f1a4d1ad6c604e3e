// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Finder's rows as a table model: one row per result, its texts
// as the finder wrote them (exact decimals in the locale), and the exact
// numbers as the sort key.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "engine/finder.h"

namespace tessmark::ui {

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
        OffsetKhz,
        Raster,
        Caveat,
        ColumnCount
    };
    using QAbstractTableModel::QAbstractTableModel;

    static QString Heading(int column);

    void SetResults(std::vector<finder::Result> results);
    const std::vector<finder::Result>& Results() const { return results_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<finder::Result> results_;
};

}  // namespace tessmark::ui
