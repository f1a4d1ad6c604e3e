// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Planner's carrier given three ways, and drawn in time. By its
// centre (Plan); by the RRC values a gNB configuration holds
// (absoluteFrequencyPointA, carrierBandwidth and offsetToCarrier, and the
// block's absoluteFrequencySSB, offsetToPointA, k_SSB and
// controlResourceSetZero, each checked against the carrier); or by what a
// cell broadcasts (absoluteFrequencySSB or its GSCN, k_SSB,
// offsetToPointA, subCarrierSpacingCommon and pdcch-ConfigSIB1). Then the
// frame: the TDD pattern, the burst of the chosen block and SIB1's
// occasions. Each way answers what `carrier` answers for the same values,
// and names that command.
//
// One request walked through: n78 by its RRC values, 30 kHz, point A
// 633390, N_RB 273 and absoluteFrequencySSB 635040 ->
// PlaceCarrier({pointA 633390, nRb 273}) places the carrier;
// CheckConfiguration judges the block at 635040; FrameOf lays out the
// window's TDD pattern (5 ms, DDDDDDDSUU by default), that block's burst
// and, with pdcch-ConfigSIB1 164, SIB1 in slots 10 and 11 of even frames.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/planner/carrier_planner.h"
#include "engine/tgpp/tgpp_broadcast.h"
#include "engine/timing/carrier_time.h"
#include "engine/timing/lte_tdd.h"

namespace tessmark::planner {

enum class Way { Centre, RrcValues, Broadcast };

// The RRC values as typed (empty: not given). The SCS, offsetToCarrier and
// subCarrierSpacingCommon are the Inputs'.
struct RrcInputs {
    std::string pointA;  // absoluteFrequencyPointA, an NR-ARFCN
    std::string nRb;     // carrierBandwidth
    std::string ssbArfcn, offsetToPointA, kSsb, coreset0;
};

// What a cell broadcasts, as typed; subCarrierSpacingCommon is the Inputs'
// and pdcch-ConfigSIB1 the frame's.
struct BroadcastInputs {
    std::string ssb;  // absoluteFrequencySSB, or the block's GSCN
    bool byGscn = false;
    std::optional<int> ssbScsKhz;  // none: the band's only one
    std::string kSsb, offsetToPointA;
};

// The frame's inputs: an NR TDD band's patterns, an E-UTRA TDD band's
// configuration, the burst and SIB1's PDCCH.
struct FrameRequest {
    std::optional<int> tddScsKhz;  // referenceSubcarrierSpacing; none: the carrier's
    timing::TddPattern pattern1{5000, 7, 6, 2, 4};
    std::optional<timing::TddPattern> pattern2;
    timing::LteTddConfig lte{2, 7};
    std::string ssbPositions;  // binary digits; empty: every candidate
    int ssbPeriodMs = timing::kDefaultSsbPeriodMs;
    // 0 to 255; empty: searchSpaceZero beside the CORESET#0 chosen (or the
    // RRC values' controlResourceSetZero).
    std::string pdcchConfigSib1;
    std::string searchSpaceZero = "0";
};

struct ConfiguredAnswer {
    Way way = Way::Centre;
    // The band, its choices and the carrier placed (none by a broadcast);
    // `plan.refusal` names the input at fault and `plan.status` says why.
    Answer plan;
    std::optional<tgpp::ConfigGiven> given;  // the block's RRC values given
    std::optional<tgpp::ConfigCheck> check;  // and their verdicts
    std::optional<tgpp::BroadcastGiven> broadcast;
    std::optional<tgpp::BroadcastCell> cell;
};

ConfiguredAnswer PlanConfigured(Way way, const Inputs& in, const RrcInputs& rrc,
                                const BroadcastInputs& cast, const FrameRequest& frame);

struct FrameAnswer {
    timing::CarrierTimeRequest request;       // as read: what Copy configuration writes
    bool sib1Given = false;                   // pdcch-ConfigSIB1 typed (else searchSpaceZero)
    std::optional<timing::CarrierTime> time;  // an NR carrier's or cell's
    std::optional<timing::LteTddLayout> lte;  // an E-UTRA TDD carrier's
    std::optional<Refusal> refusal;           // a frame input at fault
    std::vector<std::string> faults;          // what falls on uplink, and the rest
};

// The frame of a configured answer, with the burst of `chosen` (the block
// selected; none: the check's, else the lowest usable) and SIB1 searched in
// `chosenCoreset0` where no controlResourceSetZero is given.
FrameAnswer FrameOf(const ConfiguredAnswer& answer, const FrameRequest& frame,
                    const tgpp::SsbPosition* chosen, const tgpp::Coreset0Fit* chosenCoreset0);

// The spacings a frame is drawn at: its slots' (the TDD pattern's
// reference SCS, else the carrier's, else the cell's subCarrierSpacingCommon),
// its blocks', SIB1's PDCCH's (the block's subCarrierSpacingCommon), and
// whether it is counted in E-UTRA's subframes of 1 ms at 15 kHz. None where
// there is no carrier to draw.
struct FrameScale {
    int slotScsKhz = 0;
    int ssbScsKhz = 0;
    int pdcchScsKhz = 0;
    bool subframes = false;
};
std::optional<FrameScale> ScaleOf(const ConfiguredAnswer& answer, const FrameAnswer& frame);

// The command line that prints the same answer, without the program's name
// or the form: "carrier n78 --scs 30 --point-a 633390 --nrb 273 --period 5
// ...". The burst and SIB1 options follow the frame's request.
std::vector<std::string> ConfiguredCommand(const ConfiguredAnswer& answer,
                                           const FrameAnswer& frame);

}  // namespace tessmark::planner
