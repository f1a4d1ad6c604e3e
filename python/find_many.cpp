// SPDX-License-Identifier: GPL-3.0-or-later
#include "python/find_many.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/common/link.h"
#include "engine/common/worker_threads.h"
#include "engine/search/search.h"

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

// A new reference from the C API, or the error it set (MemoryError).
py::object Owned(PyObject* made) {
    if (made == nullptr) {
        throw py::error_already_set();
    }
    return py::reinterpret_steal<py::object>(made);
}

// Python's own words for a value: its repr, cut to 40 characters.
std::string Shown(py::handle v) {
    std::string text = py::repr(v);
    if (text.size() > 40) {
        text.resize(40);
        text += "\u2026";
    }
    return text;
}

[[noreturn]] void Refuse(const std::string& message, const std::string& name) {
    const py::object refused = py::module_::import("tessmark").attr("Refused");
    const py::object error = refused(message, name);
    PyErr_SetObject(refused.ptr(), error.ptr());
    throw py::error_already_set();
}

}  // namespace

std::int64_t ValueOf(py::handle v, NumberKind kind, const std::string& name) {
    const bool mhz = kind == NumberKind::Mhz;
    const bool whole = PyLong_Check(v.ptr()) && !PyBool_Check(v.ptr());
    if (!whole && !(mhz && PyFloat_Check(v.ptr()))) {
        throw py::type_error(name + " must be " + (mhz ? "a number of MHz" : "an int") + ", not " +
                             std::string(py::str(py::type::of(v).attr("__name__"))));
    }
    const std::string what(NumberKindName(kind));
    if (!mhz) {
        int overflow = 0;
        const long long n = PyLong_AsLongLongAndOverflow(v.ptr(), &overflow);
        if (overflow < 0 || (overflow == 0 && n < 0)) {
            Refuse(name + ": " + what + " " + Shown(v) + " is negative", name);
        }
        if (overflow > 0 || n > 2147483647) {
            Refuse(name + ": " + what + " " + Shown(v) + " is out of range", name);
        }
        return static_cast<std::int64_t>(n);
    }
    double f = PyFloat_Check(v.ptr()) ? PyFloat_AS_DOUBLE(v.ptr()) : PyLong_AsDouble(v.ptr());
    if (PyErr_Occurred() != nullptr) {
        // An int beyond a double's range: far above the limit either way.
        PyErr_Clear();
        int overflow = 0;
        PyLong_AsLongLongAndOverflow(v.ptr(), &overflow);
        f = overflow < 0 ? -HUGE_VAL : HUGE_VAL;
    } else if (!std::isfinite(f)) {
        Refuse(name + ": " + Shown(v) + " is not a number of MHz", name);
    }
    if (f < 0) {
        Refuse(name + ": " + Shown(v) + " MHz is negative", name);
    }
    if (f * 1e6 > static_cast<double>(kMaxSearchHz)) {
        Refuse(name + ": " + Shown(v) + " MHz is above the limit of " +
                   std::to_string(kMaxSearchHz / 1'000'000) + " MHz",
               name);
    }
    return std::llround(f * 1e6);
}

namespace {

// The helper threads of one find_many call, started once for all its
// batches: a thread started while memory is plentiful makes its
// thread-local state then, and never in a later batch, when the answers
// held may fill the memory and glibc would end the process for it.
class Crew {
  public:
    explicit Crew(std::size_t helpers) { started_ = pool_.Start(helpers, loop_); }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;
    ~Crew() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        try {
            pool_.Join();
        } catch (...) {
            // Every failure of a job was thrown by Run already.
        }
    }

    // Runs `job` on every helper and on this thread; returns when all are
    // done, throwing the first exception one of them threw.
    void Run(const std::function<void()>& job) {
        {
            const std::lock_guard lock(mutex_);
            job_ = &job;
            busy_ = started_;
            failure_ = nullptr;
            ++generation_;
        }
        wake_.notify_all();
        Do(job);
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return busy_ == 0; });
        if (failure_) {
            std::rethrow_exception(std::exchange(failure_, nullptr));
        }
    }

  private:
    void Do(const std::function<void()>& job) {
        try {
            job();
        } catch (...) {
            const std::lock_guard lock(mutex_);
            failure_ = failure_ ? failure_ : std::current_exception();
        }
    }
    void Loop() {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return done_ || generation_ != seen; });
            if (done_) {
                return;
            }
            seen = generation_;
            const std::function<void()>* job = job_;
            lock.unlock();
            Do(*job);
            lock.lock();
            if (--busy_ == 0) {
                idle_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    const std::function<void()>* job_ = nullptr;
    std::uint64_t generation_ = 0;
    std::size_t busy_ = 0, started_ = 0;
    bool done_ = false;
    std::exception_ptr failure_;
    const std::function<void()> loop_ = [this] { Loop(); };
    WorkerThreads pool_;  // last: its threads start once the rest is made
};

