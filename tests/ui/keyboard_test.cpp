// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard away from the channel boxes: scroll bar arrows, Tab into the
// option groups, and the Keyboard Shortcuts dialog's OK.
#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>

#include "tests/ui/gui_fixture.h"

namespace tessmark::ui::testing {
namespace {

// A real key on the focused widget, as the window delivers it.
void Press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w, key, mods);
    QApplication::processEvents();
}

TEST_F(GuiTest, ScrollBarArrowKeysStepTheWayTheArrowButtonsDo) {
    auto* sbFreq = Find<QScrollBar>("sbFreq");
    Commit("txtChan", "50");
    sbFreq->setFocus(Qt::TabFocusReason);
    struct Case {
        Qt::Key key;
        const char* channel;
    } const keys[] = {
        {Qt::Key_Right, "51"}, {Qt::Key_Down, "52"}, {Qt::Key_Left, "51"},
        {Qt::Key_Up, "50"},    {Qt::Key_End, "124"}, {Qt::Key_Home, "1"},
    };
    for (const Case& c : keys) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        Press(sbFreq, c.key);
        EXPECT_EQ(Box("txtChan")->text(), c.channel);
    }
    // Every calculation still hands the focus back to the channel box.
    EXPECT_EQ(QApplication::focusWidget(), Box("txtChan"));

    ChooseBand("LTE Band 14");
    auto* scrBand = Find<QScrollBar>("scrBand");
    scrBand->setFocus(Qt::TabFocusReason);
    Press(scrBand, Qt::Key_Right);
    EXPECT_EQ(Text("lblBand"), "17");
    Press(scrBand, Qt::Key_Left);
    EXPECT_EQ(Text("lblBand"), "14");
    // Keypad arrows step the same way.
    Press(scrBand, Qt::Key_Right, Qt::KeypadModifier);
    EXPECT_EQ(Text("lblBand"), "17");
}

TEST_F(GuiTest, TabIntoAnOptionGroupLandsOnItsSelection) {
    // From the last control before the groups (Exit, in the focus chain's
    // circle), Tab reaches the selected format, then the selected band.
    Find("cmdExit")->setFocus(Qt::TabFocusReason);
    Press(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Find("optFormat(1)"));  // GSM
    Press(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(window->Calc().State().RadioFormat, "GSM");
    ClickOption("optBand(3)");
    Find("cmdExit")->setFocus(Qt::TabFocusReason);
    Press(QApplication::focusWidget(), Qt::Key_Tab);
    Press(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Find("optBand(3)"));
    Press(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Box("txtChan"));
    // Shift+Tab goes back the same way.
    Press(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Find("optBand(3)"));
    Press(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Find("optFormat(1)"));
    EXPECT_EQ(window->Calc().State().BandName, "GSM 850");
}

TEST_F(GuiTest, KeyboardShortcutsOkTakesEnterButNotEsc) {
    for (auto [key, mods] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers()},
                             std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ChooseMenu({"Help", "Keyboard Shortcuts"});
        QWidget* keys = OpenWindow("frmKbdShortcuts");
        ASSERT_NE(keys, nullptr);
        ASSERT_EQ(keys->focusWidget(), keys->findChild<QPushButton*>("OKButton"));
        Press(keys->focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(OpenWindow("frmKbdShortcuts"), keys);
        Press(keys->focusWidget(), key, mods);
        EXPECT_EQ(OpenWindow("frmKbdShortcuts"), nullptr);
    }
}

}  // namespace
}  // namespace tessmark::ui::testing

namespace tessmark::ui::testing {
namespace {

// A keyboard-only user reaches every menu item: each top-level item has a
// mnemonic unique in the bar, Alt with it opens the item, and F10 opens
// the first menu.
TEST_F(GuiTest, MenusHaveUniqueMnemonicsAndF10OpensTheBar) {
    QSet<QChar> seen;
    for (QAction* a : window->menuBar()->actions()) {
        const QString text = a->text();
        const qsizetype at = text.indexOf('&');
        ASSERT_GE(at, 0) << text.toStdString();
        const QChar key = text.at(at + 1).toLower();
        EXPECT_FALSE(seen.contains(key)) << text.toStdString();
        seen.insert(key);
        if (QMenu* menu = a->menu()) {
            for (QAction* item : menu->actions()) {
                EXPECT_TRUE(item->text().contains('&')) << item->text().toStdString();
            }
        }
    }
    QTest::keyClick(window.get(), Qt::Key_F10);
    QApplication::processEvents();
    QMenu* file = window->menuBar()->actions().front()->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(file));
    QTest::keyClick(file, Qt::Key_Escape);
    QTest::keyClick(file, Qt::Key_Escape);
    QApplication::processEvents();
    QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_NE(OpenWindow("frmCarrierPlanner"), nullptr);
}

}  // namespace
}  // namespace tessmark::ui::testing

namespace tessmark::ui::testing {
namespace {

// In each tool window every mnemonic of a label or a button is its own: no
// two fields answer to one Alt key.
TEST_F(GuiTest, EachToolWindowsMnemonicsAreUnique) {
    for (const char* menu : {"Carrier Finder", "Carrier Planner", "Interference Check"}) {
        SCOPED_TRACE(menu);
        ChooseMenu({menu});
        QApplication::processEvents();
        QWidget* tool = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == menu) {
                tool = w;
            }
        }
        ASSERT_NE(tool, nullptr);
        QMap<QChar, QString> owner;
        QStringList texts;
        for (const QLabel* l : tool->findChildren<QLabel*>()) {
            texts << l->text();
        }
        for (const QAbstractButton* b : tool->findChildren<QAbstractButton*>()) {
            texts << b->text();
        }
        for (const QString& text : texts) {
            const qsizetype at = text.indexOf(QRegularExpression("&[^&]"));
            if (at < 0) {
                continue;
            }
            const QChar key = text.at(at + 1).toLower();
            EXPECT_FALSE(owner.contains(key))
                << text.toStdString() << " and " << owner.value(key).toStdString();
            owner.insert(key, text);
        }
        tool->close();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace tessmark::ui::testing

namespace tessmark::ui::testing {
namespace {

// Tab leaves a tool window's table at once, however many rows it holds;
// the arrows move inside it.
TEST_F(GuiTest, TabLeavesAToolWindowsTable) {
    struct Case {
        const char* menu;
        const char* table;
    } const cases[] = {{"Carrier Finder", "tblResults"},
                       {"Carrier Planner", "tblSsb"},
                       {"Interference Check", "tblHits"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        ChooseMenu({c.menu});
        QApplication::processEvents();
        QTableView* table = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == c.menu) {
                table = w->findChild<QTableView*>(c.table);
            }
        }
        ASSERT_NE(table, nullptr);
        table->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(table->hasFocus());
        QTest::keyClick(table, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(table->hasFocus());
        table->window()->close();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace tessmark::ui::testing
