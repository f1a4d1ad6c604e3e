// SPDX-License-Identifier: GPL-3.0-or-later
// Small pieces the modeless windows share: how a field is marked bad (its
// base turns pale red and its "inputBad" property says so; no box opens),
// a picture's caption, clamped inside the picture, and the engine's text
// as a QString.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QString>
#include <QWidget>
#include <string>

namespace tessmark::ui {

// What a text field holds at most, so that a pasted megabyte is cut at the
// paste: a band name (the longest has 22 characters) or a number.
inline constexpr int kBandNameChars = 40;
inline constexpr int kNumberChars = 32;

// The classic application-workspace grey every band sketch stands on.
inline const QColor kAppWorkspace(171, 171, 171);

// The engine's UTF-8 text for a widget.
inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Keeps the undo history of every text field of `window` (spin boxes'
// too) to its last edits: Qt's line edit keeps every edit for undo until its
// text is set, so a field typed into all day grows without end.
void BoundUndoHistories(QWidget* window);

// Holds every number field of `window` (its spin boxes) to kNumberChars, as
// its text fields are: a spin box validates a paste whole, so a pasted
// megabyte must be cut before it is validated.
void BoundNumberFields(QWidget* window);

// A caption for `buddy`, whose mnemonic (the letter after '&') moves the
// focus to it.
QLabel* Labelled(QWidget* parent, const QString& caption, QWidget* buddy);

// Marks or clears a field; a palette set repaints the field, so only a
// change sets it.
void MarkInput(QWidget* field, bool bad);

// A caption at (x, y) aligned left, centred or right of x, kept inside the
// widget, in the widget's text colour.
void DrawCaption(QPainter& painter, const QWidget& widget, double x, double y, const QString& text,
                 Qt::Alignment align);

}  // namespace tessmark::ui
