// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frame_picture.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/window_parts.h"

namespace tessmark::ui {

namespace {

// The spectrum frame's colours, and a grey for flexible symbols.
const QColor kDownlink(0, 255, 0);
const QColor kUplink(0, 0, 255);
const QColor kFlexible(171, 171, 171);
const QColor kBlock(255, 160, 0);
const QColor kSib1(160, 0, 160);
const QColor kOnUplink(255, 0, 0);

// The picture's rows, top to bottom, in pixels.
constexpr double kLeft = 8, kRightMargin = 8;
// Rows are stacked by hand: blocks fill 4 to 14, slots 18 to 44, SIB1 48 to 56, then come the two
// caption rows. Moving or growing one row means shifting those below it, and the minimum height
// follows kAxisTop.
constexpr double kBlockTop = 4, kBlockHeight = 10;
constexpr double kSlotTop = 18, kSlotHeight = 26;
constexpr double kSib1Top = 48, kSib1Height = 8;
constexpr double kNumberTop = 58;  // slot numbers
constexpr double kAxisTop = 74;    // ms
constexpr int kSymbols = timing::kSymbolsPerSlot;

// The mixed kind 'S' has no case of its own and falls to the default, as does a letter not listed.
QString Kind(char kind) {
    switch (kind) {
        case 'D':
            return "downlink";
        case 'U':
            return "uplink";
        case 'F':
            return "flexible";
        default:
            return "mixed";
    }
}

}  // namespace

FramePicture::FramePicture(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(static_cast<int>(kAxisTop) + 20);
    setAccessibleName("Frame");
    // An empty Frame gives the widget its description at once: 30 kHz and no pattern, so 40
    // downlink slots.
    Show({});
}

// The selection is kept from one frame to the next and only clamped: slot 35 of 40 becomes 19 when
// the new frame has 20. FollowSelection then may replace the sib1Block the caller passed, when a
// block starts in the selected slot.
void FramePicture::Show(Frame frame) {
    frame_ = std::move(frame);
    selected_ = std::clamp(selected_, 0, std::max(0, SlotCount() - 1));
    FollowSelection();
    update();
}

int FramePicture::SlotCount() const {
    // A 1 ms subframe holds scsKhz / 15 slots, so 30 kHz gives 40 and 120 kHz gives 160.
    // Multiplying first keeps the integer division exact. The subframes flag is not looked at
    // here: an E-UTRA frame gets its 20 subframes by carrying scsKhz 15.
    return 20 * frame_.scsKhz / 15;
}

int FramePicture::SymbolsPerSlot() const {
    // Twelve symbols apply only with an E-UTRA TDD layout whose downlink has the extended cyclic
    // prefix; otherwise a slot has fourteen.
    return frame_.lte && frame_.lte->config.dlExtended ? 12 : kSymbols;
}

QString FramePicture::Unit() const {
    return frame_.subframes ? "subframe" : "slot";
}

// The slot must not be negative, since it is cast to an unsigned index. An E-UTRA layout takes
// precedence over an NR one, and Description keeps the same order.
timing::TddSlot FramePicture::SlotAt(int slot) const {
    if (frame_.lte) {
        // One letter per subframe of a 10 ms frame, so subframe 13 reads letter 3.
        const char kind = frame_.lte->pattern[static_cast<std::size_t>(slot) % 10];
        const int n = SymbolsPerSlot();
        if (kind != 'S' || !frame_.lte->special) {
            return {kind, kind == 'D' ? n : 0, 0, kind == 'U' ? n : 0};
        }
        const timing::LteSpecialSubframe& s = *frame_.lte->special;
        // The guard period is what DwPTS and UpPTS leave: 10 and 2 of 14 symbols leave 2 flexible.
        // The floor at zero keeps a split longer than the subframe from giving a negative width.
        return {'S', s.dwptsSymbols, std::max(0, n - s.dwptsSymbols - s.upptsSymbols),
                s.upptsSymbols};
    }
    if (!frame_.tdd || frame_.tdd->slotLayout.empty()) {
        return {'D', SymbolsPerSlot(), 0, 0};  // FDD, or a pattern of no whole slots: all downlink
    }
    const auto& layout = frame_.tdd->slotLayout;
    // The pattern starts at slot 0 and repeats through the 20 ms: with 5 slots in the layout, slot
    // 12 takes entry 2.
    return layout[static_cast<std::size_t>(slot) % layout.size()];
}

double FramePicture::SlotMs() const {
    return 15.0 / frame_.scsKhz;
}

double FramePicture::X(double ms) const {
    // At a width of 640 the 20 ms span 624 pixels, so 5 ms lies at 8 + 156 = 164.
    return kLeft + ms / 20.0 * (width() - kLeft - kRightMargin);
}

QRectF FramePicture::SlotRect(int slot) const {
    const double a = X(slot * SlotMs()), b = X((slot + 1) * SlotMs());
    return {a, kSlotTop, std::max(1.0, b - a), kSlotHeight};
}

QRectF FramePicture::BlockRect(int halfFrame, const timing::BurstBlock& block) const {
    // Block symbols are timed at the burst's own subcarrier spacing, which may differ from that of
    // the slots. At 30 kHz a symbol lasts 0.5 / 14 ms, so symbol 16 of half frame 2 starts about
    // 10.57 ms in.
    const double symbolMs = 15.0 / frame_.ssbScsKhz / kSymbols;
    const double start = halfFrame * 5.0 + block.halfFrameSymbol * symbolMs;
    // An SS/PBCH block lasts four symbols; the two pixel floor keeps it visible at high subcarrier
    // spacings.
    const double a = X(start), b = X(start + 4 * symbolMs);
    return {a, kBlockTop, std::max(2.0, b - a), kBlockHeight};
}

void FramePicture::FollowSelection() {
    // A block that starts in the slot selected is the one whose SIB1 is
    // shown (else the one shown before).
    if (frame_.burst && !frame_.burst->halfFrames.empty()) {
        // Only the first half frame with the burst is searched, so selecting a slot in a later one
        // leaves sib1Block as it was.
        const double symbolMs = 15.0 / frame_.ssbScsKhz / kSymbols;
        for (const timing::BurstBlock& b : frame_.burst->blocks) {
            const double ms = frame_.burst->halfFrames.front() * 5.0 + b.halfFrameSymbol * symbolMs;
            // Truncation turns a start time into a slot: symbol 16 at 30 kHz starts at 0.57 ms,
            // which over 0.5 ms slots is slot 1. Where several blocks start in one slot, the first
            // in the list wins.
            if (static_cast<int>(ms / SlotMs()) == selected_) {
                frame_.sib1Block = b.index;
                break;
            }
        }
    }
    // This has to come after the search, because the description names the SIB1 slots of the block
    // just chosen.
    setAccessibleDescription(Description());
}

void FramePicture::SelectSlot(int slot) {
    // Clamping makes Left at slot 0 and Right at the last slot stay where they are.
    selected_ = std::clamp(slot, 0, std::max(0, SlotCount() - 1));
    FollowSelection();
    Announce();
    update();
}

QString FramePicture::SlotText(int slot) const {
    const timing::TddSlot s = SlotAt(slot);
    QString text = QString("%1 %2, %3").arg(Unit()).arg(slot).arg(Kind(s.kind));
    // Only a mixed slot spells out its split, as in "slot 7, mixed: 6 downlink, 4 flexible, 4
    // uplink symbols".
    if (s.kind == 'S') {
        text += QString(": %1 downlink, %2 flexible, %3 uplink symbols")
                    .arg(s.dl)
                    .arg(s.flexible)
                    .arg(s.ul);
    }
    return text;
}

QString FramePicture::Description() const {
    QString pattern = "every " + Unit() + " downlink";
    if (frame_.lte) {
        pattern = QString::fromStdString(frame_.lte->pattern) + " repeated";
    } else if (frame_.tdd && !frame_.tdd->slotLayout.empty()) {
        pattern = QString::fromStdString(frame_.tdd->Letters()) + " repeated";
    }
    QString text = frame_.subframes ? QString("20 ms, 20 subframes: %1").arg(pattern)
                                    : QString("20 ms, %1 slots at %2 kHz: %3")
                                          .arg(SlotCount())
                                          .arg(frame_.scsKhz)
                                          .arg(pattern);
    if (frame_.burst && !frame_.burst->blocks.empty()) {
        const timing::BurstBlock& b = frame_.burst->blocks.front();
        text +=
            QString("; block %1 at slot %2 symbol %3").arg(b.index).arg(b.slot).arg(b.symbolInSlot);
    }
    if (frame_.sib1) {
        for (const timing::Sib1Occasion& o : frame_.sib1->occasions) {
            if (o.index != frame_.sib1Block) {
                continue;
            }
            QStringList numbers;
            for (const int s : o.monitoringSlots) {
                numbers << QString::number(s);
            }
            // The block is named again only if it is not the one the text has just given. With
            // block 0 in front and block 3 shown, the text reads "SIB1 of block 3 in slots 10 and
            // 11 of odd frames".
            const bool first = !frame_.burst || frame_.burst->blocks.empty() ||
                               frame_.burst->blocks.front().index == o.index;
            text += QString("; SIB1%1 in slot%2 %3 of %4 frames")
                        .arg(first ? QString() : QString(" of block %1").arg(o.index))
                        .arg(numbers.size() > 1 ? "s" : "")
                        .arg(numbers.join(" and "))
                        .arg(o.frames == "ssb" ? QString("the block's")
                                               : QString::fromStdString(o.frames));
        }
    }
    for (const std::string& f : frame_.faults) {
        text += "; " + QString::fromStdString(f);
    }
    return text;
}

void FramePicture::Announce() {
    const QString text = SlotText(selected_);
    setAccessibleName("Frame, " + text);  // which tells a screen reader, once
}

void FramePicture::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    if (step == 0) {
        // Other keys go to the base class, which leaves them for the parent widget to handle.
        QWidget::keyPressEvent(event);
        return;
    }
    SelectSlot(selected_ + step);
}

