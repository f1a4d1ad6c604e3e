// SPDX-License-Identifier: GPL-3.0-or-later
#include "today.h"

#include <algorithm>
#include <cctype>

#include "number_text.h"

namespace tessmark::today {

namespace {

// Builds one catalogue of E-UTRA, UTRA and NR bands from the generated rows and answers searches
// over it by name, channel number, GSCN or frequency. Each link of a band holds progressions of
// channel numbers; HzOf turns a number into a carrier, and ChannelsIn goes the other way, from a
// frequency window to numbers. Searches collect channels as Entry values, Merge folds duplicates,
// and MakeRow adds the frequency, the rasters and the duplex partner. Rows and hits point into the
// catalogue, which Bands() builds on first use and keeps unchanged. Frequencies are whole hertz
// throughout, so comparisons are exact.
constexpr std::int64_t kEarfcnStepHz = 100'000;
constexpr std::int64_t kUarfcnStepHz = 200'000;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // The cast to unsigned char matters: tolower is undefined for a negative char value.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Describes first, first + step and so on up to last. The list is not filled, and an empty list is
// what tells HzOf's callers to use these three numbers.
Progression Range(std::int32_t first, std::int32_t step, std::int32_t last, Arithmetic a) {
    Progression p;
    p.first = first;
    p.step = step;
    p.last = last;
    p.arithmetic = a;
    return p;
}

// Bands are appended in the order E-UTRA, UTRA, NR. FindBand returns the first match in that
// order, and FindSsb sorts its hits by it.
std::vector<Band> BuildBands() {
    std::vector<Band> bands;
    for (const EutraRow& r : EutraRows()) {
        Band b;
        b.format = Format::Eutra;
        b.name = "E-UTRA Band " + std::to_string(r.band);
        b.shortName = "B" + std::to_string(r.band);
        b.number = r.band;
        b.duplex = r.duplex;
        // The band's lower edge is the base and nOffsDl the origin, so a carrier is dlLowHz + 100
        // kHz * (n - nOffsDl). In Band 1, from 2110 MHz with offset 0, channel 300 is 2140 MHz.
        b.dl = {true,
                r.dlLowHz,
                r.dlHighHz,
                {Range(r.nDlFirst, 1, r.nDlLast, {false, r.dlLowHz, r.nOffsDl, kEarfcnStepHz})}};
        if (r.hasUl) {
            b.ul = {
                true,
                r.ulLowHz,
                r.ulHighHz,
                {Range(r.nUlFirst, 1, r.nUlLast, {false, r.ulLowHz, r.nOffsUl, kEarfcnStepHz})}};
        }
        b.caveat = std::string(r.caveat);
        bands.push_back(std::move(b));
    }
    for (const UtraRow& r : UtraRows()) {
        Band b;
        b.format = Format::Utra;
        b.name = "UTRA Band " + std::string(r.roman);
        b.shortName = std::string(r.roman);
        b.number = r.band;
        b.duplex = r.hasUl ? Duplex::Fdd : Duplex::Sdl;
        // UTRA numbers count 200 kHz steps from the row's offset rather than from the band edge,
        // so the origin is 0: with offset 0, channel 10562 is 2112.4 MHz.
        const auto link = [](std::int64_t low, std::int64_t high, std::int32_t first,
                             std::int32_t last, std::int64_t offset, std::int64_t addOffset,
                             std::span<const std::int32_t> add) {
            LinkPlan plan{
                true, low, high, {Range(first, 1, last, {false, offset, 0, kUarfcnStepHz})}};
            // Additional channels have an offset of their own and no regular spacing, so they form
            // a second progression with an explicit list, marked so that lookups and pairing keep
            // the two classes apart.
            if (!add.empty()) {
                Progression extra;
                extra.list.assign(add.begin(), add.end());
                extra.arithmetic = {false, addOffset, 0, kUarfcnStepHz};
                extra.additional = true;
                plan.progressions.push_back(std::move(extra));
            }
            return plan;
        };
        b.dl = link(r.dlLowHz, r.dlHighHz, r.nDlFirst, r.nDlLast, r.dlOffsetHz, r.addDlOffsetHz,
                    r.addDl);
        if (r.hasUl) {
            b.ul = link(r.ulLowHz, r.ulHighHz, r.nUlFirst, r.nUlLast, r.ulOffsetHz, r.addUlOffsetHz,
                        r.addUl);
        }
        b.caveat = std::string(r.caveat);
        bands.push_back(std::move(b));
    }
    for (const NrRow& r : NrRows()) {
        // Several rows can describe one NR band, one for each raster. They have to be adjacent in
        // the table, because only the last band built is compared. back() also needs the loops
        // above to have added at least one band.
        if (bands.back().format != Format::Nr || bands.back().shortName != r.band) {
            Band b;
            b.format = Format::Nr;
            b.name = "NR Band " + std::string(r.band);
            b.shortName = std::string(r.band);
            b.number = r.number;
            b.duplex = r.duplex;
            b.dl = {r.hasDl, r.dlLowHz, r.dlHighHz, {}};
            b.ul = {r.hasUl, r.ulLowHz, r.ulHighHz, {}};
            for (const NrSsbRow& s : NrSsbRows()) {
                if (s.band == r.band) {
                    // Keeps the address of the table's own row, so the SSB table has to outlive
                    // the catalogue.
                    b.ssb.push_back(&s);
                }
            }
            bands.push_back(std::move(b));
        }
        // Taken only after the push_back above, which may move the vector's elements.
        Band& b = bands.back();
        // NR numbers follow the global raster, so HzOf ignores the other three fields and asks
        // NrArfcnHz.
        const Arithmetic global{true, 0, 0, 0};
        if (r.hasDl) {
            b.dl.progressions.push_back(Range(r.dlFirst, r.dlStep, r.dlLast, global));
            b.dl.progressions.back().rasterKhz = r.rasterKhz;
        }
        if (r.hasUl) {
            b.ul.progressions.push_back(Range(r.ulFirst, r.ulStep, r.ulLast, global));
            b.ul.progressions.back().rasterKhz = r.rasterKhz;
        }
        // The first row with a caveat supplies the band's; later ones are not added.
        if (b.caveat.empty()) {
            b.caveat = std::string(r.caveat);
        }
    }
    // A separate pass, so that a caveat from any channel row of the band wins over one from its
    // synchronization raster.
    for (Band& b : bands) {
        for (const NrSsbRow* s : b.ssb) {
            if (b.caveat.empty() && !s->caveat.empty()) {
                b.caveat = std::string(s->caveat) + " (synchronization raster)";
            }
        }
    }
    return bands;
}

std::int64_t HzOf(const Progression& p, std::int32_t n) {
    if (p.arithmetic.nrGlobal) {
        // A number outside every global range yields 0 Hz.
        return NrArfcnHz(n).value_or(0);
    }
    // n is widened before the subtraction, so the arithmetic runs in 64 bits; carriers in hertz
    // exceed the 32-bit range.
    return p.arithmetic.baseHz + p.arithmetic.stepHz * (std::int64_t{n} - p.arithmetic.origin);
}

// The first channel of the progression at or after n (n itself if on it).
std::int64_t AlignUp(const Progression& p, std::int64_t n) {
    if (n <= p.first) {
        return p.first;
    }
    // Counting from p.first keeps the result on the raster: with first 620000 and step 2, n =
    // 620003 gives 620000 + 2 * 2 = 620004.
    return p.first + CeilDiv(n - p.first, p.step) * p.step;
}

// Appends the progression's channels with a carrier in [loHz, hiHz].
void ChannelsIn(const Progression& p, std::int64_t loHz, std::int64_t hiHz,
                std::vector<std::int32_t>& out) {
    // A list has no fixed spacing to solve for, so each channel is converted and tested.
    if (!p.list.empty()) {
        for (const std::int32_t n : p.list) {
            const std::int64_t hz = HzOf(p, n);
            if (hz >= loHz && hz <= hiHz) {
                out.push_back(n);
            }
        }
        return;
    }
    const auto solve = [&](std::int64_t base, std::int64_t step, std::int64_t origin,
                           std::int64_t first, std::int64_t last) {
        // Inverts the carrier formula, rounding the lower bound up and the upper one down so that
        // no channel outside the window gets in. From 2110 MHz in 100 kHz steps, a window starting
        // at 2140.05 MHz starts at 300.5 and so at channel 301.
        const std::int64_t lo = std::max(first, origin + CeilDiv(loHz - base, step));
        const std::int64_t hi = std::min(last, origin + FloorDiv(hiHz - base, step));
        for (std::int64_t n = AlignUp(p, lo); n <= hi; n += p.step) {
            out.push_back(static_cast<std::int32_t>(n));
        }
    };
    if (!p.arithmetic.nrGlobal) {
        solve(p.arithmetic.baseHz, p.arithmetic.stepHz, p.arithmetic.origin, p.first, p.last);
        return;
    }
    // The global raster changes its step between ranges, so the window is solved once per range,
    // clipped to the numbers both the range and the progression hold. AlignUp still counts from
    // the progression's own first channel, so its step carries across a range boundary.
    for (const NrGlobalRow& g : NrGlobalRows()) {
        solve(g.fRefOffsHz, g.deltaHz, g.nRefOffs, std::max(p.first, g.nFirst),
              std::min(p.last, g.nLast));
    }
}

// A channel of a link with what holds it: the progressions (by bit) and
// whether it is an additional channel.
struct Entry {
    std::int32_t n;
    bool additional;
    // Bit i stands for plan.progressions[i], which limits a link to as many progressions as
    // unsigned has bits.
    unsigned mask;
    // The mask is left out, so one channel on two rasters compares equal, while a regular and an
    // additional channel with the same number stay distinct.
    auto Key() const { return std::pair(n, additional); }
};

// Sorts by key, then compacts in place, with `out` counting the entries kept. Channel 5 with mask
// 1 and again with mask 2 becomes one entry with mask 3. The result ascends by number, with a
// regular channel before an additional one of the same number.
void Merge(std::vector<Entry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.Key() < b.Key(); });
    std::size_t out = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (out > 0 && entries[out - 1].Key() == entries[i].Key()) {
            entries[out - 1].mask |= entries[i].mask;
        } else {
            entries[out++] = entries[i];
        }
    }
    entries.resize(out);
}

