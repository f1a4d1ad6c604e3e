// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/carrier_results_model.h"

#include <algorithm>

#include "ui/window_parts.h"

namespace tessmark::ui {

namespace {

// Presents the hits of a finder search as a sortable Qt table without moving the hits themselves:
// order_ maps each table row to an index in hits_, and a sort rewrites only that mapping. results_
// runs parallel to hits_ and is filled through Written, so a formatted row belongs to its hit and
// survives a re-sort. SetHits replaces hits, separator and cached rows together inside a model
// reset, while sort works inside a layout change and remaps persistent indexes. data serves the
// view by table row and Order's text sort by hit index.
const char* const kHeadings[] = {"Catalogue",    "Format", "Band",   "Link",
                                 "Channel",      "DL MHz", "UL MHz", "Duplex (MHz)",
                                 "Offset (kHz)", "Raster", "Caveat"};
// This checks the count alone. The headings must also stay in the order of the Column enum,
// because Heading indexes the array by column.
static_assert(std::size(kHeadings) == CarrierResultsModel::ColumnCount);

}  // namespace

QString CarrierResultsModel::Heading(int column) {
    return column >= 0 && column < ColumnCount ? kHeadings[column] : "";
}

void CarrierResultsModel::SetHits(std::vector<Hit> hits, std::string decimalSeparator) {
    beginResetModel();
    hits_ = std::move(hits);
    decimalSeparator_ = std::move(decimalSeparator);
    // Without the clear, resize would keep the pointers already there, and new hits would show
    // rows written for the previous search.
    results_.clear();
    results_.resize(hits_.size());
    // Order comes last because a sort by a written column calls Written, which needs the new hits,
    // separator and results_ size.
    Order();
    endResetModel();
}

// The returned reference stays good across sorts, since the row lives on the heap; the next
// SetHits destroys it.
const finder::ResultRow& CarrierResultsModel::Written(std::size_t hit) const {
    auto& r = results_[hit];
    if (!r) {
        r = std::make_unique<finder::ResultRow>(finder::ResultOf(hits_[hit], decimalSeparator_));
    }
    return *r;
}

const finder::ResultRow& CarrierResultsModel::ResultAt(int row) const {
    return Written(order_[static_cast<std::size_t>(row)]);
}

void CarrierResultsModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after the signal, because views and selection models may create persistent indexes in
    // answer to it.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> hitOf;
    for (const QModelIndex& i : before) {
        // Order is about to overwrite order_, so the hit behind each index is noted first.
        hitOf.push_back(order_[static_cast<std::size_t>(i.row())]);
    }
    sortColumn_ = column;
    sortOrder_ = order;
    Order();
    // The selection and the current row follow their hits.
    std::vector<int> rowOf(hits_.size());
    // Inverts order_: with order_ {2, 0, 1}, rowOf becomes {1, 2, 0}, so an index that stood on
    // hit 2 moves to row 0.
    for (std::size_t row = 0; row < order_.size(); ++row) {
        rowOf[order_[row]] = static_cast<int>(row);
    }
    QModelIndexList after;
    for (std::size_t i = 0; i < static_cast<std::size_t>(before.size()); ++i) {
        after << index(rowOf[hitOf[i]], before[static_cast<qsizetype>(i)].column());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Numbers sort as numbers, from the hit; texts by what the row shows. Equal
// keys keep the search's order.
void CarrierResultsModel::Order() {
    order_.resize(hits_.size());
    // Each sort starts again from the search's order, not from the previous sort, so ties do not
    // depend on earlier clicks.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        order_[i] = i;
    }
    if (sortColumn_ < 0 || sortColumn_ >= ColumnCount) {
        return;
    }
    const auto byKey = [&](const auto& keyOf) {
        using Key = decltype(keyOf(std::size_t{0}));
        // Keys are worked out once per hit, not in each comparison.
        std::vector<Key> keys(hits_.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            keys[i] = keyOf(i);
        }
        const bool down = sortOrder_ == Qt::DescendingOrder;
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            // Descending swaps the operands instead of reversing the result, so ties keep the
            // search's order in both directions.
            return down ? keys[b] < keys[a] : keys[a] < keys[b];
        });
    };
    const auto number = [&](auto get) {
        byKey([&, get](std::size_t i) -> std::int64_t { return get(i); });
    };
    switch (sortColumn_) {
        case Catalogue:
            number([&](std::size_t i) { return hits_[i].kind == HitKind::Classic ? 0 : 1; });
            break;
        case Channel:
            number([&](std::size_t i) { return hits_[i].Channel(); });
            break;
        case OffsetKhz:
            number([&](std::size_t i) { return hits_[i].offsetHz; });
            break;
        case DlMhz:
            // A hit without a downlink counts as -1, ahead of the real frequencies when ascending.
            // Reading dlHz writes the row, so this sort fills results_ for every hit.
            number([&](std::size_t i) { return Written(i).dlHz.value_or(-1); });
            break;
        case UlMhz:
            number([&](std::size_t i) { return Written(i).ulHz.value_or(-1); });
            break;
        case Duplex:
            number([&](std::size_t i) { return Written(i).duplexHz.value_or(0); });
            break;
        default: {
            const int column = sortColumn_;
            byKey([&](std::size_t i) {
                // The index carries a hit number in its row field, which only the Qt::UserRole
                // branch of data understands.
                return data(createIndex(static_cast<int>(i), column), Qt::UserRole).toString();
            });
        }
    }
}

int CarrierResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(hits_.size());
}

int CarrierResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CarrierResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const int column = index.column();
    const bool number = column == Channel || column == DlMhz || column == UlMhz ||
                        column == Duplex || column == OffsetKhz;
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(number ? Qt::AlignRight | Qt::AlignVCenter
                                          : Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Other roles leave before a row is looked up, so asking for a font or colour never causes
    // texts to be written.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::UserRole) {
        return {};
    }
    // The sort asks by hit (Qt::UserRole), the view by table row.
    const finder::ResultRow& r = role == Qt::UserRole
                                     ? Written(static_cast<std::size_t>(index.row()))
                                     : ResultAt(index.row());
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