py::list FindMany(py::handle values, const std::string& kind, double toleranceKhz,
                  const std::string& tables) {
    // This thread's runtime state for exceptions, made while memory is
    // there: a first bad_alloc would otherwise need memory to be thrown.
    static_cast<void>(std::uncaught_exceptions());
    const auto numberKind = NumberKindOfWord(kind);
    if (!numberKind) {
        throw py::value_error("kind takes " + NumberKindWords() + ", not \"" + kind + "\"");
    }
    if (!(toleranceKhz >= 0 && toleranceKhz <= kMaxToleranceKhz)) {
        throw py::value_error("tolerance_khz takes 0 to 100000 kHz");
    }
    SearchFilters filters;
    if (tables == "classic") {
        filters.catalogues = {true, false};
    } else if (tables == "3gpp") {
        filters.catalogues = {false, true};
    } else if (tables != "all") {
        throw py::value_error("tables takes classic, 3gpp or all, not \"" + tables + "\"");
    }
    const bool mhz = *numberKind == NumberKind::Mhz;
    const auto toleranceHz = static_cast<std::int64_t>(std::llround(toleranceKhz * 1000));
    // Each band's name and each link word made a Python string once.
    std::unordered_map<const void*, py::str> names;
    const auto name = [&names](const void* key, const char* text, std::size_t size) -> py::object {
        auto it = names.find(key);
        if (it == names.end()) {
            it =
                names
                    .emplace(key, py::reinterpret_borrow<py::str>(Owned(PyUnicode_FromStringAndSize(
                                      text, static_cast<Py_ssize_t>(size)))))
                    .first;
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
    const auto held = py::reinterpret_steal<py::object>(iterator);
    constexpr std::size_t kBatch = 65'536;
    const std::size_t workers = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 16);
    std::optional<Crew> crew;  // started with the first batch that needs it
    py::list out;
    std::vector<std::int64_t> asked;
    std::vector<std::vector<Compact>> found;
    for (bool more = true; more;) {
        asked.clear();
        while (asked.size() < kBatch) {
            const auto item = py::reinterpret_steal<py::object>(PyIter_Next(iterator));
            if (!item) {
                if (PyErr_Occurred() != nullptr) {
                    throw py::error_already_set();
                }
                more = false;
                break;
            }
            asked.push_back(ValueOf(item, *numberKind,
                                    "values[" + std::to_string(py::len(out) + asked.size()) + "]"));
        }
        found.assign(asked.size(), {});
        const std::size_t count = asked.size();
        const std::size_t per = (count + workers - 1) / workers;
        if (!crew && count > per) {
            // Every band built first, so the workers build nothing.
            tgpp::Bands();
            crew.emplace(std::min<std::size_t>(workers - 1, (count + per - 1) / per - 1));
        }
        // Each worker takes the next slice left; the calling thread works
        // too, so the batch is answered however few threads started.
        std::atomic<std::size_t> nextSlice{0};
        const std::function<void()> work = [&] {
            for (std::size_t w = nextSlice++; w * per < count; w = nextSlice++) {
                const std::size_t end = std::min(count, (w + 1) * per);
                for (std::size_t i = w * per; i < end; ++i) {
                    const SearchAnswer a = mhz ? SearchFrequency(asked[i], toleranceHz, filters)
                                               : SearchChannel(*numberKind, asked[i], filters);
                    found[i].reserve(a.hits.size());
                    for (const Hit& h : a.hits) {
                        found[i].push_back(CompactOf(h));
                    }
                }
            }
        };
        {
            py::gil_scoped_release unlocked;
            if (crew) {
                crew->Run(work);  // a worker's bad_alloc is MemoryError, as this thread's
            } else {
                work();
            }
        }
        // Made with the C API: a failed allocation is Python's MemoryError
        // as it stands, not a RuntimeError of pybind11's.
        for (const std::vector<Compact>& compact : found) {
            const py::object hits = Owned(PyList_New(static_cast<Py_ssize_t>(compact.size())));
            for (std::size_t k = 0; k < compact.size(); ++k) {
                const Compact& c = compact[k];
                const auto hz = [](const std::optional<std::int64_t>& v) {
                    return v ? Owned(PyLong_FromLongLong(*v)) : py::object(py::none());
                };
                const py::object fields[] = {
                    name(c.band, c.band->data(), c.band->size()),
                    name(c.link, c.link, std::char_traits<char>::length(c.link)),
                    Owned(PyLong_FromLongLong(c.channel)), hz(c.dlHz), hz(c.ulHz)};
                const py::object tuple = Owned(PyTuple_New(std::size(fields)));
                for (std::size_t f = 0; f < std::size(fields); ++f) {
                    PyTuple_SET_ITEM(tuple.ptr(), f, fields[f].inc_ref().ptr());
                }
                PyList_SET_ITEM(hits.ptr(), k, tuple.inc_ref().ptr());
            }
            if (PyList_Append(out.ptr(), hits.ptr()) != 0) {
                throw py::error_already_set();
            }
        }
        // Ctrl+C between batches: KeyboardInterrupt, whatever the iterable.
        if (PyErr_CheckSignals() != 0) {
            throw py::error_already_set();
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
    m.def(
        "find_value",
        [](py::handle value, const std::string& kind, const std::string& name) {
            const auto numberKind = NumberKindOfWord(kind);
            if (!numberKind) {
                throw py::value_error("kind takes " + NumberKindWords() + ", not \"" + kind + "\"");
            }
            return ValueOf(value, *numberKind, name);
        },
        py::arg("value"), py::arg("kind"), py::arg("name"),
        "A value as find reads it (whole hertz for mhz, else the channel), or the refusal "
        "find_many and find share.");
    // For tests: thread starts from the nth on fail, as on a machine out of threads.
    m.def("_fail_thread_starts_after", &FailThreadStartsAfter, py::arg("n"));
}

}  // namespace tessmark::python
