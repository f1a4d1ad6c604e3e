// SPDX-License-Identifier: GPL-3.0-or-later
// The time axis as rows: a slot of a TDD pattern, a block of the SS/PBCH
// burst, or a SIB1 PDCCH occasion. JSON nests each kind in its own list;
// CSV writes every kind under one header, the union of their columns, the
// first column `row` saying which kind a line is and the cells of the
// others' columns empty.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/timing/nr_tdd.h"
#include "engine/timing/sib1_occasions.h"
#include "engine/timing/ssb_burst.h"
#include "writer/columns.h"

namespace tessmark::writer {

struct TimeRow {
    int index = 0;
    const timing::TddSlot* slot = nullptr;
    const timing::BurstBlock* block = nullptr;
    const timing::Sib1Occasion* occasion = nullptr;
    std::string_view caveat;  // the block's or occasion's, where one source holds it
};

// row, index, kind, dl_symbols, flexible_symbols, ul_symbols, candidate,
// slot, symbol_in_slot, half_frame_symbol, slots, frames, first_symbol,
// n_symb, caveat.
std::span<const Column<TimeRow>> TimeCsvColumns();
// The nested lists of JSON and the plain tables, one per kind.
std::span<const Column<TimeRow>> SlotColumns();
std::span<const Column<TimeRow>> BlockColumns(bool candidates);
std::span<const Column<TimeRow>> OccasionColumns();

std::vector<TimeRow> SlotRows(const timing::NrTddLayout& layout);
std::vector<TimeRow> BlockRows(const timing::Burst& burst);
std::vector<TimeRow> OccasionRows(const timing::Sib1Occasions& sib1);
// The JSON lists of a burst (with each candidate under shared spectrum)
// and of SIB1's occasions, as every command nests them.
std::string BurstJson(const timing::Burst& burst);
std::string OccasionsJson(const timing::Sib1Occasions& sib1);

}  // namespace tessmark::writer
