// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scan/scan_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <set>

#include "engine/classic/query.h"
#include "engine/common/number_text.h"
#include "engine/tgpp/tgpp_carrier.h"
#include "engine/tgpp/tgpp_progressions.h"
#include "engine/tgpp/tgpp_sync_raster.h"

namespace tessmark::scan {

namespace {

// Past every GSCN: where a walk of a row's GSCNs ends.
constexpr std::int64_t kPast = std::numeric_limits<std::int64_t>::max();

// Lists what a receiver can tune to in a band: the GSCNs of NR's blocks, or the downlink channels
// of other bands, with their frequencies and widths. ScanNr returns its list whole, while the
// channel scans return a Chunks function that walks the band each time it is called and hands
// `take` up to kChunkEntries entries from a buffer it then reuses. Gathered turns such a function
// into a vector, and the classic LinksOf reads one for the band's edges. The chunk functions refer
// to the band or list they were made from, which must outlive them.
std::string ScsList(const std::set<int>& spacings) {
    std::string out;
    for (const int s : spacings) {
        out += (out.empty() ? "" : " and ") + std::to_string(s) + " kHz";
    }
    return out;
}

}  // namespace

Result<std::vector<Entry>> ScanNr(const tgpp::Band& band, std::optional<int> ssbScsKhz,
                                  std::optional<std::int32_t> bwKhz) {
    // An ordered set: each spacing appears once, and the walk below takes them in ascending order.
    std::set<int> spacings;
    for (const tgpp::NrSsbRow* row : band.ssb) {
        spacings.insert(row->scsKhz);
    }
    // An unknown spacing is refused, but a bandwidth that no row serves is not: it gives an empty
    // list.
    if (ssbScsKhz && spacings.count(*ssbScsKhz) == 0) {
        return Refusal{Input::Scs, band.shortName + " has SS/PBCH blocks at " + ScsList(spacings) +
                                       ", not at " + std::to_string(*ssbScsKhz) + " kHz"};
    }
    // The rows that serve what was asked, and room for all their GSCNs at
    // once: the list is made without growing, as n90's 937 entries are
    // 67 KiB.
    const auto serves = [&](const tgpp::NrSsbRow& row) {
        return (!ssbScsKhz || row.scsKhz == *ssbScsKhz) && (!bwKhz || row.Serves(*bwKhz));
    };
    std::size_t most = 0;
    for (const tgpp::NrSsbRow* row : band.ssb) {
        if (serves(*row)) {
            // An upper bound, as a GSCN held by two rows is counted twice. A range counts both its
            // ends: 100 to 106 in steps of 3 is 6 / 3 + 1 = 3 entries, namely 100, 103 and 106.
            most += !row->gscnList.empty()
                        ? row->gscnList.size()
                        : static_cast<std::size_t>(
                              (row->gscnLast - row->gscnFirst) / row->gscnStep + 1);
        }
    }
    std::vector<Entry> out;
    out.reserve(most);
    // Each serving row's GSCNs ascend, so the rows are merged as they are
    // walked, without a list of them to sort: a GSCN keeps the pattern of
    // the first row (in the band's order) that holds it and the finest
    // step of one (0 where only a list holds it).
    struct Walk {
        const tgpp::NrSsbRow* row;
        std::vector<std::int32_t> listed;  // a list's GSCNs, ascending
        std::size_t at = 0;
        std::int64_t gscn = 0;  // the next one, or past every GSCN
        // Must not be called on a range that has ended, since adding a step to kPast would
        // overflow. The merge stops when the lowest GSCN is kPast and advances only walks standing
        // at the lowest, which keeps to this.
        void Next() {
            if (!listed.empty()) {
                ++at;
                gscn = at < listed.size() ? listed[at] : kPast;
            } else {
                gscn = gscn + row->gscnStep <= row->gscnLast ? gscn + row->gscnStep : kPast;
            }
        }
    };
    std::vector<Walk> walks;
    // Each spacing is merged apart, so the result is ordered by spacing and then by GSCN. A GSCN
    // used at two spacings gives two entries.
    for (const int scs : spacings) {
        if (ssbScsKhz && scs != *ssbScsKhz) {
            continue;
        }
        walks.clear();
        for (const tgpp::NrSsbRow* row : band.ssb) {
            if (row->scsKhz != scs || !serves(*row)) {
                continue;
            }
            // The row's list is copied because it is sorted next, and the band is const.
            Walk w{row, {row->gscnList.begin(), row->gscnList.end()}};
            std::sort(w.listed.begin(), w.listed.end());
            // An empty range starts at kPast, so it takes no part in the merge.
            w.gscn = !w.listed.empty()                 ? w.listed.front()
                     : row->gscnFirst <= row->gscnLast ? row->gscnFirst
                                                       : kPast;
            walks.push_back(std::move(w));
        }
        for (;;) {
            std::int64_t lowest = kPast;
            for (const Walk& w : walks) {
                lowest = std::min(lowest, w.gscn);
            }
            if (lowest == kPast) {
                break;
            }
            char pattern = 0;
            int step = 0;
            // All walks standing at the lowest GSCN are advanced in the same round, which is what
            // makes it come out once.
            for (Walk& w : walks) {
                if (w.gscn != lowest) {
                    continue;
                }
                pattern = pattern == 0 ? w.row->pattern : pattern;
                const int rowStep = w.listed.empty() ? w.row->gscnStep : 0;
                // A list's step of 0 does not count as finer: rows with steps 3 and 1 and a list
                // give 1, and a list alone leaves 0.
                step = rowStep != 0 && (step == 0 || rowStep < step) ? rowStep : step;
                while (w.gscn == lowest) {  // a list may name a GSCN twice
                    w.Next();
                }
            }
            const auto gscn = static_cast<std::int32_t>(lowest);
            Entry e;
            e.band = band.shortName;
            e.format = "NR";
            e.gscn = gscn;
            e.hz = tgpp::GscnHz(gscn).value_or(0);
            e.ssbScsKhz = scs;
            e.pattern = pattern;
            e.step = step;
            // An SS/PBCH block is 240 subcarriers wide, so at 30 kHz this is 7,200,000 Hz. The
            // 64-bit factor keeps the product from being computed in int.
            e.bandwidthHz = 240 * std::int64_t{scs} * 1000;
            out.push_back(std::move(e));
        }
    }
    return out;
}

Result<Chunks> ScanChannelChunks(const tgpp::Band& band, std::optional<std::int32_t> bwKhz) {
    const bool eutra = band.format == tgpp::Format::Eutra;
    std::vector<std::int32_t> fitting;  // ascending
    if (bwKhz) {
        // The bandwidth filter exists here for E-UTRA alone; any other format is refused before
        // its channels are walked.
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
        // The binary search in the walk below depends on this order.
        std::sort(fitting.begin(), fitting.end());
    }
    // A receiver's width: the bandwidth asked, else E-UTRA's narrowest the
    // band lists, and UTRA's 5 MHz.
    std::int64_t width = 5'000'000;
    if (eutra) {
        const auto listed = tgpp::ListedBandwidthsKhz(band, 15);
        // With no bandwidth asked and none listed, 1400 kHz is assumed, giving 1,400,000 Hz.
        width = std::int64_t{bwKhz ? *bwKhz : (listed.empty() ? 1400 : listed.front())} * 1000;
    }
    // The downlink's channels, each once, ascending: the progressions (a
    // band may list one channel in two, UTRA's additional channels among
    // them) merged as they are walked, a channel in two keeping its lower
    // frequency.
    struct Walk {
        const tgpp::Progression* p;
        std::vector<std::int32_t> listed;  // a list's channels, ascending
    };
    // Held through shared pointers, so copies of the returned function share one set of sorted
    // lists. The walks still point into band.dl.progressions, so the band itself must stay alive.
    auto walks = std::make_shared<std::vector<Walk>>();
    for (const tgpp::Progression& p : band.dl.progressions) {
        Walk w{&p, p.list};
        std::sort(w.listed.begin(), w.listed.end());
        walks->push_back(std::move(w));
    }
    auto shared = std::make_shared<std::vector<std::int32_t>>(std::move(fitting));
    const bool filtered = bwKhz.has_value();
    Entry proto;
    proto.band = band.shortName;
    proto.format = tgpp::FormatName(band.format);
    proto.bandwidthHz = width;
    // Changes nothing it captured: the positions and the buffer are local, so the function can be
    // called again and starts from the first channel.
    return Chunks([walks, shared, filtered, proto](const Take& take) {
        // The shortcut holds only for one plain range without a filter. Then there is nothing to
        // merge, deduplicate or leave out.
        if (walks->size() == 1 && walks->front().listed.empty() && !filtered) {
            // One run of channels, as every E-UTRA band's: walked straight.
            const tgpp::Progression& p = *walks->front().p;
            // Only the channel and its frequency change from entry to entry.
            std::array<Entry, kChunkEntries> chunk;
            chunk.fill(proto);
            std::size_t k = 0;
            // Counted in 64 bits, so the last addition cannot overflow the 32-bit channel type
            // before the loop test ends the run.
            for (std::int64_t n = p.first; n <= p.last; n += p.step) {
                Entry& e = chunk[k++];
                e.channel = static_cast<std::int32_t>(n);
                e.hz = tgpp::ChannelHz(p, e.channel);
                if (k == kChunkEntries) {
                    take(Chunk(chunk.data(), k));
                    k = 0;
                }
            }
            // The last chunk is usually part full. Without this its entries would be lost.
            if (k > 0) {
                take(Chunk(chunk.data(), k));
            }
            return;
        }
        std::vector<Entry> chunk;
        chunk.reserve(kChunkEntries);
        // Each walk's next channel: an index into its list, or the channel.
        std::vector<std::int64_t> at(walks->size());
        for (std::size_t i = 0; i < walks->size(); ++i) {
            at[i] = (*walks)[i].listed.empty() ? (*walks)[i].p->first : 0;
        }
        // Gives the channel walk `i` stands at without moving it, or no value once its list or
        // range is used up.
        const auto next = [&](std::size_t i) -> std::optional<std::int32_t> {
            const Walk& w = (*walks)[i];
            if (!w.listed.empty()) {
                return at[i] < static_cast<std::int64_t>(w.listed.size())
                           ? std::optional<std::int32_t>(w.listed[at[i]])
                           : std::nullopt;
            }
            return at[i] <= w.p->last ? std::optional<std::int32_t>(at[i]) : std::nullopt;
        };
        const auto advance = [&](std::size_t i) {
            at[i] += (*walks)[i].listed.empty() ? (*walks)[i].p->step : 1;
        };
        std::optional<std::int32_t> last;
        for (;;) {
            // The lowest (channel, frequency) of the walks' next ones.
            std::optional<std::size_t> best;
            std::int32_t bestN = 0;
            std::int64_t bestHz = 0;
            for (std::size_t i = 0; i < walks->size(); ++i) {
                const auto n = next(i);
                if (!n) {
                    continue;
                }
                const std::int64_t hz = tgpp::ChannelHz(*(*walks)[i].p, *n);
                // Equal channels are ordered by frequency, so the copy with the lower frequency
                // comes first and is the one kept.
                if (!best || *n < bestN || (*n == bestN && hz < bestHz)) {
                    best = i;
                    bestN = *n;
                    bestHz = hz;
                }
            }
            if (!best) {
                break;
            }
            // Advances before the tests below, whose `continue` would otherwise meet the same
            // channel for ever. Only the chosen walk moves, so a copy in another walk turns up in
            // the next round.
            advance(*best);
            // The channels ascend, so comparing with the last one kept is enough to drop copies.
            // `last` starts empty and equals no channel, not even 0.
            if (last == bestN ||
                (filtered && !std::binary_search(shared->begin(), shared->end(), bestN))) {
                continue;
            }
            last = bestN;
            Entry e = proto;
            e.channel = bestN;
            e.hz = bestHz;
            chunk.push_back(e);
            if (chunk.size() == kChunkEntries) {
                take(chunk);
                chunk.clear();
            }
        }
        if (!chunk.empty()) {
            take(chunk);
        }
    });
}

Result<std::vector<Entry>> ScanChannels(const tgpp::Band& band, std::optional<std::int32_t> bwKhz) {
    const auto chunks = ScanChannelChunks(band, bwKhz);
    if (!chunks) {
        return chunks.refusal();
    }
    // The walk runs to its end here, while `band` is still alive, so the result does not depend on
    // it.
    return Gathered(*chunks);
}

std::vector<Entry> Gathered(const Chunks& chunks) {
    std::vector<Entry> out;
    // Copies the entries during the call, as the walk overwrites its buffer afterwards.
    chunks([&out](Chunk c) { out.insert(out.end(), c.begin(), c.end()); });
    return out;
}

// Hands over the whole vector as one chunk, which may be longer than kChunkEntries. The vector is
// captured by reference, so a temporary must not be passed if the function is kept. An empty list
// makes no call to `take`.
Chunks ChunksOf(const std::vector<Entry>& entries) {
    return [&entries](const Take& take) {
        if (!entries.empty()) {
            take(entries);
        }
    };
}

Chunks ScanClassicChunks(const classic::BandRef& band) {
    // A pointer to the caller's band is captured, not a copy, so the band must outlive the
    // returned function.
    const classic::BandRef* walked = &band;
    return [walked](const Take& take) {
        std::array<Entry, kChunkEntries> chunk;
        std::size_t k = 0;
        classic::ForEachCarrier(*walked, Link::Downlink, [&](const classic::Carrier& c) {
            // The slots are reused from chunk to chunk, so each field used here has to be written
            // anew for every carrier.
            Entry& e = chunk[k++];
            e.band = walked->band;
            e.format = walked->format;
            e.channel = c.dlChan;
            e.hz = c.exact.dlHz;
            // A variable spacing (0) is a 200 kHz channel's width.
            const std::int64_t spacingHz = std::llround(c.spacingKhz * 1000);
            e.bandwidthHz = spacingHz > 0 ? spacingHz : 200'000;
            if (k == kChunkEntries) {
                take(Chunk(chunk.data(), k));
                k = 0;
            }
        });
        if (k > 0) {
            take(Chunk(chunk.data(), k));
        }
    };
}

std::vector<Entry> ScanClassic(const classic::BandRef& band) {
    return Gathered(ScanClassicChunks(band));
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
        int finest = 0;
        // A finest of 0 means none found yet, and a raster of 0 does not replace a positive one.
        // Rasters of 100, 15 and 30 kHz give 15,000 Hz; a link without progressions gives 0.
        for (const tgpp::Progression& p : plan.progressions) {
            finest =
                finest == 0 || (p.rasterKhz > 0 && p.rasterKhz < finest) ? p.rasterKhz : finest;
        }
        return std::int64_t{finest} * 1000;
    };
    std::vector<BandLink> out;
    const std::string format(tgpp::FormatName(band.format));
    const bool paired = band.duplex == tgpp::Duplex::Fdd;
    if (band.dl.present) {
        out.push_back(
            {band.shortName + " " + (paired ? "DL" : std::string(tgpp::DuplexName(band.duplex))),
             format, band.dl.lowHz, band.dl.highHz, stepOf(band.dl)});
    }
    // A TDD band's two links are one range: one line for it.
    const bool sameRange = !paired && band.dl.present && band.ul.lowHz == band.dl.lowHz &&
                           band.ul.highHz == band.dl.highHz;
    if (band.ul.present && !sameRange) {
        out.push_back(
            {band.shortName + " " + (paired ? "UL" : std::string(tgpp::DuplexName(band.duplex))),
             format, band.ul.lowHz, band.ul.highHz, stepOf(band.ul)});
    }
    return out;
}

