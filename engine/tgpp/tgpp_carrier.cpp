// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tgpp/tgpp_carrier.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/common/number_text.h"
#include "engine/common/raster_math.h"
#include "engine/tgpp/tgpp_progressions.h"
#include "engine/tgpp/tgpp_rows.h"
#include "engine/tgpp/tgpp_sync_raster.h"

// The carrier's own parts: texts of sizes and lists, the band's data rules
// (bandwidth rows, N_RB, subCarrierSpacingCommon, channel raster,
// shared-spectrum and one-channel centres), the SS/PBCH block placement,
// and the NR and E-UTRA placing. One NR carrier walks PlaceCarrier ->
// NrRequestRefusal -> PlaceNr -> PointAHz, the raster and bandwidth rules ->
// SsbPositions and PlaceSsb; a check then walks CheckConfiguration.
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
// A point A carrier's centre off the raster, and the point A values that fix it.
std::string PointAFixText(const CarrierGeometry& c, const std::vector<const Progression*>& raster,
                          int rasterKhz, std::vector<std::int32_t>& pointAs);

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

// The band's data rules for a carrier, and the requests no carrier can be.
namespace tessmark::tgpp {

namespace carrier {

// "5, 10 and 15 MHz"
std::string ListText(const std::vector<std::int32_t>& khz) {
    std::string text;
    for (std::size_t i = 0; i < khz.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == khz.size() ? " and " : ", ") + MhzOfKhz(khz[i]);
    }
    return text + " MHz";
}

// "746668, 753332, 768000 and 791000"
std::string ChannelListText(std::span<const std::int32_t> channels) {
    std::string text;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        text += (i == 0                     ? ""
                 : i + 1 == channels.size() ? " and "
                                            : ", ") +
                std::to_string(channels[i]);
    }
    return text;
}

void AddCaveat(std::string& caveat, const std::string& sentence) {
    caveat += (caveat.empty() ? "" : "; ") + sentence;
}

const NrBandwidthRow* BandwidthRow(const Band& band, int scsKhz) {
    for (const NrBandwidthRow& r : NrBandwidthRows()) {
        if (r.band == band.shortName && r.scsKhz == scsKhz) {
            return &r;
        }
    }
    return nullptr;
}

// A band no source gives channel bandwidths for.
bool NoBandwidthSource(const Band& band) {
    const NrBandwidthRow* r = BandwidthRow(band, 0);
    return r != nullptr && r->bandwidthsKhz.empty();
}

const NrTransmissionRow* Transmission(bool fr2, int scsKhz, std::int32_t bwKhz) {
    for (const NrTransmissionRow& r : NrTransmissionRows()) {
        if (r.fr2 == fr2 && r.scsKhz == scsKhz && r.bwKhz == bwKhz && r.nRb > 0) {
            return &r;
        }
    }
    return nullptr;
}

int CommonScs(const Band& band, int scsKhz, std::optional<int> asked) {
    if (asked) {
        return *asked;
    }
    switch (band.fr) {
        case FrequencyRange::Fr2_2:
            return scsKhz;
        case FrequencyRange::Fr2_1:
            return scsKhz <= 60 ? 60 : 120;
        case FrequencyRange::Fr1:
            break;
    }
    return scsKhz <= 15 ? 15 : 30;
}

// "Point A" (38.104 5.4.2.2, 38.211 4.4.4.2): the reference frequency is
// subcarrier 6 N_RB of the carrier, whose lowest RB is common RB
// offsetToCarrier.
std::int64_t PointAHz(std::int64_t centreHz, int nRb, int offsetToCarrier, int scsKhz) {
    return centreHz - (6 * std::int64_t{nRb} + 12 * std::int64_t{offsetToCarrier}) * scsKhz * kKhz;
}

std::int64_t CentreOfPointAHz(std::int64_t pointAHz, int nRb, int offsetToCarrier, int scsKhz) {
    return pointAHz + (6 * std::int64_t{nRb} + 12 * std::int64_t{offsetToCarrier}) * scsKhz * kKhz;
}

// The progressions of a link whose raster serves a carrier of this SCS: a
// 100 kHz row serves every SCS, a row of the SCS's own size serves it, and a
// band whose rows all have one raster size serves every SCS with it. A
// 60 kHz carrier in a band of 15 and 30 kHz rows takes the 30 kHz row.
std::vector<const Progression*> RasterFor(const LinkPlan& plan, int scsKhz, bool& borrowed) {
    borrowed = false;
    std::vector<const Progression*> out;
    bool oneSize = true;
    for (const Progression& p : plan.progressions) {
        oneSize = oneSize && p.rasterKhz == plan.progressions.front().rasterKhz;
    }
    for (const Progression& p : plan.progressions) {
        if (p.rasterKhz == 100 || p.rasterKhz == scsKhz || oneSize) {
            out.push_back(&p);
        }
    }
    if (out.empty() && scsKhz == 60) {
        for (const Progression& p : plan.progressions) {
            if (p.rasterKhz == 30) {
                out.push_back(&p);
                borrowed = true;
            }
        }
    }
    return out;
}

bool OnAny(const std::vector<const Progression*>& raster, std::int32_t n) {
    return std::any_of(raster.begin(), raster.end(),
                       [n](const Progression* p) { return p->Holds(n); });
}

// The nearest channels of the raster below and above a frequency: each
// progression's channel frequencies ascend with the channel, so each is
// searched by halves.
std::pair<std::optional<std::int32_t>, std::optional<std::int32_t>> NearestOn(
    const std::vector<const Progression*>& raster, std::int64_t hz) {
    std::optional<std::int32_t> below, above;
    std::int64_t belowHz = 0;
    std::int64_t aboveHz = 0;
    for (const Progression* p : raster) {
        const auto take = [&](std::int32_t n) {
            const std::int64_t f = ChannelHz(*p, n);
            if (f < hz && (!below || f > belowHz)) {
                below = n;
                belowHz = f;
            }
            if (f > hz && (!above || f < aboveHz)) {
                above = n;
                aboveHz = f;
            }
        };
        if (!p->list.empty()) {
            for (const std::int32_t n : p->list) {
                take(n);
            }
            continue;
        }
        if (p->step <= 0 || p->first > p->last) {
            continue;
        }
        // The first channel index k whose frequency is at or above hz; the
        // channels either side of it are the progression's nearest.
        const std::int64_t count = (std::int64_t{p->last} - p->first) / p->step + 1;
        const auto channel = [&](std::int64_t k) {
            return static_cast<std::int32_t>(p->first + k * p->step);
        };
        std::int64_t lo = 0;
        std::int64_t hi = count;
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (ChannelHz(*p, channel(mid)) < hz) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        for (std::int64_t k = std::max<std::int64_t>(lo - 1, 0); k < std::min(count, lo + 2); ++k) {
            take(channel(k));
        }
    }
    return {below, above};
}

