// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Planner's frame: the time request its inputs make, the
// carrier or cell laid out in time, and the command line that answers the
// same.
#include <algorithm>

#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "engine/planner/carrier_planner_config.h"

namespace tessmark::planner {

namespace {

// Lays a planned carrier or cell out in time and writes the command line that gives the same
// answer. FrameOf has ReadFrame turn the typed frame inputs into a time request, then picks a
// layout by what the answer holds: an E-UTRA band, a cell, a chosen block or the carrier alone.
// ScaleOf and ConfiguredCommand then read that FrameAnswer together with the ConfiguredAnswer it
// came from, so the two must be passed as a pair. SmallNumber gives no value both for blank text
// and for a number it cannot accept, so its callers test for blank text first.
std::optional<int> SmallNumber(const std::string& typed) {
    const std::string text = Trimmed(typed);
    if (text.empty()) {
        return std::nullopt;
    }
    const auto n = ReadChannelNumber(text, ".");
    return n && *n <= 255 ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

// The request the frame's inputs make. A field at fault is named in
// `refused` and left out (every candidate sent, no SIB1), so that the rest
// of the frame is still drawn.
FrameAnswer ReadFrame(const ConfiguredAnswer& a, const FrameRequest& f,
                      const tgpp::Coreset0Fit* chosenCoreset0) {
    FrameAnswer out;
    timing::CarrierTimeRequest& q = out.request;
    // FrameOf has checked that the band is set before it calls this.
    const tgpp::Band& band = *a.plan.band;
    if (band.duplex == tgpp::Duplex::Tdd) {
        // The pattern's reference SCS: the one chosen, else the carrier's
        // (a broadcast names only subCarrierSpacingCommon: 0 lets the
        // cell's reading take it).
        const int carrierScs = a.plan.carrier ? a.plan.carrier->scsKhz : 0;
        q.tdd = timing::NrTddConfig{f.tddScsKhz.value_or(carrierScs), f.pattern1, f.pattern2};
    }
    if (!Trimmed(f.ssbPositions).empty()) {
        // On a bad bitmap `sent` stays unset, and the reading goes on to the period and SIB1.
        auto bits = timing::ReadSsbBitmap(Trimmed(f.ssbPositions));
        if (bits) {
            q.sent = *std::move(bits);
        } else {
            out.refusal = bits.refusal();
        }
    }
    q.periodMs = f.ssbPeriodMs;
    const std::string pdcch = Trimmed(f.pdcchConfigSib1);
    if (!pdcch.empty()) {
        const auto n = SmallNumber(pdcch);
        out.sib1Given = true;
        // The answer holds one refusal, so a fault in a SIB1 field replaces one left by the
        // bitmap.
        if (!n) {
            out.refusal =
                Refusal{Input::PdcchConfigSib1,
                        "pdcch-ConfigSIB1 takes 0 to 255, not " + QuotedInput(pdcch), true};
        } else if (a.given && a.given->coreset0 && *a.given->coreset0 != (*n >> 4)) {
            out.refusal = Refusal{Input::PdcchConfigSib1,
                                  "pdcch-ConfigSIB1 " + pdcch + " has controlResourceSetZero " +
                                      std::to_string(*n >> 4) + ", not the " +
                                      std::to_string(*a.given->coreset0) + " given"};
        } else {
            // The byte is split into its two halves: 164 gives 164 >> 4 = 10 for coreset0 and 164
            // & 15 = 4 for searchSpaceZero. The branch above refuses a byte whose upper half
            // contradicts the RRC value, such as 164 beside a given 9.
            q.coreset0 = *n >> 4;
            q.searchSpaceZero = *n & 15;
        }
        return out;
    }
    const std::string ss0 = Trimmed(f.searchSpaceZero);
    if (ss0.empty() || a.way == Way::Broadcast) {
        return out;  // a broadcast's SIB1 is in its pdcch-ConfigSIB1
    }
    const auto n = SmallNumber(ss0);
    if (!n || *n > 15) {
        out.refusal = Refusal{Input::SearchSpaceZero,
                              "searchSpaceZero takes 0 to 15, not " + QuotedInput(ss0), true};
        return out;
    }
    // The RRC value outranks the CORESET#0 chosen, as it belongs to the configuration being
    // checked.
    if (a.given && a.given->coreset0) {
        q.coreset0 = a.given->coreset0;
    } else if (chosenCoreset0 != nullptr) {
        q.coreset0 = chosenCoreset0->row->index;
    } else {
        return out;  // no CORESET#0 chosen: no SIB1 to search
    }
    // Reached only once coreset0 has a value, so this function sets both halves or neither.
    // ConfiguredCommand needs both to write its option.
    q.searchSpaceZero = *n;
    return out;
}

// Moves a finished layout into the answer, or its refusal. A refusal here replaces one from
// ReadFrame, while a success leaves that one standing beside the drawn frame. The faults are
// copied out before `time` is moved from.
void Keep(FrameAnswer& out, Result<timing::CarrierTime> time) {
    if (!time) {
        out.refusal = time.refusal();  // a pattern a field cannot hold: no frame
        return;
    }
    out.faults = time->faults;
    out.time = *std::move(time);
}

}  // namespace

std::optional<FrameScale> ScaleOf(const ConfiguredAnswer& a, const FrameAnswer& frame) {
    // E-UTRA's one subcarrier spacing, which its subframes are counted at.
    constexpr int kEutraScsKhz = 15;
    const tgpp::CarrierGeometry* carrier = a.plan.carrier ? &*a.plan.carrier : nullptr;
    FrameScale scale;
    // A laid-out frame decides first, since its pattern may use another reference SCS than the
    // carrier. With a 15 kHz pattern on a 30 kHz carrier the slots are counted at 15.
    if (const timing::CarrierTime* t = frame.time ? &*frame.time : nullptr) {
        if (t->tdd) {
            scale.slotScsKhz = t->tdd->config.scsKhz;
        } else if (carrier != nullptr) {
            scale.slotScsKhz = carrier->scsKhz;
        } else if (a.cell) {
            scale.slotScsKhz = a.cell->scsCommonKhz;
        } else {
            return std::nullopt;
        }
        scale.ssbScsKhz = t->block ? t->block->ssbScsKhz : scale.slotScsKhz;
        // A pattern with no block to burst (none fits the carrier) has no SIB1.
        scale.pdcchScsKhz = a.cell ? a.cell->scsCommonKhz
                            : carrier != nullptr && t->block
                                ? tgpp::BlockScsCommon(*carrier, *t->block)
                                : scale.slotScsKhz;
        return scale;
    }
    // An E-UTRA FDD carrier has no `lte` layout, so the band's format has to be tested too.
    const bool eutra = frame.lte || (a.plan.band != nullptr && carrier != nullptr &&
                                     a.plan.band->format != tgpp::Format::Nr);
    if (eutra) {
        scale.slotScsKhz = scale.ssbScsKhz = scale.pdcchScsKhz = kEutraScsKhz;
        scale.subframes = true;
        return scale;
    }
    // An NR carrier whose frame was refused still gets a scale, with its own spacing standing in
    // for all three.
    if (a.plan.band != nullptr && carrier != nullptr) {
        scale.slotScsKhz = scale.ssbScsKhz = scale.pdcchScsKhz = carrier->scsKhz;
        return scale;
    }
    return std::nullopt;
}

FrameAnswer FrameOf(const ConfiguredAnswer& a, const FrameRequest& f,
                    const tgpp::SsbPosition* chosen, const tgpp::Coreset0Fit* chosenCoreset0) {
    // With neither a carrier nor a cell there is nothing to lay out, and the default answer
    // carries no refusal of its own.
    if (a.plan.band == nullptr || (!a.plan.carrier && !a.cell)) {
        return {};
    }
    const tgpp::Band& band = *a.plan.band;
    if (band.format == tgpp::Format::Eutra) {
        FrameAnswer out;
        // An FDD band falls through with an empty answer: it has no uplink and downlink pattern to
        // lay out.
        if (band.duplex == tgpp::Duplex::Tdd) {
            auto lte = timing::LayOutLteTdd(f.lte, band);
            if (!lte) {
                out.refusal = lte.refusal();
            } else {
                out.faults = lte->faults;
                out.lte = *std::move(lte);
            }
        }
        return out;
    }
    FrameAnswer out = ReadFrame(a, f, chosenCoreset0);
    // Tested before the carrier, because a broadcast answer holds a cell and no carrier, and the
    // dereference below would fail.
    if (a.cell) {
        Keep(out, timing::TimeOfCell(band, *a.cell, out.request));
        return out;
    }
    const tgpp::CarrierGeometry& c = *a.plan.carrier;
    // The selected block is used only where the check found none: a block fixed by the RRC values
    // outranks the selection.
    if (chosen != nullptr && !(a.check && a.check->block)) {
        Keep(out, timing::TimeOfBlock(band, *chosen, c.centerHz, tgpp::BlockScsCommon(c, *chosen),
                                      out.request));
        return out;
    }
    // No block to burst is the carrier's own fault, said already; the
    // pattern is still laid out.
    auto time = timing::TimeOfCarrier(c, a.check ? &*a.check : nullptr, out.request, false);
    // Three outcomes: a refusal, a frame with its burst, or an empty optional when there is no
    // block to burst.
    if (!time) {
        out.refusal = time.refusal();
    } else if (*time) {
        // Copied before the next line moves the frame out.
        out.faults = (*time)->faults;  // a field refused above stays named
        out.time = **std::move(time);
    } else if (out.request.tdd) {
        auto tdd = timing::LayOutNrTdd(*out.request.tdd, &band);
        if (!tdd) {
            out.refusal = tdd.refusal();
        } else {
            // Makes a CarrierTime with just its pattern filled in. Its `block` stays empty, which
            // ScaleOf allows for.
            out.time.emplace().tdd = *std::move(tdd);
            for (const std::string& f : out.time->tdd->faults) {
                out.faults.push_back("TDD pattern: " + f);
            }
        }
    }
    return out;
}

std::vector<std::string> ConfiguredCommand(const ConfiguredAnswer& a, const FrameAnswer& frame) {
    std::vector<std::string> args;
    // Appends an option and its value as two separate arguments. Text goes in as it is, and
    // numbers pass through std::to_string.
    const auto add = [&args](const std::string& option, const auto& value) {
        args.push_back(option);
        if constexpr (std::is_convertible_v<decltype(value), std::string>) {
            args.push_back(value);
        } else {
            args.push_back(std::to_string(value));
        }
    };
    if (a.way == Way::Centre) {
        // A plan that got no request yields an empty command, not a partial one.
        if (!a.plan.request) {
            return {};
        }
        args = CarrierCommand(*a.plan.request);
    } else if (a.way == Way::RrcValues) {
        if (!a.plan.request) {
            return {};
        }
        const tgpp::CarrierRequest& q = *a.plan.request;
        args = {"carrier", q.band->shortName};
        // PlanRrc fills scsKhz and pointAArfcn before it stores the request, so both can be
        // dereferenced here.
        add("--scs", *q.scsKhz);
        if (q.scsCommonKhz) {
            add("--scs-common", *q.scsCommonKhz);
        }
        if (q.offsetToCarrier != 0) {
            add("--offset-to-carrier", q.offsetToCarrier);
        }
        add("--point-a", *q.pointAArfcn);
        add("--nrb", q.nRb);
        if (a.given) {
            if (a.given->ssbArfcn) {
                add("--ssb-arfcn", *a.given->ssbArfcn);
            }
            if (a.given->offsetToPointA) {
                add("--offset-to-point-a", *a.given->offsetToPointA);
            }
            if (a.given->kSsb) {
                add("--kssb", *a.given->kSsb);
            }
            if (a.given->coreset0) {
                add("--coreset0", *a.given->coreset0);
            }
        }
    } else {
        if (!a.broadcast) {
            return {};
        }
        const tgpp::BroadcastGiven& g = *a.broadcast;
        args = {"carrier", g.band->shortName};
        // PlanBroadcast sets exactly one of the two, so a missing GSCN means the ARFCN is there.
        if (g.gscn) {
            add("--gscn", *g.gscn);
        } else {
            add("--ssb-arfcn", *g.ssbArfcn);
        }
        if (g.ssbScsKhz) {
            add("--ssb-scs", *g.ssbScsKhz);
        }
        add("--kssb", g.kSsb);
        add("--offset-to-point-a", g.offsetToPointA);
        if (g.scsCommonKhz) {
            add("--scs-common", *g.scsCommonKhz);
        }
    }
    if (a.plan.band->format != tgpp::Format::Nr) {
        return args;  // an E-UTRA carrier has no burst on the command line
    }
    const timing::CarrierTimeRequest& t = frame.request;
    if (t.tdd) {
        // The default pattern {5000, 7, 6, 2, 4} becomes --period 5 --dl-slots 7 --dl-symbols 6
        // --ul-slots 2 --ul-symbols 4. The second pattern has the same options with "2" appended,
        // as in --period2.
        const auto pattern = [&](const timing::TddPattern& p, const std::string& n) {
            add("--period" + n, timing::PeriodMsText(p.periodUs));
            add("--dl-slots" + n, p.dlSlots);
            add("--dl-symbols" + n, p.dlSymbols);
            add("--ul-slots" + n, p.ulSlots);
            add("--ul-symbols" + n, p.ulSymbols);
        };
        const int carrierScs = a.plan.carrier ? a.plan.carrier->scsKhz : 0;
        // Written only where it differs from the carrier's spacing. A broadcast has no carrier, so
        // there any chosen spacing is written; 0 means none was chosen.
        if (t.tdd->scsKhz != carrierScs && t.tdd->scsKhz != 0) {
            add("--tdd-scs", t.tdd->scsKhz);
        }
        pattern(t.tdd->pattern1, "");
        if (t.tdd->pattern2) {
            pattern(*t.tdd->pattern2, "2");
        }
    }
    if (t.sent) {
        std::string bits;
        for (const bool b : *t.sent) {
            bits += b ? '1' : '0';
        }
        add("--ssb-positions", bits);
    }
    if (t.periodMs != timing::kDefaultSsbPeriodMs) {
        add("--ssb-period", t.periodMs);
    }
    if (t.coreset0 && t.searchSpaceZero) {
        // Joins what ReadFrame split: 10 * 16 + 4 is 164 again. A searchSpaceZero typed on its own
        // is therefore written in this combined form too.
        add("--pdcch-config-sib1", *t.coreset0 * 16 + *t.searchSpaceZero);
    }
    return args;
}

}  // namespace tessmark::planner
