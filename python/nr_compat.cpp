// SPDX-License-Identifier: GPL-3.0-or-later
#include "python/nr_compat.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tgpp/tgpp_bands.h"

namespace tessmark::python {

namespace py = pybind11;

namespace {

// nrarfcn takes releases 17, 18 and 19, and names the table it would load.
void CheckRelease(py::handle release, const char* table) {
    if (!PyLong_Check(release.ptr())) {
        throw py::value_error("3GPP release must be an integer.");
    }
    int overflow = 0;
    const long long r = PyLong_AsLongLongAndOverflow(release.ptr(), &overflow);
    if (overflow != 0 || r < 17 || r > 19) {
        throw py::value_error(std::string("Could not load table \"") + table + "\" for 3GPP Rel " +
                              std::string(py::str(release)) + ". Supported releases: 17, 18, 19.");
    }
}

// A whole number (True and False are ones, as in Python), or none for an
// integer too large for 64 bits.
bool WholeNumber(py::handle value, long long& out, bool& overflowed) {
    if (!PyLong_Check(value.ptr())) {
        return false;
    }
    int overflow = 0;
    out = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
    overflowed = overflow != 0;
    return true;
}

// A frequency in MHz as nrarfcn reads one: an int or a float, compared as
// Python compares it (a huge int is above every band, not an error here).
bool Frequency(py::handle value, double& mhz) {
    if (PyFloat_Check(value.ptr())) {
        mhz = PyFloat_AS_DOUBLE(value.ptr());
        return true;
    }
    long long n = 0;
    bool overflowed = false;
    if (!WholeNumber(value, n, overflowed)) {
        return false;
    }
    mhz = overflowed
              ? (PyObject_RichCompareBool(value.ptr(), py::int_(0).ptr(), Py_LT) == 1 ? -HUGE_VAL
                                                                                      : HUGE_VAL)
              : static_cast<double>(n);
    return true;
}

py::float_ GetFrequency(const py::object& nrarfcn, const py::object& release) {
    CheckRelease(release, "freq_nrarfcn");
    long long n = 0;
    bool overflowed = false;
    if (!WholeNumber(nrarfcn, n, overflowed)) {
        throw py::value_error("NR-ARFCN must be an integer.");
    }
    if (overflowed || n < 0 || n > tgpp::LastNrArfcn()) {
        throw py::value_error("NR-ARFCN must be between 0 and 3,279,165.");
    }
    // Exact hertz, then the nearest double to its MHz.
    const std::int64_t hz = tgpp::NrArfcnHz(static_cast<std::int32_t>(n)).value_or(0);
    return py::float_(static_cast<double>(hz) / 1e6);
}

// The nearest NR-ARFCN as nrarfcn rounds it: N_REF + (F - F_REF) * 1000 /
// dF in kHz, in doubles, then Python's round (half to even), below the top
// of the raster. The rows' edges: up to 3000 MHz, up to 24250, above.
py::int_ GetNrArfcn(const py::object& frequency, const py::object& release) {
    CheckRelease(release, "freq_nrarfcn");
    double f = 0;
    if (!Frequency(frequency, f)) {
        throw py::value_error("Frequency must be a float or an integer.");
    }
    if (std::isnan(f)) {
        throw py::value_error("Frequency is not valid.");
    }
    if (f < 0 || f > 100'000) {
        throw py::value_error("Frequency must be between 0 and 100,000 (MHz).");
    }
    double n = 0;
    if (f < 3000) {
        n = 0 + (f - 0) * 1000 / 5;
    } else if (f <= 24250) {
        n = 600'000 + (f - 3000) * 1000 / 15;
    } else {
        n = 2'016'667 + (f - 24250.08) * 1000 / 60;
    }
    const double rounded = std::nearbyint(n);  // the default mode: half to even
    return py::int_(std::min<long long>(static_cast<long long>(rounded), tgpp::LastNrArfcn()));
}

// Each NR band's links in MHz, as doubles of the exact edges, and its name
// as one Python string made once.
struct BandEdges {
    py::str name;
    bool dl, ul;
    double dlLow, dlHigh, ulLow, ulHigh;
};

const std::vector<BandEdges>& NrEdges() {
    static const auto* edges = [] {
        auto* out = new std::vector<BandEdges>;
        std::vector<const tgpp::Band*> nr;
        for (const tgpp::Band& b : tgpp::Bands()) {
            if (b.format == tgpp::Format::Nr) {
                nr.push_back(&b);
            }
        }
        std::stable_sort(nr.begin(), nr.end(), [](const tgpp::Band* a, const tgpp::Band* b) {
            return a->number < b->number;
        });
        for (const tgpp::Band* b : nr) {
            out->push_back(
                {py::str(b->shortName), b->dl.present, b->ul.present,
                 static_cast<double>(b->dl.lowHz) / 1e6, static_cast<double>(b->dl.highHz) / 1e6,
                 static_cast<double>(b->ul.lowHz) / 1e6, static_cast<double>(b->ul.highHz) / 1e6});
        }
        return out;
    }();
    return *edges;
}

// Membership of either link's range, edges included; NaN is in none.
py::list GetBandsByFrequency(const py::object& frequency, const py::object& release) {
    double f = 0;
    if (!Frequency(frequency, f)) {
        throw py::value_error("Frequency must be a float or an integer.");
    }
    CheckRelease(release, "bands_fr1");
    if (f < 0 || f > 100'000) {
        throw py::value_error("Frequency must be between 0 and 100,000 (MHz).");
    }
    py::list out;
    for (const BandEdges& b : NrEdges()) {
        if ((b.dl && f >= b.dlLow && f <= b.dlHigh) || (b.ul && f >= b.ulLow && f <= b.ulHigh)) {
            out.append(b.name);
        }
    }
    return out;
}

}  // namespace

void AddNrCompat(py::module_& m) {
    // The global raster's last channel, from its table.
    m.attr("LAST_NRARFCN") = tgpp::LastNrArfcn();
    m.def("get_frequency", &GetFrequency, py::arg("nrarfcn"), py::arg("release_3gpp") = 17,
          "The frequency of an NR-ARFCN in MHz (ValueError outside 0 to 3,279,165).");
    m.def("get_nrarfcn", &GetNrArfcn, py::arg("frequency"), py::arg("release_3gpp") = 17,
          "The nearest NR-ARFCN of a frequency in MHz, rounded half to even.");
    m.def("get_bands_by_frequency", &GetBandsByFrequency, py::arg("frequency"),
          py::arg("release_3gpp") = 17,
          "The NR bands whose downlink or uplink range holds a frequency in MHz, edges "
          "included, by ascending band number.");
}

}  // namespace tessmark::python
