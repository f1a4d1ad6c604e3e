// SPDX-License-Identifier: GPL-3.0-or-later
// A table model's update in place: the texts of its cells before, and a
// dataChanged for the block of cells whose text differs after, so that a
// view repaints what changed rather than every cell it shows.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace tessmark::ui {

inline QStringList CellTexts(const QAbstractTableModel& model) {
    QStringList texts;
    const int rows = model.rowCount(), columns = model.columnCount();
    texts.reserve(rows * columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            texts << model.index(r, c).data().toString();
        }
    }
    return texts;
}

// `model` must not have changed its number of rows since `before`.
template <class Model>
void EmitChangedCells(Model& model, const QStringList& before) {
    const int rows = model.rowCount(), columns = model.columnCount();
    int top = rows, bottom = -1, left = columns, right = -1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (model.index(r, c).data().toString() != before[r * columns + c]) {
                top = std::min(top, r);
                bottom = std::max(bottom, r);
                left = std::min(left, c);
                right = std::max(right, c);
            }
        }
    }
    if (bottom >= 0) {
        emit model.dataChanged(model.index(top, left), model.index(bottom, right));
    }
}

}  // namespace tessmark::ui
