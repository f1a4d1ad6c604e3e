// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/gui_fixture.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>

#include "engine/classic/catalogue.h"
#include "ui/toolkit.h"

namespace tessmark::ui::testing {

using classic::BandNumbers;
using classic::FindBand;
using classic::kBandOptionCount;
using classic::NumberedBandName;
using classic::RadioFormats;

// Drives a real CalcWindow for each test. SetUp builds the window while a repeating timer watches
// for modal dialogs, the helpers feed it mouse and key events, and TearDown closes everything and
// turns each recorded dialog title into a failure. AnswerMessages and WithModal raise
// expectingMessage_ while their action runs, so the watchdog leaves dialogs to their own timers.
// Those timers can act because a modal dialog's event loop keeps delivering timeouts while the
// code that opened it is blocked.
void GuiTest::SetUp() {
    SetBeepHandler([this] { ++beeps; });
    watchdog_.setInterval(20);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && !expectingMessage_) {
            unexpected_.push_back(modal->windowTitle());
            modal->close();
        }
    });
    watchdog_.start();
    // Every test starts from the program's defaults, whatever an earlier
    // test in this process left in the settings.
    QSettings().clear();
    window = std::make_unique<CalcWindow>();
    window->Load();
    QApplication::processEvents();
}

void GuiTest::TearDown() {
    watchdog_.stop();
    window.reset();
    // The modeless windows have no parent; close what a test left open.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            w->close();
        }
    }
    QApplication::processEvents();
    // The handler set in SetUp captures this fixture, so it is replaced before the fixture is
    // destroyed.
    SetBeepHandler([] {});
    for (const QString& title : unexpected_) {
        ADD_FAILURE() << "unexpected modal dialog: " << title.toStdString();
    }
}

void GuiTest::ClickOption(const QString& name) {
    QRadioButton* option = Find<QRadioButton>(name);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_NE(option, nullptr);
    ASSERT_TRUE(option->isVisible()) << name.toStdString();
    // A radio button reacts only over its indicator and text, so the centre of a wide one could
    // miss; 8 pixels from the left edge hits the indicator.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

void GuiTest::ChooseBand(const std::string& band) {
    const auto* ref = FindBand(band);
    ASSERT_TRUE(ref) << band;
    int format = 0;
    // The band's format must be listed in RadioFormats(), as nothing else ends this loop. The
    // index found is also the number in the option's object name.
    while (RadioFormats()[format].name != ref->format) {
        ++format;
    }
    if (Find<QRadioButton>(QString("optFormat(%1)").arg(format))->isChecked() == false) {
        ChooseFormat(format);
    }
    if (RadioFormats()[format].numberedBands) {
        const std::vector<int> numbers = BandNumbers(ref->format);
        for (std::size_t v = 0; v < numbers.size(); ++v) {
            if (NumberedBandName(ref->format, numbers[v]) == band) {
                // Scroll bar positions count from 1: the band at index 2 is chosen with value 3.
                Find<QScrollBar>("scrBand")->setValue(static_cast<int>(v) + 1);
            }
        }
    } else {
        for (int i = 0; i < kBandOptionCount; ++i) {
            auto* option = Find<QRadioButton>(QString("optBand(%1)").arg(i));
            if (option->text().toStdString() == band && !option->isChecked()) {
                ClickOption(option->objectName());
            }
        }
    }
    // Checks the calculator's own state, so a band that neither branch managed to choose fails
    // here.
    ASSERT_EQ(window->Calc().State().BandName, band);
}

void GuiTest::ClickBox(const char* name) {
    QLineEdit* box = Box(name);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
}

void GuiTest::Commit(const char* box, const QString& text) {
    QLineEdit* b = Box(box);
    // With the old text selected, the first key typed replaces it.
    b->selectAll();
    QTest::keyClicks(b, text);
    QTest::keyClick(b, Qt::Key_Return);
}

// The action may open several boxes in a row; each is recorded before its OK is clicked. Every box
// needs an OK button, and a modal window of another kind is left open, since the watchdog stands
// back too.
std::vector<ShownMessage> GuiTest::AnswerMessages(const std::function<void()>& action) {
    std::vector<ShownMessage> shown;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown.push_back({box->windowTitle(), box->text(), box->icon()});
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
    });
    expectingMessage_ = true;
    answer.start();
    action();
    answer.stop();
    expectingMessage_ = false;
    return shown;
}

bool GuiTest::WithModal(const std::function<void()>& action,
                        const std::function<void(QWidget*)>& onModal) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && !seen) {
            // Stays set, so a second modal window, such as a question asked by the first, is not
            // handed over; onModal has to deal with it.
            seen = true;
            onModal(modal);
        }
    });
    expectingMessage_ = true;
    poll.start();
    action();
    poll.stop();
    expectingMessage_ = false;
    return seen;
}

void GuiTest::ChooseMenu(const QStringList& path) {
    QMenuBar* bar = window->menuBar();
    QAction* top = nullptr;
    for (QAction* a : bar->actions()) {
        // Menu texts carry mnemonic marks: "&Help" matches "Help".
        if (QString(a->text()).remove('&') == path.front()) {
            top = a;
        }
    }
    ASSERT_NE(top, nullptr) << path.front().toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    if (path.size() == 1) {
        return;
    }
    QMenu* menu = top->menu();
    ASSERT_NE(menu, nullptr);
    // The item positions used below are reliable once the popup is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    for (QAction* a : menu->actions()) {
        // Only the first and last entries of the path are used, so deeper submenus are not walked.
        if (QString(a->text()).remove('&') == path.back()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
    }
    ADD_FAILURE() << "no menu item " << path.back().toStdString();
}

QWidget* GuiTest::OpenWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

QString GuiTest::Dec(const char* pointText) {
    // "935.20" becomes "935,20" where the locale has a decimal comma.
    return QString(pointText).replace('.', QLocale().decimalPoint());
}

bool GuiTest::SaveThroughDialog(const std::function<void()>& action, const QString& path) {
    return WithModal(action, [&](QWidget* modal) {
        // Whatever goes wrong, the dialog is closed: a test never hangs on it.
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // These object names belong to Qt's own file dialog. A modal of another type leaves all
        // the pointers null and ends in the check below.
        auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>("buttonBox") : nullptr;
        QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
        if (name == nullptr || save == nullptr) {
            ADD_FAILURE() << "no file name field or Save button in the export dialog";
            modal->close();
            return;
        }
        // The dialog takes its name once it has set itself up and given
        // the name field the focus, a moment after it shows.
        for (int waited = 0; waited < 5000 && !name->hasFocus(); waited += 20) {
            // Waiting in steps runs the event loop, which lets the focus arrive; after 5 seconds
            // the typing goes ahead regardless.
            QTest::qWait(20);
        }
        name->selectAll();
        QTest::keyClicks(name, path);
        // A name that exists is confirmed first: the replace question is
        // answered Yes, as a user who chose that file does.
        QTimer replace;
        replace.setInterval(10);
        QObject::connect(&replace, &QTimer::timeout, [dialog] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Only a question whose parent is this dialog is answered; other message boxes are
            // left alone.
            if (box != nullptr && box->parent() == dialog && box->button(QMessageBox::Yes)) {
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            }
        });
        // Must run before the click on Save, which does not return while the replace question is
        // open.
        replace.start();
        QTest::mouseClick(save, Qt::LeftButton);
        replace.stop();
        // An accepted dialog hides itself, so one still visible did not take the name.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "Save left the export dialog open";
            dialog->reject();
        }
    });
}

}  // namespace tessmark::ui::testing
