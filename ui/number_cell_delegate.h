// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a table cell's short text (a number, a pattern letter, a list of
// indices) from a cache of laid-out texts. Qt's own delegate lays each text
// out again on every repaint, and a planner update repaints every cell it
// shows: tens of numbers, most of them repeated ("30", "C", "18").
#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace tessmark::ui {

class NumberCellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    mutable QHash<QString, QStaticText> texts_;
};

}  // namespace tessmark::ui
