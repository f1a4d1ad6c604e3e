// SPDX-License-Identifier: GPL-3.0-or-later
// frmAbout, the modal About dialog, and frmKbdShortcuts, the modeless list
// of the channel boxes' step keys.
#pragma once

#include <QDialog>
#include <QString>

namespace tessmark::ui {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    // Its Load reads the main window's version texts.
    AboutDialog(QWidget* parent, const QString& ver, const QString& verDate);
};

class KbdShortcutsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit KbdShortcutsDialog(QWidget* parent = nullptr);

  protected:
    // OK is neither the default nor the cancel button: Esc does not close,
    // and Enter closes only while OK has the focus.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tessmark::ui
