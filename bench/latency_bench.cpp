// SPDX-License-Identifier: GPL-3.0-or-later
// Key-to-repaint latency in the real main window on the offscreen platform:
// from the event to the window repainted, for a step key, Enter on a typed
// channel, a band change through scrBand, one step of sbFreq in the longest
// list, a drag of scrBand through all 27 LTE bands, and a key typed into the
// Carrier Finder and the Carrier Planner, and a change of the Interference
// Check's order.
//   latency_bench [EVENTS]   (default 1000 per kind)
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/calc_window.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts the paint events of one window.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* window) : window_(window) {}
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w != nullptr && w->window() == window_) {
                ++paints;
            }
        }
        return false;
    }

  private:
    QWidget* window_;
};

struct Result {
    std::string name;
    std::vector<double> ms;
    double targetMedianMs;
    double targetP99Ms;
};

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const std::size_t i =
        std::min(v.size() - 1, static_cast<std::size_t>(q * (v.size() - 1) + 0.5));
    return v[i];
}

class Bench {
  public:
    Bench() : counter_(&window_) {
        qApp->installEventFilter(&counter_);
        window_.Load();
        Settle();
    }

    // The time from `event` until the window has repainted.
    double Measure(const std::function<void()>& event) { return Measure(event, counter_); }
    // The time from `event` until the counter's window has repainted.
    double Measure(const std::function<void()>& event, PaintCounter& counter) {
        Settle();
        const int before = counter.paints;
        const auto t0 = Clock::now();
        event();
        while (counter.paints == before) {
            QApplication::processEvents(QEventLoop::AllEvents);
            if (Clock::now() - t0 > std::chrono::seconds(1)) {
                break;  // nothing to repaint; counted as a full second
            }
        }
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }

