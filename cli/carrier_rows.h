// SPDX-License-Identifier: GPL-3.0-or-later
// One calculation as a row of the command line's output.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calculator.h"
#include "headless_view.h"

namespace tessmark::cli {

// The command line calculates on a headless window, writing numbers with a
// point.
using Session = HeadlessCalculator;

struct CarrierRow {
    std::string format;
    std::string band;
    std::string box;  // "DL" or "UL"
    int index = 0;
    std::int32_t dlChan = 0;
    std::optional<std::int32_t> ulChan;  // only for paired formats
    double dlMhz = 0;
    double ulMhz = 0;
    std::string dlText;
    std::string ulText;
    double spacingKhz = 0;
    std::string spacingText;
    std::string duplexText;
    bool tdd = false;
};

// The row of the calculation that `session` just showed.
CarrierRow MakeRow(const Session& session, const FreqResult& result);

// Every channel of one band in list order from the downlink box, and for
// paired formats also from the uplink box unless `downlinkBoxOnly`.
std::vector<CarrierRow> DumpBand(const std::string& format, const std::string& band,
                                 bool downlinkBoxOnly = false);

}  // namespace tessmark::cli
