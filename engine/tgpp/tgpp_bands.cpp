// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tgpp/tgpp_bands.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <memory>
#include <mutex>

#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "engine/common/raster_math.h"

namespace tessmark::tgpp {

namespace {

// Turns the E-UTRA, UTRA and NR table rows into `Band` objects and answers lookups on them by
// name, place, band edge and NR-ARFCN. A `BandSource` says which rows a band comes from; the
// matching Build function makes its channel progressions, and `NamesOf` gives its names. The
// process-wide `BandTable` holds the sources and the built bands, and `Bands`, `BandAt` and
// `FindBand` all go through it. `LinkEdgesOfBands` reads the rows directly but shares the table's
// numbering, so its band places are valid for `BandAt`. The NR-ARFCN conversions use only the
// global raster rows.
Progression Range(std::int32_t first, std::int32_t step, std::int32_t last, Arithmetic a) {
    Progression p;
    p.first = first;
    p.step = step;
    p.last = last;
    p.arithmetic = a;
    return p;
}

// The generated rows a band is made of: one E-UTRA or UTRA row, or the
// run of an NR band's rows (one a channel raster).
struct BandSource {
    Format format = Format::Eutra;
    // An index into the row table that `format` selects, not into a common list; the same number
    // means a different band in each format.
    std::size_t first = 0;
    std::size_t count = 1;
};

// A band's long and short names, from its first row: the one rule for
// building a band and for finding one before it is built.
void NamesOf(const BandSource& source, std::string& name, std::string& shortName) {
    switch (source.format) {
        case Format::Eutra: {
            // Sixteen characters hold any 32-bit integer with its sign, so the conversion cannot
            // run out of room and its end pointer can be used unchecked.
            char digits[16];
            const auto end =
                std::to_chars(digits, digits + sizeof digits, EutraRows()[source.first].band).ptr;
            const std::string_view number(digits, static_cast<std::size_t>(end - digits));
            name.assign("E-UTRA Band ").append(number);
            shortName.assign("B").append(number);
            return;
        }
        case Format::Utra:
            // The short form is set first because the long name is built from it.
            shortName.assign(UtraRows()[source.first].roman);
            name.assign("UTRA Band ").append(shortName);
            return;
        case Format::Nr:
            shortName.assign(NrRows()[source.first].band);
            name.assign("NR Band ").append(shortName);
            return;
    }
}

Band BuildEutra(const EutraRow& r) {
    Band b;
    b.format = Format::Eutra;
    b.number = r.band;
    b.duplex = r.duplex;
    // The low edge is the base and the row's offset the origin, so a channel equal to the offset
    // lies on the edge. With a low edge of 1,920 MHz, an origin of 18000 and a 100 kHz step,
    // channel 18300 lies at 1,920 + 300 x 0.1 = 1,950 MHz.
    b.dl = {true,
            r.dlLowHz,
            r.dlHighHz,
            {Range(r.nDlFirst, 1, r.nDlLast, {false, r.dlLowHz, r.nOffsDl, kEarfcnStepHz})}};
    // Without an uplink the plan keeps `present` false, so `Covers` refuses every frequency, and
    // it has no progressions.
    if (r.hasUl) {
        b.ul = {true,
                r.ulLowHz,
                r.ulHighHz,
                {Range(r.nUlFirst, 1, r.nUlLast, {false, r.ulLowHz, r.nOffsUl, kEarfcnStepHz})}};
    }
    b.caveat = std::string(r.caveat);
    return b;
}

Band BuildUtra(const UtraRow& r) {
    Band b;
    b.format = Format::Utra;
    b.number = r.band;
    // The only duplex modes given to a UTRA band are FDD and SDL, decided by whether the row has
    // an uplink.
    b.duplex = r.hasUl ? Duplex::Fdd : Duplex::Sdl;
    const auto link = [](std::int64_t low, std::int64_t high, std::int32_t first, std::int32_t last,
                         std::int64_t offset, std::int64_t addOffset,
                         std::span<const std::int32_t> add) {
        // Unlike E-UTRA, the origin is 0 and the base is the row's offset rather than the band
        // edge. With an offset of 0 and a 200 kHz step, channel 10700 lies at 2,140 MHz.
        LinkPlan plan{true, low, high, {Range(first, 1, last, {false, offset, 0, kUarfcnStepHz})}};
        // Additional channels have their own offset, so they need a second progression. It is
        // added only when there are some: an empty `list` would make `Holds` treat it as a range.
        if (!add.empty()) {
            Progression extra;
            extra.list.assign(add.begin(), add.end());
            extra.arithmetic = {false, addOffset, 0, kUarfcnStepHz};
            extra.additional = true;
            plan.progressions.push_back(std::move(extra));
        }
        return plan;
    };
    b.dl =
        link(r.dlLowHz, r.dlHighHz, r.nDlFirst, r.nDlLast, r.dlOffsetHz, r.addDlOffsetHz, r.addDl);
    if (r.hasUl) {
        b.ul = link(r.ulLowHz, r.ulHighHz, r.nUlFirst, r.nUlLast, r.ulOffsetHz, r.addUlOffsetHz,
                    r.addUl);
    }
    b.caveat = std::string(r.caveat);
    return b;
}

// An NR band: a progression a row (channel raster), and the
// synchronization raster rows that name it.
Band BuildNr(std::span<const NrRow> rows) {
    // Number, duplex mode, frequency range and band edges come from the first row alone; the other
    // rows add only progressions and, if none is set yet, a caveat. The span must therefore hold
    // at least one row.
    const NrRow& first = rows.front();
    Band b;
    b.format = Format::Nr;
    b.number = first.number;
    b.duplex = first.duplex;
    b.fr = first.fr;
    b.dl = {first.hasDl, first.dlLowHz, first.dlHighHz, {}};
    b.ul = {first.hasUl, first.ulLowHz, first.ulHighHz, {}};
    // With `nrGlobal` set, the base, origin and step stay 0, since the global raster's rows supply
    // them piece by piece.
    const Arithmetic global{true, 0, 0, 0};
    for (const NrRow& r : rows) {
        if (r.hasDl) {
            b.dl.progressions.push_back(Range(r.dlFirst, r.dlStep, r.dlLast, global));
            b.dl.progressions.back().rasterKhz = r.rasterKhz;
        }
        if (r.hasUl) {
            b.ul.progressions.push_back(Range(r.ulFirst, r.ulStep, r.ulLast, global));
            b.ul.progressions.back().rasterKhz = r.rasterKhz;
        }
        // The first row with a caveat wins; later ones are dropped.
        if (b.caveat.empty()) {
            b.caveat = std::string(r.caveat);
        }
    }
    for (const NrSsbRow& s : NrSsbRows()) {
        if (s.band == first.band) {
            // The band keeps pointers into the synchronization raster table and owns none of these
            // rows, so the table must outlive the band.
            b.ssb.push_back(&s);
        }
    }
    // Runs after the channel rows, so a synchronization raster caveat is used only when those gave
    // none. The suffix tells the reader where it came from.
    for (const NrSsbRow* s : b.ssb) {
        if (b.caveat.empty() && !s->caveat.empty()) {
            b.caveat = std::string(s->caveat) + " (synchronization raster)";
        }
    }
    return b;
}

// Every band's place, known at once from the rows; each band built the
// first time it is asked for, in place. A command that names one band
// builds that one: building all 176 touches some twenty fresh pages of
// memory, which cost a short command more than its answer. The places
// never move, so a band found by name is the one Bands() lists.
class BandTable {
  public:
    BandTable() {
        sources_.reserve(EutraRows().size() + UtraRows().size() + NrRows().size());
        for (std::size_t i = 0; i < EutraRows().size(); ++i) {
            sources_.push_back({Format::Eutra, i, 1});
        }
        for (std::size_t i = 0; i < UtraRows().size(); ++i) {
            sources_.push_back({Format::Utra, i, 1});
        }
        const auto nr = NrRows();
        for (std::size_t i = 0; i < nr.size(); ++i) {
            // Only neighbouring rows merge, so the table must keep a band's rows together; a band
            // split in two runs would get two places. Rows n1, n41, n41, n78 give three sources,
            // the second with a count of 2.
            if (i > 0 && nr[i].band == nr[i - 1].band) {
                ++sources_.back().count;
            } else {
                sources_.push_back({Format::Nr, i, 1});
            }
        }
        // Raw storage: no `Band` exists here until `At` constructs it, so a place must not be read
        // before its flag in `built_` has been passed.
        places_ = std::allocator<Band>().allocate(sources_.size());
        built_ = std::make_unique<std::once_flag[]>(sources_.size());
    }
    BandTable(const BandTable&) = delete;
    BandTable& operator=(const BandTable&) = delete;

