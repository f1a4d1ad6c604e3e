// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/carrier_picture.h"

#include <QPainter>
#include <algorithm>

#include "engine/common/number_text.h"
#include "ui/window_parts.h"

namespace tessmark::ui {

namespace {

// The spectrum frame's colours.
const QColor kGrey(128, 128, 128);
// Also the colour of a TDD carrier: the painting code picks kUplink for Link::Uplink alone.
const QColor kDownlink(0, 255, 0);
const QColor kUplink(0, 0, 255);

// The picture's rows, top to bottom, in pixels.
constexpr double kLeft = 40, kRightMargin = 12;
// A pitch of 38 less the bar's 14 leaves 24 pixels under each band bar for its edge captions.
constexpr double kTop = 6, kBarHeight = 14, kStripPitch = 38;
constexpr double kSsbRow = 12, kCarrierHeight = 24, kCoresetHeight = 8;

}  // namespace

CarrierPicture::CarrierPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("picCarrier");
    setAccessibleName("Carrier picture");
    setMinimumWidth(480);
    // The same height that Show falls back to when there is no carrier.
    setFixedHeight(120);
    // Lets Tab and a click reach the picture, so that a screen reader can read its description.
    setFocusPolicy(Qt::StrongFocus);
}

// Replaces the whole content; a null carrier empties the picture. The geometry and the positions
// are copied, but the band and the CORESET#0 row are still reached through pointers in those
// copies, so what they point to must outlive the picture's use of them.
void CarrierPicture::Show(const tgpp::CarrierGeometry* carrier,
                          const std::vector<tgpp::SsbPosition>& positions, int selected,
                          std::optional<tgpp::Coreset0Fit> coreset0, std::string decimalSeparator) {
    separator_ = std::move(decimalSeparator);
    carrier_.reset();
    ssbHz_.clear();
    selected_.reset();
    coreset0_.reset();
    if (carrier != nullptr) {
        carrier_ = *carrier;
        carrier_->ssb.reset();  // the positions shown are kept apart
        for (const tgpp::SsbPosition& s : positions) {
            ssbHz_.push_back(s.ssbHz);
        }
        // An index outside the list, such as -1, means no selection. CORESET#0 is then dropped as
        // well, because it belongs to the selected block.
        if (selected >= 0 && selected < static_cast<int>(positions.size())) {
            selected_ = positions[static_cast<std::size_t>(selected)];
            coreset0_ = coreset0;
        }
    }
    // Description reads the members, so this has to follow the assignments above.
    setAccessibleDescription(Description());
    // As tall as what it draws: one link or two above the carrier.
    const int height = static_cast<int>(CarrierBar().bottom() + kCoresetHeight + 26);
    // With two band strips the carrier bar ends at 138, and 138 + 8 + 26 gives 172 pixels; with
    // one strip it is 134. The room below the bar holds the CORESET#0 box and the edge captions.
    setFixedHeight(carrier_ ? std::max(height, 120) : 120);
    update();
}

// Lists the band bars to draw, top to bottom. BandBar takes a strip's place in this list as its
// row, so the order here is the order on screen. A TDD band gets one strip, taken from its
// downlink plan; other bands get one for each link that is present.
std::vector<CarrierPicture::Strip> CarrierPicture::Strips() const {
    std::vector<Strip> out;
    if (!carrier_) {
        return out;
    }
    const tgpp::Band& b = *carrier_->band;
    if (b.duplex == tgpp::Duplex::Tdd) {
        out.push_back({Link::Tdd, b.dl.lowHz, b.dl.highHz});
        return out;
    }
    if (b.dl.present) {
        out.push_back({Link::Downlink, b.dl.lowHz, b.dl.highHz});
    }
    if (b.ul.present) {
        out.push_back({Link::Uplink, b.ul.lowHz, b.ul.highHz});
    }
    return out;
}

