// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/timing/carrier_time.h"

namespace tessmark::timing {

namespace {

// The block the burst belongs to: the one the check judged, else the
// usable position with the lowest GSCN.
const tgpp::SsbPosition* BlockOf(const tgpp::CarrierGeometry& c, const tgpp::ConfigCheck* check) {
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
            if (s.usable && (best == nullptr || s.gscn < best->gscn)) {
                best = &s;
            }
        }
    }
    return best;
}

}  // namespace

Result<std::optional<CarrierTime>> TimeOfCarrier(const tgpp::CarrierGeometry& carrier,
                                                 const tgpp::ConfigCheck* check,
                                                 const CarrierTimeRequest& q, bool asked) {
    if (carrier.band->format != tgpp::Format::Nr) {
        return std::optional<CarrierTime>();
    }
    CarrierTime out;
    out.block = BlockOf(carrier, check);
    if (out.block == nullptr) {
        if (asked) {
            out.faults.push_back("no usable SS/PBCH block position in the carrier: no burst");
            return std::optional<CarrierTime>(std::move(out));
        }
        return std::optional<CarrierTime>();
    }
    const tgpp::SsbPosition& block = *out.block;
    BurstRequest b;
    b.band = carrier.band;
    b.pattern = block.pattern;
    b.ssbScsKhz = block.ssbScsKhz;
    b.frequencyHz = carrier.centerHz;
    b.sent = q.sent;
    b.periodMs = q.periodMs;
    b.qcl = q.qcl;
    b.scsCommonKhz = tgpp::BlockScsCommon(carrier, block);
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
        const tgpp::SsbBurstRow* row =
            tgpp::BurstRowOf(*carrier.band, block.pattern, block.ssbScsKhz, carrier.centerHz);
        const auto bits = BitmapOfGroups(
            *q.inOneGroup,
            q.groupPresence ? std::optional<std::string_view>(*q.groupPresence) : std::nullopt,
            row ? row->lMax : 8);
        if (!bits) {
            if (auto usage = fault(bits.refusal())) {
                return *usage;
            }
            return std::optional<CarrierTime>(std::move(out));
        }
        b.sent = *bits;
    }
    auto burst = LayOutBurst(b);
    if (!burst) {
        if (auto usage = fault(burst.refusal())) {
            return *usage;
        }
        return std::optional<CarrierTime>(std::move(out));
    }
    out.burst = *std::move(burst);
    if (q.searchSpaceZero && q.coreset0) {
        out.coreset0 = tgpp::Coreset0RowOf(carrier, block, *q.coreset0);
        out.searchSpaceZero = *q.searchSpaceZero;
        if (out.coreset0 == nullptr) {
            out.faults.push_back("controlResourceSetZero " + std::to_string(*q.coreset0) +
                                 " is reserved in the CORESET#0 table of this block");
        } else {
            Sib1Request s;
            s.band = carrier.band;
            s.ssbScsKhz = block.ssbScsKhz;
            s.pdcchScsKhz = b.scsCommonKhz;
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
    return std::optional<CarrierTime>(std::move(out));
}

}  // namespace tessmark::timing
