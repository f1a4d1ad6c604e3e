#include "application.h"

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>

namespace tessmark::ui {

void ConfigureApplication() {
    QApplication::setApplicationName("Tessmark");
    QApplication::setApplicationVersion("3.10");
    QApplication::setDesktopFileName("org.tessmark.Tessmark");
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(locale);
}

}  // namespace tessmark::ui
