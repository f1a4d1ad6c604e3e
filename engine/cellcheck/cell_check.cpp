// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/cellcheck/cell_check.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/tgpp/tgpp_carrier.h"
#include "engine/timing/carrier_time.h"
#include "engine/timing/nr_tdd.h"

namespace tessmark::cellcheck {

namespace detail {

// The rows of one cell, each written under a key of the file.
class Rows {
  public:
    explicit Rows(const Cell& cell) : cell_(cell) {}
    // The file and the cell's name are filled in here, so the judges pass only what differs from
    // row to row.
    void Add(const std::string& key, int line, std::string given, std::string want, bool ok,
             std::string why) {
        rows_.push_back({cell_.file, line, cell_.name, key, std::move(given), std::move(want), ok,
                         std::move(why)});
    }
    // A value of the file: its text as given, or empty where a default
    // stands in (whose why comes first).
    void Add(const Given& g, std::string want, bool ok, std::string why) {
        // Both parts are kept when both exist: an absent text "A" and a reason "B" give "A; B".
        std::string reason = g.absent;
        if (!why.empty()) {
            reason += (reason.empty() ? "" : "; ") + why;
        }
        Add(g.key, g.line, g.absent.empty() ? std::to_string(g.value) : "", std::move(want), ok,
            std::move(reason));
    }
    // Moves the rows out, so it is the last call on the object. Each return of JudgeCell goes
    // through it, which keeps the rows gathered before an early stop.
    std::vector<Row> Take() { return std::move(rows_); }

  private:
    // A reference, not a copy: the cell must outlive this object.
    const Cell& cell_;
    std::vector<Row> rows_;
};

// Empty parts are skipped, so {"", "a", "b"} gives "a; b" with no stray separator. Callers can
// therefore pass optional reasons and nested results without testing them first.
inline std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) {
        if (!p.empty()) {
            out += (out.empty() ? "" : "; ") + p;
        }
    }
    return out;
}

// Narrows to int without a check, so it suits only values whose range is already known to fit.
inline std::optional<int> Small(const std::optional<Given>& g) {
    return g ? std::optional<int>(static_cast<int>(g->value)) : std::nullopt;
}

// The file's key for a refused input, where the cell gives it.
const Given* KeyOf(const Cell& c, Input input);
// `check` is an output: it is filled even when the result is null. The pointer returned points
// into it, so the caller must keep `check` alive and unchanged while using the block.
const tgpp::SsbPosition* JudgeBlock(const Cell& c, const tgpp::CarrierGeometry& carrier,
                                    std::optional<tgpp::ConfigCheck>& check, Rows& rows);
// Gives no value when no position suits. Otherwise the result holds its own copy of the chosen
// position, with only `block` set.
std::optional<tgpp::ConfigCheck> PickBlock(const Cell& c, const tgpp::CarrierGeometry& carrier,
                                           Rows& rows);
// `block` may be null; then only the end of the BWP is judged and CORESET#0 is left alone.
void JudgeBwp(const Cell& c, const tgpp::CarrierGeometry& carrier, const tgpp::SsbPosition* block,
              Rows& rows);
void JudgeUplink(const Cell& c, const tgpp::CarrierGeometry& dl, Rows& rows);
// JudgeCell calls this only once a block is known; a cell with a TDD pattern but no block has the
// pattern laid out there instead.
void JudgeTime(const Cell& c, const tgpp::CarrierGeometry& carrier,
               const std::optional<tgpp::ConfigCheck>& check, Rows& rows);