// A carrier given by its point A whose centre is off the raster: the
// centre, and the point A values either side that put it on the raster.
// Each moves point A by a whole number of its own NR-ARFCN step and of the
// common SCS, so that the carrier's blocks keep their subcarrier grid
// (and their k_SSB a whole number): "centre 433816 (2169.08 MHz) is off
// n66's 100 kHz raster; point A 429964 or 430024 puts it on 433780 or
// 433840".
std::string PointAFixText(const CarrierGeometry& c, const std::vector<const Progression*>& raster,
                          int rasterKhz, std::vector<std::int32_t>& pointAs) {
    std::string text =
        "centre " +
        (c.channel ? std::to_string(*c.channel) + " (" + ExactMhzText(c.centerHz) + " MHz)"
                   : ExactMhzText(c.centerHz) + " MHz") +
        " is off " + c.band->shortName + "'s " + std::to_string(rasterKhz) + " kHz raster";
    const auto pointA = c.pointAArfcn ? NrArfcnHz(*c.pointAArfcn) : std::nullopt;
    const auto next = c.pointAArfcn ? NrArfcnHz(*c.pointAArfcn + 1) : std::nullopt;
    if (!pointA || !next) {
        return text;
    }
    const std::int64_t unit = std::lcm(*next - *pointA, std::int64_t{c.scsCommonKhz} * kKhz);
    // Within a few raster steps' worth: the first shift each way that works.
    std::optional<std::pair<std::int32_t, std::int32_t>> fixes[2];  // below, above
    for (std::int64_t k = 1; k <= 1000 && (!fixes[0] || !fixes[1]); ++k) {
        for (int side = 0; side < 2; ++side) {
            const std::int64_t shift = (side == 0 ? -k : k) * unit;
            const auto a = NrArfcnOf(*pointA + shift);
            const auto centre = NrArfcnOf(c.centerHz + shift);
            if (!fixes[side] && a && centre && OnAny(raster, *centre)) {
                fixes[side] = std::pair(*a, *centre);
            }
        }
    }
    std::string points, centres;
    for (const auto& f : fixes) {
        if (f) {
            pointAs.push_back(f->first);
            points += (points.empty() ? "" : " or ") + std::to_string(f->first);
            centres += (centres.empty() ? "" : " or ") + std::to_string(f->second);
        }
    }
    return points.empty() ? text : text + "; point A " + points + " puts it on " + centres;
}

int RasterKhzOf(const std::vector<const Progression*>& raster) {
    if (raster.empty()) {
        return 0;
    }
    for (const Progression* p : raster) {
        if (p->rasterKhz != raster.front()->rasterKhz) {
            return 0;
        }
    }
    return raster.front()->rasterKhz;
}

SharedCentres SharedCentresOf(const Band& band, int scsKhz, std::int32_t bwKhz) {
    SharedCentres out;
    for (const NrSharedSpectrumCentres& s : NrSharedSpectrumChannels()) {
        if (s.band == band.shortName) {
            out.listed = true;
            if (s.bwKhz == bwKhz && (s.scsKhz == 0 || s.scsKhz == scsKhz)) {
                out.centres = &s;
            }
        }
    }
    return out;
}

// A bandwidth the band allows on one channel only (n28's 40 MHz), if the
// request's is one; its channel on the link is the carrier's only centre.
const NrSingleChannelBandwidth* SingleChannel(const Band& band, int scsKhz, std::int32_t bwKhz) {
    for (const NrSingleChannelBandwidth& s : NrSingleChannelBandwidths()) {
        if (s.band == band.shortName && s.scsKhz == scsKhz && s.bwKhz == bwKhz) {
            return &s;
        }
    }
    return nullptr;
}

std::int32_t SingleChannelOn(const NrSingleChannelBandwidth& s, Link side) {
    return side == Link::Uplink ? s.ulChannel : s.dlChannel;
}

}  // namespace carrier

using namespace carrier;

bool IsFr2(const Band& band) {
    return band.format == Format::Nr && band.fr != FrequencyRange::Fr1;
}

std::vector<std::int32_t> ListedBandwidthsKhz(const Band& band, int scsKhz) {
    std::vector<std::int32_t> out;
    if (band.format == Format::Eutra) {
        for (const EutraBandwidthRow& r : EutraBandwidthRows()) {
            if (r.band == band.number) {
                for (std::size_t i = 0; i < std::size(kEutraBandwidthsKhz); ++i) {
                    if (r.listed[i] == Listed::Yes) {
                        out.push_back(kEutraBandwidthsKhz[i]);
                    }
                }
            }
        }
        return out;
    }
    if (const NrBandwidthRow* r = BandwidthRow(band, scsKhz)) {
        out.assign(r->bandwidthsKhz.begin(), r->bandwidthsKhz.end());
    }
    return out;
}

std::optional<int> DefaultScs(const Band& band, std::int32_t bwKhz) {
    std::optional<int> lowest;
    for (const NrBandwidthRow& r : NrBandwidthRows()) {
        if (r.band == band.shortName && r.scsKhz != 0 &&
            std::find(r.bandwidthsKhz.begin(), r.bandwidthsKhz.end(), bwKhz) !=
                r.bandwidthsKhz.end()) {
            lowest = lowest ? std::min(*lowest, r.scsKhz) : r.scsKhz;
        }
    }
    if (!lowest && NoBandwidthSource(band)) {
        return IsFr2(band) ? 120 : 15;
    }
    return lowest;
}

namespace {

std::optional<Refusal> OutOfRange(std::optional<int> value, int high, Input input,
                                  const char* field, std::string_view where) {
    if (!value || (*value >= 0 && *value <= high)) {
        return std::nullopt;
    }
    return Refusal{input,
                   std::string(field) + " takes 0 to " + std::to_string(high) +
                       (where.empty() ? "" : " in " + std::string(where)) + ", not " +
                       std::to_string(*value),
                   true};
}

}  // namespace

std::optional<Refusal> ConfigGivenRefusal(const Band& band, const ConfigGiven& given) {
    const bool fr2 = IsFr2(band);
    if (auto r = OutOfRange(given.offsetToPointA, kMaxOffsetToPointA, Input::OffsetToPointA,
                            "offsetToPointA", "")) {
        return r;
    }
    if (auto r = OutOfRange(given.kSsb, fr2 ? kMaxKssbFr2 : kMaxKssbFr1, Input::Kssb, "k_SSB",
                            fr2 ? "FR2" : "FR1")) {
        return r;
    }
    return OutOfRange(given.coreset0, kMaxCoreset0, Input::Coreset0, "controlResourceSetZero", "");
}

std::optional<Refusal> NrRequestRefusal(const CarrierRequest& request) {
    Refusal error;
    error.usage = true;
    if (request.pointAArfcn && (request.nRb < 1 || request.nRb > kMaxNrb)) {
        error.input = Input::Bandwidth;
        error.message = "carrierBandwidth takes 1 to " + std::to_string(kMaxNrb) +
                        " resource blocks, not " + std::to_string(request.nRb);
        return error;
    }
    if (request.centerHz && (*request.centerHz <= 0 || *request.centerHz > kMaxCentreHz)) {
        error.input = Input::Centre;
        error.message = "a centre lies above 0 and at most " + ExactMhzText(kMaxCentreHz) +
                        " MHz, not at " + ExactMhzText(*request.centerHz) + " MHz";
        return error;
    }
    if (request.offsetToCarrier < 0 || request.offsetToCarrier > kMaxOffsetToCarrier) {
        error.input = Input::OffsetToCarrier;
        error.message = "offsetToCarrier is 0 to " + std::to_string(kMaxOffsetToCarrier) +
                        " resource blocks, not " + std::to_string(request.offsetToCarrier);
        return error;
    }
    if (request.scsKhz && std::find(std::begin(kNrScsKhz), std::end(kNrScsKhz), *request.scsKhz) ==
                              std::end(kNrScsKhz)) {
        error.input = Input::Scs;
        error.message = "an NR SCS is 15, 30, 60, 120, 480 or 960 kHz, not " +
                        std::to_string(*request.scsKhz) + " kHz";
        return error;
    }
    if (request.scsCommonKhz) {
        const int common = *request.scsCommonKhz;
        const Band& band = *request.band;
        const std::vector<int> allowed = ScsCommonChoices(band);
        if (std::find(allowed.begin(), allowed.end(), common) == allowed.end()) {
            error.input = Input::ScsCommon;
            error.usage = std::find(std::begin(kNrScsKhz), std::end(kNrScsKhz), common) ==
                          std::end(kNrScsKhz);
            std::string list;
            for (std::size_t i = 0; i < allowed.size(); ++i) {
                list += (i == 0                    ? ""
                         : i + 1 == allowed.size() ? " or "
                                                   : ", ") +
                        std::to_string(allowed[i]);
            }
            error.message =
                "subCarrierSpacingCommon is " +
                std::string(band.fr == FrequencyRange::Fr2_2 ? "the block's SCS in FR2-2 (" : "") +
                list + " kHz" +
                (band.fr == FrequencyRange::Fr2_2   ? ")"
                 : band.fr == FrequencyRange::Fr2_1 ? " in FR2"
                                                    : " in FR1") +
                ", not " + std::to_string(common) + " kHz";
            return error;
        }
    }
    return std::nullopt;
}

