// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/search/search.h"

#include <algorithm>
#include <cmath>

#include "engine/classic/band_plans.h"
#include "engine/common/input_text.h"

namespace tessmark {

using classic::AllBands;
using classic::BandFacts;
using classic::BandRef;
using classic::Carrier;
using classic::FindCarriers;
using classic::FindFilters;
using classic::FoundCarrier;
using classic::HasPairedChannels;
using classic::kLte;
using classic::kUmts;
using classic::NearestCarrier;
using classic::NearestCarriers;
using classic::RadioFormatInfo;
using classic::RadioFormats;

namespace {

// Both sides are whole hertz, so equality is exact and needs no tolerance.
bool IsTdd(const Carrier& c) {
    return c.exact.dlHz == c.exact.ulHz;
}

std::int64_t HzOn(const Carrier& c, Link link) {
    return IsDownlinkSide(link) ? c.exact.dlHz : c.exact.ulHz;
}

// The frequency is read on the link the caller found, while the link shown becomes Tdd when both
// sides are equal. The offset is signed, hit minus asked: 935.2 MHz found for 935.1999 MHz gives
// +100 Hz. A channel search passes byFrequency false, and askedHz is then ignored.
Hit ClassicHit(const Carrier& c, Link link, std::int64_t askedHz, bool byFrequency) {
    Hit h;
    h.kind = HitKind::Classic;
    h.link = IsTdd(c) ? Link::Tdd : link;
    h.atHz = HzOn(c, link);
    h.offsetHz = byFrequency ? h.atHz - askedHz : 0;
    h.classic = c;
    return h;
}

// Unlike ClassicHit, this takes the link as final, so the caller must already have settled how a
// TDD row is named.
Hit RowHit(const tgpp::Row& row, Link link, std::int64_t askedHz, bool byFrequency) {
    Hit h;
    h.kind = HitKind::Row;
    h.link = link;
    h.atHz = (IsDownlinkSide(link) ? row.dlHz : row.ulHz).value_or(0);
    h.offsetHz = byFrequency ? h.atHz - askedHz : 0;
    h.row = row;
    return h;
}

Hit SsbHit(const tgpp::SsbHit& s, std::int64_t askedHz, bool byFrequency) {
    Hit h;
    h.kind = HitKind::Ssb;
    h.link = Link::Downlink;
    h.atHz = s.ssbHz;
    h.offsetHz = byFrequency ? s.ssbHz - askedHz : 0;
    h.ssb = s;
    return h;
}

// The classic filters as the classic search takes them.
FindFilters ClassicFilters(const SearchFilters& f) {
    // A chosen 3GPP band leaves the band empty here, which reads as no restriction at all. The
    // caller must therefore skip the classic search in that case, as SearchFrequency does.
    return {f.format, f.band.classic ? std::optional(f.band.classic->band) : std::nullopt};
}

// The edges of every classic band, in hertz, computed once from the
// envelopes the search has anyway: a miss builds no band's channel lists.
const std::vector<std::pair<std::int64_t, std::int64_t>>& ClassicEdges() {
    // Entry i belongs to AllBands()[i]; InsideABand relies on the two keeping the same order.
    static const auto edges = [] {
        std::vector<std::pair<std::int64_t, std::int64_t>> out;
        for (std::size_t i = 0; i < AllBands().size(); ++i) {
            out.push_back(classic::BandEdgesHz(i));
        }
        return out;
    }();
    return edges;
}

// Both edges count as inside. The classic side tests one span a band, the 3GPP side one a link,
// and a band the filters turn away does not count, so a search limited to one band can be outside
// while other bands cover the frequency.
bool InsideABand(std::int64_t hz, const SearchFilters& filters) {
    if (filters.catalogues.classic) {
        const auto& edges = ClassicEdges();
        for (std::size_t i = 0; i < edges.size(); ++i) {
            if (hz >= edges[i].first && hz <= edges[i].second && filters.Passes(AllBands()[i])) {
                return true;
            }
        }
    }
    if (filters.catalogues.tgpp) {
        for (const tgpp::BandLinkEdges& link : tgpp::LinkEdgesOfBands()) {
            if (hz >= link.lowHz && hz <= link.highHz && filters.Passes(tgpp::BandAt(link.band))) {
                return true;
            }
        }
    }
    return false;
}

// The nearest classic carriers around hz of every band link with a carrier
// on both sides; a TDD band is named once.
void ClassicNearest(std::int64_t hz, const SearchFilters& filters, std::vector<NearestPair>& out) {
    for (const NearestCarrier& n : NearestCarriers(hz)) {
        if (!filters.Passes(*n.band) || (n.tdd && n.link == Link::Uplink)) {
            continue;
        }
        NearestPair p;
        p.band.classic = n.band;
        p.link = n.tdd ? Link::Tdd : n.link;
        p.belowChannel = n.below.first;
        p.belowHz = n.below.second;
        p.aboveChannel = n.above.first;
        p.aboveHz = n.above.second;
        out.push_back(p);
    }
}

// Meant for a search without hits. missHz is set even when the frequency lies outside the bands;
// insideBand then tells the two misses apart, and no neighbours are looked up.
void Nearest(SearchAnswer& a, std::int64_t hz, const SearchFilters& filters) {
    a.missHz = hz;
    a.insideBand = InsideABand(hz, filters);
    if (!a.insideBand) {
        return;
    }
    // A band chosen from the other catalogue would fail Passes for every pair anyway; testing it
    // here saves the walk.
    if (filters.catalogues.classic && !filters.band.tgpp) {
        ClassicNearest(hz, filters, a.nearest);
    }
    if (filters.catalogues.tgpp && !filters.band.classic) {
        for (const tgpp::Nearest& n : tgpp::NearestChannels(hz)) {
            // A pair holds plain values for both sides, so a link with a channel on one side only,
            // as beyond its last channel, is left out.
            if (filters.Passes(*n.band) && n.below && n.above) {
                NearestPair p;
                p.band.tgpp = n.band;
                p.link = n.link;
                p.belowChannel = n.below->first;
                p.belowHz = n.below->second;
                p.aboveChannel = n.above->first;
                p.aboveHz = n.above->second;
                a.nearest.push_back(p);
            }
        }
    }
}

// Every row of the 3GPP bands of one format that holds channel n.
void TgppChannel(tgpp::Format format, std::int32_t n, const SearchFilters& filters,
                 std::vector<Hit>& hits) {
    // LookupRow writes its reason here. Nobody reads it, since a failed lookup only means no hit.
    std::string why;
    for (const tgpp::Band& b : tgpp::Bands()) {
        if (b.format != format || !filters.Passes(b)) {
            continue;
        }
        for (const Link side : {Link::Downlink, Link::Uplink}) {
            const tgpp::LinkPlan& plan = b.Plan(side);
            // The progressions are tested first, so a row is looked up only where the plan holds
            // the number. TDD bands are asked on the downlink side alone, or the same channel
            // would be listed twice.
            const bool holds = std::any_of(plan.progressions.begin(), plan.progressions.end(),
                                           [&](const tgpp::Progression& p) { return p.Holds(n); });
            if (!plan.present || !holds ||
                (b.duplex == tgpp::Duplex::Tdd && side == Link::Uplink)) {
                continue;
            }
            if (const auto row = tgpp::LookupRow(b, side, n, why)) {
                hits.push_back(RowHit(*row, b.RowLink(side), 0, false));
            }
        }
    }
}

// Every classic box of the bands of `format` (or all) that takes channel n.
void ClassicChannel(std::optional<std::string_view> format, std::int64_t n,
                    const SearchFilters& filters, std::vector<Hit>& hits) {
    // Lookup reads a channel as typed text, so the number is written back once for all the bands.
    const std::string typed = std::to_string(n);
    for (const BandRef& b : AllBands()) {
        if ((format && b.format != *format) || !filters.Passes(b)) {
            continue;
        }
        for (const Link box : {Link::Downlink, Link::Uplink}) {
            if (box == Link::Uplink && !HasPairedChannels(b.format)) {
                continue;
            }
            if (const auto c = Lookup(b, box, typed)) {
                const Link link = box == Link::Uplink ? Link::Uplink : Link::Downlink;
                if (IsTdd(*c) && box == Link::Uplink) {
                    continue;  // the same TDD carrier as the downlink box's
                }
                hits.push_back(ClassicHit(*c, link, 0, false));
            }
        }
    }
}

}  // namespace

namespace {

// Each kind with the name the window shows and the word --kind takes.
struct KindNames {
    NumberKind kind;
    std::string_view name, word;
};
// The order of these rows is the order in which NumberKindWords lists the words.
constexpr KindNames kKindNames[] = {
    {NumberKind::Mhz, "MHz", "mhz"},
    {NumberKind::Earfcn, "EARFCN", "earfcn"},
    {NumberKind::Uarfcn, "UARFCN", "uarfcn"},
    {NumberKind::NrArfcn, "NR-ARFCN", "nrarfcn"},
    {NumberKind::Gscn, "GSCN", "gscn"},
    {NumberKind::ClassicChannel, "Classic channel", "classic"},
};

// The search result is dereferenced without a test against the end, so every NumberKind needs a
// row in the table; a new kind must be added there too.
const KindNames& NamesOf(NumberKind kind) {
    return *std::find_if(std::begin(kKindNames), std::end(kKindNames),
                         [kind](const KindNames& k) { return k.kind == kind; });
}

}  // namespace

std::string_view NumberKindName(NumberKind kind) {
    return NamesOf(kind).name;
}

std::string_view NumberKindWord(NumberKind kind) {
    return NamesOf(kind).word;
}

// Nothing goes before the first word and " or " before the last: "mhz, earfcn, uarfcn, nrarfcn,
// gscn or classic".
std::string NumberKindWords() {
    std::string words;
    for (std::size_t i = 0; i < std::size(kKindNames); ++i) {
        words += (i == 0                           ? ""
                  : i + 1 == std::size(kKindNames) ? " or "
                                                   : ", ") +
                 std::string(kKindNames[i].word);
    }
    return words;
}

// The match is exact, case included: "gscn" is found, "GSCN" is not.
std::optional<NumberKind> NumberKindOfWord(std::string_view word) {
    for (const KindNames& k : kKindNames) {
        if (k.word == word) {
            return k.kind;
        }
    }
    return std::nullopt;
}

// The 3GPP formats are spelled out beside the classic list. The comparison is exact, as it is in
// Passes, so a name must be given in this very spelling.
bool IsFormatName(std::string_view format) {
    const auto& formats = RadioFormats();
    return std::any_of(formats.begin(), formats.end(),
                       [&](const RadioFormatInfo& r) { return r.name == format; }) ||
           format == "E-UTRA" || format == "UTRA" || format == "NR";
}

// An unset format or band lets everything through. A band is compared by address, so the filter
// must point at the catalogue's own entry; an equal copy would match nothing. With a 3GPP band
// chosen, `band.classic` is null and no classic band passes.
bool SearchFilters::Passes(const BandRef& b) const {
    return catalogues.classic && (!format || *format == b.format) && (!band || band.classic == &b);
}

bool SearchFilters::Passes(const tgpp::Band& b) const {
    return catalogues.tgpp && (!format || *format == tgpp::FormatName(b.format)) &&
           (!band || band.tgpp == &b);
}

// False means the filters contradict each other and no search can hit, as with a band whose format
// is not the one asked for, or with neither catalogue chosen. The 3GPP bands are walked only if no
// classic band passes.
bool SearchFilters::AnyBandPasses() const {
    return std::any_of(AllBands().begin(), AllBands().end(),
                       [this](const BandRef& b) { return Passes(b); }) ||
           std::any_of(tgpp::Bands().begin(), tgpp::Bands().end(),
                       [this](const tgpp::Band& b) { return Passes(b); });
}

// An uplink classic hit without an uplink number of its own falls back to the downlink number. The
// optional read must be the one `kind` names.
std::int64_t Hit::Channel() const {
    switch (kind) {
        case HitKind::Classic:
            return link == Link::Uplink && classic->ulChan ? *classic->ulChan : classic->dlChan;
        case HitKind::Row:
            return (IsDownlinkSide(link) ? row->dlChan : row->ulChan).value_or(0);
        case HitKind::Ssb:
            return ssb->gscn;
    }
    return 0;
}

// The reference is to the name held by the band that the hit points at, not to a copy in the hit.
// The SSB case leaves the switch so that the function ends in a return on every path.
const std::string& Hit::BandName() const {
    switch (kind) {
        case HitKind::Classic:
            return classic->band->band;
        case HitKind::Row:
            return row->band->name;
        case HitKind::Ssb:
            break;
    }
    return ssb->band->name;
}

// The hits come grouped, classic carriers, then 3GPP rows, then SSBs, and are not sorted by
// distance across the groups. The classic search takes the filters itself; the 3GPP searches know
// only the window, so their finds are sifted afterwards. At 935.2 MHz with 1 kHz the window runs
// from 935,199,000 to 935,201,000 Hz.
SearchAnswer SearchFrequency(std::int64_t hz, std::int64_t toleranceHz,
                             const SearchFilters& filters) {
    SearchAnswer a;
    const std::int64_t loHz = hz - toleranceHz;
    const std::int64_t hiHz = hz + toleranceHz;
    // Each catalogue's answer first, so that the hits are made in place once.
    std::vector<FoundCarrier> classic;
    std::vector<tgpp::Found> rows;
    std::vector<tgpp::SsbHit> ssb;
    if (filters.catalogues.classic && !filters.band.tgpp) {
        classic = FindCarriers(hz, toleranceHz, ClassicFilters(filters));
    }
    if (filters.catalogues.tgpp && !filters.band.classic) {
        rows = tgpp::FindRows(loHz, hiHz);
        ssb = tgpp::FindSsb(loHz, hiHz);
    }
    a.hits.reserve(classic.size() + rows.size() + ssb.size());
    for (const FoundCarrier& f : classic) {
        if (IsTdd(f.carrier) && f.link == Link::Uplink) {
            continue;  // one TDD carrier, found on both links
        }
        a.hits.push_back(ClassicHit(f.carrier, f.link, hz, true));
    }
    for (const tgpp::Found& f : rows) {
        if (filters.Passes(*f.row.band)) {
            a.hits.push_back(RowHit(f.row, f.link, hz, true));
        }
    }
    for (const tgpp::SsbHit& s : ssb) {
        if (filters.Passes(*s.band)) {
            a.hits.push_back(SsbHit(s, hz, true));
        }
    }
    // Tested after the filters, so carriers found but filtered out still count as a miss and bring
    // the neighbours.
    if (a.hits.empty()) {
        Nearest(a, hz, filters);
    }
    return a;
}

SearchAnswer SearchChannel(NumberKind kind, std::int64_t channel, const SearchFilters& filters) {
    SearchAnswer a;
    // The range is checked before the cast, which would otherwise wrap. The empty answer has no
    // missHz, so it reads as a plain "no such number" and not as a miss near some band.
    if (channel < 0 || channel > INT32_MAX) {
        return a;
    }
    const auto n = static_cast<std::int32_t>(channel);
    const bool classic = filters.catalogues.classic;
    const bool tgpp = filters.catalogues.tgpp;
    switch (kind) {
        case NumberKind::Mhz:
            break;  // a frequency, not a channel number: SearchFrequency answers it
        case NumberKind::ClassicChannel:
            if (classic) {
                ClassicChannel(std::nullopt, n, filters, a.hits);
            }
            break;
        case NumberKind::Earfcn:
        case NumberKind::Uarfcn:
            // Both catalogues are asked and neither hides the other: a number in both gives the
            // classic hits first, then the 3GPP ones.
            if (classic) {
                ClassicChannel(kind == NumberKind::Earfcn ? kLte : kUmts, n, filters, a.hits);
            }
            if (tgpp) {
                TgppChannel(kind == NumberKind::Earfcn ? tgpp::Format::Eutra : tgpp::Format::Utra,
                            n, filters, a.hits);
            }
            break;
        case NumberKind::NrArfcn:
            if (tgpp) {
                TgppChannel(tgpp::Format::Nr, n, filters, a.hits);
                // An NR-ARFCN stands for a frequency whether or not a band holds it: 499201 is
                // 2496.005 MHz, at 5 kHz a step. A miss can therefore still name neighbours, which
                // an EARFCN, tied to its band, cannot.
                if (a.hits.empty()) {
                    if (const auto hz = tgpp::NrArfcnHz(n)) {
                        // Working on a copy leaves the caller's filters alone and keeps classic
                        // carriers out of the neighbours of an NR number.
                        SearchFilters nr = filters;
                        nr.catalogues.classic = false;
                        Nearest(a, *hz, nr);
                    }
                }
            }
            break;
        case NumberKind::Gscn:
            if (tgpp) {
                // Bands that overlap can share a GSCN, so one number may give a hit for each of
                // them.
                for (const tgpp::SsbHit& s : tgpp::SsbOfGscn(n)) {
                    if (filters.Passes(*s.band)) {
                        a.hits.push_back(SsbHit(s, 0, false));
                    }
                }
            }
            break;
    }
    return a;
}

}  // namespace tessmark