// The cell check in the carrier's RBs and in time: the initial BWP, the
// TDD pattern, the burst and SIB1's occasions.
// The initial BWP inside the carrier, and CORESET#0 inside the BWP.
void JudgeBwp(const Cell& c, const tgpp::CarrierGeometry& carrier, const tgpp::SsbPosition* block,
              Rows& rows) {
    if (!c.bwpRiv) {
        return;
    }
    const BwpExtent bwp = BwpOfRiv(c.bwpRiv->value);
    // A BWP that names no spacing of its own takes the carrier's.
    const int scs = c.bwpScsKhz ? static_cast<int>(c.bwpScsKhz->value) : carrier.scsKhz;
    const std::string extent =
        "start " + std::to_string(bwp.start) + ", " + std::to_string(bwp.length) + " RBs";
    // An RB's width grows with the spacing, so RB counts at two spacings can't be compared. The
    // row passes and says that it was not judged.
    if (scs != carrier.scsKhz) {
        rows.Add(*c.bwpRiv, extent, true, "at " + std::to_string(scs) + " kHz, not judged");
        return;
    }
    // Start plus length is one past the last RB, so equality still fits: start 0 with 106 RBs
    // fills a carrier of 106 RBs exactly.
    const bool inside = bwp.start + bwp.length <= carrier.nRb;
    rows.Add(
        *c.bwpRiv, extent, inside,
        inside ? "" : "the BWP ends past the carrier's " + std::to_string(carrier.nRb) + " RBs");
    // CORESET#0 is counted in RBs of the common spacing, so it is compared only where that equals
    // the BWP's.
    if (!block || !c.coreset0 || carrier.scsCommonKhz != scs) {
        return;
    }
    // Looks for the fit with the file's index and a known first RB. If there is none, no row is
    // added here; JudgeBlock and PickBlock report whether the index fits.
    for (const tgpp::Coreset0Fit& f : block->coreset0) {
        if (f.row->index != c.coreset0->value || !f.firstRb) {
            continue;
        }
        // `last` is one past the end, hence the - 1 in the text: a first RB of 2 and 48 RBs give
        // last = 50, shown as "RBs 2 to 49".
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
    // Builds one request from what the cell gives, lets TimeOfCarrier work out pattern, burst and
    // SIB1 together, then shares the faults it returns among the keys they concern.
    timing::CarrierTimeRequest q;
    if (c.ssbPositions) {
        q.sent = c.ssbPositions->bits;
    } else if (!c.firstBlockOnly.empty() && check && check->block && check->block->lMax) {
        // With no bitmap in the file, one is made with a flag for each possible block and only the
        // first set: an lMax of 4 gives 1000.
        q.sent = std::vector<bool>(static_cast<std::size_t>(*check->block->lMax), false);
        q.sent->front() = true;
    }
    if (c.ssbPeriodMs) {
        q.periodMs = static_cast<int>(c.ssbPeriodMs->value);
    }
    // CORESET#0 as given, else the gNB's pick: the block's first that fits.
    std::optional<int> coreset0 = Small(c.coreset0);
    // Clearing the index lets the pick below take its place, so the timing is still judged: an
    // index of 16 is replaced by the first that fits the block.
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
        // 0 means that the pattern came without a reference spacing; it then takes the carrier's.
        if (q.tdd->scsKhz == 0) {
            q.tdd->scsKhz = carrier.scsKhz;
        }
    }
    // The result has two layers: a refusal, handled first, and inside it a value that may itself
    // be empty. That is why the code below tests *time before reading through it.
    const auto time = timing::TimeOfCarrier(carrier, check ? &*check : nullptr, q, true);
    const std::string tddKey = c.tdd ? c.tdd->key : "";
    if (!time) {
        // This range test relies on the order of the enum: the TDD inputs must stay together from
        // TddPeriod to TddUlSymbols2. A refusal about one of them goes to the pattern's key, any
        // other to the SS/PBCH positions' key if there is one. Nothing further about time is
        // judged after a refusal.
        const bool tddField = time.refusal().input >= Input::TddPeriod &&
                              time.refusal().input <= Input::TddUlSymbols2;
        rows.Add(tddField && c.tdd ? c.tdd->key
                 : c.ssbPositions  ? c.ssbPositions->key
                                   : "",
                 tddField && c.tdd ? c.tdd->line : 0, "", "", false, time.refusal().message);
        return;
    }
    std::vector<std::string> tddFaults, burstFaults, sib1Faults;
    // The faults are plain texts, so they are sorted by their wording: rewording one where it is
    // made can move it to another key. The TDD prefix is tested first, so a pattern fault that
    // also mentions SIB1 stays with the pattern. What matches nothing counts as a burst fault.
    for (const std::string& f : *time ? (*time)->faults : std::vector<std::string>{}) {
        (f.rfind("TDD pattern", 0) == 0 ? tddFaults
         : f.find("SIB1") != std::string::npos ||
                 f.find("controlResourceSetZero") != std::string::npos ||
                 f.find("searchSpaceZero") != std::string::npos
             ? sib1Faults
             : burstFaults)
            .push_back(f);
    }
    // The pattern's row shows the period as given and the laid-out slots as letters. When a
    // default stands in, the given text is left empty and the reason begins with that default's
    // note.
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
        // The bitmap is written as the file's value, one digit per block, so true, false, true
        // reads "101". It stays empty when the cell has none.
        std::string bits;
        for (const bool b : c.ssbPositions ? c.ssbPositions->bits : std::vector<bool>{}) {
            bits += b ? '1' : '0';
        }
        const std::string want = std::to_string(burst.blocks.size()) +
                                 (burst.blocks.size() == 1 ? " block sent" : " blocks sent");
        if (c.ssbPositions) {
            rows.Add(c.ssbPositions->key, c.ssbPositions->line,
                     c.ssbPositions->absent.empty() ? bits : "", want, burstFaults.empty(),
                     Joined({c.ssbPositions->absent, Joined(burstFaults)}));
        } else if (!burstFaults.empty() || !c.firstBlockOnly.empty()) {
            rows.Add("ssb-PositionsInBurst", 0, "", want, burstFaults.empty(),
                     Joined({c.firstBlockOnly, Joined(burstFaults)}));
        }
    } else if (!burstFaults.empty()) {
        // No burst could be laid out, but its faults still have to reach the reader.
        rows.Add(c.ssbPositions ? c.ssbPositions->key : "ssb-PositionsInBurst",
                 c.ssbPositions ? c.ssbPositions->line : 0, "", "", false, Joined(burstFaults));
    }
    if (c.searchSpaceZero) {
        std::string want;
        if (*time && (*time)->sib1 && !(*time)->sib1->occasions.empty()) {
            // Only the first occasion is shown, as an example of the pattern. Slots 0 and 1 read
            // "slots 0 and 1", followed by the frames.
            const timing::Sib1Occasion& o = (*time)->sib1->occasions.front();
            for (const int s : o.monitoringSlots) {
                want += (want.empty() ? "slots " : " and ") + std::to_string(s);
            }
            want += " of " + o.frames + " frames";
        }
        // The verdict rests on the faults alone; with no occasion to show, the wanted text is
        // simply empty.
        rows.Add(*c.searchSpaceZero, want, sib1Faults.empty(), Joined(sib1Faults));
    }
}