std::vector<int> ScsCommonChoices(const Band& band) {
    switch (band.fr) {
        case FrequencyRange::Fr2_2: {
            std::vector<int> out;
            for (const NrSsbRow* s : band.ssb) {
                if (std::find(out.begin(), out.end(), s->scsKhz) == out.end()) {
                    out.push_back(s->scsKhz);
                }
            }
            std::sort(out.begin(), out.end());
            return out;
        }
        case FrequencyRange::Fr2_1:
            return {60, 120};
        case FrequencyRange::Fr1:
            break;
    }
    return {15, 30};
}

}  // namespace tessmark::tgpp

namespace tessmark::tgpp {

namespace carrier {

// The other link's carrier of an FDD band, where the band pairs one.
std::optional<CarrierPartner> Partner(const CarrierGeometry& c, const Band& band) {
    // The pair is looked up by channel number, so a centre that falls on no NR-ARFCN has no
    // partner.
    if (band.duplex != Duplex::Fdd || !c.channel) {
        return std::nullopt;
    }
    // The row of the channel knows its pair (a one-channel bandwidth's
    // centre too).
    std::string why;
    // The reason for a failed lookup is dropped: a carrier without a pair is no error here.
    const auto row = LookupRow(band, c.link, *c.channel, why);
    const auto partner = row ? (c.link == Link::Downlink ? row->ulChan : row->dlChan)
                             : std::optional<std::int32_t>();
    const auto partnerHz =
        row ? (c.link == Link::Downlink ? row->ulHz : row->dlHz) : std::optional<std::int64_t>();
    if (!partner || !partnerHz) {
        return std::nullopt;
    }
    CarrierPartner p;
    p.channel = *partner;
    p.centerHz = *partnerHz;
    // The partner takes this carrier's own bandwidth, and its fit is judged against the other
    // link's edges only, not against that link's raster.
    const std::int64_t half = std::int64_t{c.bwKhz} * kKhz / 2;
    p.lowHz = p.centerHz - half;
    p.highHz = p.centerHz + half;
    const LinkPlan& other = band.Plan(c.link == Link::Downlink ? Link::Uplink : Link::Downlink);
    p.fits = p.lowHz >= other.lowHz && p.highHz <= other.highHz;
    if (band.format == Format::Nr) {
        p.pointAArfcn = NrArfcnOf(PointAHz(p.centerHz, c.nRb, 0, c.scsKhz));
    }
    return p;
}

Result<CarrierGeometry> PlaceNr(const CarrierRequest& q) {
    if (auto refused = NrRequestRefusal(q)) {
        return *std::move(refused);
    }
    Refusal error;
    const Band& band = *q.band;
    CarrierGeometry c;
    c.band = &band;
    const bool fr2 = IsFr2(band);
    // The link: an SUL band's carrier is an uplink one, an SDL band's a
    // downlink one, a TDD band's both.
    c.link = band.duplex == Duplex::Tdd   ? Link::Tdd
             : band.duplex == Duplex::Sul ? Link::Uplink
             : band.duplex == Duplex::Sdl ? Link::Downlink
             : q.uplink                   ? Link::Uplink
                                          : Link::Downlink;
    const Link side = IsDownlinkSide(c.link) ? Link::Downlink : Link::Uplink;
    const LinkPlan& plan = band.Plan(side);
    std::int32_t bwKhz = q.bwKhz;
    int scs = 0;
    std::optional<CarrierFault> nonStandard;   // an N_RB no table lists
    const NrTransmissionRow* given = nullptr;  // the RRC form's row
    if (q.pointAArfcn) {
        scs = *q.scsKhz;
        const NrTransmissionRow* t = nullptr;
        std::vector<int> nRbs;
        for (const NrTransmissionRow& r : NrTransmissionRows()) {
            if (r.fr2 == fr2 && r.scsKhz == scs && r.nRb > 0) {
                nRbs.push_back(r.nRb);
                if (r.nRb == q.nRb) {
                    t = &r;
                }
            }
        }
        if (t == nullptr) {
            // carrierBandwidth need not be a listed width (64 RBs at 120
            // kHz is one in use): the carrier is its RBs with the minimum
            // guard of the next larger listed width, and says so.
            const NrTransmissionRow* larger = nullptr;
            const NrTransmissionRow* smaller = nullptr;
            for (const NrTransmissionRow& r : NrTransmissionRows()) {
                if (r.fr2 != fr2 || r.scsKhz != scs || r.nRb == 0) {
                    continue;
                }
                if (r.nRb > q.nRb && (larger == nullptr || r.nRb < larger->nRb)) {
                    larger = &r;
                }
                if (r.nRb < q.nRb && (smaller == nullptr || r.nRb > smaller->nRb)) {
                    smaller = &r;
                }
            }
            const auto named = [](const NrTransmissionRow* r) {
                return std::to_string(r->nRb) + " (" + MhzOfKhz(r->bwKhz) + " MHz)";
            };
            std::string nearest = smaller != nullptr ? named(smaller) : "";
            if (larger != nullptr) {
                nearest += (nearest.empty() ? "" : " and ") + named(larger);
            }
            if (larger == nullptr) {
                error.input = Input::Bandwidth;
                error.message = "N_RB " + std::to_string(q.nRb) + " is wider than every " +
                                std::to_string(scs) + " kHz carrier" +
                                (nearest.empty() ? "" : ": the widest is " + nearest);
                return error;
            }
            nonStandard =
                CarrierFault{CarrierFault::Kind::Bandwidth,
                             "n_rb " + std::to_string(q.nRb) + " is no standard width at " +
                                 std::to_string(scs) + " kHz; the nearest are " + nearest};
            t = larger;
        }
        given = t;
        bwKhz = t->bwKhz;
        if (nonStandard) {
            // The RBs' span and the two guards, in whole kHz.
            bwKhz = static_cast<std::int32_t>(
                (12 * std::int64_t{q.nRb} * scs * kKhz + 2 * t->minGuardHz) / kKhz);
        }
    } else {
        const auto byDefault = DefaultScs(band, bwKhz);
        scs = q.scsKhz ? *q.scsKhz : byDefault.value_or(fr2 ? 120 : 15);
        if (!q.scsKhz && !byDefault && !NoBandwidthSource(band)) {
            // No SCS lists the bandwidth: the lowest the band uses.
            for (const NrBandwidthRow& r : NrBandwidthRows()) {
                if (r.band == band.shortName && r.scsKhz != 0) {
                    scs = std::min(scs == 0 ? r.scsKhz : scs, r.scsKhz);
                }
            }
        }
    }
    c.scsKhz = scs;
    c.scsCommonKhz = CommonScs(band, scs, q.scsCommonKhz);
    c.bwKhz = bwKhz;
    c.offsetToCarrier = q.offsetToCarrier;
    const NrTransmissionRow* t = given != nullptr ? given : Transmission(fr2, scs, bwKhz);
    if (t == nullptr) {
        // No N_RB for the pair: nothing to place, but the band's list says
        // what would do.
        const auto listed = ListedBandwidthsKhz(band, scs);
        error.input = Input::Bandwidth;
        error.message =
            MhzOfKhz(bwKhz) + " MHz at " + std::to_string(scs) + " kHz: " + band.shortName +
            (listed.empty() ? " lists no bandwidth at " + std::to_string(scs) + " kHz"
                            : " lists " + ListText(listed) + " at " + std::to_string(scs) + " kHz");
        return error;
    }
    c.nRb = nonStandard ? q.nRb : t->nRb;
    c.guardHz = t->minGuardHz;
    c.standardWidth = !nonStandard;
    const std::int64_t scsHz = std::int64_t{scs} * kKhz;
    if (q.pointAArfcn) {
        const auto pointA = NrArfcnHz(*q.pointAArfcn);
        if (!pointA) {
            error.message = "absoluteFrequencyPointA " + std::to_string(*q.pointAArfcn) +
                            " is off the NR global raster";
            error.usage = true;  // no NR-ARFCN at all
            return error;
        }
        c.centerHz = CentreOfPointAHz(*pointA, c.nRb, q.offsetToCarrier, scs);
    } else if (q.channel) {
        const auto hz = NrArfcnHz(*q.channel);
        if (!hz) {
            error.message = "NR-ARFCN " + std::to_string(*q.channel) + " is off the global raster";
            error.usage = true;
            return error;
        }
        c.centerHz = *hz;
    } else {
        c.centerHz = *q.centerHz;
    }
    c.channel = NrArfcnOf(c.centerHz);
    const std::int64_t half = std::int64_t{bwKhz} * kKhz / 2;
    if (c.centerHz < half) {
        // No carrier reaches below 0 Hz: say so, not its negative edge.
        error.message = ExactMhzText(c.centerHz) + " MHz is too low a centre for " +
                        MhzOfKhz(bwKhz) + " MHz: the carrier would reach below 0 Hz";
        return error;
    }
    c.lowHz = c.centerHz - half;
    c.highHz = c.centerHz + half;
    c.pointAHz = PointAHz(c.centerHz, c.nRb, q.offsetToCarrier, scs);  // "Point A"
    c.pointAArfcn = NrArfcnOf(*c.pointAHz);
    // Transmission bandwidth: the outer edges of the carrier's RBs.
    c.txLowHz = *c.pointAHz + 12 * std::int64_t{q.offsetToCarrier} * scsHz - scsHz / 2;
    c.txHighHz = c.txLowHz + 12 * std::int64_t{c.nRb} * scsHz;

    // Raster, listing and fit.
    bool borrowed = false;
    const auto raster = RasterFor(plan, scs, borrowed);
    // A bandwidth allowed on one channel only: that channel is on the
    // carrier's raster for it, on the band's or not, and no other is.
    const NrSingleChannelBandwidth* only = SingleChannel(band, scs, bwKhz);
    c.onRaster = only != nullptr ? c.channel == SingleChannelOn(*only, side)
                                 : c.channel && OnAny(raster, *c.channel);
    if (borrowed) {
        AddCaveat(c.caveat, "the tables give no 60 kHz channel raster for " + band.shortName +
                                "; the 30 kHz raster is used");
    }
    if (!c.onRaster && only != nullptr) {
        c.faults.push_back({CarrierFault::Kind::Raster,
                            MhzOfKhz(bwKhz) + " MHz at " + std::to_string(scs) + " kHz in " +
                                band.shortName + " lies on NR-ARFCN " +
                                std::to_string(SingleChannelOn(*only, side)) + " only"});
    } else if (!c.onRaster) {
        // The raster the carrier's SCS uses, named by its own size (n1's is
        // 100 kHz at every SCS), and its channels either side of the centre.
        const int rasterKhz = RasterKhzOf(raster);
        CarrierFault fault{CarrierFault::Kind::Raster, "",
                           "off the " + std::to_string(rasterKhz != 0 ? rasterKhz : scs) +
                               " kHz raster of " + band.shortName};
        fault.text = fault.reason;
        const auto [below, above] = NearestOn(raster, c.centerHz);
        if (q.pointAArfcn) {
            // Given by point A: the centre is what is off, and point A what
            // to change.
            fault.text =
                PointAFixText(c, raster, rasterKhz != 0 ? rasterKhz : scs, fault.pointAFixes);
        } else if (below || above) {
            fault.text += ": nearest ";
            fault.text += below ? std::to_string(*below) : "";
            fault.text += below && above ? " and " : "";
            fault.text += above ? std::to_string(*above) : "";
        }
        c.faults.push_back(std::move(fault));
    }
    if (nonStandard) {
        c.bwListed = false;  // no listed width to judge it by
        c.faults.push_back(*nonStandard);
    } else if (NoBandwidthSource(band)) {
        AddCaveat(c.caveat, "no source gives the channel bandwidths of " + band.shortName);
    } else {
        const NrBandwidthRow* row = BandwidthRow(band, scs);
        const bool listed =
            row != nullptr && std::find(row->bandwidthsKhz.begin(), row->bandwidthsKhz.end(),
                                        bwKhz) != row->bandwidthsKhz.end();
        c.bwListed = listed;
        if (listed && std::find(row->singleSourceKhz.begin(), row->singleSourceKhz.end(), bwKhz) !=
                          row->singleSourceKhz.end()) {
            AddCaveat(c.caveat, MhzOfKhz(bwKhz) + " MHz at " + std::to_string(scs) + " kHz in " +
                                    band.shortName + " has a single source");
        }
        if (!listed) {
            const auto listedAt = ListedBandwidthsKhz(band, scs);
            c.faults.push_back(
                {CarrierFault::Kind::Bandwidth,
                 MhzOfKhz(bwKhz) + " MHz at " + std::to_string(scs) + " kHz: " + band.shortName +
                     (listedAt.empty() ? " lists no bandwidth at " + std::to_string(scs) + " kHz"
                                       : " lists " + ListText(listedAt) + " at " +
                                             std::to_string(scs) + " kHz")});
        }
    }
    c.fits = c.lowHz >= plan.lowHz && c.highHz <= plan.highHz;
    // Shared-spectrum centres: only a listed centre of the bandwidth. A
    // listed centre defines its channel: it fits while its transmission
    // bandwidth lies in the band, even where rounding to the raster puts a
    // nominal edge a few kHz outside.
    if (const SharedCentres shared = SharedCentresOf(band, scs, bwKhz); shared.listed) {
        const auto& list = shared.centres;
        c.allowedCentre =
            list != nullptr && c.channel &&
            std::binary_search(list->channels.begin(), list->channels.end(), *c.channel);
        if (*c.allowedCentre) {
            c.fits = c.txLowHz >= plan.lowHz && c.txHighHz <= plan.highHz;
        } else {
            std::string fault =
                (c.channel ? std::to_string(*c.channel) : ExactMhzText(c.centerHz) + " MHz") +
                " is not an allowed centre for " + MhzOfKhz(bwKhz) + " MHz in " + band.shortName;
            if (list != nullptr) {
                fault += "; the allowed centres are " + ChannelListText(list->channels);
            } else {
                fault += ", which allows no centre at that bandwidth";
            }
            c.faults.push_back({CarrierFault::Kind::Raster, fault});
        }
        if (list != nullptr && list->singleSource) {
            AddCaveat(c.caveat, "the allowed centres of " + band.shortName +
                                    " have a single source (TS 38.104 v17.8.0 as srsRAN "
                                    "Project cites it)");
        }
    }
    if (!c.fits) {
        c.faults.push_back(
            {CarrierFault::Kind::Fit, LeavesBandText(c.lowHz, c.highHz, band.shortName, plan)});
    }
    if (!band.caveat.empty()) {
        AddCaveat(c.caveat, band.shortName + ": " + band.caveat);
    }
    c.pair = Partner(c, band);
    if (band.fr == FrequencyRange::Fr2_2) {
        AddCaveat(c.caveat,
                  "in FR2-2 subCarrierSpacingCommon is each block's SCS; offsetToPointA is "
                  "counted in 60 kHz RBs as in FR2-1, the data giving no FR2-2 units");
    }
    if (IsDownlinkSide(c.link) && q.ssbPositions) {
        SsbPositions(c, q.scsCommonKhz);
        const bool anyUsable = std::any_of(c.ssb->begin(), c.ssb->end(),
                                           [](const SsbPosition& s) { return s.usable; });
        if (!band.ssb.empty() && !anyUsable) {
            c.faults.push_back({CarrierFault::Kind::Ssb,
                                "no usable SS/PBCH block position lies inside the carrier"});
        }
        SmallCarrierCaveats(c, band);
    }
    return c;
}

}  // namespace carrier

// Gives the first fault of the kind, or null if there is none. The pointer leads into faults and
// is valid only until that vector changes or the geometry is gone.
const CarrierFault* CarrierGeometry::FaultOf(CarrierFault::Kind kind) const {
    for (const CarrierFault& f : faults) {
        if (f.kind == kind) {
            return &f;
        }
    }
    return nullptr;
}

std::string LeavesBandText(std::int64_t lowHz, std::int64_t highHz, std::string_view band,
                           const LinkPlan& plan) {
    return "the carrier from " + ExactMhzText(lowHz) + " to " + ExactMhzText(highHz) +
           " MHz leaves " + std::string(band) + " (" + ExactMhzText(plan.lowHz) + " - " +
           ExactMhzText(plan.highHz) + " MHz)";
}

// The null test is made here because PlaceNr reads the band at once. With UTRA refused, a band
// that is not NR goes to the E-UTRA placement.
Result<CarrierGeometry> PlaceCarrier(const CarrierRequest& request) {
    if (request.band == nullptr || request.band->format == Format::Utra) {
        return Refusal{Input::Band, "carriers are NR and E-UTRA carriers"};
    }
    return request.band->format == Format::Nr ? carrier::PlaceNr(request)
                                              : carrier::PlaceEutra(request);
}

using namespace carrier;

// Collects the channels of every progression of the link that leave room for half the bandwidth on
// each side, then for NR keeps those on the raster of the SCS. A single-channel width or a
// shared-spectrum band answers from its own list instead and drops that collection. The band must
// be set, as it is not tested here.
Result<std::vector<std::int32_t>> FittingCentres(const CarrierRequest& request) {
    std::vector<std::int32_t> out;
    if (request.band->format == Format::Nr) {
        if (auto refused = NrRequestRefusal(request)) {
            return *std::move(refused);
        }
    }
    const Band& band = *request.band;
    // An uplink request only matters in an FDD band; SUL is always uplink, and TDD and SDL use the
    // downlink plan.
    const Link side = band.duplex == Duplex::Sul || (request.uplink && band.duplex == Duplex::Fdd)
                          ? Link::Uplink
                          : Link::Downlink;
    const LinkPlan& plan = band.Plan(side);
    const std::int64_t half = std::int64_t{request.bwKhz} * kKhz / 2;
    std::vector<std::int32_t> channels;
    for (const Progression& p : plan.progressions) {
        channels.clear();
        // The centre range is the band shortened by half a carrier at each end: 100 MHz in 3300 to
        // 3800 MHz leaves 3350 to 3750 MHz.
        ChannelsIn(p, plan.lowHz + half, plan.highHz - half, channels);
        // Each progression's channels ascend: merging keeps the whole so.
        if (!std::is_sorted(channels.begin(), channels.end())) {
            std::sort(channels.begin(), channels.end());
        }
        // Kept as an index and not an iterator, because the insert may move the vector's storage.
        const auto middle = static_cast<std::ptrdiff_t>(out.size());
        out.insert(out.end(), channels.begin(), channels.end());
        std::inplace_merge(out.begin(), out.begin() + middle, out.end());
    }
    // Progressions may share channels. Unique only drops neighbours, so it relies on the merged
    // order.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    // Keep the channels on the raster of the carrier's SCS.
    if (band.format == Format::Nr) {
        // Works on a copy so that the default SCS can be filled in without touching the caller's
        // request.
        CarrierRequest probe = request;
        if (!probe.scsKhz) {
            probe.scsKhz = DefaultScs(band, request.bwKhz);
        }
        // Unlike PlaceNr, there is no fallback spacing: without a listed SCS there is no raster to
        // filter by.
        if (!probe.scsKhz) {
            return Refusal{Input::Bandwidth, MhzOfKhz(request.bwKhz) +
                                                 " MHz is listed at no SCS in " + band.shortName};
        }
        // The only allowed channel is the whole answer, whatever the progressions gave.
        if (const auto* only = SingleChannel(band, *probe.scsKhz, request.bwKhz)) {
            return std::vector<std::int32_t>{SingleChannelOn(*only, side)};
        }
        // A shared-spectrum band: exactly its listed centres.
        if (const SharedCentres shared = SharedCentresOf(band, *probe.scsKhz, request.bwKhz);
            shared.listed) {
            // No centres at this bandwidth is a valid answer, so it returns an empty list and not
            // a refusal.
            return shared.centres == nullptr
                       ? std::vector<std::int32_t>{}
                       : std::vector<std::int32_t>(shared.centres->channels.begin(),
                                                   shared.centres->channels.end());
        }
        // Whether the raster was borrowed is not passed on, since a plain list of channels has no
        // place for a caveat.
        bool borrowed = false;
        const auto raster = RasterFor(plan, *probe.scsKhz, borrowed);
        // Removing in place keeps the channels in ascending order, which the result promises.
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [&](std::int32_t n) { return !OnAny(raster, n); }),
                  out.end());
    }
    return out;
}

}  // namespace tessmark::tgpp

