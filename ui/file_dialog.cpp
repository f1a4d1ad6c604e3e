// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_dialog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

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
    // Qt's own dialog, so that it lists files through the provider above.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    NameOnlyIconProvider icons;
    dialog.setIconProvider(&icons);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    // No default suffix in the dialog: it would turn /dev/full into a new
    // /dev/full.csv. A name typed bare gets one only if nothing has it.
    QString path = dialog.selectedFiles().front();
    const QFileInfo chosen(path);
    if (chosen.suffix().isEmpty() && !chosen.exists() && !chosen.isSymLink() &&
        !path.endsWith('/')) {
        path += "." + suffix;
    }
    return path;
}

QString WriteExport(const QString& path, const QByteArray& data) {
    const auto failed = [&](const QString& why) { return "could not write " + path + ": " + why; };
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO that no one reads returns at once (ENXIO)
    // instead of waiting for a reader.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return failed(errno == ENXIO ? "not a regular file" : std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed("not a regular file");
    }
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    QString error;
    if (::ftruncate(fd, 0) != 0) {
        error = std::strerror(errno);
    }
    for (qsizetype done = 0; error.isEmpty() && done < data.size();) {
        const ssize_t n =
            ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = std::strerror(n < 0 ? errno : ENOSPC);
            break;
        }
        done += n;
    }
    if (::close(fd) != 0 && error.isEmpty()) {
        error = std::strerror(errno);
    }
    return error.isEmpty() ? "wrote " + path : failed(error);
}

}  // namespace tessmark::ui
