// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Planner's numbers under the picture, a line each: a placed
// carrier's resource blocks, edges, point A, fit and caveat, or for a cell
// read from its broadcast its block, point A and CORESET#0; "-" for each
// where the inputs place nothing. The window calls Show after each plan.
#pragma once

#include <QWidget>
#include <string>

#include "engine/planner/carrier_planner_config.h"
#include "ui/accessibility.h"

namespace tessmark::ui {

class PlannerReadout : public QWidget {
    Q_OBJECT
  public:
    explicit PlannerReadout(QWidget* parent = nullptr);

    // `separator` is the reader's decimal point.
    void Show(const planner::ConfiguredAnswer& config, const std::string& separator);

  private:
    ReadoutLabel* lblRbs_;
    ReadoutLabel* lblEdges_;
    ReadoutLabel* lblPointA_;
    ReadoutLabel* lblFit_;
    ReadoutLabel* lblCaveat_;
};

}  // namespace tessmark::ui
