// SPDX-License-Identifier: GPL-3.0-or-later
// The parts the carrier's sources share, and no other module includes:
// texts of sizes and lists, the band's data rules (bandwidth rows, N_RB,
// subCarrierSpacingCommon, channel raster, shared-spectrum and one-channel
// centres), the SS/PBCH block placement, and the NR and E-UTRA placing.
//
// One NR carrier walks PlaceCarrier (tgpp_carrier.cpp) -> NrRequestRefusal
// (tgpp_carrier_rules.cpp) -> PlaceNr -> PointAHz, the raster and bandwidth
// rules -> SsbPositions and PlaceSsb (tgpp_ssb_positions.cpp); a check then
// walks CheckConfiguration (tgpp_carrier_check.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/common/number_text.h"
#include "engine/tgpp/tgpp_carrier.h"

namespace tessmark::tgpp::carrier {

// "5, 10 and 15 MHz"
std::string ListText(const std::vector<std::int32_t>& khz);
// "746668, 753332, 768000 and 791000"
std::string ChannelListText(std::span<const std::int32_t> channels);
void AddCaveat(std::string& caveat, const std::string& sentence);

const NrBandwidthRow* BandwidthRow(const Band& band, int scsKhz);
// A band no source gives channel bandwidths for.
bool NoBandwidthSource(const Band& band);
const NrTransmissionRow* Transmission(bool fr2, int scsKhz, std::int32_t bwKhz);
// The subCarrierSpacingCommon of a carrier: the one asked, else its own
// where its frequency range allows it, else the nearest.
int CommonScs(const Band& band, int scsKhz, std::optional<int> asked);

// Point A: subcarrier 0 of common RB 0, (6 N_RB + 12 offsetToCarrier) SCS
// below the carrier's reference frequency.
std::int64_t PointAHz(std::int64_t centreHz, int nRb, int offsetToCarrier, int scsKhz);
// The reference frequency of a carrier whose point A is given.
std::int64_t CentreOfPointAHz(std::int64_t pointAHz, int nRb, int offsetToCarrier, int scsKhz);

// The progressions of a link whose raster serves a carrier of this SCS;
// `borrowed` says a 60 kHz carrier took the 30 kHz raster.
std::vector<const Progression*> RasterFor(const LinkPlan& plan, int scsKhz, bool& borrowed);
bool OnAny(const std::vector<const Progression*>& raster, std::int32_t n);
// The nearest channels of the raster whose carrier lies below and above a
// frequency (a channel's own, or one between channels).
std::pair<std::optional<std::int32_t>, std::optional<std::int32_t>> NearestOn(
    const std::vector<const Progression*>& raster, std::int64_t hz);
// The raster size the progressions share (the one a fault names), else 0.
int RasterKhzOf(const std::vector<const Progression*>& raster);

// Shared spectrum: whether the band lists its allowed centres, and the list
// for a bandwidth and SCS (none: no centre is allowed at that bandwidth).
struct SharedCentres {
    bool listed = false;
    const NrSharedSpectrumCentres* centres = nullptr;
};
SharedCentres SharedCentresOf(const Band& band, int scsKhz, std::int32_t bwKhz);
// A bandwidth the band allows on one channel only (n28's 40 MHz), if the
// request's is one; its channel on the link is the carrier's only centre.
const NrSingleChannelBandwidth* SingleChannel(const Band& band, int scsKhz, std::int32_t bwKhz);
std::int32_t SingleChannelOn(const NrSingleChannelBandwidth& s, Link side);

// The CORESET#0 table of a band for an SSB SCS and subCarrierSpacingCommon.
std::vector<const Coreset0Row*> Coreset0Table(const Band& band, int ssbScsKhz, int commonKhz);
// The subCarrierSpacingCommon a block of this SCS is placed with.
int BlockCommonScs(const CarrierGeometry& c, int ssbScsKhz);
// offsetToPointA, k_SSB and the CORESET#0 rows that fit, for one block.
void PlaceSsb(const CarrierGeometry& c, const std::vector<const Coreset0Row*>& table,
              SsbPosition& s);
// Every block of the band's raster inside the carrier.
void SsbPositions(CarrierGeometry& c, std::optional<int> scsCommonAsked);
// What a 3 MHz carrier, narrower than a block, and its band's 5 MHz one
// say of their blocks.
void SmallCarrierCaveats(CarrierGeometry& c, const Band& band);

// The other link's carrier of an FDD band, where the band pairs one.
std::optional<CarrierPartner> Partner(const CarrierGeometry& c, const Band& band);
Result<CarrierGeometry> PlaceNr(const CarrierRequest& q);
Result<CarrierGeometry> PlaceEutra(const CarrierRequest& q);

}  // namespace tessmark::tgpp::carrier
