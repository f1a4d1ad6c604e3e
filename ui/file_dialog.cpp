// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_dialog.h"

#include <QAbstractFileIconProvider>
#include <QFileDialog>

namespace tessmark::ui {

namespace {

// A file dialog must not read what it lists: guessing a type from a file's
// contents reads /proc/kmsg, and then blocks the whole program, when the
// user types /proc/. Icons and types here come from the name alone.
class NameOnlyIconProvider : public QAbstractFileIconProvider {
  public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) {
            return "Folder";
        }
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? "File" : suffix.toUpper() + " File";
    }
};

}  // namespace

QString AskSavePath(QWidget* parent, const QString& title, const QString& fileName,
                    const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, title, fileName, filter);
    dialog.setObjectName("dlgExport");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // Qt's own dialog, so that it lists files through the provider above.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    NameOnlyIconProvider icons;
    dialog.setIconProvider(&icons);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front();
}

}  // namespace tessmark::ui
