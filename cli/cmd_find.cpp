// SPDX-License-Identifier: GPL-3.0-or-later
// find: what lies at a frequency, or which carriers a channel number of a
// given kind names, in both catalogues, through the one search. With "-" in
// place of the value, one query per line of standard input.
#include "cli/batch.h"
#include "cli/cli.h"
#include "cli/commands.h"
#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "engine/search/finder.h"
#include "engine/search/search.h"

namespace tessmark::cli {

namespace {

SearchFilters FiltersOf(const Args& a) {
    SearchFilters f;
    f.catalogues = CataloguesOf(a, {true, true});
    if (const auto format = a.Value("--format")) {
        if (!IsFormatName(*format)) {
            throw UsageError("unknown format " + QuotedInput(*format) +
                             "; the formats are CDMA, GSM, 3GPP, IS-136/AMPS and LTE of the "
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
            what += (what.empty() ? "" : " and ") + ("--format " + QuotedInput(*f.format));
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
        const auto hz =
            ReadDecimal(value, ".", FrequencyField(Input::Centre, "FREQ_MHZ", kMaxSearchHz));
        if (!hz) {
            throw UsageError(hz.refusal().message);
        }
        return SearchFrequency(*hz, q.toleranceHz, q.filters);
    }
    const std::string what = std::string(NumberKindName(q.kind));
    return SearchChannel(q.kind, ReadWholeNumber(value, what.c_str()), q.filters);
}

// What stderr says when a value names nothing: the nearest channels on
// lines of their own, or in one line for a run of queries.
void SayMiss(const Query& q, const std::string& value, const SearchAnswer& a, std::string& err) {
    const std::string shown = TerminalSafe(Excerpt(Trimmed(value)));
    std::string line;
    if (q.kind == NumberKind::Mhz) {
        line = "No band has a downlink or uplink carrier within " +
               ExactMhzText(q.toleranceHz * 1000) + " kHz of " + shown + " MHz";
    } else {
        line = "No band has " + std::string(NumberKindName(q.kind)) + " " + shown;
        if (a.missHz) {
            line += " (" + ExactMhzText(*a.missHz) + " MHz)";
        }
    }
    if (q.batch) {
        for (std::size_t i = 0; i < a.nearest.size(); ++i) {
            line += (i == 0 ? " (" : "; ") + finder::NearestText(a.nearest[i]);
        }
        err += line + (a.nearest.empty() ? "" : ")");
        return;
    }
    err += line + ".\n";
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
            throw UsageError("--kind takes " + NumberKindWords() + ", not " + QuotedInput(*kind));
        }
        q.kind = *k;
    }
    if (const auto tolerance = a.Value("--tolerance")) {
        if (q.kind != NumberKind::Mhz) {
            throw UsageError("--tolerance applies to frequencies (--kind mhz)");
        }
        const auto hz = ReadDecimal(*tolerance, ".",
                                    {Input::Tolerance, "--tolerance", "kHz", 3, "hertz",
                                     static_cast<std::int64_t>(kMaxToleranceKhz) * 1000});
        if (!hz) {
            throw UsageError(hz.refusal().message);
        }
        q.toleranceHz = *hz;
        q.toleranceGiven = true;
    }
    q.filters = FiltersOf(a);
    q.form = FormOf(a);
    q.batch = a.positional[0] == "-";

    const bool withOffset = q.toleranceGiven && q.kind == NumberKind::Mhz;
    const auto columns = writer::FindColumns(q.batch);
    const auto plain = writer::FindPlainColumns(withOffset);
    const writer::RowWriter<writer::FindRow> rows(q.form, columns, plain);
    std::string buffer;
    std::string errors;
    rows.Begin(buffer);
    // The row of a query of a run with nothing found, or its "# query" line.
    const auto miss = [&q, &rows](const std::string& query, std::string& text) {
        if (q.batch) {
            writer::FindRow row;
            row.query = &query;
            rows.Miss(text, query, row);
        }
    };
    // One query's answer into the buffers given: on its own, or as one line
    // of a run on any of several threads.
    const auto answer = [&q, &rows, &miss](const std::string& value, std::string& text,
                                           std::string& messages) {
        const std::string query = Trimmed(value);
        const SearchAnswer found = Ask(q, value);
        if (found.hits.empty()) {
            miss(query, text);
            SayMiss(q, value, found, messages);
            return kNotValid;
        }
        if (q.batch) {
            rows.Query(text, query);
        }
        rows.Heading(text);
        for (const Hit& h : found.hits) {
            rows.Line(text, writer::FindRow::Of(h, &query));
        }
        return kValid;
    };
    if (!q.batch) {
        const int status = answer(a.positional[0], buffer, errors);
        Flush(buffer, out);
        FlushMessages(errors, err);
        return status;
    }
    Flush(buffer, out);
    return ForEachQuery(*a.input, out, err, answer, miss);
}

}  // namespace tessmark::cli
