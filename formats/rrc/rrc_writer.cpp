// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/rrc/rrc_writer.h"

namespace tessmark::formats {

// The row kind is written through the writer's column lists.
using namespace writer;

namespace {

using tgpp::CarrierGeometry;

// A row needs its carrier set before a carrier column runs, as it is dereferenced here untested;
// ssb, coreset0 and time may be null, and the columns that use them test for that.
const CarrierGeometry& G(const RrcRow& r) {
    return *r.carrier;
}
// Splits the carrier columns in two: the NR names are written when this holds, dl-CarrierFreq,
// dl-Bandwidth and their uplink twins when it does not. The carrier's band has to be set.
bool Nr(const RrcRow& r) {
    return G(r).band->format == tgpp::Format::Nr;
}
// The NR carrier on its own link, and an FDD band's uplink partner.
bool NrOwn(const RrcRow& r) {
    return Nr(r) && G(r).link != Link::Uplink;
}
// Holds for an uplink carrier itself, and for another one only when its pair has a point A;
// without either, no frequencyInfoUL line is written.
bool NrUplink(const RrcRow& r) {
    return Nr(r) && (G(r).link == Link::Uplink || (G(r).pair && G(r).pair->pointAArfcn));
}
// Presence decides, not the number, so a value of 0 that is present is written as 0. The caller
// works out n before this runs, which is why the columns pass value_or(0) beside their test.
Value IntOr(bool present, std::int64_t n) {
    return present ? Int(n) : Absent();
}
// The text is also built before the test, so a column must not reach through a null pointer to
// make it; ssbSubcarrierSpacing passes "" when there is no block.
Value Word(bool present, std::string text) {
    return present ? Str(std::move(text)) : Absent();
}
// SubcarrierSpacing ::= ENUMERATED {kHz15, kHz30, kHz60, kHz120, ...}
std::string Scs(int khz) {
    return "kHz" + std::to_string(khz);
}
// The uplink's point A: the carrier's own when it is an uplink one, else
// its pair's.
std::optional<std::int32_t> UplinkPointA(const RrcRow& r) {
    return G(r).link == Link::Uplink ? G(r).pointAArfcn
                                     : (G(r).pair ? G(r).pair->pointAArfcn : std::nullopt);
}
// E-UTRA's dl-Bandwidth and ul-Bandwidth name the resource blocks: n6 to
// n100.
std::string EutraBandwidth(const RrcRow& r) {
    return "n" + std::to_string(G(r).nRb);
}
// The E-UTRA downlink and uplink EARFCN, whichever link the carrier is on.
std::optional<std::int32_t> EutraChannel(const RrcRow& r, bool uplink) {
    // True when the carrier's link is the one asked for, and for TDD in both directions. A
    // downlink carrier asked for its uplink gives false == true, so the pair's channel is used; a
    // TDD carrier answers for the downlink alone, which leaves out both ul- lines.
    const bool own = (G(r).link == Link::Uplink) == uplink || G(r).link == Link::Tdd;
    if (own) {
        return uplink && G(r).link == Link::Tdd ? std::nullopt : G(r).channel;
    }
    return G(r).pair ? std::optional<std::int32_t>(G(r).pair->channel) : std::nullopt;
}

// TDD-UL-DL-Pattern's dl-UL-TransmissionPeriodicity: ms0p5 ... ms10.
std::string PeriodWord(std::int32_t periodUs) {
    // An enumerated name cannot hold a point, so a text of "2.5" becomes "ms2p5".
    std::string ms = timing::PeriodMsText(periodUs);
    for (char& c : ms) {
        c = c == '.' ? 'p' : c;
    }
    return "ms" + ms;
}

// The -v1530 periodicities, 3 and 4 ms, which the base field cannot hold.
bool V1530(std::int32_t periodUs) {
    return periodUs == 3000 || periodUs == 4000;
}

// Null when the row has no time, no TDD configuration or, for any `which` but 1, no second
// pattern; the pattern columns turn that into an absent value. The pointer looks into the row's
// request and lasts no longer than it.
const timing::TddPattern* Pattern(const RrcRow& r, int which) {
    if (r.time == nullptr || !r.time->tdd) {
        return nullptr;
    }
    return which == 1 ? &r.time->tdd->pattern1
                      : (r.time->tdd->pattern2 ? &*r.time->tdd->pattern2 : nullptr);
}

template <int Which>
Value Periodicity(const RrcRow& r) {
    const timing::TddPattern* p = Pattern(r, Which);
    // A period of 3000 us gives ms2p5 here and its own word in PeriodicityV1530. Both test V1530,
    // so a change to that set moves the two columns together and the base field keeps its
    // override.
    return p ? Str(V1530(p->periodUs) ? "ms2p5" : PeriodWord(p->periodUs)) : Absent();
}
template <int Which>
Value PeriodicityV1530(const RrcRow& r) {
    const timing::TddPattern* p = Pattern(r, Which);
    return p && V1530(p->periodUs) ? Str(PeriodWord(p->periodUs)) : Absent();
}
// The count is picked by a member pointer in the template arguments, so one body serves the four
// slot and symbol counts of either pattern.
template <int Which, int timing::TddPattern::*Field>
Value PatternField(const RrcRow& r) {
    const timing::TddPattern* p = Pattern(r, Which);
    return p ? Int(std::int64_t{p->*Field}) : Absent();
}

// ssb-PositionsInBurst: the bits given, else every block of the chosen
// one's L_max; its choice is named by its length.
std::optional<std::string> Bitmap(const RrcRow& r) {
    // Without time no bitmap is written even if a block is chosen, unlike BlocksSent, which then
    // still falls back on the block.
    if (r.time == nullptr) {
        return std::nullopt;
    }
    std::vector<bool> bits;
    // A list that is given but empty is not replaced by L_max: it stays empty and ends as no
    // bitmap below.
    if (r.time->sent) {
        bits = *r.time->sent;
    } else if (r.ssb != nullptr && r.ssb->lMax) {
        bits.assign(static_cast<std::size_t>(*r.ssb->lMax), true);
    }
    if (bits.empty()) {
        return std::nullopt;
    }
    std::string text;
    // The first element becomes the leftmost character, so an L_max of 4 with nothing given reads
    // "1111".
    for (const bool b : bits) {
        text += b ? '1' : '0';
    }
    return text;
}
// The three bitmap columns ask for lengths 4, 8 and 64, so at most one of them is written: 8 bits
// fill mediumBitmap and leave the other two out. Any other length writes none.
template <std::size_t Bits>
Value BitmapOf(const RrcRow& r) {
    const auto text = Bitmap(r);
    return text && text->size() == Bits ? Str(*text) : Absent();
}

using R = Column<RrcRow>;
using P = timing::TddPattern;
// RrcColumns and RrcConfiguration share this table, so a name added here reaches both. Each entry
// decides by itself when its value is absent.
const R kRrc[] = {
    // The band, which FrequencyInfoDL lists beside point A.
    {"frequencyBandList", [](const RrcRow& r) { return IntOr(NrOwn(r), G(r).band->number); }},
    {"absoluteFrequencyPointA",
     [](const RrcRow& r) {
         return IntOr(NrOwn(r) && G(r).pointAArfcn, G(r).pointAArfcn.value_or(0));
     }},
    {"carrierBandwidth", [](const RrcRow& r) { return IntOr(NrOwn(r), G(r).nRb); }},
    {"offsetToCarrier", [](const RrcRow& r) { return IntOr(NrOwn(r), G(r).offsetToCarrier); }},
    {"subcarrierSpacing", [](const RrcRow& r) { return Word(NrOwn(r), Scs(G(r).scsKhz)); }},
    // SubCarrierSpacingCommon ::= ENUMERATED {scs15or60, scs30or120}
    {"subCarrierSpacingCommon",
     [](const RrcRow& r) {
         // Any spacing other than 15 or 60 takes the second word, not just 30 and 120.
         const bool low = G(r).scsCommonKhz == 15 || G(r).scsCommonKhz == 60;
         return Word(NrOwn(r), low ? "scs15or60" : "scs30or120");
     }},
    {"absoluteFrequencySSB",
     [](const RrcRow& r) {
         return IntOr(r.ssb != nullptr && r.ssb->ssbArfcn, r.ssb ? r.ssb->ssbArfcn.value_or(0) : 0);
     }},
    {"ssbSubcarrierSpacing",
     [](const RrcRow& r) { return Word(r.ssb != nullptr, r.ssb ? Scs(r.ssb->ssbScsKhz) : ""); }},
    {"offsetToPointA",
     [](const RrcRow& r) {
         return IntOr(r.ssb != nullptr && r.ssb->offsetToPointA,
                      r.ssb ? r.ssb->offsetToPointA.value_or(0) : 0);
     }},
    {"k_SSB",
     [](const RrcRow& r) {
         return IntOr(r.ssb != nullptr && r.ssb->kSsb, r.ssb ? r.ssb->kSsb.value_or(0) : 0);
     }},
    // The MIB's ssb-SubcarrierOffset holds k_SSB's four low bits; the fifth
    // (FR1, k_SSB 16 to 23) travels in the PBCH payload.
    {"ssb-SubcarrierOffset",
     [](const RrcRow& r) {
         // A k_SSB of 18 (binary 10010) gives 2 here, while the k_SSB line keeps 18.
         return IntOr(r.ssb != nullptr && r.ssb->kSsb, r.ssb ? r.ssb->kSsb.value_or(0) & 15 : 0);
     }},
    {"controlResourceSetZero",
     [](const RrcRow& r) {
         // This is the chosen row's index; the pdcch-ConfigSIB1 line takes the request's instead,
         // and Coreset0Index ranks the two.
         return IntOr(r.coreset0 != nullptr, r.coreset0 ? r.coreset0->row->index : 0);
     }},
    {"frequencyInfoUL.absoluteFrequencyPointA",
     [](const RrcRow& r) {
         // An uplink carrier without a point A loses this line alone, as the other frequencyInfoUL
         // lines do not depend on it.
         const auto a = UplinkPointA(r);
         return IntOr(NrUplink(r) && a, a.value_or(0));
     }},
    {"frequencyInfoUL.carrierBandwidth",
     [](const RrcRow& r) { return IntOr(NrUplink(r), G(r).nRb); }},
    {"frequencyInfoUL.offsetToCarrier",
     [](const RrcRow& r) {
         // The row's offset belongs to its own carrier, so it is used only when that is the uplink
         // one; for a pair, 0 is written.
         return IntOr(NrUplink(r), G(r).link == Link::Uplink ? G(r).offsetToCarrier : 0);
     }},
    {"frequencyInfoUL.subcarrierSpacing",
     [](const RrcRow& r) { return Word(NrUplink(r), Scs(G(r).scsKhz)); }},
    {"dl-CarrierFreq",
     [](const RrcRow& r) {
         const auto n = EutraChannel(r, false);
         return IntOr(!Nr(r) && n, n.value_or(0));
     }},
    {"dl-Bandwidth",
     [](const RrcRow& r) { return Word(!Nr(r) && EutraChannel(r, false), EutraBandwidth(r)); }},
    {"ul-CarrierFreq",
     [](const RrcRow& r) {
         const auto n = EutraChannel(r, true);
         return IntOr(!Nr(r) && n, n.value_or(0));
     }},
    {"ul-Bandwidth",
     [](const RrcRow& r) { return Word(!Nr(r) && EutraChannel(r, true), EutraBandwidth(r)); }},
    {"tdd-UL-DL-ConfigurationCommon.referenceSubcarrierSpacing",
     [](const RrcRow& r) {
         // The TDD configuration's own spacing, which is read apart from the carrier's.
         return r.time && r.time->tdd ? Str(Scs(r.time->tdd->scsKhz)) : Absent();
     }},
    {"tdd-UL-DL-ConfigurationCommon.pattern1.dl-UL-TransmissionPeriodicity", Periodicity<1>},
    {"tdd-UL-DL-ConfigurationCommon.pattern1.nrofDownlinkSlots", PatternField<1, &P::dlSlots>},
    {"tdd-UL-DL-ConfigurationCommon.pattern1.nrofDownlinkSymbols", PatternField<1, &P::dlSymbols>},
    {"tdd-UL-DL-ConfigurationCommon.pattern1.nrofUplinkSlots", PatternField<1, &P::ulSlots>},
    {"tdd-UL-DL-ConfigurationCommon.pattern1.nrofUplinkSymbols", PatternField<1, &P::ulSymbols>},
    {"tdd-UL-DL-ConfigurationCommon.pattern1.dl-UL-TransmissionPeriodicity-v1530",
     PeriodicityV1530<1>},
    {"tdd-UL-DL-ConfigurationCommon.pattern2.dl-UL-TransmissionPeriodicity", Periodicity<2>},
    {"tdd-UL-DL-ConfigurationCommon.pattern2.nrofDownlinkSlots", PatternField<2, &P::dlSlots>},
    {"tdd-UL-DL-ConfigurationCommon.pattern2.nrofDownlinkSymbols", PatternField<2, &P::dlSymbols>},
    {"tdd-UL-DL-ConfigurationCommon.pattern2.nrofUplinkSlots", PatternField<2, &P::ulSlots>},
    {"tdd-UL-DL-ConfigurationCommon.pattern2.nrofUplinkSymbols", PatternField<2, &P::ulSymbols>},
    {"tdd-UL-DL-ConfigurationCommon.pattern2.dl-UL-TransmissionPeriodicity-v1530",
     PeriodicityV1530<2>},
    {"ssb-PositionsInBurst.shortBitmap", BitmapOf<4>},
    {"ssb-PositionsInBurst.mediumBitmap", BitmapOf<8>},
    {"ssb-PositionsInBurst.longBitmap", BitmapOf<64>},
    // SSB-periodicityServingCell ::= ENUMERATED {ms5, ms10, ms20, ms40, ms80, ms160}
    {"ssb-periodicityServingCell",
     [](const RrcRow& r) {
         return r.time ? Str("ms" + std::to_string(r.time->periodMs)) : Absent();
     }},
    {"pdcch-ConfigSIB1.controlResourceSetZero",
     [](const RrcRow& r) {
         // Needs searchSpaceZero as well, so a request with coreset0 alone writes nothing here.
         return r.time && r.time->searchSpaceZero && r.time->coreset0
                    ? Int(std::int64_t{*r.time->coreset0})
                    : Absent();
     }},
    {"pdcch-ConfigSIB1.searchSpaceZero",
     [](const RrcRow& r) {
         return r.time && r.time->searchSpaceZero ? Int(std::int64_t{*r.time->searchSpaceZero})
                                                  : Absent();
     }},
};

}  // namespace

// The span looks at a table that lives as long as the program, so a caller may keep it.
std::span<const Column<RrcRow>> RrcColumns() {
    return kRrc;
}

std::string RrcConfiguration(const RrcRow& row) {
    std::string out;
    AppendNameValueLines(out, RrcColumns(), row);
    return out;
}

// The request's index wins even when a row was chosen. Index 0 is a real row, hence -1 for none.
int Coreset0Index(const RrcRow& r) {
    if (r.time != nullptr && r.time->coreset0) {
        return *r.time->coreset0;
    }
    return r.coreset0 != nullptr ? r.coreset0->row->index : -1;
}

// A given list is returned as it is, even when empty; the L_max fallback applies only when none
// was given, so an L_max of 8 then yields eight true bits.
std::vector<bool> BlocksSent(const RrcRow& r) {
    if (r.time != nullptr && r.time->sent) {
        return *r.time->sent;
    }
    if (r.ssb != nullptr && r.ssb->lMax) {
        return std::vector<bool>(static_cast<std::size_t>(*r.ssb->lMax), true);
    }
    return {};
}

}  // namespace tessmark::formats
