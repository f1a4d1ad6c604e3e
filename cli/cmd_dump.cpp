// SPDX-License-Identifier: GPL-3.0-or-later
// dump: every channel of every band (or of one). A classic band lists the
// downlink box's channels and, for the formats with paired channels, the
// uplink box's; a 3GPP band its downlink rows, then its uplink rows. Rows
// are written as they are made: nothing holds all of them.
#include <iomanip>

#include "commands.h"
#include "number_text.h"
#include "rows.h"
#include "today_rows.h"

namespace tessmark::cli {

namespace {

void ClassicBand(const BandRef& band, OutputForm form, std::ostream& out) {
    std::string text;
    for (const Box box : {Box::Downlink, Box::Uplink}) {
        if (box == Box::Uplink && !HasPairedChannels(band.format)) {
            continue;
        }
        for (const Carrier& c : Carriers(band, box)) {
            const Row r(c);
            if (form == OutputForm::Json) {
                JsonObject o;
                AddRowFields(o, r);
                AddDuplexField(o, r);
                o.Add("tables", "classic");
                text = o.Text();
                text += '\n';
                out << text;
            } else if (form == OutputForm::Csv) {
                CsvLine line;
                AddRowFields(line, r);
                out << line.Text();
            } else {
                out << std::left << std::setw(13) << band.format << std::setw(24) << band.band
                    << std::setw(4) << (box == Box::Uplink ? "UL" : "DL") << std::right
                    << std::setw(6) << c.index << std::setw(8) << c.dlChan << std::setw(8)
                    << (c.ulChan ? ChannelText(*c.ulChan) : "-") << std::setw(11)
                    << r.texts.readout.dlText << std::setw(11) << r.texts.readout.ulText << "  "
                    << std::left << std::setw(14) << SpacingValueText(c.spacingKhz, ".")
                    << PlainDuplex(r) << '\n';
            }
        }
    }
}

void TodayBand(const today::Band& band, OutputForm form, std::ostream& out) {
    std::string text;
    today::ForEachRow(band, [&](const today::Row& r) {
        if (form == OutputForm::Json) {
            JsonObject o;
            AddTodayRowFields(o, r);
            text = o.Text();
            text += '\n';
            out << text;
        } else if (form == OutputForm::Csv) {
            CsvLine line;
            AddTodayRowFields(line, r);
            out << line.Text();
        } else {
            PrintTodayRow(out, r, r.box == Link::Uplink ? "UL" : "DL");
            std::string rasters;
            for (int i = 0; i < r.rasterCount; ++i) {
                rasters += (i ? "," : "") + std::to_string(r.rasters[static_cast<std::size_t>(i)]);
            }
            const auto duplex = r.DuplexHz();
            out << "  " << std::left << std::setw(10)
                << (r.tdd    ? std::string("TDD")
                    : duplex ? ExactMhzText(*duplex)
                             : std::string("-"))
                << (rasters.empty() ? (r.additional ? "additional" : "") : rasters + " kHz")
                << '\n';
        }
    });
}

void ClassicHeader(std::ostream& out) {
    out << std::left << std::setw(13) << "FORMAT" << std::setw(24) << "BAND" << std::setw(4)
        << "BOX" << std::right << std::setw(6) << "INDEX" << std::setw(8) << "DL_CHAN"
        << std::setw(8) << "UL_CHAN" << std::setw(11) << "DL_MHZ" << std::setw(11) << "UL_MHZ"
        << "  " << std::left << std::setw(14) << "SPACING"
        << "DUPLEX\n";
}

void TodayHeader(std::ostream& out) {
    out << std::left << std::setw(13) << "FORMAT" << std::setw(24) << "BAND" << std::setw(4)
        << "BOX" << std::right << std::setw(8) << "DL_CHAN" << std::setw(8) << "UL_CHAN"
        << std::setw(11) << "DL_MHZ" << std::setw(11) << "UL_MHZ"
        << "  " << std::left << std::setw(10) << "DL-UL_MHZ"
        << "RASTER\n";
}

}  // namespace

int RunDump(const Args& a, std::ostream& out, std::ostream&) {
    if (!a.positional.empty()) {
        throw UsageError("dump takes no arguments but --band BAND");
    }
    const OutputForm form = FormOf(a);
    if (form == OutputForm::Csv) {
        CsvLine header;
        for (const std::string& field : RowCsvHeader()) {
            header.Add(field);
        }
        out << header.Text();
    }
    if (const auto name = a.Value("--band")) {
        const AnyBand band = RequireAnyBand(*name);
        if (band.classic) {
            if (form == OutputForm::Plain) {
                ClassicHeader(out);
            }
            ClassicBand(*band.classic, form, out);
        } else {
            if (form == OutputForm::Plain) {
                TodayHeader(out);
            }
            TodayBand(*band.today, form, out);
        }
        return 0;
    }
    // The 3GPP tables are large; they are dumped only when asked for.
    const Tables tables = TablesOf(a, {true, false});
    if (tables.classic) {
        if (form == OutputForm::Plain) {
            ClassicHeader(out);
        }
        for (const BandRef& b : AllBands()) {
            ClassicBand(b, form, out);
        }
    }
    if (tables.today) {
        if (form == OutputForm::Plain) {
            out << (tables.classic ? "\n" : "");
            TodayHeader(out);
        }
        for (const today::Band& b : today::Bands()) {
            TodayBand(b, form, out);
        }
    }
    return 0;
}

}  // namespace tessmark::cli
