// SPDX-License-Identifier: GPL-3.0-or-later
// find_many: a sequence of frequencies or channel numbers answered in one
// call. The values are read into whole hertz (or channels) under the
// interpreter's lock, searched on every core without it, and each hit is
// made a compact tuple (band, link, channel, dl_hz, ul_hz) with the lock
// again.
#pragma once

#include <pybind11/pybind11.h>

namespace tessmark::python {

void AddFindMany(pybind11::module_& m);

}  // namespace tessmark::python
