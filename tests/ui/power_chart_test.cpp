// SPDX-License-Identifier: GPL-3.0-or-later
// The power chart window, the two dialogs and the windows' lifecycle,
// opened from the main window's menu with real clicks and keys.
#include <QPushButton>
#include <QSignalSpy>
#include <sstream>

#include "cli/cli.h"
#include "tests/ui/gui_fixture.h"
#include "ui/about_dialog.h"
#include "ui/power_chart_window.h"
#include "ui/twips.h"
#include "version.h"

namespace tessmark::ui::testing {
namespace {

// Clicks through the chart's formats, bands and power classes and checks which class ends up
// selected, what the two columns say and where the shade lies. SetUp opens the chart from the
// menu; Pick changes a choice by its caption, and the small readers look at the widgets through
// the shared chart pointer, which has to be renewed once the window is closed. One test walks
// through the offered choices and compares them with the JSON that RunCli prints. The tests on the
// plain GuiTest fixture cover how windows open, block each other and close, up to the end of the
// event loop.
class PowerChartTest : public GuiTest {
  protected:
    // Returns null when the window is not there, after recording a failure. ASSERT_NE cannot stand
    // in a function that returns a value, so callers that need the window assert on the result
    // themselves.
    PowerChartWindow* Open() {
        ChooseMenu({"Power Chart"});
        auto* chart = qobject_cast<PowerChartWindow*>(OpenWindow("frmPowerChart"));
        EXPECT_NE(chart, nullptr);
        return chart;
    }
    // Options are named by group and index, such as "optBand(1)". An index the group does not have
    // gives null, which Pick relies on.
    QRadioButton* Option(const char* group, int i) const {
        return chart->findChild<QRadioButton*>(QString("%1(%2)").arg(group).arg(i));
    }
    // Clicks the shown option of `group` captioned `caption`.
    void Pick(const char* group, const QString& caption) {
        // Eight is the size of the largest group, the power classes; smaller groups give null for
        // the rest. Hidden options are passed over because they may keep a caption from another
        // format.
        for (int i = 0; i < 8; ++i) {
            QRadioButton* o = Option(group, i);
            if (o != nullptr && !o->isHidden() && o->text() == caption) {
                // The click lands near the left edge, on the button's mark. A radio button takes
                // clicks on its mark and caption, and the middle of a wide one may lie beyond
                // both.
                QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
                return;
            }
        }
        ADD_FAILURE() << "no option " << caption.toStdString();
    }
    // Needs all eight class options to exist, hidden or not, as it does not test for null. With
    // none checked the answer is an empty string.
    QString SelectedClass() const {
        for (int i = 0; i < 8; ++i) {
            if (Option("optPowerClass", i)->isChecked()) {
                return Option("optPowerClass", i)->text();
            }
        }
        return {};
    }
    // Captions come in index order, so tests can compare the whole list, order included.
    QStringList EnabledClasses() const {
        QStringList enabled;
        for (int i = 0; i < 8; ++i) {
            QRadioButton* o = Option("optPowerClass", i);
            if (!o->isHidden() && o->isEnabled()) {
                enabled << o->text();
            }
        }
        return enabled;
    }
    ShapeWidget* Shade() const { return chart->findChild<ShapeWidget*>("PCShade"); }
    QString Column(const char* name) const { return chart->findChild<QLabel*>(name)->text(); }

    void SetUp() override {
        GuiTest::SetUp();
        chart = Open();
        ASSERT_NE(chart, nullptr);
    }

