// SPDX-License-Identifier: GPL-3.0-or-later
// Tessmark's start-up exactly as the shipped program runs it, ending after
// the main window's first paint.
#include <QApplication>

#include "bench/first_paint.h"
#include "ui/application.h"
#include "ui/calc_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tessmark::ui::ConfigureApplication();
    app.installEventFilter(new tessmark::bench::QuitAfterFirstPaint(&app));
    tessmark::ui::CalcWindow window;
    window.Load();
    return QApplication::exec();
}
