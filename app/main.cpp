// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "ui/application.h"
#include "ui/calc_window.h"

// Creates the QApplication before the window, since widgets need one, then loads the window and
// runs the event loop, which exitRequested ends.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tessmark::ui::ConfigureApplication();
    tessmark::ui::CalcWindow window;
    QObject::connect(&window, &tessmark::ui::CalcWindow::exitRequested, &app, &QApplication::quit);
    window.Load();
    return QApplication::exec();
}
