// SPDX-License-Identifier: GPL-3.0-or-later
// What every tool window does with its settings and its place on screen.
//
// A tool window's Restore reads its ToolSettings, which ask
// SettingsReadable() first, and calls RestoreGeometryWithin() with its stored
// geometry and default size; its Save writes them through the same. A settings file that is not a
// regular file (a FIFO would block the open for ever) or is larger than any
// Tessmark writes is neither read nor written: the windows keep their
// defaults, and standard error says why once.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace tessmark::ui {

// The settings file QSettings reads for this application.
QString SettingsPath();
// Whether that file may be read and written: absent, or a regular file of
// at most a megabyte.
bool SettingsReadable();

// A tool window's group of the settings. When the file may not be read,
// Value gives the default and SetValue does nothing.
class ToolSettings {
  public:
    explicit ToolSettings(const QString& group);
    ~ToolSettings();
    QVariant Value(const char* key, const QVariant& byDefault = {}) const;
    void SetValue(const char* key, const QVariant& value);
    void Remove(const char* key);

  private:
    std::unique_ptr<QSettings> file_;
};

// The available geometry of the screen that holds the window's centre, else
// of the primary screen.
QRect AvailableGeometryFor(const QWidget* window);

// Restores a stored geometry unless it is larger than the screen that
// would hold it, then keeps the window within that screen; with nothing (or
// too much) stored the window gets `defaultSize`, shrunk to fit the screen.
void RestoreGeometryWithin(QWidget* window, const QByteArray& stored, QSize defaultSize);

}  // namespace tessmark::ui
