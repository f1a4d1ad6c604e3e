// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tgpp/tgpp_carrier.h"

#include <algorithm>

#include "engine/common/number_text.h"
#include "engine/common/raster_math.h"
#include "engine/tgpp/tgpp_carrier_parts.h"
#include "engine/tgpp/tgpp_progressions.h"
#include "engine/tgpp/tgpp_rows.h"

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

// Settles the link, then SCS and width, then N_RB and guard, then the centre, and derives edges
// and point A from these. Up to the edges, anything that leaves no carrier to describe returns a
// Refusal. After them nothing returns early: each broken rule adds to c.faults and each doubt
// about the data to c.caveat, so a caller sees every reason at once.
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
    // TDD has no side of its own, so IsDownlinkSide picks the one link plan that raster and edges
    // are judged against.
    const Link side = IsDownlinkSide(c.link) ? Link::Downlink : Link::Uplink;
    const LinkPlan& plan = band.Plan(side);
    std::int32_t bwKhz = q.bwKhz;
    int scs = 0;
    std::optional<CarrierFault> nonStandard;   // an N_RB no table lists
    const NrTransmissionRow* given = nullptr;  // the RRC form's row
    // The RRC form gives N_RB and not a bandwidth, so the width is found from the transmission
    // rows and q.bwKhz is not used. The SCS must be given with it.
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
                // Keeps the narrowest row above the given N_RB and the widest below it. With 32,
                // 66 and 132 listed, 64 RBs end up between 32 and 66.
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
            // With no wider row there is no guard to borrow, so the carrier cannot be given edges
            // and is refused. A width below every listed one still passes, with only the larger
            // neighbour named.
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
            // The larger row lends its guard only; the carrier keeps the N_RB it was given.
            t = larger;
        }
        given = t;
        bwKhz = t->bwKhz;
        // For 64 RBs at 120 kHz and a guard of 2420 kHz this is 92160 + 4840 = 97000 kHz. The
        // product is taken in 64 bits because it is in hertz until the division.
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
    // The RRC form keeps the row it found. Its bwKhz may be a computed span, which is no key to
    // look a row up by.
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
    // From here on N_RB is fixed. Point A and the transmission edges all count from it, so it must
    // be set before the centre is worked out from a given point A.
    c.nRb = nonStandard ? q.nRb : t->nRb;
    c.guardHz = t->minGuardHz;
    c.standardWidth = !nonStandard;
    const std::int64_t scsHz = std::int64_t{scs} * kKhz;
    // The centre comes from point A first, then from a channel number, then from a frequency. The
    // last is read without a test, so a request must carry at least one of the three.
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
    // A frequency between two NR-ARFCNs leaves this empty; the carrier is then off the raster and
    // has no pair, but is still placed.
    c.channel = NrArfcnOf(c.centerHz);
    // Going to hertz before halving keeps the result exact for an odd number of kHz.
    const std::int64_t half = std::int64_t{bwKhz} * kKhz / 2;
    if (c.centerHz < half) {
        // No carrier reaches below 0 Hz: say so, not its negative edge.
        error.message = ExactMhzText(c.centerHz) + " MHz is too low a centre for " +
                        MhzOfKhz(bwKhz) + " MHz: the carrier would reach below 0 Hz";
        return error;
    }
    c.lowHz = c.centerHz - half;
    c.highHz = c.centerHz + half;
    // With 273 RBs at 30 kHz centred on 3600 MHz and no offset, point A is 6 * 273 * 30 kHz =
    // 49.14 MHz lower, at 3550.86 MHz.
    c.pointAHz = PointAHz(c.centerHz, c.nRb, q.offsetToCarrier, scs);  // "Point A"
    c.pointAArfcn = NrArfcnOf(*c.pointAHz);
    // Transmission bandwidth: the outer edges of the carrier's RBs.
    c.txLowHz = *c.pointAHz + 12 * std::int64_t{q.offsetToCarrier} * scsHz - scsHz / 2;
    // Point A is the middle of subcarrier 0, so the lower edge lies half a spacing below it. In
    // the 3600 MHz example the RBs run from 3550.845 to 3649.125 MHz, which leaves 845 kHz below
    // and 875 kHz above in a 100 MHz channel.
    c.txHighHz = c.txLowHz + 12 * std::int64_t{c.nRb} * scsHz;

    // Raster, listing and fit.
    bool borrowed = false;
    const auto raster = RasterFor(plan, scs, borrowed);
    // A bandwidth allowed on one channel only: that channel is on the
    // carrier's raster for it, on the band's or not, and no other is.
    const NrSingleChannelBandwidth* only = SingleChannel(band, scs, bwKhz);
    // An empty channel equals no number, so a centre off the global raster fails both tests.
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
        // Reason holds the short form and text the same words with the neighbours added, such as
        // "off the 30 kHz raster of n78: nearest 633332 and 633334".
        CarrierFault fault{CarrierFault::Kind::Raster, "",
                           "off the " + std::to_string(rasterKhz != 0 ? rasterKhz : scs) +
                               " kHz raster of " + band.shortName};
        fault.text = fault.reason;
        // Either neighbour may be absent, and the text then names the one that exists, or none.
        const auto [below, above] = NearestOn(raster, c.centerHz);
        if (below || above) {
            fault.text += ": nearest ";
            fault.text += below ? std::to_string(*below) : "";
            fault.text += below && above ? " and " : "";
            fault.text += above ? std::to_string(*above) : "";
        }
        c.faults.push_back(std::move(fault));
    }
    // bwListed has three states: false here and for an unlisted width, true for a listed one, and
    // empty where no source covers the band, which is a caveat and not a fault.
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
        // The row is only read once listed is true, which already implies that it is not null.
        if (listed && std::find(row->singleSourceKhz.begin(), row->singleSourceKhz.end(), bwKhz) !=
                          row->singleSourceKhz.end()) {
            AddCaveat(c.caveat, MhzOfKhz(bwKhz) + " MHz at " + std::to_string(scs) + " kHz in " +
                                    band.shortName + " has a single source");
        }
        // The width has an N_RB at this SCS, or it would have been refused earlier, so the carrier
        // can be drawn and the band's missing listing is only a fault.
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
    // Judged by the nominal channel edges; an allowed shared-spectrum centre replaces this verdict
    // below.
    c.fits = c.lowHz >= plan.lowHz && c.highHz <= plan.highHz;
    // Shared-spectrum centres: only a listed centre of the bandwidth. A
    // listed centre defines its channel: it fits while its transmission
    // bandwidth lies in the band, even where rounding to the raster puts a
    // nominal edge a few kHz outside.
    if (const SharedCentres shared = SharedCentresOf(band, scs, bwKhz); shared.listed) {
        const auto& list = shared.centres;
        // The binary search needs the channel list in ascending order. A null list means the band
        // lists its centres but has none for this bandwidth, so no centre is allowed.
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
            // A centre can be off the raster and not allowed as well, which leaves two Raster
            // faults. FaultOf then returns the raster one, since it was added first.
            c.faults.push_back({CarrierFault::Kind::Raster, fault});
        }
        if (list != nullptr && list->singleSource) {
            AddCaveat(c.caveat, "the allowed centres of " + band.shortName +
                                    " have a single source (TS 38.104 v17.8.0 as srsRAN "
                                    "Project cites it)");
        }
    }
    if (!c.fits) {
        // Uses the nominal edges in the text, even where the fit was judged by the transmission
        // edges.
        c.faults.push_back(
            {CarrierFault::Kind::Fit, LeavesBandText(c.lowHz, c.highHz, band.shortName, plan)});
    }
    if (!band.caveat.empty()) {
        AddCaveat(c.caveat, band.shortName + ": " + band.caveat);
    }
    // Partner reads the link, channel, bandwidth, N_RB and SCS of c, so it has to run after all of
    // them are set.
    c.pair = Partner(c, band);
    if (band.fr == FrequencyRange::Fr2_2) {
        AddCaveat(c.caveat,
                  "in FR2-2 subCarrierSpacingCommon is each block's SCS; offsetToPointA is "
                  "counted in 60 kHz RBs as in FR2-1, the data giving no FR2-2 units");
    }
    if (IsDownlinkSide(c.link) && q.ssbPositions) {
        // Fills c.ssb, which the next lines dereference. It needs the finished geometry, and gets
        // the common spacing as requested, so that an unset one can be told from a given one.
        SsbPositions(c, q.scsCommonKhz);
        const bool anyUsable = std::any_of(c.ssb->begin(), c.ssb->end(),
                                           [](const SsbPosition& s) { return s.usable; });
        // A band without synchronization raster rows can hold no block, so only a band that has
        // them is faulted for a carrier with no usable position.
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
