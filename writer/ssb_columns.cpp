// SPDX-License-Identifier: GPL-3.0-or-later
// The columns of an SS/PBCH block position, as `ssb` writes them: its GSCN,
// SSB frequency and, per band whose raster holds it, the band, SCS and
// pattern.
#include <iterator>
#include <string>

#include "engine/common/number_text.h"
#include "writer/row_columns.h"

namespace tessmark::writer {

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

}  // namespace tessmark::writer
