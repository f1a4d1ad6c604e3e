// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Finder's question, without a window: a typed frequency or
// channel number of a chosen kind, a tolerance and the catalogues, to every
// carrier (and SSB position) of both catalogues that answers it. The window
// shows these rows; its tests and random walk hold the table against them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"
#include "query.h"
#include "today.h"

namespace tessmark::finder {

// What the input line holds.
enum class Kind { Mhz, Earfcn, Uarfcn, NrArfcn, Gscn, ClassicChannel };
inline constexpr Kind kKinds[] = {Kind::Mhz,     Kind::Earfcn, Kind::Uarfcn,
                                  Kind::NrArfcn, Kind::Gscn,   Kind::ClassicChannel};
std::string_view KindName(Kind kind);  // "MHz", "EARFCN", ..., "Classic channel"

struct Catalogues {
    bool classic = true;
    bool today = true;
};

// One answer. Numbers are exact (hertz); texts are the readout's for a
// classic carrier and the shortest exact decimals for a 3GPP one.
struct Result {
    bool classic = true;
    std::string format;
    std::string band;
    std::string link;          // "DL", "UL" or "SSB"
    std::int64_t channel = 0;  // the channel (GSCN for an SSB) on that link
    std::optional<std::int64_t> dlHz, ulHz;
    std::string dlText, ulText;
    std::optional<std::int64_t> duplexHz;  // DL - UL, signed
    std::string raster;  // "100 kHz", "15, 30 kHz", "additional", "SCS 30 kHz, pattern C"
    std::string caveat;
    std::int64_t sortHz = 0;  // the frequency on the matched link
    // What a classic row needs to be set in the main window.
    const BandRef* classicBand = nullptr;
    bool uplinkBox = false;
    std::int32_t boxChannel = 0;
    const today::Band* todayBand = nullptr;
};

struct Answer {
    std::vector<Result> results;
    std::string status;  // what the line says: a count, or what is wrong
    bool inputBad = false;
};

// The answer to a line of input. `decimalSeparator` is the locale's; a
// point is read too.
Answer Ask(std::string_view input, Kind kind, double toleranceKhz, Catalogues catalogues,
           std::string_view decimalSeparator);

}  // namespace tessmark::finder
