// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard away from the channel boxes: scroll bar arrows, Tab into the
// option groups, and the Keyboard Shortcuts dialog's OK.
#include <QKeySequence>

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