void FramePicture::mousePressEvent(QMouseEvent* event) {
    for (int s = 0; s < SlotCount(); ++s) {
        // Only the x of the click counts, tested at a fixed height inside the slot row, so a click
        // on a block or a caption selects the slot in line with it. On an edge shared by two slots
        // the left one wins. A click in the margins selects nothing but still takes the focus.
        if (SlotRect(s).contains(QPointF(event->position().x(), kSlotTop + 1))) {
            SelectSlot(s);
            break;
        }
    }
    setFocus(Qt::MouseFocusReason);
}

void FramePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // The slots, each split by its symbols.
    for (int s = 0; s < SlotCount(); ++s) {
        const QRectF r = SlotRect(s);
        const timing::TddSlot slot = SlotAt(s);
        // The three fills share one symbol width and follow one another: a split of 6, 4 and 4
        // puts grey from 6w to 10w and blue from there to the right edge.
        const double w = r.width() / SymbolsPerSlot();
        p.fillRect(QRectF(r.left(), r.top(), w * slot.dl, r.height()), kDownlink);
        p.fillRect(QRectF(r.left() + w * slot.dl, r.top(), w * slot.flexible, r.height()),
                   kFlexible);
        p.fillRect(
            QRectF(r.left() + w * (slot.dl + slot.flexible), r.top(), w * slot.ul, r.height()),
            kUplink);
    }
    p.setPen(Qt::black);
    // One line more than there are slots, the last taken from the right edge of the last slot.
    for (int s = 0; s <= SlotCount(); ++s) {
        const double x = s < SlotCount() ? SlotRect(s).left() : SlotRect(s - 1).right();
        p.drawLine(QPointF(x, kSlotTop), QPointF(x, kSlotTop + kSlotHeight));
    }
    p.drawRect(QRectF(X(0), kSlotTop, X(20) - X(0), kSlotHeight));
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 2, Qt::DotLine));
        // The selection is outlined only while the widget has the focus, a pixel inside the slot
        // so its borders stay visible.
        p.drawRect(SlotRect(selected_).adjusted(1, 1, -1, -1));
    }
    // The burst's blocks in each half frame that holds it.
    const auto onUplink = [this](const std::string& needle) {
        // Faults are tied to what is drawn by their wording alone: a fault counts when it begins
        // with the needle. Rewording the faults where they are made would silently lose the red
        // marks.
        return std::any_of(frame_.faults.begin(), frame_.faults.end(),
                           [&](const std::string& f) { return f.rfind(needle, 0) == 0; });
    };
    if (frame_.burst) {
        for (const int h : frame_.burst->halfFrames) {
            for (const timing::BurstBlock& b : frame_.burst->blocks) {
                // The space at the end keeps block 1 from matching a fault about block 12.
                const bool bad = onUplink("SS/PBCH block " + std::to_string(b.index) + " ");
                p.fillRect(BlockRect(h, b), bad ? kOnUplink : kBlock);
            }
        }
    }
    // SIB1's occasions of the block shown, in its frames.
    if (frame_.sib1) {
        const double slotMs = 15.0 / frame_.pdcchScsKhz;
        for (const timing::Sib1Occasion& o : frame_.sib1->occasions) {
            if (o.index != frame_.sib1Block) {
                continue;
            }
            // Monitoring slots count from the start of a frame, at the PDCCH's spacing. Odd frames
            // take the second 10 ms, any other value the first: slot 3 at 30 kHz in odd frames
            // runs from 11.5 to 12 ms.
            const double frameMs = o.frames == "odd" ? 10 : 0;
            for (const int s : o.monitoringSlots) {
                const bool bad = onUplink("the SIB1 PDCCH of block " + std::to_string(o.index) +
                                          " in slot " + std::to_string(s) + " ");
                const double a = X(frameMs + s * slotMs), b = X(frameMs + (s + 1) * slotMs);
                p.fillRect(QRectF(a, kSib1Top, std::max(2.0, b - a), kSib1Height),
                           bad ? kOnUplink : kSib1);
            }
        }
    }
    // Slot numbers, as many as leave room between them.
    const double slotWidth = SlotRect(0).width();
    // A number needs about 28 pixels. With 40 slots over 624 pixels a slot is 15.6 wide, and 28 /
    // 15.6 rounds up to 2, so every second slot is numbered.
    const int every = std::max(1, static_cast<int>(std::ceil(28.0 / std::max(1.0, slotWidth))));
    for (int s = 0; s < SlotCount(); s += every) {
        DrawCaption(p, *this, SlotRect(s).center().x(), kNumberTop, QString::number(s),
                    Qt::AlignHCenter);
    }
    // The axis: ms, every 5.
    for (int ms = 0; ms <= 20; ms += 5) {
        // The outer captions are aligned inward, as centring them on the ends of the axis could
        // run them past the widget's edge.
        DrawCaption(p, *this, X(ms), kAxisTop, QString("%1 ms").arg(ms),
                    ms == 0    ? Qt::AlignLeft
                    : ms == 20 ? Qt::AlignRight
                               : Qt::AlignHCenter);
    }
}

}  // namespace tessmark::ui
