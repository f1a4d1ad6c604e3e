// SPDX-License-Identifier: GPL-3.0-or-later
// bands: every band with its edges, list size and valid channels: the
// classic bands, then the 3GPP bands.
#include "cli/cli.h"
#include "cli/commands.h"

namespace tessmark::cli {

int RunBands(const Args& a, std::ostream& out, std::ostream&) {
    if (!a.positional.empty()) {
        throw UsageError("bands takes no arguments");
    }
    const OutputForm form = FormOf(a);
    const Catalogues catalogues = CataloguesOf(a, {true, true});
    std::vector<writer::BandRow> classic, tgpp;
    if (catalogues.classic) {
        for (const BandRef& b : AllBands()) {
            classic.push_back({&b, Facts(b), nullptr});
        }
    }
    if (catalogues.tgpp) {
        int notes = 0;
        for (const tgpp::Band& b : tgpp::Bands()) {
            tgpp.push_back({nullptr, std::nullopt, &b, b.caveat.empty() ? 0 : ++notes});
        }
    }
    std::string text;
    if (form == OutputForm::Plain) {
        // Columns as wide as their longest entry; the bands to treat with
        // care are marked and their caveats listed below the table.
        if (catalogues.classic) {
            text += writer::PlainTable(writer::ClassicBandPlainColumns(), classic);
        }
        if (catalogues.tgpp) {
            text += catalogues.classic ? "\n" : "";
            text += writer::PlainTable(writer::TgppBandPlainColumns(), tgpp);
            bool first = true;
            for (const writer::BandRow& r : tgpp) {
                if (r.note != 0) {
                    text += first ? "\nTreat with care:\n" : "";
                    text += "  [" + std::to_string(r.note) + "] " + r.tgpp->name + ": " +
                            r.tgpp->caveat + '\n';
                    first = false;
                }
            }
        }
        out << text;
        return kValid;
    }
    if (form == OutputForm::Csv) {
        writer::AppendCsvHeader(text, writer::BandColumns());
    }
    for (const auto* rows : {&classic, &tgpp}) {
        for (const writer::BandRow& r : *rows) {
            if (form == OutputForm::Csv) {
                writer::AppendCsvLine(text, writer::BandColumns(), r);
            } else {
                writer::AppendJsonLine(text, writer::BandColumns(), r);
            }
        }
    }
    out << text;
    return kValid;
}

}  // namespace tessmark::cli
