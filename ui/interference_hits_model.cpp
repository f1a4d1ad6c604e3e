// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/interference_hits_model.h"

#include "writer/interference_columns.h"

namespace tessmark::ui {

// Presents a list of hits as a flat, read-only table without copying it: only the pointer is kept,
// so the vector must stay alive and unchanged while it is set. The swap happens inside a model
// reset, which makes attached views drop their old indexes. Row access goes through HitAt, which
// relies on rowCount for its bounds, and a null list simply reads as no rows.
void InterferenceHitsModel::SetHits(const std::vector<interference::Hit>* hits,
                                    std::string decimalSeparator) {
    beginResetModel();
    hits_ = hits;
    decimalSeparator_ = std::move(decimalSeparator);
    endResetModel();
}

const interference::Hit* InterferenceHitsModel::HitAt(int row) const {
    // The row test comes before the dereference, and rowCount is 0 for a null list, so neither row
    // -1 nor a missing list reaches the vector.
    return row >= 0 && row < rowCount() ? &(*hits_)[static_cast<std::size_t>(row)] : nullptr;
}

int InterferenceHitsModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children, so a valid parent must report none.
    return parent.isValid() || hits_ == nullptr ? 0 : static_cast<int>(hits_->size());
}

int InterferenceHitsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InterferenceHitsModel::data(const QModelIndex& index, int role) const {
    const interference::Hit* hit = HitAt(index.row());
    if (hit == nullptr || index.column() < 0 || index.column() >= ColumnCount) {
        return {};
    }
    const int c = index.column();
    const bool number = c == Order || c == LowMhz || c == HighMhz || c == OverlapMhz;
    if (role == Qt::TextAlignmentRole) {
        return number ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                      : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    // The writer's column writes the cell, with the locale's
    // separator; "own" is a word here.
    if (c == Own) {
        return hit->own ? QString("own receiver") : QString();
    }
    // Looked up once and shared by all instances. The lookup goes by position, so kWriterColumns,
    // the Column enum and the headings must keep the same order when a column is added.
    static const auto shown = writer::ColumnsNamed(writer::InterferenceColumns(), kWriterColumns);
    const auto* column = shown[static_cast<std::size_t>(c)];
    return QString::fromStdString(writer::PlainText(column->value(*hit), decimalSeparator_));
}

QVariant InterferenceHitsModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    // Row headers and other roles get an empty value.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    static const char* const headings[] = {"Product",  "Order", "From MHz", "To MHz",
                                           "Receiver", "Link",  "Own",      "Overlap MHz"};
    return section >= 0 && section < ColumnCount ? QString(headings[section]) : QVariant();
}

}  // namespace tessmark::ui
