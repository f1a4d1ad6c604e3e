// SPDX-License-Identifier: GPL-3.0-or-later
// A planned carrier drawn as an engineer sketches it, in the colours of the
// main window's spectrum frame. Above, each link of the band (downlink over
// uplink for FDD) as a grey span on a light bar with its edges in MHz, and
// the carrier on it: green on the downlink, blue on the uplink. Below, the
// carrier alone, widened to the picture: its guard bands hatched apart from
// the transmission bandwidth, point A as a black marker with its NR-ARFCN,
// every SS/PBCH block position as a tick with the selected block drawn at
// its width, and the selected CORESET#0 as a bar under the carrier.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/tgpp/tgpp_carrier.h"

namespace tessmark::ui {

class CarrierPicture : public QWidget {
    Q_OBJECT
  public:
    explicit CarrierPicture(QWidget* parent = nullptr);

    // The carrier (none: an empty picture), the block positions shown, the
    // selected one (-1: none) and its CORESET#0.
    void Show(const tgpp::CarrierGeometry* carrier, const std::vector<tgpp::SsbPosition>& positions,
              int selected, std::optional<tgpp::Coreset0Fit> coreset0,
              std::string decimalSeparator);

    // Where things are drawn, in the widget's pixels: the band bar of a
    // link (an empty rectangle when the picture has none), the carrier's bar
    // below, and the x of a frequency on each.
    QRectF BandBar(Link link) const;
    QRectF CarrierBar() const;
    double BandX(Link link, std::int64_t hz) const;
    double CarrierX(std::int64_t hz) const;
    // Point A's marker: a line down to the carrier's bar.
    QRectF PointAMarker() const;
    // What the picture shows, in words.
    QString Description() const;

    QSize sizeHint() const override { return {640, height()}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Strip {
        Link link;
        std::int64_t lowHz, highHz;  // the band's link
    };
    std::vector<Strip> Strips() const;
    QString Mhz(std::int64_t hz) const;

    std::optional<tgpp::CarrierGeometry> carrier_;
    std::vector<std::int64_t> ssbHz_;
    std::optional<tgpp::SsbPosition> selected_;
    std::optional<tgpp::Coreset0Fit> coreset0_;
    std::string separator_ = ".";
};

}  // namespace tessmark::ui