const LinkPlan& PlanOf(const Band& b, Link link) {
    return link == Link::Downlink ? b.dl : b.ul;
}

// The channel of `plan` (of the given class) with a carrier at exactly hz.
std::optional<std::int32_t> ChannelAt(const LinkPlan& plan, std::int64_t hz, bool additional) {
    std::vector<std::int32_t> found;
    for (const Progression& p : plan.progressions) {
        if (p.additional == additional) {
            // A window of zero width leaves only a channel whose carrier is exactly hz.
            // Overlapping rasters can each report it, and the smallest number found is returned.
            ChannelsIn(p, hz, hz, found);
        }
    }
    if (found.empty()) {
        return std::nullopt;
    }
    return *std::min_element(found.begin(), found.end());
}

// The mask's bits must refer to the progressions of this same band and link. The row keeps a
// pointer to the band, so b has to be an element of the catalogue and not a temporary.
Row MakeRow(const Band& b, Link link, const Entry& e) {
    const LinkPlan& plan = PlanOf(b, link);
    Row row;
    row.band = &b;
    row.box = link;
    row.additional = e.additional;
    std::int64_t hz = 0;
    for (std::size_t i = 0; i < plan.progressions.size(); ++i) {
        if (e.mask & (1u << i)) {
            hz = HzOf(plan.progressions[i], e.n);
            // At most two rasters are recorded; further ones in the mask are left out of the row.
            if (plan.progressions[i].rasterKhz != 0 && row.rasterCount < 2) {
                row.rasters[static_cast<std::size_t>(row.rasterCount++)] =
                    plan.progressions[i].rasterKhz;
            }
        }
    }
    // Only the filled part is sorted, so unused places stay at the end.
    std::sort(row.rasters.begin(), row.rasters.begin() + row.rasterCount);
    auto& chan = link == Link::Downlink ? row.dlChan : row.ulChan;
    auto& chanHz = link == Link::Downlink ? row.dlHz : row.ulHz;
    chan = e.n;
    chanHz = hz;
    // The copy runs from downlink to uplink, so a TDD row has to be made with Link::Downlink; with
    // Uplink the channel just stored would be overwritten. The callers here see to that.
    if (b.duplex == Duplex::Tdd) {
        row.tdd = true;
        row.ulChan = row.dlChan;
        row.ulHz = row.dlHz;
    } else if (b.duplex == Duplex::Fdd) {
        // The spacing is downlink minus uplink, so it is subtracted to reach the uplink and added
        // to reach the downlink: at 190 MHz, 2140 MHz down pairs with 1950 MHz up.
        const Link other = link == Link::Downlink ? Link::Uplink : Link::Downlink;
        const std::int64_t partnerHz =
            link == Link::Downlink ? hz - b.DuplexSpacingHz() : hz + b.DuplexSpacingHz();
        // The partner needs a channel of the same class at exactly that frequency. Without one,
        // the other side's number and frequency both stay unset.
        if (const auto partner = ChannelAt(PlanOf(b, other), partnerHz, e.additional)) {
            (other == Link::Downlink ? row.dlChan : row.ulChan) = *partner;
            (other == Link::Downlink ? row.dlHz : row.ulHz) = partnerHz;
        }
    }
    return row;
}