// An E-UTRA carrier in its band: N_RB of its bandwidth, its EARFCN and the
// channels on which it fits.
namespace tessmark::tgpp::carrier {

Result<CarrierGeometry> PlaceEutra(const CarrierRequest& q) {
    Refusal error;
    const Band& band = *q.band;
    CarrierGeometry c;
    c.band = &band;
    c.scsKhz = 15;
    c.scsCommonKhz = 15;
    c.bwKhz = q.bwKhz;
    c.onRaster = true;
    const EutraTransmissionRow* t = nullptr;
    for (const EutraTransmissionRow& r : EutraTransmissionRows()) {
        if (r.bwKhz == q.bwKhz) {
            t = &r;
        }
    }
    if (t == nullptr) {
        error.input = Input::Bandwidth;
        error.message =
            MhzOfKhz(q.bwKhz) + " MHz is no E-UTRA channel bandwidth (1.4, 3, 5, 10, 15 or 20 MHz)";
        return error;
    }
    c.nRb = t->nRb;
    c.guardHz = (std::int64_t{q.bwKhz} * kKhz - 180'000 * std::int64_t{c.nRb}) / 2;
    // The EARFCN names its own link; a frequency is the downlink's unless
    // asked for the uplink.
    Link side = q.uplink ? Link::Uplink : Link::Downlink;
    if (q.channel) {
        for (const Link l : {Link::Downlink, Link::Uplink}) {
            const LinkPlan& p = band.Plan(l);
            if (p.present &&
                std::any_of(p.progressions.begin(), p.progressions.end(),
                            [&](const Progression& g) { return g.Holds(*q.channel); })) {
                side = l;
                break;
            }
        }
    }
    if (band.duplex == Duplex::Sdl) {
        side = Link::Downlink;
    }
    c.link = band.duplex == Duplex::Tdd ? Link::Tdd : side;
    const LinkPlan& plan = band.Plan(side);
    if (!plan.present || plan.progressions.empty()) {
        error.input = Input::Band;
        error.message = band.name + " has no " + (side == Link::Uplink ? "uplink" : "downlink");
        return error;
    }
    const Progression& p = plan.progressions.front();
    const auto hzOf = [&p](std::int64_t n) {
        return p.arithmetic.baseHz + p.arithmetic.stepHz * (n - p.arithmetic.origin);
    };
    if (q.channel) {
        if (!p.Holds(*q.channel)) {
            error.message = "EARFCN " + std::to_string(*q.channel) + " is no channel of " +
                            band.name + " (" + ValidText(band) + ")";
            return error;
        }
        c.channel = *q.channel;
        c.centerHz = hzOf(*q.channel);
    } else {
        c.centerHz = *q.centerHz;
        const std::int64_t steps = c.centerHz - p.arithmetic.baseHz;
        if (steps % kEarfcnStepHz != 0) {
            c.onRaster = false;
            c.faults.push_back(
                {CarrierFault::Kind::Raster, "off the 100 kHz raster of " + band.name});
        } else {
            const std::int64_t n = p.arithmetic.origin + steps / kEarfcnStepHz;
            if (p.Holds(static_cast<std::int32_t>(n))) {
                c.channel = static_cast<std::int32_t>(n);
            }
        }
    }
    const std::int64_t half = std::int64_t{q.bwKhz} * kKhz / 2;
    c.lowHz = c.centerHz - half;
    c.highHz = c.centerHz + half;
    c.txLowHz = c.centerHz - 90'000 * std::int64_t{c.nRb};
    c.txHighHz = c.centerHz + 90'000 * std::int64_t{c.nRb};
    c.fits = c.lowHz >= plan.lowHz && c.highHz <= plan.highHz;
    if (!c.fits) {
        c.faults.push_back(
            {CarrierFault::Kind::Fit, LeavesBandText(c.lowHz, c.highHz, band.name, plan)});
    }
    // The first and last EARFCN that host this bandwidth on the link.
    const std::int64_t first = std::max<std::int64_t>(
        p.first,
        p.arithmetic.origin + CeilDiv(plan.lowHz + half - p.arithmetic.baseHz, kEarfcnStepHz));
    const std::int64_t last = std::min<std::int64_t>(
        p.last,
        p.arithmetic.origin + FloorDiv(plan.highHz - half - p.arithmetic.baseHz, kEarfcnStepHz));
    if (first <= last) {
        c.fitChannels =
            std::pair(static_cast<std::int32_t>(first), static_cast<std::int32_t>(last));
    }
    for (const EutraBandwidthRow& r : EutraBandwidthRows()) {
        if (r.band != band.number) {
            continue;
        }
        for (std::size_t i = 0; i < std::size(kEutraBandwidthsKhz); ++i) {
            if (kEutraBandwidthsKhz[i] != q.bwKhz) {
                continue;
            }
            if (r.listed[i] == Listed::Unknown) {
                AddCaveat(c.caveat, "no source says whether " + band.name + " has " +
                                        MhzOfKhz(q.bwKhz) + " MHz");
            } else {
                c.bwListed = r.listed[i] == Listed::Yes;
                if (r.sourceCount == 1) {
                    AddCaveat(c.caveat,
                              "the bandwidths of " + band.name + " rest on a single source");
                }
            }
        }
    }
    if (c.bwListed && !*c.bwListed) {
        c.faults.push_back(
            {CarrierFault::Kind::Bandwidth, MhzOfKhz(q.bwKhz) + " MHz: " + band.name + " lists " +
                                                ListText(ListedBandwidthsKhz(band, 15))});
    }
    if (!band.caveat.empty()) {
        AddCaveat(c.caveat, band.name + ": " + band.caveat);
    }
    if (c.channel) {
        CarrierGeometry linked = c;
        linked.link = side;
        c.pair = Partner(linked, band);
    }
    return c;
}

}  // namespace tessmark::tgpp::carrier

// Where the SS/PBCH blocks of a band's synchronization raster sit in a
// carrier: offsetToPointA, k_SSB and the CORESET#0 configurations that fit.
namespace tessmark::tgpp::carrier {

// The CORESET#0 table of a band for an SSB SCS and subCarrierSpacingCommon:
// the band's own (nr_carrier_rules.csv), else its frequency range's.
std::vector<const Coreset0Row*> Coreset0Table(const Band& band, int ssbScsKhz, int commonKhz) {
    static constexpr std::string_view kFr1[] = {"13-1", "13-2", "13-3", "13-4"};
    static constexpr std::string_view kFr2[] = {"13-7", "13-8", "13-9", "13-10"};
    std::span<const std::string_view> tables = IsFr2(band) ? std::span(kFr2) : std::span(kFr1);
    for (const NrCarrierRule& rule : NrCarrierRules()) {
        if (rule.band == band.shortName) {
            tables = rule.coreset0Tables;
        }
    }
    std::vector<const Coreset0Row*> rows;
    for (const Coreset0Row& r : Coreset0Rows()) {
        if (std::find(tables.begin(), tables.end(), r.table) != tables.end() &&
            r.ssbScsKhz == ssbScsKhz && r.pdcchScsKhz == commonKhz) {
            rows.push_back(&r);
        }
    }
    return rows;
}

void PlaceSsb(const CarrierGeometry& c, const std::vector<const Coreset0Row*>& table,
              SsbPosition& s) {
    const std::int64_t ssbScs = std::int64_t{s.ssbScsKhz} * kKhz;
    const int commonKhz = BlockCommonScs(c, s.ssbScsKhz);
    const std::int64_t common = std::int64_t{commonKhz} * kKhz;
    // offsetToPointA and k_SSB: the block's subcarrier 0 lies d above point
    // A, in common RB c0 of SCS_common.
    const std::int64_t d = (s.ssbHz - 120 * ssbScs) - *c.pointAHz;
    const std::int64_t c0 = FloorDiv(d, 12 * common);
    const bool fr2 = IsFr2(*c.band);
    const std::int64_t kUnit = fr2 ? common : 15 * kKhz;
    const std::int64_t rest = d - 12 * c0 * common;
    const std::int64_t kMax = fr2 ? 11 : 23;
    // Grid rule (of "offsetToPointA and k_SSB"): k_SSB a whole number in range; only where the
    // block's SCS is the common one must the block also start on its own subcarriers (a 30 kHz
    // block on a 15 kHz grid may sit at an odd k_SSB).
    const bool onOwnGrid = ssbScs != common || d % ssbScs == 0;
    s.usable = onOwnGrid && rest % kUnit == 0 && rest / kUnit <= kMax;
    if (!s.usable) {
        return;
    }
    // offsetToPointA counts RBs of 15 kHz in FR1 and of 60 kHz in FR2 (FR2-2
    // too, as the data give no units of its own).
    s.offsetToPointA = c0 * commonKhz / (fr2 ? 60 : 15);
    s.kSsb = static_cast<int>(rest / kUnit);
    // The carrier's RBs, [point A + 12 oTC SCS, + 12 N_RB SCS].
    const std::int64_t scs = std::int64_t{c.scsKhz} * kKhz;
    const std::int64_t carrierLow = *c.pointAHz + 12 * std::int64_t{c.offsetToCarrier} * scs;
    const std::int64_t carrierHigh = carrierLow + 12 * std::int64_t{c.nRb} * scs;
    // CORESET#0 placement: offset RBs below the block's common RB, inside
    // the carrier's RBs.
    s.coreset0.reserve(table.size());
    const std::int64_t rbHz = 12 * common;
    const std::int64_t carrierRbs = std::int64_t{c.offsetToCarrier} * c.scsKhz;
    const bool wholeRbs = carrierRbs % commonKhz == 0;
    for (const Coreset0Row* r : table) {
        const int offset = *s.kSsb > 0 ? r->offsetRbKssbGt0 : r->offsetRb;
        const std::int64_t firstCommonRb = c0 - offset;
        const std::int64_t low = *c.pointAHz + firstCommonRb * rbHz;
        const std::int64_t high = low + r->nRb * rbHz;
        if (low < carrierLow || high > carrierHigh) {
            continue;
        }
        Coreset0Fit& fit = s.coreset0.emplace_back();
        fit.row = r;
        fit.offsetRb = offset;
        fit.lowHz = low;
        fit.highHz = high;
        if (wholeRbs) {
            fit.firstRb = static_cast<int>(firstCommonRb - carrierRbs / commonKhz);
        }
    }
}

// Every block of the band's raster inside the carrier. In FR2-2 a
// subCarrierSpacingCommon given keeps the blocks of that SCS only.
void SsbPositions(CarrierGeometry& c, std::optional<int> scsCommonAsked) {
    c.ssb.emplace();
    if (c.band->ssb.empty()) {
        AddCaveat(c.caveat, c.band->shortName + " has no synchronization raster");
        return;
    }
    bool noTable = false;
    for (const NrSsbRow* row : c.band->ssb) {
        if (!row->Serves(c.bwKhz) || (c.band->fr == FrequencyRange::Fr2_2 && scsCommonAsked &&
                                      *scsCommonAsked != row->scsKhz)) {
            continue;
        }
        const std::int64_t scs = std::int64_t{row->scsKhz} * kKhz;
        const std::vector<const Coreset0Row*> table =
            Coreset0Table(*c.band, row->scsKhz, BlockCommonScs(c, row->scsKhz));
        // SS/PBCH block (its SSB-in-carrier rule): it spans [SS_REF - 120.5 SCS, SS_REF + 119.5
        // SCS] and lies wholly inside the transmission bandwidth.
        const std::int64_t lo = c.txLowHz + 120 * scs + scs / 2;
        const std::int64_t hi = c.txHighHz - 119 * scs - scs / 2;
        const std::vector<std::int32_t> gscns = GscnsIn(lo, hi);
        c.ssb->reserve(c.ssb->size() + gscns.size());
        for (const std::int32_t g : gscns) {
            if (!Holds(*row, g)) {
                continue;
            }
            SsbPosition s;
            s.gscn = g;
            s.ssbHz = *GscnHz(g);
            s.ssbArfcn = NrArfcnOf(s.ssbHz);
            s.ssbScsKhz = row->scsKhz;
            s.pattern = row->pattern;
            if (const SsbBurstRow* burst =
                    BurstRowOf(*c.band, s.pattern, s.ssbScsKhz, c.centerHz)) {
                s.lMax = burst->lMax;
            }
            PlaceSsb(c, table, s);
            noTable = noTable || table.empty();
            c.ssb->push_back(std::move(s));
        }
    }
    // Ascending; a block two rows of the band hold is listed once.
    const auto key = [](const SsbPosition& s) {
        return std::tuple(s.gscn, s.ssbScsKhz, s.pattern);
    };
    const auto before = [&](const SsbPosition& a, const SsbPosition& b) { return key(a) < key(b); };
    if (!std::is_sorted(c.ssb->begin(), c.ssb->end(), before)) {
        std::sort(c.ssb->begin(), c.ssb->end(), before);
    }
    c.ssb->erase(
        std::unique(c.ssb->begin(), c.ssb->end(),
                    [&](const SsbPosition& a, const SsbPosition& b) { return key(a) == key(b); }),
        c.ssb->end());
    if (noTable) {
        AddCaveat(c.caveat, "no CORESET#0 table covers its SSB spacing, so none is listed");
    }
}

// The subCarrierSpacingCommon a block of this SCS is placed with.
int BlockCommonScs(const CarrierGeometry& c, int ssbScsKhz) {
    return c.band->fr == FrequencyRange::Fr2_2 ? ssbScsKhz : c.scsCommonKhz;
}

// Carriers of the bands whose smallest channel bandwidth is 3 MHz: a carrier
// narrower than an SS/PBCH block (20 RBs of the block's SCS) has its block
// placed by TS 38.101-1 Table 5.4.3.3-2 and CORESET#0 by Table 13-0, neither
// of which the data place yet; their 5 MHz carriers use Table 13-1 here.
void SmallCarrierCaveats(CarrierGeometry& c, const Band& band) {
    const auto listed = ListedBandwidthsKhz(band, c.scsKhz);
    if (listed.empty() || listed.front() != 3000) {
        return;  // elsewhere a carrier too narrow for a block is a fault alone
    }
    const std::int64_t carrierHz = 12 * std::int64_t{c.nRb} * c.scsKhz * kKhz;
    std::optional<int> narrowestScs;  // the band's smallest block
    for (const NrSsbRow* s : band.ssb) {
        narrowestScs = std::min(narrowestScs.value_or(s->scsKhz), s->scsKhz);
    }
    if (narrowestScs && carrierHz < 240 * std::int64_t{*narrowestScs} * kKhz) {
        AddCaveat(c.caveat, "the carrier (" + ExactMhzText(carrierHz) +
                                " MHz of resource blocks) is narrower than an SS/PBCH block (" +
                                ExactMhzText(240 * std::int64_t{*narrowestScs} * kKhz) +
                                " MHz at " + std::to_string(*narrowestScs) +
                                " kHz): its block and CORESET#0 (Table 13-0) are not placed");
        return;
    }
    if (c.bwKhz == 5000) {
        AddCaveat(c.caveat,
                  "a 5 MHz carrier of a band whose smallest is 3 MHz may place its "
                  "block as TS 38.101-1 Table 5.4.3.3-2 says, with CORESET#0 of "
                  "Table 13-0; Table 13-1 is used here");
    }
}

}  // namespace tessmark::tgpp::carrier

namespace tessmark::tgpp {

const Coreset0Row* Coreset0RowOf(const CarrierGeometry& c, const SsbPosition& block, int index) {
    return Coreset0RowFor(*c.band, block.ssbScsKhz, BlockScsCommon(c, block), index);
}

const Coreset0Row* Coreset0RowFor(const Band& band, int ssbScsKhz, int scsCommonKhz, int index) {
    for (const Coreset0Row* r : carrier::Coreset0Table(band, ssbScsKhz, scsCommonKhz)) {
        if (r->index == index) {
            return r;
        }
    }
    return nullptr;
}

int BlockScsCommon(const CarrierGeometry& c, const SsbPosition& block) {
    return carrier::BlockCommonScs(c, block.ssbScsKhz);
}

}  // namespace tessmark::tgpp

// The check of RRC values given against a carrier: which block they are
// judged by, and each value's consistent one.
namespace tessmark::tgpp {

using namespace carrier;

std::string CheckItem::FaultText() const {
    std::string wanted;
    for (const std::int64_t w : want) {
        wanted += (wanted.empty() ? "" : ", ") + std::to_string(w);
    }
    return field + " " + std::to_string(given) + " is inconsistent: " +
           (wanted.empty() ? "no usable SS/PBCH block position" : "want " + wanted);
}

namespace {

// Where a block is on the synchronization raster but no spacing of the
// band puts it on the carrier's subcarrier grid: what is wrong with it
// (" is GSCN 5412, on the synchronization raster of n66, but off the
// carrier's subcarrier grid: ..."). None where the raster has no block
// there, which is the other fault.
std::optional<std::string> OffGridText(const CarrierGeometry& carrier, std::int32_t ssbArfcn) {
    std::vector<const SsbPosition*> there;
    // Both lvalues: a conditional with a temporary would copy the list,
    // and the pointers kept below would outlive the copy.
    static const std::vector<SsbPosition> kNone;
    for (const SsbPosition& s : carrier.ssb ? *carrier.ssb : kNone) {
        if (s.ssbArfcn == ssbArfcn) {
            if (s.usable) {
                return std::nullopt;
            }
            there.push_back(&s);
        }
    }
    if (there.empty() || !carrier.pointAHz) {
        return std::nullopt;
    }
    // The block's subcarrier 0 at each spacing, above point A, and the
    // grid it misses: k_SSB's (15 kHz in FR1, the common SCS in FR2), or,
    // where the block's SCS is the common one, its own subcarriers.
    std::string starts, unit;
    for (const SsbPosition* s : there) {
        const std::int64_t ssbScs = std::int64_t{s->ssbScsKhz} * kKhz;
        const std::int64_t common = std::int64_t{BlockCommonScs(carrier, s->ssbScsKhz)} * kKhz;
        const std::int64_t d = s->ssbHz - 120 * ssbScs - *carrier.pointAHz;
        const std::int64_t kUnit = IsFr2(*carrier.band) ? common : 15 * kKhz;
        const std::int64_t missed = d % kUnit != 0 ? kUnit : ssbScs;
        starts += (starts.empty() ? "" : " (") + ExactMhzText(d) + " MHz at " +
                  std::to_string(s->ssbScsKhz) + " kHz" + (starts.empty() ? "" : ")");
        if (unit.empty()) {
            unit = std::to_string(missed / kKhz);
        }
    }
    return " is GSCN " + std::to_string(there.front()->gscn) +
           ", on the synchronization raster of " + carrier.band->shortName +
           ", but off the carrier's subcarrier grid: its block starts " + starts +
           " above point A, no whole number of " + unit + " kHz subcarriers";
}

}  // namespace

std::string PointAFixBlockText(const CarrierRequest& q, const CarrierFault& fault,
                               const ConfigGiven& given) {
    if (fault.pointAFixes.empty() || !given.ssbArfcn) {
        return "";
    }
    std::string values;
    for (const std::int32_t pointA : fault.pointAFixes) {
        CarrierRequest moved = q;
        moved.pointAArfcn = pointA;
        const auto placed = PlaceCarrier(moved);
        ConfigGiven block;
        block.ssbArfcn = given.ssbArfcn;
        block.ssbScsKhz = given.ssbScsKhz;
        const ConfigCheck check = placed ? CheckConfiguration(*placed, block) : ConfigCheck{};
        if (!check.block || check.block->ssbArfcn != given.ssbArfcn ||
            !check.block->offsetToPointA || !check.block->kSsb) {
            return "";  // a suggestion the block does not survive names nothing
        }
        // The first pair named in full, the others by their numbers.
        const bool first = values.empty();
        values += (first ? "offsetToPointA " : ", or ") +
                  std::to_string(*check.block->offsetToPointA) + (first ? " and k_SSB " : " and ") +
                  std::to_string(*check.block->kSsb);
    }
    return "; with absoluteFrequencySSB " + std::to_string(*given.ssbArfcn) + " " +
           (fault.pointAFixes.size() > 1 ? "they give " : "it gives ") + values;
}

ConfigCheck CheckConfiguration(const CarrierGeometry& carrier, const ConfigGiven& given) {
    ConfigCheck check;
    std::vector<CheckItem>& items = check.items;
    std::vector<const SsbPosition*> usable;
    if (carrier.ssb) {
        for (const SsbPosition& s : *carrier.ssb) {
            if (s.usable && s.ssbArfcn && (!given.ssbScsKhz || s.ssbScsKhz == *given.ssbScsKhz)) {
                usable.push_back(&s);
            }
        }
    }
    std::optional<std::int32_t> asked = given.ssbArfcn;
    if (!asked && given.gscn) {
        if (const auto hz = GscnHz(*given.gscn)) {
            asked = NrArfcnOf(*hz);
        }
    }
    const SsbPosition* chosen = usable.empty() ? nullptr : usable.front();
    if (!asked && given.offsetToPointA && given.kSsb) {
        // offsetToPointA and k_SSB name one place: the block that starts
        // there, if the raster has one inside the carrier.
        const auto at = std::find_if(usable.begin(), usable.end(), [&](const SsbPosition* s) {
            return *s->offsetToPointA == *given.offsetToPointA && *s->kSsb == *given.kSsb;
        });
        chosen = at == usable.end() ? nullptr : *at;
        if (chosen == nullptr) {
            check.fault = "offsetToPointA " + std::to_string(*given.offsetToPointA) +
                          " and k_SSB " + std::to_string(*given.kSsb) +
                          " place no SS/PBCH block of " + carrier.band->shortName +
                          "'s synchronization raster inside the carrier";
        }
    }
    const SsbPosition* nearest = nullptr;  // the raster's usable block nearest the one asked
    if (asked && !usable.empty()) {
        nearest = *std::min_element(usable.begin(), usable.end(),
                                    [&](const SsbPosition* a, const SsbPosition* b) {
                                        return std::abs(std::int64_t{*a->ssbArfcn} - *asked) <
                                               std::abs(std::int64_t{*b->ssbArfcn} - *asked);
                                    });
        chosen = nearest;
    }
    // An absoluteFrequencySSB off the raster is judged where it is, at the
    // first SSB spacing of the band that puts it on the grid.
    std::optional<SsbPosition> offRaster;
    if (given.ssbArfcn && (chosen == nullptr || chosen->ssbArfcn != given.ssbArfcn) &&
        carrier.band->format == Format::Nr && carrier.pointAHz) {
        if (const auto hz = NrArfcnHz(*given.ssbArfcn)) {
            for (const NrSsbRow* row : carrier.band->ssb) {
                if (given.ssbScsKhz && row->scsKhz != *given.ssbScsKhz) {
                    continue;
                }
                SsbPosition s;
                s.ssbHz = *hz;
                s.ssbArfcn = *given.ssbArfcn;
                s.ssbScsKhz = row->scsKhz;
                s.pattern = row->pattern;
                PlaceSsb(
                    carrier,
                    Coreset0Table(*carrier.band, row->scsKhz, BlockCommonScs(carrier, row->scsKhz)),
                    s);
                if (!offRaster || (s.usable && !offRaster->usable)) {
                    offRaster = s;
                }
            }
        }
        if (offRaster) {
            const std::int64_t half = 120 * std::int64_t{offRaster->ssbScsKhz} * kKhz;
            if (offRaster->ssbHz - half < carrier.txLowHz ||
                offRaster->ssbHz + half > carrier.txHighHz) {
                check.fault = "absoluteFrequencySSB " + std::to_string(*given.ssbArfcn) +
                              " lies outside the carrier";
                offRaster.reset();
                chosen = nullptr;
            } else {
                const std::string nearestText =
                    nearest != nullptr ? " (nearest usable: " + std::to_string(*nearest->ssbArfcn) +
                                             ", GSCN " + std::to_string(nearest->gscn) + ")"
                                       : std::string();
                check.rasterFault = "absoluteFrequencySSB " + std::to_string(*given.ssbArfcn) +
                                    (OffGridText(carrier, *given.ssbArfcn)
                                         .value_or(" is not on the synchronization raster of " +
                                                   carrier.band->shortName)) +
                                    nearestText;
                chosen = offRaster->usable ? &*offRaster : nullptr;
            }
        }
    }
    const auto item = [&](const char* field, std::int64_t value, std::optional<std::int64_t> want,
                          Input input) {
        CheckItem c{field, value, {}, false, input};
        if (want) {
            c.want.push_back(*want);
            c.ok = *want == value;
        }
        items.push_back(c);
    };
    if (asked || given.gscn) {
        // Off the raster: the nearest raster block is the one to move to.
        const SsbPosition* wanted = offRaster ? nearest : chosen;
        item("ssb_arfcn", asked.value_or(-1),
             wanted ? std::optional<std::int64_t>(*wanted->ssbArfcn) : std::nullopt,
             Input::SsbFrequency);
    }
    // Both given: a pair, each checked against the block the first names.
    if (given.ssbArfcn && given.gscn) {
        const SsbPosition* wanted = offRaster ? nearest : chosen;
        item("gscn", *given.gscn, wanted ? std::optional<std::int64_t>(wanted->gscn) : std::nullopt,
             Input::SsbFrequency);
    }
    if (given.offsetToPointA) {
        item("offset_to_point_a", *given.offsetToPointA,
             chosen ? std::optional<std::int64_t>(*chosen->offsetToPointA) : std::nullopt,
             Input::OffsetToPointA);
    }
    if (given.kSsb) {
        item("k_ssb", *given.kSsb,
             chosen ? std::optional<std::int64_t>(*chosen->kSsb) : std::nullopt, Input::Kssb);
    }
    if (given.coreset0) {
        CheckItem c{"coreset0", *given.coreset0, {}, false, Input::Coreset0};
        if (chosen) {
            for (const Coreset0Fit& f : chosen->coreset0) {
                c.want.push_back(f.row->index);
                c.ok = c.ok || f.row->index == *given.coreset0;
            }
        }
        items.push_back(c);
    }
    if (chosen != nullptr) {
        check.block = *chosen;
    }
    return check;
}

}  // namespace tessmark::tgpp
