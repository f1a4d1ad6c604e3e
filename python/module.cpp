// SPDX-License-Identifier: GPL-3.0-or-later
// The extension tessmark._core. A call from Python takes one of three ways:
//   - tessmark.nrarfcn's hot functions and find_many answer here, from the
//     engine, with no Python frame between (nr_compat, find_many);
//   - the rest of tessmark.nrarfcn reads the band tables this module lends
//     it (nr_bands, eutra_bands) and asks eutra_channel and gscn_hz;
//   - tessmark.find, calc, carrier, tdd, interference and bands run the
//     command line's own command in this process (run) and read its JSON,
//     so that a dict holds exactly what --json prints.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/args.h"
#include "cli/cli.h"
#include "engine/tgpp/tgpp_bands.h"
#include "engine/tgpp/tgpp_progressions.h"
#include "engine/tgpp/tgpp_sync_raster.h"
#include "python/find_many.h"
#include "python/nr_compat.h"

namespace tessmark::python {

namespace py = pybind11;

namespace {

// The keyword argument of the tessmark functions that gives an input the
// engine refuses; "centre" and "ssb" are whichever of their forms was given.
const char* KeywordOf(Input input) {
    switch (input) {
        case Input::Band:
            return "band";
        case Input::Scs:
            return "scs";
        case Input::Bandwidth:
            return "bw_mhz";
        case Input::Centre:
            return "centre";
        case Input::ScsCommon:
            return "scs_common";
        case Input::OffsetToCarrier:
            return "offset_to_carrier";
        case Input::OffsetToPointA:
            return "offset_to_point_a";
        case Input::Kssb:
            return "kssb";
        case Input::Coreset0:
            return "coreset0";
        case Input::Transmitter:
            return "transmitters";
        case Input::Tolerance:
            return "tolerance_khz";
        case Input::TddPeriod:
            return "period_ms";
        case Input::TddDlSlots:
            return "dl_slots";
        case Input::TddDlSymbols:
            return "dl_symbols";
        case Input::TddUlSlots:
            return "ul_slots";
        case Input::TddUlSymbols:
            return "ul_symbols";
        case Input::TddPeriod2:
            return "period2_ms";
        case Input::TddDlSlots2:
            return "dl_slots2";
        case Input::TddDlSymbols2:
            return "dl_symbols2";
        case Input::TddUlSlots2:
            return "ul_slots2";
        case Input::TddUlSymbols2:
            return "ul_symbols2";
        case Input::SubframeAssignment:
            return "subframe_assignment";
        case Input::SpecialSubframe:
            return "special_subframe";
        case Input::SrsUpPtsAdd:
            return "srs_uppts_add";
        case Input::SsbPositions:
            return "ssb_positions";
        case Input::SsbPeriod:
            return "ssb_period";
        case Input::PdcchConfigSib1:
            return "pdcch_config_sib1";
        case Input::SearchSpaceZero:
            return "search_space0";
        case Input::SsbFrequency:
            return "ssb";
    }
    return "centre";
}

// A command line run in this process: its status, standard output,
// standard error and the keyword of the input a refusal named (or None).
// The engine's work runs without the interpreter's lock.
py::tuple Run(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    int status = 0;
    std::optional<Input> refused;
    {
        py::gil_scoped_release unlocked;
        status = cli::RunCli(args, in, out, err);
        refused = cli::LastRefusedInput();
    }
    return py::make_tuple(status, py::bytes(out.str()), py::bytes(err.str()),
                          refused ? py::object(py::str(KeywordOf(*refused))) : py::none());
}

py::object Range(const tgpp::LinkPlan& plan) {
    if (!plan.present || plan.progressions.empty()) {
        return py::none();
    }
    std::int32_t first = plan.progressions.front().first, last = first;
    for (const tgpp::Progression& p : plan.progressions) {
        if (!p.list.empty()) {
            first = std::min(first, *std::min_element(p.list.begin(), p.list.end()));
            last = std::max(last, *std::max_element(p.list.begin(), p.list.end()));
        } else {
            first = std::min(first, p.first);
            last = std::max(last, p.last);
        }
    }
    return py::make_tuple(first, last);
}

py::object Edges(const tgpp::LinkPlan& plan) {
    return plan.present ? py::object(py::make_tuple(plan.lowHz, plan.highHz)) : py::none();
}

// Every band of a format by ascending number: a dict of its name, duplex
// mode, links' edges in hertz and channel ranges, and for NR its
// synchronization raster (the range, or the listed GSCNs of a band of
// shared spectrum).
py::list BandsOf(tgpp::Format format) {
    std::vector<const tgpp::Band*> bands;
    for (const tgpp::Band& b : tgpp::Bands()) {
        if (b.format == format) {
            bands.push_back(&b);
        }
    }
    std::stable_sort(bands.begin(), bands.end(),
                     [](const auto* a, const auto* b) { return a->number < b->number; });
    py::list out;
    for (const tgpp::Band* b : bands) {
        py::dict d;
        d["name"] = b->shortName;
        d["number"] = b->number;
        d["duplex"] = std::string(tgpp::DuplexName(b->duplex));
        d["dl_hz"] = Edges(b->dl);
        d["ul_hz"] = Edges(b->ul);
        d["dl_channels"] = Range(b->dl);
        d["ul_channels"] = Range(b->ul);
        d["caveat"] = b->caveat;
        std::vector<std::int32_t> listed;
        std::int32_t first = 0, last = 0;
        for (const tgpp::NrSsbRow* row : b->ssb) {
            if (!row->gscnList.empty()) {
                listed.insert(listed.end(), row->gscnList.begin(), row->gscnList.end());
                continue;
            }
            first = first == 0 ? row->gscnFirst : std::min(first, row->gscnFirst);
            last = std::max(last, row->gscnLast);
        }
        std::sort(listed.begin(), listed.end());
        listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
        d["gscn_list"] = listed;
        d["gscn_range"] = !listed.empty()
                              ? py::object(py::make_tuple(listed.front(), listed.back()))
                          : last > 0 ? py::object(py::make_tuple(first, last))
                                     : py::none();
        out.append(d);
    }
    return out;
}

// Every E-UTRA band link whose channels hold EARFCN n: (band number, "dl"
// or "ul", hertz).
py::list EutraChannel(std::int64_t n) {
    py::list out;
    if (n < 0 || n > 1'000'000) {
        return out;
    }
    const auto channel = static_cast<std::int32_t>(n);
    for (const tgpp::Band& b : tgpp::Bands()) {
        if (b.format != tgpp::Format::Eutra) {
            continue;
        }
        for (const auto& [plan, link] : {std::pair{&b.dl, "dl"}, std::pair{&b.ul, "ul"}}) {
            for (const tgpp::Progression& p : plan->progressions) {
                if (plan->present && p.Holds(channel)) {
                    out.append(py::make_tuple(b.number, link, tgpp::ChannelHz(p, channel)));
                }
            }
        }
    }
    return out;
}

// Every E-UTRA channel at exactly `hz` on either link: (band number,
// EARFCN), as a channel's own frequency is its whole-hertz one.
py::list EutraChannelsAt(std::int64_t hz) {
    py::list out;
    for (const tgpp::Band& b : tgpp::Bands()) {
        if (b.format != tgpp::Format::Eutra) {
            continue;
        }
        for (const tgpp::LinkPlan* plan : {&b.dl, &b.ul}) {
            for (const tgpp::Progression& p : plan->progressions) {
                const tgpp::Arithmetic& a = p.arithmetic;
                if (!plan->present || a.stepHz <= 0 || (hz - a.baseHz) % a.stepHz != 0) {
                    continue;
                }
                const std::int64_t n = a.origin + (hz - a.baseHz) / a.stepHz;
                if (n >= 0 && n <= 1'000'000 && p.Holds(static_cast<std::int32_t>(n))) {
                    out.append(py::make_tuple(b.number, n));
                }
            }
        }
    }
    return out;
}

}  // namespace

}  // namespace tessmark::python

