// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/interference_columns.h"

namespace tessmark::writer {

namespace {

using interference::Hit;
using H = Column<Hit>;

const H kHit[] = {
    {"product", [](const Hit& h) { return Ref(h.product->name); }},
    {"order", [](const Hit& h) { return Int(std::int64_t{h.product->order}); }},
    {"low_mhz", [](const Hit& h) { return Mhz(h.product->lowHz); }},
    {"high_mhz", [](const Hit& h) { return Mhz(h.product->highHz); }},
    {"victim_band", [](const Hit& h) { return Ref(h.victimBand); }},
    {"victim_link", [](const Hit& h) { return Ref(LinkName(h.victimLink)); }},
    {"own", [](const Hit& h) { return Bool(h.own); }},
    {"overlap_mhz", [](const Hit& h) { return Mhz(h.overlapHz); }},
};

}  // namespace

std::span<const Column<Hit>> InterferenceColumns() {
    return kHit;
}

std::string InterferenceCsv(const std::vector<Hit>& hits) {
    std::string out;
    AppendCsvHeader(out, InterferenceColumns());
    for (const Hit& h : hits) {
        AppendCsvLine(out, InterferenceColumns(), h);
    }
    return out;
}

}  // namespace tessmark::writer