QRectF CarrierPicture::BandBar(Link link) const {
    const auto strips = Strips();
    for (std::size_t i = 0; i < strips.size(); ++i) {
        if (strips[i].link == link) {
            // The second strip starts at 6 + 38 = 44. A band with only an uplink has it as the
            // first strip, at 6.
            return {kLeft, kTop + static_cast<double>(i) * kStripPitch,
                    width() - kLeft - kRightMargin, kBarHeight};
        }
    }
    return {};
}

double CarrierPicture::BandX(Link link, std::int64_t hz) const {
    const QRectF bar = BandBar(link);
    for (const Strip& s : Strips()) {
        if (s.link == link) {
            // The band's span with a tenth of it either side.
            const double span = static_cast<double>(s.highHz - s.lowHz);
            const double from = static_cast<double>(s.lowHz) - span * 0.1;
            const double to = static_cast<double>(s.highHz) + span * 0.1;
            // For a band from 100 to 200 MHz the bar runs from 90 to 210, so 100 MHz falls at
            // 10/120 of its width. A frequency beyond that range is not cut and lands outside the
            // bar.
            return bar.left() + bar.width() * (static_cast<double>(hz) - from) / (to - from);
        }
    }
    return 0;
}

QRectF CarrierPicture::CarrierBar() const {
    if (!carrier_) {
        return {};
    }
    // Leaves 16 pixels for the captions of the last strip, then the SSB row and a gap of 4. Two
    // strips give 6 + 76 + 16 + 12 + 4 = 114.
    const double top = kTop + static_cast<double>(Strips().size()) * kStripPitch + 16 + kSsbRow + 4;
    return {kLeft, top, width() - kLeft - kRightMargin, kCarrierHeight};
}

double CarrierPicture::CarrierX(std::int64_t hz) const {
    const QRectF bar = CarrierBar();
    if (!carrier_) {
        return 0;
    }
    // The carrier with a twentieth of it either side, so that point A and
    // the edges stand clear of the picture's sides.
    const double span = static_cast<double>(carrier_->highHz - carrier_->lowHz);
    const double from = static_cast<double>(carrier_->lowHz) - span * 0.05;
    const double to = static_cast<double>(carrier_->highHz) + span * 0.05;
    // A carrier from 100 to 120 MHz is drawn on a scale from 99 to 121, so its lower edge lies
    // 1/22 of the width in from the left.
    return bar.left() + bar.width() * (static_cast<double>(hz) - from) / (to - from);
}

QRectF CarrierPicture::PointAMarker() const {
    if (!carrier_ || !carrier_->pointAHz) {
        return {};
    }
    const QRectF bar = CarrierBar();
    const double x = CarrierX(*carrier_->pointAHz);
    // Two pixels wide and centred on the frequency. It starts 16 pixels above the carrier bar,
    // over the SSB row, and ends 12 below it, just past the CORESET#0 box.
    return {x - 1, bar.top() - kSsbRow - 4, 2, bar.height() + kSsbRow + 4 + kCoresetHeight + 4};
}

QString CarrierPicture::Mhz(std::int64_t hz) const {
    return QString::fromStdString(ExactMhzText(hz, separator_));
}

