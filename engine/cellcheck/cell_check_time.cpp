// SPDX-License-Identifier: GPL-3.0-or-later
// The cell check in the carrier's RBs and in time: the initial BWP, an FDD
// band's uplink, the TDD pattern, the burst and SIB1's occasions.
#include <algorithm>

#include "engine/cellcheck/cell_check_parts.h"
#include "engine/timing/carrier_time.h"

namespace tessmark::cellcheck::detail {

// The initial BWP inside the carrier, and CORESET#0 inside the BWP.
void JudgeBwp(const Cell& c, const tgpp::CarrierGeometry& carrier, const tgpp::SsbPosition* block,
              Rows& rows) {
    if (!c.bwpRiv) {
        return;
    }
    // A locationAndBandwidth packs start and length into one number, so it is unpacked before any
    // comparison. Without a spacing of its own, the BWP is taken to use the carrier's.
    const BwpExtent bwp = BwpOfRiv(c.bwpRiv->value);
    const int scs = c.bwpScsKhz ? static_cast<int>(c.bwpScsKhz->value) : carrier.scsKhz;
    const std::string extent =
        "start " + std::to_string(bwp.start) + ", " + std::to_string(bwp.length) + " RBs";
    // RBs at another spacing have a different width, so they can't be compared with the carrier's
    // count. The row passes with that reason, and the return skips the CORESET#0 check too.
    if (scs != carrier.scsKhz) {
        rows.Add(*c.bwpRiv, extent, true, "at " + std::to_string(scs) + " kHz, not judged");
        return;
    }
    // The sum is the first RB past the BWP, hence <=. On a 273 RB carrier, start 0 with length 273
    // fits, while start 1 with length 273 ends at 274 and fails.
    const bool inside = bwp.start + bwp.length <= carrier.nRb;
    rows.Add(
        *c.bwpRiv, extent, inside,
        inside ? "" : "the BWP ends past the carrier's " + std::to_string(carrier.nRb) + " RBs");
    if (!block || !c.coreset0 || carrier.scsCommonKhz != scs) {
        return;
    }
    // Only the row with the given index is judged, and only where the fit has a first RB to
    // compare.
    for (const tgpp::Coreset0Fit& f : block->coreset0) {
        if (f.row->index != c.coreset0->value || !f.firstRb) {
            continue;
        }
        // `last` is one past the end, which is why the text prints last - 1. First RB 2 with 48
        // RBs gives last 50, shown as "RBs 2 to 49", and fits a BWP of start 0 and length 50.
        const int first = *f.firstRb, last = *f.firstRb + f.row->nRb;
        const bool within = first >= bwp.start && last <= bwp.start + bwp.length;
        rows.Add(c.coreset0->key, c.coreset0->line, std::to_string(c.coreset0->value),
                 "RBs " + std::to_string(first) + " to " + std::to_string(last - 1), within,
                 within ? "inside the initial BWP" : "CORESET#0 leaves the initial BWP");
    }
}

// The TDD pattern, the burst and SIB1's occasions.
void JudgeTime(const Cell& c, const tgpp::CarrierGeometry& carrier,
               const std::optional<tgpp::ConfigCheck>& check, Rows& rows) {
    timing::CarrierTimeRequest q;
    if (c.ssbPositions) {
        q.sent = c.ssbPositions->bits;
    } else if (!c.firstBlockOnly.empty() && check && check->block && check->block->lMax) {
        // One flag per candidate, with only block 0 set: an L_max of 4 gives 1000. If neither
        // branch runs, `sent` stays unset.
        q.sent = std::vector<bool>(static_cast<std::size_t>(*check->block->lMax), false);
        q.sent->front() = true;
    }
    if (c.ssbPeriodMs) {
        q.periodMs = static_cast<int>(c.ssbPeriodMs->value);
    }
    // CORESET#0 as given, else the gNB's pick: the block's first that fits.
    std::optional<int> coreset0 = Small(c.coreset0);
    if (coreset0 && *coreset0 > 15) {
        coreset0.reset();  // out of its range: said by the block's rows
    }
    if (!coreset0 && check && check->block && !check->block->coreset0.empty()) {
        coreset0 = check->block->coreset0.front().row->index;
    }
    // SIB1's occasions need both indices, so neither is passed on alone.
    if (coreset0 && c.searchSpaceZero) {
        q.coreset0 = coreset0;
        q.searchSpaceZero = Small(c.searchSpaceZero);
    }
    if (c.tdd) {
        q.tdd = c.tdd->config;
        // A spacing of 0 means the pattern names none. Only the request's copy is changed, not the
        // cell.
        if (q.tdd->scsKhz == 0) {
            q.tdd->scsKhz = carrier.scsKhz;
        }
    }
    const auto time = timing::TimeOfCarrier(carrier, check ? &*check : nullptr, q, true);
    const std::string tddKey = c.tdd ? c.tdd->key : "";
    if (!time) {
        // This range test relies on the TDD inputs standing together in the enum, from TddPeriod
        // to TddUlSymbols2.
        const bool tddField = time.refusal().input >= Input::TddPeriod &&
                              time.refusal().input <= Input::TddUlSymbols2;
        rows.Add(tddField && c.tdd ? c.tdd->key
                 : c.ssbPositions  ? c.ssbPositions->key
                                   : "",
                 tddField && c.tdd ? c.tdd->line : 0, "", "", false, time.refusal().message);
        return;
    }
    std::vector<std::string> tddFaults, burstFaults, sib1Faults;
    // Faults are sorted by their wording, so rewording a message in the timing engine can move it
    // to another row. The TDD prefix is tested first, and whatever matches nothing counts as a
    // burst fault.
    for (const std::string& f : *time ? (*time)->faults : std::vector<std::string>{}) {
        (f.rfind("TDD pattern", 0) == 0 ? tddFaults
         : f.find("SIB1") != std::string::npos ||
                 f.find("controlResourceSetZero") != std::string::npos ||
                 f.find("searchSpaceZero") != std::string::npos
             ? sib1Faults
             : burstFaults)
            .push_back(f);
    }
    if (c.tdd && *time && (*time)->tdd) {
        rows.Add(
            c.tdd->key, c.tdd->line,
            c.tdd->absent.empty() ? timing::PeriodMsText(c.tdd->config.pattern1.periodUs) + " ms"
                                  : "",
            (*time)->tdd->Letters(), tddFaults.empty(),
            Joined({c.tdd->absent.empty() ? std::string() : c.tdd->absent, Joined(tddFaults)}));
    }
    if (*time && (*time)->burst) {
        const auto& burst = *(*time)->burst;
        std::string bits;
        for (const bool b : c.ssbPositions ? c.ssbPositions->bits : std::vector<bool>{}) {
            bits += b ? '1' : '0';
        }
        const std::string want = std::to_string(burst.blocks.size()) +
                                 (burst.blocks.size() == 1 ? " block sent" : " blocks sent");
        // Without a bitmap in the file, a row is written only for a fault or for the block 0
        // assumption.
        if (c.ssbPositions) {
            rows.Add(c.ssbPositions->key, c.ssbPositions->line,
                     c.ssbPositions->absent.empty() ? bits : "", want, burstFaults.empty(),
                     Joined({c.ssbPositions->absent, Joined(burstFaults)}));
        } else if (!burstFaults.empty() || !c.firstBlockOnly.empty()) {
            rows.Add("ssb-PositionsInBurst", 0, "", want, burstFaults.empty(),
                     Joined({c.firstBlockOnly, Joined(burstFaults)}));
        }
    } else if (!burstFaults.empty()) {
        // With no burst worked out there is no block count to show, so the row carries just the
        // faults.
        rows.Add(c.ssbPositions ? c.ssbPositions->key : "ssb-PositionsInBurst",
                 c.ssbPositions ? c.ssbPositions->line : 0, "", "", false, Joined(burstFaults));
    }
    if (c.searchSpaceZero) {
        std::string want;
        // Only the first occasion is shown. Monitoring slots 10 and 11 read "slots 10 and 11 of",
        // then its frames; with no occasion the text stays empty.
        if (*time && (*time)->sib1 && !(*time)->sib1->occasions.empty()) {
            const timing::Sib1Occasion& o = (*time)->sib1->occasions.front();
            for (const int s : o.monitoringSlots) {
                want += (want.empty() ? "slots " : " and ") + std::to_string(s);
            }
            want += " of " + o.frames + " frames";
        }
        rows.Add(*c.searchSpaceZero, want, sib1Faults.empty(), Joined(sib1Faults));
    }
}

}  // namespace tessmark::cellcheck::detail
