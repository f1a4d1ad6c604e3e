// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tgpp_search.h"

#include "engine/tgpp_channels.h"

namespace tessmark::tgpp {

// Answers two questions over the band tables: which channels have a carrier inside a frequency
// range, and which channels lie next to one frequency. Both searches walk the links of each band,
// pass over the uplink of a TDD band and let ChannelsIn list the channels of one progression at a
// time. FindRows gathers a link's channels as entries, merges them so that a channel held by
// several progressions gives one row, and makes the rows. NearestChannels keeps the closest
// carrier on either side instead and widens its window when a side is empty.
std::vector<Found> FindRows(std::int64_t loHz, std::int64_t hiHz) {
    std::vector<Found> found;
    std::vector<std::int32_t> channels;
    std::vector<detail::Entry> entries;
    for (const Band& band : Bands()) {
        for (const Link side : {Link::Downlink, Link::Uplink}) {
            // A TDD carrier is one carrier on both links: found once.
            if (band.duplex == Duplex::Tdd && side == Link::Uplink) {
                continue;
            }
            const LinkPlan& plan = band.Plan(side);
            if (!plan.present || plan.highHz < loHz || plan.lowHz > hiHz) {
                continue;
            }
            entries.clear();
            for (std::size_t i = 0; i < plan.progressions.size(); ++i) {
                // ChannelsIn appends, so the shared buffer must be emptied for each progression.
                channels.clear();
                detail::ChannelsIn(plan.progressions[i], loHz, hiHz, channels);
                for (const std::int32_t n : channels) {
                    // Bit i stands for progression i: a channel held by progressions 0 and 2 is
                    // entered twice, with masks 1 and 4, until Merge joins them.
                    entries.push_back({n, plan.progressions[i].additional, 1u << i});
                }
            }
            detail::Merge(entries);
            for (const detail::Entry& e : entries) {
                found.push_back({detail::MakeRow(band, side, e), band.RowLink(side)});
            }
        }
    }
    return found;
}

std::vector<Nearest> NearestChannels(std::int64_t hz) {
    std::vector<Nearest> out;
    std::vector<std::int32_t> channels;
    for (const Band& band : Bands()) {
        for (const Link side : {Link::Downlink, Link::Uplink}) {
            const LinkPlan& plan = band.Plan(side);
            if (!plan.Covers(hz) || (band.duplex == Duplex::Tdd && side == Link::Uplink)) {
                continue;
            }
            Nearest near{&band, band.RowLink(side), std::nullopt, std::nullopt};
            const auto scan = [&](std::int64_t loHz, std::int64_t hiHz) {
                for (const Progression& p : plan.progressions) {
                    channels.clear();
                    detail::ChannelsIn(p, loHz, hiHz, channels);
                    for (const std::int32_t n : channels) {
                        const std::int64_t f = detail::HzOf(p, n);
                        // Both comparisons are strict, so a channel exactly at hz counts on
                        // neither side, and of two progressions with an equally near carrier the
                        // first one keeps its number.
                        if (f < hz && (!near.below || f > near.below->second)) {
                            near.below = std::pair(n, f);
                        }
                        if (f > hz && (!near.above || f < near.above->second)) {
                            near.above = std::pair(n, f);
                        }
                    }
                }
            };
            // Every raster step is far below 2 MHz, so the nearest channels
            // lie in that window unless a band edge or gap is nearer; then
            // the whole link is searched.
            scan(hz - 2'000'000, hz + 2'000'000);
            // Both sides start afresh for the wide scan. A side that is still empty afterwards has
            // no channel beyond hz and is reported as nullopt.
            if (!near.below || !near.above) {
                near.below.reset();
                near.above.reset();
                scan(plan.lowHz - 1'000'000, plan.highHz + 1'000'000);
            }
            out.push_back(near);
        }
    }
    return out;
}

}  // namespace tessmark::tgpp
