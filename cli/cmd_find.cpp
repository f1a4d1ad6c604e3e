// SPDX-License-Identifier: GPL-3.0-or-later
// find: every band and channel with a carrier at a frequency, in the classic
// tables and today's 3GPP tables, and every NR band with an SSB there.
#include <algorithm>
#include <cmath>
#include <iomanip>

#include "cli.h"
#include "commands.h"
#include "number_text.h"
#include "rows.h"
#include "today_rows.h"

namespace tessmark::cli {

namespace {

// A frequency in whole hertz; far beyond every band the value is clamped,
// which keeps the hertz in range and finds nothing all the same.
std::int64_t ToHz(double mhz) {
    return std::llround(std::clamp(mhz, -1e9, 1e9) * 1e6);
}

std::string OffsetKhzText(std::int64_t offsetHz) {
    return ExactMhzText(offsetHz * 1000);  // hertz / 1000, exactly
}

// What --format and --band keep.
struct Filter {
    std::optional<std::string> format;
    std::optional<AnyBand> band;

    bool Classic(const BandRef& b) const {
        return (!format || *format == b.format) && (!band || band->classic == &b);
    }
    bool Today(const today::Band& b) const {
        return (!format || *format == today::FormatName(b.format)) && (!band || band->today == &b);
    }
};

Filter FilterOf(const Args& a) {
    Filter f;
    if (const auto format = a.Value("--format")) {
        const auto& formats = RadioFormats();
        const bool classic =
            std::any_of(formats.begin(), formats.end(),
                        [&](const RadioFormatInfo& r) { return r.name == *format; });
        if (!classic && *format != "E-UTRA" && *format != "UTRA" && *format != "NR") {
            throw UsageError("unknown format \"" + *format +
                             "\"; the formats are CDMA, GSM, 3GPP, IS-136/AMPS and LTE of the "
                             "classic tables, and E-UTRA, UTRA and NR");
        }
        f.format = *format;
    }
    if (const auto band = a.Value("--band")) {
        f.band = RequireAnyBand(*band);
    }
    return f;
}

// The nearest channels of each band around the frequency, when nothing matches.
void PrintNearest(std::int64_t hz, const Filter& filter, const Tables& tables, std::ostream& err) {
    const auto line = [&err](const std::string& band, Link link, const auto& below,
                             const auto& above) {
        err << "  " << band << (link == Link::Downlink ? " DL" : " UL") << ": nearest "
            << below.first << " at " << ExactMhzText(below.second) << " MHz and " << above.first
            << " at " << ExactMhzText(above.second) << " MHz\n";
    };
    if (tables.classic) {
        for (const NearestCarrier& n : NearestCarriers(hz)) {
            if (filter.Classic(*n.band)) {
                line(n.band->band, n.link, n.below, n.above);
            }
        }
    }
    if (tables.today) {
        for (const today::Nearest& n : today::NearestChannels(hz)) {
            if (filter.Today(*n.band) && n.below && n.above) {
                line(n.band->name, n.link, *n.below, *n.above);
            }
        }
    }
}

}  // namespace

int RunFind(const Args& a, std::ostream& out, std::ostream& err) {
    RequireArguments(a, 1, "find needs FREQ_MHZ");
    const double mhz = ReadNumber(a.positional[0], "FREQ_MHZ");
    const auto tolerance = a.Value("--tolerance");
    const double toleranceKhz = tolerance ? ReadNumber(*tolerance, "--tolerance") : 1.0;
    if (toleranceKhz < 0) {
        throw UsageError("--tolerance must not be negative");
    }
    const Filter filter = FilterOf(a);
    const Tables tables = TablesOf(a, {true, true});
    // Compared in whole hertz: every carrier of every band lies on a whole
    // hertz, where a double would miss 869.07 (held as 869.0699999999999).
    const std::int64_t hz = ToHz(mhz);
    const std::int64_t toleranceHz = std::llround(std::min(toleranceKhz, 1e9) * 1e3);

    std::vector<FoundCarrier> classic;
    if (tables.classic) {
        // A 3GPP format or band name matches no classic band.
        classic = FindCarriers(
            hz, toleranceHz,
            {filter.format, filter.band ? std::optional(filter.band->Name()) : std::nullopt});
    }
    std::vector<today::Found> rows;
    std::vector<today::SsbHit> ssb;
    if (tables.today) {
        for (today::Found& f : today::FindRows(hz - toleranceHz, hz + toleranceHz)) {
            if (filter.Today(*f.row.band)) {
                rows.push_back(std::move(f));
            }
        }
        for (const today::SsbHit& s : today::FindSsb(hz - toleranceHz, hz + toleranceHz)) {
            if (filter.Today(*s.band)) {
                ssb.push_back(s);
            }
        }
    }
    if (classic.empty() && rows.empty() && ssb.empty()) {
        err << "No band has a downlink or uplink carrier within " << GeneralText(toleranceKhz, ".")
            << " kHz of " << GeneralText(mhz, ".") << " MHz.\n";
        PrintNearest(hz, filter, tables, err);
        return kInvalidChannel;
    }

    const OutputForm form = FormOf(a);
    if (form == OutputForm::Plain) {
        out << std::left << std::setw(13) << "FORMAT" << std::setw(24) << "BAND" << std::setw(4)
            << "LINK" << std::right << std::setw(8) << "DL_CHAN" << std::setw(8) << "UL_CHAN"
            << std::setw(11) << "DL_MHZ" << std::setw(11) << "UL_MHZ"
            << (tolerance ? "  OFFSET_KHZ" : "") << '\n';
    } else if (form == OutputForm::Csv) {
        CsvLine header;
        header.Add("link");
        for (const std::string& field : RowCsvHeader()) {
            header.Add(field);
        }
        out << header.Add("offset_khz").Add("gscn").Add("scs_khz").Add("pattern").Text();
    }
    const auto linkName = [](Link l) { return l == Link::Downlink ? "DL" : "UL"; };
    for (const FoundCarrier& f : classic) {
        const Row r(f.carrier);
        const char* link = linkName(f.link);
        if (form == OutputForm::Json) {
            JsonObject o;
            o.Add("link", link);
            AddRowFields(o, r);
            AddDuplexField(o, r);
            o.AddNumberText("offset_khz", OffsetKhzText(f.offsetHz)).Add("tables", "classic");
            out << o.Text() << '\n';
        } else if (form == OutputForm::Csv) {
            CsvLine line;
            line.Add(link);
            AddRowFields(line, r);
            out << line.Add(OffsetKhzText(f.offsetHz)).Add("").Add("").Add("").Text();
        } else {
            const Carrier& c = f.carrier;
            out << std::left << std::setw(13) << c.band->format << std::setw(24) << c.band->band
                << std::setw(4) << link << std::right << std::setw(8) << c.dlChan << std::setw(8)
                << (c.ulChan ? ChannelText(*c.ulChan) : "-") << std::setw(11)
                << r.texts.readout.dlText << std::setw(11) << r.texts.readout.ulText;
            if (tolerance) {
                out << std::setw(12) << OffsetKhzText(f.offsetHz);
            }
            out << '\n';
        }
    }
    for (const today::Found& f : rows) {
        const auto at = f.link == Link::Downlink ? f.row.dlHz : f.row.ulHz;
        const std::string offset = OffsetKhzText(at.value_or(hz) - hz);
        if (form == OutputForm::Json) {
            JsonObject o;
            o.Add("link", linkName(f.link));
            AddTodayRowFields(o, f.row);
            o.AddNumberText("offset_khz", offset);
            out << o.Text() << '\n';
        } else if (form == OutputForm::Csv) {
            CsvLine line;
            line.Add(linkName(f.link));
            AddTodayRowFields(line, f.row);
            out << line.Add(offset).Add("").Add("").Add("").Text();
        } else {
            PrintTodayRow(out, f.row, linkName(f.link));
            if (tolerance) {
                out << std::setw(12) << offset;
            }
            out << '\n';
        }
    }
    for (const today::SsbHit& s : ssb) {
        const std::string offset = OffsetKhzText(s.ssbHz - hz);
        const std::string pattern(1, s.pattern);
        if (form == OutputForm::Json) {
            JsonObject o;
            o.Add("link", "SSB")
                .Add("tables", "3gpp")
                .Add("format", "NR")
                .Add("band", s.band->name)
                .Add("gscn", s.gscn)
                .AddNumberText("ssb_mhz", ExactMhzText(s.ssbHz))
                .Add("scs_khz", s.scsKhz)
                .Add("pattern", pattern)
                .AddNumberText("offset_khz", offset);
            out << o.Text() << '\n';
        } else if (form == OutputForm::Csv) {
            CsvLine line;
            line.Add("SSB").Add("NR").Add(s.band->name);
            for (int i = 0; i < 12; ++i) {
                line.Add("");
            }
            line.Add("3gpp").Add("").Add("").Add(offset).Add(std::to_string(s.gscn));
            out << line.Add(std::to_string(s.scsKhz)).Add(pattern).Text();
        } else {
            out << std::left << std::setw(13) << "NR" << std::setw(24) << s.band->name
                << std::setw(4) << "SSB" << std::right << std::setw(8) << s.gscn << std::setw(8)
                << "-" << std::setw(11) << ExactMhzText(s.ssbHz) << std::setw(11) << "-";
            if (tolerance) {
                out << std::setw(12) << offset;
            }
            out << "  GSCN, " << s.scsKhz << " kHz SCS, pattern " << pattern << '\n';
        }
    }
    return kOk;
}

}  // namespace tessmark::cli
