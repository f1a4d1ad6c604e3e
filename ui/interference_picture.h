// SPDX-License-Identifier: GPL-3.0-or-later
// An interference check on one frequency axis from 0 Hz: the transmitters
// (blue on the phone side's uplink, green on the base station's downlink),
// below them the product ranges that hit, and the receivers they land in,
// grey, the transmitters' own receivers outlined and marked "own". The
// selected hit's product and receiver are drawn in black.
#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "engine/interference/interference.h"

namespace tessmark::ui {

class InterferencePicture : public QWidget {
    Q_OBJECT
  public:
    explicit InterferencePicture(QWidget* parent = nullptr);

    // The answer (it must outlive the next Show), the selected hit (-1:
    // none) and the side whose transmitters are drawn.
    void Show(const interference::Answer* answer, int selected, interference::Side side,
              std::string decimalSeparator);

    // Where things are drawn: the x of a frequency, and the band of each row.
    double X(std::int64_t hz) const;
    QRectF TransmitterRow() const;
    QRectF ProductRow() const;
    QRectF ReceiverRow() const;
    QString Description() const;

    QSize sizeHint() const override { return {640, 150}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString Mhz(std::int64_t hz) const;

    // Spans in hertz, merged where they overlap: a check of four
    // transmitters has hundreds of products over a few stretches.
    using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;
    Spans products_, receivers_, own_;
    const interference::Answer* answer_ = nullptr;
    int selected_ = -1;
    interference::Side side_ = interference::Side::Ue;
    std::int64_t toHz_ = 3'000'000'000;
    std::string separator_ = ".";
};

}  // namespace tessmark::ui
