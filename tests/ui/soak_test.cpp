// SPDX-License-Identifier: GPL-3.0-or-later
// Memory over long use: seeded random keys, pastes, clicks and resizes over
// every window, memory sampled every 10 s after a warm-up, each time with the
// same inputs in every window. What the program
// keeps must not grow with use: the least-squares slope of the samples at
// most 1 MB a minute, and the last at most 10 MB above the first.
// TESSMARK_SOAK_WARMUP_SECONDS, TESSMARK_SOAK_SECONDS and TESSMARK_SOAK_SEED
// change the run.
#include <malloc.h>

#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPixmapCache>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <random>

#include "tests/ui/gui_fixture.h"
#include "ui/carrier_finder_window.h"
#include "ui/carrier_planner_window.h"
#include "ui/interference_window.h"

namespace tessmark::ui::testing {
namespace {

int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// The resident set in MB, as the kernel counts it.
double ResidentMb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
        }
    }
    return 0;
}

class Soak : public GuiTest {
  protected:
    std::mt19937 rng;
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    QString Noise() {
        static const QString pool = "0123456789 -+.,:aBnx\u0665\u00e9";
        QString text;
        for (int i = Pick(12); i > 0; --i) {
            text += pool[Pick(static_cast<int>(pool.size()))];
        }
        return text;
    }
    static void Retype(QWidget* w, const QString& text) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
    }
    void Paste(QWidget* w) {
        QApplication::clipboard()->setText(Noise());
        w->setFocus();
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    }
    // A few sizes, over and over: Qt's style keeps what it drew at each
    // size a control had (pixmaps and their keys), so ever new sizes would
    // measure Qt's caches rather than what Tessmark keeps.
    void Resize(QWidget* w) {
        static const QSize sizes[] = {{560, 420}, {640, 480}, {720, 560},
                                      {800, 600}, {600, 700}, {760, 520}};
        w->resize(sizes[Pick(6)]);
    }
    void ClickRow(QTableView* table) {
        if (table->model()->rowCount() > 0) {
            const int row = Pick(std::min(table->model()->rowCount(), 8));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualRect(table->model()->index(row, 0)).center());
        }
    }

    void MainWindowEvent() {
        switch (Pick(4)) {
            case 0:
                ChooseFormat(Pick(5));
                break;
            case 1: {
                auto* option = Find<QRadioButton>(QString("optBand(%1)").arg(Pick(12)));
                if (option->isVisible()) {
                    ClickOption(option->objectName());
                }
                break;
            }
            case 2:
                // An invalid channel's message box is answered, as a user does.
                AnswerMessages([&] { Commit("txtChan", QString::number(Pick(2000))); });
                break;
            default:
                Key("txtChan", "+-BT"[Pick(4)]);
        }
    }
    void FinderEvent(CarrierFinderWindow* finder) {
        auto* query = finder->findChild<QLineEdit*>("txtQuery");
        static const char* const values[] = {"1842.5", "936.4", "3500", "632628", "1575", "x"};
        switch (Pick(4)) {
            case 0:
                Retype(query, values[Pick(6)]);
                break;
            case 1:
                Paste(query);
                break;
            case 2:
                finder->findChild<QComboBox*>("cboKind")->setCurrentIndex(Pick(6));
                break;
            default:
                ClickRow(finder->findChild<QTableView*>("tblResults"));
        }
    }
    void PlannerEvent(CarrierPlannerWindow* planner) {
        static const char* const bands[] = {"n78", "n41", "n3", "n257", "B3", "B43", "x"};
        static const char* const centres[] = {"636666", "518598", "368500", "1575", "3549.99"};
        switch (Pick(6)) {
            case 0:
                Retype(planner->findChild<QComboBox*>("cboBand")->lineEdit(), bands[Pick(7)]);
                break;
            case 1:
                Retype(planner->findChild<QComboBox*>("cboBandwidth")->lineEdit(),
                       QString::number(std::vector<int>{5, 10, 20, 40, 100}[Pick(5)]));
                break;
            case 2:
                Retype(planner->findChild<QLineEdit*>("txtCentre"), centres[Pick(5)]);
                break;
            case 3:
                Paste(planner->findChild<QLineEdit*>("txtCentre"));
                break;
            case 4:
                QTest::keyClicks(planner->findChild<QLineEdit*>("txtCentre"),
                                 QString("+-BT")[Pick(4)]);
                break;
            default:
                ClickRow(planner->findChild<QTableView*>("tblSsb"));
        }
    }
    void InterferenceEvent(InterferenceWindow* check) {
        auto* list = check->findChild<QListWidget*>("lstTransmitters");
        static const char* const given[] = {"B3:19575:20", "1747.5:5", "n78:636666:100",
                                            "B17:23790:10", "x:1"};
        switch (Pick(4)) {
            case 0:
            case 1: {
                const QStringList parts = QString(given[Pick(5)]).split(':');
                Retype(check->findChild<QComboBox*>("cboTxBand")->lineEdit(),
                       parts.size() == 3 ? parts[0] : QString());
                Retype(check->findChild<QLineEdit*>("txtTxChannel"),
                       parts.size() == 3 ? parts[1] : parts[0]);
                Retype(check->findChild<QLineEdit*>("txtTxBandwidth"), parts.back());
                QTest::mouseClick(check->findChild<QPushButton*>("cmdAdd"), Qt::LeftButton);
                break;
            }
            case 2:
                if (list->count() > 0) {
                    list->setCurrentRow(Pick(list->count()));
                    QTest::mouseClick(check->findChild<QPushButton*>("cmdRemove"), Qt::LeftButton);
                }
                break;
            default:
                ClickRow(check->findChild<QTableView*>("tblHits"));
        }
    }

    // The same inputs in every window before a sample, so that what is
    // measured is what use left behind, not the size of the answer on
    // screen (sixteen wide transmitters' hits alone are megabytes).
    void Checkpoint(CarrierFinderWindow* finder, CarrierPlannerWindow* planner,
                    InterferenceWindow* check) {
        auto* list = check->findChild<QListWidget*>("lstTransmitters");
        while (list->count() > 0) {
            list->setCurrentRow(0);
            QTest::mouseClick(check->findChild<QPushButton*>("cmdRemove"), Qt::LeftButton);
        }
        Retype(finder->findChild<QLineEdit*>("txtQuery"), "1842.5");
        Retype(planner->findChild<QComboBox*>("cboBand")->lineEdit(), "n78");
        Retype(planner->findChild<QComboBox*>("cboBandwidth")->lineEdit(), "100");
        Retype(planner->findChild<QLineEdit*>("txtCentre"), "636666");
        for (QWidget* w : std::initializer_list<QWidget*>{finder, planner, check}) {
            w->resize(800, 600);
        }
        QApplication::processEvents();
        // Qt's style keeps a pixmap (and its key) for every size a control
        // was drawn at, up to QPixmapCache's limit of 10 MB: random resizes
        // fill it for many minutes. It is Qt's bounded cache, not ours.
        QPixmapCache::clear();
    }
};