    std::size_t Size() const { return sources_.size(); }
    const BandSource& Source(std::size_t i) const { return sources_[i]; }
    // Once every band is built, neither touches call_once, whose
    // thread-local state a search's worker threads would otherwise need.
    const Band& At(std::size_t i) {
        if (!AllBuilt()) {
            // One flag a band lets threads build different bands at once, while those asking for
            // the same band wait for the first. If a build throws, the flag stays unset and the
            // next call tries again.
            std::call_once(built_[i], [this, i] { new (places_ + i) Band(Build(sources_[i])); });
        }
        return places_[i];
    }
    std::span<const Band> All() {
        if (AllBuilt()) {
            return {places_, sources_.size()};
        }
        // `At` takes the per-band flags inside this one, so bands built earlier are kept as they
        // are and references to them stay valid.
        std::call_once(all_, [this] {
            for (std::size_t i = 0; i < sources_.size(); ++i) {
                At(i);
            }
            // Stored only after the whole loop. The release pairs with the acquire in `AllBuilt`,
            // so a thread that reads true also sees every band's finished contents.
            allBuilt_.store(true, std::memory_order_release);
        });
        return {places_, sources_.size()};
    }
    bool AllBuilt() const { return allBuilt_.load(std::memory_order_acquire); }

  private:
    static Band Build(const BandSource& source) {
        Band b = source.format == Format::Eutra ? BuildEutra(EutraRows()[source.first])
                 : source.format == Format::Utra
                     ? BuildUtra(UtraRows()[source.first])
                     : BuildNr(NrRows().subspan(source.first, source.count));
        NamesOf(source, b.name, b.shortName);
        return b;
    }

