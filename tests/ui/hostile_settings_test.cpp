// SPDX-License-Identifier: GPL-3.0-or-later
// Tool windows against bad settings files and bad export targets: a
// geometry larger than the screen, a FIFO in place of the file, more
// transmitters than the window takes, an unreadable one, a bad band beside
// a good SCS, exports to a FIFO and a device, and a pasted megabyte.
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include "tests/ui/gui_fixture.h"
#include "ui/carrier_finder_window.h"
#include "ui/carrier_planner_window.h"
#include "ui/interference_window.h"
#include "ui/window_settings.h"

namespace tessmark::ui::testing {
namespace {

class HostileSettingsTest : public GuiTest {
  protected:
    void TearDown() override {
        GuiTest::TearDown();
        // Whatever a test made of the settings file, the next starts clean.
        ::unlink(QFile::encodeName(SettingsPath()).constData());
    }

    // Opens a tool window by its menu and returns it.
    QWidget* Open(const char* menu) {
        ChooseMenu({menu});
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == menu) {
                return w;
            }
        }
        ADD_FAILURE() << "no window " << menu;
        return nullptr;
    }

    static QString Status(QWidget* w) { return w->findChild<QLabel*>("lblStatus")->text(); }
};

struct Tool {
    const char* menu;
    const char* group;
};
const Tool kTools[] = {{"Carrier Finder", "CarrierFinder"},
                       {"Carrier Planner", "CarrierPlanner"},
                       {"Interference Check", "Interference"}};

// A geometry as a window of that size saves it.
QByteArray GeometryOf(int width, int height) {
    QWidget w;
    w.setGeometry(0, 0, width, height);
    return w.saveGeometry();
}

TEST_F(HostileSettingsTest, EveryToolWindowLiesWithinTheScreen) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Tool& tool : kTools) {
        // Nothing stored (a new window, whose default may be larger than
        // this 800 x 600 screen), far larger than it, and 2e9 pixels.
        for (const QSize stored : {QSize(), QSize(10000, 10000), QSize(50000, 40000)}) {
            SCOPED_TRACE(std::string(tool.menu) + " stored " + std::to_string(stored.width()));
            window.reset();  // closes and saves the tool windows
            for (QWidget* w : QApplication::topLevelWidgets()) {
                w->close();
            }
            {
                QSettings settings;
                settings.clear();
                if (stored.isValid()) {
                    settings.setValue(QString(tool.group) + "/geometry",
                                      GeometryOf(stored.width(), stored.height()));
                }
            }
            window = std::make_unique<CalcWindow>();
            window->Load();
            QWidget* w = Open(tool.menu);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(available.contains(w->frameGeometry()))
                << w->frameGeometry().width() << "x" << w->frameGeometry().height();
            // The status line and the buttons are on the screen.
            for (QWidget* part : {static_cast<QWidget*>(w->findChild<QLabel*>("lblStatus")),
                                  static_cast<QWidget*>(w->findChild<QPushButton*>("cmdExport"))}) {
                ASSERT_NE(part, nullptr);
                const QRect on(part->mapToGlobal(QPoint(0, 0)), part->size());
                EXPECT_TRUE(available.contains(on)) << part->objectName().toStdString();
            }
        }
    }
}

TEST_F(HostileSettingsTest, SettingsFifoLeavesTheDefaults) {
    const QByteArray path = QFile::encodeName(SettingsPath());
    QDir().mkpath(QFileInfo(SettingsPath()).path());
    ::unlink(path.constData());
    ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
    EXPECT_FALSE(SettingsReadable());
    for (const Tool& tool : kTools) {
        SCOPED_TRACE(tool.menu);
        QWidget* w = Open(tool.menu);  // would block for ever reading the FIFO
        ASSERT_NE(w, nullptr);
        if (auto* band = w->findChild<QComboBox*>("cboBand")) {
            EXPECT_EQ(band->currentText(), "n78");  // the default
        }
        w->close();  // and its Save would block writing it
    }
    struct stat info {};
    ASSERT_EQ(::stat(path.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));  // left as it was
}

TEST_F(HostileSettingsTest, StoredTransmittersAreBoundedAndTheReadableKept) {
    {
        QSettings settings;
        QStringList stored;
        stored << "foo"
               << "1700:5"
               << "1700:5";  // unreadable, then one repeated
        for (int i = 1; i < 17; ++i) {
            stored << QString("%1:5").arg(1700 + 10 * i);
        }
        settings.setValue("Interference/transmitters", stored);
    }
    QWidget* w = Open("Interference Check");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<QListWidget*>("lstTransmitters")->count(), 16);
    EXPECT_TRUE(Status(w).startsWith(
        "dropped stored transmitters: 1 unreadable, 1 repeated, 1 beyond the first 16; "))
        << Status(w).toStdString();
    // The readable ones are checked: their products land in bands.
    EXPECT_GT(w->findChild<QTableView*>("tblHits")->model()->rowCount(), 0);
}