// An input without a case here, or whose key the cell lacks, falls back to point A. The result is
// null only when point A is absent too. JudgeCell calls this only for cells placed by point A, so
// it can dereference the result there.
const Given* KeyOf(const Cell& c, Input input) {
    const std::optional<Given>* which = nullptr;
    switch (input) {
        case Input::Centre:
            which = &c.pointA;
            break;
        case Input::Bandwidth:
            which = &c.nRb;
            break;
        case Input::Scs:
            which = &c.scsKhz;
            break;
        case Input::ScsCommon:
            which = &c.scsCommonKhz;
            break;
        case Input::OffsetToCarrier:
            which = &c.offsetToCarrier;
            break;
        case Input::OffsetToPointA:
            which = &c.offsetToPointA;
            break;
        case Input::Kssb:
            which = &c.kSsb;
            break;
        case Input::Coreset0:
            which = &c.coreset0;
            break;
        default:
            break;
    }
    return which != nullptr && *which ? &**which : (c.pointA ? &*c.pointA : nullptr);
}

// The block's values against the placed carrier.
const tgpp::SsbPosition* JudgeBlock(const Cell& c, const tgpp::CarrierGeometry& carrier,
                                    std::optional<tgpp::ConfigCheck>& check, Rows& rows) {
    // Called only when the cell gives the block's ARFCN, which the fault row below dereferences
    // without a test.
    tgpp::ConfigGiven given;
    if (c.ssbArfcn) {
        given.ssbArfcn = static_cast<std::int32_t>(c.ssbArfcn->value);
    }
    given.ssbScsKhz = Small(c.ssbScsKhz);
    // A value outside its field's range is said and left out; the rest is
    // still judged.
    const auto inRange = [&](const std::optional<Given>& g, auto member) {
        if (!g) {
            return;
        }
        // A fresh record with just this one field set, so that a refusal can only be about this
        // field and not about one accepted earlier.
        tgpp::ConfigGiven one;
        // The cap keeps a huge value large instead of letting the cast wrap it: 4,294,967,297
        // would otherwise become 1. The row still shows the file's own number.
        one.*member = static_cast<int>(std::min<std::int64_t>(g->value, 1'000'000));
        if (const auto refused = tgpp::ConfigGivenRefusal(*carrier.band, one)) {
            rows.Add(*g, "", false, refused->message);
        } else {
            given.*member = one.*member;
        }
    };
    inRange(c.offsetToPointA, &tgpp::ConfigGiven::offsetToPointA);
    inRange(c.kSsb, &tgpp::ConfigGiven::kSsb);
    inRange(c.coreset0, &tgpp::ConfigGiven::coreset0);
    check = tgpp::CheckConfiguration(carrier, given);
    // One row for either kind; when both are set, only the first is told.
    if (!check->fault.empty() || !check->rasterFault.empty()) {
        rows.Add(*c.ssbArfcn, "", false, !check->fault.empty() ? check->fault : check->rasterFault);
    }
    // Ties the field names used by the check's items to the cell's values. A name that changes on
    // one side only would drop its rows without notice.
    const std::pair<const char*, const std::optional<Given>*> items[] = {
        {"ssb_arfcn", &c.ssbArfcn},
        {"offset_to_point_a", &c.offsetToPointA},
        {"k_ssb", &c.kSsb},
        {"coreset0", &c.coreset0}};
    for (const tgpp::CheckItem& item : check->items) {
        for (const auto& [field, g] : items) {
            // A field absent from the file has no key to write under, and a block fault has
            // already given the ARFCN its row.
            if (item.field != field || !*g ||
                (item.field == "ssb_arfcn" && !check->fault.empty())) {
                continue;
            }
            std::string want;
            // An item may accept several values; they are listed with spaces between, as in "0 1
            // 2".
            for (const std::int64_t w : item.want) {
                want += (want.empty() ? "" : " ") + std::to_string(w);
            }
            // The order of the reasons matters: an empty list of wanted values means that no
            // position is usable, and this is said before any reason specific to CORESET#0.
            rows.Add(**g, want, item.ok,
                     item.ok                            ? ""
                     : want.empty()                     ? "no usable SS/PBCH block position"
                     : std::string(field) == "coreset0" ? "no CORESET#0 of that index fits"
                                                        : "inconsistent with the carrier");
        }
    }
    if (!check->block) {
        return nullptr;
    }
    const tgpp::SsbPosition& b = *check->block;
    // What the file leaves to the frequencies: offsetToPointA and k_SSB.
    if (!c.offsetToPointA && b.offsetToPointA) {
        rows.Add("offsetToPointA", 0, "", std::to_string(*b.offsetToPointA), true,
                 "as the frequencies make it");
    }
    if (!c.kSsb && b.kSsb) {
        rows.Add("k_SSB", 0, "", std::to_string(*b.kSsb), true, "as the frequencies make it");
    }
    return &*check->block;
}

