// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/carrier_columns.h"

#include <string>

#include "engine/common/number_text.h"
#include "writer/tdd_columns.h"
#include "writer/time_columns.h"

namespace tessmark::writer {

namespace {

using tgpp::CarrierGeometry;
using tgpp::CarrierPartner;
using tgpp::Coreset0Fit;
using tgpp::SsbPosition;

// Turns one carrier into ordered lists of named columns, where a column pairs a heading with a
// small function from the row to a Value. Fields that JSON and CSV share sit in one array, and
// Joined appends the part that differs between the two forms. The pair's and the block's own
// columns are reused, wrapped as nested JSON or picked out by position for the flat CSV. Null
// stands for a field with no value and Absent for one that does not apply to the row. Values made
// with Ref view the row's strings, so the row must outlive them.
Value Opt(const std::optional<std::int32_t>& n) {
    return n ? Int(std::int64_t{*n}) : Null();
}
Value OptInt(const std::optional<int>& n) {
    return n ? Int(std::int64_t{*n}) : Null();
}
Value OptInt(const std::optional<std::int64_t>& n) {
    return n ? Int(*n) : Null();
}
// n / 1000, exactly: kHz as MHz, hertz as kHz.
Value Thousandths(std::int64_t n) {
    // Mhz takes hertz and shows them divided by a million, so multiplying by 1000 first leaves n /
    // 1000 without floating point. A bwKhz of 20000 becomes 20000000 and reads as 20; a guardHz of
    // 692500 reads as 692.5.
    return Mhz(n * 1000);
}

// Row cannot be deduced from a plain array, so callers name it, as in Joined<SsbPosition>, and the
// arrays then convert to spans.
template <class Row>
std::vector<Column<Row>> Joined(std::span<const Column<Row>> a, std::span<const Column<Row>> b) {
    std::vector<Column<Row>> out(a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// --- the paired carrier ---
using P = Column<CarrierPartner>;
// The CSV reads these columns by position through PairField, so inserting or moving one here
// shifts the values under the pair_ headings. Change kCarrierCsvLast in the same step.
const P kPair[] = {
    {"channel", [](const CarrierPartner& p) { return Int(std::int64_t{p.channel}); }},
    {"center_mhz", [](const CarrierPartner& p) { return Mhz(p.centerHz); }},
    {"low_mhz", [](const CarrierPartner& p) { return Mhz(p.lowHz); }},
    {"high_mhz", [](const CarrierPartner& p) { return Mhz(p.highHz); }},
    {"point_a_arfcn", [](const CarrierPartner& p) { return Opt(p.pointAArfcn); }},
    {"fits", [](const CarrierPartner& p) { return Bool(p.fits); }},
};

// --- a CORESET#0 row that fits ---
using K = Column<Coreset0Fit>;
// The first four columns read the table row behind f.row, which must be set; the others belong to
// the fit on this carrier.
const K kCoreset[] = {
    {"index", [](const Coreset0Fit& f) { return Int(std::int64_t{f.row->index}); }},
    {"table", [](const Coreset0Fit& f) { return Ref(f.row->table); }},
    {"n_rb", [](const Coreset0Fit& f) { return Int(std::int64_t{f.row->nRb}); }},
    {"n_symb", [](const Coreset0Fit& f) { return Int(std::int64_t{f.row->nSymb}); }},
    {"offset_rb", [](const Coreset0Fit& f) { return Int(std::int64_t{f.offsetRb}); }},
    {"first_rb", [](const Coreset0Fit& f) { return OptInt(f.firstRb); }},
    {"low_mhz", [](const Coreset0Fit& f) { return Mhz(f.lowHz); }},
    {"high_mhz", [](const Coreset0Fit& f) { return Mhz(f.highHz); }},
};

// --- a block position: the same fields in JSON and CSV but coreset0, a
// nested list in JSON and the indices in CSV ---
using S = Column<SsbPosition>;
// Joins the row indices in the order of s.coreset0, so fits with indices 0, 1 and 5 give "0 1 5".
// With no fits the text is empty, which the plain table tests for.
Value Indices(const SsbPosition& s) {
    std::vector<int> indices;
    for (const Coreset0Fit& f : s.coreset0) {
        indices.push_back(f.row->index);
    }
    return IntList(indices);
}
// These eight columns take positions 0 to 7 in SsbCsv, and SsbField relies on those numbers.
const S kSsbFields[] = {
    {"gscn", [](const SsbPosition& s) { return Int(std::int64_t{s.gscn}); }},
    {"ssb_mhz", [](const SsbPosition& s) { return Mhz(s.ssbHz); }},
    {"ssb_arfcn", [](const SsbPosition& s) { return Opt(s.ssbArfcn); }},
    {"ssb_scs_khz", [](const SsbPosition& s) { return Int(std::int64_t{s.ssbScsKhz}); }},
    {"pattern", [](const SsbPosition& s) { return Str(std::string(1, s.pattern)); }},
    {"usable", [](const SsbPosition& s) { return Bool(s.usable); }},
    {"offset_to_point_a", [](const SsbPosition& s) { return OptInt(s.offsetToPointA); }},
    {"k_ssb", [](const SsbPosition& s) { return OptInt(s.kSsb); }},
};
// coreset0: a nested list in JSON, the indices in CSV.
const S kSsbJsonLast[] = {
    {"l_max", [](const SsbPosition& s) { return OptInt(s.lMax); }},
    {"coreset0",
     [](const SsbPosition& s) {
         return Json(JsonArray(std::span<const K>(kCoreset), s.coreset0));
     }},
};
// Lands at position 8 of SsbCsv, right after the eight shared fields. l_max is left to the JSON
// list.
const S kSsbCsvLast[] = {{"coreset0", Indices}};
const std::vector<S>& SsbJson() {
    // Built on the first call and kept for the life of the program, so the returned reference and
    // spans over it stay valid.
    static const auto columns = Joined<SsbPosition>(kSsbFields, kSsbJsonLast);
    return columns;
}
const std::vector<S>& SsbCsv() {
    static const auto columns = Joined<SsbPosition>(kSsbFields, kSsbCsvLast);
    return columns;
}

// --- the carrier ---
using C = Column<CarrierRow>;
// The carrier pointer defaults to null in CarrierRow and must be set before any column here reads
// through it.
const CarrierGeometry& G(const CarrierRow& r) {
    return *r.carrier;
}
Value LinkOf(const CarrierRow& r) {
    return Ref(LinkName(G(r).link));
}
Value FitChannels(const CarrierRow& r) {
    if (!G(r).fitChannels) {
        return Null();
    }
    // The local array may go out of scope on return because IntList writes the numbers into the
    // Value's own text.
    const int pair[] = {G(r).fitChannels->first, G(r).fitChannels->second};
    return IntList(pair);
}
Value Caveat(const CarrierRow& r) {
    return G(r).caveat.empty() ? Null() : Ref(G(r).caveat);
}

// These columns open both the JSON object and the CSV row. The carrier's band pointer must be set,
// since the name and format are read through it. bw_mhz is Null unless the width is a standard
// one, even though bwKhz holds a number.
const C kCarrierFields[] = {
    {"band", [](const CarrierRow& r) { return Ref(G(r).band->name); }},
    {"format", [](const CarrierRow& r) { return Ref(tgpp::FormatName(G(r).band->format)); }},
    {"link", LinkOf},
    {"scs_khz", [](const CarrierRow& r) { return Int(std::int64_t{G(r).scsKhz}); }},
    {"bw_mhz",
     [](const CarrierRow& r) { return G(r).standardWidth ? Thousandths(G(r).bwKhz) : Null(); }},
    {"n_rb", [](const CarrierRow& r) { return Int(std::int64_t{G(r).nRb}); }},
    {"guard_khz", [](const CarrierRow& r) { return Thousandths(G(r).guardHz); }},
    {"channel", [](const CarrierRow& r) { return Opt(G(r).channel); }},
    {"center_mhz", [](const CarrierRow& r) { return Mhz(G(r).centerHz); }},
    {"low_mhz", [](const CarrierRow& r) { return Mhz(G(r).lowHz); }},
    {"high_mhz", [](const CarrierRow& r) { return Mhz(G(r).highHz); }},
    {"tx_low_mhz", [](const CarrierRow& r) { return Mhz(G(r).txLowHz); }},
    {"tx_high_mhz", [](const CarrierRow& r) { return Mhz(G(r).txHighHz); }},
    {"point_a_arfcn", [](const CarrierRow& r) { return Opt(G(r).pointAArfcn); }},
    {"point_a_mhz", [](const CarrierRow& r) { return Mhz(G(r).pointAHz); }},
    {"offset_to_carrier",
     [](const CarrierRow& r) {
         // offsetToCarrier is an NR parameter, so a carrier of another format gets Null instead of
         // an integer that would read as a real offset.
         return G(r).band->format == tgpp::Format::Nr ? Int(std::int64_t{G(r).offsetToCarrier})
                                                      : Null();
     }},
    {"on_raster", [](const CarrierRow& r) { return Bool(G(r).onRaster); }},
    {"allowed_centre",
     [](const CarrierRow& r) { return G(r).allowedCentre ? Bool(*G(r).allowedCentre) : Null(); }},
    {"bw_listed",
     [](const CarrierRow& r) { return G(r).bwListed ? Bool(*G(r).bwListed) : Null(); }},
    {"fits", [](const CarrierRow& r) { return Bool(G(r).fits); }},
    {"fit_channels", FitChannels},
    {"caveat", Caveat},
};

const C kCarrierJsonLast[] = {
    {"pair",
     [](const CarrierRow& r) {
         // A missing pair is Null here but Absent in PairField; in CSV both leave an empty cell.
         if (!G(r).pair) {
             return Null();
         }
         std::string json;
         AppendJsonObject(json, std::span<const P>(kPair), *G(r).pair);
         return Json(json);
     }},
    {"ssb",
     [](const CarrierRow& r) {
         // Tested before ssb, so a line of --all is Absent whatever the carrier holds. On other
         // rows a missing list is Null.
         if (r.all) {
             return Absent();
         }
         return G(r).ssb ? Json(JsonArray(std::span<const S>(SsbJson()), *G(r).ssb)) : Null();
     }},
    {"burst_gscn",
     [](const CarrierRow& r) {
         // The block is read on the strength of burst alone, so a CarrierTime with a burst must
         // have its block set too.
         return r.time && r.time->burst ? Int(std::int64_t{r.time->block->gscn}) : Absent();
     }},
    {"ssb_period_ms",
     [](const CarrierRow& r) {
         return r.time && r.time->burst ? Int(std::int64_t{r.time->burst->periodMs}) : Absent();
     }},
    {"half_frames",
     [](const CarrierRow& r) {
         return r.time && r.time->burst ? IntList(r.time->burst->halfFrames) : Absent();
     }},
    {"burst",
     [](const CarrierRow& r) {
         if (!r.time || !r.time->burst) {
             return Absent();
         }
         return Json(BurstJson(*r.time->burst));
     }},
    {"tdd",
     [](const CarrierRow& r) {
         // Depends on tdd and not on burst, so the pattern can appear in a row that has no burst
         // fields.
         return r.time && r.time->tdd ? Json(NrTddJsonObject(*r.time->tdd)) : Absent();
     }},
    {"sib1",
     [](const CarrierRow& r) {
         if (!r.time || !r.time->sib1) {
             return Absent();
         }
         return Json(OccasionsJson(*r.time->sib1));
     }},
    {"check",
     [](const CarrierRow& r) {
         if (r.check == nullptr) {
             return Absent();
         }
         std::string json = "[";
         for (const tgpp::CheckItem& c : r.check->items) {
             // The opening bracket is one character, so a size above 1 means an item is already
             // written and a comma is due.
             json += json.size() > 1 ? "," : "";
             // An item with field k_ssb, given 6, want holding 4 and ok false becomes
             // {"field":"k_ssb","given":6,"want":4,"ok":false}.
             json += "{\"field\":\"" + c.field + "\",\"given\":" + std::to_string(c.given) +
                     ",\"want\":";
             // Several CORESET#0 rows can fit one block, so this field's want is written as an
             // array even for one value, and as [] for none.
             if (c.field == "coreset0") {
                 json += "[";
                 for (std::size_t i = 0; i < c.want.size(); ++i) {
                     json += (i ? "," : "") + std::to_string(c.want[i]);
                 }
                 json += "]";
             } else {
                 // Other fields show the first wanted value, or null when there is none.
                 json += c.want.empty() ? "null" : std::to_string(c.want.front());
             }
             json += std::string(",\"ok\":") + (c.ok ? "true" : "false") + "}";
         }
         return Json(json + "]");
     }},
    // The block the check was made against, whatever named it.
    {"check_gscn",
     [](const CarrierRow& r) {
         if (r.check == nullptr) {
             return Absent();
         }
         // A gscn of 0 counts as not known and gives Null, as does a check without a block.
         return r.check->block && r.check->block->gscn != 0
                    ? Int(std::int64_t{r.check->block->gscn})
                    : Null();
     }},
    {"check_ssb_arfcn",
     [](const CarrierRow& r) {
         if (r.check == nullptr) {
             return Absent();
         }
         // Tested by presence and not by value, unlike gscn above.
         return r.check->block && r.check->block->ssbArfcn
                    ? Int(std::int64_t{*r.check->block->ssbArfcn})
                    : Null();
     }},
};

// The pair flattened, and the row's block.
template <std::size_t I>
Value PairField(const CarrierRow& r) {
    // The index is a template argument, so each instance is an ordinary function that can stand in
    // the column list without a capture. PairField<4> reads point_a_arfcn from kPair.
    return G(r).pair ? kPair[I].value(*G(r).pair) : Absent();
}
template <std::size_t I>
Value SsbField(const CarrierRow& r) {
    // A row without a block, such as a carrier's only row, leaves its nine block cells empty but
    // keeps their places.
    return r.ssb ? SsbCsv()[I].value(*r.ssb) : Absent();
}

// The numbers must follow the order of kPair and SsbCsv. The pair_ prefix keeps these headings
// apart from the carrier's own channel, low_mhz and fits.
const C kCarrierCsvLast[] = {
    {"pair_channel", PairField<0>},
    {"pair_center_mhz", PairField<1>},
    {"pair_low_mhz", PairField<2>},
    {"pair_high_mhz", PairField<3>},
    {"pair_point_a_arfcn", PairField<4>},
    {"pair_fits", PairField<5>},
    {"gscn", SsbField<0>},
    {"ssb_mhz", SsbField<1>},
    {"ssb_arfcn", SsbField<2>},
    {"ssb_scs_khz", SsbField<3>},
    {"pattern", SsbField<4>},
    {"usable", SsbField<5>},
    {"offset_to_point_a", SsbField<6>},
    {"k_ssb", SsbField<7>},
    {"coreset0", SsbField<8>},
};
const S kSsbPlain[] = {
    {"GSCN", [](const SsbPosition& s) { return Int(std::int64_t{s.gscn}); }, 0, true},
    {"SSB MHZ", [](const SsbPosition& s) { return Mhz(s.ssbHz); }, 0, true},
    {"ABSOLUTEFREQUENCYSSB", [](const SsbPosition& s) { return Opt(s.ssbArfcn); }, 0, true},
    {"SCS", [](const SsbPosition& s) { return Int(std::int64_t{s.ssbScsKhz}); }, 0, true},
    {"PATTERN", [](const SsbPosition& s) { return Str(std::string(1, s.pattern)); }},
    {"OFFSETTOPOINTA", [](const SsbPosition& s) { return OptInt(s.offsetToPointA); }, 0, true},
    {"K_SSB", [](const SsbPosition& s) { return OptInt(s.kSsb); }, 0, true},
    {"CORESET#0",
     [](const SsbPosition& s) {
         // Tested first, so that an empty index list below can only mean a usable block for which
         // no row fits.
         if (!s.usable) {
             return Str("off the subcarrier grid");
         }
         Value v = Indices(s);
         return v.text.empty() ? Str("none fits") : Str(v.text);
     }},
};

}  // namespace

std::span<const Column<Coreset0Fit>> Coreset0Columns() {
    return kCoreset;
}

std::span<const Column<SsbPosition>> SsbPlainColumns() {
    return kSsbPlain;
}

std::span<const Column<CarrierRow>> CarrierJsonColumns() {
    // The shared fields come first, so both forms list them in the same order before their own.
    static const auto columns = Joined<CarrierRow>(kCarrierFields, kCarrierJsonLast);
    return columns;
}

std::span<const Column<CarrierRow>> CarrierCsvColumns() {
    static const auto columns = Joined<CarrierRow>(kCarrierFields, kCarrierCsvLast);
    return columns;
}

}  // namespace tessmark::writer
