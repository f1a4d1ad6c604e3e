// SPDX-License-Identifier: GPL-3.0-or-later
// dump: every channel of every band (or of one). A classic band lists the
// downlink box's channels and, for the formats with paired channels, the
// uplink box's; a 3GPP band its downlink rows, then its uplink rows. Rows
// are written as they are made: nothing holds all of them.
#include "cli/cli.h"
#include "cli/commands.h"

namespace tessmark::cli {

using classic::AllBands;
using classic::BandRef;
using classic::Carrier;
using classic::HasPairedChannels;

namespace {

using writer::ChannelRow;
using Rows = writer::RowWriter<ChannelRow>;

Rows ClassicRows(OutputForm form) {
    return {form, writer::ChannelColumns(), writer::ClassicDumpPlainColumns()};
}

Rows TgppRows(OutputForm form) {
    return {form, writer::ChannelColumns(), writer::TgppDumpPlainColumns()};
}

void ClassicBand(const BandRef& band, const Rows& rows, std::string& buffer, std::ostream& out) {
    for (const Link box : {Link::Downlink, Link::Uplink}) {
        if (box == Link::Uplink && !HasPairedChannels(band.format)) {
            continue;
        }
        for (const Carrier& c : Carriers(band, box)) {
            rows.Line(buffer, ChannelRow::Of(c));
            Flush(buffer, out, kOutputPieceBytes);
        }
    }
}

void TgppBand(const tgpp::Band& band, const Rows& rows, std::string& buffer, std::ostream& out) {
    tgpp::ForEachRow(band, [&](const tgpp::Row& r) {
        rows.Line(buffer, ChannelRow::Of(r));
        Flush(buffer, out, kOutputPieceBytes);
    });
}

}  // namespace

int RunDump(const Args& a, std::ostream& out, std::ostream&) {
    if (!a.positional.empty()) {
        throw UsageError("dump takes no arguments but --band BAND");
    }
    const OutputForm form = FormOf(a);
    const Rows classic = ClassicRows(form);
    const Rows tgpp = TgppRows(form);
    std::string buffer;
    classic.Begin(buffer);  // one header: both catalogues share the columns
    if (const auto name = a.Value("--band")) {
        const AnyBand band = RequireAnyBand(*name);
        if (band.classic) {
            classic.Heading(buffer);
            ClassicBand(*band.classic, classic, buffer, out);
        } else {
            tgpp.Heading(buffer);
            TgppBand(*band.tgpp, tgpp, buffer, out);
        }
        Flush(buffer, out);
        return kValid;
    }
    // The 3GPP tables are large; they are dumped only when asked for.
    const Catalogues catalogues = CataloguesOf(a, {true, false});
    if (catalogues.classic) {
        classic.Heading(buffer);
        for (const BandRef& b : AllBands()) {
            ClassicBand(b, classic, buffer, out);
        }
    }
    if (catalogues.tgpp) {
        if (catalogues.classic) {
            tgpp.Remark(buffer, "\n");
        }
        tgpp.Heading(buffer);
        for (const tgpp::Band& b : tgpp::Bands()) {
            TgppBand(b, tgpp, buffer, out);
        }
    }
    Flush(buffer, out);
    return kValid;
}

}  // namespace tessmark::cli