    PowerChartWindow* chart = nullptr;
};

TEST_F(PowerChartTest, OpensOnGsmClassTwo) {
    EXPECT_EQ(chart->windowTitle(), "Power Chart");
    EXPECT_TRUE(Option("optFormat", 0)->isChecked());
    EXPECT_TRUE(Option("optBand", 0)->isChecked());
    EXPECT_EQ(Option("optBand", 0)->text(), "GSM 400, 700, 850, 900");
    EXPECT_EQ(SelectedClass(), "2");
    // Class "1" stays visible but cannot be chosen on this band, so the selection starts on the
    // second option.
    EXPECT_FALSE(Option("optPowerClass", 0)->isEnabled());  // class "1"
    EXPECT_EQ(EnabledClasses(), (QStringList{"2", "3", "4", "5", "E1", "E2", "E3"}));
    EXPECT_EQ(Shade()->TopTwips(), 750);
    // No height means that no level is shaded: class 2 may use the table from its first row.
    EXPECT_EQ(Shade()->HeightTwips(), 0);
    // Both columns begin with two heading lines, the second one empty here, so level "0-2" stands
    // beside 39 dBm and level 3 beside 37.
    EXPECT_TRUE(Column("lblPCL").startsWith("PCL\r\n\r\n0-2\r\n3\r\n"));
    EXPECT_TRUE(Column("lblPower").startsWith("Nom. Pwr.\r\n(dBm)\r\n39\r\n37\r\n"));
    EXPECT_EQ(chart->Choice().PwrClass, "2");
}

TEST_F(PowerChartTest, SizableWithControlsInTheirPlaces) {
    EXPECT_TRUE(chart->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(chart->windowFlags() & Qt::WindowMinimizeButtonHint);
    const QRect table = chart->findChild<QWidget*>("frmOutputPower")->geometry();
    const QRect close = chart->findChild<QWidget*>("cmdClose")->geometry();
    // Growing the window must not move or stretch its controls. The events are processed before
    // the geometry is read again, so that any layout work has been done.
    chart->resize(chart->width() + 200, chart->height() + 150);
    QApplication::processEvents();
    EXPECT_EQ(chart->findChild<QWidget*>("frmOutputPower")->geometry(), table);
    EXPECT_EQ(chart->findChild<QWidget*>("cmdClose")->geometry(), close);
    EXPECT_EQ(close, QRect(Px(1920), Px(6600), Px(852), Px(372)));
}

TEST_F(PowerChartTest, ClassesOffTheBandMoveTheSelection) {
    Pick("optPowerClass", "4");
    // A table row is 190 twips high, so 570 covers three: levels 0-2, 3 and 4. Class 4 starts at
    // the fourth row.
    EXPECT_EQ(Shade()->HeightTwips(), 570);
    // DCS 1800 does not offer class 4, so the selection moves to that band's default, 3, and the
    // shade and Choice() must follow it.
    Pick("optBand", "DCS 1800");
    EXPECT_EQ(SelectedClass(), "3");
    EXPECT_EQ(chart->Choice().PwrClass, "3");
    EXPECT_EQ(Shade()->HeightTwips(), 0);
    EXPECT_EQ(EnabledClasses(), (QStringList{"1", "2", "3", "E1", "E2", "E3"}));
    EXPECT_TRUE(Column("lblPCL").startsWith("PCL\r\n\r\n29\r\n30\r\n31\r\n0\r\n"));

    Pick("optPowerClass", "1");
    // Three rows again, this time levels 29, 30 and 31, which come before level 0 in this band's
    // column.
    EXPECT_EQ(Shade()->HeightTwips(), 570);
    // The way back: class 1 is not offered here, and the selection goes to 2 and not to the 3 that
    // the DCS band falls back on.
    Pick("optBand", "GSM 400, 700, 850, 900");
    EXPECT_EQ(SelectedClass(), "2");
    EXPECT_EQ(Shade()->HeightTwips(), 0);

    Pick("optPowerClass", "5");
    Pick("optBand", "PCS 1900");
    EXPECT_EQ(SelectedClass(), "3");
    Pick("optPowerClass", "1");
    // Two rows of 190 twips, one fewer than class 1 has on DCS 1800.
    EXPECT_EQ(Shade()->HeightTwips(), 380);
    EXPECT_TRUE(Column("lblPCL").endsWith("15\r\n16-21\r\n"));
    EXPECT_TRUE(Column("lblPower").endsWith("2\r\n0\r\n"));
}

TEST_F(PowerChartTest, EachFormatStartsOnItsDefaults) {
    // A choice away from the default, so that the return to GSM below shows a real reset to class
    // 2 and not a selection that was left alone.
    Pick("optPowerClass", "E3");
    for (const char* format : {"IS-136", "AMPS"}) {
        SCOPED_TRACE(format);
        Pick("optFormat", format);
        EXPECT_EQ(chart->Choice().PwrBand, "Cell 800");
        EXPECT_EQ(SelectedClass(), "IV");
        EXPECT_TRUE(Column("lblPower").endsWith("-27\r\n-32\r\n-37"));
        EXPECT_TRUE(Option("optPowerClass", 4)->isHidden());
        Pick("optPowerClass", "I");
    }
    EXPECT_TRUE(Option("optBand", 1)->isHidden());  // AMPS offers only "Cell 800"
    Pick("optFormat", "GSM");
    EXPECT_EQ(chart->Choice().PwrBand, "GSM 400, 700, 850, 900");
    EXPECT_EQ(SelectedClass(), "2");
    for (const char* band : {"GSM 400, 700, 850, 900", "DCS 1800", "PCS 1900"}) {
        Pick("optBand", band);
        EXPECT_TRUE(EnabledClasses().contains("3")) << band;
    }
}

TEST_F(PowerChartTest, Is136PcsOffersOnlyClassesTwoAndFour) {
    Pick("optFormat", "IS-136");
    Pick("optPowerClass", "I");
    Pick("optBand", "PCS 1900");
    EXPECT_EQ(SelectedClass(), "IV");
    EXPECT_EQ(EnabledClasses(), (QStringList{"II", "IV"}));
    // The power column depends on the band as well: for class IV it ends in -38 here and in -37 on
    // "Cell 800".
    EXPECT_TRUE(Column("lblPower").endsWith("-28\r\n-33\r\n-38"));
    Pick("optPowerClass", "II");
    EXPECT_TRUE(Column("lblPower").startsWith("Nom. Pwr.\r\n(dBm)\r\n0\r\n0\r\n"));
    EXPECT_EQ(Shade()->HeightTwips(), 0);
    Pick("optBand", "Cell 800");
    EXPECT_EQ(EnabledClasses(), (QStringList{"I", "II", "III", "IV"}));
}

TEST_F(PowerChartTest, AmpsShadesLevelsEightToTenInEveryClass) {
    Pick("optFormat", "AMPS");
    for (const char* cls : {"I", "II", "III", "IV"}) {
        Pick("optPowerClass", cls);
        // The first row begins at 750 twips and each row takes 190, so level 8 begins at 750 + 8 *
        // 190 = 2270. Levels 8 to 10 are three rows, 570 twips.
        EXPECT_EQ(Shade()->TopTwips(), 2270) << cls;
        EXPECT_EQ(Shade()->HeightTwips(), 570) << cls;
        EXPECT_EQ(Shade()->height(), Px(570)) << cls;
    }
}

// The command line prints what the window shows, for every offered choice.
TEST_F(PowerChartTest, AgreesWithTheCommandLine) {
    for (const PowerFormatSetup& f : PowerFormats()) {
        for (std::string_view band : f.bands) {
            // The loops run over the program's own tables of formats, bands and classes, so a
            // choice added there is tested without a change here.
            for (const std::string& cls : OfferedClasses(f.format, band)) {
                const QString fmt = QString::fromStdString(std::string(f.format));
                const QString bnd = QString::fromStdString(std::string(band));
                SCOPED_TRACE((fmt + " / " + bnd + " / ").toStdString() + cls);
                // Format, then band, then class: a new format resets the other two, and a new band
                // can move the class, so any other order could lose a choice already made.
                Pick("optFormat", fmt);
                Pick("optBand", bnd);
                Pick("optPowerClass", QString::fromStdString(cls));
                ASSERT_EQ(chart->Choice().PwrClass, cls);
                std::ostringstream out, err;
                ASSERT_EQ(
                    cli::RunCli({"power", std::string(f.format), std::string(band), cls, "--json"},
                                out, err),
                    0);
                std::string rows;
                // Rebuilds the JSON list from the column on screen. The two heading lines are
                // skipped, and so is the empty piece after a final line break. The GSM column thus
                // gives "0-2","3", and so on.
                for (const QString& line : Column("lblPCL").split("\r\n").mid(2)) {
                    if (!line.isEmpty()) {
                        rows += "\"" + line.toStdString() + "\",";
                    }
                }
                // Takes off the comma after the last level; the column must have at least one
                // level for this.
                rows.pop_back();
                EXPECT_NE(out.str().find("\"levels\":[" + rows + "]"), std::string::npos)
                    << out.str();
                // Written as whole numbers, the way the JSON has them: GSM class 2 gives
                // "shade_top":750,"shade_height":0.
                const std::string shade =
                    "\"shade_top\":" + std::to_string(static_cast<int>(Shade()->TopTwips())) +
                    ",\"shade_height\":" + std::to_string(static_cast<int>(Shade()->HeightTwips()));
                EXPECT_NE(out.str().find(shade), std::string::npos) << out.str();
            }
        }
    }
}

TEST_F(PowerChartTest, OneInstanceThatStartsAfreshAfterAClose) {
    Pick("optFormat", "AMPS");
    // AMPS was picked first, so a window that was built again or reset would show up as GSM in the
    // next check.
    EXPECT_EQ(Open(), chart);  // the menu only shows the open window
    EXPECT_EQ(chart->Choice().PwrFormat, "AMPS");
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        open += w->objectName() == "frmPowerChart" && w->isVisible();
    }
    EXPECT_EQ(open, 1);
    // The main window stays usable.
    ChooseFormat(0);
    EXPECT_EQ(window->Calc().State().RadioFormat, "CDMA");

    QTest::mouseClick(chart->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(OpenWindow("frmPowerChart"), nullptr);
    // SelectedClass and Option read through chart, so it has to point to the new window before
    // they are used. The new one starts on GSM again, not on the AMPS chosen earlier.
    chart = Open();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Choice().PwrFormat, "GSM");
    EXPECT_EQ(SelectedClass(), "2");
}

TEST_F(PowerChartTest, ExitClosesEveryWindow) {
    ChooseMenu({"Help", "Keyboard Shortcuts"});
    ASSERT_NE(OpenWindow("frmKbdShortcuts"), nullptr);
    // The spy has to be in place before the click, since it records just the signals sent after it
    // was made.
    QSignalSpy exits(window.get(), &CalcWindow::exitRequested);
    QTest::mouseClick(window->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
    QApplication::processEvents();
    // Three windows close, yet the exit is requested once.
    EXPECT_EQ(exits.count(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(OpenWindow("frmPowerChart"), nullptr);
    EXPECT_EQ(OpenWindow("frmKbdShortcuts"), nullptr);
}

TEST_F(GuiTest, FileExitClosesThePowerChart) {
    ChooseMenu({"Power Chart"});
    ASSERT_NE(OpenWindow("frmPowerChart"), nullptr);
    QSignalSpy exits(window.get(), &CalcWindow::exitRequested);
    ChooseMenu({"File", "Exit"});
    QApplication::processEvents();
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(OpenWindow("frmPowerChart"), nullptr);
    EXPECT_FALSE(window->isVisible());
}

// The program ends when its last window closes, not with the main window:
// the closes run inside the application's own event loop, which ends only
// when the keyboard shortcuts, the last window, is closed.
TEST_F(GuiTest, ClosingTheMainWindowLeavesTheOtherWindowsOpen) {
    ChooseMenu({"Power Chart"});
    ChooseMenu({"Help", "Keyboard Shortcuts"});
    QSignalSpy exits(window.get(), &CalcWindow::exitRequested);
    QStringList openAfterEachClose;
    // Names the windows still open, in a fixed order, so that each stage can be compared as one
    // string.
    const auto shown = [] {
        QStringList names;
        for (const char* name : {"frmCalcFreq", "frmPowerChart", "frmKbdShortcuts"}) {
            if (OpenWindow(name) != nullptr) {
                names << name;
            }
        }
        return names.join(",");
    };
    bool timedOut = false;
    // Nothing runs until exec() below starts the loop. Each later close is set up inside the one
    // before, 20 ms on, which gives the loop time to end early if closing the main window wrongly
    // ended it.
    QTimer::singleShot(0, [&] {
        window->close();
        QTimer::singleShot(20, [&] {
            openAfterEachClose << shown();
            OpenWindow("frmPowerChart")->close();
            QTimer::singleShot(20, [&] {
                openAfterEachClose << shown();
                // The last window: closing it is what must make exec() return, since nothing else
                // but the guard calls quit.
                OpenWindow("frmKbdShortcuts")->close();
            });
        });
    });
    // A timer of this scope: a single shot would outlive the test and, three
    // seconds on, write into a later test's stack and quit its event loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        QApplication::quit();
    });
    guard.start(3000);
    // Returns after the last close or, failing that, after the guard's three seconds. The lambdas
    // hold references to this test's locals, which stay alive because the test waits here.
    QApplication::exec();
    EXPECT_FALSE(timedOut) << "the program did not end with its last window";
    // The main window is gone at both stages. The first entry is taken after its close, the second
    // after the chart's.
    EXPECT_EQ(openAfterEachClose,
              (QStringList{"frmPowerChart,frmKbdShortcuts", "frmKbdShortcuts"}));
    // Closing the main window is not the same as Exit, which would take the other windows with it.
    EXPECT_EQ(exits.count(), 0);
}

TEST_F(GuiTest, AboutDialogClosesWithEnterAndEsc) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // Filled while the dialog is open and checked after WithModal returns, when its widgets
        // may no longer exist.
        QString title, version, description, focus;
        const bool opened = WithModal(
            [this] {
                ChooseMenu({"Help", "About"});
            },
            [&](QWidget* about) {
                title = about->windowTitle();
                version = about->findChild<QLabel*>("lblVersion")->text();
                description = about->findChild<QLabel*>("lblDescription")->text();
                focus = about->focusWidget() ? about->focusWidget()->objectName() : "";
                // The key goes to the focused widget, as it would for a user. It must close the
                // dialog, or the menu choice that opened it would not return.
                QTest::keyClick(about->focusWidget(), key);
            });
        ASSERT_TRUE(opened);
        EXPECT_EQ(title, "About Tessmark");
        EXPECT_EQ(version, QString("Version ") + kTessmarkVersion);
        EXPECT_EQ(description,
                  QString("Orvenna\r\n") + kTessmarkReleaseMonth);  // set, not appended, each time
        EXPECT_EQ(focus, "cmdOK");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(OpenWindow("frmAbout"), nullptr);
    }
}

TEST_F(GuiTest, AboutDialogBlocksTheMainWindow) {
    const bool opened = WithModal(
        [this] {
            ChooseMenu({"Help", "About"});
        },
        [&](QWidget* about) {
            // A click through the window system, where
            // the modal dialog blocks it.
            auto* cdma = Find<QRadioButton>("optFormat(0)");
            // A click sent straight to the radio button would get past the modal block, so it goes
            // to the main window's handle, with the point mapped into that window.
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                              cdma->mapTo(window.get(), QPoint(8, cdma->height() / 2)));
            QApplication::processEvents();
            // Closes the dialog from inside the callback, so that WithModal can return.
            QTest::mouseClick(about->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
    ASSERT_TRUE(opened);
    EXPECT_EQ(window->Calc().State().RadioFormat, "GSM");
    // The same click with the dialog closed reaches the option.
    auto* cdma = Find<QRadioButton>("optFormat(0)");
    // The control for the check above: it shows that the point really hits the option, and that
    // GSM stayed selected because of the dialog and not because the click missed.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      cdma->mapTo(window.get(), QPoint(8, cdma->height() / 2)));
    QApplication::processEvents();
    EXPECT_EQ(window->Calc().State().RadioFormat, "CDMA");
}

TEST_F(GuiTest, KeyboardShortcutsDialogIgnoresEsc) {
    ChooseMenu({"Help", "Keyboard Shortcuts"});
    QWidget* keys = OpenWindow("frmKbdShortcuts");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->windowTitle(), "Keyboard Shortcuts");
    EXPECT_EQ(keys->findChild<QLabel*>("Label1")->text(), "+ (or =)");
    EXPECT_EQ(keys->findChild<QLabel*>("Label8")->text(), "Top Channel");
    // Esc normally rejects a QDialog, but this window has to stay open and close by its button.
    QTest::keyClick(keys->focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(keys->isVisible());
    ChooseMenu({"Help", "Keyboard Shortcuts"});
    EXPECT_EQ(OpenWindow("frmKbdShortcuts"), keys);  // no second copy
    // Modeless: the main window stays usable.
    ChooseFormat(3);
    EXPECT_EQ(window->Calc().State().RadioFormat, "IS-136/AMPS");
    QTest::mouseClick(keys->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(OpenWindow("frmKbdShortcuts"), nullptr);
}

}  // namespace
}  // namespace tessmark::ui::testing
