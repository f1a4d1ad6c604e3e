#include <QApplication>
#include <QLocale>
#include <QStyleFactory>

#include "calc_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessmark");
    QApplication::setApplicationVersion("3.10");
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(locale);

    tessmark::ui::CalcWindow window;
    QObject::connect(&window, &tessmark::ui::CalcWindow::exitRequested, &app, &QApplication::quit);
    window.Load();
    return QApplication::exec();
}
