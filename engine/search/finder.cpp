// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/search/finder.h"

#include <algorithm>
#include <cmath>

#include "engine/common/number_text.h"

namespace tessmark::finder {

using classic::Carrier;
using classic::HasPairedChannels;

namespace {

// An absent frequency gives an empty text, so a column with nothing to show stays blank instead of
// reading 0.
std::string Mhz(const std::optional<std::int64_t>& hz, std::string_view sep) {
    return hz ? ExactMhzText(*hz, sep) : std::string();
}

// A channel spacing of the classic tables in kHz, exactly: 200, 12.5, 30;
// "variable" where the band's spacing varies.
std::string SpacingKhzText(double khz, std::string_view sep) {
    if (khz == 0) {
        return "variable";
    }
    // ExactMhzText turns hertz into MHz, so a count of kHz has to be scaled up by a million to be
    // printed as itself: 12.5 becomes 12,500 when rounded, then 12,500,000, and reads "12.5".
    // Rounding to whole hertz first keeps a double's binary error out of the text.
    return ExactMhzText(std::llround(khz * 1000) * 1000, sep) + " kHz";
}

}  // namespace

// The hit's kind says which of its optionals is read, and that one is dereferenced unchecked, so a
// hit must hold the member its kind names. The columns common to the kinds come first, then the
// kind's own.
ResultRow ResultOf(const Hit& h, std::string_view sep) {
    ResultRow r;
    r.link = h.kind == HitKind::Ssb ? "SSB" : std::string(LinkName(h.link));
    r.channel = h.Channel();
    r.band = h.BandName();
    r.offsetHz = h.offsetHz;
    // The factor of 1000 makes the MHz writer print kHz: an offset of 1,500 Hz goes in as
    // 1,500,000 and reads "1.5".
    r.offsetText = ExactMhzText(h.offsetHz * 1000, sep);
    r.sortHz = h.atHz;
    switch (h.kind) {
        case HitKind::Classic: {
            const Carrier& c = *h.classic;
            r.classic = true;
            r.format = c.band->format;
            r.dlHz = c.exact.dlHz;
            r.ulHz = c.exact.ulHz;
            r.duplexHz = c.DuplexHz();
            r.raster = SpacingKhzText(c.spacingKhz, sep);
            r.classicBand = c.band;
            // A TDD carrier's hit has the link Tdd, so it goes to the downlink box even where its
            // format has paired channels.
            r.uplinkBox = h.link == Link::Uplink && HasPairedChannels(c.band->format);
            r.boxChannel = static_cast<std::int32_t>(r.channel);
            break;
        }
        case HitKind::Row: {
            const tgpp::Row& row = *h.row;
            r.classic = false;
            r.format = std::string(tgpp::FormatName(row.band->format));
            r.dlHz = row.dlHz;
            r.ulHz = row.ulHz;
            r.duplexHz = row.DuplexHz();
            // A row's own rasters win. Without them a UTRA row says which of its two rasters it is
            // on, and whatever is left is written as 100 kHz.
            if (row.rasterCount > 0) {
                r.raster = row.RasterText();
            } else if (row.band->format == tgpp::Format::Utra) {
                r.raster = row.additional ? "additional" : "general";
            } else {
                r.raster = "100 kHz";
            }
            r.caveat = row.band->caveat;
            r.tgppBand = row.band;
            break;
        }
        // The uplink and duplex values stay unset here, which leaves their texts blank below.
        case HitKind::Ssb: {
            const tgpp::SsbHit& s = *h.ssb;
            r.classic = false;
            r.format = "NR";
            r.dlHz = s.ssbHz;
            r.raster =
                "SCS " + std::to_string(s.scsKhz) + " kHz, pattern " + std::string(1, s.pattern);
            r.caveat = s.band->caveat;
            r.tgppBand = s.band;
            break;
        }
    }
    // These wait until after the switch because each case sets its own optionals.
    r.dlText = Mhz(r.dlHz, sep);
    r.ulText = Mhz(r.ulHz, sep);
    r.duplexText = Mhz(r.duplexHz, sep);
    return r;
}

std::vector<ResultRow> Results(const Answer& answer, std::string_view decimalSeparator) {
    std::vector<ResultRow> out;
    out.reserve(answer.hits.size());
    for (const Hit& h : answer.hits) {
        out.push_back(ResultOf(h, decimalSeparator));
    }
    return out;
}

namespace {

// It counts hits, so a carrier that both catalogues hold is counted once for each.
std::string Count(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " carrier" : " carriers");
}

// What the status says of a search that found nothing.
std::string Miss(const SearchAnswer& a, std::string_view sep, const std::string& otherwise) {
    // Only a search that went on to look for neighbours sets missHz. An EARFCN that no band has,
    // for one, leaves it unset and gets the caller's wording, as does a frequency outside the
    // bands.
    if (!a.missHz || !a.insideBand) {
        return otherwise;
    }
    if (a.nearest.empty()) {
        return "no carrier there";
    }
    std::string text = "no carrier there; ";
    for (std::size_t i = 0; i < a.nearest.size(); ++i) {
        text += (i ? "; " : "") + NearestText(a.nearest[i], sep);
    }
    return text;
}

}  // namespace

