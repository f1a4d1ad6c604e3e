// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/interference_picture.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "engine/common/number_text.h"
#include "ui/window_parts.h"

namespace tessmark::ui {

namespace {

// Draws an interference answer as three rows of bars over one frequency axis. Show takes the
// answer, sets the upper end of the axis and merges the spans of the hits; paintEvent then draws
// those merged spans, and reads the transmitters and the selected hit from the answer itself
// through the kept pointer. X turns hertz into pixels for everything on the axis, from the range
// of the last Show and the present width. The answer is not copied, so a changed answer needs
// another Show before the next paint.
const QColor kGrey(128, 128, 128);

// The spans, sorted and merged where they overlap or touch.
std::vector<std::pair<std::int64_t, std::int64_t>> Merged(
    std::vector<std::pair<std::int64_t, std::int64_t>> spans) {
    // Pairs sort by start, then by end, so one pass that compares each span with the last one
    // written is enough.
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    for (const auto& s : spans) {
        // Touching counts as overlapping, and the larger end is kept for a span that lies inside
        // another: {10,20}, {20,30}, {25,28} become the single {10,30}.
        if (!out.empty() && s.first <= out.back().second) {
            out.back().second = std::max(out.back().second, s.second);
        } else {
            out.push_back(s);
        }
    }
    return out;
}
const QColor kDownlink(0, 255, 0);
const QColor kUplink(0, 0, 255);
// The left margin holds the row names, which are written at x 2; the rows and X must use the same
// margins, or bars would leave their row.
constexpr double kLeft = 78, kRightMargin = 14, kRowHeight = 14;

// A step between ticks that puts some five to ten on the axis.
std::int64_t TickStep(std::int64_t spanHz) {
    // The smallest step that goes at most ten times into the span, in whole numbers: 3 GHz holds
    // 250 MHz twelve times and 500 MHz six times, so the step is 500 MHz and seven ticks stand
    // from 0 to 3000.
    for (const std::int64_t step :
         {50'000'000LL, 100'000'000LL, 250'000'000LL, 500'000'000LL, 1'000'000'000LL,
          2'000'000'000LL, 5'000'000'000LL, 10'000'000'000LL, 20'000'000'000LL}) {
        if (spanHz / step <= 10) {
            return step;
        }
    }
    // Reached from 220 GHz on, where even the 20 GHz step goes more than ten times.
    return 50'000'000'000LL;
}

}  // namespace

InterferencePicture::InterferencePicture(QWidget* parent) : QWidget(parent) {
    setObjectName("picInterference");
    setAccessibleName("Interference picture");
    setMinimumSize(480, 150);
    // The rows stand at fixed heights, so only a greater width is of use: it stretches the axis.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Works out all that depends on the answer: the end of the axis, the merged spans and the
// accessible text. A null answer leaves empty rows over an axis of 100 MHz.
void InterferencePicture::Show(const interference::Answer* answer, int selected,
                               interference::Side side, std::string decimalSeparator) {
    answer_ = answer;
    selected_ = selected;
    side_ = side;
    separator_ = std::move(decimalSeparator);
    // From 0 Hz to a little past everything drawn.
    std::int64_t high = 0;
    if (answer_ != nullptr) {
        for (const interference::Transmitter& t : answer_->transmitters) {
            // Where a transmitter has an own centre, the top of its own range may lie above what
            // it sends, so the higher of the two counts.
            high = std::max(high, t.ownCenterHz ? std::max(t.highHz, t.OwnHighHz()) : t.highHz);
        }
        for (const interference::Hit& h : answer_->hits) {
            high = std::max({high, h.product->highHz, h.victimHighHz});
        }
    }
    // A twentieth is added above the highest edge: 2000 MHz gives an axis to 2100 MHz. The floor
    // of 100 MHz keeps X from dividing by zero when there is nothing to draw.
    toHz_ = std::max<std::int64_t>(high + high / 20, 100'000'000);
    Spans products, receivers, own;
    if (answer_ != nullptr) {
        for (const interference::Hit& h : answer_->hits) {
            // One span for each hit, so a product that hits several receivers is added several
            // times; Merged folds the repeats.
            products.emplace_back(h.product->lowHz, h.product->highHz);
            (h.own ? own : receivers).emplace_back(h.victimLowHz, h.victimHighHz);
        }
    }
    products_ = Merged(std::move(products));
    receivers_ = Merged(std::move(receivers));
    own_ = Merged(std::move(own));
    // Description reads the answer, the selection and the separator, so it comes after they are
    // set.
    setAccessibleDescription(Description());
    update();
}

// Linear between the margins: in a widget 640 wide the axis has 548 pixels, so half of toHz_ falls
// at 78 + 274 = 352.
double InterferencePicture::X(std::int64_t hz) const {
    return kLeft +
           (width() - kLeft - kRightMargin) * static_cast<double>(hz) / static_cast<double>(toHz_);
}

// The three rows are 14 high and start 30 apart, which leaves 16 pixels above each for the names
// over its bars.
QRectF InterferencePicture::TransmitterRow() const {
    return {kLeft, 22, width() - kLeft - kRightMargin, kRowHeight};
}
QRectF InterferencePicture::ProductRow() const {
    return {kLeft, 52, width() - kLeft - kRightMargin, kRowHeight};
}
QRectF InterferencePicture::ReceiverRow() const {
    return {kLeft, 82, width() - kLeft - kRightMargin, kRowHeight};
}

QString InterferencePicture::Mhz(std::int64_t hz) const {
    return QString::fromStdString(ExactMhzText(hz, separator_));
}

QString InterferencePicture::Description() const {
    if (answer_ == nullptr || answer_->transmitters.empty()) {
        return "No transmitters";
    }
    QStringList parts;
    for (std::size_t i = 0; i < answer_->transmitters.size(); ++i) {
        const interference::Transmitter& t = answer_->transmitters[i];
        // Numbered from 1 in the answer's order, as the tags in paintEvent are.
        parts << QString("f%1 from %2 to %3 MHz").arg(i + 1).arg(Mhz(t.lowHz), Mhz(t.highHz));
    }
    const std::size_t receivers = interference::ReceiverCount(answer_->hits);
    QString text = parts.join(", ") + QString("; %1 hit%2 in %3 receiver%4")
                                          .arg(answer_->hits.size())
                                          .arg(answer_->hits.size() == 1 ? "" : "s")
                                          .arg(receivers)
                                          .arg(receivers == 1 ? "" : "s");
    // The selection may be -1 or past the end, so it is checked before it is used as an index.
    if (selected_ >= 0 && selected_ < static_cast<int>(answer_->hits.size())) {
        const interference::Hit& h = answer_->hits[static_cast<std::size_t>(selected_)];
        text += QString("; the selected one %1 from %2 to %3 MHz in %4 %5%6, overlap %7 MHz")
                    .arg(QString::fromStdString(h.product->name), Mhz(h.product->lowHz),
                         Mhz(h.product->highHz),
                         QString::fromUtf8(h.victimBand.data(),
                                           static_cast<qsizetype>(h.victimBand.size())),
                         QString::fromStdString(std::string(LinkName(h.victimLink))),
                         h.own ? QString(", the own receiver") : QString(), Mhz(h.overlapHz));
    }
    return text;
}

// Later steps paint over earlier ones: row backgrounds and axis, transmitters, merged grey spans,
// own receivers, and the selected hit on top.
void InterferencePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QFontMetricsF metrics(font());
    const auto label = [&](double x, double y, const QString& s, Qt::Alignment align) {
        DrawCaption(p, *this, x, y, s, align);
    };
    const auto bar = [&](const QRectF& row, std::int64_t lo, std::int64_t hi, const QBrush& fill) {
        const double a = X(lo), b = X(hi);
        // A bar is at least 2 pixels wide, growing to the right: 5 MHz on a 3 GHz axis 548 pixels
        // long would be under one pixel.
        const QRectF r(a, row.top(), std::max(2.0, b - a), row.height());
        p.fillRect(r, fill);
        return r;
    };
    for (const auto& [row, name] :
         {std::pair{TransmitterRow(), "Transmitters"}, std::pair{ProductRow(), "Products"},
          std::pair{ReceiverRow(), "Receivers"}}) {
        p.fillRect(row, kAppWorkspace);
        p.setPen(Qt::black);
        p.drawRect(row);
        label(2, row.top(), name, Qt::AlignLeft);
    }
    // The axis: ticks in MHz from 0.
    const QRectF axis = ReceiverRow();
    const double axisY = axis.bottom() + 10;
    p.setPen(Qt::black);
    p.drawLine(QPointF(X(0), axisY), QPointF(X(toHz_), axisY));
    const std::int64_t step = TickStep(toHz_);
    for (std::int64_t hz = 0; hz <= toHz_; hz += step) {
        p.setPen(Qt::black);
        p.drawLine(QPointF(X(hz), axisY - 3), QPointF(X(hz), axisY + 3));
        label(X(hz), axisY + 4, Mhz(hz), Qt::AlignHCenter);
    }
    label(width() - kRightMargin, axisY + 4 + metrics.height(), "MHz", Qt::AlignRight);
    // The empty rows and the axis are drawn without an answer; everything below dereferences it.
    if (answer_ == nullptr) {
        return;
    }
    const QColor sending = side_ == interference::Side::Ue ? kUplink : kDownlink;
    // Each transmitter's name over its bar; names that would overprint one
    // another are joined into one ("f1,f3") over the middle of their bars.
    std::vector<std::pair<double, int>> centres;  // bar centre, transmitter
    for (std::size_t i = 0; i < answer_->transmitters.size(); ++i) {
        const interference::Transmitter& t = answer_->transmitters[i];
        const QRectF r = bar(TransmitterRow(), t.lowHz, t.highHz, sending);
        centres.emplace_back(r.center().x(), static_cast<int>(i));
    }
    // The joining below compares a name with the last tag only, so the centres must run from left
    // to right. Equal centres keep the list's order.
    std::stable_sort(centres.begin(), centres.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The ids count from 0 and come in order of frequency; Text sorts them, so f3 to the left of
    // f1 still reads "f1,f3".
    struct Tag {
        double firstX = 0, middle = 0;
        std::vector<int> ids;
        QString Text() const {
            std::vector<int> sorted = ids;
            std::sort(sorted.begin(), sorted.end());
            QStringList names;
            for (const int id : sorted) {
                names << QString("f%1").arg(id + 1);
            }
            return names.join(",");
        }
    };
    std::vector<Tag> tags;
    for (const auto& [x, id] : centres) {
        const double half = metrics.horizontalAdvance(QString("f%1").arg(id + 1)) / 2.0;
        // Joined when the last tag's right edge plus a gap of 4 passes the new name's left edge.
        // With names 12 wide, a tag at 200 reaches 206 + 4 = 210 and a name at 214 starts at 208,
        // so they join at (200 + 214) / 2 = 207.
        if (!tags.empty() &&
            tags.back().middle + metrics.horizontalAdvance(tags.back().Text()) / 2.0 + 4 >
                x - half) {
            tags.back().ids.push_back(id);
            tags.back().middle = (tags.back().firstX + x) / 2;
            continue;
        }
        tags.push_back({x, x, {id}});
    }
    for (const Tag& tag : tags) {
        label(tag.middle, TransmitterRow().top() - metrics.height(), tag.Text(), Qt::AlignHCenter);
    }
    const interference::Hit* chosen =
        selected_ >= 0 && selected_ < static_cast<int>(answer_->hits.size())
            ? &answer_->hits[static_cast<std::size_t>(selected_)]
            : nullptr;
    for (const auto& [lo, hi] : products_) {
        bar(ProductRow(), lo, hi, kGrey);
    }
    for (const auto& [lo, hi] : receivers_) {
        bar(ReceiverRow(), lo, hi, kGrey);
    }
    for (const auto& [lo, hi] : own_) {
        const QRectF r = bar(ReceiverRow(), lo, hi, kGrey);
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(r);
        label(r.center().x(), ReceiverRow().top() - metrics.height(), "own", Qt::AlignHCenter);
    }
    // Painted last, as the merged grey spans cover the same places.
    if (chosen != nullptr) {
        bar(ProductRow(), chosen->product->lowHz, chosen->product->highHz, Qt::black);
        const QRectF r = bar(ReceiverRow(), chosen->victimLowHz, chosen->victimHighHz, Qt::black);
        p.setPen(QPen(Qt::white, 1));
        // The white line marks the overlap: the product's edges cut to the receiver's bar. It is
        // kept at least one pixel long, however narrow the overlap.
        const double a = std::max(X(chosen->product->lowHz), r.left());
        const double b = std::min(X(chosen->product->highHz), r.right());
        p.drawLine(QPointF(a, r.center().y()), QPointF(std::max(a + 1, b), r.center().y()));
    }
}

}  // namespace tessmark::ui
