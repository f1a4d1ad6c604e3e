// SPDX-License-Identifier: GPL-3.0-or-later
// The Interference Check driven with real keys and clicks, read against the
// command line's answer for the same transmitters.
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <sstream>

#include "cli/cli.h"
#include "tests/ui/gui_fixture.h"
#include "ui/interference_window.h"

namespace tessmark::ui::testing {
namespace {

// Types transmitters into the window's fields and holds the CSV it offers against what RunCli
// prints for the same arguments in the same process. SetUp opens the window from the main menu and
// keeps pointers to its fields, list and table; Add fills the fields and submits them, and Cli
// gives the text to compare with. The tests then build on the transmitters added so far, whose
// order matters because the first is f1 and the second f2. A test that closes the window has to
// ask the main window for it again before going on.
class InterferenceTest : public GuiTest {
  protected:
    // The base SetUp has to come first, since the menu and window used here belong to it. A failed
    // assertion here keeps the test body from running, so the tests use check without testing it
    // again.
    void SetUp() override {
        GuiTest::SetUp();
        ChooseMenu({"Interference Check"});
        QApplication::processEvents();
        check = window->Interference();
        ASSERT_NE(check, nullptr);
        band = check->findChild<QComboBox*>("cboTxBand")->lineEdit();
        channel = check->findChild<QLineEdit*>("txtTxChannel");
        width = check->findChild<QLineEdit*>("txtTxBandwidth");
        list = check->findChild<QListWidget*>("lstTransmitters");
        hits = check->findChild<QTableView*>("tblHits");
    }

