// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tgpp/tgpp_search.h"

#include <algorithm>

#include "engine/common/raster_math.h"
#include "engine/tgpp/tgpp_progressions.h"

namespace tessmark::tgpp {

namespace {

// Keeps in `near` the closest channel on either side over all calls made with it. A carrier
// exactly at hz counts for neither side. List entries pass the range test too, so first and last
// must span the list.
void Consider(const Progression& p, std::int64_t n, std::int64_t hz, Nearest& near) {
    if (n < p.first || n > p.last) {
        return;
    }
    const auto channel = static_cast<std::int32_t>(n);
    const std::int64_t f = ChannelHz(p, channel);
    if (f < hz && (!near.below || f > near.below->second)) {
        near.below = std::pair(channel, f);
    }
    if (f > hz && (!near.above || f < near.above->second)) {
        near.above = std::pair(channel, f);
    }
}

// The progression's nearest channels below and above hz, solved for the
// channel number on each stretch of its arithmetic, not searched for.
void NearestIn(const Progression& p, std::int64_t hz, Nearest& near) {
    if (!p.list.empty()) {
        for (const std::int32_t n : p.list) {
            Consider(p, n, hz, near);
        }
        return;
    }
    ForEachStretch(p, [&](std::int64_t base, std::int64_t step, std::int64_t origin,
                          std::int64_t first, std::int64_t last) {
        if (first > last) {
            return;
        }
        // The last channel of the run below hz and the first above it.
        std::int64_t below = std::min(last, origin + FloorDiv(hz - 1 - base, step));
        // Steps down to a channel of the progression. Rounding toward minus infinity matters below
        // its start: with first 100 and step 4, 99 becomes 96 and is rejected next, while
        // truncation would give 100, a channel above hz.
        below = p.first + FloorDiv(below - p.first, p.step) * p.step;
        if (below >= first) {
            Consider(p, below, hz, near);
        }
        // The 1 Hz shifts leave out a carrier at hz itself: with base 0, origin 0 and step 5000,
        // 10,000 Hz gives channel 1 below and 3 above, not 2.
        const std::int64_t above =
            AlignUp(std::max(first, origin + CeilDiv(hz + 1 - base, step)), p.first, p.step);
        if (above <= last) {
            Consider(p, above, hz, near);
        }
    });
}

}  // namespace

// Results follow the order of the link edges, then the channel number. A paired row is found by
// the carrier of the link being searched; its other carrier may lie outside the range.
std::vector<Found> FindRows(std::int64_t loHz, std::int64_t hiHz) {
    std::vector<Found> found;
    std::vector<std::int32_t> channels;
    std::vector<ChannelEntry> entries;
    for (const BandLinkEdges& link : LinkEdgesOfBands()) {
        // Passes over a link whose edges miss the range before its progressions are solved; a link
        // that only touches the range is kept.
        if (link.highHz < loHz || link.lowHz > hiHz) {
            continue;
        }
        const Band& band = BandAt(link.band);
        const Link side = link.side;
        const LinkPlan& plan = band.Plan(side);
        entries.clear();
        for (std::size_t i = 0; i < plan.progressions.size(); ++i) {
            channels.clear();
            ChannelsIn(plan.progressions[i], loHz, hiHz, channels);
            for (const std::int32_t n : channels) {
                entries.push_back({n, plan.progressions[i].additional, 1u << i});
            }
        }
        // Merging is done per link, so the same channel number in two bands stays two rows.
        MergeEntries(entries);
        for (const ChannelEntry& e : entries) {
            found.push_back({MakeRow(band, side, e), band.RowLink(side)});
        }
    }
    return found;
}

// Gives one result for each band link whose edges enclose hz, the edges included, even if a side
// has no channel.
std::vector<Nearest> NearestChannels(std::int64_t hz) {
    std::vector<Nearest> out;
    for (const BandLinkEdges& link : LinkEdgesOfBands()) {
        if (hz < link.lowHz || hz > link.highHz) {
            continue;
        }
        const Band& band = BandAt(link.band);
        const Link side = link.side;
        const LinkPlan& plan = band.Plan(side);
        Nearest near{&band, band.RowLink(side), std::nullopt, std::nullopt};
        // All progressions share one `near`, so the result is the closest channel of the whole
        // link, and ordinary and additional channels compete alike.
        for (const Progression& p : plan.progressions) {
            NearestIn(p, hz, near);
        }
        out.push_back(near);
    }
    return out;
}

}  // namespace tessmark::tgpp
