// SPDX-License-Identifier: GPL-3.0-or-later
// A calculator on a headless window, as the tests drive it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/calculator/calculator.h"
#include "engine/classic/catalogue.h"
#include "tests/support/headless_view.h"

namespace tessmark::testing {

using classic::FindBand;

class EngineTest : public ::testing::Test {
  protected:
    // Chooses a band of the catalogue by name, as the window's selection does.
    void Choose(const std::string& band) {
        const auto* ref = FindBand(band);
        ASSERT_TRUE(ref) << band;
        calc.ChooseBand(ref->format, ref->band);
    }

    const CalcState& state() const { return calc.State(); }

    HeadlessCalculator headless;
    HeadlessView& view = headless.view;
    Calculator& calc = headless.calc;
};

}  // namespace tessmark::testing
