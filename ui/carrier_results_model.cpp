// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/carrier_results_model.h"

namespace tessmark::ui {

namespace {

const char* const kHeadings[] = {"Catalogue", "Format",       "Band",          "Link",
                                 "Channel",   "DL MHz",       "UL MHz",        "Duplex (MHz)",
                                 "Offset (kHz)", "Raster",    "Caveat"};
static_assert(std::size(kHeadings) == CarrierResultsModel::ColumnCount);

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

QString CarrierResultsModel::Heading(int column) {
    return column >= 0 && column < ColumnCount ? kHeadings[column] : "";
}

void CarrierResultsModel::SetResults(std::vector<finder::Result> results) {
    beginResetModel();
    results_ = std::move(results);
    endResetModel();
}

int CarrierResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(results_.size());
}

int CarrierResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CarrierResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const finder::Result& r = results_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    const bool number = column == Channel || column == DlMhz || column == UlMhz ||
                        column == Duplex || column == OffsetKhz;
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(number ? Qt::AlignRight | Qt::AlignVCenter
                                          : Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role == Qt::UserRole) {  // the sort key
        switch (column) {
            case Channel:
                return QVariant::fromValue<qlonglong>(r.channel);
            case DlMhz:
                return QVariant::fromValue<qlonglong>(r.dlHz.value_or(-1));
            case UlMhz:
                return QVariant::fromValue<qlonglong>(r.ulHz.value_or(-1));
            case Duplex:
                return QVariant::fromValue<qlonglong>(r.duplexHz.value_or(0));
            case OffsetKhz:
                return QVariant::fromValue<qlonglong>(r.offsetHz);
            default:
                return data(index, Qt::DisplayRole);
        }
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    switch (column) {
        case Catalogue:
            return r.classic ? "classic" : "3GPP";
        case Format:
            return Q(r.format);
        case Band:
            return Q(r.band);
        case LinkColumn:
            return Q(r.link);
        case Channel:
            return QString::number(r.channel);
        case DlMhz:
            return Q(r.dlText);
        case UlMhz:
            return Q(r.ulText);
        case Duplex:
            return Q(r.duplexText);
        case OffsetKhz:
            return Q(r.offsetText);
        case Raster:
            return Q(r.raster);
        case Caveat:
            return Q(r.caveat);
        default:
            return {};
    }
}

QVariant CarrierResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < ColumnCount) {
        return Heading(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace tessmark::ui
