// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry of an NR or E-UTRA carrier in its band, in whole hertz: its
// resource blocks and guard bands, point A, whether it sits on the band's
// channel raster and inside the band, its paired carrier, the SS/PBCH block
// positions of the synchronization raster inside it with offsetToPointA and
// k_SSB, and the CORESET#0 configurations that fit.
//
// One carrier walks: the band's channel bandwidths (with their caveats),
// N_RB and the guard band of the SCS and bandwidth, the edges from the
// centre, point A = centre - (6 N_RB + 12 offsetToCarrier) SCS, then for a
// downlink carrier every GSCN whose block lies inside the transmission
// bandwidth, each placed on the RB grid of subCarrierSpacingCommon counted
// from point A, and the CORESET#0 rows of the band's table for that block.
// tgpp_carrier.cpp holds it in that order: the band's data rules and the
// refusals, the NR and E-UTRA placing, the blocks and CORESET#0, and the
// check of given RRC values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/common/refusal.h"
#include "engine/tgpp/tgpp_bands.h"
#include "engine/tgpp/tgpp_carrier_tables.h"

namespace tessmark::tgpp {

// How a carrier is given: by its centre (a channel number or a frequency),
// or by the RRC values absoluteFrequencyPointA and N_RB.
struct CarrierRequest {
    const Band* band = nullptr;
    std::int32_t bwKhz = 0;               // the centre form's channel bandwidth
    std::optional<int> scsKhz;            // NR; default: the lowest that lists the bandwidth
    std::optional<int> scsCommonKhz;      // NR; default: the carrier's where allowed
    std::optional<std::int32_t> channel;  // NR-ARFCN or EARFCN of the centre
    std::optional<std::int64_t> centerHz;
    std::optional<std::int32_t> pointAArfcn;  // the RRC form
    int nRb = 0;                              // the RRC form
    int offsetToCarrier = 0;
    bool uplink = false;
    bool ssbPositions = true;  // false: the carrier alone, as a list of carriers wants
};

struct CarrierPartner {
    std::int32_t channel = 0;
    std::int64_t centerHz = 0, lowHz = 0, highHz = 0;
    std::optional<std::int32_t> pointAArfcn;  // NR, offsetToCarrier 0
    bool fits = false;
};

struct Coreset0Fit {
    const Coreset0Row* row = nullptr;
    // The row's offset as applied: the tables' negative offsets lie one RB
    // further when the block's k_SSB is above 0.
    int offsetRb = 0;
    std::optional<int> firstRb;  // from the carrier's first RB, in RBs of SCS_common
    std::int64_t lowHz = 0, highHz = 0;
};

struct SsbPosition {
    std::int32_t gscn = 0;
    std::int64_t ssbHz = 0;
    std::optional<std::int32_t> ssbArfcn;
    int ssbScsKhz = 0;
    char pattern = ' ';
    bool usable = false;
    // In RBs of 15 kHz (60 kHz in FR2) from point A: 64 bits, since a far
    // point A (a huge offsetToCarrier) puts it beyond any int.
    std::optional<std::int64_t> offsetToPointA;
    std::optional<int> kSsb;
    std::vector<Coreset0Fit> coreset0;
    // The blocks a burst of its case may send at the carrier's frequency
    // (none where no candidate row serves it).
    std::optional<int> lMax;
};

// One reason a carrier is not valid: what is wrong, and its text.
struct CarrierFault {
    enum class Kind { Raster, Bandwidth, Fit, Ssb };
    Kind kind;
    std::string text;         // the whole text, the nearest channels included
    std::string reason = {};  // a raster fault's text without them; else empty
    // A carrier given by its point A whose centre is off the raster: the
    // point A values either side that put it on (the text names them).
    std::vector<std::int32_t> pointAFixes = {};
    const std::string& Reason() const { return reason.empty() ? text : reason; }
};

// The one text of a carrier that leaves its band's link: "the carrier from
// 3300.01 to 3400.01 MHz leaves n78 (3300 - 3800 MHz)".
std::string LeavesBandText(std::int64_t lowHz, std::int64_t highHz, std::string_view band,
                           const LinkPlan& plan);

struct CarrierGeometry {
    const Band* band = nullptr;
    Link link = Link::Downlink;
    int scsKhz = 15;
    int scsCommonKhz = 15;
    std::int32_t bwKhz = 0;
    int nRb = 0;
    std::int64_t guardHz = 0;
    // false: an N_RB given in the RRC form that no table lists; bwKhz is then
    // its RBs' span with the minimum guard of the next larger listed width,
    // and a Bandwidth fault names the nearest standard ones.
    bool standardWidth = true;
    std::optional<std::int32_t> channel;
    std::int64_t centerHz = 0, lowHz = 0, highHz = 0, txLowHz = 0, txHighHz = 0;
    std::optional<std::int64_t> pointAHz;
    std::optional<std::int32_t> pointAArfcn;
    int offsetToCarrier = 0;
    bool onRaster = false;
    // A shared-spectrum band (n46, n96, n102) lists the centres it allows
    // for each bandwidth: whether this is one; none in every other band.
    std::optional<bool> allowedCentre;
    std::optional<bool> bwListed;  // none: no source covers it
    bool fits = false;
    std::optional<std::pair<std::int32_t, std::int32_t>> fitChannels;  // E-UTRA
    std::string caveat;
    std::optional<CarrierPartner> pair;
    std::optional<std::vector<SsbPosition>> ssb;  // none: an uplink carrier
    // Why the carrier is not valid, with the nearest valid choice; empty if
    // it is.
    std::vector<CarrierFault> faults;
    const CarrierFault* FaultOf(CarrierFault::Kind kind) const;
};

// A request that cannot be answered at all (no N_RB for the SCS and
// bandwidth, a centre off the global raster, a band of no NR or E-UTRA
// format, a value outside its RRC field) is refused, naming the input.

// The ranges of the RRC fields a carrier is given by (TS 38.331):
// offsetToCarrier and offsetToPointA count 0 to 2199 RBs, carrierBandwidth
// 1 to 275, k_SSB 0 to 31 in FR1 and 0 to 15 in FR2 (24 to 31 and 12 to 15
// say the block has no CORESET#0), controlResourceSetZero 0 to 15.
inline constexpr int kMaxOffsetToCarrier = 2199;
// The subcarrier spacings of NR's numerologies (TS 38.211 4.2).
inline constexpr int kNrScsKhz[] = {15, 30, 60, 120, 480, 960};
inline constexpr int kMaxOffsetToPointA = 2199;
inline constexpr int kMaxNrb = 275;
inline constexpr int kMaxKssbFr1 = 31;
inline constexpr int kMaxKssbFr2 = 15;
inline constexpr int kMaxCoreset0 = 15;
// The highest centre a carrier may be given at: the NR global raster's top.
inline constexpr std::int64_t kMaxCentreHz = 100'000'000'000;

// Why an NR request can be no carrier at all, if it cannot: an SCS of no
// numerology, a subCarrierSpacingCommon the band's range does not allow
// (ScsCommonChoices), offsetToCarrier or N_RB outside its field, a centre
// outside the global raster. Every door (the command line, the planner, a
// transmitter) is checked here.
std::optional<Refusal> NrRequestRefusal(const CarrierRequest& request);
// The subCarrierSpacingCommon values a carrier of the band may be given:
// 15 and 30 kHz in FR1, 60 and 120 in FR2-1, the blocks' SCSs in FR2-2.
std::vector<int> ScsCommonChoices(const Band& band);

// The carrier's geometry, or why not.
Result<CarrierGeometry> PlaceCarrier(const CarrierRequest& request);

// A configuration to check against a carrier: absoluteFrequencySSB (or the
// GSCN of the block), offsetToPointA, k_SSB and controlResourceSetZero, any
// of them given.
struct ConfigGiven {
    std::optional<std::int32_t> ssbArfcn;
    std::optional<std::int32_t> gscn;
    std::optional<int> offsetToPointA, kSsb, coreset0;
    // The block's SCS, where the configuration says it (an RRC
    // ssbSubcarrierSpacing): only blocks of that spacing are judged.
    std::optional<int> ssbScsKhz;
};
// One checked value: its JSON name, the value given, the consistent value
// (for coreset0 every index that fits), whether they agree, and the input
// it was given as (absoluteFrequencySSB and the GSCN both SsbFrequency).
struct CheckItem {
    std::string field;
    std::int64_t given = 0;
    std::vector<std::int64_t> want;
    bool ok = false;
    Input input = Input::SsbFrequency;
    // "offset_to_point_a 394 is inconsistent: want 116", for one not ok.
    std::string FaultText() const;
};
// The block the given values are checked against: the one absoluteFrequencySSB
// or the GSCN names (or the usable one nearest it); else the one that
// offsetToPointA and k_SSB together place, when both are given (none when
// they place no block of the band's raster inside the carrier, and `fault`
// says so); else the lowest usable position. An absoluteFrequencySSB off the
// raster is judged where it is, with `rasterFault` beside the values.
struct ConfigCheck {
    std::vector<CheckItem> items;
    std::optional<SsbPosition> block;  // gscn 0: an absoluteFrequencySSB off the raster
    std::string fault;                 // no block to judge by
    std::string rasterFault;           // the block judged is off the synchronization raster
};
ConfigCheck CheckConfiguration(const CarrierGeometry& carrier, const ConfigGiven& given);
// What the block `given` names keeps under each point A a raster fault of
// the carrier `q` places suggests: "; with absoluteFrequencySSB 433210
// they give offsetToPointA 80 and k_SSB 6, or 68 and 14". Empty where the
// fault suggests none or the block is given by no absoluteFrequencySSB.
std::string PointAFixBlockText(const CarrierRequest& q, const CarrierFault& fault,
                               const ConfigGiven& given);
// Whether each value given lies in its RRC field's range for the band's
// frequency range; the first that does not is refused as out of range.
std::optional<Refusal> ConfigGivenRefusal(const Band& band, const ConfigGiven& given);

// The CORESET#0 row controlResourceSetZero names for a block of the carrier
// (in the block's table for its SCS and subCarrierSpacingCommon), or none
// where the table has no such index.
const Coreset0Row* Coreset0RowOf(const CarrierGeometry& carrier, const SsbPosition& block,
                                 int index);
// The same for a band, a block SCS and a subCarrierSpacingCommon.
const Coreset0Row* Coreset0RowFor(const Band& band, int ssbScsKhz, int scsCommonKhz, int index);
// The subCarrierSpacingCommon a block of the carrier is placed with.
int BlockScsCommon(const CarrierGeometry& carrier, const SsbPosition& block);

// The SCS a carrier of that bandwidth gets by default in the band: the
// lowest that lists it, or 15 kHz in FR1 and 120 kHz in FR2 for a band no
// source gives bandwidths for.
std::optional<int> DefaultScs(const Band& band, std::int32_t bwKhz);
// Every centre channel on which a carrier of the request's bandwidth fits
// on its link, ascending, with the request's SCS.
Result<std::vector<std::int32_t>> FittingCentres(const CarrierRequest& request);
// The bandwidths the band lists at an SCS (NR) or at all (E-UTRA).
std::vector<std::int32_t> ListedBandwidthsKhz(const Band& band, int scsKhz);
bool IsFr2(const Band& band);

}  // namespace tessmark::tgpp