    // A transmitter as a user adds it: its fields typed, then Enter.
    // "B3:19575:20" or "1747.5:20", decimals in the locale's way.
    void Add(const QString& given) {
        // Two parts mean a plain frequency, so an empty band goes in front: "1747.5:20" becomes
        // "", "1747.5", "20". A trailing colon still gives three parts, so "B3:19575:" types an
        // empty bandwidth.
        QStringList parts = given.split(':');
        if (parts.size() == 2) {
            parts.prepend("");
        }
        band->setFocus();
        // Select all and Backspace clear what an earlier Add left in the field; without them the
        // new text would be joined to the old.
        QTest::keyClick(band, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(band, Qt::Key_Backspace);
        QTest::keyClicks(band, parts.value(0));
        for (auto [field, text] :
             {std::pair{channel, parts.value(1)}, std::pair{width, parts.value(2)}}) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, QString(text).replace('.', QLocale().decimalPoint()));
        }
        QTest::keyClick(width, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Takes the arguments by value, so putting the subcommand in front leaves the caller's list
    // alone. Error text is collected and dropped; a caller that cares about failure passes status.
    static std::string Cli(std::vector<std::string> args, int* status = nullptr) {
        args.insert(args.begin(), "interference");
        std::ostringstream out, err;
        const int s = cli::RunCli(args, out, err);
        if (status != nullptr) {
            *status = s;
        }
        return out.str();
    }
    QString Status() const { return check->findChild<QLabel*>("lblStatus")->text(); }
    // A field that has not been given the property reads as false, since an invalid QVariant
    // converts to false.
    static bool Bad(const QWidget* w) { return w->property("inputBad").toBool(); }

    InterferenceWindow* check = nullptr;
    QLineEdit* band = nullptr;
    QLineEdit* channel = nullptr;
    QLineEdit* width = nullptr;
    QListWidget* list = nullptr;
    QTableView* hits = nullptr;
};

TEST_F(InterferenceTest, OpensRightOfThePlannerWithCtrlIAndStaysOne) {
    QStringList menus;
    for (QAction* a : window->menuBar()->actions()) {
        // The ampersand marks the mnemonic and would spoil the comparison of captions, so it is
        // taken out of a copy of the text.
        menus << QString(a->text()).remove('&');
    }
    EXPECT_EQ(menus.indexOf("Interference Check"), menus.indexOf("Carrier Planner") + 1);
    EXPECT_EQ(check->windowTitle(), "Interference Check");
    check->close();
    QApplication::processEvents();
    ChooseMenu({"Carrier Planner"});
    QApplication::processEvents();
    // Sent to the planner's window while the check is closed: the shortcut has to work from
    // another tool window too, and bring the check back.
    QTest::keyClick(window->CarrierPlanner()->windowHandle(), Qt::Key_I, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_NE(window->Interference(), nullptr);
    EXPECT_TRUE(window->Interference()->isVisible());
    QTest::keyClick(window->windowHandle(), Qt::Key_I, Qt::ControlModifier);
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        open += w->objectName() == "frmInterference" && w->isVisible();
    }
    EXPECT_EQ(open, 1);
}

TEST_F(InterferenceTest, TheWorkedValuesAsTheCommandLineWritesThem) {
    Add("B3:19575:20");
    Add("3550:100");
    ASSERT_EQ(list->count(), 2);
    const std::string csv = Cli({"B3:19575:20", "3550:100", "--csv"});
    EXPECT_EQ(check->Csv().toStdString(), csv);
    // The CSV has a header line and one line for each hit, so its line ends number one more than
    // the table's rows.
    EXPECT_EQ(hits->model()->rowCount() + 1, std::count(csv.begin(), csv.end(), '\n'));
    // The self-desense row first, as a user reads it.
    const auto cell = [&](int r, int c) { return hits->model()->index(r, c).data().toString(); };
    EXPECT_EQ(cell(0, InterferenceHitsModel::Own), "own receiver");
    EXPECT_EQ(cell(0, InterferenceHitsModel::Victim), "E-UTRA Band 3");
    bool desense = false;
    for (int r = 0; r < hits->model()->rowCount(); ++r) {
        // Worked by hand: channel 19575 is 1747.5 MHz, so f1 covers 1737.5 to 1757.5, and f2
        // covers 3500 to 3600. Their difference runs from 3500 - 1757.5 = 1742.5 to 3600 - 1737.5
        // = 1862.5 MHz. The paired Band 3 downlink, 1832.5 to 1852.5, lies wholly inside it, hence
        // an overlap of 20.
        desense = desense || (cell(r, 0) == "f2-f1" && cell(r, InterferenceHitsModel::Own) != "" &&
                              cell(r, InterferenceHitsModel::LowMhz) == Dec("1742.5") &&
                              cell(r, InterferenceHitsModel::OverlapMhz) == "20");
    }
    EXPECT_TRUE(desense);
    EXPECT_TRUE(Status().endsWith("hits in 36 receivers")) << Status().toStdString();
    // Order and harmonics with keys, and the base station's side.
    auto* order = check->findChild<QSpinBox*>("txtOrder");
    order->setFocus();
    // Two steps down have to reach order 3, and one step the fourth harmonic, to match the
    // arguments below. With steps of one, both boxes therefore open at 5. The CSV is read straight
    // after the keys, with no button pressed to recalculate.
    QTest::keyClick(order, Qt::Key_Down);
    QTest::keyClick(order, Qt::Key_Down);
    auto* harmonics = check->findChild<QSpinBox*>("txtHarmonics");
    harmonics->setFocus();
    QTest::keyClick(harmonics, Qt::Key_Down);
    EXPECT_EQ(check->Csv().toStdString(),
              Cli({"B3:19575:20", "3550:100", "--order", "3", "--harmonics", "4", "--csv"}));
    auto* side = check->findChild<QComboBox*>("cboSide");
    side->setFocus();
    // Typing a letter into the closed box picks the entry that starts with it, which has to mean
    // the same as "--side bs".
    QTest::keyClick(side, 'B');
    EXPECT_EQ(check->Csv().toStdString(), Cli({"B3:19575:20", "3550:100", "--order", "3",
                                               "--harmonics", "4", "--side", "bs", "--csv"}));
}

TEST_F(InterferenceTest, B17sThirdHarmonicAndARemovedTransmitter) {
    Add("B17:23790:10");
    Add("1050:10");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(check->Csv().toStdString(), Cli({"B17:23790:10", "1050:10", "--csv"}));
    // Delete on the list removes the selected transmitter.
    list->setFocus();
    // Row 1 is the second transmitter, so the one left is still f1 and the answer must equal that
    // of a check which had it alone.
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(list->count(), 1);
    const std::string alone = Cli({"B17:23790:10", "--csv"});
    EXPECT_EQ(check->Csv().toStdString(), alone);
    // Channel 23790 is 710 MHz, so 10 MHz of bandwidth covers 705 to 715. Three times that is 2115
    // to 2145, which falls inside the Band 4 downlink of 2110 to 2155, so all 30 MHz overlap.
    EXPECT_NE(alone.find("3*f1,3,2115,2145,E-UTRA Band 4,DL,false,30\r\n"), std::string::npos);
    // Copy puts the same CSV on the clipboard.
    QTest::mouseClick(check->findChild<QPushButton*>("cmdCopy"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), alone);
}

TEST_F(InterferenceTest, ABadTransmitterMarksItsFieldAndIsNotAdded) {
    // What is typed, the object name of the field to be marked, and a part of the status text that
    // gives the reason. A refused entry leaves the list empty, so every case starts from the same
    // state.
    struct Case {
        const char* given;
        const char* field;
        const char* why;
    } const cases[] = {
        {"B3:19575:", "txtTxBandwidth", "E-UTRA Band 3 needs a channel bandwidth"},
        {"B3:19575:7", "txtTxBandwidth", "7 MHz is no E-UTRA channel bandwidth"},
        {"Bx:19575:20", "cboTxBand", "unknown band \"Bx\""},
        {"B29:9700:10", "cboTxBand", "downlink-only band"},
        {"B3:5000:20", "txtTxChannel", "is no uplink channel of E-UTRA Band 3"},
        {":abc:20", "txtTxChannel", "the frequency \"abc\" is not a number of MHz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        Add(c.given);
        EXPECT_EQ(list->count(), 0);
        EXPECT_TRUE(Bad(check->findChild<QWidget*>(c.field)));
        EXPECT_TRUE(Status().contains(c.why)) << Status().toStdString();
    }
    Add("B3:19575:20");
    EXPECT_EQ(list->count(), 1);
    // The bandwidth field was marked by the first two cases; an accepted transmitter must leave it
    // unmarked.
    EXPECT_FALSE(Bad(width));
    // The same span again, however it is written, is refused.
    Add("1747.5:20");
    EXPECT_EQ(list->count(), 1);
    EXPECT_TRUE(Bad(channel));
    EXPECT_TRUE(Status().contains("it is f1 again")) << Status().toStdString();
    // The placeholder is written in the locale's way.
    EXPECT_TRUE(
        channel->placeholderText().contains(QString("1747") + QLocale().decimalPoint() + "5"));
    // A transmitter the other side cannot send on: the status says so.
    Add("n80:350000:20");
    auto* side = check->findChild<QComboBox*>("cboSide");
    side->setFocus();
    QTest::keyClick(side, 'B');
    EXPECT_TRUE(Status().contains("uplink-only band")) << Status().toStdString();
    EXPECT_EQ(hits->model()->rowCount(), 0);
}

// The picture: each transmitter where its numbers put it, in the sending
// link's colour, the selected hit's product black.
TEST_F(InterferenceTest, ThePictureDrawsTheTransmittersAndTheSelectedProduct) {
    Add("B3:19575:20");
    Add("3550:100");
    const InterferencePicture& picture = check->Picture();
    // grab() is not a const method, while Picture() is held here as const; the cast serves just to
    // render the widget.
    const QImage image = const_cast<InterferencePicture&>(picture).grab().toImage();
    const auto at = [&](double x, double y) {
        return image.pixelColor(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    };
    const double tx = picture.TransmitterRow().center().y();
    EXPECT_EQ(at(picture.X(3'550'000'000), tx), QColor(0, 0, 255));
    EXPECT_EQ(at(picture.X(1'747'500'000), tx), QColor(0, 0, 255));
    // 2600 MHz lies outside both spans, 1737.5 to 1757.5 and 3500 to 3600, which shows that the
    // row is not simply blue from end to end.
    EXPECT_NE(at(picture.X(2'600'000'000), tx), QColor(0, 0, 255));
    // Nothing has been clicked yet, so the first hit has to be the selected one from the start.
    // The middle of its product is looked up in the picture's product row.
    const interference::Hit& first = check->Answer().hits.front();
    const double mid = (first.product->lowHz + first.product->highHz) / 2.0;
    EXPECT_EQ(at(picture.X(static_cast<std::int64_t>(mid)), picture.ProductRow().center().y()),
              QColor(0, 0, 0));
    EXPECT_TRUE(picture.Description().contains("the own receiver"));
    // A click on another hit selects it in the picture.
    const QRect row = hits->visualRect(hits->model()->index(4, 0));
    QTest::mouseClick(hits->viewport(), Qt::LeftButton, {}, row.center());
    const interference::Hit& chosen = check->Answer().hits[4];
    EXPECT_TRUE(picture.Description().contains(
        QString::fromStdString("the selected one " + chosen.product->name)));
}

TEST_F(InterferenceTest, RemembersItsTransmittersAndChoices) {
    Add("B3:19575:20");
    // Its span, 1745 to 1750 MHz, lies inside the first one's but is not equal to it, so it is
    // accepted as a second transmitter.
    Add("1747.5:5");
    check->findChild<QSpinBox*>("txtOrder")->setValue(3);
    check->close();
    QApplication::processEvents();
    ChooseMenu({"Interference Check"});
    // Fetched anew after the close and reopening; the pointers SetUp stored belong to the window
    // that was closed.
    auto* again = window->Interference();
    ASSERT_NE(again, nullptr);
    std::vector<std::string> written;
    for (const interference::TransmitterFields& t : again->Transmitters()) {
        written.push_back(t.Written());
    }
    // Listed as typed, decimals in the locale's way.
    const std::string point = QString(QLocale().decimalPoint()).toStdString();
    EXPECT_EQ(written, (std::vector<std::string>{"B3:19575:20", "1747" + point + "5:5"}));
    EXPECT_EQ(again->findChild<QSpinBox*>("txtOrder")->value(), 3);
    EXPECT_EQ(again->Csv().toStdString(),
              Cli({"B3:19575:20", "1747.5:5", "--order", "3", "--csv"}));
}

TEST_F(InterferenceTest, ExportWritesTheCommandLinesCsv) {
    Add("B17:23790:10");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name has a space in it, so the path must come through the dialog whole. The directory is
    // removed with dir, which is declared before file and so outlives it.
    const QString path = dir.filePath("b17 hits.csv");
    EXPECT_TRUE(SaveThroughDialog(
        [&] { QTest::mouseClick(check->findChild<QPushButton*>("cmdExport"), Qt::LeftButton); },
        path));
    QFile file(path);
    // Opened without the Text flag, so the CSV's \r\n line ends are compared as they were written.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(file.readAll().toStdString(), Cli({"B17:23790:10", "--csv"}));
}

}  // namespace
}  // namespace tessmark::ui::testing

namespace tessmark::ui::testing {
namespace {

// A frequency typed with a point is listed with the locale's separator, as
// its MHz are: one separator in a line.
TEST_F(InterferenceTest, ATransmitterIsListedWithTheLocalesSeparator) {
    channel->setFocus();
    // Typed directly because Add would turn the point into the locale's separator first. With a
    // decimal comma the line must begin "f1  1747,5:5", although a point was typed.
    QTest::keyClicks(channel, "1747.5");
    width->setFocus();
    QTest::keyClicks(width, "5");
    QTest::keyClick(width, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(list->count(), 1);
    const QString point = QLocale().decimalPoint();
    EXPECT_TRUE(
        list->item(0)->text().startsWith("f1  1747" + point + "5:5  —  1747" + point + "5 MHz"))
        << list->item(0)->text().toStdString();
}

}  // namespace
}  // namespace tessmark::ui::testing
