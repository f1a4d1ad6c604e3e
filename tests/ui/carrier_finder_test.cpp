// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Finder driven with real keys and clicks.
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <sstream>
#include <tuple>

#include "cli/cli.h"
#include "tests/ui/gui_fixture.h"
#include "ui/carrier_finder_window.h"

namespace tessmark::ui::testing {
namespace {

// These tests open the finder from the main window's menu, type queries into it and read back its
// table, status line and CSV. Widgets are looked up by object name, so renaming one in the window
// breaks the lookups here. Input goes through Type, which sets the kind before the text, and
// answers come back through Rows and Status as strings to compare. Several tests carry on into the
// main window, where a double-clicked classic row must leave the same state as choosing the band
// and channel by hand. Others compare with cli::RunCli, or with choices kept in QSettings between
// finder windows.
class FinderTest : public GuiTest {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can use `finder` without
    // checking it again.
    void SetUp() override {
        GuiTest::SetUp();
        ChooseMenu({"Carrier Finder"});
        QApplication::processEvents();
        finder = window->CarrierFinder();
        ASSERT_NE(finder, nullptr);
        query = finder->findChild<QLineEdit*>("txtQuery");
        table = finder->findChild<QTableView*>("tblResults");
    }

    // Replaces the whole query by key strokes, so the line edit sees what a user's typing would
    // send. The kind goes in by index, which holds only while the box lists its items in the order
    // of NumberKind's values. Tolerance and tables stay as they were, so a test that changes them
    // has to put them back itself.
    void Type(const QString& text, NumberKind kind = NumberKind::Mhz) {
        auto* kinds = finder->findChild<QComboBox*>("cboKind");
        kinds->setCurrentIndex(static_cast<int>(kind));
        query->selectAll();
        QTest::keyClick(query, Qt::Key_Backspace);
        QTest::keyClicks(query, text);
        QApplication::processEvents();
    }

    // "format|band|link|channel" of every row, in the table's order.
    QStringList Rows() const {
        QStringList rows;
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            QStringList cells;
            // Columns are picked by the model's own enumerators, so a row's text does not depend
            // on where the view shows them.
            for (int c : {CarrierResultsModel::Format, CarrierResultsModel::Band,
                          CarrierResultsModel::LinkColumn, CarrierResultsModel::Channel}) {
                cells << table->model()->index(r, c).data().toString();
            }
            rows << cells.join('|');
        }
        return rows;
    }

    QString Status() const { return finder->findChild<QLabel*>("lblStatus")->text(); }

