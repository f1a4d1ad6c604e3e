// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/planner/carrier_planner_config.h"

#include "engine/common/input_text.h"
#include "engine/common/number_text.h"

namespace tessmark::planner {

namespace {

// Turns typed values into a ConfiguredAnswer, from the carrier's centre, its RRC values or a
// cell's broadcast. PlanConfigured lets Plan settle the band, then passes the same answer by
// reference to PlanRrc or PlanBroadcast, which read the text with Whole, store what they derive
// and finish by setting plan.status. A bad value leaves through Refuse, which adds a refusal but
// keeps what was stored before it, so FrameOf and ConfiguredCommand can still use that. Refuse
// copies the message into the status before it moves `why`, and that order must stay.
ConfiguredAnswer& Refuse(ConfiguredAnswer& a, Refusal why) {
    a.plan.status = why.message;
    a.plan.refusal = std::move(why);
    return a;
}

// A whole number typed into the field `name`, at most `high`; empty text
// is no value.
Result<std::optional<std::int64_t>> Whole(const std::string& typed, Input input,
                                          const std::string& name, std::int64_t high) {
    // Three outcomes: a refusal for text that is no number or too large, an empty optional for
    // blank text, or the number. Callers therefore test twice, first the Result and then the
    // optional inside it.
    const std::string text = Trimmed(typed);
    if (text.empty()) {
        return std::optional<std::int64_t>();
    }
    const auto n = ReadChannelNumber(text, ".");
    if (!n) {
        return Refusal{input, name + " " + QuotedInput(text) + " is " + n.refusal().message, true};
    }
    if (*n > high) {
        return Refusal{input, name + " takes 0 to " + std::to_string(high) + ", not " + text, true};
    }
    return std::optional<std::int64_t>(*n);
}

// The narrowing cast relies on Whole having bounded the value first; the callers' limits here are
// 2199, 31 and 15.
std::optional<int> Small(const std::optional<std::int64_t>& n) {
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

// The carrier as its RRC values place it, and the block's values checked.
ConfiguredAnswer& PlanRrc(ConfiguredAnswer& a, const Inputs& in, const RrcInputs& rrc) {
    // PlanConfigured returns before this call when the band is null, so it can be dereferenced.
    const tgpp::Band& band = *a.plan.band;
    const auto pointA =
        Whole(rrc.pointA, Input::Centre, "absoluteFrequencyPointA", tgpp::LastNrArfcn());
    // Point A is required: a misread value passes its own refusal on, while a blank one gets a
    // prompt to type it.
    if (!pointA || !*pointA) {
        return Refuse(
            a, pointA ? Refusal{Input::Centre, "Type absoluteFrequencyPointA, an NR-ARFCN", true}
                      : pointA.refusal());
    }
    const auto nRb = Whole(rrc.nRb, Input::Bandwidth, "carrierBandwidth", 275);
    if (!nRb || !*nRb) {
        return Refuse(a, nRb ? Refusal{Input::Bandwidth,
                                       "Type carrierBandwidth, the carrier's resource blocks", true}
                             : nRb.refusal());
    }
    tgpp::ConfigGiven given;
    const auto ssb =
        Whole(rrc.ssbArfcn, Input::SsbFrequency, "absoluteFrequencySSB", tgpp::LastNrArfcn());
    const auto offset = Whole(rrc.offsetToPointA, Input::OffsetToPointA, "offsetToPointA", 2199);
    const auto kSsb = Whole(rrc.kSsb, Input::Kssb, "k_SSB", 31);
    const auto coreset0 = Whole(rrc.coreset0, Input::Coreset0, "controlResourceSetZero", 15);
    // The block's values are optional, so a blank one passes here. The order of the list decides
    // which field is named when several are misread.
    for (const auto* read : {&ssb, &offset, &kSsb, &coreset0}) {
        if (!*read) {
            return Refuse(a, read->refusal());
        }
    }
    if (*ssb) {
        given.ssbArfcn = static_cast<std::int32_t>(**ssb);
    }
    given.offsetToPointA = Small(*offset);
    given.kSsb = Small(*kSsb);
    given.coreset0 = Small(*coreset0);
    if (const auto refused = tgpp::ConfigGivenRefusal(band, given)) {
        return Refuse(a, *refused);
    }
    tgpp::CarrierRequest q;
    q.band = &band;
    // With no spacing chosen the first one the plan offers is taken, so the request that
    // ConfiguredCommand later dereferences has an SCS.
    q.scsKhz = in.scsKhz ? in.scsKhz : std::optional<int>(a.plan.scs.front().khz);
    q.scsCommonKhz = in.scsCommonKhz;
    q.offsetToCarrier = in.offsetToCarrier;
    q.pointAArfcn = static_cast<std::int32_t>(**pointA);
    q.nRb = static_cast<int>(**nRb);
    // Stored before the carrier is placed, so that a refused placement still leaves a request to
    // write as a command.
    a.plan.request = q;
    auto placed = tgpp::PlaceCarrier(q);
    if (!placed) {
        return Refuse(a, placed.refusal());
    }
    a.plan.carrier = *std::move(placed);
    const tgpp::CarrierGeometry& c = *a.plan.carrier;
    // With no block value given, `check` stays empty: the item faults below are skipped and the
    // status makes no claim about consistency.
    if (given.ssbArfcn || given.offsetToPointA || given.kSsb || given.coreset0) {
        a.given = given;
        a.check = tgpp::CheckConfiguration(c, given);
    }
    std::vector<std::string> faults;
    for (const tgpp::CarrierFault& f : c.faults) {
        faults.push_back(f.text + tgpp::PointAFixBlockText(q, f, given));
    }
    if (a.check) {
        for (const std::string* f : {&a.check->rasterFault, &a.check->fault}) {
            if (!f->empty()) {
                faults.push_back(*f);
            }
        }
    }
    std::optional<Input> bad;
    // The items are judged only where the check has no overall fault. `bad` keeps the input of the
    // first failing item, while the texts of all failing items are gathered.
    if (a.check && a.check->fault.empty()) {
        for (const tgpp::CheckItem& item : a.check->items) {
            if (item.ok) {
                continue;
            }
            faults.push_back(item.FaultText());
            bad = bad ? bad : std::optional(item.input);
        }
    }
    if (!faults.empty()) {
        std::string joined;
        for (const std::string& f : faults) {
            joined += (joined.empty() ? "" : "; ") + f;
        }
        // One input has to be named for all the joined faults. A carrier fault wins and points at
        // Centre; otherwise it is the first failing item's input; with just a rasterFault or fault
        // text it is SsbFrequency.
        const Input input = !c.faults.empty() ? Input::Centre : bad.value_or(Input::SsbFrequency);
        return Refuse(a, {input, joined});
    }
    a.plan.status = band.shortName + ": point A " + std::to_string(*q.pointAArfcn) + ", " +
                    std::to_string(c.nRb) + " resource blocks at " + std::to_string(c.scsKhz) +
                    " kHz, fits the band" + (a.check ? ", every value given consistent" : "");
    return a;
}

// The cell as its broadcast gives it.
ConfiguredAnswer& PlanBroadcast(ConfiguredAnswer& a, const Inputs& in, const BroadcastInputs& cast,
                                const FrameRequest& frame) {
    const tgpp::Band& band = *a.plan.band;
    const auto ssb = Whole(cast.ssb, Input::Centre,
                           cast.byGscn ? "the GSCN" : "absoluteFrequencySSB", tgpp::LastNrArfcn());
    const auto kSsb = Whole(cast.kSsb, Input::Kssb, "k_SSB", 31);
    const auto offset = Whole(cast.offsetToPointA, Input::OffsetToPointA, "offsetToPointA", 2199);
    const auto pdcch =
        Whole(frame.pdcchConfigSib1, Input::PdcchConfigSib1, "pdcch-ConfigSIB1", 255);
    for (const auto* read : {&ssb, &kSsb, &offset, &pdcch}) {
        if (!*read) {
            return Refuse(a, read->refusal());
        }
    }
    // The three required values are asked for one at a time, in the order block, k_SSB,
    // offsetToPointA. A blank pdcch-ConfigSIB1 is accepted and leaves coreset0 unset.
    if (!*ssb || !*kSsb || !*offset) {
        const Input missing = !*ssb ? Input::Centre : !*kSsb ? Input::Kssb : Input::OffsetToPointA;
        return Refuse(a, {missing,
                          std::string("Type the block's ") +
                              (!*ssb    ? (cast.byGscn ? "GSCN" : "absoluteFrequencySSB")
                               : !*kSsb ? "k_SSB, from the MIB"
                                        : "offsetToPointA, from SIB1"),
                          true});
    }
    // Filled in place inside the answer, so it survives a refusal by ReadBroadcast and
    // ConfiguredCommand can still print it.
    tgpp::BroadcastGiven& g = a.broadcast.emplace();
    g.band = &band;
    (cast.byGscn ? g.gscn : g.ssbArfcn) = static_cast<std::int32_t>(**ssb);
    g.ssbScsKhz = cast.ssbScsKhz;
    g.kSsb = static_cast<int>(**kSsb);
    g.offsetToPointA = static_cast<int>(**offset);
    g.scsCommonKhz = in.scsCommonKhz;
    if (*pdcch) {
        // The upper four bits are controlResourceSetZero: 164 >> 4 is 10. The lower four, here 4,
        // are searchSpaceZero, which ReadFrame takes from the same text.
        g.coreset0 = static_cast<int>(**pdcch >> 4);
    }
    auto cell = tgpp::ReadBroadcast(g);
    if (!cell) {
        return Refuse(a, cell.refusal());
    }
    a.cell = *std::move(cell);
    // The cell is already stored, so one with faults is still laid out in time by FrameOf.
    if (!a.cell->faults.empty()) {
        std::string joined;
        for (const std::string& f : a.cell->faults) {
            joined += (joined.empty() ? "" : "; ") + f;
        }
        return Refuse(a, {Input::Centre, joined});
    }
    a.plan.status =
        band.shortName + ": point A " +
        (a.cell->pointAArfcn ? std::to_string(*a.cell->pointAArfcn) : "off the raster") +
        ", the block at common RB " + std::to_string(a.cell->ssbCrb);
    return a;
}

}  // namespace

ConfiguredAnswer PlanConfigured(Way way, const Inputs& in, const RrcInputs& rrc,
                                const BroadcastInputs& cast, const FrameRequest& frame) {
    ConfiguredAnswer a;
    a.way = way;
    if (way == Way::Centre) {
        a.plan = Plan(in);
        return a;
    }
    // The band and its choices as the centre's way reads them; the carrier
    // from the way's own values.
    Inputs bandOnly = in;
    // With the centre cleared, Plan may refuse for want of a centre or a bandwidth. Those two
    // refusals are expected here and are dropped below; one about another input stands and ends
    // the planning.
    bandOnly.centre.clear();
    a.plan = Plan(bandOnly);
    if (a.plan.band == nullptr ||
        (a.plan.Bad() && *a.plan.Bad() != Input::Centre && *a.plan.Bad() != Input::Bandwidth)) {
        return a;
    }
    // The request is cleared as well, so that a return before PlanRrc sets its own leaves
    // ConfiguredCommand nothing to print. The old status may stay, since both planners overwrite
    // it.
    a.plan.refusal.reset();
    a.plan.request.reset();
    if (a.plan.band->format != tgpp::Format::Nr) {
        return Refuse(a, {Input::Band, a.plan.band->shortName +
                                           " is an E-UTRA band: give its carrier by the centre"});
    }
    return way == Way::RrcValues ? PlanRrc(a, in, rrc) : PlanBroadcast(a, in, cast, frame);
}

}  // namespace tessmark::planner
