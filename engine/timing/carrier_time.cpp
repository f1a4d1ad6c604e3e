// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/timing/carrier_time.h"

#include <algorithm>
#include <cstdint>

namespace tessmark::timing {

namespace {

// The block the burst belongs to: the one the check judged, else the
// usable position with the lowest GSCN.
const tgpp::SsbPosition* BlockOf(const tgpp::CarrierGeometry& c, const tgpp::ConfigCheck* check) {
    // The carrier's own entry for the judged block is preferred, matched on GSCN and SCS together.
    // Whichever is returned, the pointer leads into the carrier or the check, so that object must
    // outlive the result.
    if (check && check->block) {
        if (c.ssb) {
            for (const tgpp::SsbPosition& s : *c.ssb) {
                if (s.gscn == check->block->gscn && s.ssbScsKhz == check->block->ssbScsKhz) {
                    return &s;
                }
            }
        }
        return &*check->block;
    }
    const tgpp::SsbPosition* best = nullptr;
    if (c.ssb) {
        for (const tgpp::SsbPosition& s : *c.ssb) {
            // The strict comparison keeps the first of several usable positions with the same
            // GSCN; with none usable the result stays null, which TimeOfCarrier handles.
            if (s.usable && (best == nullptr || s.gscn < best->gscn)) {
                best = &s;
            }
        }
    }
    return best;
}

// Time in units of the shortest symbol, at 960 kHz: a symbol at mu lasts
// 2^(6 - mu) of them, a millisecond 14 * 64. Symbols are taken as equal
// within a numerology (the longer first symbol of each half millisecond
// moves no boundary by a whole unit's worth that matters here).
constexpr std::int64_t kUnitsPerMs = 14 * 64;

// At 15 kHz (mu 0) a symbol is 64 units, at 30 kHz 32 and at 960 kHz (mu 6) 1, so symbols of
// different numerologies compare as whole numbers. A mu above 6 would make the shift negative.
std::int64_t SymbolUnits(int scsKhz) {
    return std::int64_t{1} << (6 - Numerology(scsKhz));
}

// Whether [start, end) of 20 ms meets an uplink symbol of the pattern,
// which begins with an even frame and repeats every period.
bool MeetsUplink(const NrTddLayout& tdd, std::int64_t start, std::int64_t end) {
    // Steps through the pattern's own symbols, whose SCS may differ from that of the block or
    // PDCCH tested. The slot layout must not be empty, since its length is the divisor below.
    const std::int64_t symbol = SymbolUnits(tdd.config.scsKhz);
    const auto periodSymbols = static_cast<std::int64_t>(tdd.slotLayout.size()) * kSymbolsPerSlot;
    // Rounding down to a symbol boundary counts a symbol that is only partly covered. A 30 kHz
    // block over units 32 to 160 against a 15 kHz pattern tests the symbols at 0, 64 and 128.
    for (std::int64_t u = start / symbol * symbol; u < end; u += symbol) {
        const std::int64_t k = (u / symbol) % periodSymbols;
        const TddSlot& slot = tdd.slotLayout[static_cast<std::size_t>(k / kSymbolsPerSlot)];
        // Uplink fills the end of a slot: with ul = 2 symbols 12 and 13 match, and with ul = 0 the
        // bound is 14, which no symbol reaches.
        if (k % kSymbolsPerSlot >= kSymbolsPerSlot - slot.ul) {
            return true;
        }
    }
    return false;
}

// Every block sent and every SIB1 occasion that meets an uplink symbol.
void UplinkFaults(const CarrierTime& t, int ssbScsKhz, int pdcchScsKhz,
                  std::vector<std::string>& faults) {
    // The burst and the pattern must both be set; SIB1 may be absent. The faults may go to t's own
    // list, as TimeOfBlock has it, because that list is not read here.
    const NrTddLayout& tdd = *t.tdd;
    const std::int64_t ssbSymbol = SymbolUnits(ssbScsKhz);
    const std::int64_t halfFrame = 5 * kUnitsPerMs;
    for (const BurstBlock& b : t.burst->blocks) {
        for (const int h : t.burst->halfFrames) {
            // The block's symbol counts from the start of its half frame, at the block's SCS. In
            // half frame 1, symbol 8 at 30 kHz starts at 4480 + 8 * 32 = 4736 and the block ends 4
            // * 32 = 128 units later.
            const std::int64_t start = h * halfFrame + b.halfFrameSymbol * ssbSymbol;
            if (MeetsUplink(tdd, start, start + 4 * ssbSymbol)) {
                faults.push_back("SS/PBCH block " + std::to_string(b.index) + " (slot " +
                                 std::to_string(b.slot) + ", symbols " +
                                 std::to_string(b.symbolInSlot) + " to " +
                                 std::to_string(b.symbolInSlot + 3) +
                                 ") falls on uplink symbols of the TDD pattern");
                // One fault per block is enough, however many of its half frames meet the uplink.
                break;
            }
        }
    }
    if (!t.sib1) {
        return;
    }
    const std::int64_t symbol = SymbolUnits(pdcchScsKhz);
    for (const Sib1Occasion& o : t.sib1->occasions) {
        std::vector<std::int64_t> frameStarts;
        // Occasions tied to the block recur with each half frame of the burst; the others start
        // from frame 1 (10 ms, 8960 units) when odd, else from frame 0.
        if (o.frames == "ssb") {
            for (const int h : t.burst->halfFrames) {
                frameStarts.push_back(h * halfFrame);
            }
        } else {
            frameStarts.push_back(o.frames == "odd" ? 10 * kUnitsPerMs : 0);
        }
        for (const int slot : o.monitoringSlots) {
            const bool met = std::any_of(frameStarts.begin(), frameStarts.end(), [&](auto frame) {
                // Slot and symbol count at the PDCCH's SCS from the chosen start: slot 5, symbol 0
                // at 30 kHz is 5 * 14 * 32 = 2240 units, or 2.5 ms, later.
                const std::int64_t start =
                    frame + (std::int64_t{slot} * kSymbolsPerSlot + o.firstSymbol) * symbol;
                return MeetsUplink(tdd, start, start + o.nSymb * symbol);
            });
            if (met) {
                faults.push_back("the SIB1 PDCCH of block " + std::to_string(o.index) +
                                 " in slot " + std::to_string(slot) +
                                 " falls on uplink symbols of the TDD pattern");
            }
        }
    }
}

}  // namespace

Result<std::optional<CarrierTime>> TimeOfCarrier(const tgpp::CarrierGeometry& carrier,
                                                 const tgpp::ConfigCheck* check,
                                                 const CarrierTimeRequest& q, bool asked) {
    if (carrier.band->format != tgpp::Format::Nr) {
        return std::optional<CarrierTime>();
    }
    const tgpp::SsbPosition* block = BlockOf(carrier, check);
    // A missing block is a fault only when the caller asked for something; otherwise there is
    // simply no answer in time.
    if (block == nullptr) {
        if (asked) {
            CarrierTime out;
            out.faults.push_back("no usable SS/PBCH block position in the carrier: no burst");
            return std::optional<CarrierTime>(std::move(out));
        }
        return std::optional<CarrierTime>();
    }
    auto time = TimeOfBlock(*carrier.band, *block, carrier.centerHz,
                            tgpp::BlockScsCommon(carrier, *block), q);
    if (!time) {
        return time.refusal();
    }
    return std::optional<CarrierTime>(*std::move(time));
}

// Works in dependent steps: the bitmap, the burst laid out from it, SIB1's occasions from the
// burst, then the TDD pattern held against both. A failed bitmap or burst ends the answer early
// with its fault, so neither SIB1 nor the pattern is then looked at. The result points at the
// given block, which must outlive it.
Result<CarrierTime> TimeOfBlock(const tgpp::Band& band, const tgpp::SsbPosition& block,
                                std::int64_t frequencyHz, int scsCommonKhz,
                                const CarrierTimeRequest& q) {
    CarrierTime out;
    out.block = &block;
    BurstRequest b;
    b.band = &band;
    b.pattern = block.pattern;
    b.ssbScsKhz = block.ssbScsKhz;
    b.frequencyHz = frequencyHz;
    b.sent = q.sent;
    b.periodMs = q.periodMs;
    b.qcl = q.qcl;
    b.scsCommonKhz = scsCommonKhz;
    b.kSsb = block.kSsb.value_or(0);
    // A fault is kept and the rest answered; a usage refusal is returned.
    const auto fault = [&out](const Refusal& r) -> std::optional<Refusal> {
        if (r.usage) {
            return r;
        }
        out.faults.push_back(r.message);
        return std::nullopt;
    };
    if (q.inOneGroup) {
        // The row supplies the lMax by which the groups are read; where no row fits the band,
        // pattern, SCS and frequency, 8 is used.
        const tgpp::SsbBurstRow* row =
            tgpp::BurstRowOf(band, block.pattern, block.ssbScsKhz, frequencyHz);
        const auto bits = BitmapOfGroups(
            *q.inOneGroup,
            q.groupPresence ? std::optional<std::string_view>(*q.groupPresence) : std::nullopt,
            row ? row->lMax : 8);
        if (!bits) {
            if (auto usage = fault(bits.refusal())) {
                return *usage;
            }
            return out;
        }
        // The groups take precedence over a bitmap given in q.sent.
        b.sent = *bits;
    }
    auto burst = LayOutBurst(b);
    if (!burst) {
        if (auto usage = fault(burst.refusal())) {
            return *usage;
        }
        return out;
    }
    out.burst = *std::move(burst);
    // SIB1 needs both indexes; with only one of them it is left out without a fault.
    if (q.searchSpaceZero && q.coreset0) {
        out.coreset0 = tgpp::Coreset0RowFor(band, block.ssbScsKhz, scsCommonKhz, *q.coreset0);
        out.searchSpaceZero = *q.searchSpaceZero;
        if (out.coreset0 == nullptr) {
            out.faults.push_back("controlResourceSetZero " + std::to_string(*q.coreset0) +
                                 " is reserved in the CORESET#0 table of this block");
        } else {
            Sib1Request s;
            s.band = &band;
            s.ssbScsKhz = block.ssbScsKhz;
            s.pdcchScsKhz = scsCommonKhz;
            s.coreset0 = out.coreset0;
            s.searchSpaceZero = *q.searchSpaceZero;
            s.burst = &*out.burst;
            auto sib1 = Sib1OccasionsOf(s);
            if (sib1) {
                out.sib1 = *std::move(sib1);
            } else if (auto usage = fault(sib1.refusal())) {
                return *usage;
            }
        }
    }
    if (q.tdd) {
        auto tdd = LayOutNrTdd(*q.tdd, &band);
        if (!tdd) {
            // A refused pattern is returned at once and discards the burst found so far, while
            // broken pattern rules arrive as faults and are kept.
            return tdd.refusal();
        }
        out.tdd = *std::move(tdd);
        for (const std::string& f : out.tdd->faults) {
            out.faults.push_back("TDD pattern: " + f);
        }
        // The uplink test repeats the pattern from the start of 20 ms, so it needs a period that
        // divides 20 ms and at least one slot to index.
        if (out.tdd->periodsIn20ms && !out.tdd->slotLayout.empty()) {
            UplinkFaults(out, block.ssbScsKhz, scsCommonKhz, out.faults);
        }
    }
    return out;
}

Result<CarrierTime> TimeOfCell(const tgpp::Band& band, const tgpp::BroadcastCell& cell,
                               CarrierTimeRequest request) {
    if (cell.noCoreset0) {
        // Clearing this one index is enough, because TimeOfBlock wants both before it looks for
        // SIB1.
        request.searchSpaceZero.reset();  // no SIB1 to search
    }
    // The 0 must be replaced before the layout, which refuses it as no reference SCS. The request
    // is taken by value, so the caller's copy is unchanged.
    if (request.tdd && request.tdd->scsKhz == 0) {
        request.tdd->scsKhz = cell.scsCommonKhz;
    }
    return TimeOfBlock(band, cell.block, cell.block.ssbHz, cell.scsCommonKhz, request);
}

}  // namespace tessmark::timing
