// SPDX-License-Identifier: GPL-3.0-or-later
// find_many: a sequence of frequencies or channel numbers answered in one
// call. The values are read into whole hertz (or channels) under the
// interpreter's lock, searched on every core without it, and each hit is
// made a compact tuple (band, link, channel, dl_hz, ul_hz) with the lock
// again.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

#include "engine/search/search.h"

namespace tessmark::python {

// A value of `kind` as the search takes it (whole hertz for MHz, else the
// channel number), or the error find and find_many both raise, naming
// `name` ("values[3]", "mhz"): TypeError for what is no number of the kind
// (a bool among them), tessmark.Refused for NaN, infinity, a negative
// value or one beyond the search's limit.
std::int64_t ValueOf(pybind11::handle value, NumberKind kind, const std::string& name);

void AddFindMany(pybind11::module_& m);

}  // namespace tessmark::python
