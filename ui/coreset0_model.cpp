// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/coreset0_model.h"

#include "engine/common/number_text.h"
#include "ui/changed_cells.h"

namespace tessmark::ui {

// Holds the list of fits and serves it to Qt views as a read-only flat table, one row per fit.
// SetFits replaces the whole list: an equal, non-zero row count goes through a before-and-after
// comparison of cell texts, anything else through a model reset, which makes views drop their
// selection. The old texts have to be taken before the members are overwritten, because data()
// builds each text from those same members. A new decimal separator therefore repaints the MHz
// cells even when the fits are equal.
void Coreset0Model::SetFits(std::vector<tgpp::Coreset0Fit> fits, std::string decimalSeparator) {
    // The same number of rows (a carrier moved along the raster): new
    // values in place, and only the cells whose text changed repainted.
    if (fits.size() == fits_.size() && !fits_.empty()) {
        const QStringList before = CellTexts(*this);
        fits_ = std::move(fits);
        decimalSeparator_ = std::move(decimalSeparator);
        EmitChangedCells(*this, before);
        return;
    }
    beginResetModel();
    fits_ = std::move(fits);
    decimalSeparator_ = std::move(decimalSeparator);
    endResetModel();
}

// A valid parent means a cell is being asked for children; a flat table answers 0, here and in
// columnCount.
int Coreset0Model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fits_.size());
}

int Coreset0Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant Coreset0Model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return index.column() == Table ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Screen readers get the same value as the display; other roles keep the view's defaults.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    const tgpp::Coreset0Fit& f = fits_[static_cast<std::size_t>(index.row())];
    // Dereferenced unchecked, so each fit must carry a non-null row that lives as long as the
    // model holds the fit.
    const tgpp::Coreset0Row& r = *f.row;
    switch (index.column()) {
        case Index:
            return r.index;
        case Table:
            // The length is passed explicitly, so the conversion doesn't rely on a terminating
            // zero.
            return QString::fromUtf8(r.table.data(), static_cast<qsizetype>(r.table.size()));
        case Pattern:
            return r.muxPattern;
        case Rbs:
            return r.nRb;
        case Symbols:
            return r.nSymb;
        case OffsetRbs:
            return f.offsetRb;
        case FirstRb:
            // A fit without a first RB shows a dash, which keeps it distinct from a real first RB
            // of 0.
            return f.firstRb ? QVariant(*f.firstRb) : QVariant(QString("-"));
        case FromMhz:
            return QString::fromStdString(ExactMhzText(f.lowHz, decimalSeparator_));
        case ToMhz:
            return QString::fromStdString(ExactMhzText(f.highHz, decimalSeparator_));
        default:
            return {};
    }
}

QVariant Coreset0Model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // One heading per Column value, in the enum's order: a column added there needs its heading at
    // the same place here, or the lookup below reads the wrong entry or runs past the end.
    static const char* const headings[] = {"controlResourceSetZero",
                                           "Table",
                                           "Mux",
                                           "RBs",
                                           "Symbols",
                                           "Offset RBs",
                                           "First RB",
                                           "From MHz",
                                           "To MHz"};
    return section >= 0 && section < ColumnCount ? QString(headings[section]) : QVariant();
}

}  // namespace tessmark::ui
