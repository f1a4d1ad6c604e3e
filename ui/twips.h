// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry in twips, and the drawn controls of the classic layout: shapes
// and lines that keep their fractional twip places and are rounded to whole
// pixels only when drawn. A logical pixel is 15 twips (96 dots per inch);
// Qt's high-DPI scaling maps logical pixels to any screen.
#pragma once

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRect>
#include <QWidget>
#include <optional>

namespace tessmark::ui {

inline constexpr double kTwipsPerPixel = 15.0;

int Px(double twips);
QRect TwipRect(double left, double top, double width, double height);
void PlaceTwips(QWidget* widget, double left, double top, double width, double height);
inline double WidthTwips(const QWidget* w) {
    return w->width() * kTwipsPerPixel;
}

// The nearest installed faces: Liberation Sans for "MS Sans Serif" and
// "Microsoft Sans Serif", Liberation Mono for "Courier New".
QFont SansFont(double pointSize, bool bold = false);
QFont MonoFont(double pointSize, bool bold = false);

// A frame drawn the classic way: an etched border with the caption on its
// top line rather than above it, so controls placed in twips from the
// frame's top left sit where the layout expects them.
class ClassicFrame : public QGroupBox {
  public:
    ClassicFrame(QWidget* parent, const char* name, const QString& caption);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A classic frame placed in twips.
ClassicFrame* MakeFrame(QWidget* parent, const char* name, const QString& caption, double left,
                        double top, double width, double height);

// Colours as the classic properties set them: the text colour, and an
// opaque background.
void SetTextColor(QWidget* widget, const QColor& color);
void SetOpaqueBackground(QWidget* widget, const QColor& color);

// A label placed in twips; `label` may be given to place a label of a
// derived kind (a readout).
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, double left,
                  double top, double width, double height,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop, QLabel* label = nullptr);
// An option button placed in twips. The substitute faces run a little wider
// than the classic ones, so an option grows to show its whole caption where
// its container leaves room; SetOptionCaption keeps that true.
QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, double left,
                         double top, double width, double height);
void SetOptionCaption(QRadioButton* option, const QString& caption);

// The sunken single-line border of a classic label.
void SetSingleBorder(QLabel* label);

// A rectangle shape: filled plainly or with a brush pattern, with an
// optional one-pixel border drawn inside its edge.
class ShapeWidget : public QWidget {
  public:
    ShapeWidget(QWidget* parent, const char* name, QBrush fill, std::optional<QColor> border);
    void SetTwips(double left, double top, double width, double height);
    double LeftTwips() const { return left_; }
    double TopTwips() const { return top_; }
    double WidthTwips() const { return width_; }
    double HeightTwips() const { return height_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QBrush fill_;
    std::optional<QColor> border_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// A line between two points in twips, drawn in its own widget that covers
// the line's bounding box (so the stacking order of siblings holds).
class LineWidget : public QWidget {
  public:
    LineWidget(QWidget* parent, const char* name, QColor color, int widthPx, double x1, double y1,
               double x2, double y2);
    void SetPoints(double x1, double y1, double x2, double y2);
    void SetX1(double x1) { SetPoints(x1, y1_, x2_, y2_); }
    void SetX(double x) { SetPoints(x, y1_, x, y2_); }  // both ends: a vertical line
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor color_;
    int widthPx_;
    double x1_, y1_, x2_, y2_;
};

}  // namespace tessmark::ui
