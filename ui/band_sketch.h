// SPDX-License-Identifier: GPL-3.0-or-later
// Where a finder result's band and carrier lie on a frequency scale, in the
// colours of the main window's spectrum frame: the band's span grey on a
// light bar, the carrier's link a green marker and its partner a blue one.
#pragma once

#include <QWidget>

#include "engine/search/finder.h"

namespace tessmark::ui {

class BandSketch : public QWidget {
  public:
    explicit BandSketch(QWidget* parent = nullptr);
    void Show(const finder::ResultRow* result);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool shown_ = false;
    double lowMhz_ = 0, highMhz_ = 0, carrierMhz_ = 0, partnerMhz_ = 0;
    bool hasPartner_ = false;
};

}  // namespace tessmark::ui
