// SPDX-License-Identifier: GPL-3.0-or-later
// bands: every band with its edges, list size and valid channels: the
// classic bands, then the 3GPP bands.
#include "cli/cli.h"
#include "cli/commands.h"

namespace tessmark::cli {

using classic::AllBands;
using classic::BandRef;

int RunBands(const Args& a, std::ostream& out, std::ostream&) {
    if (!a.positional.empty()) {
        throw UsageError("bands takes no arguments");
    }
    if (a.Has("--export")) {
        return ExportBandplan(a, out);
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
    // Columns as wide as their longest entry; the bands to treat with care
    // are marked and their caveats listed below the table.
    const writer::RowWriter<writer::BandRow> classicRows(form, writer::BandColumns(),
                                                         writer::ClassicBandPlainColumns());
    const writer::RowWriter<writer::BandRow> tgppRows(form, writer::BandColumns(),
                                                      writer::TgppBandPlainColumns());
    std::string text;
    classicRows.Begin(text);
    if (catalogues.classic) {
        classicRows.Table(text, classic);
    }
    if (catalogues.tgpp) {
        tgppRows.Remark(text, catalogues.classic ? "\n" : "");
        tgppRows.Table(text, tgpp);
        bool first = true;
        for (const writer::BandRow& r : tgpp) {
            if (r.note != 0) {
                tgppRows.Remark(text, first ? "\nTreat with care:\n" : "");
                tgppRows.Remark(text, "  [" + std::to_string(r.note) + "] " + r.tgpp->name + ": " +
                                          r.tgpp->caveat + '\n');
                first = false;
            }
        }
    }
    out << text;
    return kValid;
}

}  // namespace tessmark::cli
