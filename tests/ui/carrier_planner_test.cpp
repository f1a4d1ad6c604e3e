// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Planner driven with real keys and clicks, read against the
// command line's answer for the same carrier.
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <sstream>

#include "cli/cli.h"
#include "tests/ui/planner_fixture.h"
#include "ui/carrier_planner_window.h"

namespace tessmark::ui::testing {
namespace {

const std::vector<std::string> kN78{"carrier", "n78", "--bw",      "100",
                                    "--scs",   "30",  "--channel", "636666"};

TEST_F(PlannerTest, OpensRightOfTheFinderWithCtrlLFromAnyWindowAndStaysOne) {
    QStringList menus;
    for (QAction* a : window->menuBar()->actions()) {
        menus << QString(a->text()).remove('&');
    }
    EXPECT_EQ(menus.indexOf("Carrier Planner"), menus.indexOf("Carrier Finder") + 1);
    EXPECT_EQ(planner->windowTitle(), "Carrier Planner");
    EXPECT_EQ(QApplication::focusWidget(), centre);
    planner->close();
    QApplication::processEvents();
    // From the finder, through the window system as a real key comes.
    ChooseMenu({"Carrier Finder"});
    QApplication::processEvents();
    QTest::keyClick(window->CarrierFinder()->windowHandle(), Qt::Key_L, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_NE(window->CarrierPlanner(), nullptr);
    EXPECT_TRUE(window->CarrierPlanner()->isVisible());
    QTest::keyClick(window->windowHandle(), Qt::Key_L, Qt::ControlModifier);
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        open += w->objectName() == "frmCarrierPlanner" && w->isVisible();
    }
    EXPECT_EQ(open, 1);
}

TEST_F(PlannerTest, TheN78CarrierReadsAsTheCommandLineWritesIt) {
    Enter("n78", 30, "100", "636666");
    EXPECT_TRUE(Shown("lblRbs").contains("N_RB 273 at 30 kHz")) << Shown("lblRbs").toStdString();
    EXPECT_TRUE(Shown("lblPointA").contains("NR-ARFCN 633390")) << Shown("lblPointA").toStdString();
    EXPECT_TRUE(Shown("lblEdges").contains(Dec("3499.99") + " - " + Dec("3599.99") + " MHz"));
    EXPECT_FALSE(Bad(centre));
    const QStringList cli = CliRows(kN78);
    ASSERT_EQ(cli.size(), 63);
    EXPECT_EQ(TableRows(), cli);
    // The first block a CORESET#0 fits is selected, and its rows listed.
    EXPECT_EQ(ssb->currentIndex().row(), 0);
    const auto* coreset = planner->findChild<QTableView*>("tblCoreset0");
    EXPECT_EQ(coreset->model()->rowCount(), 6);  // 0 1 2 5 6 7
    EXPECT_TRUE(planner->Picture().Description().contains("63 SSB positions, the selected one at " +
                                                          Dec("3505.44") + " MHz (GSCN 7850)"));
}

TEST_F(PlannerTest, PlusMinusBAndTStepTheCentreAlongTheRaster) {
    Enter("n78", 30, "100", "636666");
    QTest::keyClick(centre, '+');
    EXPECT_EQ(centre->text(), "636668");
    QTest::keyClicks(centre, "--");
    EXPECT_EQ(centre->text(), "636664");
    // B and T: the first and last centre `carrier --all` lists.
    std::ostringstream out, err;
    cli::RunCli({"carrier", "n78", "--bw", "100", "--scs", "30", "--all"}, out, err);
    const QStringList all = QString::fromStdString(out.str()).trimmed().split('\n');
    QTest::keyClick(centre, 'B');
    EXPECT_EQ(centre->text(), all.front().section(' ', 0, 0));
    QTest::keyClick(centre, '-');  // nothing fits below: the centre stays
    EXPECT_EQ(centre->text(), all.front().section(' ', 0, 0));
    EXPECT_TRUE(Shown("lblStatus").contains("no centre below this one"));
    QTest::keyClick(centre, 't');
    EXPECT_EQ(centre->text(), all.back().section(' ', 0, 0));
    // In MHz the keys write MHz.
    auto* kind = planner->findChild<QComboBox*>("cboCentreKind");
    kind->setFocus();
    QTest::keyClick(kind, 'M');
    EXPECT_EQ(centre->text(), "3750");
    QTest::keyClick(centre, '-');
    EXPECT_EQ(centre->text(), Dec("3749.97"));
}

TEST_F(PlannerTest, WrongInputMarksItsFieldAndSaysWhyWithoutABox) {
    Enter("n78", 30, "5", "636666");
    EXPECT_TRUE(Bad(bandwidth));
    EXPECT_FALSE(Bad(centre));
    EXPECT_TRUE(Shown("lblStatus").contains("5 MHz at 30 kHz: n78 lists 10, 15, 20"))
        << Shown("lblStatus").toStdString();
    TypeInto(bandwidth->lineEdit(), "100");
    EXPECT_FALSE(Bad(bandwidth));
    TypeInto(band->lineEdit(), "n78x");
    EXPECT_TRUE(Bad(band));
    EXPECT_TRUE(Shown("lblStatus").contains("did you mean \"NR Band n78\"?"));
    TypeInto(band->lineEdit(), "n78");
    TypeInto(centre, "636667");
    EXPECT_TRUE(Bad(centre));
    EXPECT_TRUE(Shown("lblStatus").contains("nearest 636666 and 636668"));
    // The unverified choices say so: n78's 30, 70 and 90 MHz rest on one source.
    QStringList items;
    for (int i = 0; i < bandwidth->count(); ++i) {
        items << bandwidth->itemText(i);
    }
    EXPECT_TRUE(items.contains("70 (unverified)")) << items.join('|').toStdString();
    EXPECT_TRUE(items.contains("100"));
}

// A new band keeps what it can use and snaps the rest to its nearest valid
// choices: n78 at 100 MHz to B3 takes B3's nearest bandwidth (20 MHz) and
// the fitting centre nearest 3549.99 MHz (EARFCN 1850, 1870 MHz). Typing
// n78 again (through n7) snaps from the last carrier edited, so it comes
// back as it was, and no text shows a negative frequency.
TEST_F(PlannerTest, ANewBandSnapsWhatItCannotUse) {
    Enter("n78", 30, "100", "636666");
    ASSERT_FALSE(planner->Answer().refusal) << planner->Answer().status;
    TypeInto(band->lineEdit(), "B3");
    EXPECT_EQ(bandwidth->currentText().toStdString(), "20");
    ASSERT_TRUE(planner->Answer().carrier);
    EXPECT_FALSE(planner->Answer().refusal) << planner->Answer().status;
    EXPECT_EQ(centre->text(), "1850");  // B3's highest 20 MHz centre, nearest 3.5 GHz
    TypeInto(band->lineEdit(), "n78");
    ASSERT_TRUE(planner->Answer().carrier);
    EXPECT_FALSE(planner->Answer().refusal) << planner->Answer().status;
    EXPECT_FALSE(Shown("lblStatus").contains("-")) << Shown("lblStatus").toStdString();
    EXPECT_FALSE(Shown("lblEdges").contains(" -2")) << Shown("lblEdges").toStdString();
    EXPECT_EQ(planner->Answer().carrier->bwKhz, 100'000);
    EXPECT_EQ(planner->Answer().carrier->scsKhz, 30);
    EXPECT_EQ(centre->text(), "636666");
    // Edited on B3, the carrier is what n78 snaps from: 20 MHz at its
    // default SCS, the centre nearest 1870 MHz is n78's lowest.
    TypeInto(band->lineEdit(), "B3");
    TypeInto(bandwidth->lineEdit(), "10");
    TypeInto(band->lineEdit(), "n78");
    ASSERT_TRUE(planner->Answer().carrier);
    EXPECT_FALSE(planner->Answer().refusal) << planner->Answer().status;
    EXPECT_EQ(planner->Answer().carrier->bwKhz, 10'000);
    EXPECT_EQ(planner->Answer().carrier->scsKhz, 15);
    EXPECT_EQ(planner->Answer().carrier->lowHz, 3'300'010'000);  // 3305.01 MHz, on 15 kHz
}

TEST_F(PlannerTest, AnEutraCarrierShowsItsUplinkPartnerAndNoBlocks) {
    Enter("B3", 0, "20", "1575");
    EXPECT_FALSE(scs->isEnabled());
    EXPECT_FALSE(planner->findChild<QSpinBox*>("txtOffsetToCarrier")->isEnabled());
    EXPECT_TRUE(Shown("lblPointA").contains("EARFCN 1575"));
    EXPECT_TRUE(Shown("lblFit").contains("uplink 19575, " + Dec("1737.5") + " - " + Dec("1757.5")))
        << Shown("lblFit").toStdString();
    EXPECT_EQ(ssb->model()->rowCount(), 0);
    QTest::mouseClick(planner->findChild<QPushButton*>("cmdCopy"), Qt::LeftButton);
    EXPECT_EQ(
        QApplication::clipboard()->text(),
        "dl-CarrierFreq: 1575\ndl-Bandwidth: n100\nul-CarrierFreq: 19575\nul-Bandwidth: n100\n");
    EXPECT_FALSE(planner->Picture().BandBar(Link::Uplink).isEmpty());
    EXPECT_TRUE(planner->Picture().Description().contains("its uplink from " + Dec("1737.5")));
}

TEST_F(PlannerTest, CopyAndExportHoldTheCommandLinesValues) {
    Enter("n78", 30, "100", "636666");
    // A click on the fourth block selects it, here and in the picture.
    const QRect cell = ssb->visualRect(ssb->model()->index(3, 0));
    QTest::mouseClick(ssb->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    const QStringList row = CliRows(kN78)[3].split(' ');  // GSCN MHz ARFCN SCS pattern o k c0...
    EXPECT_TRUE(planner->Picture().Description().contains("(GSCN " + row[0] + ")"));
    QTest::mouseClick(planner->findChild<QPushButton*>("cmdCopy"), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    for (const QString& line :
         QStringList{"absoluteFrequencyPointA: 633390", "carrierBandwidth: 273",
                     "offsetToCarrier: 0", "subcarrierSpacing: kHz30",
                     "subCarrierSpacingCommon: scs30or120", "absoluteFrequencySSB: " + row[2],
                     "ssbSubcarrierSpacing: kHz30", "offsetToPointA: " + row[5], "k_SSB: " + row[6],
                     "ssb-SubcarrierOffset: " + QString::number(row[6].toInt() % 16),
                     "controlResourceSetZero: " + row[7]}) {
        EXPECT_TRUE(copied.contains(line + "\n")) << line.toStdString() << "\n"
                                                  << copied.toStdString();
    }
    EXPECT_FALSE(copied.contains("frequencyInfoUL"));  // n78 is TDD

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("n78 carrier.json");
    EXPECT_TRUE(SaveThroughDialog(
        [&] { QTest::mouseClick(planner->findChild<QPushButton*>("cmdExport"), Qt::LeftButton); },
        path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // With the frame's TDD pattern and SIB1 in the CORESET#0 chosen.
    std::vector<std::string> inTime = kN78;
    const std::string sib1 = std::to_string(row[7].toInt() * 16);
    inTime.insert(inTime.end(),
                  {"--period", "5", "--dl-slots", "7", "--dl-symbols", "6", "--ul-slots", "2",
                   "--ul-symbols", "4", "--pdcch-config-sib1", sib1});
    std::string json;
    CliRows(inTime, &json);
    EXPECT_EQ(file.readAll().toStdString(), json);
    EXPECT_TRUE(Shown("lblStatus")
                    .contains(QString::fromStdString(
                        "tessmark-cli carrier n78 --bw 100 --scs 30 --channel 636666 "
                        "--period 5 --dl-slots 7 --dl-symbols 6 --ul-slots 2 "
                        "--ul-symbols 4 --pdcch-config-sib1 " +
                        sib1 + " --json")))
        << Shown("lblStatus").toStdString();
}

// subCarrierSpacingCommon and offsetToCarrier set with keys move point A
// and the blocks' offsets as the command line's same options do; a centre in
// MHz with the locale's separator names the same carrier.
TEST_F(PlannerTest, CommonSpacingOffsetToCarrierAndACentreInMhz) {
    Enter("n78", 30, "100", "636666");
    auto* common = planner->findChild<QComboBox*>("cboScsCommon");
    common->setFocus();
    QTest::keyClick(common, '1');  // "15 kHz"
    auto* offset = planner->findChild<QSpinBox*>("txtOffsetToCarrier");
    offset->setFocus();
    QTest::keyClick(offset, Qt::Key_Up);
    QApplication::processEvents();
    ASSERT_EQ(offset->value(), 1);
    // No searchSpaceZero: the frame asks for no SIB1, only the TDD pattern.
    TypeInto(planner->findChild<QLineEdit*>("txtSearchSpaceZero"), "");
    const std::vector<std::string> args{"carrier",
                                        "n78",
                                        "--bw",
                                        "100",
                                        "--scs",
                                        "30",
                                        "--scs-common",
                                        "15",
                                        "--offset-to-carrier",
                                        "1",
                                        "--channel",
                                        "636666",
                                        "--period",
                                        "5",
                                        "--dl-slots",
                                        "7",
                                        "--dl-symbols",
                                        "6",
                                        "--ul-slots",
                                        "2",
                                        "--ul-symbols",
                                        "4"};
    std::string json;
    EXPECT_EQ(TableRows(), CliRows(args, &json));
    EXPECT_EQ(planner->Json().toStdString(), json);
    QTest::mouseClick(planner->findChild<QPushButton*>("cmdCopy"), Qt::LeftButton);
    EXPECT_TRUE(QApplication::clipboard()->text().contains("offsetToCarrier: 1\n"));
    EXPECT_TRUE(QApplication::clipboard()->text().contains("subCarrierSpacingCommon: scs15or60\n"));

    // The same carrier by its centre frequency.
    auto* kind = planner->findChild<QComboBox*>("cboCentreKind");
    kind->setFocus();
    QTest::keyClick(kind, 'M');
    EXPECT_EQ(centre->text(), Dec("3549.99"));
    TypeInto(centre, "3549.99");  // a point is read in every locale
    EXPECT_FALSE(Bad(centre));
    EXPECT_EQ(planner->Json().toStdString(), json);
}

TEST_F(PlannerTest, TwoSsbSpacingsCanBeShownApart) {
    Enter("n41", 30, "100", "518598");
    auto* spacing = planner->findChild<QComboBox*>("cboSsbSpacing");
    ASSERT_TRUE(spacing->isVisible());
    EXPECT_EQ(TableRows(),
              CliRows({"carrier", "n41", "--bw", "100", "--scs", "30", "--channel", "518598"}));
    spacing->setFocus();
    QTest::keyClick(spacing, '1');  // "15 kHz"
    ASSERT_GT(ssb->model()->rowCount(), 0);
    for (int r = 0; r < ssb->model()->rowCount(); ++r) {
        EXPECT_EQ(ssb->model()->index(r, SsbPositionsModel::SsbScs).data().toString(), "15");
    }
    // n78 has one spacing: no choice.
    TypeInto(band->lineEdit(), "n78");
    EXPECT_FALSE(spacing->isVisible());
}

// The picture puts the carrier's span, its guard bands and point A's marker
// where the numbers say, in the spectrum frame's colours.
TEST_F(PlannerTest, ThePictureDrawsTheCarrierAndPointAWhereTheNumbersPutThem) {
    Enter("n78", 30, "100", "636666");
    const CarrierPicture& picture = planner->Picture();
    const QImage image = const_cast<CarrierPicture&>(picture).grab().toImage();
    const tgpp::CarrierGeometry& c = *planner->Answer().carrier;
    const auto at = [&](double x, double y) {
        return image.pixelColor(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    };
    const QColor green(0, 255, 0), black(0, 0, 0), grey(128, 128, 128);
    const QRectF bar = picture.CarrierBar();
    const double mid = bar.center().y();
    EXPECT_EQ(at(picture.CarrierX(c.centerHz), mid + 6), green);
    EXPECT_EQ(at(picture.CarrierX((c.txLowHz + c.txHighHz) / 2 + 20'000'000), mid + 6), green);
    // The guard bands: hatched, so both white and green down the column.
    const double guardX = (picture.CarrierX(c.lowHz) + picture.CarrierX(c.txLowHz)) / 2;
    EXPECT_GT(picture.CarrierX(c.txLowHz) - picture.CarrierX(c.lowHz), 3.0);
    bool white = false, hatch = false;
    for (double y = bar.top() + 2; y < bar.bottom() - 1; ++y) {
        white = white || at(guardX, y) == QColor(Qt::white);
        hatch = hatch || at(guardX, y) == green;
    }
    EXPECT_TRUE(white && hatch);
    // Outside the carrier, the light background.
    EXPECT_NE(at(picture.CarrierX(c.lowHz - 2'000'000), mid), green);
    // Point A's marker at its frequency, black through the bar.
    const double ax = picture.CarrierX(*c.pointAHz);
    EXPECT_EQ(at(ax, mid), black);
    EXPECT_EQ(at(ax + 4, mid), green);
    EXPECT_TRUE(picture.PointAMarker().contains(QPointF(ax, mid)));
    // Above, the band: grey from 3300 to 3800 MHz, the carrier green on it.
    const QRectF band = picture.BandBar(Link::Tdd);
    EXPECT_EQ(at(picture.BandX(Link::Tdd, 3'320'000'000), band.center().y()), grey);
    EXPECT_EQ(at(picture.BandX(Link::Tdd, c.centerHz), band.center().y()), green);
    EXPECT_NE(at(picture.BandX(Link::Tdd, 3'260'000'000), band.center().y()), grey);
}

TEST_F(PlannerTest, RemembersTheCarrierAcrossRuns) {
    Enter("n41", 30, "80", "518598");
    planner->close();
    QApplication::processEvents();
    ChooseMenu({"Carrier Planner"});
    auto* again = window->CarrierPlanner();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QComboBox*>("cboBand")->currentText(), "n41");
    EXPECT_EQ(again->findChild<QComboBox*>("cboBandwidth")->currentText(), "80");
    EXPECT_EQ(again->findChild<QLineEdit*>("txtCentre")->text(), "518598");
    EXPECT_FALSE(again->Answer().Bad());
}

}  // namespace
}  // namespace tessmark::ui::testing
