// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/time_columns.h"

namespace tessmark::writer {

namespace {

using T = Column<TimeRow>;

Value Index(const TimeRow& r) {
    return Int(std::int64_t{r.index});
}

// An empty caveat means there is none, and becomes Null(), not an empty text.
Value Caveat(const TimeRow& r) {
    return r.caveat.empty() ? Null() : Ref(r.caveat);
}

// Each kind's cells; absent on the lines of the other kinds.
template <class F>
Value OfSlot(const TimeRow& r, F f) {
    // f runs only when the row has a slot, so the functions passed in can read it without a test.
    // OfBlock and OfOccasion do the same for their pointers.
    return r.slot ? f(*r.slot) : Absent();
}
template <class F>
Value OfBlock(const TimeRow& r, F f) {
    return r.block ? f(*r.block) : Absent();
}
template <class F>
Value OfOccasion(const TimeRow& r, F f) {
    return r.occasion ? f(*r.occasion) : Absent();
}

Value Kind(const TimeRow& r) {
    return OfSlot(r, [](const timing::TddSlot& s) { return Str(std::string(1, s.kind)); });
}
Value DlSymbols(const TimeRow& r) {
    return OfSlot(r, [](const timing::TddSlot& s) { return Int(std::int64_t{s.dl}); });
}
Value FlexibleSymbols(const TimeRow& r) {
    return OfSlot(r, [](const timing::TddSlot& s) { return Int(std::int64_t{s.flexible}); });
}
Value UlSymbols(const TimeRow& r) {
    return OfSlot(r, [](const timing::TddSlot& s) { return Int(std::int64_t{s.ul}); });
}
Value Candidate(const TimeRow& r) {
    return OfBlock(r, [](const timing::BurstBlock& b) {
        // Absent() for two reasons: the row is no block, which OfBlock settles, or the block has
        // no candidate number.
        return b.candidate ? Int(std::int64_t{*b.candidate}) : Absent();
    });
}
// The one slot a block lies in, not to be confused with Slots below, the list of monitoring slots
// of an occasion.
Value Slot(const TimeRow& r) {
    return OfBlock(r, [](const timing::BurstBlock& b) { return Int(std::int64_t{b.slot}); });
}
Value SymbolInSlot(const TimeRow& r) {
    return OfBlock(r,
                   [](const timing::BurstBlock& b) { return Int(std::int64_t{b.symbolInSlot}); });
}
Value HalfFrameSymbol(const TimeRow& r) {
    return OfBlock(
        r, [](const timing::BurstBlock& b) { return Int(std::int64_t{b.halfFrameSymbol}); });
}
Value Slots(const TimeRow& r) {
    return OfOccasion(r, [](const timing::Sib1Occasion& o) { return IntList(o.monitoringSlots); });
}
Value Frames(const TimeRow& r) {
    return OfOccasion(r, [](const timing::Sib1Occasion& o) { return Str(o.frames); });
}
Value FirstSymbol(const TimeRow& r) {
    return OfOccasion(
        r, [](const timing::Sib1Occasion& o) { return Int(std::int64_t{o.firstSymbol}); });
}
Value NSymb(const TimeRow& r) {
    return OfOccasion(r, [](const timing::Sib1Occasion& o) { return Int(std::int64_t{o.nSymb}); });
}

// The union of the columns for CSV. `row` tests slot, then block, and takes what is left for an
// occasion, so a row needs one of its pointers set to be named rightly. `caveat` is Absent() for
// slots, which have no source for one, but Null() for a block or occasion that has none.
const T kCsv[] = {
    {"row", [](const TimeRow& r) { return Ref(r.slot    ? "slot"
                                              : r.block ? "block"
                                                        : "occasion"); }},
    {"index", Index},
    {"kind", Kind},
    {"dl_symbols", DlSymbols},
    {"flexible_symbols", FlexibleSymbols},
    {"ul_symbols", UlSymbols},
    {"candidate", Candidate},
    {"slot", Slot},
    {"symbol_in_slot", SymbolInSlot},
    {"half_frame_symbol", HalfFrameSymbol},
    {"slots", Slots},
    {"frames", Frames},
    {"first_symbol", FirstSymbol},
    {"n_symb", NSymb},
    {"caveat", [](const TimeRow& r) { return r.slot ? Absent() : Caveat(r); }},
};

// The lists per kind reuse the functions of kCsv, so a value reads the same nested in JSON as on a
// CSV line. They leave out `row`, as a list holds one kind.
const T kSlot[] = {
    {"index", Index},          {"kind", Kind},
    {"dl_symbols", DlSymbols}, {"flexible_symbols", FlexibleSymbols},
    {"ul_symbols", UlSymbols},
};

const T kBlock[] = {
    {"index", Index},
    {"slot", Slot},
    {"symbol_in_slot", SymbolInSlot},
    {"half_frame_symbol", HalfFrameSymbol},
    {"caveat", Caveat},
};
// kBlock with `candidate` added after the index; a column added to one list of blocks probably
// belongs in the other.
const T kBlockShared[] = {
    {"index", Index},
    {"candidate", Candidate},
    {"slot", Slot},
    {"symbol_in_slot", SymbolInSlot},
    {"half_frame_symbol", HalfFrameSymbol},
    {"caveat", Caveat},
};

const T kOccasion[] = {
    {"index", Index},  {"slots", Slots},   {"frames", Frames}, {"first_symbol", FirstSymbol},
    {"n_symb", NSymb}, {"caveat", Caveat},
};

}  // namespace

// The spans returned here and below view constant arrays that last as long as the program, so
// callers may keep them.
std::span<const Column<TimeRow>> TimeCsvColumns() {
    return kCsv;
}

std::span<const Column<TimeRow>> SlotColumns() {
    return kSlot;
}

std::span<const Column<TimeRow>> BlockColumns(bool candidates) {
    if (candidates) {
        return kBlockShared;
    }
    return kBlock;
}

std::span<const Column<TimeRow>> OccasionColumns() {
    return kOccasion;
}

// The rows point into layout.slotLayout and own nothing: the layout has to outlive them, and must
// not change its slots meanwhile.
std::vector<TimeRow> SlotRows(const timing::NrTddLayout& layout) {
    std::vector<TimeRow> rows;
    for (std::size_t i = 0; i < layout.slotLayout.size(); ++i) {
        // In the order of TimeRow's members: index, slot, block, occasion, caveat. Just one of the
        // three pointers is set, which is what the cells and `row` go by.
        rows.push_back({static_cast<int>(i), &layout.slotLayout[i], nullptr, nullptr, {}});
    }
    return rows;
}

std::vector<TimeRow> BlockRows(const timing::Burst& burst) {
    std::vector<TimeRow> rows;
    for (const timing::BurstBlock& b : burst.blocks) {
        // The index is the block's own, not its place in the list as for slots. The burst's one
        // caveat is repeated on each row as a view, so the burst has to outlive the rows.
        rows.push_back({b.index, nullptr, &b, nullptr, burst.caveat});
    }
    return rows;
}

std::vector<TimeRow> OccasionRows(const timing::Sib1Occasions& sib1) {
    std::vector<TimeRow> rows;
    for (const timing::Sib1Occasion& o : sib1.occasions) {
        // As for blocks: the occasion's own index, and views into sib1, which has to outlive the
        // rows.
        rows.push_back({o.index, nullptr, nullptr, &o, sib1.caveat});
    }
    return rows;
}

std::string BurstJson(const timing::Burst& burst) {
    // The presence of qcl decides whether `candidate` is listed. The rows are a temporary that
    // lasts through the call, and the result is a string of its own, so it does not depend on the
    // burst afterwards.
    return JsonArray(BlockColumns(burst.qcl.has_value()), BlockRows(burst));
}

std::string OccasionsJson(const timing::Sib1Occasions& sib1) {
    return JsonArray(OccasionColumns(), OccasionRows(sib1));
}

}  // namespace tessmark::writer
