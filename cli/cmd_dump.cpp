// SPDX-License-Identifier: GPL-3.0-or-later
// dump: every channel of every band (or of one). A classic band lists the
// downlink box's channels and, for the formats with paired channels, the
// uplink box's; a 3GPP band its downlink rows, then its uplink rows. Rows
// are written as they are made: nothing holds all of them.
#include "cli/cli.h"
#include "cli/commands.h"

namespace tessmark::cli {

namespace {

using writer::ChannelRow;
using Columns = std::span<const writer::Column<ChannelRow>>;

void Write(const ChannelRow& row, OutputForm form, Columns plain, std::string& buffer) {
    switch (form) {
        case OutputForm::Json:
            writer::AppendJsonLine(buffer, writer::ChannelColumns(), row);
            break;
        case OutputForm::Csv:
            writer::AppendCsvLine(buffer, writer::ChannelColumns(), row);
            break;
        case OutputForm::Plain:
            writer::AppendPlainLine(buffer, plain, row);
            break;
    }
}

void ClassicBand(const BandRef& band, OutputForm form, std::string& buffer, std::ostream& out) {
    for (const Box box : {Box::Downlink, Box::Uplink}) {
        if (box == Box::Uplink && !HasPairedChannels(band.format)) {
            continue;
        }
        for (const Carrier& c : Carriers(band, box)) {
            Write(ChannelRow::Of(c), form, writer::ClassicDumpPlainColumns(), buffer);
            Flush(buffer, out, 1 << 16);
        }
    }
}

void TgppBand(const tgpp::Band& band, OutputForm form, std::string& buffer, std::ostream& out) {
    tgpp::ForEachRow(band, [&](const tgpp::Row& r) {
        Write(ChannelRow::Of(r), form, writer::TgppDumpPlainColumns(), buffer);
        Flush(buffer, out, 1 << 16);
    });
}

}  // namespace

int RunDump(const Args& a, std::ostream& out, std::ostream&) {
    if (!a.positional.empty()) {
        throw UsageError("dump takes no arguments but --band BAND");
    }
    const OutputForm form = FormOf(a);
    std::string buffer;
    if (form == OutputForm::Csv) {
        writer::AppendCsvHeader(buffer, writer::ChannelColumns());
    }
    const auto header = [&](Columns plain) {
        if (form == OutputForm::Plain) {
            writer::AppendPlainHeader(buffer, plain);
        }
    };
    if (const auto name = a.Value("--band")) {
        const AnyBand band = RequireAnyBand(*name);
        if (band.classic) {
            header(writer::ClassicDumpPlainColumns());
            ClassicBand(*band.classic, form, buffer, out);
        } else {
            header(writer::TgppDumpPlainColumns());
            TgppBand(*band.tgpp, form, buffer, out);
        }
        Flush(buffer, out);
        return kValid;
    }
    // The 3GPP tables are large; they are dumped only when asked for.
    const Catalogues catalogues = CataloguesOf(a, {true, false});
    if (catalogues.classic) {
        header(writer::ClassicDumpPlainColumns());
        for (const BandRef& b : AllBands()) {
            ClassicBand(b, form, buffer, out);
        }
    }
    if (catalogues.tgpp) {
        if (form == OutputForm::Plain && catalogues.classic) {
            buffer += '\n';
        }
        header(writer::TgppDumpPlainColumns());
        for (const tgpp::Band& b : tgpp::Bands()) {
            TgppBand(b, form, buffer, out);
        }
    }
    Flush(buffer, out);
    return kValid;
}

}  // namespace tessmark::cli