    void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
    }

    template <typename T>
    T* Find(const char* name) {
        return window_.findChild<T*>(name);
    }

    void ClickOption(const char* name) {
        auto* o = Find<QRadioButton>(name);
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
        Settle();
    }

    void ClickArrow(QScrollBar* bar, bool right) {
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          QPoint(right ? bar->width() - 4 : 4, bar->height() / 2));
    }

    tessmark::ui::CalcWindow& Window() { return window_; }

  private:
    tessmark::ui::CalcWindow window_;
    PaintCounter counter_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The windows remember their settings when closed: never in the
    // user's own files.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    tessmark::ui::ConfigureApplication();
    const int events = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    Bench b;
    std::vector<Result> results;
    auto* txtChan = b.Find<QLineEdit>("txtChan");

    Result step{"step key (+ and -), P-GSM 900", {}, 1.0, 4.0};
    for (int i = 0; i < events; ++i) {
        const char key = i % 2 == 0 ? '+' : '-';
        step.ms.push_back(b.Measure([&] { QTest::keyClick(txtChan, key); }));
    }
    results.push_back(step);

    Result enter{"Enter on a typed channel, P-GSM 900", {}, 1.0, 4.0};
    for (int i = 0; i < events; ++i) {
        txtChan->selectAll();
        QTest::keyClicks(txtChan, i % 2 == 0 ? "100" : "7");
        enter.ms.push_back(b.Measure([&] { QTest::keyClick(txtChan, Qt::Key_Return); }));
    }
    results.push_back(enter);

    b.ClickOption("optFormat(4)");  // LTE
    auto* scrBand = b.Find<QScrollBar>("scrBand");
    Result band{"band change (scrBand arrow), LTE", {}, 2.0, 16.0};
    for (int i = 0; i < events; ++i) {
        const bool right = (i / 26) % 2 == 0;  // sweep 1 to 27 and back
        band.ms.push_back(b.Measure([&] { b.ClickArrow(scrBand, right); }));
    }
    results.push_back(band);

    // The thumb dragged back and forth across all 27 bands, one band a frame.
    Result drag{"drag of scrBand through 27 LTE bands (per frame)", {}, 16.0, 16.0};
    int position = scrBand->value();
    int direction = position < 27 ? 1 : -1;
    for (int i = 0; i < std::max(27, events); ++i) {
        if (position + direction < 1 || position + direction > 27) {
            direction = -direction;
        }
        position += direction;
        drag.ms.push_back(b.Measure([&] { scrBand->setSliderPosition(position); }));
    }
    results.push_back(drag);

    b.ClickOption("optFormat(0)");  // CDMA
    b.ClickOption("optBand(3)");    // TACS (Japan), 1597 channels
    auto* sbFreq = b.Find<QScrollBar>("sbFreq");
    Result chan{"sbFreq arrow step, TACS (Japan), 1597 channels", {}, 1.0, 4.0};
    for (int i = 0; i < events; ++i) {
        const bool right = (i / 500) % 2 == 0;
        chan.ms.push_back(b.Measure([&] { b.ClickArrow(sbFreq, right); }));
    }
    results.push_back(chan);

    // The Carrier Finder: one key typed into its query line, measured to the
    // finder's repaint (parse, query of both catalogues, table, repaint).
    b.Window().findChild<QAction*>("mnuCarrierFinder")->trigger();
    b.Settle();
    QWidget* finder = b.Window().CarrierFinder();
    auto* query = finder->findChild<QLineEdit*>("txtQuery");
    PaintCounter finderPaints(finder);
    qApp->installEventFilter(&finderPaints);
    // "1842.5" typed a key at a time, then the line cleared, over and over.
    const QString keys = "1842.5";
    const auto typeKeys = [&](Result& r, int count) {
        for (int i = 0; i < count; ++i) {
            const int k = i % (static_cast<int>(keys.size()) + 1);
            r.ms.push_back(b.Measure(
                [&] {
                    if (k == static_cast<int>(keys.size())) {
                        query->clear();
                    } else {
                        QTest::keyClicks(query, QString(keys[k]));
                    }
                },
                finderPaints));
        }
    };
    Result typed{"Carrier Finder: a key typed (parse, query, table, repaint)", {}, 2.0, 5.0};
    typeKeys(typed, events);
    results.push_back(typed);

    // The same with the widest tolerance, 99,999 kHz: about 30,000 rows.
    finder->findChild<QDoubleSpinBox*>("txtTolerance")->setValue(99'999);
    b.Settle();
    Result wide{"Carrier Finder: a key typed at 99,999 kHz (about 30,000 rows)", {}, 12.0, 16.0};
    typeKeys(wide, std::max(events / 10, 20));
    results.push_back(wide);

    // The Carrier Planner: each update (parse, plan, models, picture and
    // the frame, with its TDD pattern, burst and SIB1) measured to the
    // planner's repaint, on the 100 MHz n78 carrier.
    b.Window().findChild<QAction*>("mnuCarrierPlanner")->trigger();
    b.Settle();
    QWidget* planner = b.Window().CarrierPlanner();
    auto* centre = planner->findChild<QLineEdit*>("txtCentre");
    PaintCounter plannerPaints(planner);
    qApp->installEventFilter(&plannerPaints);
    auto* sib1 = planner->findChild<QLineEdit*>("txtPdcchConfigSib1");
    sib1->setText("164");
    b.Settle();
    Result planned{
        "Carrier Planner: + and - on the centre, n78 100 MHz at 30 kHz, frame shown", {}, 4.0, 8.0};
    for (int i = 0; i < events; ++i) {
        const char key = (i / 50) % 2 == 0 ? '+' : '-';
        planned.ms.push_back(b.Measure([&] { QTest::keyClick(centre, key); }, plannerPaints));
    }
    results.push_back(planned);
    // "636666" typed a key at a time: the partial numbers are off the
    // raster or outside the band, which also looks for the nearest centre.
    const QString digits = "636666";
    Result typedCentre{"Carrier Planner: a key typed into the centre, n78 100 MHz", {}, 4.0, 8.0};
    for (int i = 0; i < events; ++i) {
        const int k = i % (static_cast<int>(digits.size()) + 1);
        typedCentre.ms.push_back(b.Measure(
            [&] {
                if (k == static_cast<int>(digits.size())) {
                    centre->clear();
                } else {
                    QTest::keyClicks(centre, QString(digits[k]));
                }
            },
            plannerPaints));
    }
    results.push_back(typedCentre);
    // FR2: 160 slots in 20 ms and 64 blocks in the burst.
    planner->findChild<QComboBox*>("cboBand")->setEditText("n257");
    b.Settle();
    auto* scs = planner->findChild<QComboBox*>("cboScs");
    scs->setCurrentIndex(scs->findData(120));
    planner->findChild<QComboBox*>("cboBandwidth")->setEditText("100");
    centre->setText("2079167");
    sib1->setText("0");
    b.Settle();
    Result fr2{"Carrier Planner: + and - on the centre, n257 100 MHz at 120 kHz, frame shown",
               {},
               4.0,
               8.0};
    for (int i = 0; i < events; ++i) {
        const char key = (i / 50) % 2 == 0 ? '+' : '-';
        fr2.ms.push_back(b.Measure([&] { QTest::keyClick(centre, key); }, plannerPaints));
    }
    results.push_back(fr2);

    // The Interference Check with four transmitters: each change of the
    // order or the harmonics measured to the window's repaint.
    b.Window().findChild<QAction*>("mnuInterference")->trigger();
    b.Settle();
    QWidget* check = b.Window().Interference();
    auto* txBand = check->findChild<QComboBox*>("cboTxBand")->lineEdit();
    auto* txChannel = check->findChild<QLineEdit*>("txtTxChannel");
    auto* txWidth = check->findChild<QLineEdit*>("txtTxBandwidth");
    for (const auto& [band, channel, width] :
         {std::tuple{"B3", "19575", "20"}, std::tuple{"n78", "636666", "100"},
          std::tuple{"B20", "24300", "10"}, std::tuple{"", "1747.5", "5"}}) {
        txBand->setText(band);
        txChannel->setText(channel);
        txWidth->setText(width);
        QTest::keyClick(txWidth, Qt::Key_Return);
    }
    b.Settle();
    auto* order = check->findChild<QSpinBox*>("txtOrder");
    auto* harmonics = check->findChild<QSpinBox*>("txtHarmonics");
    PaintCounter checkPaints(check);
    qApp->installEventFilter(&checkPaints);
    Result checked{"Interference Check: order or harmonics stepped, 4 transmitters", {}, 4.0, 8.0};
    for (int i = 0; i < events; ++i) {
        QSpinBox* box = i % 2 == 0 ? order : harmonics;
        const bool up = (i / 8) % 2 == 0;
        checked.ms.push_back(
            b.Measure([&] { QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down); }, checkPaints));
    }
    results.push_back(checked);

    bool allMet = true;
    for (const Result& r : results) {
        const double median = Percentile(r.ms, 0.5);
        const double p99 = Percentile(r.ms, 0.99);
        const double max = *std::max_element(r.ms.begin(), r.ms.end());
        // The drag's target is that no frame takes longer than 16 ms.
        const bool dragRow = r.targetMedianMs == r.targetP99Ms;
        const bool met =
            dragRow ? max < r.targetP99Ms : median < r.targetMedianMs && p99 < r.targetP99Ms;
        allMet = allMet && met;
        std::printf("| %s | %zu | %.3f | %.3f | %.3f | %s | %s |\n", r.name.c_str(), r.ms.size(),
                    median, p99, max,
                    dragRow
                        ? "every frame < 16 ms"
                        : ("median < " + std::to_string(static_cast<int>(r.targetMedianMs)) +
                           " ms, p99 < " + std::to_string(static_cast<int>(r.targetP99Ms)) + " ms")
                              .c_str(),
                    met ? "met" : "MISSED");
    }
    // The modeless windows delete themselves when closed: close them, so
    // that a sanitizer build's leak check finds nothing left.
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return allMet ? 0 : 3;
}
