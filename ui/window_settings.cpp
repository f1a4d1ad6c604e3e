// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_settings.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>

namespace tessmark::ui {

namespace {

// No settings Tessmark writes come near this; a larger file is not ours.
constexpr long long kMaxSettingsBytes = 1 << 20;

// Once the window is shown its frame is known: the frame is then kept within
// the screen too, shrunk by the frame's margins and moved in if need be.
class FrameWithinScreen : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Acts on the next Show only, then takes itself off the window. It returns false throughout,
    // so the window still handles the event. The cast is unchecked: the filter must be installed
    // on a QWidget and nothing else.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            const QRect available = AvailableGeometryFor(window);
            if (!available.isEmpty()) {
                const QRect frame = window->frameGeometry();
                // resize() takes the size without the frame, so the margins come off the limit
                // first. With 1920x1080 available and margins of 2x30, the window itself may be at
                // most 1918x1050.
                const QSize margins = frame.size() - window->size();
                if (frame.width() > available.width() || frame.height() > available.height()) {
                    window->resize(window->size().boundedTo(available.size() - margins));
                }
                // Read again, because the resize above may have changed the size that the position
                // depends on.
                const QRect fitted = window->frameGeometry();
                QPoint at = fitted.topLeft();
                // QRect::right() is left + width - 1, hence the + 1: on a screen from 0 to 1919, a
                // frame 800 wide may start at 1120 at most. The max keeps the upper bound from
                // falling below the lower one, which std::clamp forbids, when a minimum size
                // leaves the frame wider than the screen.
                at.setX(
                    std::clamp(at.x(), available.left(),
                               std::max(available.left(), available.right() + 1 - fitted.width())));
                at.setY(std::clamp(
                    at.y(), available.top(),
                    std::max(available.top(), available.bottom() + 1 - fitted.height())));
                if (at != fitted.topLeft()) {
                    window->move(at);
                }
            }
            // Later shows leave the window where the user put it. deleteLater() rather than
            // delete, since this object's own method is still running.
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

QString SettingsPath() {
    // Where QSettings keeps an application's native settings on Unix.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" +
           QCoreApplication::organizationName() + "/" + QCoreApplication::applicationName() +
           ".conf";
}

// stat() looks at the file without opening it, so a FIFO can't block here. A file of exactly
// 1048576 bytes still passes.
bool SettingsReadable() {
    const QByteArray path = SettingsPath().toLocal8Bit();
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        return true;  // none yet: QSettings makes a new one
    }
    const char* why = !S_ISREG(info.st_mode)             ? "not a regular file"
                      : info.st_size > kMaxSettingsBytes ? "larger than a megabyte"
                                                         : nullptr;
    if (why == nullptr) {
        return true;
    }
    // Remembers the last path complained about, so opening one window after another doesn't repeat
    // the message.
    static QByteArray warned;
    if (warned != path) {
        warned = path;
        std::fprintf(stderr, "tessmark: settings %s: %s; using the defaults\n", path.constData(),
                     why);
    }
    return false;
}

// A refused file leaves file_ null, and the other methods test for that instead of asking again.
ToolSettings::ToolSettings(const QString& group) {
    if (SettingsReadable()) {
        file_ = std::make_unique<QSettings>();
        file_->beginGroup(group);
    }
}

ToolSettings::~ToolSettings() = default;

QVariant ToolSettings::Value(const char* key, const QVariant& byDefault) const {
    return file_ ? file_->value(key, byDefault) : byDefault;
}

void ToolSettings::SetValue(const char* key, const QVariant& value) {
    if (file_) {
        file_->setValue(key, value);
    }
}

void ToolSettings::Remove(const char* key) {
    if (file_) {
        file_->remove(key);
    }
}

QRect AvailableGeometryFor(const QWidget* window) {
    // screenAt() gives null when the centre lies on no screen, as after a monitor was unplugged.
    // With no screen at all the result is an empty rectangle, which callers must test for.
    QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void RestoreGeometryWithin(QWidget* window, const QByteArray& stored, QSize defaultSize) {
    // Installed before any return below, so both the restored and the default geometry are
    // corrected at the first show. The window is its parent and frees it if it is never shown.
    window->installEventFilter(new FrameWithinScreen(window));
    if (!stored.isEmpty() && window->restoreGeometry(stored)) {
        const QRect available = AvailableGeometryFor(window);
        const QRect frame = window->frameGeometry();
        if (available.isEmpty() ||
            (frame.width() <= available.width() && frame.height() <= available.height())) {
            // Whole on that screen, however it was left.
            QPoint at = frame.topLeft();
            at.setX(std::clamp(at.x(), available.left(), available.right() + 1 - frame.width()));
            at.setY(std::clamp(at.y(), available.top(), available.bottom() + 1 - frame.height()));
            if (!available.isEmpty() && at != frame.topLeft()) {
                window->move(at);
            }
            return;
        }
        // Larger than the screen: a file from another screen, or a made one.
        window->setWindowState(Qt::WindowNoState);
    }
    // Looked up afresh: a geometry restored and then refused may have moved the window to another
    // screen.
    const QRect available = AvailableGeometryFor(window);
    QSize size = defaultSize;
    if (!available.isEmpty()) {
        // The frame's own margins, once a window manager has given them.
        const QSize frame = window->frameGeometry().size() - window->geometry().size();
        // Each dimension is bounded separately: a default of 900x700 on a 1024x600 screen, with no
        // margins known yet, becomes 900x600.
        size = size.boundedTo(available.size() - frame);
    }
    window->resize(size);
    if (!available.isEmpty() && !available.contains(window->frameGeometry())) {
        window->move(available.topLeft());
    }
}

}  // namespace tessmark::ui
