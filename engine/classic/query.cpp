// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classic/query.h"

#include <algorithm>
#include <tuple>

#include "engine/classic/band_plans.h"
#include "engine/common/number_text.h"

namespace tessmark::classic {

namespace {

// The carrier of `channel` typed into `box`, at list position `index`.
Carrier MakeCarrier(const BandRef& band, const BandRow& row, Link box, std::int32_t channel,
                    std::int32_t index) {
    const bool uplink = box == Link::Uplink;
    const Conversion c = ConvertChannel(row, channel, uplink);
    Carrier carrier;
    carrier.band = &band;
    carrier.box = box;
    carrier.index = index;
    carrier.dlChan = uplink ? c.partnerChan.value_or(channel) : channel;
    if (HasPairedChannels(band.format)) {
        carrier.ulChan = uplink ? channel : c.partnerChan.value_or(channel);
    }
    carrier.dlMhz = c.DLFreq;
    carrier.ulMhz = c.ULFreq;
    carrier.exact = ConvertChannelHz(row, channel, uplink);
    carrier.spacingKhz = c.ChanSpacing;
    return carrier;
}

// The box a channel is typed into: a band of one channel number per
// carrier has the downlink box only.
// The catalogue's own entry of a band given by its texts, or none.
const BandRef* EntryOf(const BandRef& band) {
    const BandRef* entry = FindBand(band.band);
    return entry != nullptr && entry->format == band.format ? entry : nullptr;
}

Link TypedLinkOf(const BandRef& band, Link box) {
    return HasPairedChannels(band.format) ? box : Link::Downlink;
}

// The plan row of every catalogue entry, by its position, with the envelope
// of each link's carriers: looked up once, not by name on every search, and
// a search solves only the bands whose envelope meets its range.
struct CatalogueRow {
    std::optional<BandRow> row;
    std::pair<std::int64_t, std::int64_t> spanHz[2];  // downlink, uplink
};

const std::vector<CatalogueRow>& CatalogueRows() {
    static const std::vector<CatalogueRow> rows = [] {
        std::vector<CatalogueRow> out;
        for (const BandRef& b : AllBands()) {
            CatalogueRow r{PlanOf(b), {}};
            if (r.row) {
                r.spanHz[0] = LinkSpanHz(*r.row, Link::Downlink);
                r.spanHz[1] = LinkSpanHz(*r.row, Link::Uplink);
            }
            out.push_back(r);
        }
        return out;
    }();
    return rows;
}

// A hit of a band as one number that sorts by list position, then link,
// then channel (classic channel numbers are small and never negative).
std::uint64_t HitKey(std::int32_t index, Link link, std::int32_t n) {
    return (static_cast<std::uint64_t>(index) << 32) |
           (static_cast<std::uint64_t>(link == Link::Uplink) << 31) |
           static_cast<std::uint64_t>(n & 0x7fff'ffff);
}

}  // namespace

std::pair<std::int64_t, std::int64_t> BandEdgesHz(std::size_t index) {
    const CatalogueRow& r = CatalogueRows()[index];
    if (!r.row) {
        return {0, -1};
    }
    return {std::min(r.spanHz[0].first, r.spanHz[1].first),
            std::max(r.spanHz[0].second, r.spanHz[1].second)};
}

BandFacts Facts(const BandRef& band) {
    BandFacts facts;
    facts.band = EntryOf(band);
    const auto row = PlanOf(band);
    if (facts.band == nullptr || !row) {
        return facts;
    }
    const ChannelPlan plan = BuildChannelPlan(*row);
    facts.validChanText = plan.ValidChanText;
    facts.bandStartMhz = plan.BandStart;
    facts.bandStopMhz = plan.BandStop;
    facts.entries = plan.DLChanList.size();
    facts.paired = HasPairedChannels(band.format);
    return facts;
}

std::optional<Carrier> Lookup(const BandRef& band, Link box, std::string_view typedText) {
    // A catalogue entry itself is found by its place; any other by name.
    const auto& all = AllBands();
    const bool inCatalogue = &band >= all.data() && &band < all.data() + all.size();
    const BandRef* entry = inCatalogue ? &band : EntryOf(band);
    const std::optional<BandRow> row =
        entry == nullptr ? std::nullopt
                         : CatalogueRows()[static_cast<std::size_t>(entry - all.data())].row;
    const auto channel = ParseChannelText(typedText);
    if (entry == nullptr || !row || !channel) {
        return std::nullopt;
    }
    box = TypedLinkOf(*entry, box);
    // An uplink channel is listed exactly where its downlink partner is.
    std::int32_t dlChannel = *channel;
    if (box == Link::Uplink) {
        const auto partner = ConvertChannel(*row, *channel, true).partnerChan;
        if (!partner) {
            return std::nullopt;
        }
        dlChannel = *partner;
    }
    const auto index = ListIndex(*row, dlChannel);
    if (!index) {
        return std::nullopt;
    }
    return MakeCarrier(*entry, *row, box, *channel, *index);
}

void ForEachCarrier(const BandRef& band, Link box,
                    const std::function<void(const Carrier&)>& take) {
    const BandRef* entry = EntryOf(band);
    const auto row = PlanOf(band);
    if (entry == nullptr || !row) {
        return;
    }
    box = TypedLinkOf(*entry, box);
    const ChannelPlan plan = BuildChannelPlan(*row);
    const std::vector<std::int32_t>& list =
        box == Link::Uplink ? *plan.ULChanList : plan.DLChanList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        take(MakeCarrier(*entry, *row, box, list[i], static_cast<std::int32_t>(i)));
    }
}

std::vector<Carrier> Carriers(const BandRef& band, Link box) {
    std::vector<Carrier> carriers;
    ForEachCarrier(band, box, [&carriers](const Carrier& c) { carriers.push_back(c); });
    return carriers;
}

std::vector<FoundCarrier> FindCarriers(std::int64_t freqHz, std::int64_t toleranceHz,
                                       const FindFilters& filters) {
    std::vector<FoundCarrier> found;
    const std::int64_t loHz = freqHz - toleranceHz;
    const std::int64_t hiHz = freqHz + toleranceHz;
    std::vector<std::int32_t> channels;
    std::vector<std::uint64_t> hits;  // list index, link and channel, as one sort key
    const auto& bands = AllBands();
    const auto& rows = CatalogueRows();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const BandRef& band = bands[i];
        if ((filters.format && band.format != *filters.format) ||
            (filters.band && band.band != *filters.band)) {
            continue;
        }
        const CatalogueRow& entry = rows[i];
        if (!entry.row) {
            continue;
        }
        const BandRow& row = *entry.row;
        hits.clear();
        std::size_t uplinkFrom = 0;
        for (const Link link : {Link::Downlink, Link::Uplink}) {
            uplinkFrom = hits.size();
            const auto& span = entry.spanHz[link == Link::Uplink ? 1 : 0];
            if (span.second < loHz || span.first > hiHz) {
                continue;
            }
            channels.clear();
            FindChannels(row, link, loHz, hiHz, channels);
            for (const std::int32_t n : channels) {
                if (const auto index = ListIndex(row, n)) {
                    hits.push_back(HitKey(*index, link, n));
                }
            }
        }
        // List order, the downlink before the uplink: each link's hits
        // mostly come sorted, so they are sorted apart and merged.
        const auto middle = hits.begin() + static_cast<std::ptrdiff_t>(uplinkFrom);
        if (!std::is_sorted(hits.begin(), middle)) {
            std::sort(hits.begin(), middle);
        }
        if (!std::is_sorted(middle, hits.end())) {
            std::sort(middle, hits.end());
        }
        std::inplace_merge(hits.begin(), middle, hits.end());
        hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
        for (const std::uint64_t key : hits) {
            const auto index = static_cast<std::int32_t>(key >> 32);
            const Link link = (key >> 31) & 1 ? Link::Uplink : Link::Downlink;
            const auto n = static_cast<std::int32_t>(key & 0x7fff'ffff);
            Carrier c = MakeCarrier(band, row, Link::Downlink, n, index);
            const std::int64_t at = link == Link::Downlink ? c.exact.dlHz : c.exact.ulHz;
            found.push_back({std::move(c), link, at - freqHz});
        }
    }
    return found;
}

std::vector<NearestCarrier> NearestCarriers(std::int64_t hz) {
    std::vector<NearestCarrier> out;
    std::vector<std::int32_t> channels;
    const auto& bands = AllBands();
    const auto& rows = CatalogueRows();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const CatalogueRow& entry = rows[i];
        if (!entry.row) {
            continue;
        }
        for (const Link link : {Link::Downlink, Link::Uplink}) {
            const auto& span = entry.spanHz[link == Link::Uplink ? 1 : 0];
            if (hz <= span.first || hz >= span.second) {
                continue;  // no carrier on one side
            }
            // The channel rules solved in a window that widens until it
            // holds a carrier on each side: a few channels, not the band.
            std::optional<std::pair<std::int32_t, std::int64_t>> below, above;
            bool tdd = false;
            for (std::int64_t window = 50'000; !(below && above); window *= 8) {
                channels.clear();
                FindChannels(*entry.row, link, hz - window, hz + window, channels);
                for (const std::int32_t n : channels) {
                    if (!ListIndex(*entry.row, n)) {
                        continue;
                    }
                    const ExactCarrier c = ConvertChannelHz(*entry.row, n, false);
                    const std::int64_t at = link == Link::Downlink ? c.dlHz : c.ulHz;
                    tdd = c.dlHz == c.ulHz;
                    if (at < hz && (!below || at > below->second)) {
                        below = std::pair(n, at);
                    }
                    if (at > hz && (!above || at < above->second)) {
                        above = std::pair(n, at);
                    }
                }
                if (hz - window < span.first && hz + window > span.second) {
                    break;  // the whole link is in the window
                }
            }
            if (below && above) {
                out.push_back({&bands[i], link, *below, *above, tdd});
            }
        }
    }
    return out;
}

CarrierTexts Texts(const Carrier& carrier, std::string_view decimalSeparator) {
    return {FormatReadout(carrier.band->band, carrier.dlMhz, carrier.ulMhz, decimalSeparator),
            SpacingText(carrier.spacingKhz, decimalSeparator)};
}

}  // namespace tessmark::classic
