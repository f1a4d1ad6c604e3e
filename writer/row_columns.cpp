// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/row_columns.h"

#include <utility>

#include "engine/common/number_text.h"
#include "writer/json_writer.h"

namespace tessmark::writer {

using classic::Carrier;
using classic::CarrierTexts;
using classic::SpacingValueText;

namespace {

// Gives the note cell of CalcColumns a string to refer to when the channel is a classic carrier
// and has no 3GPP row.
const std::string kNoNote;

using C = Column<ChannelRow>;

// Callers must have checked that `classic` is set; the cells below use that test to tell the two
// catalogues apart.
const Carrier& ClassicOf(const ChannelRow& r) {
    return *r.classic;
}

// Valid only for a classic carrier: ChannelRow::Of fills `texts` together with `classic` and
// leaves it empty for a 3GPP row.
const CarrierTexts& TextsOf(const ChannelRow& r) {
    return *r.texts;
}

// Without a classic carrier the 3GPP row is dereferenced unchecked, here and in the cells that
// follow. A ChannelRow with both pointers null, as an SSB hit carries, must therefore never reach
// them.
Value FormatOf(const ChannelRow& r) {
    return r.classic ? Ref(ClassicOf(r).band->format) : Ref(tgpp::FormatName(r.row->band->format));
}

Value BandOf(const ChannelRow& r) {
    return Ref(r.classic ? ClassicOf(r).band->band : r.row->band->name);
}

Value BoxOf(const ChannelRow& r) {
    // A box is either UL or DL in the output: every link value other than Uplink reads as DL.
    const bool uplink = r.classic ? ClassicOf(r).box == Link::Uplink : r.row->box == Link::Uplink;
    return Ref(uplink ? "UL" : "DL");
}

Value DlChan(const ChannelRow& r) {
    return r.classic ? Int(std::int64_t{ClassicOf(r).dlChan}) : Int(r.row->dlChan);
}

Value UlChan(const ChannelRow& r) {
    return r.classic ? Int(ClassicOf(r).ulChan) : Int(r.row->ulChan);
}

Value DlMhz(const ChannelRow& r) {
    return r.classic ? Mhz(ClassicOf(r).exact.dlHz) : Mhz(r.row->dlHz);
}

Value UlMhz(const ChannelRow& r) {
    return r.classic ? Mhz(ClassicOf(r).exact.ulHz) : Mhz(r.row->ulHz);
}

// A missing frequency gives Null, as the field applies to the row but has no value; Absent is kept
// for fields that do not apply to it.
Value ExactText(const std::optional<std::int64_t>& hz) {
    return hz ? Str(ExactMhzText(*hz)) : Null();
}

// A classic carrier shows the text prepared for the window, which need not equal the exact decimal
// of dl_mhz; a 3GPP row has no such text and writes the exact one.
Value DlText(const ChannelRow& r) {
    return r.classic ? Ref(TextsOf(r).readout.dlText) : ExactText(r.row->dlHz);
}

Value UlText(const ChannelRow& r) {
    return r.classic ? Ref(TextsOf(r).readout.ulText) : ExactText(r.row->ulHz);
}

Value Tdd(const ChannelRow& r) {
    return Bool(r.classic ? TextsOf(r).readout.tdd : r.row->tdd);
}

Value DuplexMhz(const ChannelRow& r) {
    return r.classic ? Mhz(ClassicOf(r).DuplexHz()) : Mhz(r.row->DuplexHz());
}

Value Tables(const ChannelRow& r) {
    return Ref(r.classic ? "classic" : "3gpp");
}

Value Rasters(const ChannelRow& r) {
    if (r.classic || r.row->band->format != tgpp::Format::Nr) {
        return Absent();
    }
    // Only the first rasterCount entries of the array are in use, so the span stops there.
    return IntList(
        std::span<const int>(r.row->rasters.data(), static_cast<std::size_t>(r.row->rasterCount)));
}

Value Additional(const ChannelRow& r) {
    if (r.classic || r.row->band->format != tgpp::Format::Utra) {
        return Absent();
    }
    return Bool(r.row->additional);
}

// A cell of the classic carriers only.
template <Value (*F)(const Carrier&, const CarrierTexts&)>
Value ClassicOnly(const ChannelRow& r) {
    // Turns a function of carrier and texts into a channel cell. The test comes first, so F can
    // rely on both being there, and a 3GPP row gets Absent.
    return r.classic ? F(ClassicOf(r), TextsOf(r)) : Absent();
}

Value Index(const Carrier& c, const CarrierTexts&) {
    return Int(std::int64_t{c.index});
}
Value SpacingKhz(const Carrier& c, const CarrierTexts&) {
    return Num(JsonNumber(c.spacingKhz));
}
Value SpacingText(const Carrier&, const CarrierTexts& t) {
    return Ref(t.spacingText);
}
Value DuplexText(const Carrier&, const CarrierTexts& t) {
    return Ref(t.readout.duplexText);
}

// ChannelColumns, FindColumns and CalcColumns all draw on this list in this order, so a column
// added here appears in all of them. SsbChannelField picks out "format", "band" and "tables" by
// name, so renaming one of these here alone would lose it for SSB hits.
const C kChannel[] = {
    {"format", FormatOf},
    {"band", BandOf},
    {"box", BoxOf},
    {"index", ClassicOnly<Index>},
    {"dl_chan", DlChan},
    {"ul_chan", UlChan},
    {"dl_mhz", DlMhz},
    {"ul_mhz", UlMhz},
    {"dl_text", DlText},
    {"ul_text", UlText},
    {"spacing_khz", ClassicOnly<SpacingKhz>},
    {"spacing_text", ClassicOnly<SpacingText>},
    {"duplex_text", ClassicOnly<DuplexText>},
    {"tdd", Tdd},
    {"duplex_mhz", DuplexMhz},
    {"tables", Tables},
    {"rasters_khz", Rasters},
    {"additional", Additional},
};

// The plain tables write what the window shows for a classic carrier and
// the exact decimals for a 3GPP row.
Value PlainSpacing(const Carrier& c, const CarrierTexts&) {
    return Str(SpacingValueText(c.spacingKhz, "."));
}
Value PlainDuplex(const Carrier&, const CarrierTexts& t) {
    // The prepared duplex text carries no unit, so it is added here; a TDD carrier shows the word
    // in place of a distance.
    return Str(t.readout.tdd ? "TDD" : t.readout.duplexText + " MHz");
}

const C kClassicDumpPlain[] = {
    {"FORMAT", FormatOf, 13},
    {"BAND", BandOf, 24},
    {"BOX", BoxOf, 4},
    {"INDEX", ClassicOnly<Index>, 6, true},
    {"DL_CHAN", DlChan, 8, true},
    {"UL_CHAN", UlChan, 8, true},
    {"DL_MHZ", DlText, 11, true},
    {"UL_MHZ", UlText, 11, true},
    {"SPACING", ClassicOnly<PlainSpacing>, 14, false, 2},
    {"DUPLEX", ClassicOnly<PlainDuplex>},
};

Value TgppDuplex(const ChannelRow& r) {
    const auto duplex = r.row->DuplexHz();
    // TDD is tested first, so its row never shows a distance; any other row without a duplex
    // distance shows a dash.
    return Str(r.row->tdd ? "TDD" : duplex ? ExactMhzText(*duplex) : "-");
}

Value TgppRaster(const ChannelRow& r) {
    // Rasters are joined by commas with one unit at the end: 15 and 30 give "15,30 kHz". A row
    // with no rasters falls through to the "additional" mark or an empty cell.
    if (r.row->rasterCount > 0) {
        std::string text;
        for (int i = 0; i < r.row->rasterCount; ++i) {
            text += (i ? "," : "") + std::to_string(r.row->rasters[static_cast<std::size_t>(i)]);
        }
        return Str(text + " kHz");
    }
    return Str(r.row->additional ? "additional" : "");
}

// For 3GPP rows only: several of these cells read `row` without testing for a classic carrier.
const C kTgppDumpPlain[] = {
    {"FORMAT", FormatOf, 13},
    {"BAND", BandOf, 24},
    {"BOX", BoxOf, 4},
    {"DL_CHAN", DlChan, 8, true},
    {"UL_CHAN", UlChan, 8, true},
    {"DL_MHZ", [](const ChannelRow& r) { return ExactText(r.row->dlHz); }, 11, true},
    {"UL_MHZ", [](const ChannelRow& r) { return ExactText(r.row->ulHz); }, 11, true},
    {"DL-UL_MHZ", TgppDuplex, 10, false, 2},
    {"RASTER", TgppRaster},
};

// --- search hits ---

using F = Column<FindRow>;

// Dereferences the hit, so a row that may stand for a query with no result needs its null test
// before this call.
bool IsSsb(const FindRow& r) {
    return r.hit->kind == HitKind::Ssb;
}

template <Value (*G)(const tgpp::SsbHit&)>
Value Ssb(const FindRow& r) {
    // The null test must stay on the left, because IsSsb reads the hit. G then runs only for an
    // SSB position, whose `ssb` it is handed.
    return r.hit != nullptr && IsSsb(r) ? G(*r.hit->ssb) : Absent();
}

Value LinkOf(const FindRow& r) {
    if (r.hit == nullptr) {
        return Absent();
    }
    return Ref(IsSsb(r) ? std::string_view("SSB") : LinkName(r.hit->link));
}

Value HitFormat(const FindRow& r) {
    // An SSB hit has an empty channel, so its format is given as a literal and FormatOf is not
    // called.
    return r.hit == nullptr ? Absent() : IsSsb(r) ? Ref("NR") : FormatOf(r.channel);
}

Value HitBand(const FindRow& r) {
    return r.hit == nullptr ? Absent() : Ref(r.hit->BandName());
}

Value OffsetKhz(const FindRow& r) {
    // hertz / 1000, exactly
    return r.hit == nullptr ? Absent() : Mhz(r.hit->offsetHz * 1000);
}

// After the channel fields, the offset and an SSB position's own fields.
const F kFindTail[] = {
    {"offset_khz", OffsetKhz},
    {"gscn", Ssb<[](const tgpp::SsbHit& s) { return Int(std::int64_t{s.gscn}); }>},
    {"ssb_mhz", Ssb<[](const tgpp::SsbHit& s) { return Mhz(s.ssbHz); }>},
    {"scs_khz", Ssb<[](const tgpp::SsbHit& s) { return Int(std::int64_t{s.scsKhz}); }>},
    {"pattern", Ssb<[](const tgpp::SsbHit& s) { return Str(std::string(1, s.pattern)); }>},
};

// An SSB position has no channel number, so its GSCN takes the DL_CHAN column and PlainNote says
// so at the end of the line. Like the other Plain cells it needs a hit; RowWriter::Miss keeps to
// that by writing only the query line in plain text.
Value PlainChan(const FindRow& r) {
    return IsSsb(r) ? Int(std::int64_t{r.hit->ssb->gscn}) : DlChan(r.channel);
}

Value PlainUlChan(const FindRow& r) {
    return IsSsb(r) ? Absent() : UlChan(r.channel);
}

Value PlainMhz(const FindRow& r, bool dl) {
    if (IsSsb(r)) {
        return dl ? Str(ExactMhzText(r.hit->ssb->ssbHz)) : Absent();
    }
    if (r.channel.classic) {
        return dl ? DlText(r.channel) : UlText(r.channel);
    }
    return ExactText(dl ? r.channel.row->dlHz : r.channel.row->ulHz);
}

Value PlainNote(const FindRow& r) {
    if (!IsSsb(r)) {
        return Str("");
    }
    const tgpp::SsbHit& s = *r.hit->ssb;
    // For example "GSCN, 30 kHz SCS, pattern C".
    return Str("GSCN, " + std::to_string(s.scsKhz) + " kHz SCS, pattern " +
               std::string(1, s.pattern));
}

}  // namespace

// The row keeps pointers to the hit and the query, so both must outlive it. For an SSB hit the
// channel stays empty, which is why the channel cells of a hit test IsSsb before they read it.
FindRow FindRow::Of(const Hit& h, const std::string* query) {
    FindRow r;
    r.hit = &h;
    r.query = query;
    if (h.kind == HitKind::Classic) {
        r.channel = ChannelRow::Of(*h.classic);
    } else if (h.kind == HitKind::Row) {
        r.channel = ChannelRow::Of(*h.row);
    }
    return r;
}

std::span<const Column<ChannelRow>> ChannelColumns() {
    return kChannel;
}

std::span<const Column<ChannelRow>> ClassicDumpPlainColumns() {
    return kClassicDumpPlain;
}

std::span<const Column<ChannelRow>> TgppDumpPlainColumns() {
    return kTgppDumpPlain;
}

namespace {

// The channel fields of a hit: those of its channel row, and of an SSB
// position only its format, band and catalogue.
Value SsbChannelField(std::string_view name, const tgpp::SsbHit& s) {
    // Matches the column names of kChannel; a name not listed here gives Absent.
    if (name == "format") {
        return Ref("NR");
    }
    if (name == "band") {
        return Ref(s.band->name);
    }
    return name == "tables" ? Ref("3gpp") : Absent();
}

// The index is a template argument, so every column of kChannel gets a function of its own that
// needs no captured state.
template <std::size_t I>
Value HitChannel(const FindRow& r) {
    if (r.hit == nullptr) {
        return Absent();
    }
    return IsSsb(r) ? SsbChannelField(kChannel[I].name, *r.hit->ssb) : kChannel[I].value(r.channel);
}

// The fold pushes the columns from left to right, keeping the order of kChannel. Only name and
// function are passed on, not widths or alignment.
template <std::size_t... I>
void AppendHitChannelColumns(std::vector<Column<FindRow>>& columns, std::index_sequence<I...>) {
    (columns.push_back({kChannel[I].name, HitChannel<I>}), ...);
}

}  // namespace

std::vector<Column<FindRow>> FindColumns(bool withQuery) {
    std::vector<F> columns;
    if (withQuery) {
        // Dereferences the query, so with `withQuery` every row must carry one, including a row
        // whose hit is null and whose `found` is false.
        columns.push_back({"query", [](const FindRow& r) { return Ref(*r.query); }});
        columns.push_back({"found", [](const FindRow& r) { return Bool(r.hit != nullptr); }});
    }
    columns.push_back({"link", LinkOf});
    AppendHitChannelColumns(columns, std::make_index_sequence<std::size(kChannel)>());
    columns.insert(columns.end(), std::begin(kFindTail), std::end(kFindTail));
    return columns;
}

std::vector<Column<FindRow>> FindPlainColumns(bool withOffset) {
    std::vector<F> columns = {
        {"FORMAT", HitFormat, 13},
        {"BAND", HitBand, 24},
        {"LINK", LinkOf, 4},
        {"DL_CHAN", PlainChan, 8, true},
        {"UL_CHAN", PlainUlChan, 8, true},
        {"DL_MHZ", [](const FindRow& r) { return PlainMhz(r, true); }, 11, true},
        {"UL_MHZ", [](const FindRow& r) { return PlainMhz(r, false); }, 11, true},
    };
    // The offset has to be pushed before the note, which is the nameless last column of the table.
    if (withOffset) {
        columns.push_back({"OFFSET_KHZ", OffsetKhz, 10, true, 2});
    }
    columns.push_back({"", PlainNote, 0, false, 2});
    return columns;
}

namespace {

// Channel column I, read through a calc row's channel.
template <std::size_t I>
Value ViaChannel(const CalcRow& r) {
    // A query without a channel yields Absent in every channel column, so its row keeps the same
    // set of columns.
    return r.channel ? kChannel[I].value(*r.channel) : Absent();
}

template <std::size_t... I>
void AppendChannelColumns(std::vector<Column<CalcRow>>& columns, std::index_sequence<I...>) {
    (columns.push_back({kChannel[I].name, ViaChannel<I>}), ...);
}

}  // namespace

std::vector<Column<CalcRow>> CalcColumns(bool withQuery) {
    using K = Column<CalcRow>;
    std::vector<K> columns;
    if (withQuery) {
        columns.push_back({"query", [](const CalcRow& r) { return Ref(*r.query); }});
        columns.push_back({"found", [](const CalcRow& r) { return Bool(r.channel != nullptr); }});
    }
    AppendChannelColumns(columns, std::make_index_sequence<std::size(kChannel)>());
    const K band[] = {
        {"valid",
         [](const CalcRow& r) {
             // A row with a channel needs either classic facts or a 3GPP band: without facts the
             // band is dereferenced unchecked.
             return !r.channel ? Absent()
                    : r.facts  ? Str(r.facts->validChanText)
                               : Str(tgpp::ValidText(*r.band));
         }},
        {"band_start",
         [](const CalcRow& r) {
             // Only classic bands bring facts, so a 3GPP channel leaves band_start and band_stop
             // absent.
             return r.channel && r.facts ? Str(GeneralText(r.facts->bandStartMhz, ".")) : Absent();
         }},
        {"band_stop",
         [](const CalcRow& r) {
             return r.channel && r.facts ? Str(GeneralText(r.facts->bandStopMhz, ".")) : Absent();
         }},
        {"note",
         [](const CalcRow& r) {
             if (!r.channel || !r.band) {
                 return Absent();
             }
             const std::string& row = r.channel->row ? r.channel->row->note : kNoNote;
             // The separator is written only when both parts have text: "a" and "b" give "a; b",
             // and "a" alone stays "a". With neither, the cell becomes Null.
             const std::string note =
                 row + (row.empty() || r.band->caveat.empty() ? "" : "; ") + r.band->caveat;
             return note.empty() ? Null() : Str(note);
         }},
    };
    columns.insert(columns.end(), std::begin(band), std::end(band));
    return columns;
}

}  // namespace tessmark::writer