// Puts the picture into words for screen readers, from the same members that paintEvent draws.
// Whatever is added to one should be added to the other.
QString CarrierPicture::Description() const {
    if (!carrier_) {
        return "No carrier";
    }
    const tgpp::CarrierGeometry& c = *carrier_;
    // A TDD band keeps its range in the downlink plan, so all links but the uplink side look
    // there.
    const tgpp::LinkPlan& plan =
        c.band->Plan(IsDownlinkSide(c.link) ? Link::Downlink : Link::Uplink);
    QString text = QString("The carrier from %1 to %2 MHz inside the band from %3 to %4 MHz (%5)")
                       .arg(Mhz(c.lowHz), Mhz(c.highHz), Mhz(plan.lowHz), Mhz(plan.highHz),
                            QString::fromStdString(std::string(LinkName(c.link))));
    text += QString(", transmission from %1 to %2 MHz").arg(Mhz(c.txLowHz), Mhz(c.txHighHz));
    if (!c.fits) {
        text += ", outside the band";
    }
    if (c.pair) {
        const tgpp::LinkPlan& other =
            c.band->Plan(c.link == Link::Downlink ? Link::Uplink : Link::Downlink);
        text += QString(", its %1 from %2 to %3 MHz inside %4 to %5 MHz")
                    .arg(c.link == Link::Downlink ? "uplink" : "downlink", Mhz(c.pair->lowHz),
                         Mhz(c.pair->highHz), Mhz(other.lowHz), Mhz(other.highHz));
    }
    if (c.pointAHz) {
        text += QString(", point A at %1 MHz").arg(Mhz(*c.pointAHz));
        if (c.pointAArfcn) {
            text += QString(" (NR-ARFCN %1)").arg(*c.pointAArfcn);
        }
    }
    // SSB positions are counted only for an NR carrier on the downlink side, where a count of 0 is
    // still told. Other carriers leave the subject out.
    if (c.band->format == tgpp::Format::Nr && IsDownlinkSide(c.link)) {
        text +=
            QString(", %1 SSB position%2").arg(ssbHz_.size()).arg(ssbHz_.size() == 1 ? "" : "s");
        if (selected_) {
            text += QString(", the selected one at %1 MHz (GSCN %2)")
                        .arg(Mhz(selected_->ssbHz))
                        .arg(selected_->gscn);
        }
        if (coreset0_) {
            text += QString(", CORESET#0 %1 from %2 to %3 MHz")
                        .arg(coreset0_->row->index)
                        .arg(Mhz(coreset0_->lowHz), Mhz(coreset0_->highHz));
        }
    }
    return text;
}

void CarrierPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!carrier_) {
        return;
    }
    const tgpp::CarrierGeometry& c = *carrier_;
    const QFontMetricsF metrics(font());
    const auto label = [&](double x, double y, const QString& s, Qt::Alignment align) {
        DrawCaption(p, *this, x, y, s, align);
    };
    // Keeps narrow carriers visible: 0.2 MHz in a 75 MHz band, drawn over 90 MHz on 428 pixels,
    // would be less than one pixel wide and is widened to 2.
    const auto span = [](double a, double b) { return std::max(2.0, b - a); };

    // The band's links, each with the carrier or its partner.
    const bool ownDownlink = IsDownlinkSide(c.link);
    for (const Strip& s : Strips()) {
        const QRectF bar = BandBar(s.link);
        p.fillRect(bar, kAppWorkspace);
        p.setPen(Qt::black);
        p.drawRect(bar);
        const double x0 = BandX(s.link, s.lowHz), x1 = BandX(s.link, s.highHz);
        p.fillRect(QRectF(x0, bar.top(), x1 - x0, bar.height()), kGrey);
        label(2, bar.top(), QString::fromStdString(std::string(LinkName(s.link))), Qt::AlignLeft);
        label(x0, bar.bottom() + 2, Mhz(s.lowHz) + " MHz", Qt::AlignHCenter);
        label(x1, bar.bottom() + 2, Mhz(s.highHz) + " MHz", Qt::AlignHCenter);
        // Tells the strip that holds the carrier itself from the one that holds its partner. A
        // strip of the other link with no pair to show stays a plain band bar.
        const bool own = IsDownlinkSide(s.link) == ownDownlink || s.link == Link::Tdd;
        const bool uplinkColour = s.link == Link::Uplink;
        if (own) {
            const double a = BandX(s.link, c.lowHz), b = BandX(s.link, c.highHz);
            p.fillRect(QRectF(a, bar.top() - 3, span(a, b), bar.height() + 6),
                       uplinkColour ? kUplink : kDownlink);
        } else if (c.pair) {
            const double a = BandX(s.link, c.pair->lowHz), b = BandX(s.link, c.pair->highHz);
            p.fillRect(QRectF(a, bar.top() - 3, span(a, b), bar.height() + 6),
                       uplinkColour ? kUplink : kDownlink);
        }
    }

    // The carrier alone: the channel bandwidth hatched, the transmission
    // bandwidth solid over it.
    const QRectF bar = CarrierBar();
    const QColor colour = c.link == Link::Uplink ? kUplink : kDownlink;
    const double lo = CarrierX(c.lowHz), hi = CarrierX(c.highHz);
    const double txLo = CarrierX(c.txLowHz), txHi = CarrierX(c.txHighHz);
    // The white goes first because the hatch pattern leaves its gaps unpainted. The solid
    // transmission part then covers the middle, and what stays hatched at both ends is the guard
    // band.
    p.fillRect(QRectF(lo, bar.top(), hi - lo, bar.height()), Qt::white);
    p.fillRect(QRectF(lo, bar.top(), hi - lo, bar.height()), QBrush(colour, Qt::BDiagPattern));
    p.fillRect(QRectF(txLo, bar.top(), span(txLo, txHi), bar.height()), colour);
    p.setPen(Qt::black);
    p.drawRect(QRectF(lo, bar.top(), hi - lo, bar.height()));
    label(lo, bar.bottom() + kCoresetHeight + 6, Mhz(c.lowHz) + " MHz", Qt::AlignHCenter);
    label(hi, bar.bottom() + kCoresetHeight + 6, Mhz(c.highHz) + " MHz", Qt::AlignHCenter);
    label(2, bar.top() + 4, "Carrier", Qt::AlignLeft);

    // The block positions above the carrier, the selected one at its width.
    const double ssbTop = bar.top() - kSsbRow - 2;
    if (!ssbHz_.empty()) {
        label(2, ssbTop - 2, "SSB", Qt::AlignLeft);
    }
    p.setPen(kGrey);
    for (const std::int64_t hz : ssbHz_) {
        const double x = CarrierX(hz);
        p.drawLine(QPointF(x, ssbTop), QPointF(x, ssbTop + kSsbRow));
    }
    if (selected_) {
        // An SSB is 240 subcarriers wide, so 120 lie on either side of its centre. At 30 kHz
        // spacing that is 3,600,000 Hz each way, 7.2 MHz in all.
        const std::int64_t half = 120 * std::int64_t{selected_->ssbScsKhz} * 1000;
        const double a = CarrierX(selected_->ssbHz - half), b = CarrierX(selected_->ssbHz + half);
        p.fillRect(QRectF(a, ssbTop, span(a, b), kSsbRow), Qt::white);
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(QRectF(a, ssbTop, span(a, b), kSsbRow));
        const double x = CarrierX(selected_->ssbHz);
        // Carries the centre of the selected block down through the carrier bar, to show where in
        // the carrier it sits.
        p.drawLine(QPointF(x, ssbTop), QPointF(x, bar.bottom()));
    }
    if (coreset0_) {
        const double a = CarrierX(coreset0_->lowHz), b = CarrierX(coreset0_->highHz);
        // The box takes pixels 3 to 11 below the bar; the edge captions start at 14, so the two
        // don't touch.
        const QRectF r(a, bar.bottom() + 3, span(a, b), kCoresetHeight);
        p.fillRect(r, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(r);
    }

    // Point A: a black marker through the carrier's bar, its NR-ARFCN
    // beside it.
    if (c.pointAHz) {
        const QRectF m = PointAMarker();
        p.fillRect(m, Qt::black);
        const double x = m.center().x();
        QPolygonF head;
        head << QPointF(x - 5, m.top() - 6) << QPointF(x + 5, m.top() - 6) << QPointF(x, m.top());
        // Set only after the last drawRect: that call also fills with the current brush, and a
        // black one would hide the bars and boxes that are outlined above.
        p.setBrush(Qt::black);
        p.drawPolygon(head);
        label(x + 6, m.top() - 14,
              "Point A" + (c.pointAArfcn ? QString(" %1").arg(*c.pointAArfcn) : QString()),
              Qt::AlignLeft);
    }
}

}  // namespace tessmark::ui