// The block a configuration leaves to its gNB (srsRAN's own pick): the
// usable positions a CORESET#0 fits (the one given, where given), a row
// for the pick and one for CORESET#0 where not given.
std::optional<tgpp::ConfigCheck> PickBlock(const Cell& c, const tgpp::CarrierGeometry& carrier,
                                           Rows& rows) {
    int count = 0;
    const tgpp::SsbPosition* first = nullptr;
    const tgpp::SsbPosition* last = nullptr;
    static const std::vector<tgpp::SsbPosition> kNone;
    for (const tgpp::SsbPosition& s : carrier.ssb ? *carrier.ssb : kNone) {
        // Without a given index any fit will do, but there must be at least one: any_of over an
        // empty list is false, so a position that holds no CORESET#0 is never picked.
        const bool fits = std::any_of(s.coreset0.begin(), s.coreset0.end(), [&](const auto& f) {
            return !c.coreset0 || f.row->index == c.coreset0->value;
        });
        if (s.usable && fits) {
            ++count;
            // `first` is set once and `last` moves on, so they are the lowest and highest GSCN
            // only as long as the carrier lists its positions in ascending order.
            first = first != nullptr ? first : &s;
            last = &s;
        }
    }
    // Three texts for three cases: empty for none, "GSCN 7711" for one, and "3 positions, GSCN
    // 7711 to 7717" for several.
    const std::string choices = first == nullptr ? ""
                                : count == 1     ? "GSCN " + std::to_string(first->gscn)
                                                 : std::to_string(count) + " positions, GSCN " +
                                                   std::to_string(first->gscn) + " to " +
                                                   std::to_string(last->gscn);
    rows.Add("ssb", 0, "", choices, first != nullptr,
             first != nullptr ? "the gNB picks the block; the lowest is judged"
                              : "no usable SS/PBCH block position holds a CORESET#0" +
                                    std::string(c.coreset0 ? " of that index" : ""));
    if (first == nullptr) {
        return std::nullopt;
    }
    // This can pass without another test, because the position was chosen for holding this very
    // index.
    if (c.coreset0) {
        rows.Add(*c.coreset0, std::to_string(c.coreset0->value), true, "fits the block judged");
    } else {
        std::string indices;
        for (const tgpp::Coreset0Fit& f : first->coreset0) {
            indices += (indices.empty() ? "" : " ") + std::to_string(f.row->index);
        }
        rows.Add("coreset0_index", 0, "", indices, true, "the gNB picks CORESET#0");
    }
    tgpp::ConfigCheck check;
    // Copied, so the result does not depend on the carrier's list.
    check.block = *first;
    return check;
}

