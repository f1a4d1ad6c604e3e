// SPDX-License-Identifier: GPL-3.0-or-later
// A GSCN as `ssb` writes it: its SSB frequency and, per band whose raster
// holds it, the band, SCS and pattern. JSON nests the bands in the GSCN's
// object; CSV repeats the GSCN on a line a band.
#include <iterator>
#include <string>

#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "writer/row_columns.h"

namespace tessmark::writer {

namespace {

using B = Column<tgpp::SsbHit>;

// The columns of one nested band, used by the `bands` column of GscnColumns. The band is reached
// through a pointer without a check, so each hit has to carry one.
const B kSsbBands[] = {
    {"band", [](const tgpp::SsbHit& h) { return Ref(h.band->name); }},
    {"scs_khz", [](const tgpp::SsbHit& h) { return Int(std::int64_t{h.scsKhz}); }},
    {"pattern", [](const tgpp::SsbHit& h) { return Str(std::string(1, h.pattern)); }},
};

using G = Column<SsbRow>;

// The JSON columns, where a GSCN's bands make one nested cell. SsbColumns lists the same leading
// columns for CSV, so a change to those belongs in both.
std::vector<G> GscnColumns(bool withQuery) {
    std::vector<G> columns;
    if (withQuery) {
        // The query is dereferenced unchecked: a row written with withQuery has to point at one.
        columns.push_back({"query", [](const SsbRow& r) { return Ref(*r.query); }});
        columns.push_back({"found", [](const SsbRow& r) { return Bool(r.found); }});
    }
    const G body[] = {
        {"gscn", [](const SsbRow& r) { return r.found ? Int(std::int64_t{r.gscn}) : Absent(); }},
        {"ssb_mhz",
         [](const SsbRow& r) { return r.found ? Num(ExactMhzText(r.ssbHz)) : Absent(); }},
        {"bands",
         [](const SsbRow& r) {
             return r.found ? Json(JsonArray(std::span<const B>(kSsbBands), r.hits)) : Absent();
         }},
    };
    columns.insert(columns.end(), std::begin(body), std::end(body));
    return columns;
}

// A query that was not found leaves just its `# ` line, and without withQuery nothing at all.
void AppendPlainAnswer(std::string& out, bool withQuery, const SsbRow& row) {
    if (withQuery) {
        out += "# " + TerminalSafe(*row.query) + '\n';
    }
    if (!row.found) {
        return;
    }
    out += "GSCN " + std::to_string(row.gscn) + ": SSB at " + ExactMhzText(row.ssbHz) + " MHz\n";
    // Found, but in no band: the GSCN line stands and this one takes the place of the list.
    if (row.hits.empty()) {
        out += "  no NR band has an SSB there\n";
    }
    for (const tgpp::SsbHit& h : row.hits) {
        out += "  " + h.band->name + ", " + std::to_string(h.scsKhz) + " kHz SCS, pattern " +
               std::string(1, h.pattern) + '\n';
    }
}

}  // namespace

// The CSV columns, a band a line: band, SCS and pattern come from the row's `hit`, which
// AppendSsbAnswer sets to each hit in turn. Where it is null, all three are Null().
std::vector<Column<SsbRow>> SsbColumns(bool withQuery) {
    using S = Column<SsbRow>;
    std::vector<S> columns;
    if (withQuery) {
        columns.push_back({"query", [](const SsbRow& r) { return Ref(*r.query); }});
        columns.push_back({"found", [](const SsbRow& r) { return Bool(r.found); }});
    }
    const S body[] = {
        {"gscn", [](const SsbRow& r) { return r.found ? Int(std::int64_t{r.gscn}) : Absent(); }},
        {"ssb_mhz",
         [](const SsbRow& r) { return r.found ? Num(ExactMhzText(r.ssbHz)) : Absent(); }},
        {"band", [](const SsbRow& r) { return r.hit ? Str(r.hit->band->name) : Null(); }},
        {"scs_khz",
         [](const SsbRow& r) { return r.hit ? Int(std::int64_t{r.hit->scsKhz}) : Null(); }},
        {"pattern",
         [](const SsbRow& r) { return r.hit ? Str(std::string(1, r.hit->pattern)) : Null(); }},
    };
    columns.insert(columns.end(), std::begin(body), std::end(body));
    return columns;
}

void AppendSsbHeader(std::string& out, Form form, bool withQuery) {
    if (form == Form::Csv) {
        // The temporary vector lives until the call returns, as long as the span over it is
        // needed. Header and lines match only if both are asked for with the same withQuery.
        AppendCsvHeader(out, std::span<const G>(SsbColumns(withQuery)));
    }
}

void AppendSsbAnswer(std::string& out, Form form, bool withQuery, const SsbRow& row) {
    switch (form) {
        case Form::Json:
            AppendJsonLine(out, std::span<const G>(GscnColumns(withQuery)), row);
            break;
        case Form::Csv: {
            const auto columns = SsbColumns(withQuery);
            const std::span<const G> list(columns);
            // An answer without bands still gets one line; row.hit has to be null here for its
            // band cells to be Null().
            if (!row.found || row.hits.empty()) {
                AppendCsvLine(out, list, row);
            }
            for (const tgpp::SsbHit& h : row.hits) {
                // A copy, as row is const and each line needs its own hit: three hits give three
                // lines with the same GSCN.
                SsbRow one = row;
                one.hit = &h;
                AppendCsvLine(out, list, one);
            }
            break;
        }
        case Form::Plain:
            AppendPlainAnswer(out, withQuery, row);
            break;
    }
}

}  // namespace tessmark::writer
