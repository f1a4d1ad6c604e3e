// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Finder's rows as a table model: one row per hit of the search,
// in the search's order until the view sorts it by a column. A row's texts
// (exact decimals in the locale) are written the first time the view asks
// for them, and numbers sort by the hit's numbers, so a search of 30,000
// rows costs no text for the rows nobody looks at.
#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/search/finder.h"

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

    // New hits, sorted as the last sort asked.
    void SetHits(std::vector<Hit> hits, std::string decimalSeparator);
    // In the search's order, as the command line writes them.
    const std::vector<Hit>& Hits() const { return hits_; }
    // The row as the table shows it, in the table's order.
    const finder::ResultRow& ResultAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A column of -1 is the search's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  private:
    const finder::ResultRow& Written(std::size_t hit) const;
    void Order();

    std::vector<Hit> hits_;
    std::vector<std::size_t> order_;  // table row -> hit
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::string decimalSeparator_;
    // Written when first asked for; a pointer a row, so that a new search of
    // 30,000 rows clears 30,000 pointers, not 30,000 rows of texts.
    mutable std::vector<std::unique_ptr<finder::ResultRow>> results_;
};

}  // namespace tessmark::ui
