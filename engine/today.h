// SPDX-License-Identifier: GPL-3.0-or-later
// The 3GPP catalogue: today's E-UTRA, UTRA and NR bands, answered in whole
// hertz from the generated tables. Each link of a band is a set of channel
// progressions (a range with a step, or a list) with the arithmetic that
// turns a channel number into a frequency; rows, lookups and the search by
// frequency all work on those.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "band_plan.h"
#include "today_tables.h"

namespace tessmark::today {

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
};

struct Band {
    Format format = Format::Eutra;
    std::string name;       // "E-UTRA Band 28", "UTRA Band XIX", "NR Band n78"
    std::string shortName;  // "B28", "XIX", "n78"
    int number = 0;
    Duplex duplex = Duplex::Fdd;
    LinkPlan dl;
    LinkPlan ul;
    std::string caveat;                // empty, or why to treat the band with care
    std::vector<const NrSsbRow*> ssb;  // NR: its synchronization raster rows
    // The default duplex spacing, dl_low - ul_low (FDD).
    std::int64_t DuplexSpacingHz() const { return dl.lowHz - ul.lowHz; }
};

// All 176 bands: E-UTRA, UTRA and NR, each in table order. Built once, on
// first use; the classic window never asks.
const std::vector<Band>& Bands();
// A band by its name or a short form ("B28", "b28", "n78", "UTRA Band 19").
const Band* FindBand(std::string_view name);
// The band's channels as text: "DL: 0-599; UL: 18000-18599".
std::string ValidText(const Band& band);

// The frequency of NR-ARFCN n on the global raster, or none outside it.
std::optional<std::int64_t> NrArfcnHz(std::int32_t n);
// The SSB reference frequency of a GSCN, or none outside 2 to 26639.
std::optional<std::int64_t> GscnHz(std::int32_t gscn);

// One channel row of a band.
struct Row {
    const Band* band = nullptr;
    Link box = Link::Downlink;  // the link whose channel the row lists
    std::optional<std::int32_t> dlChan, ulChan;
    std::optional<std::int64_t> dlHz, ulHz;
    bool tdd = false;
    std::array<int, 2> rasters{};  // NR: the rasters the channel lies on, ascending
    int rasterCount = 0;
    bool additional = false;  // UTRA
    std::optional<std::int64_t> DuplexHz() const;
};

// Every row of a band: downlink rows, then uplink rows, channel ascending.
void ForEachRow(const Band& band, const std::function<void(const Row&)>& visit);
// The row of a channel of the link (the only link of an SDL or SUL band),
// or none with the reason in `whyNot`.
std::optional<Row> LookupRow(const Band& band, Link link, std::string_view typed,
                             std::string& whyNot);

// Rows with a carrier in [loHz, hiHz], as (row, the link that lies there).
struct Found {
    Row row;
    Link link;
};
std::vector<Found> FindRows(std::int64_t loHz, std::int64_t hiHz);

// An SSB position of an NR band.
struct SsbHit {
    const Band* band;
    std::int32_t gscn;
    std::int64_t ssbHz;
    int scsKhz;
    char pattern;
};
std::vector<SsbHit> FindSsb(std::int64_t loHz, std::int64_t hiHz);
std::vector<SsbHit> SsbOfGscn(std::int32_t gscn);

// For a band link whose range holds a frequency: its nearest channels below
// and above (channel, hertz).
struct Nearest {
    const Band* band;
    Link link;
    std::optional<std::pair<std::int32_t, std::int64_t>> below, above;
};
std::vector<Nearest> NearestChannels(std::int64_t hz);

}  // namespace tessmark::today
