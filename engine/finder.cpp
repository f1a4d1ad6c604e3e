// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder.h"

#include <algorithm>
#include <cmath>

#include "number_text.h"

namespace tessmark::finder {

namespace {

// Blank or empty input comes back as an empty string, which Ask answers with its prompt. Inside
// this namespace an unqualified call finds this function and not the Trimmed of number_text.h.
std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    // With nothing but blanks `first` is npos, and substr would throw std::out_of_range on it.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t");
    // Both ends are inclusive positions, hence the + 1: two blanks, "3500" and a tab give first 2,
    // last 5 and a length of 4.
    return std::string(s.substr(first, last - first + 1));
}

// At least three decimals, as a 5 kHz raster needs: 3500.01 -> "3500.010",
// with the locale's separator.
std::string MhzText3(std::int64_t hz, std::string_view sep) {
    std::string t = ExactMhzText(hz, sep);
    // A whole number of MHz has no separator, so one is added at the end and `point` marks where
    // it starts: "2110" becomes "2110." with point 4, and then "2110.000".
    auto point = t.find(sep);
    if (point == std::string::npos) {
        point = t.size();
        t += sep;
    }
    // A separator may be longer than one byte, so `point` moves to its last byte. The loop then
    // counts digits only: "3500.01" has 7 - 4 - 1 = 2 and gets one zero. Text with more than three
    // decimals is left whole, since nothing is cut here.
    point += sep.size() - 1;
    while (t.size() - point - 1 < 3) {
        t += '0';
    }
    return t;
}

// Turns a classic carrier into a result row for the side that was matched. The row carries both
// frequencies, while `link` decides the channel number, the box it belongs to and the frequency in
// sortHz.
Result FromClassic(const Carrier& c, Link link) {
    Result r;
    r.classic = true;
    r.format = c.band->format;
    r.band = c.band->band;
    r.link = link == Link::Downlink ? "DL" : "UL";
    const bool paired = HasPairedChannels(c.band->format);
    // The uplink number is read only for an uplink match in a format with paired channels, and
    // must be present there. In other formats both sides show the downlink number.
    r.channel = link == Link::Uplink && paired ? *c.ulChan : c.dlChan;
    r.dlHz = c.exact.dlHz;
    r.ulHz = c.exact.ulHz;
    const CarrierTexts t = Texts(c);
    r.dlText = t.readout.dlText;
    r.ulText = t.readout.ulText;
    r.duplexHz = c.DuplexHz();
    r.raster = SpacingValueText(c.spacingKhz, ".");
    r.sortHz = link == Link::Downlink ? c.exact.dlHz : c.exact.ulHz;
    r.classicBand = c.band;
    r.uplinkBox = link == Link::Uplink && paired;
    r.boxChannel = static_cast<std::int32_t>(r.channel);
    return r;
}

// The counterpart of FromClassic for a row of the 3GPP tables. Either side of the row may be
// absent: its text is then empty, and a missing channel or sort frequency becomes 0.
Result FromToday(const today::Row& row, Link link) {
    Result r;
    r.classic = false;
    r.format = std::string(today::FormatName(row.band->format));
    r.band = row.band->name;
    r.link = link == Link::Downlink ? "DL" : "UL";
    const auto chan = link == Link::Downlink ? row.dlChan : row.ulChan;
    r.channel = chan.value_or(0);
    r.dlHz = row.dlHz;
    r.ulHz = row.ulHz;
    r.dlText = row.dlHz ? ExactMhzText(*row.dlHz) : "";
    r.ulText = row.ulHz ? ExactMhzText(*row.ulHz) : "";
    r.duplexHz = row.DuplexHz();
    // Rasters listed in the row come first, so 15 and 30 read "15, 30 kHz". Without a list, a UTRA
    // row tells additional channels from general ones, and any other row gets the fixed 100 kHz of
    // the EARFCN step.
    if (row.rasterCount > 0) {
        for (int i = 0; i < row.rasterCount; ++i) {
            r.raster += (i ? ", " : "") + std::to_string(row.rasters[static_cast<std::size_t>(i)]);
        }
        r.raster += " kHz";
    } else if (row.band->format == today::Format::Utra) {
        r.raster = row.additional ? "additional" : "general";
    } else {
        r.raster = "100 kHz";
    }
    r.caveat = row.band->caveat;
    r.sortHz = (link == Link::Downlink ? row.dlHz : row.ulHz).value_or(0);
    r.todayBand = row.band;
    return r;
}

// An SSB has one frequency and no uplink, so it fills the downlink fields, puts its GSCN in the
// channel field and leaves the uplink fields at their defaults.
Result FromSsb(const today::SsbHit& s) {
    Result r;
    r.classic = false;
    r.format = "NR";
    r.band = s.band->name;
    r.link = "SSB";
    r.channel = s.gscn;
    r.dlHz = s.ssbHz;
    r.dlText = ExactMhzText(s.ssbHz);
    r.raster = "SCS " + std::to_string(s.scsKhz) + " kHz, pattern " + std::string(1, s.pattern);
    r.caveat = s.band->caveat;
    r.sortHz = s.ssbHz;
    r.todayBand = s.band;
    return r;
}

// Whether any band of the chosen catalogues spans the frequency.
bool InsideABand(std::int64_t hz, Catalogues catalogues) {
    if (catalogues.classic) {
        for (const BandRef& b : AllBands()) {
            const BandFacts f = Facts(b);
            // The edges are doubles in MHz, so they are rounded to whole hertz before comparing.
            // Otherwise a floating-point remainder in the product could push a frequency exactly
            // on an edge out of the band. Both edges count as inside.
            if (hz >= std::llround(f.bandStartMhz * 1e6) &&
                hz <= std::llround(f.bandStopMhz * 1e6)) {
                return true;
            }
        }
    }
    if (catalogues.today) {
        for (const today::Band& b : today::Bands()) {
            for (const today::LinkPlan* p : {&b.dl, &b.ul}) {
                // `present` is tested first, so the limits of a link the band lacks are never
                // compared.
                if (p->present && hz >= p->lowHz && hz <= p->highHz) {
                    return true;
                }
            }
        }
    }
    return false;
}

// "off the NR raster: nearest 633333 at 3499.995 MHz and 633334 at 3500.010 MHz":
// NR's fine raster says most, then the other 3GPP tables, then the classic.
std::string OffRaster(std::int64_t hz, Catalogues catalogues, std::string_view sep) {
    const auto say = [sep](const char* what, std::int64_t below, std::int64_t belowHz,
                           std::int64_t above, std::int64_t aboveHz) {
        return std::string(what) + ": nearest " + std::to_string(below) + " at " +
               MhzText3(belowHz, sep) + " MHz and " + std::to_string(above) + " at " +
               MhzText3(aboveHz, sep) + " MHz";
    };
    if (catalogues.today) {
        std::vector<today::Nearest> nearest = today::NearestChannels(hz);
        // The partition is stable: NR entries move to the front, and within each group the order
        // given by NearestChannels stays. The loop below takes the first usable entry, so this
        // order decides which band is quoted.
        std::stable_partition(nearest.begin(), nearest.end(), [](const today::Nearest& n) {
            return n.band->format == today::Format::Nr;
        });
        for (const today::Nearest& n : nearest) {
            // The sentence names a neighbour on each side, so an entry with only one is passed
            // over, and the classic tables get their turn if no entry has both.
            if (n.below && n.above) {
                return say(n.band->format == today::Format::Nr ? "off the NR raster"
                                                               : "off the channel raster",
                           n.below->first, n.below->second, n.above->first, n.above->second);
            }
        }
    }
    if (catalogues.classic) {
        const std::vector<NearestCarrier> nearest = NearestCarriers(hz);
        if (!nearest.empty()) {
            const NearestCarrier& n = nearest.front();
            // The joined string is a temporary that lives until the end of this return statement,
            // and `say` copies the text before that, so the pointer stays valid.
            return say(("between the channels of " + n.band->band).c_str(), n.below.first,
                       n.below.second, n.above.first, n.above.second);
        }
    }
    return "no carrier there";
}

std::string Count(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " carrier" : " carriers");
}

}  // namespace

