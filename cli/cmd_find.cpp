// SPDX-License-Identifier: GPL-3.0-or-later
// find: every band and channel with a carrier at a frequency.
#include <algorithm>
#include <cmath>
#include <iomanip>

#include "cli.h"
#include "commands.h"
#include "number_text.h"
#include "rows.h"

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

}  // namespace

int RunFind(const Args& a, std::ostream& out, std::ostream& err) {
    RequireArguments(a, 1, "find needs FREQ_MHZ");
    const double mhz = ReadNumber(a.positional[0], "FREQ_MHZ");
    const auto tolerance = a.Value("--tolerance");
    const double toleranceKhz = tolerance ? ReadNumber(*tolerance, "--tolerance") : 1.0;
    if (toleranceKhz < 0) {
        throw UsageError("--tolerance must not be negative");
    }
    FindFilters filters;
    if (const auto format = a.Value("--format")) {
        const auto& formats = RadioFormats();
        if (std::none_of(formats.begin(), formats.end(),
                         [&](const RadioFormatInfo& f) { return f.name == *format; })) {
            throw UsageError("unknown format \"" + *format +
                             "\"; the formats are CDMA, GSM, 3GPP, IS-136/AMPS and LTE");
        }
        filters.format = *format;
    }
    if (const auto band = a.Value("--band")) {
        filters.band = RequireBand(*band).band;
    }
    // Compared in whole hertz: every carrier of every band lies on a whole
    // hertz, where a double would miss 869.07 (held as 869.0699999999999).
    const std::vector<FoundCarrier> found =
        FindCarriers(ToHz(mhz), std::llround(std::min(toleranceKhz, 1e9) * 1e3), filters);
    if (found.empty()) {
        err << "No band has a downlink or uplink carrier within " << GeneralText(toleranceKhz, ".")
            << " kHz of " << GeneralText(mhz, ".") << " MHz.\n";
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
        out << header.Add("offset_khz").Text();
    }
    for (const FoundCarrier& f : found) {
        const Row r(f.carrier);
        const char* link = f.link == Link::Downlink ? "DL" : "UL";
        if (form == OutputForm::Json) {
            JsonObject o;
            o.Add("link", link);
            AddRowFields(o, r);
            AddDuplexField(o, r);
            o.AddNumberText("offset_khz", OffsetKhzText(f.offsetHz));
            out << o.Text() << '\n';
        } else if (form == OutputForm::Csv) {
            CsvLine line;
            line.Add(link);
            AddRowFields(line, r);
            out << line.Add(OffsetKhzText(f.offsetHz)).Text();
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
    return kOk;
}

}  // namespace tessmark::cli
