// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tgpp/tgpp_rows.h"

#include <algorithm>

#include "engine/common/number_text.h"
#include "engine/common/raster_math.h"
#include "engine/tgpp/tgpp_carrier_tables.h"
#include "engine/tgpp/tgpp_progressions.h"

namespace tessmark::tgpp {

// Entries with the same number but a different `additional` flag have different keys and stay
// apart, the ordinary one first. Masks of equal keys are joined, so 300 with mask 1 and 300 with
// mask 4 become 300 with mask 5.
void MergeEntries(std::vector<ChannelEntry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const ChannelEntry& a, const ChannelEntry& b) { return a.Key() < b.Key(); });
    std::size_t out = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Sorting has put equal keys side by side, so comparing with the last kept entry is
        // enough. `out` never passes i, so no unread entry is overwritten.
        if (out > 0 && entries[out - 1].Key() == entries[i].Key()) {
            entries[out - 1].mask |= entries[i].mask;
        } else {
            entries[out++] = entries[i];
        }
    }
    entries.resize(out);
}

namespace {

// The channel of `plan` (of the given class) with a carrier at exactly hz.
// Called for every row a dump or a search makes, on any thread: it holds
// nothing, so a worker of a search never needs thread-local memory, whose
// lazy allocation in a loaded module ends the process when memory is short.
std::optional<std::int32_t> ChannelAt(const LinkPlan& plan, std::int64_t hz, bool additional) {
    // Progressions may number the same frequency differently; taking the lowest makes the pairing
    // independent of their order in the plan.
    std::optional<std::int32_t> lowest;
    for (const Progression& p : plan.progressions) {
        if (p.additional == additional) {
            if (const auto n = LowestChannelAt(p, hz); n && (!lowest || *n < *lowest)) {
                lowest = n;
            }
        }
    }
    return lowest;
}

}  // namespace

// The bits of e.mask index the progressions of this link's plan, so the entry must have been
// gathered from the same band and link. The entry's own side is filled first, then the other side
// by duplex: copied for TDD, looked up by frequency for FDD, left empty otherwise.
Row MakeRow(const Band& b, Link link, const ChannelEntry& e) {
    const bool downlink = IsDownlinkSide(link);
    const LinkPlan& plan = b.Plan(link);
    Row row;
    // The row only points at the band, so the Band has to outlive every row made from it.
    row.band = &b;
    row.box = downlink ? Link::Downlink : Link::Uplink;
    row.additional = e.additional;
    std::int64_t hz = 0;
    for (std::size_t i = 0; i < plan.progressions.size(); ++i) {
        // Each progression needs a bit of its own in the unsigned mask, which bounds how many a
        // plan may have. The frequency comes from the last progression whose bit is set.
        if (e.mask & (1u << i)) {
            hz = ChannelHz(plan.progressions[i], e.n);
            const int raster = plan.progressions[i].rasterKhz;
            const auto end = row.rasters.begin() + row.rasterCount;
            // A raster of 0 means none and is not listed, a repeated one is listed once, and those
            // beyond the array's four places are dropped.
            if (raster != 0 && std::find(row.rasters.begin(), end, raster) == end &&
                row.rasterCount < static_cast<int>(row.rasters.size())) {
                row.rasters[static_cast<std::size_t>(row.rasterCount++)] = raster;
            }
        }
    }
    // Sorts the filled places only; the unused zeros would otherwise move to the front.
    std::sort(row.rasters.begin(), row.rasters.begin() + row.rasterCount);
    (downlink ? row.dlChan : row.ulChan) = e.n;
    (downlink ? row.dlHz : row.ulHz) = hz;
    // Copies from the downlink fields, so a TDD entry must be made on the downlink side; made on
    // the uplink side, the copy would empty the row.
    if (b.duplex == Duplex::Tdd) {
        row.tdd = true;
        row.ulChan = row.dlChan;
        row.ulHz = row.dlHz;
    } else if (b.duplex == Duplex::Fdd) {
        const LinkPlan& other = downlink ? b.ul : b.dl;
        // The spacing is downlink minus uplink: with 190 MHz, a downlink at 2140 MHz looks for its
        // partner at 1950 MHz, and an uplink at 1950 MHz for one at 2140 MHz.
        const std::int64_t partnerHz =
            downlink ? hz - b.DuplexSpacingHz() : hz + b.DuplexSpacingHz();
        // The partner must be of the same class, ordinary or additional. Without one the other
        // side stays empty and DuplexHz gives nothing.
        if (const auto partner = ChannelAt(other, partnerHz, e.additional)) {
            (downlink ? row.ulChan : row.dlChan) = *partner;
            (downlink ? row.ulHz : row.dlHz) = partnerHz;
        }
    }
    return row;
}

namespace {

// The links a band lists rows for: TDD and SDL the downlink, SUL the uplink.
std::vector<Link> RowLinks(const Band& b) {
    switch (b.duplex) {
        case Duplex::Fdd:
            // ForEachRow visits the links in this order, which puts the downlink rows first.
            return {Link::Downlink, Link::Uplink};
        case Duplex::Sul:
            return {Link::Uplink};
        default:
            return {Link::Downlink};
    }
}

}  // namespace

