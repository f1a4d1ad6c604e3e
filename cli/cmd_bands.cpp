// SPDX-License-Identifier: GPL-3.0-or-later
// bands: every band with its edges, list size and valid channels: the
// classic bands, then today's 3GPP bands.
#include <iomanip>

#include "commands.h"
#include "csv_writer.h"
#include "json_writer.h"
#include "number_text.h"
#include "query.h"
#include "today.h"

namespace tessmark::cli {

namespace {

std::string Mhz(bool present, std::int64_t hz) {
    return present ? ExactMhzText(hz) : "";
}

void AddEdge(JsonObject& o, std::string_view key, bool present, std::int64_t hz) {
    if (present) {
        o.AddNumberText(key, ExactMhzText(hz));
    } else {
        o.AddNull(key);
    }
}

const std::vector<std::string>& CsvHeader() {
    static const std::vector<std::string> header = {
        "format", "band",       "valid",       "band_start", "band_stop",   "entries", "tables",
        "duplex", "dl_low_mhz", "dl_high_mhz", "ul_low_mhz", "ul_high_mhz", "note"};
    return header;
}

void Classic(OutputForm form, std::ostream& out) {
    if (form == OutputForm::Plain) {
        out << std::left << std::setw(13) << "FORMAT" << std::setw(24) << "BAND" << std::setw(10)
            << "START" << std::setw(10) << "STOP" << std::setw(9) << "ENTRIES"
            << "VALID CHANNELS\n";
    }
    for (const BandRef& b : AllBands()) {
        const BandFacts f = Facts(b);
        const std::string start = GeneralText(f.bandStartMhz, ".");
        const std::string stop = GeneralText(f.bandStopMhz, ".");
        const auto entries = static_cast<std::int64_t>(f.entries);
        switch (form) {
            case OutputForm::Json: {
                JsonObject o;
                o.Add("format", b.format)
                    .Add("band", b.band)
                    .Add("valid", f.validChanText)
                    .Add("band_start", start)
                    .Add("band_stop", stop)
                    .Add("entries", entries)
                    .Add("tables", "classic");
                out << o.Text() << '\n';
                break;
            }
            case OutputForm::Csv:
                out << CsvLine()
                           .Add(b.format)
                           .Add(b.band)
                           .Add(f.validChanText)
                           .Add(start)
                           .Add(stop)
                           .Add(std::to_string(entries))
                           .Add("classic")
                           .Add("")
                           .Add("")
                           .Add("")
                           .Add("")
                           .Add("")
                           .Add("")
                           .Text();
                break;
            case OutputForm::Plain:
                out << std::left << std::setw(13) << b.format << std::setw(24) << b.band
                    << std::setw(10) << start << std::setw(10) << stop << std::setw(9) << entries
                    << f.validChanText << '\n';
                break;
        }
    }
}

void Today(OutputForm form, bool afterClassic, std::ostream& out) {
    std::vector<std::string> notes;  // footnotes of the plain table
    if (form == OutputForm::Plain) {
        out << (afterClassic ? "\n" : "") << std::left << std::setw(9) << "FORMAT" << std::setw(20)
            << "BAND" << std::setw(7) << "DUPLEX" << std::setw(22) << "DL MHZ" << std::setw(22)
            << "UL MHZ"
            << "VALID CHANNELS\n";
    }
    for (const today::Band& b : today::Bands()) {
        const std::string duplex(today::DuplexName(b.duplex));
        switch (form) {
            case OutputForm::Json: {
                JsonObject o;
                o.Add("tables", "3gpp")
                    .Add("format", today::FormatName(b.format))
                    .Add("band", b.name)
                    .Add("duplex", duplex);
                AddEdge(o, "dl_low_mhz", b.dl.present, b.dl.lowHz);
                AddEdge(o, "dl_high_mhz", b.dl.present, b.dl.highHz);
                AddEdge(o, "ul_low_mhz", b.ul.present, b.ul.lowHz);
                AddEdge(o, "ul_high_mhz", b.ul.present, b.ul.highHz);
                o.Add("valid", today::ValidText(b));
                if (b.caveat.empty()) {
                    o.AddNull("note");
                } else {
                    o.Add("note", b.caveat);
                }
                out << o.Text() << '\n';
                break;
            }
            case OutputForm::Csv:
                out << CsvLine()
                           .Add(today::FormatName(b.format))
                           .Add(b.name)
                           .Add(today::ValidText(b))
                           .Add("")
                           .Add("")
                           .Add("")
                           .Add("3gpp")
                           .Add(duplex)
                           .Add(Mhz(b.dl.present, b.dl.lowHz))
                           .Add(Mhz(b.dl.present, b.dl.highHz))
                           .Add(Mhz(b.ul.present, b.ul.lowHz))
                           .Add(Mhz(b.ul.present, b.ul.highHz))
                           .Add(b.caveat)
                           .Text();
                break;
            case OutputForm::Plain: {
                std::string name = b.name;
                if (!b.caveat.empty()) {
                    notes.push_back(b.name + ": " + b.caveat);
                    name += " [" + std::to_string(notes.size()) + "]";
                }
                const auto edges = [](const today::LinkPlan& p) {
                    return p.present ? ExactMhzText(p.lowHz) + "-" + ExactMhzText(p.highHz)
                                     : std::string("-");
                };
                out << std::left << std::setw(9) << today::FormatName(b.format) << std::setw(20)
                    << name << std::setw(7) << duplex << std::setw(22) << edges(b.dl)
                    << std::setw(22) << edges(b.ul) << today::ValidText(b) << '\n';
                break;
            }
        }
    }
    if (!notes.empty()) {
        out << "\nTreat with care:\n";
        for (std::size_t i = 0; i < notes.size(); ++i) {
            out << "  [" << i + 1 << "] " << notes[i] << '\n';
        }
    }
}

}  // namespace

int RunBands(const Args& a, std::ostream& out, std::ostream&) {
    if (!a.positional.empty()) {
        throw UsageError("bands takes no arguments");
    }
    const OutputForm form = FormOf(a);
    const Tables tables = TablesOf(a, {true, true});
    if (form == OutputForm::Csv) {
        CsvLine header;
        for (const std::string& field : CsvHeader()) {
            header.Add(field);
        }
        out << header.Text();
    }
    if (tables.classic) {
        Classic(form, out);
    }
    if (tables.today) {
        Today(form, tables.classic, out);
    }
    return 0;
}

}  // namespace tessmark::cli
