// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Finder's question, without a window: a typed line (a
// frequency, or a channel number of a chosen kind), a tolerance and the
// catalogues. It reads the line, asks the one search, and writes the status
// line and each hit's texts in the locale's decimals; the window shows them
// as they are, and its tests and random walk hold the table against them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/refusal.h"
#include "engine/search/search.h"

namespace tessmark::finder {

// The tolerance the finder starts with, as find's default.
inline constexpr double kDefaultToleranceKhz = 1.0;

// One row of the table. Every column is written one way: frequencies as
// exact decimals (with the locale's separator), rasters in kHz.
struct ResultRow {
    bool classic = true;
    std::string format;
    std::string band;
    std::string link;          // "DL", "UL", "TDD" or "SSB"
    std::int64_t channel = 0;  // the channel (GSCN for an SSB) on that link
    std::optional<std::int64_t> dlHz, ulHz;
    std::string dlText, ulText;
    std::optional<std::int64_t> duplexHz;  // DL - UL, signed
    std::string duplexText;
    std::int64_t offsetHz = 0;  // from the frequency asked for
    std::string offsetText;     // in kHz
    std::string raster;         // "100 kHz", "15, 30 kHz", "additional", "SCS 30 kHz, pattern C"
    std::string caveat;
    std::int64_t sortHz = 0;  // the frequency on the matched link
    // What a classic row needs to be set in the main window.
    const classic::BandRef* classicBand = nullptr;
    bool uplinkBox = false;
    std::int32_t boxChannel = 0;
    const tgpp::Band* tgppBand = nullptr;
};

// The search's hits; a table writes each row's texts (ResultOf) only when
// it shows the row, so a wide search of 30,000 rows costs the search alone.
struct Answer {
    std::vector<Hit> hits;
    std::string status;              // what the line says: a count, or what is wrong
    std::optional<Refusal> refusal;  // the line names nothing, and why
};

// The answer to a line of input. `decimalSeparator` is the locale's; a
// point is read too.
Answer Ask(std::string_view input, NumberKind kind, double toleranceKhz, Catalogues catalogues,
           std::string_view decimalSeparator);

// A hit as the table shows it, in the locale's decimals.
ResultRow ResultOf(const Hit& hit, std::string_view decimalSeparator);
std::vector<ResultRow> Results(const Answer& answer, std::string_view decimalSeparator);

// "E-UTRA Band 42 DL: nearest 42590 at 3500 MHz and 42591 at 3500.1 MHz"
std::string NearestText(const NearestPair& n, std::string_view decimalSeparator = ".");

}  // namespace tessmark::finder
