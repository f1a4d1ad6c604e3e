// SPDX-License-Identifier: GPL-3.0-or-later
// One channel as calc shows it for reading: a labelled line a field, the
// classic band's as the window shows them, a 3GPP row's in exact MHz. A
// line that does not apply to the catalogue is absent and left out.
#include "engine/common/number_text.h"
#include "writer/row_columns.h"

namespace tessmark::writer {

using classic::Carrier;
using classic::ReadoutTexts;
using classic::SpacingValueText;

namespace {

using S = Column<CalcRow>;

// Null means a 3GPP row, and the functions below use this to choose the catalogue. They then
// dereference Tgpp(r) untested, so a channel must have one of the two.
const Carrier* Classic(const CalcRow& r) {
    return r.channel->classic;
}

const tgpp::Row* Tgpp(const CalcRow& r) {
    return r.channel->row;
}

// An empty frequency is stated as "none" instead of leaving the line out: the line applies, but
// the channel has no such frequency.
Value MhzOrNone(const std::optional<std::int64_t>& hz) {
    return Str(hz ? ExactMhzText(*hz) + " MHz" : std::string("none"));
}

// Splits the summary two ways: when true, TddLine gives one frequency and LinkLine is absent for
// both links; when false, it is the reverse.
bool Tdd(const CalcRow& r) {
    return Classic(r) ? r.channel->texts->readout.tdd : Tgpp(r)->tdd;
}

Value BandLine(const CalcRow& r) {
    if (const Carrier* c = Classic(r)) {
        return Str(c->band->band + " (" + c->band->format + ")");
    }
    return Str(r.band->name + " (" + std::string(tgpp::FormatName(r.band->format)) + ", " +
               std::string(tgpp::DuplexName(r.band->duplex)) + ")");
}

// A classic channel without an uplink number is shown bare, with no "DL" before it. A 3GPP row
// names both links and puts "-" for a missing number.
Value ChannelLine(const CalcRow& r) {
    if (const Carrier* c = Classic(r)) {
        return Str(c->ulChan ? "DL " + ChannelText(c->dlChan) + " / UL " + ChannelText(*c->ulChan)
                             : ChannelText(c->dlChan));
    }
    const auto chan = [](const std::optional<std::int32_t>& n) {
        return n ? ChannelText(*n) : std::string("-");
    };
    return Str("DL " + chan(Tgpp(r)->dlChan) + " / UL " + chan(Tgpp(r)->ulChan));
}

Value TddLine(const CalcRow& r) {
    if (!Tdd(r)) {
        return Absent();
    }
    // The downlink fields hold the one frequency a TDD channel uses in both directions.
    return Classic(r) ? Str(r.channel->texts->readout.dlText + " MHz") : MhzOrNone(Tgpp(r)->dlHz);
}

Value LinkLine(const CalcRow& r, bool uplink) {
    if (Tdd(r)) {
        return Absent();
    }
    if (Classic(r)) {
        const ReadoutTexts& t = r.channel->texts->readout;
        return Str((uplink ? t.ulText : t.dlText) + " MHz");
    }
    return MhzOrNone(uplink ? Tgpp(r)->ulHz : Tgpp(r)->dlHz);
}

// Only the first rasterCount entries are read. Two entries of 15 and 30 give "15 kHz, 30 kHz".
Value RasterLine(const CalcRow& r) {
    const tgpp::Row* row = Tgpp(r);
    if (row == nullptr || row->rasterCount == 0) {
        return Absent();
    }
    std::string rasters;
    for (int i = 0; i < row->rasterCount; ++i) {
        rasters +=
            (i ? ", " : "") + std::to_string(row->rasters[static_cast<std::size_t>(i)]) + " kHz";
    }
    return Str(rasters);
}

// A classic TDD channel says "TDD" here, while a 3GPP one leaves the line out, as does a 3GPP row
// with no distance to give.
Value DuplexLine(const CalcRow& r) {
    if (Classic(r)) {
        const ReadoutTexts& t = r.channel->texts->readout;
        return Str(t.tdd ? "TDD" : t.duplexText + " MHz");
    }
    const auto duplex = Tgpp(r)->DuplexHz();
    return duplex && !Tgpp(r)->tdd ? Str(ExactMhzText(*duplex) + " MHz") : Absent();
}

// Callers pass null for a catalogue that has no such note, so null and empty text both drop the
// line.
Value NoteOrAbsent(const std::string* note) {
    return note != nullptr && !note->empty() ? Ref(*note) : Absent();
}

// Lines appear in this order. The two "Note:" entries are separate, the row's and the band's, so a
// 3GPP channel may show both.
const S kCalcSummary[] = {
    {"Band:", BandLine},
    {"Valid channels:",
     [](const CalcRow& r) {
         return Classic(r) ? Ref(r.facts->validChanText) : Str(tgpp::ValidText(*r.band));
     }},
    {"Band edges:",
     [](const CalcRow& r) {
         return Classic(r) ? Str(GeneralText(r.facts->bandStartMhz, ".") + " - " +
                                 GeneralText(r.facts->bandStopMhz, ".") + " MHz")
                           : Absent();
     }},
    {"Channel:", ChannelLine},
    {"TDD frequency:", TddLine},
    {"Downlink (DL):", [](const CalcRow& r) { return LinkLine(r, false); }},
    {"Uplink (UL):", [](const CalcRow& r) { return LinkLine(r, true); }},
    {"Spacing:",
     [](const CalcRow& r) {
         return Classic(r) ? Str(SpacingValueText(Classic(r)->spacingKhz, ".")) : Absent();
     }},
    {"Channel raster:", RasterLine},
    {"Channel kind:",
     [](const CalcRow& r) {
         // The classic test must come first: it keeps r.band and Tgpp(r) from being dereferenced
         // for a classic channel.
         if (Classic(r) || r.band->format != tgpp::Format::Utra) {
             return Absent();
         }
         return Ref(Tgpp(r)->additional ? "additional" : "general");
     }},
    {"Duplex distance:", DuplexLine},
    {"Note:", [](const CalcRow& r) { return NoteOrAbsent(Tgpp(r) ? &Tgpp(r)->note : nullptr); }},
    {"Note:", [](const CalcRow& r) { return NoteOrAbsent(r.band ? &r.band->caveat : nullptr); }},
};

}  // namespace

std::span<const Column<CalcRow>> CalcSummaryColumns() {
    return kCalcSummary;
}

}  // namespace tessmark::writer
