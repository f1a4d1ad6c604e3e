// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tool_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "ui/accessibility.h"
#include "ui/file_dialog.h"
#include "ui/program_icon.h"
#include "ui/twips.h"

namespace tessmark::ui {

// Gives a derived window its frame and carries its state to and from one settings group.
// RestoreSettings ends in the derived RestoreFrom, and closeEvent goes through SaveSettings to
// SaveTo; this constructor cannot start the restore itself, because the derived part does not
// exist yet. The group name is kept as a pointer, so the string must outlive the window.
ToolWindow::ToolWindow(const char* objectName, const QString& title, const char* settingsGroup,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), settingsGroup_(settingsGroup) {
    setObjectName(objectName);
    ExposeAsFrame(this);
    setWindowTitle(title);
    setWindowIcon(ProgramIcon());
    setFont(SansFont(8.25));
}

void ToolWindow::RestoreSettings(QSize defaultSize) {
    const ToolSettings settings(settingsGroup_);
    RestoreGeometryWithin(this, settings.Value("geometry").toByteArray(), defaultSize);
    RestoreFrom(settings);
}

void ToolWindow::SaveSettings() const {
    ToolSettings settings(settingsGroup_);
    settings.SetValue("geometry", saveGeometry());
    SaveTo(settings);
}

QString ToolWindow::Export(const QString& caption, const QString& fileName, const QString& filter,
                           const QString& suffix, const std::function<QByteArray()>& content) {
    const QString path = AskSavePath(this, caption, fileName, filter, suffix);
    // The content is produced after a path is chosen, so cancelling skips that work.
    return path.isEmpty() ? QString() : WriteExport(path, content());
}

void ToolWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Closing this way passes through closeEvent, so Esc saves the settings too.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    SaveSettings();
    QWidget::closeEvent(event);
}

}  // namespace tessmark::ui
