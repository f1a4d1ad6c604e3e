// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/tdd_columns.h"

#include "engine/common/number_text.h"
#include "writer/time_columns.h"

namespace tessmark::writer {

namespace {

using timing::LteTddLayout;
using timing::NrTddLayout;
using timing::TddSlot;

// A count over 20 ms, where the period divides it.
Value In20ms(const NrTddLayout& l, int perPeriod) {
    // Widened to 64 bits before the multiplication. With 4 periods in 20 ms, 100 symbols a period
    // become 400; without a whole number of periods the cell is Null().
    return l.periodsIn20ms ? Int(std::int64_t{perPeriod} * *l.periodsIn20ms) : Null();
}

Value Share(const NrTddLayout& l) {
    // Thousandths times 1,000 are passed off as hertz, so that the exact MHz text gives the
    // decimal fraction: 743 becomes 743,000 Hz, written 0.743. The plain summary does the same.
    const auto share = l.DlShareThousandths();
    return share ? Num(ExactMhzText(std::int64_t{*share} * 1000)) : Null();
}

using N = Column<NrTddLayout>;

// The JSON object's fields in their order, shared by AppendNrTddAnswer and NrTddJsonObject, so a
// change here shows in both. The slots are nested through SlotColumns and SlotRows. `caveat` is
// Null() for NR whatever the layout, while kLte fills the field of that name.
const N kNr[] = {
    {"scs_khz", [](const NrTddLayout& l) { return Int(std::int64_t{l.config.scsKhz}); }},
    {"period_ms",
     [](const NrTddLayout& l) { return Num(timing::PeriodMsText(l.config.pattern1.periodUs)); }},
    {"period2_ms",
     [](const NrTddLayout& l) {
         // Tested before it is dereferenced: the second pattern is optional.
         return l.config.pattern2 ? Num(timing::PeriodMsText(l.config.pattern2->periodUs)) : Null();
     }},
    {"pattern", [](const NrTddLayout& l) { return Str(l.Letters()); }},
    {"slots", [](const NrTddLayout& l) { return Json(JsonArray(SlotColumns(), SlotRows(l))); }},
    {"dl_symbols", [](const NrTddLayout& l) { return Int(std::int64_t{l.dlSymbols}); }},
    {"flexible_symbols", [](const NrTddLayout& l) { return Int(std::int64_t{l.flexibleSymbols}); }},
    {"ul_symbols", [](const NrTddLayout& l) { return Int(std::int64_t{l.ulSymbols}); }},
    {"dl_symbols_20ms", [](const NrTddLayout& l) { return In20ms(l, l.dlSymbols); }},
    {"flexible_symbols_20ms", [](const NrTddLayout& l) { return In20ms(l, l.flexibleSymbols); }},
    {"ul_symbols_20ms", [](const NrTddLayout& l) { return In20ms(l, l.ulSymbols); }},
    {"dl_share", Share},
    {"valid", [](const NrTddLayout& l) { return Bool(l.Valid()); }},
    {"faults", [](const NrTddLayout& l) { return Texts(l.faults); }},
    {"caveat", [](const NrTddLayout&) { return Null(); }},
};

// The summary to read: the patterns first, then the slots of kind 'S', then the symbol totals and
// the verdict. Values the layout lacks drop their line or their brackets, where the JSON has
// Null().
void AppendPlainNr(std::string& out, const NrTddLayout& l) {
    const auto line = [&out](std::string_view label, const std::string& value) {
        AppendLabelled(out, label, value);
    };
    line("Reference SCS:", std::to_string(l.config.scsKhz) + " kHz");
    // One string holds the letters of both patterns, one a slot, and `start` marks where the
    // current pattern's begin. With 5 and 3 slots, the first takes letters 0 to 4 and the second 5
    // to 7.
    const std::string letters = l.Letters();
    std::size_t start = 0;
    for (std::size_t p = 0; p < l.patternSlots.size(); ++p) {
        // An entry after the first reads pattern2 unchecked, so patternSlots may hold a second one
        // only where the config has a second pattern.
        const timing::TddPattern& pattern = p == 0 ? l.config.pattern1 : *l.config.pattern2;
        const auto slots = static_cast<std::size_t>(l.patternSlots[p]);
        // A count of 0 stands for a period that holds no whole number of slots; then no letters
        // are cut out and `start` stays where it is.
        line(p == 0 ? "Pattern1:" : "Pattern2:",
             timing::PeriodMsText(pattern.periodUs) + " ms" +
                 (slots == 0
                      ? ", no whole number of slots"
                      : ", " + std::to_string(slots) + " slots: " + letters.substr(start, slots)));
        start += slots;
    }
    for (std::size_t i = 0; i < l.slotLayout.size(); ++i) {
        const TddSlot& s = l.slotLayout[i];
        // Only these slots are spelled out in symbols; the others show just as their letter in the
        // pattern lines. The number printed is the position in slotLayout, the same as `index` in
        // SlotRows, and it runs on through both patterns.
        if (s.kind == 'S') {
            line("Slot " + std::to_string(i) + ":", std::to_string(s.dl) + " downlink, " +
                                                        std::to_string(s.flexible) + " flexible, " +
                                                        std::to_string(s.ul) + " uplink symbols");
        }
    }
    // The total is the sum of the three kinds, so the parts always add up to it: 100, 10 and 30
    // are shown "of 140".
    const int total = l.dlSymbols + l.flexibleSymbols + l.ulSymbols;
    std::string symbols = std::to_string(l.dlSymbols) + " downlink, " +
                          std::to_string(l.flexibleSymbols) + " flexible, " +
                          std::to_string(l.ulSymbols) + " uplink of " + std::to_string(total);
    if (const auto share = l.DlShareThousandths()) {
        symbols += " (downlink share " + ExactMhzText(std::int64_t{*share} * 1000) + ")";
    }
    line("Symbols:", symbols);
    // The same scaling as In20ms, but the whole line is left out where the JSON cells would be
    // Null().
    if (l.periodsIn20ms) {
        const int n = *l.periodsIn20ms;
        line("In 20 ms:", std::to_string(l.dlSymbols * n) + " downlink, " +
                              std::to_string(l.flexibleSymbols * n) + " flexible, " +
                              std::to_string(l.ulSymbols * n) + " uplink");
    }
    line("Valid:", l.Valid() ? "yes" : "no");  // the faults go to standard error
}

using L = Column<LteTddLayout>;

// The member pointer says which count to read, so one test for a missing special subframe serves
// both DwPTS and UpPTS. The guard period's count is optional itself and has its own column code.
Value Special(const LteTddLayout& l, int timing::LteSpecialSubframe::*field) {
    return l.special ? Int(std::int64_t{(*l.special).*field}) : Null();
}

// The same for the lengths in T_s, whose fields are std::int32_t; here the guard period needs no
// case of its own.
Value SpecialTs(const LteTddLayout& l, std::int32_t timing::LteSpecialSubframe::*field) {
    return l.special ? Int(std::int64_t{(*l.special).*field}) : Null();
}

// One table for both JSON and CSV, so its order is the order of the object's fields and of the CSV
// columns alike. Without a special subframe the columns stay and their cells are Null().
const L kLte[] = {
    {"subframe_assignment",
     [](const LteTddLayout& l) { return Int(std::int64_t{l.config.subframeAssignment}); }},
    {"special_subframe",
     [](const LteTddLayout& l) { return Int(std::int64_t{l.config.specialSubframe}); }},
    {"cp", [](const LteTddLayout& l) { return Ref(l.config.dlExtended ? "extended" : "normal"); }},
    {"ul_cp",
     [](const LteTddLayout& l) { return Ref(l.config.ulExtended ? "extended" : "normal"); }},
    {"srs_uppts_add",
     [](const LteTddLayout& l) { return Int(std::int64_t{l.config.srsUpPtsAdd}); }},
    {"pattern", [](const LteTddLayout& l) { return Ref(l.pattern); }},
    {"switch_ms", [](const LteTddLayout& l) { return Int(std::int64_t{l.switchMs}); }},
    {"dwpts_symbols",
     [](const LteTddLayout& l) { return Special(l, &timing::LteSpecialSubframe::dwptsSymbols); }},
    {"gp_symbols",
     [](const LteTddLayout& l) {
         // Two things can be missing, tested from the outside in: the special subframe, then its
         // symbol count, which mixed prefixes leave without a value. gp_ts still gives the length
         // then.
         return l.special && l.special->gpSymbols ? Int(std::int64_t{*l.special->gpSymbols})
                                                  : Null();
     }},
    {"uppts_symbols",
     [](const LteTddLayout& l) { return Special(l, &timing::LteSpecialSubframe::upptsSymbols); }},
    {"dwpts_ts",
     [](const LteTddLayout& l) { return SpecialTs(l, &timing::LteSpecialSubframe::dwptsTs); }},
    {"gp_ts",
     [](const LteTddLayout& l) { return SpecialTs(l, &timing::LteSpecialSubframe::gpTs); }},
    {"uppts_ts",
     [](const LteTddLayout& l) { return SpecialTs(l, &timing::LteSpecialSubframe::upptsTs); }},
    {"valid", [](const LteTddLayout& l) { return Bool(l.Valid()); }},
    {"faults", [](const LteTddLayout& l) { return Texts(l.faults); }},
    {"caveat", [](const LteTddLayout& l) { return l.caveat.empty() ? Null() : Ref(l.caveat); }},
};

// The special subframe's parts, each in symbols and T_s.
std::string Part(int symbols, std::int32_t ts) {
    // Part(3, 6592) gives "3 symbols (6592 T_s)".
    return std::to_string(symbols) + " symbols (" + std::to_string(ts) + " T_s)";
}

void AppendPlainLte(std::string& out, const LteTddLayout& l) {
    const auto line = [&out](std::string_view label, const std::string& value) {
        AppendLabelled(out, label, value);
    };
    const auto cp = [](bool extended) { return std::string(extended ? "extended" : "normal"); };
    line("Subframes:", l.pattern + " (subframeAssignment " +
                           std::to_string(l.config.subframeAssignment) + ", " +
                           std::to_string(l.switchMs) + " ms switch point)");
    line("Special subframe:", std::to_string(l.config.specialSubframe) + ", " +
                                  cp(l.config.dlExtended) + " downlink and " +
                                  cp(l.config.ulExtended) + " uplink prefix, srs-UpPtsAdd " +
                                  std::to_string(l.config.srsUpPtsAdd));
    // Without a special subframe the three lines of its parts are left out together.
    if (l.special) {
        const timing::LteSpecialSubframe& s = *l.special;
        line("DwPTS:", Part(s.dwptsSymbols, s.dwptsTs));
        // Not through Part, as the symbol count may be missing. Both choices end in an open
        // bracket, which the T_s text after them closes: "3 symbols (6592 T_s)" or "no symbol
        // count with mixed prefixes (6592 T_s)".
        line("Guard period:", (s.gpSymbols ? std::to_string(*s.gpSymbols) + " symbols ("
                                           : std::string("no symbol count with mixed prefixes (")) +
                                  std::to_string(s.gpTs) + " T_s)");
        line("UpPTS:", Part(s.upptsSymbols, s.upptsTs));
    }
    line("Valid:", l.Valid() ? "yes" : "no");  // the faults go to standard error
    if (!l.caveat.empty()) {
        line("Caveat:", l.caveat);
    }
}

}  // namespace

// Each form has its own source: JSON the whole layout by kNr, CSV just the slots as TimeRows,
// plain the summary. A field added to kNr therefore does not reach the CSV.
void AppendNrTddAnswer(std::string& out, Form form, const NrTddLayout& layout) {
    switch (form) {
        case Form::Json:
            AppendJsonLine(out, std::span<const N>(kNr), layout);
            break;
        case Form::Csv: {
            // The columns are the union for all kinds of row, not SlotColumns, so that these lines
            // fit under the same header as blocks and occasions. Begin comes once, before the
            // loop, and so also for a layout without slots.
            const RowWriter<TimeRow> rows(form, TimeCsvColumns());
            rows.Begin(out);
            for (const TimeRow& r : SlotRows(layout)) {
                rows.Line(out, r);
            }
            break;
        }
        case Form::Plain:
            AppendPlainNr(out, layout);
            break;
    }
}

// Built from the same table as the JSON answer, but as a bare object in a string of its own, for
// the caller to nest.
std::string NrTddJsonObject(const NrTddLayout& layout) {
    std::string out;
    AppendJsonObject(out, std::span<const N>(kNr), layout);
    return out;
}

void AppendPlainNrTdd(std::string& out, const NrTddLayout& layout) {
    AppendPlainNr(out, layout);
}

void AppendLteTddAnswer(std::string& out, Form form, const LteTddLayout& layout) {
    // Plain is dealt with first; JSON and CSV then share the writer and kLte. One layout is one
    // row, so Line is called once, after Begin.
    if (form == Form::Plain) {
        AppendPlainLte(out, layout);
        return;
    }
    const RowWriter<LteTddLayout> rows(form, kLte);
    rows.Begin(out);
    rows.Line(out, layout);
}

}  // namespace tessmark::writer
