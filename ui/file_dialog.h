// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' Export dialog: Qt's own file dialog, which lists files by
// their names alone.
#pragma once

#include <QString>
#include <QWidget>

namespace tessmark::ui {

// The path the user chose to save to, or an empty string.
QString AskSavePath(QWidget* parent, const QString& title, const QString& fileName,
                    const QString& filter, const QString& suffix);

}  // namespace tessmark::ui
