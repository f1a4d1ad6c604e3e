// SPDX-License-Identifier: GPL-3.0-or-later
#include "python/find_many.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/answers/search.h"
#include "engine/common/link.h"

namespace tessmark::python {

namespace py = pybind11;

namespace {

// A hit as the tuple holds it; names point into the catalogues.
struct Compact {
    // The address matters as well as the text: FindMany keys its cache of Python strings by it, so
    // the string must outlive the SearchAnswer that the hit came from.
    const std::string* band;
    // Must be null-terminated, since FindMany measures its length when it makes the tuple.
    const char* link;
    std::int64_t channel;
    // Empty where the hit has no carrier on that link; the tuple then holds None.
    std::optional<std::int64_t> dlHz, ulHz;
};

Compact CompactOf(const Hit& h) {
    Compact c{&h.BandName(), "DL", h.Channel(), std::nullopt, std::nullopt};
    // An SSB hit is labelled by its kind, whatever its link field says.
    c.link = h.kind == HitKind::Ssb ? "SSB" : LinkName(h.link).data();
    switch (h.kind) {
        case HitKind::Classic:
            c.dlHz = h.classic->exact.dlHz;
            c.ulHz = h.classic->exact.ulHz;
            break;
        case HitKind::Row:
            c.dlHz = h.row->dlHz;
            c.ulHz = h.row->ulHz;
            break;
        case HitKind::Ssb:
            // An SSB is sent on the downlink only, so ulHz stays empty.
            c.dlHz = h.ssb->ssbHz;
            break;
    }
    return c;
}

// A value as a number: MHz rounded to the nearest hertz, or a whole
// channel. Anything else is the caller's TypeError, naming its place.
std::int64_t ValueOf(py::handle v, bool mhz, std::size_t index) {
    // PyLong_Check also accepts subclasses of int, so True passes as 1. A float is refused for
    // channel kinds even when whole, such as 2.0.
    const bool number = PyLong_Check(v.ptr()) || PyFloat_Check(v.ptr());
    if (!number || (!mhz && !PyLong_Check(v.ptr()))) {
        throw py::type_error("values[" + std::to_string(index) + "] must be " +
                             (mhz ? "a number of MHz" : "a whole channel number") + ", not " +
                             std::string(py::str(py::type::of(v).attr("__name__"))));
    }
    if (!mhz) {
        int overflow = 0;
        const long long n = PyLong_AsLongLongAndOverflow(v.ptr(), &overflow);
        // Far outside every band either way: no carrier, no error.
        return overflow != 0 ? -1 : static_cast<std::int64_t>(n);
    }
    // PyLong_AsDouble raises OverflowError for an int too large for a double, such as 10**400. The
    // error is cleared below, as a pending one would disturb later Python calls, and the value
    // finds nothing.
    const double f = PyFloat_Check(v.ptr()) ? PyFloat_AS_DOUBLE(v.ptr()) : PyLong_AsDouble(v.ptr());
    if (PyErr_Occurred() != nullptr) {
        PyErr_Clear();
        return -1;
    }
    // The bound is tested on the double before the conversion, because llround has no defined
    // result for a value outside its range.
    if (!std::isfinite(f) || f < 0 || f * 1e6 > static_cast<double>(kMaxSearchHz)) {
        return -1;  // NaN, infinities and the far side of every band find nothing
    }
    // Rounds rather than truncates, as a decimal MHz value times 1e6 can land a fraction under the
    // whole hertz: 947.2 gives 947200000.
    return std::llround(f * 1e6);
}

py::list FindMany(py::handle values, const std::string& kind, double toleranceKhz,
                  const std::string& tables) {
    const auto numberKind = NumberKindOfWord(kind);
    if (!numberKind) {
        throw py::value_error("kind takes " + NumberKindWords() + ", not \"" + kind + "\"");
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(toleranceKhz >= 0 && toleranceKhz <= kMaxToleranceKhz)) {
        throw py::value_error("tolerance_khz takes 0 to 100000 kHz");
    }
    // For "all" the filters keep their defaults.
    SearchFilters filters;
    if (tables == "classic") {
        filters.catalogues = {true, false};
    } else if (tables == "3gpp") {
        filters.catalogues = {false, true};
    } else if (tables != "all") {
        throw py::value_error("tables takes classic, 3gpp or all, not \"" + tables + "\"");
    }
    const bool mhz = *numberKind == NumberKind::Mhz;
    // 1.0 kHz becomes 1000 Hz. Only the MHz search uses it; channel lookups are exact.
    const auto toleranceHz = static_cast<std::int64_t>(std::llround(toleranceKhz * 1000));
    // Each band's name and each link word made a Python string once.
    std::unordered_map<const void*, py::str> names;
    const auto name = [&names](const void* key, const char* text, std::size_t size) {
        auto it = names.find(key);
        if (it == names.end()) {
            it = names.emplace(key, py::str(text, size)).first;
        }
        return it->second;
    };
    // Any iterable, read a batch at a time: a value that is no number is
    // refused as it comes (an endless file of bytes is not read whole), and
    // what is held besides the answer is one batch's hits.
    PyObject* iterator = PyObject_GetIter(values.ptr());
    if (iterator == nullptr) {
        PyErr_Clear();
        throw py::type_error("values must be an iterable of numbers, not " +
                             std::string(py::str(py::type::of(values).attr("__name__"))));
    }
    // Owns the iterator's reference, so it is released on return and on every throw below, while
    // the raw pointer stays usable.
    const auto held = py::reinterpret_steal<py::object>(iterator);
    // 150,000 values take three batches: 65,536, 65,536 and 18,928.
    constexpr std::size_t kBatch = 65'536;
    py::list out;
    std::vector<std::int64_t> asked;
    std::vector<std::vector<Compact>> found;
    for (bool more = true; more;) {
        asked.clear();
        while (asked.size() < kBatch) {
            const auto item = py::reinterpret_steal<py::object>(PyIter_Next(iterator));
            if (!item) {
                // PyIter_Next returns null both at the end and on failure; only a pending
                // exception tells them apart, and it is passed on to the caller.
                if (PyErr_Occurred() != nullptr) {
                    throw py::error_already_set();
                }
                // The values already read still have to be searched, so only the outer loop's next
                // turn is stopped.
                more = false;
                break;
            }
            // out holds one list per value of the earlier batches, so the sum is the value's index
            // in the whole input, as the TypeError reports it.
            asked.push_back(ValueOf(item, mhz, py::len(out) + asked.size()));
        }
        found.assign(asked.size(), {});
        {
            // No Python object may be touched until this scope ends, which is why hits are kept as
            // Compact and not as tuples.
            py::gil_scoped_release unlocked;
            const std::size_t count = asked.size();
            // hardware_concurrency may return 0 when it cannot tell; the clamp also keeps the
            // division below valid.
            const unsigned workers =
                std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 16);
            // Rounded up so that no value is left over: 9 values on 8 workers give 2 each, so five
            // threads start and the last takes one. An empty batch starts none.
            const std::size_t per = (count + workers - 1) / workers;
            std::vector<std::thread> threads;
            for (unsigned w = 0; w < workers && w * per < count; ++w) {
                // w is copied because the loop changes it while the threads run. Each thread
                // writes only its own slots of found, whose size is fixed by now, so no mutex is
                // needed.
                threads.emplace_back([&, w] {
                    const std::size_t end = std::min(count, (w + 1) * per);
                    for (std::size_t i = w * per; i < end; ++i) {
                        // ValueOf's -1 and negative channels are skipped, leaving an empty list in
                        // their place.
                        if (asked[i] < 0) {
                            continue;
                        }
                        const SearchAnswer a = mhz ? SearchFrequency(asked[i], toleranceHz, filters)
                                                   : SearchChannel(*numberKind, asked[i], filters);
                        found[i].reserve(a.hits.size());
                        for (const Hit& h : a.hits) {
                            found[i].push_back(CompactOf(h));
                        }
                    }
                });
            }
            // The threads hold references to this scope's locals and must end before it does.
            for (std::thread& t : threads) {
                t.join();
            }
        }
        // Walks found in input order, so out[i] answers values[i] however the threads finished.
        for (const std::vector<Compact>& compact : found) {
            py::list hits(compact.size());
            for (std::size_t k = 0; k < compact.size(); ++k) {
                const Compact& c = compact[k];
                const auto hz = [](const std::optional<std::int64_t>& v) -> py::object {
                    return v ? py::object(py::int_(*v)) : py::object(py::none());
                };
                hits[k] =
                    py::make_tuple(name(c.band, c.band->data(), c.band->size()),
                                   name(c.link, c.link, std::char_traits<char>::length(c.link)),
                                   c.channel, hz(c.dlHz), hz(c.ulHz));
            }
            // Appended even when empty, to keep one list per value.
            out.append(std::move(hits));
        }
    }
    return out;
}

}  // namespace

void AddFindMany(py::module_& m) {
    m.def("find_many", &FindMany, py::arg("values"), py::arg("kind") = "mhz",
          py::arg("tolerance_khz") = 1.0, py::arg("tables") = "all",
          "Every carrier of each value: a list per value of (band, link, channel, dl_hz, "
          "ul_hz) tuples.");
}

}  // namespace tessmark::python
