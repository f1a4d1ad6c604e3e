// SPDX-License-Identifier: GPL-3.0-or-later
// The floor: the least a Qt Widgets program of Tessmark's shape costs, a
// 544 x 454 main window with a menu, ten labels and a line edit, ending
// after its first paint.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>

#include "bench/first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    app.installEventFilter(new tessmark::bench::QuitAfterFirstPaint(&app));
    QMainWindow window;
    window.menuBar()->addMenu("File")->addAction("Exit");
    auto* client = new QWidget(&window);
    client->setFixedSize(544, 454);
    for (int i = 0; i < 10; ++i) {
        auto* label = new QLabel(QString("Label %1").arg(i), client);
        label->move(20, 20 + 30 * i);
    }
    (new QLineEdit("1", client))->move(300, 20);
    window.setCentralWidget(client);
    window.show();
    return QApplication::exec();
}
