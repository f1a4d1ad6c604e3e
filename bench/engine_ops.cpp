// SPDX-License-Identifier: GPL-3.0-or-later
// One engine operation for callgrind to count:
//   valgrind --tool=callgrind --collect-atstart=no engine_ops updateband|calcfreq BAND
// Collection is switched on for the operation alone, so the count is the
// operation and everything it calls, without start-up and set-up.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>

#include "engine/classic/catalogue.h"
#include "tests/support/headless_view.h"

using tessmark::classic::FindBand;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: engine_ops updateband|calcfreq BAND\n");
        return 2;
    }
    const auto band = tessmark::classic::FindBand(argv[2]);
    if (!band) {
        return 2;
    }
    tessmark::HeadlessCalculator headless;
    tessmark::Calculator& calc = headless.calc;
    calc.ChooseBand(band->format, band->band);
    calc.ChooseBand(band->format, band->band);  // warm: every table built once
    const bool updateBand = std::strcmp(argv[1], "updateband") == 0;
    CALLGRIND_TOGGLE_COLLECT;
    if (updateBand) {
        calc.UpdateBand();
    } else {
        calc.CalcFreq();
    }
    CALLGRIND_TOGGLE_COLLECT;
    return 0;
}