// An older file's transmitters, written as the command line takes them, are
// read once; from then on their fields are stored, read in any locale.
TEST_F(HostileSettingsTest, StoredTransmitterStringsBecomeFields) {
    {
        QSettings settings;
        settings.setValue("Interference/transmitters", QStringList{"B3:19575:20", "1747.5:5"});
    }
    QWidget* w = Open("Interference Check");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<QListWidget*>("lstTransmitters")->count(), 2);
    w->close();
    QApplication::processEvents();
    {
        QSettings settings;
        EXPECT_FALSE(settings.contains("Interference/transmitters"));
        const QVariantList fields = settings.value("Interference/transmitterFields").toList();
        ASSERT_EQ(fields.size(), 2);
        EXPECT_EQ(fields[0].toStringList(), (QStringList{"B3", "19575", "20"}));
        EXPECT_EQ(fields[1].toStringList(), (QStringList{"", "1747.5", "5"}));
        // A field list of the wrong shape is dropped, the rest kept.
        settings.setValue("Interference/transmitterFields",
                          QVariantList{QStringList{"B3", "19575"}, QStringList{"", "1747.5", "5"}});
    }
    w = Open("Interference Check");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<QListWidget*>("lstTransmitters")->count(), 1);
    EXPECT_TRUE(Status(w).startsWith("dropped stored transmitters: 1 unreadable"))
        << Status(w).toStdString();
}

TEST_F(HostileSettingsTest, StoredScsOfABadBandIsKept) {
    {
        QSettings settings;
        settings.setValue("CarrierPlanner/band", "nonsense");
        settings.setValue("CarrierPlanner/scsKhz", 30);
    }
    QWidget* w = Open("Carrier Planner");
    ASSERT_NE(w, nullptr);
    w->close();
    EXPECT_EQ(QSettings().value("CarrierPlanner/scsKhz").toInt(), 30);
    EXPECT_EQ(QSettings().value("CarrierPlanner/band").toString(), "nonsense");
}

TEST_F(HostileSettingsTest, ExportRefusesFifosAndDevicesAndKeepsTypedNames) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath("reader.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile existing(dir.filePath("notes"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QWidget* w = Open("Interference Check");
    ASSERT_NE(w, nullptr);
    auto* exportButton = w->findChild<QPushButton*>("cmdExport");
    const auto exportTo = [&](const QString& path) {
        EXPECT_TRUE(
            SaveThroughDialog([&] { QTest::mouseClick(exportButton, Qt::LeftButton); }, path));
        return Status(w);
    };
    // Returns at once: no one reads the FIFO.
    EXPECT_EQ(exportTo(fifo), "could not write " + fifo + ": not a regular file");
    EXPECT_EQ(exportTo("/dev/full"), "could not write /dev/full: not a regular file");
    EXPECT_FALSE(QFile::exists("/dev/full.csv"));
    // A bare new name gets the suffix; an existing bare name stays itself.
    EXPECT_EQ(exportTo(dir.filePath("noext")), "wrote " + dir.filePath("noext.csv"));
    EXPECT_EQ(exportTo(dir.filePath("notes")), "wrote " + dir.filePath("notes"));
    EXPECT_GT(QFileInfo(dir.filePath("notes")).size(), 0);
}

TEST_F(HostileSettingsTest, PastedMegabyteIsCutToWhatTheFieldHolds) {
    QWidget* w = Open("Carrier Planner");
    ASSERT_NE(w, nullptr);
    QApplication::clipboard()->setText(QString(1'200'000, '7'));
    auto* band = w->findChild<QComboBox*>("cboBand")->lineEdit();
    auto* bandwidth = w->findChild<QComboBox*>("cboBandwidth")->lineEdit();
    auto* centre = w->findChild<QLineEdit*>("txtCentre");
    for (QLineEdit* field : {band, bandwidth, centre}) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_GT(field->text().size(), 0);
        EXPECT_LE(field->text().size(), 40) << field->objectName().toStdString();
    }
}

// A spin box validates a paste whole: a pasted 2 MB is cut to 32
// characters first, in every window's number fields.
TEST_F(HostileSettingsTest, PasteIntoANumberFieldIsCutFirst) {
    QApplication::clipboard()->setText(QString(2'000'000, '7'));
    int fields = 0;
    for (const char* title : {"Carrier Planner", "Carrier Finder", "Interference Check"}) {
        QWidget* w = Open(title);
        ASSERT_NE(w, nullptr) << title;
        for (QAbstractSpinBox* spin : w->findChildren<QAbstractSpinBox*>()) {
            if (!spin->isVisibleTo(w)) {
                continue;
            }
            auto* line = spin->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            EXPECT_LE(line->maxLength(), 32) << spin->objectName().toStdString();
            spin->setFocus();
            QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
            EXPECT_LE(line->text().size(), 32) << spin->objectName().toStdString();
            ++fields;
        }
    }
    EXPECT_GE(fields, 4);  // the offset, the tolerance, the order and the harmonics at least
}

// Qt keeps every edit of a line edit for undo: a field typed into all day
// would grow without end. Undo reaches back over the last edits only.
TEST_F(HostileSettingsTest, UndoHistoryOfATextFieldIsBounded) {
    QWidget* w = Open("Carrier Finder");
    ASSERT_NE(w, nullptr);
    auto* query = w->findChild<QLineEdit*>("txtQuery");
    query->setMaxLength(1000);  // room for every edit of this test
    query->setFocus();
    for (int i = 0; i < 450; ++i) {
        QTest::keyClick(query, '1');
        QApplication::processEvents();
    }
    ASSERT_EQ(query->text().size(), 450);
    // Typing is one undo step: it takes back the 50 keys since the history
    // last started again (at 400 edits), and no further back.
    QTest::keyClick(query, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(query->text().size(), 400);
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(query, Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(query->text().size(), 400);
    QTest::keyClick(query, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(query->text().size(), 450);  // and redo brings them again
}

}  // namespace
}  // namespace tessmark::ui::testing
