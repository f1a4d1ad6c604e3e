// SPDX-License-Identifier: GPL-3.0-or-later
// Renders windows to PNG files for the docs and for looking at the layout:
//   screenshot OUT.png [BAND [CHANNEL [ul]]]
//   screenshot OUT.png --power FORMAT BAND CLASS
//   screenshot OUT.png --about | --keys
//   screenshot OUT.png --finder TEXT [KIND]
//   screenshot OUT.png --planner BAND BW_MHZ CENTRE [SCS_KHZ [NAME=VALUE...]]
//   screenshot OUT.png --interference TX [TX...]   (TX as tessmark-cli takes it)
//   screenshot OUT.png --frame PERIOD_MS DL_SLOTS DL_SYMBOLS UL_SLOTS UL_SYMBOLS
//                      (n78 100 MHz at 30 kHz with pdcch-ConfigSIB1 164)
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <memory>

#include "engine/classic/catalogue.h"
#include "engine/tgpp/tgpp_carrier.h"
#include "engine/timing/carrier_time.h"
#include "ui/about_dialog.h"
#include "ui/application.h"
#include "ui/calc_window.h"
#include "ui/frame_picture.h"
#include "ui/power_chart_window.h"
#include "version.h"

using tessmark::classic::BandNumbers;
using tessmark::classic::RadioFormats;

using tessmark::ui::CalcWindow;

