// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/band_sketch.h"

#include <QLocale>
#include <QPainter>
#include <cmath>

#include "engine/classic/query.h"
#include "ui/window_parts.h"

namespace tessmark::ui {

using classic::BandFacts;

BandSketch::BandSketch(QWidget* parent) : QWidget(parent) {
    setObjectName("shpBandSketch");
    setMinimumSize(240, 70);
    setAccessibleName("Where the band and the carrier lie");
}

// Reduces the row to a few MHz values that paintEvent draws later; the row itself is not kept, so
// the pointer need only be valid during this call. A null row, or one with no band, leaves the
// sketch blank.
void BandSketch::Show(const finder::ResultRow* r) {
    shown_ = false;
    if (r != nullptr) {
        std::int64_t low = 0, high = 0;
        if (r->classicBand != nullptr) {
            const BandFacts f = Facts(*r->classicBand);
            low = std::llround(f.bandStartMhz * 1e6);
            high = std::llround(f.bandStopMhz * 1e6);
        } else if (r->tgppBand != nullptr) {
            // An absent direction gives INT64_MAX to the minimum and 0 to the maximum, so it
            // cannot win. With downlink 935-960 and uplink 890-915 MHz the span is 890 to 960, gap
            // included. With both absent, low ends above high and the check below rejects it.
            low = std::min(r->tgppBand->dl.present ? r->tgppBand->dl.lowHz : INT64_MAX,
                           r->tgppBand->ul.present ? r->tgppBand->ul.lowHz : INT64_MAX);
            high = std::max(r->tgppBand->dl.present ? r->tgppBand->dl.highHz : 0,
                            r->tgppBand->ul.present ? r->tgppBand->ul.highHz : 0);
        }
        // An empty span must not be shown: paintEvent divides by a width derived from it.
        if (high > low) {
            shown_ = true;
            lowMhz_ = static_cast<double>(low) / 1e6;
            highMhz_ = static_cast<double>(high) / 1e6;
            carrierMhz_ = static_cast<double>(r->sortHz) / 1e6;
            const auto partner = r->link == "DL"   ? r->ulHz
                                 : r->link == "UL" ? r->dlHz
                                                   : std::nullopt;  // TDD and SSB: none
            // A partner on the carrier's own frequency is dropped, as its marker would lie under
            // the carrier's.
            hasPartner_ = partner && *partner != r->sortHz;
            partnerMhz_ = hasPartner_ ? static_cast<double>(*partner) / 1e6 : 0;
        }
    }
    setAccessibleDescription(shown_ ? QString("Band %1 to %2 MHz, carrier at %3 MHz")
                                          .arg(lowMhz_)
                                          .arg(highMhz_)
                                          .arg(carrierMhz_)
                                    : QString());
    update();
}

void BandSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor grey(128, 128, 128);  // the spectrum frame's band bar
    p.fillRect(rect(), palette().window());
    if (!shown_) {
        return;
    }
    const double span = highMhz_ - lowMhz_;
    // A tenth of the span is left free on each side. For a band of 900 to 1000 MHz the scale runs
    // from 890 to 1010, so in a widget 260 pixels wide the band starts at x = 10 + 240 * 10 / 120
    // = 30.
    const double from = lowMhz_ - span * 0.1;
    const double to = highMhz_ + span * 0.1;
    const auto x = [&](double mhz) { return 10 + (width() - 20) * (mhz - from) / (to - from); };
    const int barTop = 14, barHeight = 18;
    p.fillRect(QRectF(10, barTop, width() - 20, barHeight), kAppWorkspace);
    p.setPen(Qt::black);
    p.drawRect(QRectF(10, barTop, width() - 20, barHeight));
    p.fillRect(QRectF(x(lowMhz_), barTop, x(highMhz_) - x(lowMhz_), barHeight), grey);
    const auto marker = [&](double mhz, QColor color) {
        p.setPen(QPen(color, 2));
        p.drawLine(QPointF(x(mhz), barTop - 4), QPointF(x(mhz), barTop + barHeight + 4));
    };
    if (hasPartner_) {
        marker(partnerMhz_, QColor(0, 0, 255));  // the uplink marker's blue
    }
    // Drawn after the partner, so the carrier stays on top where the two lines overlap.
    marker(carrierMhz_, QColor(0, 255, 0));  // the downlink marker's green
    p.setPen(palette().windowText().color());
    p.drawText(QRectF(0, barTop + barHeight + 6, x(lowMhz_) + 40, 16), Qt::AlignLeft,
               QLocale().toString(lowMhz_, 'g', 10));
    p.drawText(QRectF(x(highMhz_) - 60, barTop + barHeight + 6, 70, 16), Qt::AlignRight,
               QLocale().toString(highMhz_, 'g', 10));
}

}  // namespace tessmark::ui