    // Double-clicks the table row whose cells hold `row`.
    void DoubleClick(const QString& row) {
        // A missing row gives -1, and the assertion then leaves only this helper, not the calling
        // test, whose later checks still run.
        const int r = Rows().indexOf(row);
        ASSERT_GE(r, 0) << row.toStdString();
        // Column 2 only supplies a point to click. visualRect answers in viewport coordinates,
        // which is why the clicks go to the viewport; nothing scrolls first, so the row has to be
        // in view.
        const QRect cell = table->visualRect(table->model()->index(r, 2));
        // An item view reports a double-click only on the index pressed last, so a single click on
        // the same cell goes before it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }

    // Set once in SetUp and not refreshed. A test that closes and reopens the finder asks
    // window->CarrierFinder() again instead of relying on these.
    CarrierFinderWindow* finder = nullptr;
    QLineEdit* query = nullptr;
    QTableView* table = nullptr;
};

TEST_F(FinderTest, OpensFocusedFromTheMenuAndCtrlFAndStaysOne) {
    EXPECT_EQ(finder->windowTitle(), "Carrier Finder");
    EXPECT_EQ(QApplication::focusWidget(), query);
    finder->close();
    QApplication::processEvents();
    // Ctrl+F from the main window's channel box opens it again.
    window->activateWindow();
    // Focus sits in a text box on purpose: the shortcut has to work even while an edit field
    // receives the keys.
    Box("txtChan")->setFocus();
    // Through the window system, as a real key comes, so shortcuts apply.
    QTest::keyClick(window->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_NE(window->CarrierFinder(), nullptr);
    EXPECT_TRUE(window->CarrierFinder()->isVisible());
    ChooseMenu({"Carrier Finder"});
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A bool adds 0 or 1. Hidden windows of the same name do not count, so the sum is the
        // number of finders a user could see.
        open += w->objectName() == "frmCarrierFinder" && w->isVisible();
    }
    EXPECT_EQ(open, 1);
}

TEST_F(FinderTest, AFrequencyListsBothCatalogues) {
    Type("1842.5");
    // The order is part of the check: the classic rows (CDMA, LTE) come before the 3GPP ones
    // (E-UTRA, NR). Later tests select rows 1 and 2 of this same query by position.
    EXPECT_EQ(Rows(), (QStringList{"CDMA|Korea PCS|DL|50", "LTE|LTE Band 3|DL|1575",
                                   "E-UTRA|E-UTRA Band 3|DL|1575", "NR|NR Band n3|DL|368500"}));
    EXPECT_EQ(Status(), "4 carriers");
    // The locale's decimal separator works too, and a point always does.
    Type("1842" + QLocale().decimalPoint() + "5");
    EXPECT_EQ(Rows().size(), 4);
    // Numbers are right-aligned, exact and in the locale's format, the
    // classic rows as the 3GPP rows; every row has its offset.
    const QModelIndex dl = table->model()->index(0, CarrierResultsModel::DlMhz);
    EXPECT_EQ(dl.data().toString(), Dec("1842.5"));
    EXPECT_EQ(table->model()->index(0, CarrierResultsModel::Raster).data().toString(), "50 kHz");
    EXPECT_EQ(table->model()->index(0, CarrierResultsModel::OffsetKhz).data().toString(), "0");
    EXPECT_TRUE(dl.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
}

TEST_F(FinderTest, EveryKindOfChannelNumber) {
    struct Case {
        NumberKind kind;
        const char* typed;
        const char* row;
    } const cases[] = {
        {NumberKind::Earfcn, "1575", "E-UTRA|E-UTRA Band 3|DL|1575"},
        {NumberKind::Earfcn, "18000", "E-UTRA|E-UTRA Band 1|UL|18000"},
        {NumberKind::Uarfcn, "10664", "UTRA|UTRA Band I|DL|10664"},
        {NumberKind::NrArfcn, "632628", "NR|NR Band n78|TDD|632628"},
        // The classic LTE and 3GPP bands have EARFCNs and UARFCNs too.
        {NumberKind::Earfcn, "1575", "LTE|LTE Band 3|DL|1575"},
        {NumberKind::Earfcn, "19575", "LTE|LTE Band 3|UL|19575"},
        {NumberKind::Uarfcn, "10664", "3GPP|3GPP Band 1|DL|10664"},
        {NumberKind::Gscn, "7711", "NR|NR Band n78|SSB|7711"},
        {NumberKind::ClassicChannel, "7", "GSM|P-GSM 900|DL|7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed, c.kind);
        // Membership is checked, not the whole list, because one number can name carriers in
        // several bands: EARFCN 1575 has to give both the E-UTRA and the LTE row.
        EXPECT_TRUE(Rows().contains(c.row)) << Rows().join(", ").toStdString();
    }
}

TEST_F(FinderTest, BadInputMarksTheLineAndSaysWhy) {
    // 3500.003 MHz shows how a near miss is reported. It is 3 kHz above E-UTRA's 3500 MHz, 8 kHz
    // above NR's 3499.995 and 7 kHz below 3500.01, so the default tolerance of 1 kHz reaches none
    // of them and the status names the neighbours on both sides.
    struct Case {
        NumberKind kind;
        const char* typed;
        const char* status;
    } const cases[] = {
        {NumberKind::Mhz, "abc", "not a number"},
        {NumberKind::Mhz, "9000", "outside every band"},
        {NumberKind::Mhz, "3500.003",
         "no carrier there; E-UTRA Band 42 TDD: nearest 42590 at 3500 MHz and 42591 at 3500.1 "
         "MHz; NR Band n77 TDD: nearest 633333 at 3499.995 MHz and 633334 at 3500.01 MHz; NR "
         "Band n78 TDD: nearest 633333 at 3499.995 MHz and 633334 at 3500.01 MHz"},
        {NumberKind::NrArfcn, "633333x", "not a number"},
        {NumberKind::Earfcn, "1842.5", "not a whole number"},
        {NumberKind::Earfcn, "-1", "negative"},
        {NumberKind::Earfcn, "99999999", "no band has EARFCN 99999999"},
        {NumberKind::Gscn, "1", "outside the GSCN range 2 to 26639"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed, c.kind);
        // An empty table alone would not tell bad input from a query without an answer, so the
        // status text and the mark on the line are checked with it.
        EXPECT_TRUE(Rows().empty());
        // Frequencies in the status follow the locale.
        EXPECT_EQ(Status(), QString(c.status).replace('.', QLocale().decimalPoint()));
        EXPECT_TRUE(query->property("inputBad").toBool());
    }
    // With the classic tables alone, the nearest classic channels.
    finder->findChild<QComboBox*>("cboTables")->setCurrentIndex(1);
    // 935.21 MHz falls between 935.2 and 935.25. Only the start of the status is compared, since
    // further bands follow after the semicolon.
    Type("935.21");
    EXPECT_TRUE(Status().startsWith(QString("no carrier there; China Cellular DL: nearest 204 at "
                                            "935.2 MHz and 205 at 935.25 MHz; ")
                                        .replace('.', QLocale().decimalPoint())))
        << Status().toStdString();
    // Back to both tables with a query that has carriers: the mark set by the failures above has
    // to go away again.
    finder->findChild<QComboBox*>("cboTables")->setCurrentIndex(0);
    Type("1842.5");
    EXPECT_FALSE(query->property("inputBad").toBool());
}

TEST_F(FinderTest, SortsByAnyColumnWithNumbersAsNumbers) {
    Type("1850", NumberKind::Mhz);
    const auto header = table->horizontalHeader();
    // The middle of the Channel header, in viewport coordinates, so the click lands on that
    // section and not on the border where a drag resizes it.
    const int x = header->sectionViewportPosition(CarrierResultsModel::Channel) +
                  header->sectionSize(CarrierResultsModel::Channel) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    QApplication::processEvents();
    std::vector<long long> channels;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        // Read as numbers, because sorting as text would put 10664 before 7 and that is the
        // mistake this test looks for.
        channels.push_back(
            table->model()->index(r, CarrierResultsModel::Channel).data().toLongLong());
    }
    // With very few rows almost any order would pass as sorted, so more than three are required.
    ASSERT_GT(channels.size(), 3u);
    // Sorted from the back means descending; either direction is accepted, as the test does not
    // fix which one the first click gives.
    EXPECT_TRUE(std::is_sorted(channels.begin(), channels.end()) ||
                std::is_sorted(channels.rbegin(), channels.rend()));
}

// The state the main window shows: readouts, boxes and scroll positions.
QStringList Shown(GuiTest& t, CalcWindow& w) {
    QStringList s;
    for (const char* label : {"lblFwdFreq", "lblRevFreq", "lblChSpc", "lblBand"}) {
        s << w.findChild<QLabel*>(label)->text();
    }
    // The band name and ULActive come from the calculator's state, not from a widget, so two
    // snapshots also differ when the windows look alike but the engine behind them does not.
    s << w.findChild<QLineEdit*>("txtChan")->text() << w.findChild<QLineEdit*>("txtULChan")->text()
      << QString::number(w.findChild<QScrollBar*>("sbFreq")->value())
      << QString::number(w.findChild<QScrollBar*>("scrBand")->value())
      << QString::fromStdString(w.Calc().State().BandName)
      << QString::number(w.Calc().State().ULActive);
    (void)t;
    return s;
}

TEST_F(FinderTest, DoubleClickSetsTheMainWindowAsByHand) {
    Type("1842.5");
    DoubleClick("LTE|LTE Band 3|DL|1575");
    const QStringList viaFinder = Shown(*this, *window);
    EXPECT_EQ(window->Calc().State().BandName, "LTE Band 3");
    EXPECT_EQ(Box("txtChan")->text(), "1575");
    // Moving to another band first clears away what the double-click left; otherwise choosing LTE
    // Band 3 by hand would start from the very state it is compared with.
    ChooseBand("P-GSM 900");
    ChooseBand("LTE Band 3");
    Commit("txtChan", "1575");
    EXPECT_EQ(Shown(*this, *window), viaFinder);

    // An uplink row of LTE goes into the uplink box.
    Type("1747.5");
    // 19575 is the uplink partner of 1575 (1747.5 against 1842.5 MHz), so the forward readout
    // still has to show 1842.50 although the channel was set from the uplink side.
    DoubleClick("LTE|LTE Band 3|UL|19575");
    EXPECT_EQ(window->Calc().State().ULActive, 1);
    EXPECT_EQ(Box("txtULChan")->text(), "19575");
    EXPECT_EQ(Text("lblFwdFreq"), Dec("1842.50"));
    // A 3GPP row leaves the main window alone.
    DoubleClick("E-UTRA|E-UTRA Band 3|UL|19575");
    EXPECT_EQ(window->Calc().State().BandName, "LTE Band 3");
}

TEST_F(FinderTest, CopyAndExportAsTheCommandLineWrites) {
    Type("1842.5");
    // Row 1 is the LTE Band 3 downlink row, after the CDMA one.
    table->selectRow(1);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Catalogue\tFormat\tBand\tLink\tChannel\tDL MHz"));
    EXPECT_TRUE(copied.contains("classic\tLTE\tLTE Band 3\tDL\t1575\t")) << copied.toStdString();

    // The export of every kind is what `find --kind ... --csv` prints: the
    // window writes through the row writer, the command line answers by
    // itself.
    struct Case {
        NumberKind kind;
        const char* typed;
        const char* toleranceKhz;
    } const cases[] = {
        {NumberKind::Mhz, "1842.5", "1"},       {NumberKind::Mhz, "3489.42", "250"},
        {NumberKind::Earfcn, "1575", "1"},      {NumberKind::Uarfcn, "10664", "1"},
        {NumberKind::NrArfcn, "632628", "1"},   {NumberKind::Gscn, "7711", "1"},
        {NumberKind::ClassicChannel, "7", "1"},
    };
    auto* tolerance = finder->findChild<QDoubleSpinBox*>("txtTolerance");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set anew for each case, since the 250 kHz of the second one would otherwise stay in the
        // box for the rest. std::stod follows the C locale, which does not matter for these whole
        // numbers.
        tolerance->setValue(std::stod(c.toleranceKhz));
        // The window gets the number with the locale's separator, while the command line below
        // gets it with a point.
        Type(QString(c.typed).replace('.', QLocale().decimalPoint()), c.kind);
        std::vector<std::string> args = {"find", c.typed, "--kind",
                                         std::string(NumberKindWord(c.kind)), "--csv"};
        // Only a frequency is matched within a tolerance here; the channel number kinds are run
        // without the option.
        if (c.kind == NumberKind::Mhz) {
            args.insert(args.end(), {"--tolerance", c.toleranceKhz});
        }
        std::ostringstream out, err;
        ASSERT_EQ(cli::RunCli(args, out, err), 0) << err.str();
        const std::string csv = out.str();
        EXPECT_EQ(finder->Csv().toStdString(), csv);
        // Two outputs with nothing but a header would also be equal, so more than one line end is
        // required.
        EXPECT_GT(std::count(csv.begin(), csv.end(), '\n'), 1);  // a header and a row at least
    }
}

// Export CSV... through its dialog: the file holds the command line's CSV.
TEST_F(FinderTest, ExportWritesTheFileTheCommandLineWould) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The spaces and the extra point in the name check that the path passes through the dialog
    // unchanged.
    const QString path = dir.filePath("carriers at 1842.5.csv");
    Type("1842.5");
    const bool opened = SaveThroughDialog(
        [&] { QTest::mouseClick(finder->findChild<QPushButton*>("cmdExport"), Qt::LeftButton); },
        path);
    EXPECT_TRUE(opened);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::ostringstream out, err;
    // Neither --kind nor --tolerance is given, so this also needs the window's starting choices to
    // agree with the command line's defaults.
    cli::RunCli({"find", "1842.5", "--csv"}, out, err);
    // The file was opened without text translation, so line ends are compared byte for byte.
    EXPECT_EQ(file.readAll().toStdString(), out.str());
}

TEST_F(FinderTest, RemembersItsChoicesAcrossRuns) {
    finder->findChild<QComboBox*>("cboKind")->setCurrentIndex(3);
    // Differs from the default of 1, so a box that merely started afresh would fail below; 12.5
    // has an exact binary form, which lets the doubles be compared with ==.
    finder->findChild<QDoubleSpinBox*>("txtTolerance")->setValue(12.5);
    finder->findChild<QComboBox*>("cboTables")->setCurrentIndex(2);
    finder->close();
    QApplication::processEvents();
    ChooseMenu({"Carrier Finder"});
    QApplication::processEvents();
    auto* again = window->CarrierFinder();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QComboBox*>("cboKind")->currentIndex(), 3);
    EXPECT_EQ(again->findChild<QDoubleSpinBox*>("txtTolerance")->value(), 12.5);
    EXPECT_EQ(again->findChild<QComboBox*>("cboTables")->currentIndex(), 2);
    again->close();
}