// The links a band lists rows for: TDD and SDL the downlink, SUL the uplink.
std::vector<Link> RowLinks(const Band& b) {
    switch (b.duplex) {
        case Duplex::Fdd:
            return {Link::Downlink, Link::Uplink};
        case Duplex::Sul:
            return {Link::Uplink};
        default:
            return {Link::Downlink};
    }
}

}  // namespace

std::string_view FormatName(Format format) {
    switch (format) {
        case Format::Eutra:
            return "E-UTRA";
        case Format::Utra:
            return "UTRA";
        case Format::Nr:
            return "NR";
    }
    return "";
}

std::string_view DuplexName(Duplex duplex) {
    switch (duplex) {
        case Duplex::Fdd:
            return "FDD";
        case Duplex::Tdd:
            return "TDD";
        case Duplex::Sdl:
            return "SDL";
        case Duplex::Sul:
            return "SUL";
    }
    return "";
}

// A list is searched as it stands; otherwise n has to lie within both ends and a whole number of
// steps from the first channel.
bool Progression::Holds(std::int32_t n) const {
    if (!list.empty()) {
        return std::find(list.begin(), list.end(), n) != list.end();
    }
    return n >= first && n <= last && (n - first) % step == 0;
}

const std::vector<Band>& Bands() {
    // Initialised once, on the first call, even with several threads. The vector is const, so
    // pointers to its bands stay valid for the rest of the run.
    static const std::vector<Band> bands = BuildBands();
    return bands;
}

