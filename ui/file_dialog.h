// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' Export: Qt's own file dialog, which lists files by their
// names alone, and the write of the chosen file, which never blocks on a
// FIFO or writes into a device.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

namespace tessmark::ui {

// The path the user chose to save to, or an empty string. `suffix` is
// added only to a name typed without one, when no file of that name exists:
// "/dev/full" stays itself, and so does an existing "notes".
QString AskSavePath(QWidget* parent, const QString& title, const QString& fileName,
                    const QString& filter, const QString& suffix);

// Writes `data` to `path` as a whole new content: opened without blocking,
// and only a regular file (or a new one). Returns the status line's text,
// "wrote PATH" or "could not write PATH: why".
QString WriteExport(const QString& path, const QByteArray& data);

}  // namespace tessmark::ui
