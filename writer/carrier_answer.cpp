// SPDX-License-Identifier: GPL-3.0-or-later
// A carrier as `carrier` answers it in each form: a JSON object, CSV rows
// of its block positions (or, for a check of RRC values, a row a value
// given), or a summary to read with its blocks and the check below it.
#include <string>

#include "engine/common/number_text.h"
#include "writer/carrier_columns.h"
#include "writer/tdd_columns.h"
#include "writer/time_columns.h"

namespace tessmark::writer {

namespace {

using tgpp::CarrierGeometry;
using tgpp::CheckItem;

// Words for the summary to read; the check's CSV writes its flag with Bool instead.
Value YesNo(bool b) {
    return Ref(b ? "yes" : "no");
}

std::string Span(std::int64_t lowHz, std::int64_t highHz) {
    return ExactMhzText(lowHz) + " - " + ExactMhzText(highHz) + " MHz";
}

// Decides which name the channel number goes by in the summary: NR-ARFCN or EARFCN.
bool Nr(const CarrierGeometry& c) {
    return c.band->format == tgpp::Format::Nr;
}

using G = Column<CarrierGeometry>;

const G kSummary[] = {
    {"Carrier:",
     [](const CarrierGeometry& c) {
         // The width is widened to 64 bits before it is multiplied into Hz: 20000 kHz becomes
         // 20000000 Hz. A carrier of no standard width is described by its resource blocks
         // instead.
         return Str(c.band->name + " (" + std::string(LinkName(c.link)) + "), " +
                    (c.standardWidth ? ExactMhzText(std::int64_t{c.bwKhz} * 1000) + " MHz"
                                     : std::to_string(c.nRb) + " RBs (no standard width)") +
                    " at " + std::to_string(c.scsKhz) + " kHz");
     }},
    {"Centre:",
     [](const CarrierGeometry& c) {
         return Str((c.channel ? std::string(Nr(c) ? "NR-ARFCN " : "EARFCN ") +
                                     std::to_string(*c.channel) + ", "
                               : std::string()) +
                    ExactMhzText(c.centerHz) + " MHz");
     }},
    {"Edges:", [](const CarrierGeometry& c) { return Str(Span(c.lowHz, c.highHz)); }},
    {"Transmission:", [](const CarrierGeometry& c) { return Str(Span(c.txLowHz, c.txHighHz)); }},
    {"Resource blocks:",
     [](const CarrierGeometry& c) {
         // ExactMhzText turns Hz into MHz, so multiplying by 1000 first makes it print kHz: a
         // guard of 692500 Hz goes in as 692500000 and reads 692.5.
         return Str(std::to_string(c.nRb) + " (guard band " + ExactMhzText(c.guardHz * 1000) +
                    " kHz)");
     }},
    {"Point A:",
     [](const CarrierGeometry& c) {
         // Without a point A this line is left out, and so is "SCS common:", which tests the same
         // field.
         if (!c.pointAHz) {
             return Absent();
         }
         return Str(ExactMhzText(*c.pointAHz) + " MHz" +
                    (c.pointAArfcn ? ", NR-ARFCN " + std::to_string(*c.pointAArfcn) : "") +
                    " (offsetToCarrier " + std::to_string(c.offsetToCarrier) + ")");
     }},
    {"SCS common:",
     [](const CarrierGeometry& c) {
         return c.pointAHz ? Str(std::to_string(c.scsCommonKhz) + " kHz") : Absent();
     }},
    {"On the raster:", [](const CarrierGeometry& c) { return YesNo(c.onRaster); }},
    {"Allowed centre:",
     [](const CarrierGeometry& c) { return c.allowedCentre ? YesNo(*c.allowedCentre) : Absent(); }},
    {"Bandwidth listed:",
     [](const CarrierGeometry& c) { return c.bwListed ? YesNo(*c.bwListed) : Ref("unknown"); }},
    {"Fits the band:", [](const CarrierGeometry& c) { return YesNo(c.fits); }},
    {"Fits on:",
     [](const CarrierGeometry& c) {
         // The pair holds the lowest and highest channel, in the order they are printed; it is
         // empty when there is no range to show.
         return c.fitChannels ? Str(std::to_string(c.fitChannels->first) + " to " +
                                    std::to_string(c.fitChannels->second))
                              : Absent();
     }},
    {"Paired carrier:",
     [](const CarrierGeometry& c) {
         // The other link's carrier. "outside the band" is added only when it does not fit; a pair
         // that fits gets no remark.
         if (!c.pair) {
             return Absent();
         }
         return Str(std::to_string(c.pair->channel) + ", " + ExactMhzText(c.pair->centerHz) +
                    " MHz (" + Span(c.pair->lowHz, c.pair->highHz) + ")" +
                    (c.pair->fits ? "" : ", outside the band"));
     }},
    {"Caveat:",
     [](const CarrierGeometry& c) { return c.caveat.empty() ? Absent() : Ref(c.caveat); }},
};
// The longest label, "Bandwidth listed:", has 17 characters, which leaves two to spare. A longer
// label needs a larger width here.
constexpr int kSummaryLabelWidth = 19;

// The values a block wants, separated by spaces.
std::string WantText(const CheckItem& c) {
    // Wanted values 3 and 7 give "3 7". An empty list gives empty text, which the plain check
    // turns into "none" while the CSV keeps it as it is.
    std::string want;
    for (std::size_t i = 0; i < c.want.size(); ++i) {
        want += (i ? " " : "") + std::to_string(c.want[i]);
    }
    return want;
}

// A value of RRC a check was given, beside the value its block wants.
const Column<CheckItem> kCheck[] = {
    {"field", [](const CheckItem& c) { return Ref(c.field); }},
    {"given", [](const CheckItem& c) { return Int(std::int64_t{c.given}); }},
    {"want", [](const CheckItem& c) { return Str(WantText(c)); }},
    {"ok", [](const CheckItem& c) { return Bool(c.ok); }},
};

// The caller skips this for a check without items, so the heading never stands alone. The block is
// optional; without it the items follow the heading directly.
void AppendPlainCheck(std::string& out, const tgpp::ConfigCheck& check) {
    out += "\nCheck:\n";
    if (check.block) {
        const tgpp::SsbPosition& b = *check.block;
        const std::string arfcn = b.ssbArfcn ? std::to_string(*b.ssbArfcn) : "-";
        const std::string scs = std::to_string(b.ssbScsKhz) + " kHz";
        // A GSCN of 0 marks a block off the synchronization raster, which is then identified by
        // its ARFCN, or by "-" if it has none.
        out += b.gscn != 0 ? "  against the block at GSCN " + std::to_string(b.gscn) +
                                 " (absoluteFrequencySSB " + arfcn + ", " + scs + ")\n"
                           : "  against the block at absoluteFrequencySSB " + arfcn +
                                 " (off the synchronization raster, " + scs + ")\n";
    }
    for (const CheckItem& c : check.items) {
        const std::string want = WantText(c);
        // A given value of 5 ends in "5: consistent" when it is ok, and in "5: want 3 7" when the
        // block wants 3 or 7.
        out += "  " + c.field + " " + std::to_string(c.given) +
               (c.ok ? ": consistent" : ": want " + (want.empty() ? "none" : want)) + '\n';
    }
}

// The burst and SIB1's occasions to read, below the blocks.
void AppendPlainTimeOf(std::string& out, const timing::CarrierTime& t) {
    // The burst is dereferenced here and t.block just below, neither tested, so callers must check
    // the burst first and a time with a burst must have its block.
    const timing::Burst& b = *t.burst;
    std::string halves;
    for (const int h : b.halfFrames) {
        // Half frames 0 and 1 become "0, 1" and the sentence below says "half frames"; a single
        // one keeps the singular.
        halves += (halves.empty() ? "" : ", ") + std::to_string(h);
    }
    // The count is of the rows in the table below. With a qcl value they are called candidate
    // positions instead of blocks, and the same test chooses the table's columns.
    out += "\nSS/PBCH burst" +
           (t.block->gscn ? " of GSCN " + std::to_string(t.block->gscn) : std::string()) +
           ": case " + std::string(1, b.caseLetter) + ", L_max " + std::to_string(b.lMax) + ", " +
           std::to_string(b.blocks.size()) + (b.qcl ? " candidate positions" : " blocks") +
           " sent every " + std::to_string(b.periodMs) + " ms (half frame" +
           (b.halfFrames.size() > 1 ? "s " : " ") + halves + " of 20 ms)\n";
    // The caveat, the lists' last column, once below rather than a row each.
    const auto blocks = BlockColumns(b.qcl.has_value());
    // Dropping the last column works only while the caveat stays last in BlockColumns. A column
    // added after it would be the one dropped, and the caveat would return to each row.
    out += PlainTable(blocks.first(blocks.size() - 1), BlockRows(b));
    if (!b.caveat.empty()) {
        out += "Caveat: " + b.caveat + "\n";
    }
    // Both are needed: the heading describes the CORESET#0 row, and the table below it comes from
    // the occasions.
    if (t.sib1 && t.coreset0) {
        const tgpp::Coreset0Row& c = *t.coreset0;
        out += "\nSIB1 PDCCH: CORESET#0 " + std::to_string(c.index) + " (Table " +
               std::string(c.table) + ": " + std::to_string(c.nRb) + " RBs, " +
               std::to_string(c.nSymb) + (c.nSymb == 1 ? " symbol" : " symbols") + ", pattern " +
               std::to_string(c.muxPattern) + "), searchSpaceZero " +
               std::to_string(t.searchSpaceZero) +
               (t.sib1->row ? " (Table " + std::string(t.sib1->row->table) + ")" : "") + "\n";
        const auto occasions = OccasionColumns();
        // Drops the caveat as the block table does, so it must stay last in OccasionColumns too.
        out += PlainTable(occasions.first(occasions.size() - 1), OccasionRows(*t.sib1));
        if (!t.sib1->caveat.empty()) {
            out += "Caveat: " + t.sib1->caveat + "\n";
        }
    }
    if (t.tdd) {
        out += "\nTDD pattern:\n";
        AppendPlainNrTdd(out, *t.tdd);
    }
}

// The sections come in a fixed order: summary, block positions, burst, check. Each one after the
// summary starts with an empty line and is left out when its data is missing.
void AppendPlainCarrier(std::string& out, const CarrierRow& row) {
    const CarrierGeometry& c = *row.carrier;
    AppendLabelledLines(out, std::span<const G>(kSummary), c, kSummaryLabelWidth);
    if (c.ssb) {
        // No list at all prints nothing, whereas an empty list still prints its count of 0, which
        // tells the reader that no position was found.
        out += "\nSS/PBCH block positions: " + std::to_string(c.ssb->size()) + "\n";
        if (!c.ssb->empty()) {
            out += PlainTable(SsbPlainColumns(), *c.ssb);
        }
    }
    if (row.time && row.time->burst) {
        AppendPlainTimeOf(out, *row.time);
    }
    // A check with no items has nothing to compare, so it gets no heading.
    if (row.check && !row.check->items.empty()) {
        AppendPlainCheck(out, *row.check);
    }
}

// One CSV row per block position; a carrier without any has one row.
void AppendCsvCarrier(std::string& out, const CarrierRow& row) {
    const auto columns = CarrierCsvColumns();
    // With row.all set the positions are ignored even if the carrier has some, so each centre
    // stays on one line.
    if (row.all || !row.carrier->ssb || row.carrier->ssb->empty()) {
        AppendCsvLine(out, columns, row);
        return;
    }
    for (const tgpp::SsbPosition& s : *row.carrier->ssb) {
        // A copy, so the caller's row keeps its own ssb. The pointer set on it refers into the
        // carrier's list and is used only for this one line.
        CarrierRow one = row;
        one.ssb = &s;
        AppendCsvLine(out, columns, one);
    }
}

// A line of --all to read: the centre's channel, frequency and edges.
const G kCentrePlain[] = {
    {"channel", [](const CarrierGeometry& c) { return Int(c.channel); }},
    {"centre", [](const CarrierGeometry& c) { return Str(ExactMhzText(c.centerHz) + " MHz"); }, 0,
     false, 2},
    {"edges", [](const CarrierGeometry& c) { return Str(Span(c.lowHz, c.highHz)); }, 0, false, 2},
};

}  // namespace

// Makes the burst text available to the broadcast answer. The burst must be set, as
// AppendPlainTimeOf does not test it.
void AppendPlainCarrierTime(std::string& out, const timing::CarrierTime& time) {
    AppendPlainTimeOf(out, time);
}

std::span<const Column<CarrierGeometry>> CarrierSummaryColumns() {
    return kSummary;
}

// JSON puts everything in one object, but CSV has one set of columns per answer. It takes the
// first layout that applies: time rows, then the check, then block positions. A row with both time
// rows and a check therefore writes only the time rows.
void AppendCarrierAnswer(std::string& out, Form form, const CarrierRow& row) {
    switch (form) {
        case Form::Json:
            AppendJsonLine(out, CarrierJsonColumns(), row);
            break;
        case Form::Csv:
            // With time options the CSV is the time rows: blocks, then
            // occasions.
            if (row.time && row.timeRows) {
                // Slots, blocks and occasions share these columns, so one Begin serves all three
                // lists. TDD slots come first, and a missing part adds no rows.
                const RowWriter<TimeRow> rows(form, TimeCsvColumns());
                rows.Begin(out);
                if (row.time->tdd) {
                    for (const TimeRow& r : SlotRows(*row.time->tdd)) {
                        rows.Line(out, r);
                    }
                }
                if (row.time->burst) {
                    for (const TimeRow& r : BlockRows(*row.time->burst)) {
                        rows.Line(out, r);
                    }
                }
                if (row.time->sib1) {
                    for (const TimeRow& r : OccasionRows(*row.time->sib1)) {
                        rows.Line(out, r);
                    }
                }
                break;
            }
            // The check form's CSV is the check: a row a value given.
            if (row.check && !row.check->items.empty()) {
                const RowWriter<CheckItem> check(form, kCheck);
                check.Begin(out);
                for (const CheckItem& c : row.check->items) {
                    check.Line(out, c);
                }
                break;
            }
            // AppendCsvCarrier writes no header itself, because the list of centres calls it once
            // per centre.
            AppendCsvHeader(out, CarrierCsvColumns());
            AppendCsvCarrier(out, row);
            break;
        case Form::Plain:
            AppendPlainCarrier(out, row);
            break;
    }
}

// Call once before the first AppendCarrierCentre. Only CSV has a header; for JSON and plain text
// this adds nothing.
void AppendCarrierCentresHeader(std::string& out, Form form) {
    if (form == Form::Csv) {
        AppendCsvHeader(out, CarrierCsvColumns());
    }
}

void AppendCarrierCentre(std::string& out, Form form, const CarrierGeometry& carrier) {
    // Filled by position, so the order of CarrierRow's members matters. The final true is its all
    // flag, which limits the CSV to one line.
    const CarrierRow row{&carrier, nullptr, nullptr, true};
    switch (form) {
        case Form::Json:
            AppendJsonLine(out, CarrierJsonColumns(), row);
            break;
        case Form::Csv:
            AppendCsvCarrier(out, row);
            break;
        case Form::Plain:
            // One short line a centre, where AppendCarrierAnswer would print the whole summary.
            AppendPlainLine(out, std::span<const G>(kCentrePlain), carrier);
            break;
    }
}

}  // namespace tessmark::writer
