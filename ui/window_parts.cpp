// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_parts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

namespace tessmark::ui {

QLabel* Labelled(QWidget* parent, const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

void BoundNumberFields(QWidget* window) {
    for (QAbstractSpinBox* spin : window->findChildren<QAbstractSpinBox*>()) {
        if (auto* line = spin->findChild<QLineEdit*>()) {
            line->setMaxLength(kNumberChars);
        }
    }
}

void BoundUndoHistories(QWidget* window) {
    // Edits a field keeps for undo before its history starts again.
    constexpr int kUndoEdits = 200;
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        QObject::connect(field, &QLineEdit::textEdited, field, [field] {
            const int edits = field->property("undoEdits").toInt() + 1;
            field->setProperty("undoEdits", edits < kUndoEdits ? edits : 0);
            if (edits < kUndoEdits) {
                return;
            }
            // Once the key that made the edit is done: setting the same
            // text clears the history and changes nothing else.
            QTimer::singleShot(0, field, [field] {
                const int cursor = field->cursorPosition();
                const int start = field->selectionStart();
                const int length = field->selectionLength();
                field->setText(field->text());
                if (start >= 0) {
                    field->setSelection(start, length);
                } else {
                    field->setCursorPosition(cursor);
                }
            });
        });
    }
}

void MarkInput(QWidget* field, bool bad) {
    if (field->property("inputBad").isValid() && field->property("inputBad").toBool() == bad) {
        return;
    }
    // The same two palettes every time: a new palette has a new cache key,
    // and the style's pixmap cache keeps a name for every key it drew a
    // control with, so a field marked and cleared all day would grow it.
    static const QPalette good = QApplication::palette();
    static const QPalette marked = [] {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Base, QColor(255, 224, 224));
        return p;
    }();
    field->setPalette(bad ? marked : good);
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