// Full names are tried first over the whole catalogue and must match in case. The second pass
// takes E-UTRA and NR short names in any case, such as "b1" or "N78", but UTRA only as "UTRA Band
// 1" with the decimal number, not by the roman numeral alone. The result is null when nothing
// matches.
const Band* FindBand(std::string_view name) {
    const std::string wanted = Lower(name);
    for (const Band& b : Bands()) {
        if (b.name == name) {
            return &b;
        }
    }
    for (const Band& b : Bands()) {
        const std::string shortName = Lower(b.shortName);
        const bool match =
            (b.format == Format::Eutra && wanted == shortName) ||
            (b.format == Format::Nr && wanted == shortName) ||
            (b.format == Format::Utra && (name == "UTRA Band " + std::to_string(b.number)));
        if (match) {
            return &b;
        }
    }
    return nullptr;
}

std::string ValidText(const Band& band) {
    // Joins a link's progressions with commas: a list is spelled out after "additional", and a
    // range is first-last, with its step unless that is 1 and its raster when it has one.
    const auto link = [](const LinkPlan& plan) {
        std::string text;
        for (const Progression& p : plan.progressions) {
            text += text.empty() ? "" : ", ";
            if (!p.list.empty()) {
                text += "additional";
                for (const std::int32_t n : p.list) {
                    text += " " + ChannelText(n);
                }
                continue;
            }
            text += ChannelText(p.first) + "-" + ChannelText(p.last);
            if (p.step != 1) {
                text += " step " + std::to_string(p.step);
            }
            if (p.rasterKhz != 0) {
                text += " (" + std::to_string(p.rasterKhz) + " kHz)";
            }
        }
        return text;
    };
    switch (band.duplex) {
        case Duplex::Tdd:
            return "TDD: " + link(band.dl);
        case Duplex::Sdl:
            return "DL: " + link(band.dl);
        case Duplex::Sul:
            return "UL: " + link(band.ul);
        case Duplex::Fdd:
            break;
    }
    return "DL: " + link(band.dl) + "; UL: " + link(band.ul);
}