// Settings the boxes do not have (an edited file, an older version) fall
// back to the defaults instead of leaving a box blank.
TEST_F(FinderTest, SettingsOutOfRangeFallBackToTheDefaults) {
    // Closed before the settings are written, so that nothing this window stores can replace the
    // bad values.
    finder->close();
    QApplication::processEvents();
    // The first round holds numbers outside the ranges; the second holds text that is no number,
    // an index just past the last table choice (2), and a tolerance that parses but is far too
    // large.
    for (const auto& [kind, tables, tolerance] :
         {std::tuple{"99", "-7", "-3"}, std::tuple{"x", "3", "1e9"}}) {
        SCOPED_TRACE(kind);
        QSettings settings;
        settings.setValue("CarrierFinder/kind", kind);
        settings.setValue("CarrierFinder/tables", tables);
        settings.setValue("CarrierFinder/toleranceKhz", tolerance);
        settings.sync();
        // Built directly instead of through the menu, so its boxes are filled from the settings
        // just written. The row callback does nothing because no row is opened.
        CarrierFinderWindow fresh([](const finder::ResultRow&) {});
        EXPECT_EQ(fresh.findChild<QComboBox*>("cboKind")->currentText(), "MHz");
        EXPECT_EQ(fresh.findChild<QComboBox*>("cboTables")->currentText(), "Both");
        EXPECT_EQ(fresh.findChild<QDoubleSpinBox*>("txtTolerance")->value(), 1.0);
    }
}

