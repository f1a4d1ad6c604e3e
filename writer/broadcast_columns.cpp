// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/broadcast_columns.h"

#include "engine/common/number_text.h"
#include "writer/carrier_columns.h"
#include "writer/time_columns.h"

namespace tessmark::writer {

namespace {

using B = Column<BroadcastRow>;

// Neither helper tests the pointer, so a row must have its cell set; the band is dereferenced the
// same way below.
const tgpp::BroadcastCell& Cell(const BroadcastRow& r) {
    return *r.cell;
}

const tgpp::SsbPosition& Block(const BroadcastRow& r) {
    return r.cell->block;
}

// Only an empty optional becomes Null; a value of 0 is written as 0.
Value OptInt(const std::optional<int>& n) {
    return n ? Int(std::int64_t{*n}) : Null();
}

// CORESET#0 as the carrier writes it, but placed from point A: its first
// common RB (first_crb) in place of the carrier's first RB.
std::string Coreset0Json(const tgpp::Coreset0Fit& f) {
    std::vector<Column<tgpp::Coreset0Fit>> columns;
    // The replacement takes the old column's place, so the order of the object stays the same. The
    // match is by name: if the carrier's column is renamed, it would be copied unchanged and
    // first_crb would vanish from the output. An empty firstRb is written as 0, not as null.
    for (const Column<tgpp::Coreset0Fit>& c : Coreset0Columns()) {
        columns.push_back(
            c.name != "first_rb"
                ? c
                : Column<tgpp::Coreset0Fit>{"first_crb", [](const tgpp::Coreset0Fit& x) {
                                                return Int(std::int64_t{x.firstRb.value_or(0)});
                                            }});
    }
    std::string out;
    // An object without its line, because the text is nested in the cell's own JSON line through
    // Json().
    AppendJsonObject(out, std::span<const Column<tgpp::Coreset0Fit>>(columns), f);
    return out;
}

// The values every form has, in order.
const B kFields[] = {
    {"band", [](const BroadcastRow& r) { return Ref(r.band->name); }},
    {"ssb_arfcn", [](const BroadcastRow& r) { return Int(Block(r).ssbArfcn); }},
    {"gscn",
     [](const BroadcastRow& r) {
         // Here 0, not an empty optional, stands for no GSCN.
         return Block(r).gscn != 0 ? Int(std::int64_t{Block(r).gscn}) : Null();
     }},
    {"ssb_mhz", [](const BroadcastRow& r) { return Mhz(Block(r).ssbHz); }},
    {"ssb_scs_khz", [](const BroadcastRow& r) { return Int(std::int64_t{Block(r).ssbScsKhz}); }},
    {"pattern", [](const BroadcastRow& r) { return Str(std::string(1, Block(r).pattern)); }},
    {"l_max", [](const BroadcastRow& r) { return OptInt(Block(r).lMax); }},
    {"scs_common_khz",
     [](const BroadcastRow& r) { return Int(std::int64_t{Cell(r).scsCommonKhz}); }},
    {"k_ssb", [](const BroadcastRow& r) { return OptInt(Block(r).kSsb); }},
    {"offset_to_point_a",
     [](const BroadcastRow& r) {
         return Block(r).offsetToPointA ? Int(*Block(r).offsetToPointA) : Null();
     }},
    {"point_a_arfcn", [](const BroadcastRow& r) { return Int(Cell(r).pointAArfcn); }},
    {"point_a_mhz", [](const BroadcastRow& r) { return Mhz(Cell(r).pointAHz); }},
    {"ssb_crb", [](const BroadcastRow& r) { return Int(Cell(r).ssbCrb); }},
};

// JSON nests CORESET#0, the burst and SIB1.
const B kJsonLast[] = {
    {"coreset0",
     [](const BroadcastRow& r) {
         return Cell(r).coreset0 ? Json(Coreset0Json(*Cell(r).coreset0)) : Null();
     }},
    {"ssb_period_ms",
     [](const BroadcastRow& r) {
         // The pointer is tested before the optional burst: time may be null, and a time may come
         // without a burst. The columns below follow the same rule, and each gives Null when its
         // part is missing.
         return r.time && r.time->burst ? Int(std::int64_t{r.time->burst->periodMs}) : Null();
     }},
    {"half_frames",
     [](const BroadcastRow& r) {
         return r.time && r.time->burst ? IntList(r.time->burst->halfFrames) : Null();
     }},
    {"burst",
     [](const BroadcastRow& r) {
         if (!r.time || !r.time->burst) {
             return Null();
         }
         return Json(BurstJson(*r.time->burst));
     }},
    {"sib1",
     [](const BroadcastRow& r) {
         // Tested apart from the burst, so either can be null while the other is written.
         return r.time && r.time->sib1 ? Json(OccasionsJson(*r.time->sib1)) : Null();
     }},
    {"caveat",
     [](const BroadcastRow& r) { return Cell(r).caveat.empty() ? Null() : Ref(Cell(r).caveat); }},
    {"faults", [](const BroadcastRow& r) { return Texts(r.faults); }},
};

// CSV: the values, CORESET#0 flattened.
const B kCsvLast[] = {
    {"coreset0",
     [](const BroadcastRow& r) {
         // A CSV cell can't nest an object, so CORESET#0 is cut down to its table index and two
         // edges, and all three are null together.
         return Cell(r).coreset0 ? Int(std::int64_t{Cell(r).coreset0->row->index}) : Null();
     }},
    {"coreset0_low_mhz",
     [](const BroadcastRow& r) {
         return Cell(r).coreset0 ? Mhz(Cell(r).coreset0->lowHz) : Null();
     }},
    {"coreset0_high_mhz",
     [](const BroadcastRow& r) {
         return Cell(r).coreset0 ? Mhz(Cell(r).coreset0->highHz) : Null();
     }},
    {"caveat",
     [](const BroadcastRow& r) { return Cell(r).caveat.empty() ? Null() : Ref(Cell(r).caveat); }},
    {"faults", [](const BroadcastRow& r) { return Texts(r.faults); }},
};

// Puts the shared fields first, so JSON and CSV begin with the same columns and differ only in
// their tails.
std::vector<B> Joined(std::span<const B> a, std::span<const B> b) {
    std::vector<B> out(a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// Fills in the cell line by line. CORESET#0, the caveat and the burst are left out when there are
// none; the other lines are printed for every cell.
void AppendPlain(std::string& out, const BroadcastRow& r) {
    const tgpp::BroadcastCell& c = Cell(r);
    const tgpp::SsbPosition& b = Block(r);
    AppendLabelled(out, "Cell:", r.band->name);
    // Each optional piece carries its own comma, so a missing one leaves no stray separator. The
    // two leading pieces end with theirs and L_max, being last, starts with it: without an
    // ssbArfcn and with a GSCN of 0 the line begins at the frequency.
    AppendLabelled(
        out, "SS/PBCH block:",
        (b.ssbArfcn ? "absoluteFrequencySSB " + std::to_string(*b.ssbArfcn) + ", " : "") +
            (b.gscn ? "GSCN " + std::to_string(b.gscn) + ", " : std::string()) +
            ExactMhzText(b.ssbHz) + " MHz, " + std::to_string(b.ssbScsKhz) + " kHz, case " +
            std::string(1, b.pattern) +
            (b.lMax ? ", L_max " + std::to_string(*b.lMax) : std::string()));
    AppendLabelled(out, "SCS common:", std::to_string(c.scsCommonKhz) + " kHz");
    // An empty k_SSB reads as 0 here, while JSON and CSV write null; offsetToPointA below is
    // treated the same way.
    AppendLabelled(
        out, "k_SSB:",
        std::to_string(b.kSsb.value_or(0)) + (c.noCoreset0 ? " (no CORESET#0 for SIB1)" : ""));
    AppendLabelled(out, "offsetToPointA:", std::to_string(b.offsetToPointA.value_or(0)));
    AppendLabelled(out, "Point A:",
                   ExactMhzText(c.pointAHz) + " MHz" +
                       (c.pointAArfcn ? ", NR-ARFCN " + std::to_string(*c.pointAArfcn) : ""));
    AppendLabelled(out, "Block's common RB:", std::to_string(c.ssbCrb));
    if (c.coreset0) {
        const tgpp::Coreset0Fit& f = *c.coreset0;
        // The table row supplies the index, table, size and symbols, while the offset, first RB
        // and edges come from the fit to this cell. One symbol gives "1 symbol", two give "2
        // symbols".
        AppendLabelled(out, "CORESET#0:",
                       std::to_string(f.row->index) + " (Table " + std::string(f.row->table) +
                           "): " + std::to_string(f.row->nRb) + " RBs, " +
                           std::to_string(f.row->nSymb) +
                           (f.row->nSymb == 1 ? " symbol" : " symbols") + ", offset " +
                           std::to_string(f.offsetRb) + ", from common RB " +
                           std::to_string(f.firstRb.value_or(0)) + ", " + ExactMhzText(f.lowHz) +
                           " - " + ExactMhzText(f.highHz) + " MHz");
    }
    if (!c.caveat.empty()) {
        AppendLabelled(out, "Caveat:", c.caveat);
    }
    // The burst must be tested here, because the function called dereferences it without a test of
    // its own.
    if (r.time && r.time->burst) {
        AppendPlainCarrierTime(out, *r.time);
    }
}

}  // namespace

void AppendBroadcastAnswer(std::string& out, Form form, const BroadcastRow& row) {
    switch (form) {
        case Form::Json: {
            // Built on the first call and kept, so later answers reuse the joined list. The CSV
            // case keeps its own, as its tail differs.
            static const auto columns = Joined(kFields, kJsonLast);
            AppendJsonLine(out, std::span<const B>(columns), row);
            break;
        }
        case Form::Csv: {
            static const auto columns = Joined(kFields, kCsvLast);
            const RowWriter<BroadcastRow> rows(form, columns);
            // One answer is a whole CSV text: Begin comes once, before the single line.
            rows.Begin(out);
            rows.Line(out, row);
            break;
        }
        case Form::Plain:
            AppendPlain(out, row);
            break;
    }
}

}  // namespace tessmark::writer
