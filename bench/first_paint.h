// SPDX-License-Identifier: GPL-3.0-or-later
// Ends a benchmark build of a program right after its first paint, and
// prints the monotonic clock at that paint (nanoseconds) so the runner that
// started the process can tell the time from start to first paint.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace tessmark::bench {

class QuitAfterFirstPaint : public QObject {
  public:
    explicit QuitAfterFirstPaint(QObject* parent) : QObject(parent) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count();
            std::printf("first-paint-ns %lld\n", static_cast<long long>(ns));
            std::fflush(stdout);
            // Quit once this paint (and the rest of its update) is done.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool seen_ = false;
};

}  // namespace tessmark::bench
