// SPDX-License-Identifier: GPL-3.0-or-later
// The check of RRC values given against a carrier: which block they are
// judged by, and each value's consistent one.
#include <algorithm>
#include <cstdlib>

#include "engine/common/raster_math.h"
#include "engine/tgpp/tgpp_carrier_parts.h"
#include "engine/tgpp/tgpp_sync_raster.h"

namespace tessmark::tgpp {

using namespace carrier;

// Judges given RRC values by one SS/PBCH block of the carrier and lists, for each value, what
// would be consistent with that block. CheckConfiguration narrows the carrier's usable blocks to
// one: the block nearest a requested frequency, else the one matching offsetToPointA and k_SSB
// together, else the first usable. An absoluteFrequencySSB off the raster is placed as a block of
// its own. Each given value then becomes a CheckItem, whose FaultText prints the wanted values, or
// says that no block could supply one.
std::string CheckItem::FaultText() const {
    std::string wanted;
    for (const std::int64_t w : want) {
        wanted += (wanted.empty() ? "" : ", ") + std::to_string(w);
    }
    return field + " " + std::to_string(given) + " is inconsistent: " +
           (wanted.empty() ? "no usable SS/PBCH block position" : "want " + wanted);
}

ConfigCheck CheckConfiguration(const CarrierGeometry& carrier, const ConfigGiven& given) {
    ConfigCheck check;
    std::vector<CheckItem>& items = check.items;
    std::vector<const SsbPosition*> usable;
    if (carrier.ssb) {
        for (const SsbPosition& s : *carrier.ssb) {
            if (s.usable && s.ssbArfcn) {
                usable.push_back(&s);
            }
        }
    }
    // An explicit SSB ARFCN wins over a GSCN; the GSCN is converted only when no ARFCN is given.
    // If it has no frequency, asked stays empty and the ssb_arfcn item below reports -1 as the
    // given value.
    std::optional<std::int32_t> asked = given.ssbArfcn;
    if (!asked && given.gscn) {
        if (const auto hz = GscnHz(*given.gscn)) {
            asked = NrArfcnOf(*hz);
        }
    }
    // The fallback when nothing names a block: a lone k_SSB, offsetToPointA or coreset0 is judged
    // against the first usable block in list order.
    const SsbPosition* chosen = usable.empty() ? nullptr : usable.front();
    if (!asked && given.offsetToPointA && given.kSsb) {
        // offsetToPointA and k_SSB name one place: the block that starts
        // there, if the raster has one inside the carrier.
        const auto at = std::find_if(usable.begin(), usable.end(), [&](const SsbPosition* s) {
            // The unchecked dereferences rely on a usable block having both offsetToPointA and
            // k_SSB set.
            return *s->offsetToPointA == *given.offsetToPointA && *s->kSsb == *given.kSsb;
        });
        chosen = at == usable.end() ? nullptr : *at;
        if (chosen == nullptr) {
            check.fault = "offsetToPointA " + std::to_string(*given.offsetToPointA) +
                          " and k_SSB " + std::to_string(*given.kSsb) +
                          " place no SS/PBCH block of " + carrier.band->shortName +
                          "'s synchronization raster inside the carrier";
        }
    }
    const SsbPosition* nearest = nullptr;  // the raster's usable block nearest the one asked
    if (asked && !usable.empty()) {
        // The difference is taken in 64 bits. On a tie min_element keeps the earlier block: asked
        // 500 with blocks at 480 and 520 gives 480. The result need not equal the value asked, and
        // that difference is what makes the item below fail.
        nearest = *std::min_element(usable.begin(), usable.end(),
                                    [&](const SsbPosition* a, const SsbPosition* b) {
                                        return std::abs(std::int64_t{*a->ssbArfcn} - *asked) <
                                               std::abs(std::int64_t{*b->ssbArfcn} - *asked);
                                    });
        chosen = nearest;
    }
    // An absoluteFrequencySSB off the raster is judged where it is, at the
    // first SSB spacing of the band that puts it on the grid.
    std::optional<SsbPosition> offRaster;
    // Reached only for a given ARFCN that no chosen block has; a GSCN alone does not get here.
    // Point A is required because the block's offsets are measured from it.
    if (given.ssbArfcn && (chosen == nullptr || chosen->ssbArfcn != given.ssbArfcn) &&
        carrier.band->format == Format::Nr && carrier.pointAHz) {
        if (const auto hz = NrArfcnHz(*given.ssbArfcn)) {
            for (const NrSsbRow* row : carrier.band->ssb) {
                SsbPosition s;
                s.ssbHz = *hz;
                s.ssbArfcn = *given.ssbArfcn;
                s.ssbScsKhz = row->scsKhz;
                s.pattern = row->pattern;
                PlaceSsb(
                    carrier,
                    Coreset0Table(*carrier.band, row->scsKhz, BlockCommonScs(carrier, row->scsKhz)),
                    s);
                // Keeps the first row's placement and replaces it only while it is unusable and a
                // later row gives a usable one, so the first usable row wins.
                if (!offRaster || (s.usable && !offRaster->usable)) {
                    offRaster = s;
                }
            }
        }
        if (offRaster) {
            // A block is 20 resource blocks, 240 subcarriers, so 120 lie on either side of its
            // centre: 3.6 MHz at 30 kHz. Both edges must lie within the transmission bandwidth,
            // not just the channel.
            const std::int64_t half = 120 * std::int64_t{offRaster->ssbScsKhz} * kKhz;
            if (offRaster->ssbHz - half < carrier.txLowHz ||
                offRaster->ssbHz + half > carrier.txHighHz) {
                check.fault = "absoluteFrequencySSB " + std::to_string(*given.ssbArfcn) +
                              " lies outside the carrier";
                // Dropping both leaves every item below without a wanted value, since no block is
                // left to compare with.
                offRaster.reset();
                chosen = nullptr;
            } else {
                check.rasterFault =
                    "absoluteFrequencySSB " + std::to_string(*given.ssbArfcn) +
                    " is not on the synchronization raster of " + carrier.band->shortName +
                    (nearest != nullptr
                         ? " (nearest usable: " + std::to_string(*nearest->ssbArfcn) + ", GSCN " +
                               std::to_string(nearest->gscn) + ")"
                         : std::string());
                // chosen may now point into the local offRaster, which must not be reset or
                // reassigned before the block is copied out at the end.
                chosen = offRaster->usable ? &*offRaster : nullptr;
            }
        }
    }
    const auto item = [&](const char* field, std::int64_t value, std::optional<std::int64_t> want,
                          Input input) {
        // The item starts as not ok and stays so without a wanted value, so a value that cannot be
        // judged counts as inconsistent.
        CheckItem c{field, value, {}, false, input};
        if (want) {
            c.want.push_back(*want);
            c.ok = *want == value;
        }
        items.push_back(c);
    };
    if (asked || given.gscn) {
        // Off the raster: the nearest raster block is the one to move to.
        const SsbPosition* wanted = offRaster ? nearest : chosen;
        item("ssb_arfcn", asked.value_or(-1),
             wanted ? std::optional<std::int64_t>(*wanted->ssbArfcn) : std::nullopt,
             Input::SsbFrequency);
    }
    // Both given: a pair, each checked against the block the first names.
    if (given.ssbArfcn && given.gscn) {
        const SsbPosition* wanted = offRaster ? nearest : chosen;
        item("gscn", *given.gscn, wanted ? std::optional<std::int64_t>(wanted->gscn) : std::nullopt,
             Input::SsbFrequency);
    }
    if (given.offsetToPointA) {
        item("offset_to_point_a", *given.offsetToPointA,
             chosen ? std::optional<std::int64_t>(*chosen->offsetToPointA) : std::nullopt,
             Input::OffsetToPointA);
    }
    if (given.kSsb) {
        item("k_ssb", *given.kSsb,
             chosen ? std::optional<std::int64_t>(*chosen->kSsb) : std::nullopt, Input::Kssb);
    }
    if (given.coreset0) {
        CheckItem c{"coreset0", *given.coreset0, {}, false, Input::Coreset0};
        if (chosen) {
            // Several CORESET#0 rows can fit one block. All their indexes are offered as wanted,
            // and matching any one of them is enough.
            for (const Coreset0Fit& f : chosen->coreset0) {
                c.want.push_back(f.row->index);
                c.ok = c.ok || f.row->index == *given.coreset0;
            }
        }
        items.push_back(c);
    }
    // Copied by value, because the pointer may refer to the local off-raster block. With no chosen
    // block, check.block is left unset.
    if (chosen != nullptr) {
        check.block = *chosen;
    }
    return check;
}

}  // namespace tessmark::tgpp
