// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/answers/scan_list.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/classic/query.h"
#include "engine/common/number_text.h"
#include "engine/tgpp/tgpp_carrier.h"
#include "engine/tgpp/tgpp_progressions.h"
#include "engine/tgpp/tgpp_sync_raster.h"

namespace tessmark::scan {

namespace {

// A set iterates in ascending order, so {30, 15} reads "15 kHz and 30 kHz". An empty set gives an
// empty text.
std::string ScsList(const std::set<int>& spacings) {
    std::string out;
    for (const int s : spacings) {
        out += (out.empty() ? "" : " and ") + std::to_string(s) + " kHz";
    }
    return out;
}

}  // namespace

// Works one spacing at a time, so the result ascends by SCS and then by GSCN, and a GSCN used at
// two spacings appears once for each. Only an SCS the band lacks is refused. A bandwidth that no
// row serves gives an empty list.
Result<std::vector<Entry>> ScanNr(const tgpp::Band& band, std::optional<int> ssbScsKhz,
                                  std::optional<std::int32_t> bwKhz) {
    std::set<int> spacings;
    for (const tgpp::NrSsbRow* row : band.ssb) {
        spacings.insert(row->scsKhz);
    }
    if (ssbScsKhz && spacings.count(*ssbScsKhz) == 0) {
        return Refusal{Input::Scs, band.shortName + " has SS/PBCH blocks at " + ScsList(spacings) +
                                       ", not at " + std::to_string(*ssbScsKhz) + " kHz"};
    }
    std::vector<Entry> out;
    for (const int scs : spacings) {
        if (ssbScsKhz && scs != *ssbScsKhz) {
            continue;
        }
        // Every GSCN of the rows, in the rows' order, then sorted and merged:
        // a GSCN keeps its first row's pattern and the finest step of a row
        // that holds it (0 where only a list holds it).
        struct Held {
            std::int32_t gscn;
            char pattern;
            int step;
        };
        std::vector<Held> held;
        for (const tgpp::NrSsbRow* row : band.ssb) {
            if (row->scsKhz != scs || (bwKhz && !row->Serves(*bwKhz))) {
                continue;
            }
            if (!row->gscnList.empty()) {
                // A row with a list is read from the list alone; its first, last and step are then
                // ignored.
                for (const std::int32_t g : row->gscnList) {
                    held.push_back({g, row->pattern, 0});
                }
            } else {
                // Both ends are included. The step must be above 0, or the loop would not end.
                for (std::int32_t g = row->gscnFirst; g <= row->gscnLast; g += row->gscnStep) {
                    held.push_back({g, row->pattern, row->gscnStep});
                }
            }
        }
        // The sort has to be stable: entries with equal GSCNs stay in the rows' order, which is
        // what lets the first of a run supply the pattern.
        std::stable_sort(held.begin(), held.end(),
                         [](const Held& a, const Held& b) { return a.gscn < b.gscn; });
        out.reserve(out.size() + held.size());
        for (std::size_t i = 0; i < held.size();) {
            const Held& first = held[i];
            int step = 0;
            // Walks the whole run of one GSCN and moves i past it, so the outer loop has no
            // increment of its own. Steps 0, 3 and 1 give 0, then 3, then 1; a 0 never replaces a
            // real step.
            for (; i < held.size() && held[i].gscn == first.gscn; ++i) {
                step =
                    held[i].step != 0 && (step == 0 || held[i].step < step) ? held[i].step : step;
            }
            Entry e;
            e.band = band.shortName;
            e.format = "NR";
            e.gscn = first.gscn;
            // A GSCN that has no frequency is kept, at 0 Hz.
            e.hz = tgpp::GscnHz(first.gscn).value_or(0);
            e.ssbScsKhz = scs;
            e.pattern = first.pattern;
            e.step = step;
            // An SS/PBCH block is 20 RBs of 12 subcarriers wide, so at 30 kHz this is 240 * 30 *
            // 1000 = 7,200,000 Hz.
            e.bandwidthHz = 240 * std::int64_t{scs} * 1000;
            out.push_back(std::move(e));
        }
    }
    return out;
}

// With a bandwidth, only the channels that can be the centre of such a carrier are kept; without
// one, every downlink channel is. The result ascends by channel with no duplicates.
Result<std::vector<Entry>> ScanChannels(const tgpp::Band& band, std::optional<std::int32_t> bwKhz) {
    const bool eutra = band.format == tgpp::Format::Eutra;
    std::vector<std::int32_t> fitting;  // ascending
    if (bwKhz) {
        if (!eutra) {
            return Refusal{Input::Bandwidth,
                           "--bw is for NR and E-UTRA bands; " + band.name + " is a UTRA band"};
        }
        tgpp::CarrierRequest q;
        q.band = &band;
        q.bwKhz = *bwKhz;
        const auto centres = tgpp::FittingCentres(q);
        if (!centres) {
            return centres.refusal();
        }
        fitting.assign(centres->begin(), centres->end());
        // The binary search in `add` needs this order.
        std::sort(fitting.begin(), fitting.end());
    }
    // A receiver's width: the bandwidth asked, else E-UTRA's narrowest the
    // band lists, and UTRA's 5 MHz.
    std::int64_t width = 5'000'000;
    if (eutra) {
        const auto listed = tgpp::ListedBandwidthsKhz(band, 15);
        width = std::int64_t{bwKhz ? *bwKhz : (listed.empty() ? 1400 : listed.front())} * 1000;
    }
    // The downlink's channels, each once, ascending (a band may list one
    // channel in two progressions, UTRA's additional channels among them),
    // made straight into the entries: B46 has 7,750.
    std::size_t count = 0;
    // This is only a capacity, counted before filtering and merging. A range from 0 to 10 by 5
    // counts (10 - 0) / 5 + 1 = 3, and a range whose last lies below its first counts 0.
    for (const tgpp::Progression& p : band.dl.progressions) {
        count += !p.list.empty()     ? p.list.size()
                 : p.last >= p.first ? static_cast<std::size_t>((p.last - p.first) / p.step + 1)
                                     : 0;
    }
    std::vector<Entry> out;
    out.reserve(count);
    // One entry is reused for the whole band: `add` changes its channel and frequency and stores a
    // copy, so the fields set here are shared by all.
    Entry e;
    e.band = band.shortName;
    e.format = tgpp::FormatName(band.format);
    e.bandwidthHz = width;
    const auto add = [&](const tgpp::Progression& p, std::int32_t n) {
        if (!bwKhz || std::binary_search(fitting.begin(), fitting.end(), n)) {
            e.channel = n;
            e.hz = tgpp::ChannelHz(p, n);
            out.push_back(e);
        }
    };
    for (const tgpp::Progression& p : band.dl.progressions) {
        if (!p.list.empty()) {
            for (const std::int32_t n : p.list) {
                add(p, n);
            }
        } else {
            // Counted at 64 bits so that the last addition of the step cannot overflow when the
            // range ends near the 32-bit limit.
            for (std::int64_t n = p.first; n <= p.last; n += p.step) {
                add(p, static_cast<std::int32_t>(n));
            }
        }
    }
    // A channel in two progressions keeps its lower frequency.
    const auto byChannel = [](const Entry& a, const Entry& b) {
        return a.channel != b.channel ? a.channel < b.channel : a.hz < b.hz;
    };
    // Equal channels must become neighbours for the merge below, with the lower frequency first,
    // because unique keeps the first of each run. Lists already in order skip the sort.
    if (!std::is_sorted(out.begin(), out.end(), byChannel)) {
        std::sort(out.begin(), out.end(), byChannel);
    }
    out.erase(std::unique(out.begin(), out.end(),
                          [](const Entry& a, const Entry& b) { return a.channel == b.channel; }),
              out.end());
    return out;
}

// Entries stay in the order in which the carriers come; nothing is sorted or merged here, so
// callers can't take the first as the lowest.
std::vector<Entry> ScanClassic(const classic::BandRef& band) {
    std::vector<Entry> out;
    for (const classic::Carrier& c : classic::Carriers(band, Link::Downlink)) {
        Entry e;
        e.band = band.band;
        e.format = band.format;
        e.channel = c.dlChan;
        e.hz = c.exact.dlHz;
        // A variable spacing (0) is a 200 kHz channel's width.
        const std::int64_t spacingHz = std::llround(c.spacingKhz * 1000);
        e.bandwidthHz = spacingHz > 0 ? spacingHz : 200'000;
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<BandLink> LinksOf(const tgpp::Band& band) {
    // The channel step: NR's finest channel raster, E-UTRA's 100 kHz and
    // UTRA's 200 kHz.
    const auto stepOf = [&band](const tgpp::LinkPlan& plan) -> std::int64_t {
        if (band.format == tgpp::Format::Eutra) {
            return 100'000;
        }
        if (band.format == tgpp::Format::Utra) {
            return 200'000;
        }
        // 0 means none found yet, so the first raster is taken as it is and later ones replace it
        // only if positive and smaller. Rasters of 100 and 15 kHz give 15,000 Hz; no progressions
        // give 0.
        int finest = 0;
        for (const tgpp::Progression& p : plan.progressions) {
            finest =
                finest == 0 || (p.rasterKhz > 0 && p.rasterKhz < finest) ? p.rasterKhz : finest;
        }
        return std::int64_t{finest} * 1000;
    };
    std::vector<BandLink> out;
    const std::string format(tgpp::FormatName(band.format));
    // Only an FDD band's links are told apart as DL and UL. Others carry the duplex name instead,
    // on both links if both are present.
    const bool paired = band.duplex == tgpp::Duplex::Fdd;
    if (band.dl.present) {
        out.push_back(
            {band.shortName + " " + (paired ? "DL" : std::string(tgpp::DuplexName(band.duplex))),
             format, band.dl.lowHz, band.dl.highHz, stepOf(band.dl)});
    }
    if (band.ul.present) {
        out.push_back(
            {band.shortName + " " + (paired ? "UL" : std::string(tgpp::DuplexName(band.duplex))),
             format, band.ul.lowHz, band.ul.highHz, stepOf(band.ul)});
    }
    return out;
}

// The limits are the lowest and highest channel centres, not band edges, and the step is the first
// channel's width. A band without downlink channels gives no links at all.
std::vector<BandLink> LinksOf(const classic::BandRef& band) {
    std::vector<BandLink> out;
    const std::vector<Entry> channels = ScanClassic(band);
    if (channels.empty()) {
        return out;
    }
    // Compared by frequency because the list's order need not follow it. The iterators point into
    // `channels`, which must stay unchanged while they are used.
    const auto [low, high] =
        std::minmax_element(channels.begin(), channels.end(),
                            [](const Entry& a, const Entry& b) { return a.hz < b.hz; });
    const classic::BandFacts facts = classic::Facts(band);
    out.push_back({band.band + (facts.paired ? " DL" : ""), band.format, low->hz, high->hz,
                   channels.front().bandwidthHz});
    if (facts.paired) {
        // 0 stands for no uplink frequency seen yet. If `hi` is still 0 after the loop, the band
        // gets no uplink entry.
        std::int64_t lo = 0, hi = 0;
        for (const classic::Carrier& c : classic::Carriers(band, Link::Uplink)) {
            lo = lo == 0 ? c.exact.ulHz : std::min(lo, c.exact.ulHz);
            hi = std::max(hi, c.exact.ulHz);
        }
        if (hi > 0) {
            out.push_back({band.band + " UL", band.format, lo, hi, channels.front().bandwidthHz});
        }
    }
    return out;
}

}  // namespace tessmark::scan
