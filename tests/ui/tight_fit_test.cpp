// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel checks on screenshots: the longest text of every frame and dialog
// keeps clear of the lines around it. Run under the offscreen platform with
// the other GUI tests, and under Xvfb, whose font rendering is a desktop's.
#include <QImage>

#include "engine/classic/catalogue.h"
#include "tests/ui/gui_fixture.h"
#include "ui/about_dialog.h"
#include "ui/power_chart_window.h"

namespace tessmark::ui::testing {

using classic::AllBands;
using classic::BandRef;

namespace {

// Text pixels, their smoothed edges included: anything clearly darker than
// the window background, but the frame's grey and white lines and the red
// hatching.
bool IsInk(QRgb c) {
    const QRgb rgb = c & 0xffffff;
    if (rgb == 0x808080 || rgb == 0xffffff || (qRed(c) > 150 && qGreen(c) < 100)) {
        return false;
    }
    return qGray(c) < 200;
}

// The last column before `beforeX` with ink in rows [top, bottom), or -1.
int LastInkColumn(const QImage& img, int top, int bottom, int beforeX) {
    for (int x = beforeX - 1; x >= 0; --x) {
        for (int y = std::max(top, 0); y < std::min(bottom, img.height()); ++y) {
            if (IsInk(img.pixel(x, y))) {
                return x;
            }
        }
    }
    return -1;
}

// The last row before `beforeY` with ink in columns [left, right), or -1.
int LastInkRow(const QImage& img, int left, int right, int beforeY) {
    for (int y = beforeY - 1; y >= 0; --y) {
        for (int x = std::max(left, 0); x < std::min(right, img.width()); ++x) {
            if (IsInk(img.pixel(x, y))) {
                return y;
            }
        }
    }
    return -1;
}

constexpr int kClearPx = 4;  // blank pixels wanted between text and a line

// Every frame of `window`: its caption and each shown option end clear of
// its right-hand line.
void ExpectFramesClear(QWidget* window, const std::string& when) {
    for (auto* frame : window->findChildren<QGroupBox*>()) {
        if (!frame->isVisible()) {
            continue;
        }
        SCOPED_TRACE(when + ", frame " + frame->objectName().toStdString());
        const QImage img = frame->grab().toImage();
        const int border = frame->width() - 3;  // the grey line of the etched border
        const int captionEnd = LastInkColumn(img, 0, frame->fontMetrics().height(), border);
        EXPECT_LE(captionEnd, border - 1 - kClearPx) << frame->title().toStdString();
        for (auto* option : frame->findChildren<QRadioButton*>()) {
            if (option->isVisible()) {
                const int end =
                    LastInkColumn(img, option->y(), option->y() + option->height(), border);
                EXPECT_LE(end, border - 1 - kClearPx)
                    << option->text().toStdString() << " gap " << border - 1 - end;
            }
        }
    }
}

TEST_F(GuiTest, TightFitLongestCaptionsOfTheMainWindow) {
    // The band whose channel frame caption is the widest, and every format
    // with its band options.
    const QFontMetrics fm(Find<QGroupBox>("frmChannel")->font());
    std::string widest;
    int widestPx = 0;
    for (const BandRef& b : AllBands()) {
        ChooseBand(b.band);
        const int px = fm.horizontalAdvance(Find<QGroupBox>("frmChannel")->title());
        if (px > widestPx) {
            widestPx = px;
            widest = b.band;
        }
    }
    ChooseBand(widest);
    ExpectFramesClear(window.get(), widest);
    for (int format = 0; format < 5; ++format) {
        ChooseFormat(format);
        ExpectFramesClear(window.get(), "format " + std::to_string(format));
    }
}

TEST_F(GuiTest, TightFitPowerChartBandsAndLastRows) {
    ChooseMenu({"Power Chart"});
    auto* chart = qobject_cast<PowerChartWindow*>(OpenWindow("frmPowerChart"));
    ASSERT_NE(chart, nullptr);
    auto pick = [chart](const char* prefix, const QString& caption) {
        for (auto* option : chart->findChildren<QRadioButton*>()) {
            if (option->objectName().startsWith(prefix) && option->isVisible() &&
                option->text() == caption && !option->isChecked()) {
                QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
            }
        }
        QApplication::processEvents();
    };
    for (const PowerFormatSetup& f : PowerFormats()) {
        pick("optFormat", QString::fromStdString(std::string(f.format)));
        for (std::string_view band : f.bands) {
            pick("optBand", QString::fromStdString(std::string(band)));
            const std::string when = std::string(f.format) + " " + std::string(band);
            ExpectFramesClear(chart, when);
            // The table's last row stands clear of the frame's bottom line.
            auto* table = chart->findChild<QGroupBox*>("frmOutputPower");
            const QImage img = table->grab().toImage();
            const int bottom = table->height() - 3;
            SCOPED_TRACE(when);
            EXPECT_LE(LastInkRow(img, 0, table->width() - 3, bottom), bottom - 3);
        }
    }
}

TEST_F(GuiTest, TightFitKeyboardShortcutsActions) {
    KbdShortcutsDialog keys;
    keys.show();
    QApplication::processEvents();
    const QImage img = keys.grab().toImage();
    for (auto* label : keys.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        const int end = LastInkColumn(img, label->y(), label->y() + label->height(), keys.width());
        EXPECT_LE(end, keys.width() - 1 - 2 * kClearPx) << "gap " << keys.width() - 1 - end;
    }
}

}  // namespace
}  // namespace tessmark::ui::testing
