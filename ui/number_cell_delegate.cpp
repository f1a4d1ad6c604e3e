// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/number_cell_delegate.h"

#include <QApplication>
#include <QPainter>

namespace tessmark::ui {

void NumberCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The background, the selection and the focus frame as the style draws
    // them, without the text.
    opt.text.clear();
    const QStyle* style = opt.widget != nullptr ? opt.widget->style() : QApplication::style();
    // A plain cell stands on the view's own background; only a selected,
    // current or hovered one needs the style.
    if (opt.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver) ||
        opt.backgroundBrush.style() != Qt::NoBrush ||
        (opt.features & QStyleOptionViewItem::Alternate)) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    }
    if (text.isEmpty()) {
        return;
    }
    // A bound above what one screenful of a table shows (a few hundred
    // cells): the texts of every table ever shown would grow without end.
    if (texts_.size() > 512) {
        texts_.clear();
    }
    auto cached = texts_.find(text);
    if (cached == texts_.end()) {
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), opt.font);
        cached = texts_.insert(text, laid);
    }
    const QRect cell =
        style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(3, 0, -3, 0);
    const QSizeF size = cached->size();
    const double x =
        opt.displayAlignment & Qt::AlignRight ? cell.right() - size.width() : cell.left();
    const double y = cell.top() + (cell.height() - size.height()) / 2;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
        opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(cell);
    painter->drawStaticText(QPointF(x, y), *cached);
    painter->restore();
}

}  // namespace tessmark::ui
