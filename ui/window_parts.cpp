// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_parts.h"

#include <QApplication>
#include <algorithm>

namespace tessmark::ui {

void MarkInput(QWidget* field, bool bad) {
    if (field->property("inputBad").isValid() && field->property("inputBad").toBool() == bad) {
        return;
    }
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base,
                     bad ? QColor(255, 224, 224) : QApplication::palette().color(QPalette::Base));
    field->setPalette(palette);
    field->setProperty("inputBad", bad);
}

void DrawCaption(QPainter& painter, const QWidget& widget, double x, double y, const QString& text,
                 Qt::Alignment align) {
    const QFontMetricsF metrics(widget.font());
    const double w = metrics.horizontalAdvance(text) + 4;
    const double left = align & Qt::AlignRight ? x - w : align & Qt::AlignHCenter ? x - w / 2 : x;
    painter.setPen(widget.palette().windowText().color());
    painter.drawText(
        QRectF(std::clamp(left, 0.0, std::max(0.0, widget.width() - w)), y, w, metrics.height()),
        Qt::AlignCenter, text);
}

}  // namespace tessmark::ui
