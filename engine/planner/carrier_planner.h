// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Planner's question, without a window: a band as typed, the
// SCS, a channel bandwidth as typed, the centre (a channel number or MHz),
// subCarrierSpacingCommon and offsetToCarrier. It reads them, offers the
// SCS and bandwidth choices the band has (marking those no source, or only
// one source, confirms), places the carrier with the carrier engine and says
// in one status line what is wrong and the nearest valid choice.
//
// One edit: the window passes every input to Plan; the answer holds the
// band's choices, the request it made and the carrier's geometry (or the
// input refused and why), which the window draws, tabulates and writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tgpp/tgpp_carrier.h"

namespace tessmark::planner {

// The inputs as the window holds them.
struct Inputs {
    std::string band;                    // "n78", "B3", "NR Band n78"
    std::optional<int> scsKhz;           // NR; none: the band's default for the bandwidth
    std::string bandwidthMhz;            // "100", "1.4" or "1,4" as typed
    std::string centre;                  // a channel number, or MHz
    bool centreInMhz = false;            // the centre box holds MHz
    std::optional<int> scsCommonKhz;     // NR; none: the carrier's own where allowed
    int offsetToCarrier = 0;             // NR, in RBs of the carrier's SCS
    std::string decimalSeparator = ".";  // the locale's; a point is read too
};

// One entry of a choice list: an SCS or a bandwidth in kHz, and whether the
// tables confirm it (two sources or more).
struct Choice {
    std::int32_t khz = 0;
    bool verified = true;
};

struct Answer {
    const tgpp::Band* band = nullptr;
    std::vector<Choice> scs;         // NR: the SCS the band has; E-UTRA: 15 kHz alone
    std::vector<Choice> bandwidths;  // at the SCS asked (or the default)
    std::optional<tgpp::CarrierRequest> request;
    std::optional<tgpp::CarrierGeometry> carrier;
    std::optional<Refusal> refusal;  // the input at fault, if one is, and why
    std::optional<Input> Bad() const {
        return refusal ? std::optional<Input>(refusal->input) : std::nullopt;
    }
    std::string status;
};

// The NR and E-UTRA bands of the 3GPP tables, E-UTRA first, in table order.
std::vector<const tgpp::Band*> CarrierBands();

// The SCS a band offers: those it lists bandwidths at, or for a band no
// source gives bandwidths for 15, 30 and 60 kHz (FR1) or 60 and 120 kHz
// (FR2), unverified. E-UTRA: 15 kHz.
std::vector<Choice> ScsChoices(const tgpp::Band& band);
// The bandwidths a band offers at an SCS: those it lists (single-source
// ones unverified) and those no source says either way (unverified), in
// ascending order.
std::vector<Choice> BandwidthChoices(const tgpp::Band& band, int scsKhz);

Answer Plan(const Inputs& inputs);

// Where the centre keys go: + and - to the next centre above or below on
// the band's raster for the SCS at which the carrier fits, B and T to the
// lowest and highest such centre.
enum class Step { Up, Down, Lowest, Highest };
struct Centre {
    std::int32_t channel = 0;
    std::int64_t hz = 0;
};
// None when no centre fits, or none lies that way.
std::optional<Centre> StepCentre(const Answer& answer, Step step);

// The inputs a new band keeps, each snapped to the band's nearest valid one
// where it has none like it: an SCS it lists (else the command line's
// default for the bandwidth), the nearest bandwidth it lists at that SCS,
// and the centre that fits nearest the frequency the carrier had
// (`previousCentreHz`, or the middle of the band's centres), as a channel
// or in MHz as the inputs hold it. Inputs that already plan a valid
// carrier come back unchanged.
Inputs SnapToBand(const Inputs& inputs, std::optional<std::int64_t> previousCentreHz);

// The command line that prints the same carrier: "carrier n78 --bw 100
// --scs 30 --channel 636666" (without the program's name or the form).
std::vector<std::string> CarrierCommand(const tgpp::CarrierRequest& request);

}  // namespace tessmark::planner