// The kind box has a visible label, and Alt+K reaches it.
TEST_F(FinderTest, TheKindBoxHasALabelWithAMnemonic) {
    auto* kinds = finder->findChild<QComboBox*>("cboKind");
    QLabel* label = nullptr;
    for (QLabel* l : finder->findChildren<QLabel*>()) {
        // Found through its buddy, as that link is what lets the label's mnemonic move the focus
        // to the box.
        if (l->buddy() == kinds) {
            label = l;
        }
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "&Kind:");
    finder->activateWindow();
    // Focus starts elsewhere, so the final check can pass only if Alt+K moved it.
    query->setFocus();
    // Sent to the window, not to a widget, so that it goes through shortcut handling as a real key
    // would.
    QTest::keyClick(finder->windowHandle(), Qt::Key_K, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), kinds);
}

// The details of a TDD band name its one range; of an FDD band both links.
TEST_F(FinderTest, DetailsSayTddOnce) {
    Type("3489.42");
    table->setFocus();
    table->selectRow(0);
    const QString tdd = finder->findChild<QLabel*>("lblDetails")->text();
    EXPECT_TRUE(
        tdd.contains(QString("TDD: 3300 - 4200 MHz").replace('.', QLocale().decimalPoint())))
        << tdd.toStdString();
    EXPECT_FALSE(tdd.contains("Downlink:"));
    Type("1842.5");
    // Row 2 is the E-UTRA Band 3 row, an FDD band with separate ranges for its two links.
    table->selectRow(2);
    const QString fdd = finder->findChild<QLabel*>("lblDetails")->text();
    EXPECT_TRUE(fdd.contains("Downlink: 1805 - 1880 MHz")) << fdd.toStdString();
    EXPECT_TRUE(fdd.contains("Uplink: 1710 - 1785 MHz"));
}

// Closed by its close box, the calculator comes back for a classic row.
TEST_F(FinderTest, AClassicRowReopensAClosedMainWindow) {
    // Only the calculator is closed; the finder has to stay usable, since the query and the
    // double-click below go through it.
    window->close();
    QApplication::processEvents();
    ASSERT_FALSE(window->isVisible());
    Type("936.4");
    DoubleClick("GSM|P-GSM 900|DL|7");
    EXPECT_TRUE(window->isVisible());
    // Being visible again is not enough: the band, box and readout must also hold the row's
    // values, 936.4 MHz being channel 7 of P-GSM 900.
    EXPECT_EQ(window->Calc().State().BandName, "P-GSM 900");
    EXPECT_EQ(Box("txtChan")->text(), "7");
    EXPECT_EQ(Text("lblFwdFreq"), Dec("936.40"));
}

}  // namespace
}  // namespace tessmark::ui::testing