std::string NearestText(const NearestPair& n, std::string_view sep) {
    std::string text = n.band.Name();
    text += ' ';
    text += LinkName(n.link);
    text += ": nearest ";
    text += std::to_string(n.belowChannel);
    text += " at ";
    text += ExactMhzText(n.belowHz, sep);
    text += " MHz and ";
    text += std::to_string(n.aboveChannel);
    text += " at ";
    text += ExactMhzText(n.aboveHz, sep);
    text += " MHz";
    return text;
}

// The checks run from cheap to costly, and each returns at once. An empty line and a kind whose
// tables are not chosen set only the status; from the number check on, a failure fills the refusal
// as well, so a caller can tell a bad line from one not yet asked.
Answer Ask(std::string_view input, NumberKind kind, double toleranceKhz, Catalogues catalogues,
           std::string_view decimalSeparator) {
    Answer a;
    const std::string text = Trimmed(input);
    if (text.empty()) {
        a.status = "Type a frequency in MHz or a channel number";
        return a;
    }
    const bool classicOnly = kind == NumberKind::ClassicChannel;
    const bool tgppOnly = kind == NumberKind::NrArfcn || kind == NumberKind::Gscn;
    // EARFCN and UARFCN are in neither group, since both catalogues are searched for them.
    if ((classicOnly && !catalogues.classic) || (tgppOnly && !catalogues.tgpp)) {
        a.status = std::string(NumberKindName(kind)) + " numbers belong to the " +
                   (classicOnly ? "classic" : "3GPP") + " tables, which are not chosen";
        return a;
    }
    // The message is copied before `why` is moved from. The answer itself is moved out too, so a
    // call to this must be returned directly and `a` not used afterwards.
    const auto refuse = [&a](Refusal why) {
        a.status = why.message;
        a.refusal = std::move(why);
        return std::move(a);
    };
    if (!ParseTypedNumber(text, decimalSeparator)) {
        return refuse({Input::Centre, "not a number", true});
    }
    SearchFilters filters;
    filters.catalogues = catalogues;
    SearchAnswer found;
    std::string otherwise;
    if (kind == NumberKind::Mhz) {
        // A tolerance out of range is pulled to the nearer limit, not refused: -5 searches with 0.
        const double tolerance = std::clamp(toleranceKhz, 0.0, kMaxToleranceKhz);
        const auto hz = ReadDecimal(text, decimalSeparator,
                                    FrequencyField(Input::Centre, "the frequency", kMaxSearchHz));
        if (!hz) {
            return refuse(hz.refusal());
        }
        found = SearchFrequency(*hz, std::llround(tolerance * 1e3), filters);
        otherwise = "outside every band";
    } else {
        const auto read = ReadChannelNumber(text, decimalSeparator);
        if (!read) {
            return refuse(read.refusal());
        }
        const std::int64_t n = *read;
        found = SearchChannel(kind, n, filters);
        if (kind == NumberKind::Gscn) {
            // The bound is tested before the cast because narrowing would wrap: 4,294,973,542
            // would turn into GSCN 6246.
            const auto hz =
                n <= INT32_MAX ? tgpp::GscnHz(static_cast<std::int32_t>(n)) : std::nullopt;
            otherwise = !hz ? "outside the GSCN range " + std::to_string(tgpp::FirstGscn()) +
                                  " to " + std::to_string(tgpp::LastGscn())
                            : "no NR band has an SSB at GSCN " + std::to_string(n) + " (" +
                                  ExactMhzText(*hz, decimalSeparator) + " MHz)";
        } else {
            otherwise =
                "no band has " + std::string(NumberKindName(kind)) + " " + std::to_string(n);
        }
    }
    // Only the hits are moved out; Miss still reads the missed frequency and the neighbours from
    // `found`.
    a.hits = std::move(found.hits);
    if (a.hits.empty()) {
        return refuse({Input::Centre, Miss(found, decimalSeparator, otherwise)});
    }
    a.status = Count(a.hits.size());
    return a;
}

}  // namespace tessmark::finder
