// SPDX-License-Identifier: GPL-3.0-or-later
// scan: every place to look for a cell of a band (an NR band's GSCNs, any
// other band's downlink channels), as rows to read or script, or as the
// files gqrx and SDR++ import. And bands' --export gqrx-bandplan: every
// band and link as gqrx's band plan.
#include "cli/cli.h"
#include "cli/commands.h"
#include "engine/common/number_text.h"
#include "engine/scan/scan_list.h"
#include "formats/gqrx/gqrx_writer.h"
#include "formats/scan_export.h"
#include "formats/sdrpp/sdrpp_writer.h"
#include "writer/scan_columns.h"

namespace tessmark::cli {

namespace {

// An empty result means only that --export was not given: an unknown name and a clash with --json
// or --csv both throw. A command that gets a value back can therefore count on FormOf giving the
// plain form.
std::optional<formats::ScanExport> ExportOf(const Args& a) {
    const auto name = a.Value("--export");
    if (!name) {
        return std::nullopt;
    }
    const auto as = formats::ScanExportNamed(*name);
    if (!as) {
        throw UsageError("--export takes gqrx-bookmarks, gqrx-bandplan or sdrpp, not " +
                         QuotedInput(*name));
    }
    if (a.Has("--json") || a.Has("--csv")) {
        throw UsageError("--export writes a file for gqrx or SDR++; it takes no --json or --csv");
    }
    return as;
}

}  // namespace

int RunScan(const Args& a, std::ostream& out, std::ostream& err) {
    RequireArguments(a, 1, "scan needs BAND");
    const AnyBand band = RequireAnyBand(a.positional[0]);
    const auto as = ExportOf(a);
    const OutputForm form = FormOf(a);
    std::optional<int> ssbScs;
    if (const auto v = a.Value("--ssb-scs")) {
        // The cap is applied before the cast because a 64-bit number could wrap into a plausible
        // spacing: 4294967311 would become 15 in a 32-bit int. Capped, it arrives as 10000 and is
        // left to ScanNr to judge.
        ssbScs = static_cast<int>(std::min<std::int64_t>(ReadWholeNumber(*v, "--ssb-scs"), 10'000));
    }
    std::optional<std::int32_t> bwKhz;
    if (const auto v = a.Value("--bw")) {
        const auto khz = ReadBandwidthKhz(*v, ".", "--bw");
        if (!khz) {
            throw UsageError(khz.refusal().message);
        }
        bwKhz = *khz;
    }
    // False for a classic band, which has no tgpp entry, and for the 3GPP bands of other formats;
    // both are listed by channel.
    const bool nr = band.tgpp && band.tgpp->format == tgpp::Format::Nr;
    if (ssbScs && !nr) {
        throw UsageError("--ssb-scs is for NR bands; " + band.Name() + " has no SS/PBCH blocks");
    }
    if (bwKhz && band.classic) {
        throw UsageError("--bw is for NR and E-UTRA bands; " + band.Name() + " is a classic band");
    }
    // An NR list is held whole (a few hundred entries); a band's channels
    // are walked as they are written (B46 has 7,750, PCS 1900 1,997).
    std::vector<scan::Entry> entries;
    // An NR band keeps this walk, and its entries are assigned only afterwards. The walk must
    // therefore read the vector when it is called, and entries has to outlive it.
    scan::Chunks chunks = scan::ChunksOf(entries);
    if (band.classic) {
        chunks = scan::ScanClassicChunks(*band.classic);
    } else if (nr) {
        auto list = scan::ScanNr(*band.tgpp, ssbScs, bwKhz);
        if (!list) {
            return Refused(list.refusal(), err);
        }
        entries = *std::move(list);
    } else {
        auto walked = scan::ScanChannelChunks(*band.tgpp, bwKhz);
        if (!walked) {
            return Refused(walked.refusal(), err);
        }
        chunks = *std::move(walked);
    }
    std::string text;
    // Lets the writers hand over finished pieces while they work, so a long list need not be held
    // in text. What remains there goes out with the Flush below.
    const writer::Spill spill = [&out](std::string_view t) {
        out.write(t.data(), static_cast<std::streamsize>(t.size()));
    };
    // Right as it stands for an NR band. For the others entries is empty and this is 0, so each
    // branch below has to set the count from the channels it walks.
    std::size_t count = entries.size();
    if (!as && nr) {
        writer::AppendScanList(text, form, entries, spill);
    } else if (!as) {
        count = writer::AppendChannelChunks(text, form, chunks, spill);
    } else if (*as == formats::ScanExport::GqrxBookmarks) {
        count = formats::AppendGqrxBookmarks(text, chunks, spill);
    } else if (*as == formats::ScanExport::Sdrpp) {
        count = formats::AppendSdrppBookmarks(text, chunks, spill);
    } else {
        formats::AppendGqrxBandplanHeader(text);
        const auto links = band.classic ? scan::LinksOf(*band.classic) : scan::LinksOf(*band.tgpp);
        for (const scan::BandLink& l : links) {
            formats::AppendGqrxBandplanLine(text, l);
        }
        // The band plan is made of links, not channels, so nothing has been counted yet. The walk
        // runs here just to add up the chunk sizes, so that a --bw that leaves no channel still
        // ends in the message and status below.
        if (!nr) {
            count = 0;
            chunks([&count](scan::Chunk c) { count += c.size(); });
        }
    }
    Flush(text, out);
    // The output is flushed first, so a header may already be written when the status says that
    // nothing was found.
    if (count == 0) {
        err << "No " << (nr ? "GSCN" : "channel") << " of " << TerminalSafe(band.Name())
            << " holds what was asked.\n";
        return kNotValid;
    }
    return kValid;
}

// Call this only when --export was given: the result of ExportOf is dereferenced without a test,
// and it is empty without the option.
int ExportBandplan(const Args& a, std::ostream& out) {
    const auto as = ExportOf(a);
    if (*as != formats::ScanExport::GqrxBandplan) {
        throw UsageError("bands --export writes gqrx-bandplan; bookmarks are scan's");
    }
    // Both catalogues are taken unless --tables narrows them. They share the one header, with the
    // classic bands first.
    const Catalogues catalogues = CataloguesOf(a, {true, true});
    std::string text;
    formats::AppendGqrxBandplanHeader(text);
    if (catalogues.classic) {
        for (const classic::BandRef& b : classic::AllBands()) {
            for (const scan::BandLink& l : scan::LinksOf(b)) {
                formats::AppendGqrxBandplanLine(text, l);
            }
        }
    }
    if (catalogues.tgpp) {
        for (const tgpp::Band& b : tgpp::Bands()) {
            for (const scan::BandLink& l : scan::LinksOf(b)) {
                formats::AppendGqrxBandplanLine(text, l);
            }
        }
    }
    Flush(text, out);
    return kValid;
}

}  // namespace tessmark::cli
