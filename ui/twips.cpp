// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/twips.h"

#include <QPainter>
#include <cmath>

namespace tessmark::ui {

// Turns twip measurements into pixel geometry, and makes and paints the controls placed with it.
// Every measure passes through Px, which rounds to the nearest pixel with halves away from zero:
// 190 twips are 12.67 pixels and become 13. ShapeWidget and LineWidget keep their twips beside the
// rounded geometry, so a position read back has lost nothing to rounding. Places are relative to
// the parent widget.
int Px(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// Position and size are rounded separately, so a right edge can differ from its own rounding: left
// 10 and width 10 give 1 + 1 = 2 pixels, while 20 twips alone round to 1.
QRect TwipRect(double left, double top, double width, double height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

void PlaceTwips(QWidget* widget, double left, double top, double width, double height) {
    widget->setGeometry(TwipRect(left, top, width, height));
}

namespace {
QFont Face(const char* family, double pointSize, bool bold) {
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}
}  // namespace

QFont SansFont(double pointSize, bool bold) {
    return Face("Liberation Sans", pointSize, bold);
}
QFont MonoFont(double pointSize, bool bold) {
    return Face("Liberation Mono", pointSize, bold);
}

ClassicFrame::ClassicFrame(QWidget* parent, const char* name, const QString& caption)
    : QGroupBox(caption, parent) {
    setObjectName(name);
}

void ClassicFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    // The top edge lies half a text height down, so it runs through the middle of the caption. The
    // 2 pixels taken off leave room for the shifted white copy: in a frame 100 pixels wide, grey
    // spans columns 0 to 98 and white 1 to 99.
    const QRect box = rect().adjusted(0, fm.height() / 2, -2, -2);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(box);
    p.setPen(Qt::white);
    p.drawRect(box.translated(1, 1));
    const QString caption = title();
    if (!caption.isEmpty()) {
        const QRect text(6, 0, fm.horizontalAdvance(caption) + 4, fm.height());
        // Filling after both rectangles are drawn cuts the gap in the top line where the caption
        // goes.
        p.fillRect(text, palette().window());
        p.setPen(palette().windowText().color());
        p.drawText(text, Qt::AlignCenter, caption);
    }
}

ClassicFrame* MakeFrame(QWidget* parent, const char* name, const QString& caption, double left,
                        double top, double width, double height) {
    auto* frame = new ClassicFrame(parent, name, caption);
    PlaceTwips(frame, left, top, width, height);
    return frame;
}

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

void SetOpaqueBackground(QWidget* widget, const QColor& color) {
    // Without this flag Qt does not paint a plain child widget's Window colour, and the parent
    // shows through.
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, double left,
                  double top, double width, double height, Qt::Alignment align, QLabel* label) {
    // A label passed in keeps the parent it was made with; `parent` serves just for a new one.
    if (label == nullptr) {
        label = new QLabel(parent);
    }
    label->setText(caption);
    label->setObjectName(name);
    label->setAlignment(align);
    PlaceTwips(label, left, top, width, height);
    return label;
}

QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, double left,
                         double top, double width, double height) {
    auto* option = new QRadioButton(parent);
    option->setObjectName(name);
    PlaceTwips(option, left, top, width, height);
    // The width is stored before the caption can stretch the button, so a later, shorter caption
    // can bring it back to the design width.
    option->setProperty("designWidth", option->width());
    SetOptionCaption(option, caption);
    return option;
}

void SetOptionCaption(QRadioButton* option, const QString& caption) {
    option->setText(caption);
    const int design = option->property("designWidth").toInt();
    // The container needs its final width by now, because the room is measured at this moment and
    // not again when it is resized.
    const int room = option->parentWidget()->width() - option->x() - 4;
    // With a design width of 80, a caption needing 95 and room for 90, the button becomes 90 wide.
    // A caption needing 60 leaves it at 80, and so does room for just 70.
    option->resize(std::max(design, std::min(option->sizeHint().width(), room)), option->height());
}

void SetSingleBorder(QLabel* label) {
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
}

ShapeWidget::ShapeWidget(QWidget* parent, const char* name, QBrush fill,
                         std::optional<QColor> border)
    : QWidget(parent), fill_(std::move(fill)), border_(border) {
    setObjectName(name);
    // Clicks pass through the shape to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::SetTwips(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    PlaceTwips(this, left, top, width, height);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fill_);
    if (border_) {
        p.setPen(QPen(*border_, 1));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel beyond the rectangle's width, so without the -1
        // the right and bottom edges would be clipped.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

LineWidget::LineWidget(QWidget* parent, const char* name, QColor color, int widthPx, double x1,
                       double y1, double x2, double y2)
    : QWidget(parent), color_(color), widthPx_(widthPx), x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    SetPoints(x1, y1, x2, y2);
}

void LineWidget::SetPoints(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    const QPoint a(Px(x1), Px(y1));
    const QPoint b(Px(x2), Px(y2));
    const int pad = widthPx_;
    // Taking the smaller and larger coordinates lets the end points come in either order. The
    // padding keeps a thick line from being clipped: from 150 to 450 twips at width 2, pixels 10
    // to 30 get a widget over columns 8 to 32.
    setGeometry(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                      QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
                    .adjusted(-pad, -pad, pad, pad));
    // A diagonal flipped within the same bounding box leaves the geometry unchanged, so the
    // repaint must be requested explicitly.
    update();
}

void LineWidget::paintEvent(QPaintEvent*) {
    // The test is on rounded pixels: ends at 150 and 155 twips both fall on pixel 10 and count as
    // equal.
    if (Px(x1_) == Px(x2_) && Px(y1_) == Px(y2_)) {
        return;  // a line of zero length draws nothing
    }
    QPainter p(this);
    // A width-w line covers w pixels starting at its coordinate; a flat cap
    // keeps it exactly between its end points.
    QPen pen(color_, widthPx_, Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    // The points are in the parent's coordinates, while the painter starts at this widget's padded
    // corner, so that corner is subtracted.
    const QPointF origin = geometry().topLeft();
    // An odd width is centred on the middle of a pixel: a one-pixel vertical line at 10 is drawn
    // at 10.5 and fills column 10.
    const double shift = widthPx_ % 2 == 1 ? 0.5 : 0.0;
    const QPointF a(Px(x1_) - origin.x() + shift, Px(y1_) - origin.y() + shift);
    const QPointF b(Px(x2_) - origin.x() + shift, Px(y2_) - origin.y() + shift);
    p.drawLine(a, b);
}

}  // namespace tessmark::ui