    std::vector<BandSource> sources_;
    Band* places_ = nullptr;
    std::unique_ptr<std::once_flag[]> built_;
    std::once_flag all_;
    std::atomic<bool> allBuilt_{false};
};

BandTable& Table() {
    // Kept to the end: a short command's exit need not free its bands.
    static BandTable* const table = new BandTable;
    return *table;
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

bool Progression::Holds(std::int32_t n) const {
    // A non-empty list replaces the range altogether; first, step and last are then ignored.
    if (!list.empty()) {
        return std::find(list.begin(), list.end(), n) != list.end();
    }
    return OnRun(n, first, step, last);
}

Link Band::RowLink(Link side) const {
    switch (duplex) {
        case Duplex::Tdd:
            return Link::Tdd;
        case Duplex::Sdl:
            return Link::Sdl;
        case Duplex::Sul:
            return Link::Sul;
        case Duplex::Fdd:
            break;
    }
    // Reached by FDD bands only; the other modes give one link whichever side is asked for.
    return IsDownlinkSide(side) ? Link::Downlink : Link::Uplink;
}

std::span<const Band> Bands() {
    return Table().All();
}

const Band& BandAt(std::size_t place) {
    // The place is not checked, so it must be below the number of bands, as those from
    // `LinkEdgesOfBands` are.
    return Table().At(place);
}

std::span<const BandLinkEdges> LinkEdgesOfBands() {
    static const std::vector<BandLinkEdges> links = [] {
        std::vector<BandLinkEdges> out;
        BandTable& table = Table();
        for (std::size_t i = 0; i < table.Size(); ++i) {
            const BandSource& s = table.Source(i);
            // These defaults fit E-UTRA and UTRA, whose bands are listed with a downlink in every
            // case; only NR rows can clear `hasDl`, which leaves a band with its uplink entry
            // alone.
            bool hasDl = true, hasUl = false, tdd = false;
            std::int64_t dl[2] = {0, 0}, ul[2] = {0, 0};
            if (s.format == Format::Eutra) {
                const EutraRow& r = EutraRows()[s.first];
                hasUl = r.hasUl;
                tdd = r.duplex == Duplex::Tdd;
                dl[0] = r.dlLowHz, dl[1] = r.dlHighHz, ul[0] = r.ulLowHz, ul[1] = r.ulHighHz;
            } else if (s.format == Format::Utra) {
                const UtraRow& r = UtraRows()[s.first];
                hasUl = r.hasUl;
                dl[0] = r.dlLowHz, dl[1] = r.dlHighHz, ul[0] = r.ulLowHz, ul[1] = r.ulHighHz;
            } else {
                const NrRow& r = NrRows()[s.first];
                hasDl = r.hasDl;
                hasUl = r.hasUl;
                tdd = r.duplex == Duplex::Tdd;
                dl[0] = r.dlLowHz, dl[1] = r.dlHighHz, ul[0] = r.ulLowHz, ul[1] = r.ulHighHz;
            }
            if (hasDl) {
                out.push_back({dl[0], dl[1], i, Link::Downlink});
            }
            if (hasUl && !tdd) {
                out.push_back({ul[0], ul[1], i, Link::Uplink});
            }
        }
        return out;
    }();
    return links;
}

namespace {

// "UTRA Band 1" names UTRA band I by its number.
bool NamesUtraNumber(std::string_view name, int number) {
    constexpr std::string_view kPrefix = "UTRA Band ";
    if (!name.starts_with(kPrefix)) {
        return false;
    }
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    // The digits must match exactly: "UTRA Band 19" names number 19, but "UTRA Band 019" does not.
    return name.substr(kPrefix.size()) == std::string_view(digits, end - digits);
}

}  // namespace

const Band* FindBand(std::string_view name) {
    // One pass: an exact name is found at once, else the first short form.
    // Before the list is built, each band's names are made from its rows,
    // and only the band found is built.
    BandTable& table = Table();
    // Read once for the whole pass. If another thread finishes the list meanwhile, the result is
    // the same, as built bands take their names from `NamesOf` too.
    const bool built = table.AllBuilt();
    std::optional<std::size_t> shortForm;
    Band named;
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const Band* b = &named;
        if (built) {
            b = &table.At(i);
        } else {
            const BandSource& source = table.Source(i);
            // `named` is scratch reused for each place. Only the format, number and names are
            // filled in, so nothing else may be read from it in this loop.
            named.format = source.format;
            named.number = source.format == Format::Eutra  ? EutraRows()[source.first].band
                           : source.format == Format::Utra ? UtraRows()[source.first].band
                                                           : NrRows()[source.first].number;
            NamesOf(source, named.name, named.shortName);
        }
        if (b->name == name) {
            return &table.At(i);
        }
        // A UTRA band's bare Roman numeral is not accepted as a short form; it needs its full name
        // or "UTRA Band" with the number. The other formats match their short form in any letter
        // case.
        const bool shortMatch = b->format == Format::Utra
                                    ? NamesUtraNumber(name, b->number)
                                    : SameIgnoringAsciiCase(name, b->shortName);
        if (!shortForm && shortMatch) {
            // Remembered rather than returned, because a later band may still match the name
            // exactly, and that takes precedence.
            shortForm = i;
        }
    }
    return shortForm ? &table.At(*shortForm) : nullptr;
}

std::string ValidText(const Band& band) {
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
            // A step of 1 and a raster of 0 go unsaid, so E-UTRA and UTRA ranges show only their
            // ends. An NR range with step 20 on a 100 kHz raster ends in "step 20 (100 kHz)".
            if (p.step != 1) {
                text += " step " + std::to_string(p.step);
            }
            if (p.rasterKhz != 0) {
                text += " (" + std::to_string(p.rasterKhz) + " kHz)";
            }
        }
        return text;
    };
    // One-carrier modes print a single link: TDD shows its downlink plan for both directions, and
    // SUL has only an uplink to show.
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

std::int32_t LastNrArfcn() {
    std::int32_t last = 0;
    for (const NrGlobalRow& g : NrGlobalRows()) {
        last = std::max(last, g.nLast);
    }
    return last;
}

std::optional<std::int64_t> NrArfcnHz(std::int32_t n) {
    for (const NrGlobalRow& g : NrGlobalRows()) {
        if (n >= g.nFirst && n <= g.nLast) {
            // The channel is widened before the subtraction, so the product is formed in 64 bits;
            // hertz values above about 2.1 GHz would not fit in 32. With an offset of 3 GHz at
            // channel 600000 and 15 kHz steps, 633334 gives 3,500,010,000 Hz.
            return g.fRefOffsHz + g.deltaHz * (std::int64_t{n} - g.nRefOffs);
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> NrArfcnOf(std::int64_t hz) {
    for (const NrGlobalRow& g : NrGlobalRows()) {
        const std::int64_t steps = hz - g.fRefOffsHz;
        // A frequency between two channels of this piece may still lie on another, so the loop
        // goes on. With the same 3 GHz offset and 15 kHz steps, 3,500,000,000 Hz leaves a
        // remainder and is refused, while 3,500,010,000 Hz gives 33334 steps and channel 633334.
        if (steps % g.deltaHz != 0) {
            continue;
        }
        const std::int64_t n = g.nRefOffs + steps / g.deltaHz;
        // Being a whole number of steps away is not enough, since a piece's arithmetic also runs
        // on past its ends. The range check picks the piece that owns the channel and makes the
        // narrowing to 32 bits lossless.
        if (n >= g.nFirst && n <= g.nLast) {
            return static_cast<std::int32_t>(n);
        }
    }
    return std::nullopt;
}

}  // namespace tessmark::tgpp
