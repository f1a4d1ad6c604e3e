// SPDX-License-Identifier: GPL-3.0-or-later
// What every tool window (the Carrier Finder, the Carrier Planner, the
// Interference Check) does alike: a top-level window of its own with its
// object name, title, icon and font; its settings group, whose geometry is
// restored within the screen and saved with the window's own values on
// close; Esc closes it; and an export writes a text to a file the user
// picks, saying in the window's status line what became of it.
//
// A window derives from ToolWindow, builds its controls, and calls
// RestoreSettings(defaultSize) last in its constructor; the frame reads the
// geometry and hands the group to RestoreFrom, and on close it writes the
// geometry and hands the group to SaveTo.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/window_settings.h"

namespace tessmark::ui {

class ToolWindow : public QWidget {
    Q_OBJECT
  public:
    ToolWindow(const char* objectName, const QString& title, const char* settingsGroup,
               QWidget* parent);

  protected:
    // The window's own values, in and out of its settings group.
    virtual void RestoreFrom(const ToolSettings& settings) = 0;
    virtual void SaveTo(ToolSettings& settings) const = 0;
    // Restores the geometry (within the screen), then the window's values.
    void RestoreSettings(QSize defaultSize);
    void SaveSettings() const;

    // Asks where to save (a default file name and its filter) and writes
    // what `content` gives there; the text says what became of it, empty
    // when the user cancelled.
    QString Export(const QString& caption, const QString& fileName, const QString& filter,
                   const QString& suffix, const std::function<QByteArray()>& content);

    void keyPressEvent(QKeyEvent* event) override;  // Esc closes
    void closeEvent(QCloseEvent* event) override;   // saves the settings

  private:
    const char* settingsGroup_;
};

}  // namespace tessmark::ui
