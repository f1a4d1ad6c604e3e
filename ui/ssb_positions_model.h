// SPDX-License-Identifier: GPL-3.0-or-later
// The SS/PBCH block positions of a planned carrier as a table model: one row
// per GSCN inside the carrier (of the SSB spacings shown), with the values a
// cell's configuration carries, written as the command line's table writes
// them but in the locale's decimals.
#pragma once

#include <QAbstractTableModel>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tgpp/tgpp_carrier.h"

namespace tessmark::ui {

class SsbPositionsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column {
        Gscn,
        SsbMhz,
        SsbArfcn,
        SsbScs,
        Pattern,
        OffsetToPointA,
        KSsb,
        Coreset0,
        ColumnCount
    };
    // The column of the writer's plain table each shows.
    static constexpr std::string_view kWriterColumns[ColumnCount] = {
        "GSCN",  "SSB MHZ",  "ABSOLUTEFREQUENCYSSB", "SCS", "PATTERN", "OFFSETTOPOINTA",
        "K_SSB", "CORESET#0"};
    using QAbstractTableModel::QAbstractTableModel;

    void SetPositions(std::vector<tgpp::SsbPosition> positions, std::string decimalSeparator);
    const std::vector<tgpp::SsbPosition>& Positions() const { return positions_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<tgpp::SsbPosition> positions_;
    std::string decimalSeparator_ = ".";
};

}  // namespace tessmark::ui
