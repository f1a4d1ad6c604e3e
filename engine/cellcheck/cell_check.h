// SPDX-License-Identifier: GPL-3.0-or-later
// One cell of a gNB configuration, as a file gives it, judged value by
// value. A reader (an OAI file, a srsRAN file, RRC lines) fills a Cell with
// each value it finds, under the file's own key and at its line; JudgeCell
// places the carrier with the carrier engine, checks the block's values
// against it, the initial BWP, the uplink, the TDD pattern, the burst and
// SIB1, and answers one row per value judged. One request walked through:
//
//   RRC lines "absoluteFrequencyPointA: 633390", "carrierBandwidth: 273",
//   "subcarrierSpacing: kHz30", "absoluteFrequencySSB: 635040", ... ->
//   PlaceCarrier({n78, 30 kHz, point A 633390, 273 RBs}) places the
//   carrier; CheckConfiguration judges absoluteFrequencySSB on the raster
//   and offsetToPointA 116, k_SSB 18 against it: a row each, all ok.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tgpp/tgpp_bands.h"
#include "engine/timing/nr_tdd.h"

namespace tessmark::cellcheck {

// A value of the file: its key there, the line it is on (0: the syntax
// gives none), and for a value the file leaves out, why it is judged
// anyway ("absent: OAI's default 2").
struct Given {
    std::string key;
    std::int64_t value = 0;
    int line = 0;
    std::string absent;
};

struct GivenBits {
    std::string key;
    std::vector<bool> bits;  // block 0 first
    int line = 0;
    std::string absent;
};

struct GivenTdd {
    std::string key;  // the pattern's first key, where the rows point
    timing::NrTddConfig config;
    int line = 0;
    std::string absent;
};

struct Cell {
    std::string file;  // as named on the command line ("-": standard input)
    std::string name;  // where in the file: "gNBs[0].servingCellConfigCommon[0]"
    std::optional<Given> band;
    std::optional<Given> scsKhz;  // the carrier's subcarrierSpacing
    std::optional<Given> pointA, nRb, offsetToCarrier;
    std::optional<Given> scsCommonKhz;
    std::optional<Given> ssbArfcn, offsetToPointA, kSsb;
    std::optional<Given> ssbScsKhz;  // the block's SCS, where the file says it
    std::optional<Given> coreset0, searchSpaceZero;
    std::optional<Given> bwpRiv;  // the initial downlink BWP's locationAndBandwidth
    std::optional<Given> bwpScsKhz;
    std::optional<GivenBits> ssbPositions;
    std::optional<Given> ssbPeriodMs;
    std::optional<GivenTdd> tdd;
    // A carrier given by its centre and width (srsRAN's dl_arfcn and
    // channel_bandwidth_MHz) in place of point A: the block, and CORESET#0
    // where not given, are the configuration's own pick.
    std::optional<Given> centreArfcn, bandwidthMhz;
    // Which blocks the gNB sends when the file cannot say: block 0 alone,
    // as this reason says (else every candidate of the block's L_max).
    std::string firstBlockOnly;
    // An FDD band's uplink carrier. A missing point A puts the uplink on
    // the downlink's (`ulPointA` absent with its `absent` reason set).
    std::optional<Given> ulPointA, ulNRb, ulOffsetToCarrier, ulScsKhz;
    std::optional<Given> ulBand, ulBwpRiv;  // and its initial BWP's locationAndBandwidth
    // A key the cell needs and the file lacks, or one it cannot read: a
    // row each, judged false.
    std::vector<Given> missing;
    // A value outside its field's range (its `absent` says the range): a
    // fault row each, and the cell is judged no further, since nothing may
    // be worked out from a value its field cannot hold.
    std::vector<Given> outOfRange;
    // What the file holds that is not judged, and why: a row each, ok.
    std::vector<Given> notes;
};

// One judged value: the file's key, the value given (empty: the file does
// not give it and the reader picks it), what it should be, and why.
struct Row {
    std::string file;
    int line = 0;
    std::string cell;
    std::string field;
    std::string given;
    std::string want;
    bool ok = false;
    std::string why;
};

std::vector<Row> JudgeCell(const Cell& cell);

// locationAndBandwidth as a start and a length in RBs, over 275 RBs.
struct BwpExtent {
    int start = 0;
    int length = 0;
};
BwpExtent BwpOfRiv(std::int64_t riv);

}  // namespace tessmark::cellcheck
