// SPDX-License-Identifier: GPL-3.0-or-later
// The 3GPP catalogue's bands: the E-UTRA, UTRA and NR bands of the generated
// tables, in whole hertz. Each link of a band is a set of channel
// progressions (a range with a step, or a list) with the arithmetic that
// turns a channel number into a frequency; rows, lookups and the search by
// frequency all work on those.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/link.h"
#include "engine/tgpp/tgpp_tables.h"

namespace tessmark::tgpp {

enum class Format { Eutra, Utra, Nr };
std::string_view FormatName(Format format);  // "E-UTRA", "UTRA", "NR"
std::string_view DuplexName(Duplex duplex);  // "FDD", "TDD", "SDL", "SUL"

// How a progression turns channel N into hertz.
struct Arithmetic {
    bool nrGlobal = false;  // the NR global raster (piecewise)
    std::int64_t baseHz = 0;
    std::int32_t origin = 0;
    std::int64_t stepHz = 0;  // F = baseHz + stepHz (N - origin)
};

// Channels first, first + step, ..., last, or the listed ones.
struct Progression {
    std::int32_t first = 0;
    std::int32_t step = 1;
    std::int32_t last = -1;
    std::vector<std::int32_t> list;  // explicit channels, when not empty
    Arithmetic arithmetic;
    int rasterKhz = 0;        // NR: the channel raster
    bool additional = false;  // UTRA: additional channels
    bool Holds(std::int32_t n) const;
};

struct LinkPlan {
    bool present = false;
    std::int64_t lowHz = 0;
    std::int64_t highHz = 0;
    std::vector<Progression> progressions;
    bool Covers(std::int64_t hz) const { return present && hz >= lowHz && hz <= highHz; }
};

struct Band {
    Format format = Format::Eutra;
    std::string name;       // "E-UTRA Band 28", "UTRA Band XIX", "NR Band n78"
    std::string shortName;  // "B28", "XIX", "n78"
    int number = 0;
    Duplex duplex = Duplex::Fdd;
    FrequencyRange fr = FrequencyRange::Fr1;  // NR
    LinkPlan dl;
    LinkPlan ul;
    std::string caveat;                // empty, or why to treat the band with care
    std::vector<const NrSsbRow*> ssb;  // NR: its synchronization raster rows
    // The default duplex spacing, dl_low - ul_low (FDD).
    std::int64_t DuplexSpacingHz() const { return dl.lowHz - ul.lowHz; }
    const LinkPlan& Plan(Link link) const { return IsDownlinkSide(link) ? dl : ul; }
    // The link its rows are listed for: TDD and SDL bands list the downlink,
    // SUL bands the uplink; FDD bands both, each as itself.
    Link RowLink(Link side) const;
};

// All 176 bands: E-UTRA, UTRA and NR, each in table order. Each band is
// built on first use, by this or by FindBand; the classic window never
// asks.
std::span<const Band> Bands();
// Every link of every band with its edges, in band order, read from the
// rows without building a band: a search by frequency finds the bands the
// frequency meets first, and builds only those. A TDD band is listed once,
// by its downlink: one carrier on both links.
struct BandLinkEdges {
    std::int64_t lowHz = 0, highHz = 0;
    std::size_t band = 0;  // its place in Bands()
    Link side = Link::Downlink;
};
std::span<const BandLinkEdges> LinkEdgesOfBands();
// The band at a place of Bands(), built on first use like the others.
const Band& BandAt(std::size_t place);
// A band by its name or a short form ("B28", "b28", "n78", "UTRA Band 19").
const Band* FindBand(std::string_view name);
// The band's channels as text: "DL: 0-599; UL: 18000-18599".
std::string ValidText(const Band& band);

// The last NR-ARFCN of the global raster (3279165), from its table.
std::int32_t LastNrArfcn();
// The frequency of NR-ARFCN n on the global raster, or none outside it.
std::optional<std::int64_t> NrArfcnHz(std::int32_t n);
// The NR-ARFCN of a frequency on the global raster, or none off it.
std::optional<std::int32_t> NrArfcnOf(std::int64_t hz);

}  // namespace tessmark::tgpp