// An FDD band's uplink carrier: in its band, and at the band's duplex
// spacing from the downlink (another spacing inside the band is a note).
void JudgeUplink(const Cell& c, const tgpp::CarrierGeometry& dl, Rows& rows) {
    if (dl.band->duplex != tgpp::Duplex::Fdd || !c.ulPointA) {
        return;
    }
    // A text here means that the file did not give the uplink's point A. The row fails and the
    // uplink is not placed at all.
    if (!c.ulPointA->absent.empty()) {
        rows.Add(c.ulPointA->key, 0, "", "", false,
                 c.ulPointA->key + " missing: the uplink would sit on the downlink frequency");
        return;
    }
    // The uplink is placed by the same code as the downlink. Spacing and width fall back to the
    // downlink's when not given, but the offset to the carrier falls back to 0.
    tgpp::CarrierRequest q;
    q.band = dl.band;
    q.uplink = true;
    q.scsKhz = c.ulScsKhz ? Small(c.ulScsKhz) : std::optional<int>(dl.scsKhz);
    q.pointAArfcn = static_cast<std::int32_t>(c.ulPointA->value);
    q.nRb = c.ulNRb ? static_cast<int>(c.ulNRb->value) : dl.nRb;
    q.offsetToCarrier = Small(c.ulOffsetToCarrier).value_or(0);
    // SS/PBCH blocks are sent on the downlink only, so there are no positions to work out.
    q.ssbPositions = false;
    const auto ul = tgpp::PlaceCarrier(q);
    if (!ul) {
        rows.Add(*c.ulPointA, "", false, ul.refusal().message);
        return;
    }
    std::vector<std::string> faults;
    for (const tgpp::CarrierFault& f : ul->faults) {
        faults.push_back(f.text);
    }
    // Downlink centre minus uplink centre: 2,140,000,000 - 1,950,000,000 Hz is a spacing of
    // 190,000 kHz.
    const std::int64_t spacing = dl.centerHz - ul->centerHz;
    const std::int64_t usual = dl.band->DuplexSpacingHz();
    std::string why = Joined(faults);
    // Faults come first; an unusual spacing is mentioned only when there are none. It changes the
    // reason but not the verdict, which depends on the faults.
    if (faults.empty() && spacing != usual) {
        why = "a duplex spacing of " + std::to_string(spacing / 1000) + " kHz, not the band's " +
              std::to_string(usual / 1000) + " kHz";
    }
    rows.Add(*c.ulPointA, ul->pointAArfcn ? std::to_string(*ul->pointAArfcn) : "", faults.empty(),
             why);
    // The uplink's band is the downlink's, and its initial BWP inside it.
    if (c.ulBand && c.ulBand->value != dl.band->number) {
        rows.Add(*c.ulBand, std::to_string(dl.band->number), false,
                 "an FDD cell's uplink lies in its downlink's band");
    }
    if (c.ulBwpRiv) {
        const BwpExtent bwp = BwpOfRiv(c.ulBwpRiv->value);
        // Uses the uplink's own placed RB count, which may differ from the downlink's.
        const bool inside = bwp.start + bwp.length <= ul->nRb;
        rows.Add(
            *c.ulBwpRiv,
            "start " + std::to_string(bwp.start) + ", " + std::to_string(bwp.length) + " RBs",
            inside,
            inside ? "" : "the BWP ends past the uplink's " + std::to_string(ul->nRb) + " RBs");
    }
}

}  // namespace detail

using namespace detail;