// The switch has no default label, so a compiler that warns about unhandled enumerators points
// here when Kind grows. Ask puts these names into its status texts.
std::string_view KindName(Kind kind) {
    switch (kind) {
        case Kind::Mhz:
            return "MHz";
        case Kind::Earfcn:
            return "EARFCN";
        case Kind::Uarfcn:
            return "UARFCN";
        case Kind::NrArfcn:
            return "NR-ARFCN";
        case Kind::Gscn:
            return "GSCN";
        case Kind::ClassicChannel:
            return "Classic channel";
    }
    return "";
}

// Answers one typed query. Empty text and a kind whose tables are not chosen return early without
// setting inputBad. Then a frequency is searched within the tolerance, while a channel number is
// looked up band by band, so one number can give several results.
Answer Ask(std::string_view input, Kind kind, double toleranceKhz, Catalogues catalogues,
           std::string_view decimalSeparator) {
    Answer a;
    const std::string text = Trimmed(input);
    if (text.empty()) {
        a.status = "Type a frequency in MHz or a channel number";
        return a;
    }
    const bool classicKind = kind == Kind::ClassicChannel;
    // A frequency belongs to neither group, so it passes this check whichever catalogues are
    // chosen.
    const bool todayKind = kind != Kind::Mhz && kind != Kind::ClassicChannel;
    if ((classicKind && !catalogues.classic) || (todayKind && !catalogues.today)) {
        a.status = std::string(KindName(kind)) + " numbers belong to the " +
                   (classicKind ? "classic" : "3GPP") + " tables, which are not chosen";
        return a;
    }
    if (kind == Kind::Mhz) {
        auto mhz = ParseGeneralText(text, decimalSeparator);
        // The locale's separator is tried first and a point second, so with a comma locale both
        // "3500,01" and "3500.01" are read.
        if (!mhz && decimalSeparator != ".") {
            mhz = ParseGeneralText(text, ".");
        }
        if (!mhz || !std::isfinite(*mhz)) {
            a.inputBad = true;
            a.status = "not a number";
            return a;
        }
        // Clamping comes before rounding because llround has no defined result beyond its range.
        // The largest input, 1e9 MHz, gives 1e15 Hz, and adding the largest tolerance of 1e12 Hz
        // still fits 64 bits. A negative tolerance counts as 0.
        const std::int64_t hz = std::llround(std::clamp(*mhz, -1e9, 1e9) * 1e6);
        const std::int64_t tolerance = std::llround(std::clamp(toleranceKhz, 0.0, 1e9) * 1e3);
        if (catalogues.classic) {
            for (const FoundCarrier& f : FindCarriers(hz, tolerance)) {
                a.results.push_back(FromClassic(f.carrier, f.link));
            }
        }
        if (catalogues.today) {
            for (const today::Found& f : today::FindRows(hz - tolerance, hz + tolerance)) {
                a.results.push_back(FromToday(f.row, f.link));
            }
            for (const today::SsbHit& s : today::FindSsb(hz - tolerance, hz + tolerance)) {
                a.results.push_back(FromSsb(s));
            }
        }
        if (a.results.empty()) {
            a.inputBad = true;
            // A miss inside a band names the nearest channels; elsewhere there are none worth
            // naming. The tolerance plays no part in this choice.
            a.status = InsideABand(hz, catalogues) ? OffRaster(hz, catalogues, decimalSeparator)
                                                   : "outside every band";
            return a;
        }
        a.status = Count(a.results.size());
        return a;
    }

    // From here on the text must be plain digits that fit 32 bits, so "-5", "38.5" and 3000000000
    // all end as "not a number".
    const auto n = ParseChannelText(text);
    if (!n) {
        a.inputBad = true;
        a.status = "not a number";
        return a;
    }
    if (kind == Kind::ClassicChannel) {
        for (const BandRef& b : AllBands()) {
            for (const Box box : {Box::Downlink, Box::Uplink}) {
                // A format without paired channels is looked up through the downlink box alone.
                if (box == Box::Uplink && !HasPairedChannels(b.format)) {
                    continue;
                }
                if (const auto c = Lookup(b, box, text)) {
                    a.results.push_back(
                        FromClassic(*c, box == Box::Uplink ? Link::Uplink : Link::Downlink));
                }
            }
        }
    } else if (kind == Kind::Gscn) {
        for (const today::SsbHit& s : today::SsbOfGscn(*n)) {
            a.results.push_back(FromSsb(s));
        }
        if (a.results.empty()) {
            a.inputBad = true;
            // GscnHz gives no value for a number outside the GSCN range. That separates an
            // impossible number from a valid one that no band uses, whose frequency is then shown.
            const auto hz = today::GscnHz(*n);
            a.status = !hz ? "outside the GSCN range 2 to 26639"
                           : "no NR band has an SSB at GSCN " + std::to_string(*n) + " (" +
                                 ExactMhzText(*hz, decimalSeparator) + " MHz)";
            return a;
        }
    } else {
        const today::Format format = kind == Kind::Earfcn   ? today::Format::Eutra
                                     : kind == Kind::Uarfcn ? today::Format::Utra
                                                            : today::Format::Nr;
        std::string why;
        for (const today::Band& b : today::Bands()) {
            if (b.format != format) {
                continue;
            }
            for (const Link link : {Link::Downlink, Link::Uplink}) {
                const today::LinkPlan& plan = link == Link::Downlink ? b.dl : b.ul;
                const bool holds =
                    std::any_of(plan.progressions.begin(), plan.progressions.end(),
                                [&](const today::Progression& p) { return p.Holds(*n); });
                // A TDD band is asked for its downlink only, so that one channel does not list the
                // band twice.
                if (!plan.present || !holds ||
                    (b.duplex == today::Duplex::Tdd && link == Link::Uplink)) {
                    continue;
                }
                if (const auto row = today::LookupRow(b, link, text, why)) {
                    a.results.push_back(FromToday(*row, link));
                }
            }
        }
        if (a.results.empty()) {
            a.inputBad = true;
            // Only an NR-ARFCN is turned into a frequency without naming a band. For the other
            // kinds `hz` stays empty, and the status just says that no band has the number.
            const auto hz = kind == Kind::NrArfcn ? today::NrArfcnHz(*n) : std::nullopt;
            a.status = hz && InsideABand(*hz, {false, true})
                           ? OffRaster(*hz, {false, true}, decimalSeparator)
                           : std::string("no band has ") + std::string(KindName(kind)) + " " +
                                 std::to_string(*n);
            return a;
        }
    }
    a.status = Count(a.results.size());
    return a;
}

}  // namespace tessmark::finder
