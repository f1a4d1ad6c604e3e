// SPDX-License-Identifier: GPL-3.0-or-later
// carrier in time: the options that ask for a burst other than every
// candidate every 20 ms, and for SIB1's PDCCH, read once into the
// engine's request.
#pragma once

#include "cli/args.h"
#include "cli/tdd_options.h"
#include "engine/timing/carrier_time.h"

namespace tessmark::cli {

// The options that ask for the carrier in time.
inline constexpr const char* kCarrierTimeOptions[] = {
    "--ssb-positions",    "--in-one-group",      "--group-presence", "--ssb-period",
    "--ssb-position-qcl", "--pdcch-config-sib1", "--search-space0",  "--tdd-scs",
    "--period",           "--dl-slots",          "--dl-symbols",     "--ul-slots",
    "--ul-symbols",       "--period2",           "--dl-slots2",      "--dl-symbols2",
    "--ul-slots2",        "--ul-symbols2"};

struct CarrierTimeAsk {
    timing::CarrierTimeRequest request;
    bool given = false;  // any of the options: CSV writes the time rows
    // The TDD pattern's reference SCS, where --tdd-scs gives it (else the
    // carrier's, once placed).
    std::optional<int> tddScsKhz;
};

// The options, each checked against its field; a pdcch-ConfigSIB1 and a
// --coreset0 that disagree are a usage error.
CarrierTimeAsk ReadCarrierTimeAsk(const Args& a);

}  // namespace tessmark::cli
