// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ssb_positions_model.h"

#include "ui/changed_cells.h"
#include "writer/carrier_columns.h"

namespace tessmark::ui {

// Holds the planned carrier's SSB rows for a table view and turns them into text when asked.
// SetPositions is the one way in for rows and separator; data then looks up the writer column for
// a cell and formats the value on each request, so no formatted text is kept here. The Column
// enum, kWriterColumns and the headings in headerData are matched by position, so a column must be
// added or moved in all three together.
void SsbPositionsModel::SetPositions(std::vector<tgpp::SsbPosition> positions,
                                     std::string decimalSeparator) {
    // The same number of rows (a carrier moved along the raster): new
    // values in place, and only the cells whose text changed repainted.
    if (positions.size() == positions_.size() && !positions_.empty()) {
        // The old texts must be taken before the members change, since the comparison afterwards
        // reads the new ones.
        const QStringList before = CellTexts(*this);
        positions_ = std::move(positions);
        decimalSeparator_ = std::move(decimalSeparator);
        EmitChangedCells(*this, before);
        return;
    }
    // A different row count, or a model that was empty, takes the full reset, because views hold
    // indexes into the old rows.
    beginResetModel();
    positions_ = std::move(positions);
    decimalSeparator_ = std::move(decimalSeparator);
    endResetModel();
}

int SsbPositionsModel::rowCount(const QModelIndex& parent) const {
    // Table cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(positions_.size());
}

int SsbPositionsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SsbPositionsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return index.column() == Pattern || index.column() == Coreset0
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    // The writer's plain table column writes each cell, with the locale's
    // separator.
    const tgpp::SsbPosition& s = positions_[static_cast<std::size_t>(index.row())];
    // The lookup by name runs once, at the first cell formatted, and all instances share the
    // result.
    static const auto shown = writer::ColumnsNamed(writer::SsbPlainColumns(), kWriterColumns);
    const auto* column = shown[static_cast<std::size_t>(index.column())];
    return QString::fromStdString(writer::PlainText(column->value(s), decimalSeparator_));
}

QVariant SsbPositionsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // The RRC names where the value is one.
    static const char* const headings[] = {"GSCN",  "SSB MHz",  "absoluteFrequencySSB",
                                           "SCS",   "Pattern",  "offsetToPointA",
                                           "k_SSB", "CORESET#0"};
    return section >= 0 && section < ColumnCount ? QString(headings[section]) : QVariant();
}

}  // namespace tessmark::ui
