// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/timing/sib1_occasions.h"

#include <algorithm>

namespace tessmark::timing {

namespace {

bool Lists(std::span<const std::int32_t> values, int v) {
    return values.empty() || std::find(values.begin(), values.end(), v) != values.end();
}

// The rows of the table that serve the request's pattern, range, SCSs and
// searchSpaceZero (patterns 2 and 3 have a row per class of block index).
std::vector<const Type0Row*> RowsOf(const Sib1Request& q) {
    std::vector<const Type0Row*> rows;
    for (const Type0Row& r : Type0Rows()) {
        if (r.muxPattern == q.coreset0->muxPattern && tgpp::ServesRange(r, q.band->fr) &&
            Lists(r.ssbScsKhz, q.ssbScsKhz) && Lists(r.pdcchScsKhz, q.pdcchScsKhz) &&
            q.searchSpaceZero >= r.indexFirst && q.searchSpaceZero <= r.indexLast) {
            rows.push_back(&r);
        }
    }
    return rows;
}

int Symbol(int fromTable, int coresetSymbols) {
    return fromTable < 0 ? coresetSymbols : fromTable;
}

}  // namespace

Result<Sib1Occasions> Sib1OccasionsOf(const Sib1Request& q) {
    const std::vector<const Type0Row*> rows = RowsOf(q);
    if (rows.empty()) {
        return Refusal{Input::PdcchConfigSib1,
                       "no Type0-PDCCH table serves multiplexing pattern " +
                           std::to_string(q.coreset0->muxPattern) + " at " +
                           std::to_string(q.ssbScsKhz) + " and " + std::to_string(q.pdcchScsKhz) +
                           " kHz",
                       false};
    }
    if (rows.front()->reserved) {
        return Refusal{Input::PdcchConfigSib1,
                       "searchSpaceZero " + std::to_string(q.searchSpaceZero) +
                           " is reserved in Table " + std::string(rows.front()->table),
                       false};
    }
    Sib1Occasions out;
    const int nSymb = q.coreset0->nSymb;
    const int mu = Numerology(q.pdcchScsKhz);
    const int slotsPerFrame = 10 << mu;
    for (const Type0Row* r : rows) {
        if (r->singleSource) {
            out.caveat = "Table " + std::string(r->table) + " rests on one source";
        }
    }
    if (q.coreset0->muxPattern == 1) {
        const Type0Row& r = *rows.front();
        out.row = &r;
        // O * 2^mu and floor(i * M), exactly in eighths.
        const int oSlots = (r.oEighths << mu) / 8;
        for (const BurstBlock& b : q.burst->blocks) {
            const int i = b.candidate.value_or(b.index);
            const int value = oSlots + (i * r.mEighths) / 8;
            Sib1Occasion o;
            o.index = b.index;
            const int n0 = value % slotsPerFrame;
            o.monitoringSlots = {n0, n0 + r.slotStep};
            o.frames = (value / slotsPerFrame) % 2 == 0 ? "even" : "odd";
            o.firstSymbol = Symbol(i % 2 == 0 ? r.firstSymbol : r.firstSymbolOddI, nSymb);
            o.nSymb = nSymb;
            out.occasions.push_back(o);
        }
        return out;
    }
    // Patterns 2 and 3: one slot, the one in the PDCCH's SCS the block
    // overlaps (or the one before it), in the frames of the block.
    for (const BurstBlock& b : q.burst->blocks) {
        const int i = b.candidate.value_or(b.index);
        const auto row = std::find_if(rows.begin(), rows.end(), [i](const Type0Row* r) {
            return r->iModulus > 0 && i % r->iModulus == r->iRemainder;
        });
        if (row == rows.end()) {
            continue;
        }
        // The block's first symbol, in symbols of the PDCCH's SCS.
        const int symbol = b.halfFrameSymbol * q.pdcchScsKhz / q.ssbScsKhz;
        Sib1Occasion o;
        o.index = b.index;
        o.monitoringSlots = {symbol / kSymbolsPerSlot + (*row)->slotOffset};
        o.frames = "ssb";
        o.firstSymbol = Symbol((*row)->firstSymbol, nSymb);
        o.nSymb = nSymb;
        out.occasions.push_back(o);
    }
    return out;
}

}  // namespace tessmark::timing