// Undoes the standard's resource indicator, which packs a start and a length into one number for a
// grid of 275 RBs. 28,875 is 105 * 275 + 0, so q = 105 and r = 0, which gives start 0 and length
// 106.
BwpExtent BwpOfRiv(std::int64_t riv) {
    constexpr std::int64_t kN = 275;
    const std::int64_t q = riv / kN, r = riv % kN;
    // Read directly, the BWP would end at r + q + 1. If that passes 275, the number was packed in
    // the mirrored form used for long BWPs: 549 gives q = 1 and r = 274, the sum is 276, and the
    // second formula gives start 0 and length 275.
    if (r + q + 1 <= kN) {
        return {static_cast<int>(r), static_cast<int>(q + 1)};
    }
    return {static_cast<int>(kN - 1 - r), static_cast<int>(kN - q + 1)};
}

// Runs from the raw values to the band, the placed carrier, the block, and then what rests on
// them: BWP, uplink and time. Each stage needs the one before, so a refusal ends the work and
// returns the rows written so far.
std::vector<Row> JudgeCell(const Cell& c) {
    Rows rows(c);
    for (const Given& m : c.missing) {
        rows.Add(m.key, m.line, "", "", false, m.absent.empty() ? "missing" : m.absent);
    }
    for (const Given& n : c.notes) {
        rows.Add(n.key, n.line, "", "", true, n.absent);
    }
    for (const Given& r : c.outOfRange) {
        rows.Add(r.key, r.line, std::to_string(r.value), "", false, r.absent);
    }
    // Stops before the casts below, which would narrow such a value into a different number.
    if (!c.outOfRange.empty()) {
        return rows.Take();
    }
    // Centre and bandwidth take precedence: if a cell gives these and point A as well, it is
    // placed by the centre. This choice also decides which keys the rows are written under.
    const bool byCentre = c.centreArfcn && c.bandwidthMhz;
    // From here on the band, the spacing and one full way of placing the carrier are present, so
    // they are dereferenced without further tests.
    if (!c.band || !c.scsKhz || (!byCentre && (!c.pointA || !c.nRb))) {
        return rows.Take();  // what is missing is said above
    }
    const tgpp::Band* band = tgpp::FindBand("n" + std::to_string(c.band->value));
    if (band == nullptr || band->format != tgpp::Format::Nr) {
        rows.Add(*c.band, "", false, "no NR band n" + std::to_string(c.band->value));
        return rows.Take();
    }
    tgpp::CarrierRequest q;
    q.band = band;
    q.scsKhz = Small(c.scsKhz);
    q.scsCommonKhz = Small(c.scsCommonKhz);
    q.offsetToCarrier = Small(c.offsetToCarrier).value_or(0);
    if (byCentre) {
        q.channel = static_cast<std::int32_t>(c.centreArfcn->value);
        // Capped before the multiplication so that the result fits 32 bits: 10,000 MHz becomes
        // 10,000,000 kHz, while an ordinary 100 MHz becomes 100,000 kHz.
        q.bwKhz =
            static_cast<std::int32_t>(std::min<std::int64_t>(c.bandwidthMhz->value, 10'000) * 1000);
    } else {
        q.pointAArfcn = static_cast<std::int32_t>(c.pointA->value);
        q.nRb = static_cast<int>(c.nRb->value);
    }
    const Given& where = byCentre ? *c.centreArfcn : *c.pointA;
    // The request's own fields are judged before anything is placed, so a bad value is reported
    // against its key and PlaceCarrier is not run on it.
    if (const auto refused = tgpp::NrRequestRefusal(q)) {
        const Given* key = byCentre ? &where : KeyOf(c, refused->input);
        rows.Add(*key, "", false, refused->message);
        return rows.Take();
    }
    const auto placed = tgpp::PlaceCarrier(q);
    if (!placed) {
        // When placed by the centre there are only two keys to blame: a bandwidth refusal goes to
        // the bandwidth, any other to the centre.
        const Given* key =
            byCentre ? (placed.refusal().input == Input::Bandwidth ? &*c.bandwidthMhz : &where)
                     : KeyOf(c, placed.refusal().input);
        rows.Add(*key, "", false, placed.refusal().message);
        return rows.Take();
    }
    // A reference into `placed`, which must therefore stay alive to the end of the function.
    const tgpp::CarrierGeometry& carrier = *placed;
    rows.Add(*c.band, band->shortName, true, "");
    // Each fault on the key that sets what it is about: the raster and the
    // fit on the centre's (or point A's), the width on the bandwidth's (or
    // N_RB's); the block's are judged below.
    std::vector<std::string> placeFaults, widthFaults;
    for (const tgpp::CarrierFault& f : carrier.faults) {
        if (f.kind == tgpp::CarrierFault::Kind::Bandwidth) {
            widthFaults.push_back(f.text);
        } else if (f.kind != tgpp::CarrierFault::Kind::Ssb) {
            // A point A to move names what the file's block becomes with it.
            tgpp::ConfigGiven block;
            if (c.ssbArfcn) {
                block.ssbArfcn = static_cast<std::int32_t>(c.ssbArfcn->value);
            }
            block.ssbScsKhz = Small(c.ssbScsKhz);
            placeFaults.push_back(f.text + tgpp::PointAFixBlockText(q, f, block));
        }
    }
    if (byCentre) {
        rows.Add(where, std::to_string(*carrier.channel), placeFaults.empty(), Joined(placeFaults));
        rows.Add(*c.bandwidthMhz, std::to_string(carrier.nRb) + " RBs", widthFaults.empty(),
                 widthFaults.empty() ? std::to_string(carrier.nRb) + " RBs at " +
                                           std::to_string(carrier.scsKhz) + " kHz"
                                     : Joined(widthFaults));
    } else {
        rows.Add(where, carrier.pointAArfcn ? std::to_string(*carrier.pointAArfcn) : "",
                 placeFaults.empty(), Joined(placeFaults));
        rows.Add(*c.nRb, std::to_string(carrier.nRb), widthFaults.empty(),
                 widthFaults.empty() ? std::to_string(carrier.bwKhz / 1000) + " MHz at " +
                                           std::to_string(carrier.scsKhz) + " kHz"
                                     : Joined(widthFaults));
    }
    // `block` will point into `check`, so `check` is declared here, outside the branches that fill
    // it, and must not be assigned again afterwards.
    std::optional<tgpp::ConfigCheck> check;
    const tgpp::SsbPosition* block = nullptr;
    // Taken only if there is a block to judge or to pick. A cell placed by point A without a
    // block's ARFCN goes on to the last branch and is told that the field is missing.
    if (band->ssb.empty() && (c.ssbArfcn || byCentre)) {
        // A gap in the tables, not in the file: the block and what rests
        // on it are left unjudged, and say why.
        const std::string why =
            "not judged: the tables give no synchronization raster for " + band->shortName;
        if (!c.ssbArfcn) {
            rows.Add("ssb", 0, "", "", true, why);
        }
        for (const std::optional<Given>* g :
             {&c.ssbArfcn, &c.offsetToPointA, &c.kSsb, &c.coreset0}) {
            if (*g) {
                rows.Add(**g, "", true, why);
            }
        }
    } else if (c.ssbArfcn) {
        block = JudgeBlock(c, carrier, check, rows);
    } else if (byCentre) {
        check = PickBlock(c, carrier, rows);
        // Taken from the local `check`, not from the value PickBlock returned, which is gone after
        // the assignment. A check that has a value always has its block here.
        block = check ? &*check->block : nullptr;
    } else {
        rows.Add("absoluteFrequencySSB", 0, "", "", false, "missing");
    }
    // Neither this nor the uplink needs a block, so both are judged even when none was found.
    JudgeBwp(c, carrier, block, rows);
    JudgeUplink(c, carrier, rows);
    if (block != nullptr) {
        JudgeTime(c, carrier, check, rows);
    } else if (c.tdd) {
        // No block to burst: the pattern alone.
        timing::NrTddConfig config = c.tdd->config;
        // The same rule as in JudgeTime: a spacing of 0 takes the carrier's. It is applied to a
        // copy, since the cell is const.
        config.scsKhz = config.scsKhz == 0 ? carrier.scsKhz : config.scsKhz;
        const auto tdd = timing::LayOutNrTdd(config, band);
        // The row passes only if the pattern could be laid out and is valid. A refusal gives its
        // message as the reason, and a pattern with faults lists them.
        rows.Add(
            c.tdd->key, c.tdd->line,
            c.tdd->absent.empty() ? timing::PeriodMsText(config.pattern1.periodUs) + " ms" : "",
            tdd ? tdd->Letters() : "", tdd && tdd->Valid(),
            Joined({c.tdd->absent, tdd ? Joined(tdd->faults) : tdd.refusal().message}));
    }
    return rows.Take();
}

}  // namespace tessmark::cellcheck