PYBIND11_MODULE(_core, m) {
    namespace py = pybind11;
    using namespace tessmark::python;
    m.doc() = "Tessmark's engine, compiled: see the tessmark package.";
    m.def("run", &Run, py::arg("args"), py::arg("input") = "",
          "Run a tessmark-cli command in this process: (status, stdout, stderr, refused "
          "keyword).");
    m.def(
        "nr_bands", [] { return BandsOf(tessmark::tgpp::Format::Nr); },
        "Every NR band, by ascending number.");
    m.def(
        "eutra_bands", [] { return BandsOf(tessmark::tgpp::Format::Eutra); },
        "Every E-UTRA band, by ascending number.");
    m.def("eutra_channel", &EutraChannel, py::arg("earfcn"),
          "Every E-UTRA band link holding an EARFCN: (band, 'dl' or 'ul', hz).");
    m.def(
        "gscn_hz",
        [](std::int64_t g) -> py::object {
            if (g < 0 || g > 1'000'000) {
                return py::none();
            }
            const auto hz = tessmark::tgpp::GscnHz(static_cast<std::int32_t>(g));
            return hz ? py::object(py::int_(*hz)) : py::none();
        },
        py::arg("gscn"), "The SS/PBCH reference frequency of a GSCN in hertz, or None.");
    m.def(
        "nr_arfcn_hz", [](std::int32_t n) { return tessmark::tgpp::NrArfcnHz(n).value_or(-1); },
        py::arg("nrarfcn"), "The frequency of an NR-ARFCN in hertz (-1 off the raster).");
    m.def("eutra_channels_at", &EutraChannelsAt, py::arg("hz"),
          "Every E-UTRA channel at exactly hz on either link: (band, earfcn).");
    m.def(
        "gscn_rows",
        [](const std::string& name) {
            py::list out;
            if (const tessmark::tgpp::Band* b = tessmark::tgpp::FindBand(name)) {
                for (const tessmark::tgpp::NrSsbRow* row : b->ssb) {
                    if (row->gscnList.empty()) {
                        out.append(py::make_tuple(row->gscnFirst, row->gscnStep, row->gscnLast));
                    }
                }
            }
            return out;
        },
        py::arg("band"), "An NR band's synchronization raster rows: (first, step, last).");
    AddNrCompat(m);
    AddFindMany(m);
}
