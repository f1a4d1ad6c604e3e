// SPDX-License-Identifier: GPL-3.0-or-later
// bands: every band with its edges, list size and valid channels.
#include <iomanip>

#include "commands.h"
#include "csv_writer.h"
#include "json_writer.h"
#include "number_text.h"
#include "query.h"

namespace tessmark::cli {

int RunBands(const Args& a, std::ostream& out, std::ostream&) {
    if (!a.positional.empty()) {
        throw UsageError("bands takes no arguments");
    }
    const OutputForm form = FormOf(a);
    if (form == OutputForm::Plain) {
        out << std::left << std::setw(13) << "FORMAT" << std::setw(24) << "BAND" << std::setw(10)
            << "START" << std::setw(10) << "STOP" << std::setw(9) << "ENTRIES"
            << "VALID CHANNELS\n";
    } else if (form == OutputForm::Csv) {
        out << CsvLine()
                   .Add("format")
                   .Add("band")
                   .Add("valid")
                   .Add("band_start")
                   .Add("band_stop")
                   .Add("entries")
                   .Text();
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
                    .Add("entries", entries);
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
                           .Text();
                break;
            case OutputForm::Plain:
                out << std::left << std::setw(13) << b.format << std::setw(24) << b.band
                    << std::setw(10) << start << std::setw(10) << stop << std::setw(9) << entries
                    << f.validChanText << '\n';
                break;
        }
    }
    return 0;
}

}  // namespace tessmark::cli
