// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the GUI tests on the offscreen platform unless another is asked for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include "ui/application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The finder remembers its settings: never in the user's own files.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    tessmark::ui::ConfigureApplication();
    return RUN_ALL_TESTS();
}
