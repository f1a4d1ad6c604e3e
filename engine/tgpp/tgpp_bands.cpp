// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tgpp/tgpp_bands.h"

#include <algorithm>
#include <charconv>

#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "engine/common/raster_math.h"

namespace tessmark::tgpp {

namespace {

Progression Range(std::int32_t first, std::int32_t step, std::int32_t last, Arithmetic a) {
    Progression p;
    p.first = first;
    p.step = step;
    p.last = last;
    p.arithmetic = a;
    return p;
}

std::vector<Band> BuildBands() {
    std::vector<Band> bands;
    bands.reserve(EutraRows().size() + UtraRows().size() + NrRows().size());
    for (const EutraRow& r : EutraRows()) {
        Band b;
        b.format = Format::Eutra;
        b.name = "E-UTRA Band " + std::to_string(r.band);
        b.shortName = "B" + std::to_string(r.band);
        b.number = r.band;
        b.duplex = r.duplex;
        b.dl = {true,
                r.dlLowHz,
                r.dlHighHz,
                {Range(r.nDlFirst, 1, r.nDlLast, {false, r.dlLowHz, r.nOffsDl, kEarfcnStepHz})}};
        if (r.hasUl) {
            b.ul = {
                true,
                r.ulLowHz,
                r.ulHighHz,
                {Range(r.nUlFirst, 1, r.nUlLast, {false, r.ulLowHz, r.nOffsUl, kEarfcnStepHz})}};
        }
        b.caveat = std::string(r.caveat);
        bands.push_back(std::move(b));
    }
    for (const UtraRow& r : UtraRows()) {
        Band b;
        b.format = Format::Utra;
        b.name = "UTRA Band " + std::string(r.roman);
        b.shortName = std::string(r.roman);
        b.number = r.band;
        b.duplex = r.hasUl ? Duplex::Fdd : Duplex::Sdl;
        const auto link = [](std::int64_t low, std::int64_t high, std::int32_t first,
                             std::int32_t last, std::int64_t offset, std::int64_t addOffset,
                             std::span<const std::int32_t> add) {
            LinkPlan plan{
                true, low, high, {Range(first, 1, last, {false, offset, 0, kUarfcnStepHz})}};
            if (!add.empty()) {
                Progression extra;
                extra.list.assign(add.begin(), add.end());
                extra.arithmetic = {false, addOffset, 0, kUarfcnStepHz};
                extra.additional = true;
                plan.progressions.push_back(std::move(extra));
            }
            return plan;
        };
        b.dl = link(r.dlLowHz, r.dlHighHz, r.nDlFirst, r.nDlLast, r.dlOffsetHz, r.addDlOffsetHz,
                    r.addDl);
        if (r.hasUl) {
            b.ul = link(r.ulLowHz, r.ulHighHz, r.nUlFirst, r.nUlLast, r.ulOffsetHz, r.addUlOffsetHz,
                        r.addUl);
        }
        b.caveat = std::string(r.caveat);
        bands.push_back(std::move(b));
    }
    for (const NrRow& r : NrRows()) {
        if (bands.back().format != Format::Nr || bands.back().shortName != r.band) {
            Band b;
            b.format = Format::Nr;
            b.name = "NR Band " + std::string(r.band);
            b.shortName = std::string(r.band);
            b.number = r.number;
            b.duplex = r.duplex;
            b.fr = r.fr;
            b.dl = {r.hasDl, r.dlLowHz, r.dlHighHz, {}};
            b.ul = {r.hasUl, r.ulLowHz, r.ulHighHz, {}};
            bands.push_back(std::move(b));
        }
        Band& b = bands.back();
        const Arithmetic global{true, 0, 0, 0};
        if (r.hasDl) {
            b.dl.progressions.push_back(Range(r.dlFirst, r.dlStep, r.dlLast, global));
            b.dl.progressions.back().rasterKhz = r.rasterKhz;
        }
        if (r.hasUl) {
            b.ul.progressions.push_back(Range(r.ulFirst, r.ulStep, r.ulLast, global));
            b.ul.progressions.back().rasterKhz = r.rasterKhz;
        }
        if (b.caveat.empty()) {
            b.caveat = std::string(r.caveat);
        }
    }
    // Each synchronization raster row to its band. Both tables list the NR
    // bands in the same order, so the search for a row's band starts where
    // the last one was found.
    std::size_t at = 0;
    for (const NrSsbRow& s : NrSsbRows()) {
        for (std::size_t looked = 0; looked < bands.size();
             ++looked, at = (at + 1) % bands.size()) {
            Band& b = bands[at];
            if (b.format == Format::Nr && b.shortName == s.band) {
                b.ssb.push_back(&s);
                break;
            }
        }
    }
    for (Band& b : bands) {
        for (const NrSsbRow* s : b.ssb) {
            if (b.caveat.empty() && !s->caveat.empty()) {
                b.caveat = std::string(s->caveat) + " (synchronization raster)";
            }
        }
    }
    return bands;
}

}  // namespace

std::string_view FormatName(Format format) {
    switch (format) {
        case Format::Eutra:
            return "E-UTRA";
        case Format::Utra:
            return "UTRA";
        case Format::Nr:
            return "NR";
    }
    return "";
}

std::string_view DuplexName(Duplex duplex) {
    switch (duplex) {
        case Duplex::Fdd:
            return "FDD";
        case Duplex::Tdd:
            return "TDD";
        case Duplex::Sdl:
            return "SDL";
        case Duplex::Sul:
            return "SUL";
    }
    return "";
}

bool Progression::Holds(std::int32_t n) const {
    if (!list.empty()) {
        return std::find(list.begin(), list.end(), n) != list.end();
    }
    return OnRun(n, first, step, last);
}

Link Band::RowLink(Link side) const {
    switch (duplex) {
        case Duplex::Tdd:
            return Link::Tdd;
        case Duplex::Sdl:
            return Link::Sdl;
        case Duplex::Sul:
            return Link::Sul;
        case Duplex::Fdd:
            break;
    }
    return IsDownlinkSide(side) ? Link::Downlink : Link::Uplink;
}

const std::vector<Band>& Bands() {
    // Built once and kept to the end: a short command's exit need not
    // free two hundred bands.
    static const std::vector<Band>* const bands = new std::vector<Band>(BuildBands());
    return *bands;
}

namespace {

// "UTRA Band 1" names UTRA band I by its number.
bool NamesUtraNumber(std::string_view name, int number) {
    constexpr std::string_view kPrefix = "UTRA Band ";
    if (!name.starts_with(kPrefix)) {
        return false;
    }
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return name.substr(kPrefix.size()) == std::string_view(digits, end - digits);
}

}  // namespace

const Band* FindBand(std::string_view name) {
    for (const Band& b : Bands()) {
        if (b.name == name) {
            return &b;
        }
    }
    for (const Band& b : Bands()) {
        const bool match = b.format == Format::Utra ? NamesUtraNumber(name, b.number)
                                                    : SameIgnoringAsciiCase(name, b.shortName);
        if (match) {
            return &b;
        }
    }
    return nullptr;
}

std::string ValidText(const Band& band) {
    const auto link = [](const LinkPlan& plan) {
        std::string text;
        for (const Progression& p : plan.progressions) {
            text += text.empty() ? "" : ", ";
            if (!p.list.empty()) {
                text += "additional";
                for (const std::int32_t n : p.list) {
                    text += " " + ChannelText(n);
                }
                continue;
            }
            text += ChannelText(p.first) + "-" + ChannelText(p.last);
            if (p.step != 1) {
                text += " step " + std::to_string(p.step);
            }
            if (p.rasterKhz != 0) {
                text += " (" + std::to_string(p.rasterKhz) + " kHz)";
            }
        }
        return text;
    };
    switch (band.duplex) {
        case Duplex::Tdd:
            return "TDD: " + link(band.dl);
        case Duplex::Sdl:
            return "DL: " + link(band.dl);
        case Duplex::Sul:
            return "UL: " + link(band.ul);
        case Duplex::Fdd:
            break;
    }
    return "DL: " + link(band.dl) + "; UL: " + link(band.ul);
}

std::optional<std::int64_t> NrArfcnHz(std::int32_t n) {
    for (const NrGlobalRow& g : NrGlobalRows()) {
        if (n >= g.nFirst && n <= g.nLast) {
            return g.fRefOffsHz + g.deltaHz * (std::int64_t{n} - g.nRefOffs);
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> NrArfcnOf(std::int64_t hz) {
    for (const NrGlobalRow& g : NrGlobalRows()) {
        const std::int64_t steps = hz - g.fRefOffsHz;
        if (steps % g.deltaHz != 0) {
            continue;
        }
        const std::int64_t n = g.nRefOffs + steps / g.deltaHz;
        if (n >= g.nFirst && n <= g.nLast) {
            return static_cast<std::int32_t>(n);
        }
    }
    return std::nullopt;
}

}  // namespace tessmark::tgpp