// Each range has its own step and offsets, and both of its ends belong to it. Channel 620000 lies
// 20000 steps of 15 kHz above 3000 MHz, which is 3300 MHz. A number in no range gives none.
std::optional<std::int64_t> NrArfcnHz(std::int32_t n) {
    for (const NrGlobalRow& g : NrGlobalRows()) {
        if (n >= g.nFirst && n <= g.nLast) {
            return g.fRefOffsHz + g.deltaHz * (std::int64_t{n} - g.nRefOffs);
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> GscnHz(std::int32_t gscn) {
    if (gscn >= 2 && gscn <= 7498) {
        // SS_REF = N 1200 kHz + M 50 kHz, GSCN = 3N + (M - 3) / 2.
        for (const int m : {1, 3, 5}) {
            // (m - 3) / 2 is -1, 0 or 1, so exactly one m leaves a multiple of 3. GSCN 2 takes m =
            // 1 and N = 1, which is 1.25 MHz; 7498 takes m = 5 and N = 2499, which is 2999.05 MHz.
            const std::int32_t rest = gscn - (m - 3) / 2;
            if (rest % 3 == 0 && rest / 3 >= 1 && rest / 3 <= 2499) {
                return std::int64_t{rest / 3} * 1'200'000 + m * 50'000;
            }
        }
        return std::nullopt;
    }
    if (gscn >= 7499 && gscn <= 22255) {
        // One step is 1.44 MHz from 3000 MHz, so GSCN 7811 is 312 steps up, at 3449.28 MHz.
        return 3'000'000'000 + std::int64_t{gscn - 7499} * 1'440'000;
    }
    if (gscn >= 22256 && gscn <= 26639) {
        return 24'250'080'000 + std::int64_t{gscn - 22256} * 17'280'000;
    }
    return std::nullopt;
}

// Signed: negative when the uplink lies above the downlink, 0 for a TDD row, and none when the
// channel has no partner.
std::optional<std::int64_t> Row::DuplexHz() const {
    if (dlHz && ulHz) {
        return *dlHz - *ulHz;
    }
    return std::nullopt;
}

// Visits every channel of the band, all rows of one link before the next and ascending within
// each. The Row passed is a temporary, so a visitor that needs it later has to copy it.
void ForEachRow(const Band& band, const std::function<void(const Row&)>& visit) {
    std::vector<std::int32_t> channels;
    std::vector<Entry> entries;
    for (const Link link : RowLinks(band)) {
        const LinkPlan& plan = PlanOf(band, link);
        entries.clear();
        for (std::size_t i = 0; i < plan.progressions.size(); ++i) {
            const Progression& p = plan.progressions[i];
            channels.clear();
            if (!p.list.empty()) {
                channels = p.list;
            } else {
                // The counter is 64-bit so that the step past the last channel can't overflow.
                for (std::int64_t n = p.first; n <= p.last; n += p.step) {
                    channels.push_back(static_cast<std::int32_t>(n));
                }
            }
            for (const std::int32_t n : channels) {
                entries.push_back({n, p.additional, 1u << i});
            }
        }
        Merge(entries);
        for (const Entry& e : entries) {
            visit(MakeRow(band, link, e));
        }
    }
}

// whyNot is written only when no row is returned. The link asked for counts only for FDD bands;
// the others are forced to the side that holds their rows.
std::optional<Row> LookupRow(const Band& band, Link link, std::string_view typed,
                             std::string& whyNot) {
    const auto n = ParseChannelText(typed);
    if (band.duplex == Duplex::Tdd || band.duplex == Duplex::Sdl) {
        link = Link::Downlink;
    } else if (band.duplex == Duplex::Sul) {
        link = Link::Uplink;
    }
    if (!n) {
        whyNot = "\"" + std::string(typed) + "\" is not a channel number";
        return std::nullopt;
    }
    const LinkPlan& plan = PlanOf(band, link);
    Entry e{*n, false, 0};
    // Regular channels are tried before additional ones, so a number that exists in both classes
    // gives the regular row. Within a class every progression that holds it is marked, so the row
    // shows all its rasters.
    for (const bool additional : {false, true}) {
        for (std::size_t i = 0; i < plan.progressions.size(); ++i) {
            const Progression& p = plan.progressions[i];
            if (p.additional == additional && p.Holds(*n)) {
                e.mask |= 1u << i;
            }
        }
        if (e.mask != 0) {
            e.additional = additional;
            return MakeRow(band, link, e);
        }
    }
    // An NR channel inside the range but off every raster of the band.
    std::string rasters;
    for (const Progression& p : plan.progressions) {
        // Only progressions with a step above 1 can contain the number in their range and still
        // not hold it, so these are the ones worth naming with their step and start.
        if (p.list.empty() && p.step > 1 && *n >= p.first && *n <= p.last) {
            rasters += (rasters.empty() ? "" : ", ") + std::to_string(p.rasterKhz) + " kHz (step " +
                       std::to_string(p.step) + " from " + ChannelText(p.first) + ")";
        }
    }
    whyNot = rasters.empty() ? "not a channel of the band"
                             : "inside the band but off its raster: " + rasters;
    return std::nullopt;
}

std::vector<Found> FindRows(std::int64_t loHz, std::int64_t hiHz) {
    std::vector<Found> found;
    std::vector<std::int32_t> channels;
    std::vector<Entry> entries;
    for (const Band& band : Bands()) {
        for (const Link link : {Link::Downlink, Link::Uplink}) {
            const LinkPlan& plan = PlanOf(band, link);
            // Cheap test on the band edges before any channel is solved; a window that only
            // touches an edge still counts as overlapping.
            if (!plan.present || plan.highHz < loHz || plan.lowHz > hiHz) {
                continue;
            }
            // A TDD band lists its rows once, from the downlink.
            const LinkPlan& rows = band.duplex == Duplex::Tdd ? band.dl : plan;
            entries.clear();
            for (std::size_t i = 0; i < rows.progressions.size(); ++i) {
                channels.clear();
                ChannelsIn(rows.progressions[i], loHz, hiHz, channels);
                for (const std::int32_t n : channels) {
                    entries.push_back({n, rows.progressions[i].additional, 1u << i});
                }
            }
            Merge(entries);
            for (const Entry& e : entries) {
                // MakeRow needs the downlink for TDD, while the Found entry still records the link
                // whose range met the window.
                const Link box = band.duplex == Duplex::Tdd ? Link::Downlink : link;
                found.push_back({MakeRow(band, box, e), link});
            }
        }
    }
    return found;
}

std::vector<SsbHit> SsbOfGscn(std::int32_t gscn) {
    std::vector<SsbHit> hits;
    const auto hz = GscnHz(gscn);
    if (!hz) {
        return hits;
    }
    for (const Band& band : Bands()) {
        for (const NrSsbRow* s : band.ssb) {
            // A row gives its GSCNs either as a list or as a stepped range. A band can be hit more
            // than once when several of its rows, such as ones for different subcarrier spacings,
            // hold the same GSCN.
            const bool on = s->gscnList.empty() ? gscn >= s->gscnFirst && gscn <= s->gscnLast &&
                                                      (gscn - s->gscnFirst) % s->gscnStep == 0
                                                : std::find(s->gscnList.begin(), s->gscnList.end(),
                                                            gscn) != s->gscnList.end();
            if (on) {
                hits.push_back({&band, gscn, *hz, s->scsKhz, s->pattern});
            }
        }
    }
    return hits;
}

std::vector<SsbHit> FindSsb(std::int64_t loHz, std::int64_t hiHz) {
    std::vector<std::int32_t> gscns;
    // Below 3 GHz: N 1200 kHz + M 50 kHz for M = 1, 3, 5.
    for (std::int64_t n = std::max<std::int64_t>(1, FloorDiv(loHz - 250'000, 1'200'000));
         n <= std::min<std::int64_t>(2499, CeilDiv(hiHz - 50'000, 1'200'000)); ++n) {
        for (const int m : {1, 3, 5}) {
            const std::int64_t hz = n * 1'200'000 + m * 50'000;
            // The loop's bounds on N are rounded outwards to take in each candidate, so this test
            // decides what lies in the window.
            if (hz >= loHz && hz <= hiHz) {
                gscns.push_back(static_cast<std::int32_t>(3 * n + (m - 3) / 2));
            }
        }
    }
    const auto linear = [&](std::int64_t base, std::int64_t step, std::int32_t firstGscn,
                            std::int32_t lastGscn) {
        // k counts steps from the range's first GSCN, clamped to the range. A window starting at
        // 3449 MHz is 311.8 steps above 3000 MHz, so k starts at 312, GSCN 7811.
        const std::int64_t lo = std::max<std::int64_t>(0, CeilDiv(loHz - base, step));
        const std::int64_t hi =
            std::min<std::int64_t>(lastGscn - firstGscn, FloorDiv(hiHz - base, step));
        for (std::int64_t k = lo; k <= hi; ++k) {
            gscns.push_back(static_cast<std::int32_t>(firstGscn + k));
        }
    };
    linear(3'000'000'000, 1'440'000, 7499, 22255);
    linear(24'250'080'000, 17'280'000, 22256, 26639);
    std::vector<SsbHit> hits;
    for (const std::int32_t g : gscns) {
        for (const SsbHit& h : SsbOfGscn(g)) {
            hits.push_back(h);
        }
    }
    // The band pointers all point into the one catalogue vector, so comparing them gives catalogue
    // order. The GSCNs were gathered in ascending order, and the stable sort keeps that within
    // each band.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const SsbHit& a, const SsbHit& b) { return a.band < b.band; });
    return hits;
}

std::vector<Nearest> NearestChannels(std::int64_t hz) {
    std::vector<Nearest> out;
    for (const Band& band : Bands()) {
        for (const Link link : {Link::Downlink, Link::Uplink}) {
            const LinkPlan& plan = PlanOf(band, link);
            // Only bands whose edges enclose hz are reported, edges included. TDD is skipped for
            // the uplink so that it appears once.
            if (!plan.present || hz < plan.lowHz || hz > plan.highHz ||
                (band.duplex == Duplex::Tdd && link == Link::Uplink)) {
                continue;
            }
            Nearest near{&band, link, std::nullopt, std::nullopt};
            std::vector<std::int32_t> channels;
            for (const Progression& p : plan.progressions) {
                channels.clear();
                // The margin of 1 MHz on each side also takes in channels whose carriers lie
                // slightly beyond the band edges.
                ChannelsIn(p, plan.lowHz - 1'000'000, plan.highHz + 1'000'000, channels);
                for (const std::int32_t n : channels) {
                    const std::int64_t f = HzOf(p, n);
                    // Both comparisons are strict, so a channel exactly at hz is neither below nor
                    // above. A side with no channel stays empty.
                    if (f < hz && (!near.below || f > near.below->second)) {
                        near.below = std::pair(n, f);
                    }
                    if (f > hz && (!near.above || f < near.above->second)) {
                        near.above = std::pair(n, f);
                    }
                }
            }
            out.push_back(near);
        }
    }
    return out;
}

}  // namespace tessmark::today
