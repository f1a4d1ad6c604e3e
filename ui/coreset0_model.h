// SPDX-License-Identifier: GPL-3.0-or-later
// The CORESET#0 configurations that fit inside the carrier for one SS/PBCH
// block position, as a table model: the controlResourceSetZero index, its
// table and row, and where its resource blocks lie.
#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "engine/tgpp/tgpp_carrier.h"

namespace tessmark::ui {

class Coreset0Model : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column {
        Index,
        Table,
        Pattern,
        Rbs,
        Symbols,
        OffsetRbs,
        FirstRb,
        FromMhz,
        ToMhz,
        ColumnCount
    };
    using QAbstractTableModel::QAbstractTableModel;

    void SetFits(std::vector<tgpp::Coreset0Fit> fits, std::string decimalSeparator);
    const std::vector<tgpp::Coreset0Fit>& Fits() const { return fits_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<tgpp::Coreset0Fit> fits_;
    std::string decimalSeparator_ = ".";
};

}  // namespace tessmark::ui
