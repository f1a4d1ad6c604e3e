// SPDX-License-Identifier: GPL-3.0-or-later
// The shared fixture of the GUI tests: the real main window on the
// offscreen platform, widgets found by object name, real mouse and key
// events, and a watchdog that fails the test when a modal dialog appears
// that the test did not expect (and closes it, so nothing hangs).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "ui/calc_window.h"

namespace tessmark::ui::testing {

struct ShownMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class GuiTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    template <typename T = QWidget>
    T* Find(const QString& name) const {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLabel* Label(const char* name) const { return Find<QLabel>(name); }
    QLineEdit* Box(const char* name) const { return Find<QLineEdit>(name); }
    QString Text(const char* label) const { return Label(label)->text(); }

    // A real click in the middle of the option's indicator.
    void ClickOption(const QString& name);
    void ChooseFormat(int index) { ClickOption(QString("optFormat(%1)").arg(index)); }
    // Chooses any catalogue band the way a user would: its format option,
    // then its band option or the band scroll bar position.
    void ChooseBand(const std::string& band);
    void ClickBox(const char* name);
    // Types text and presses Enter in a box.
    void Commit(const char* box, const QString& text);
    void Key(const char* box, char key) { QTest::keyClick(Box(box), key); }

    // Runs `action`, answering every modal message box it opens with OK.
    std::vector<ShownMessage> AnswerMessages(const std::function<void()>& action);
    // Runs `action`, handing the first modal window it opens to `onModal`,
    // which must close it. Returns whether a modal window appeared.
    bool WithModal(const std::function<void()>& action,
                   const std::function<void(QWidget*)>& onModal);

    // Runs `action`, which opens a save dialog, and saves to `path` in it
    // with real keys and a click on Save. Returns whether a dialog appeared.
    bool SaveThroughDialog(const std::function<void()>& action, const QString& path);

    // Chooses a menu command with real clicks: {"Power Chart"} on the menu
    // bar, or {"Help", "About"} through its submenu.
    void ChooseMenu(const QStringList& path);
    // A top-level window of the program by object name, if open and shown.
    static QWidget* OpenWindow(const QString& name);

    // Text of the locale's decimal separator, e.g. "935" + Sep() + "20".
    static QString Dec(const char* pointText);

    std::unique_ptr<CalcWindow> window;
    int beeps = 0;

  private:
    QTimer watchdog_;
    bool expectingMessage_ = false;
    std::vector<QString> unexpected_;
};

}  // namespace tessmark::ui::testing

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
