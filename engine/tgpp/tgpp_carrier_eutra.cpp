// SPDX-License-Identifier: GPL-3.0-or-later
// An E-UTRA carrier in its band: N_RB of its bandwidth, its EARFCN and the
// channels on which it fits.
#include <algorithm>

#include "engine/common/number_text.h"
#include "engine/common/raster_math.h"
#include "engine/tgpp/tgpp_carrier_parts.h"
#include "engine/tgpp/tgpp_rows.h"

namespace tessmark::tgpp::carrier {

// Places an E-UTRA carrier from its bandwidth and either an EARFCN or a centre frequency, working
// out its edges, guard bands and the range of channels that could host it. The bandwidth must
// resolve to a resource block count first, then the link is settled, because the band plan and
// channel arithmetic depend on it. An unknown bandwidth, a missing link or a foreign EARFCN ends
// in a Refusal. An off-raster centre, a poor fit or an unlisted bandwidth is only recorded in the
// geometry's faults, so the rest is still computed.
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
    // Half of what the 180 kHz resource blocks leave free: 20 MHz with 100 blocks leaves 2 MHz, so
    // 1 MHz on each side.
    c.guardHz = (std::int64_t{q.bwKhz} * kKhz - 180'000 * std::int64_t{c.nRb}) / 2;
    // The EARFCN names its own link; a frequency is the downlink's unless
    // asked for the uplink.
    Link side = q.uplink ? Link::Uplink : Link::Downlink;
    // The downlink is tried first. An EARFCN found on neither link keeps the requested side and is
    // refused further down by the Holds test.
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
    // A supplemental downlink band has no uplink, so this overrides an uplink request.
    if (band.duplex == Duplex::Sdl) {
        side = Link::Downlink;
    }
    // For TDD the reported link differs from side, which goes on selecting the plan.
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
        // Still an offset in Hz despite the name; it becomes a channel count only once the
        // remainder test has shown that the division is exact.
        const std::int64_t steps = c.centerHz - p.arithmetic.baseHz;
        if (steps % kEarfcnStepHz != 0) {
            c.onRaster = false;
            c.faults.push_back(
                {CarrierFault::Kind::Raster, "off the 100 kHz raster of " + band.name});
        } else {
            const std::int64_t n = p.arithmetic.origin + steps / kEarfcnStepHz;
            // A centre can be on the raster yet outside the band's channels; it then keeps no
            // channel, and no partner carrier is looked up.
            if (p.Holds(static_cast<std::int32_t>(n))) {
                c.channel = static_cast<std::int32_t>(n);
            }
        }
    }
    const std::int64_t half = std::int64_t{q.bwKhz} * kKhz / 2;
    c.lowHz = c.centerHz - half;
    c.highHz = c.centerHz + half;
    // Half of 180 kHz per resource block: 100 blocks reach 9 MHz either side of the centre. These
    // are the occupied edges, inside the channel edges above.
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
            // An unknown listing leaves bwListed unset and adds a caveat; only a definite no
            // becomes a fault below.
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
        // Partner gets a copy carrying the resolved side, so the returned carrier keeps its own
        // link value, such as Tdd.
        CarrierGeometry linked = c;
        linked.link = side;
        c.pair = Partner(linked, band);
    }
    return c;
}

}  // namespace tessmark::tgpp::carrier