std::vector<BandLink> LinksOf(const classic::BandRef& band) {
    // The downlink's channels are walked, not held, for their edges.
    std::int64_t low = 0, high = 0, width = 0;
    bool any = false;
    ScanClassicChunks(band)([&](Chunk chunk) {
        for (const Entry& e : chunk) {
            // `any` marks the first entry, which sets both edges, so the starting zeros do not
            // pull the low edge down to 0. The width is the first channel's and is not updated
            // later.
            low = any ? std::min(low, e.hz) : e.hz;
            high = any ? std::max(high, e.hz) : e.hz;
            width = any ? width : e.bandwidthHz;
            any = true;
        }
    });
    std::vector<BandLink> out;
    // A band without downlink carriers gives no lines at all, and its uplink is not looked at.
    if (!any) {
        return out;
    }
    const bool paired = classic::HasPairedChannels(band.format);
    out.push_back({band.band + (paired ? " DL" : ""), band.format, low, high, width});
    if (paired) {
        std::int64_t lo = 0, hi = 0;
        classic::ForEachCarrier(band, Link::Uplink, [&](const classic::Carrier& c) {
            // Here 0 stands for no carrier seen yet, in place of a flag like `any`.
            lo = lo == 0 ? c.exact.ulHz : std::min(lo, c.exact.ulHz);
            hi = std::max(hi, c.exact.ulHz);
        });
        // `hi` stays 0 when the walk yields no uplink carrier, and the line is then left out. The
        // uplink line takes the downlink's width.
        if (hi > 0) {
            out.push_back({band.band + " UL", band.format, lo, hi, width});
        }
    }
    return out;
}

}  // namespace tessmark::scan
