// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application.h"

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>

#include "ui/accessibility.h"
#include "version.h"

namespace tessmark::ui {

void ConfigureApplication() {
    QApplication::setOrganizationName("Tessmark");
    QApplication::setApplicationName("Tessmark");
    QApplication::setApplicationVersion(kTessmarkVersion);
    QApplication::setDesktopFileName("org.tessmark.Tessmark");
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // Before the first window: with a screen reader running, Qt makes each
    // control's accessible interface as the control is created.
    InstallAccessibleFactory();
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(locale);
}

}  // namespace tessmark::ui