TEST_F(Soak, MemoryStaysFlatOverLongUse) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers keep freed memory in quarantine: no soak under them";
#endif
    rng.seed(static_cast<unsigned>(EnvInt("TESSMARK_SOAK_SEED", 1)));
    const qint64 warmupMs = qint64{EnvInt("TESSMARK_SOAK_WARMUP_SECONDS", 60)} * 1000;
    const qint64 runMs = qint64{EnvInt("TESSMARK_SOAK_SECONDS", 180)} * 1000;
    for (const char* menu : {"Carrier Finder", "Carrier Planner", "Interference Check"}) {
        ChooseMenu({menu});
        QApplication::processEvents();
    }
    CarrierFinderWindow* finder = window->CarrierFinder();
    CarrierPlannerWindow* planner = window->CarrierPlanner();
    InterferenceWindow* check = window->Interference();
    ASSERT_TRUE(finder && planner && check);
    std::vector<double> minutes, mb, untrimmedMb, heapMb;
    QElapsedTimer clock;
    clock.start();
    qint64 nextSample = warmupMs;
    long events = 0;
    while (clock.elapsed() < warmupMs + runMs) {
        switch (Pick(5)) {
            case 0:
                MainWindowEvent();
                break;
            case 1:
                FinderEvent(finder);
                break;
            case 2:
                PlannerEvent(planner);
                break;
            case 3:
                InterferenceEvent(check);
                break;
            default:
                Resize(std::vector<QWidget*>{finder, planner, check}[Pick(3)]);
        }
        QApplication::processEvents();
        ++events;
        if (clock.elapsed() >= nextSample) {
            Checkpoint(finder, planner, check);
            minutes.push_back(static_cast<double>(clock.elapsed() - warmupMs) / 60000.0);
            // What the program keeps, not what the allocator holds on to
            // after a burst: the resident set is read after malloc_trim,
            // and printed before it too.
            untrimmedMb.push_back(ResidentMb());
            malloc_trim(0);
            mb.push_back(ResidentMb());
            heapMb.push_back(static_cast<double>(mallinfo2().uordblks) / (1 << 20));
            nextSample += 10'000;
        }
    }
    ASSERT_GE(mb.size(), 3u);
    // The least-squares slope of the samples, MB a minute.
    const auto n = static_cast<double>(mb.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < mb.size(); ++i) {
        sx += minutes[i];
        sy += mb[i];
        sxx += minutes[i] * minutes[i];
        sxy += minutes[i] * mb[i];
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const auto text = [](const std::vector<double>& values) {
        std::string out;
        for (const double v : values) {
            char one[16];
            std::snprintf(one, sizeof one, "%.1f ", v);
            out += one;
        }
        return out;
    };
    const std::string samples = text(mb);
    std::printf(
        "soak: %ld events; resident after malloc_trim (MB) %s; slope %.2f MB/min; before it %s; "
        "heap in use %s\n",
        events, samples.c_str(), slope, text(untrimmedMb).c_str(), text(heapMb).c_str());
    EXPECT_LE(slope, 1.0) << samples;
    EXPECT_LE(mb.back() - mb.front(), 10.0) << samples;
}

}  // namespace
}  // namespace tessmark::ui::testing
