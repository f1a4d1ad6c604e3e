// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ssb_positions_model.h"

#include "engine/number_text.h"

namespace tessmark::ui {

void SsbPositionsModel::SetPositions(std::vector<tgpp::SsbPosition> positions,
                                     std::string decimalSeparator) {
    beginResetModel();
    positions_ = std::move(positions);
    decimalSeparator_ = std::move(decimalSeparator);
    endResetModel();
}

int SsbPositionsModel::rowCount(const QModelIndex& parent) const {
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
    const tgpp::SsbPosition& s = positions_[static_cast<std::size_t>(index.row())];
    const auto number = [](const auto& n) { return n ? QString::number(*n) : QString("-"); };
    switch (index.column()) {
        case Gscn:
            return QString::number(s.gscn);
        case SsbMhz:
            return QString::fromStdString(ExactMhzText(s.ssbHz, decimalSeparator_));
        case SsbArfcn:
            return number(s.ssbArfcn);
        case SsbScs:
            return QString::number(s.ssbScsKhz);
        case Pattern:
            return QString(QChar(s.pattern));
        case OffsetToPointA:
            return number(s.offsetToPointA);
        case KSsb:
            return number(s.kSsb);
        case Coreset0: {
            if (!s.usable) {
                return QString("off the RB grid");
            }
            QStringList indices;
            for (const tgpp::Coreset0Fit& f : s.coreset0) {
                indices << QString::number(f.row->index);
            }
            return indices.isEmpty() ? QString("none fits") : indices.join(' ');
        }
        default:
            return {};
    }
}

QVariant SsbPositionsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    static const char* const headings[] = {
        "GSCN",           "SSB (MHz)", "absoluteFrequencySSB", "SSB SCS (kHz)", "Pattern",
        "offsetToPointA", "k_SSB",     "CORESET#0 that fit"};
    return section >= 0 && section < ColumnCount ? QString(headings[section]) : QVariant();
}

}  // namespace tessmark::ui