// Zero for a TDD row, whose two sides are equal, and negative where the uplink lies above the
// downlink.
std::optional<std::int64_t> Row::DuplexHz() const {
    if (dlHz && ulHz) {
        return *dlHz - *ulHz;
    }
    return std::nullopt;
}

std::string Row::RasterText() const {
    std::string text;
    for (int i = 0; i < rasterCount; ++i) {
        text += (i ? ", " : "") + std::to_string(rasters[static_cast<std::size_t>(i)]);
    }
    return text.empty() ? text : text + " kHz";
}

// Gathers the channels of all progressions of a link before making any row, so that a channel on
// several rasters comes out once with all of them. The row handed to `visit` is a temporary: a
// visitor that keeps it must copy it.
void ForEachRow(const Band& band, const std::function<void(const Row&)>& visit) {
    std::vector<ChannelEntry> entries;
    for (const Link link : RowLinks(band)) {
        const LinkPlan& plan = band.Plan(link);
        entries.clear();
        for (std::size_t i = 0; i < plan.progressions.size(); ++i) {
            const Progression& p = plan.progressions[i];
            const auto add = [&](std::int32_t n) { entries.push_back({n, p.additional, 1u << i}); };
            if (!p.list.empty()) {
                std::for_each(p.list.begin(), p.list.end(), add);
            } else {
                // The 64-bit counter lets the last addition go past the 32-bit range without
                // overflow. The step must be positive for the loop to end.
                for (std::int64_t n = p.first; n <= p.last; n += p.step) {
                    add(static_cast<std::int32_t>(n));
                }
            }
        }
        MergeEntries(entries);
        for (const ChannelEntry& e : entries) {
            visit(MakeRow(band, link, e));
        }
    }
}

// Tries the ordinary channels, then the additional ones, then the single-channel bandwidths, and
// takes the first match. `whyNot` is written only when all three fail, so it means nothing beside
// a returned row.
std::optional<Row> LookupRow(const Band& band, Link link, std::int32_t n, std::string& whyNot) {
    if (band.duplex == Duplex::Tdd || band.duplex == Duplex::Sdl) {
        link = Link::Downlink;
    } else if (band.duplex == Duplex::Sul) {
        link = Link::Uplink;
    }
    const LinkPlan& plan = band.Plan(link);
    ChannelEntry e{n, false, 0};
    // An additional channel is reported only if no ordinary progression holds n. The second pass
    // starts with an empty mask, since any bit set in the first would have returned.
    for (const bool additional : {false, true}) {
        for (std::size_t i = 0; i < plan.progressions.size(); ++i) {
            const Progression& p = plan.progressions[i];
            if (p.additional == additional && p.Holds(n)) {
                e.mask |= 1u << i;
            }
        }
        if (e.mask != 0) {
            e.additional = additional;
            return MakeRow(band, link, e);
        }
    }
    // A carrier centre of a bandwidth allowed on one channel only: no raster
    // channel, but the centre of that carrier on its link and its pair's.
    for (const NrSingleChannelBandwidth& s : NrSingleChannelBandwidths()) {
        if (s.band != band.shortName || (n != s.dlChannel && n != s.ulChannel)) {
            continue;
        }
        const bool downlink = n == s.dlChannel;
        // The number must be asked for on its own link: the uplink centre looked up as a downlink
        // channel is passed over.
        if (downlink != IsDownlinkSide(link)) {
            continue;
        }
        // Filled by hand because MakeRow takes the frequency from the progressions in the mask,
        // and here none holds n. The raster list stays empty for the same reason.
        Row row;
        row.band = &band;
        row.box = downlink ? Link::Downlink : Link::Uplink;
        row.dlChan = s.dlChannel;
        row.dlHz = NrArfcnHz(s.dlChannel);
        if (s.ulChannel >= 0) {
            row.ulChan = s.ulChannel;
            row.ulHz = NrArfcnHz(s.ulChannel);
        }
        std::string raster;
        for (const Progression& p : plan.progressions) {
            if (p.rasterKhz != 0 && raster.empty()) {
                raster = std::to_string(p.rasterKhz) + " kHz ";
            }
        }
        row.note = "the " + ExactMhzText(std::int64_t{s.bwKhz} * 1000) +
                   " MHz carrier's centre; not on " + band.shortName + "'s " + raster + "raster";
        return row;
    }
    // An NR channel inside the range but off every raster of the band.
    std::string rasters;
    for (const Progression& p : plan.progressions) {
        // With a step of 1 every number in the range is a channel, so only ranged progressions
        // with a larger step can have n inside and still not hold it.
        if (p.list.empty() && p.step > 1 && n >= p.first && n <= p.last) {
            rasters += (rasters.empty() ? "" : ", ") + std::to_string(p.rasterKhz) + " kHz (step " +
                       std::to_string(p.step) + " from " + ChannelText(p.first) + ")";
        }
    }
    whyNot = rasters.empty() ? "not a channel of the band"
                             : "inside the band but off its raster: " + rasters;
    return std::nullopt;
}

}  // namespace tessmark::tgpp
