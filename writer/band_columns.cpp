// SPDX-License-Identifier: GPL-3.0-or-later
// The columns of a band of either catalogue: its format, name, edges,
// entries or duplex and valid channels, as `bands` writes them.
#include "engine/common/number_text.h"
#include "writer/row_columns.h"

namespace tessmark::writer {

namespace {

using B = Column<BandRow>;

// A row comes from one catalogue: classic decides, and when it is null tgpp is dereferenced
// untested, so one of them must be set.
Value BandFormat(const BandRow& r) {
    return r.classic ? Ref(r.classic->format) : Ref(tgpp::FormatName(r.tgpp->format));
}
Value BandName(const BandRow& r) {
    return Ref(r.classic ? r.classic->band : r.tgpp->name);
}
// The classic text is ready in facts, which must therefore be set along with classic; the 3GPP
// text is worked out from the band.
Value BandValid(const BandRow& r) {
    return Str(r.classic ? r.facts->validChanText : tgpp::ValidText(*r.tgpp));
}
// G is a template argument, so each instance is a plain function that fits the column table. G
// runs only for a classic row, which is why the getters it wraps can use facts without a test.
template <Value (*G)(const BandRow&)>
Value ClassicBand(const BandRow& r) {
    return r.classic ? G(r) : Absent();
}
// The same guard for getters that dereference tgpp.
template <Value (*G)(const BandRow&)>
Value TgppBand(const BandRow& r) {
    return r.tgpp ? G(r) : Absent();
}
Value BandStart(const BandRow& r) {
    return Str(GeneralText(r.facts->bandStartMhz, "."));
}
Value BandStop(const BandRow& r) {
    return Str(GeneralText(r.facts->bandStopMhz, "."));
}
Value Entries(const BandRow& r) {
    return Int(static_cast<std::int64_t>(r.facts->entries));
}
Value Duplex(const BandRow& r) {
    return Str(std::string(tgpp::DuplexName(r.tgpp->duplex)));
}
// Edge<true, false> is the downlink's high edge. A link the band lacks gives Null, whereas a
// classic row gives Absent through TgppBand.
template <bool Dl, bool Low>
Value Edge(const BandRow& r) {
    const tgpp::LinkPlan& p = Dl ? r.tgpp->dl : r.tgpp->ul;
    return p.present ? Num(ExactMhzText(Low ? p.lowHz : p.highHz)) : Null();
}
Value Note(const BandRow& r) {
    return r.tgpp->caveat.empty() ? Null() : Str(r.tgpp->caveat);
}

// Rows of both catalogues share this table, so a getter that needs one catalogue must go through
// its wrapper.
const B kBand[] = {
    {"format", BandFormat},
    {"band", BandName},
    {"valid", BandValid},
    {"band_start", ClassicBand<BandStart>},
    {"band_stop", ClassicBand<BandStop>},
    {"entries", ClassicBand<Entries>},
    {"tables", [](const BandRow& r) { return Ref(r.classic ? "classic" : "3gpp"); }},
    {"duplex", TgppBand<Duplex>},
    {"dl_low_mhz", TgppBand<Edge<true, true>>},
    {"dl_high_mhz", TgppBand<Edge<true, false>>},
    {"ul_low_mhz", TgppBand<Edge<false, true>>},
    {"ul_high_mhz", TgppBand<Edge<false, false>>},
    {"note", TgppBand<Note>},
};

// The getters stand here without ClassicBand, so only classic rows may be written with these
// columns.
const B kClassicBandPlain[] = {
    {"FORMAT", BandFormat}, {"BAND", BandName},   {"START", BandStart},
    {"STOP", BandStop},     {"ENTRIES", Entries}, {"VALID CHANNELS", BandValid},
};

Value Edges(const tgpp::LinkPlan& p) {
    return Str(p.present ? ExactMhzText(p.lowHz) + "-" + ExactMhzText(p.highHz) : "-");
}

}  // namespace

std::span<const Column<BandRow>> BandColumns() {
    return kBand;
}

std::span<const Column<BandRow>> ClassicBandPlainColumns() {
    return kClassicBandPlain;
}

std::span<const Column<BandRow>> TgppBandPlainColumns() {
    static const B columns[] = {
        {"FORMAT", BandFormat},
        {"BAND",
         [](const BandRow& r) {
             // A note number of 0 means no mark; a band named "n7" with note 2 reads "n7 [2]".
             return Str(r.tgpp->name + (r.note ? " [" + std::to_string(r.note) + "]" : ""));
         }},
        {"DUPLEX", TgppBand<Duplex>},
        {"DL MHZ", [](const BandRow& r) { return Edges(r.tgpp->dl); }},
        {"UL MHZ", [](const BandRow& r) { return Edges(r.tgpp->ul); }},
        {"VALID CHANNELS", BandValid},
    };
    return columns;
}

}  // namespace tessmark::writer
