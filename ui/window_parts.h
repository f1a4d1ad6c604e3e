// SPDX-License-Identifier: GPL-3.0-or-later
// Small pieces the modeless windows share: how a field is marked bad (its
// base turns pale red and its "inputBad" property says so; no box opens),
// and a picture's caption, clamped inside the picture.
#pragma once

#include <QPainter>
#include <QString>
#include <QWidget>

namespace tessmark::ui {

// Marks or clears a field; a palette set repaints the field, so only a
// change sets it.
void MarkInput(QWidget* field, bool bad);

// A caption at (x, y) aligned left, centred or right of x, kept inside the
// widget, in the widget's text colour.
void DrawCaption(QPainter& painter, const QWidget& widget, double x, double y, const QString& text,
                 Qt::Alignment align);

}  // namespace tessmark::ui
