// SPDX-License-Identifier: GPL-3.0-or-later
// The three nrarfcn functions a script calls in its inner loop, answered
// here without a Python frame: get_frequency, get_nrarfcn and
// get_bands_by_frequency. They check their arguments as nrarfcn does, in
// its order and with its messages, then ask the engine's global raster and
// band table. The rest of the nrarfcn functions live in nrarfcn.py.
#pragma once

#include <pybind11/pybind11.h>

namespace tessmark::python {

void AddNrCompat(pybind11::module_& m);

}  // namespace tessmark::python