// Draws one window or dialog and saves a grab of it to the path in argv[1], with argv[2] choosing
// which. The mode branches fill the real widgets through synthetic keys, clicks and setters, let
// pending events run, then grab. The exit status is 0 once the image is saved, 1 if the save fails
// or a window or answer is missing, and 2 for arguments that can't be used. A mode word with too
// few arguments behind it matches no branch and falls through to the main window, where it is
// looked up as a band name.
int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the default has to be in
    // the environment before that. A value that is already set, such as xcb, is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    tessmark::ui::ConfigureApplication();
    // Counted after QApplication is built, because it takes Qt's own options, such as -platform,
    // out of argc and argv.
    if (argc < 2) {
        return 2;
    }
    const QString mode = argc >= 3 ? argv[2] : "";
    if (mode == "--about" || mode == "--keys") {
        std::unique_ptr<QDialog> dialog;
        if (mode == "--about") {
            dialog = std::make_unique<tessmark::ui::AboutDialog>(nullptr, kTessmarkVersion,
                                                                 kTessmarkReleaseMonth);
        } else {
            dialog = std::make_unique<tessmark::ui::KbdShortcutsDialog>();
        }
        // show() returns at once, where exec() would wait for somebody to close the dialog.
        dialog->show();
        QApplication::processEvents();
        return dialog->grab().save(argv[1]) ? 0 : 1;
    }
    if (mode == "--frame" && argc >= 8) {
        tessmark::tgpp::CarrierRequest q;
        q.band = tessmark::tgpp::FindBand("n78");
        q.bwKhz = 100'000;
        q.scsKhz = 30;
        // On the NR raster this is 3000 MHz + (636666 - 600000) x 15 kHz = 3549.99 MHz.
        q.channel = 636666;
        const auto carrier = tessmark::tgpp::PlaceCarrier(q);
        const auto period = tessmark::timing::ReadTddPeriod(argv[3], false);
        if (!carrier || !period) {
            return 1;
        }
        tessmark::timing::CarrierTimeRequest t;
        // atoi gives 0 for text that is not a number, so a mistyped count goes on as 0 and is not
        // refused here.
        t.tdd = tessmark::timing::NrTddConfig{30,
                                              {*period, std::atoi(argv[4]), std::atoi(argv[5]),
                                               std::atoi(argv[6]), std::atoi(argv[7])},
                                              std::nullopt};
        // The two halves of pdcch-ConfigSIB1 164: 10 x 16 + 4.
        t.coreset0 = 10;
        t.searchSpaceZero = 4;
        const auto time = tessmark::timing::TimeOfCarrier(*carrier, nullptr, t, true);
        // The result is wrapped twice, and both layers must hold something before (*time)-> is
        // used below.
        if (!time || !*time) {
            return 1;
        }
        tessmark::ui::FramePicture picture;
        picture.resize(800, 96);
        picture.Show({30, (*time)->tdd, (*time)->burst, 30, (*time)->sib1, 30, 0, (*time)->faults,
                      false, std::nullopt});
        picture.show();
        QApplication::processEvents();
        return picture.grab().save(argv[1]) ? 0 : 1;
    }
    if (mode == "--finder" && argc >= 4) {
        CalcWindow window;
        window.Load();
        window.findChild<QAction*>("mnuCarrierFinder")->trigger();
        QApplication::processEvents();
        auto* finder = window.CarrierFinder();
        if (finder == nullptr) {
            return 1;
        }
        if (argc >= 5) {
            auto* kind = finder->findChild<QComboBox*>("cboKind");
            // findText wants the exact caption. For an unknown kind it returns -1, which leaves
            // the box with no choice.
            kind->setCurrentIndex(kind->findText(argv[4]));
        }
        QTest::keyClicks(finder->findChild<QLineEdit*>("txtQuery"), argv[3]);
        auto* table = finder->findChild<QTableView*>("tblResults");
        // With no results there is no first row, and nothing is selected.
        table->selectRow(0);
        QApplication::processEvents();
        return finder->grab().save(argv[1]) ? 0 : 1;
    }
    if (mode == "--planner" && argc >= 6) {
        CalcWindow window;
        window.Load();
        window.findChild<QAction*>("mnuCarrierPlanner")->trigger();
        QApplication::processEvents();
        auto* planner = window.CarrierPlanner();
        if (planner == nullptr) {
            return 1;
        }
        // Ctrl+A selects what the field already holds, so the first key typed replaces it. An
        // empty text would type nothing and leave the old content standing.
        const auto typeInto = [](QWidget* w, const char* text) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w, text);
        };
        typeInto(planner->findChild<QComboBox*>("cboBand")->lineEdit(), argv[3]);
        if (argc >= 7) {
            auto* scs = planner->findChild<QComboBox*>("cboScs");
            // Matched on the item's data, the spacing in kHz as an int, not on its caption. The
            // spacing is set after the band and before the bandwidth, although it comes later on
            // the command line.
            scs->setCurrentIndex(scs->findData(QString(argv[6]).toInt()));
        }
        typeInto(planner->findChild<QComboBox*>("cboBandwidth")->lineEdit(), argv[4]);
        typeInto(planner->findChild<QLineEdit*>("txtCentre"), argv[5]);
        // Then NAME=VALUE: a field by its object name, typed into, or a
        // choice or spin box set to VALUE (an index, or a number).
        for (int i = 7; i < argc; ++i) {
            // Pairs start at argv[7], so a spacing must be given before the first of them. The
            // split is at the first '=', and a value may contain more of them.
            const QString set(argv[i]);
            const qsizetype eq = set.indexOf('=');
            if (eq < 0) {
                return 2;
            }
            // An unknown name gives null, which fails each qobject_cast below and ends in exit
            // status 2.
            QWidget* field = planner->findChild<QWidget*>(set.left(eq));
            const QString value = set.mid(eq + 1);
            if (auto* line = qobject_cast<QLineEdit*>(field)) {
                typeInto(line, value.toUtf8().constData());
                // Tab moves the focus on, which ends the edit as it does for a user leaving the
                // field.
                QTest::keyClick(line, Qt::Key_Tab);
            } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
                combo->setCurrentIndex(value.toInt());
            } else if (auto* spin = qobject_cast<QSpinBox*>(field)) {
                // A spin box pulls a value outside its range to the nearest limit.
                spin->setValue(value.toInt());
            } else {
                return 2;
            }
            QApplication::processEvents();
        }
        QApplication::processEvents();
        return planner->grab().save(argv[1]) ? 0 : 1;
    }
    if (mode == "--interference" && argc >= 4) {
        CalcWindow window;
        window.Load();
        window.findChild<QAction*>("mnuInterference")->trigger();
        QApplication::processEvents();
        auto* check = window.Interference();
        if (check == nullptr) {
            return 1;
        }
        auto* band = check->findChild<QComboBox*>("cboTxBand")->lineEdit();
        auto* channel = check->findChild<QLineEdit*>("txtTxChannel");
        auto* width = check->findChild<QLineEdit*>("txtTxBandwidth");
        for (int i = 3; i < argc; ++i) {
            // BAND:CHANNEL:BW or MHZ:BW, typed into the fields and added.
            QStringList parts = QString(argv[i]).split(':');
            // MHZ:BW has no band, so 1747.5:5 becomes "", 1747.5, 5 and the indexes below fit both
            // forms.
            if (parts.size() == 2) {
                parts.prepend("");
            }
            band->setFocus();
            QTest::keyClick(band, Qt::Key_A, Qt::ControlModifier);
            // An empty band types no keys, so the previous transmitter's band has to be deleted
            // explicitly.
            QTest::keyClick(band, Qt::Key_Backspace);
            QTest::keyClicks(band, parts.value(0));
            // Channel and width are typed without selecting old text, so both must be empty again
            // by the next round. value() gives an empty string for a missing part, where indexing
            // would run past the list.
            QTest::keyClicks(channel, parts.value(1));
            QTest::keyClicks(width, parts.value(2));
            QTest::keyClick(width, Qt::Key_Return);
        }
        QApplication::processEvents();
        return check->grab().save(argv[1]) ? 0 : 1;
    }
    if (mode == "--power" && argc >= 6) {
        tessmark::ui::PowerChartWindow chart;
        chart.show();
        // Format, then band, then class: visibility is read afresh for each caption, after the
        // earlier clicks have taken effect.
        for (const char* caption : {argv[3], argv[4], argv[5]}) {
            for (auto* option : chart.findChildren<QRadioButton*>()) {
                if (option->text() == caption && option->isVisible() && !option->isChecked()) {
                    // Clicks near the left edge, on the indicator. A radio button ignores clicks
                    // beyond its indicator and text, which the middle of a wide one can be.
                    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
                    break;
                }
            }
        }
        QApplication::processEvents();
        return chart.grab().save(argv[1]) ? 0 : 1;
    }
    CalcWindow window;
    window.Load();
    if (argc >= 3) {
        const auto band = tessmark::classic::FindBand(argv[2]);
        if (!band) {
            return 2;
        }
        int formatIndex = 0;
        for (int i = 0; i < 5; ++i) {
            if (tessmark::classic::RadioFormats()[i].name == band->format) {
                formatIndex = i;
            }
        }
        // The index in the catalogue is also the number in the button's object name. The format is
        // clicked first, as it decides whether the band is set by scroll bar or by option button.
        auto* format = window.findChild<QRadioButton*>(QString("optFormat(%1)").arg(formatIndex));
        QTest::mouseClick(format, Qt::LeftButton);
        if (tessmark::classic::RadioFormats()[formatIndex].numberedBands) {
            const auto numbers = tessmark::classic::BandNumbers(band->format);
            auto* scr = window.findChild<QScrollBar*>("scrBand");
            for (std::size_t v = 0; v < numbers.size(); ++v) {
                if (tessmark::classic::NumberedBandName(band->format, numbers[v]) == band->band) {
                    // Scroll bar values count from 1: the third band number, v = 2, is value 3.
                    scr->setValue(static_cast<int>(v) + 1);
                }
            }
        } else {
            for (int i = 0; i < 12; ++i) {
                auto* opt = window.findChild<QRadioButton*>(QString("optBand(%1)").arg(i));
                if (opt->text().toStdString() == band->band) {
                    QTest::mouseClick(opt, Qt::LeftButton);
                }
            }
        }
        if (argc >= 4) {
            // The presence of a fifth argument selects the uplink box; its text is not looked at.
            auto* box = window.findChild<QLineEdit*>(argc >= 5 ? "txtULChan" : "txtChan");
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClicks(box, argv[3]);
            QTest::keyClick(box, Qt::Key_Return);
        }
    }
    QApplication::processEvents();
    return window.grab().save(argv[1]) ? 0 : 1;
}
