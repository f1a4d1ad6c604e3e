// SPDX-License-Identifier: GPL-3.0-or-later
// find: what lies at a frequency, or which carriers a channel number of a
// given kind names, in both catalogues, through the one search. With "-" in
// place of the value, one query per line of standard input.
#include "cli/cli.h"
#include "cli/commands.h"
#include "engine/finder.h"
#include "engine/number_text.h"
#include "engine/search.h"

namespace tessmark::cli {

namespace {

SearchFilters FiltersOf(const Args& a) {
    SearchFilters f;
    f.catalogues = CataloguesOf(a, {true, true});
    if (const auto format = a.Value("--format")) {
        if (!IsFormatName(*format)) {
            throw UsageError("unknown format \"" + *format +
                             "\"; the formats are CDMA, GSM, 3GPP, IS-136/AMPS and LTE of the "
                             "classic tables, and E-UTRA, UTRA and NR");
        }
        f.format = *format;
    }
    if (const auto band = a.Value("--band")) {
        f.band = RequireAnyBand(*band);
    }
    if (!f.AnyBandPasses()) {
        std::string what;
        if (f.band) {
            what += "--band \"" + f.band.Name() + "\"";
        }
        if (f.format) {
            what += (what.empty() ? "" : " and ") + ("--format \"" + *f.format + "\"");
        }
        if (a.Has("--tables")) {
            what += (what.empty() ? "" : " and ") + ("--tables " + *a.Value("--tables"));
        }
        throw UsageError("no band matches both " + what);
    }
    return f;
}

struct Query {
    NumberKind kind = NumberKind::Mhz;
    std::int64_t toleranceHz = 1000;
    bool toleranceGiven = false;
    SearchFilters filters;
    OutputForm form = OutputForm::Plain;
    bool batch = false;
};

// The search of one value, as typed.
SearchAnswer Ask(const Query& q, const std::string& value) {
    if (q.kind == NumberKind::Mhz) {
        return SearchFrequency(MhzToHz(ReadNumber(value, "FREQ_MHZ")), q.toleranceHz, q.filters);
    }
    const std::string what = std::string(NumberKindName(q.kind));
    return SearchChannel(q.kind, ReadWholeNumber(value, what.c_str()), q.filters);
}

// What stderr says when a value names nothing.
void SayMiss(const Query& q, const std::string& value, const SearchAnswer& a, std::string& err) {
    if (q.kind == NumberKind::Mhz) {
        err += "No band has a downlink or uplink carrier within " +
               ExactMhzText(q.toleranceHz * 1000) + " kHz of " + Trimmed(value) + " MHz.\n";
    } else {
        err += "No band has " + std::string(NumberKindName(q.kind)) + " " + Trimmed(value);
        if (a.missHz) {
            err += " (" + ExactMhzText(*a.missHz) + " MHz)";
        }
        err += ".\n";
    }
    for (const NearestPair& n : a.nearest) {
        err += "  " + finder::NearestText(n) + '\n';
    }
}

}  // namespace

int RunFind(const Args& a, std::ostream& out, std::ostream& err) {
    RequireArguments(a, 1, "find needs FREQ_MHZ (or a channel number with --kind)");
    Query q;
    if (const auto kind = a.Value("--kind")) {
        const auto k = NumberKindOfWord(*kind);
        if (!k) {
            throw UsageError("--kind takes mhz, earfcn, uarfcn, nrarfcn, gscn or classic, not \"" +
                             *kind + "\"");
        }
        q.kind = *k;
    }
    if (const auto tolerance = a.Value("--tolerance")) {
        if (q.kind != NumberKind::Mhz) {
            throw UsageError("--tolerance applies to frequencies (--kind mhz)");
        }
        const double khz = ReadNumber(*tolerance, "--tolerance");
        if (khz < 0 || khz > kMaxToleranceKhz) {
            throw UsageError("--tolerance must lie between 0 and 100000 kHz, not \"" + *tolerance +
                             "\"");
        }
        q.toleranceHz = std::llround(khz * 1e3);
        q.toleranceGiven = true;
    }
    q.filters = FiltersOf(a);
    q.form = FormOf(a);
    q.batch = a.positional[0] == "-";

    const bool withOffset = q.toleranceGiven && q.kind == NumberKind::Mhz;
    const auto columns = q.form == OutputForm::Plain ? writer::FindPlainColumns(withOffset)
                                                     : writer::FindColumns(q.batch);
    const std::span<const writer::Column<writer::FindRow>> list(columns);
    std::string buffer;
    std::string errors;
    if (q.form == OutputForm::Csv) {
        writer::AppendCsvHeader(buffer, list);
    }
    // One query's answer into the buffers given: on its own, or as one line
    // of a run on any of several threads.
    const auto answer = [&q, list](const std::string& value, std::string& text,
                                   std::string& messages) {
        const std::string query = Trimmed(value);
        const auto missRow = [&] {
            if (q.batch && q.form != OutputForm::Plain) {
                writer::FindRow miss;
                miss.query = &query;
                if (q.form == OutputForm::Csv) {
                    writer::AppendCsvLine(text, list, miss);
                } else {
                    writer::AppendJsonLine(text, list, miss);
                }
            }
        };
        SearchAnswer found;
        try {
            found = Ask(q, value);
        } catch (const UsageError&) {
            missRow();  // every line of a run shows in its output
            throw;
        }
        if (q.form == OutputForm::Plain) {
            if (q.batch) {
                text += "# " + query + '\n';
            }
            if (!found.hits.empty()) {
                writer::AppendPlainHeader(text, list);
            }
        }
        for (const Hit& h : found.hits) {
            const writer::FindRow row = writer::FindRow::Of(h, &query);
            if (q.form == OutputForm::Csv) {
                writer::AppendCsvLine(text, list, row);
            } else if (q.form == OutputForm::Json) {
                writer::AppendJsonLine(text, list, row);
            } else {
                writer::AppendPlainLine(text, list, row);
            }
        }
        if (found.hits.empty()) {
            missRow();
            SayMiss(q, value, found, messages);
            return kInvalidChannel;
        }
        return kOk;
    };
    if (!q.batch) {
        const int status = answer(a.positional[0], buffer, errors);
        Flush(buffer, out);
        Flush(errors, err);
        return status;
    }
    Flush(buffer, out);
    return ForEachQuery(*a.input, out, err, answer);
}

}  // namespace tessmark::cli
