// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/srsran/srsran_reader.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>
#include <span>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/common/number_text.h"
#include "engine/tgpp/tgpp_carrier.h"
#include "engine/tgpp/tgpp_carrier_tables.h"
#include "engine/timing/ssb_burst.h"
#include "formats/config_text.h"
#include "formats/field_range.h"

namespace tessmark::formats {

namespace {

using cellcheck::Given;

// A key of the cell, looked up in the entry of cells and then in cell_cfg.
class Lookup {
  public:
    Lookup(const YAML::Node& base, const YAML::Node& over, cellcheck::Cell& out)
        : base_(base), over_(over), out_(out) {}

    // The node at a path ("pdcch.common.ss0_index"): the entry's, else the base's.
    std::optional<YAML::Node> At(const std::string& path) const {
        // The entry is tried first, so its key wins. The fallback works on the whole path: an
        // entry with a pdcch map but no ss0_index in it still gets the ss0_index of cell_cfg.
        for (const YAML::Node* root : {&over_, &base_}) {
            // Walked with reset(): a Node's = would write into the tree.
            YAML::Node n;
            n.reset(*root);
            std::size_t from = 0;
            bool found = n.IsMap();
            while (found) {
                const std::size_t dot = path.find('.', from);
                // On the last key `dot` is npos and the length runs past the end, which substr
                // cuts to the rest of the path.
                const std::string key = path.substr(from, dot - from);
                if (!n.IsMap()) {
                    found = false;
                    break;
                }
                // The const operator[] does not add a missing key to the tree; it returns a node
                // that tests false.
                const YAML::Node child = std::as_const(n)[key];
                if (!child) {
                    found = false;
                    break;
                }
                n.reset(child);
                if (dot == std::string::npos) {
                    break;
                }
                from = dot + 1;
            }
            if (found) {
                return n;
            }
        }
        return std::nullopt;
    }
    // Nothing is returned both for an absent key and for one that is no whole number, though the
    // second always leaves a fault row. A caller that must tell them apart asks At as well, as
    // ReadCell does.
    std::optional<Given> Number(const std::string& path, bool needed = false) {
        const std::optional<YAML::Node> found = At(path);
        // With no dot, rfind gives npos and adding 1 wraps to 0, so the whole path is the key;
        // "pdcch.common.ss0_index" gives "ss0_index".
        const std::string key = path.substr(path.rfind('.') + 1);
        if (!found) {
            if (needed) {
                out_.missing.push_back({key, 0, 0, ""});
            }
            return std::nullopt;
        }
        const YAML::Node& n = *found;
        // yaml-cpp counts lines from 0 and marks an unknown place with a negative one; here lines
        // count from 1 and 0 means none.
        const int line = n.Mark().line >= 0 ? n.Mark().line + 1 : 0;
        long long v = 0;
        // The whole scalar has to parse, so 20.5 is refused and not cut to 20.
        if (!n.IsScalar() || !YAML::convert<long long>::decode(n, v)) {
            out_.missing.push_back({key, 0, line, "not a whole number"});
            return std::nullopt;
        }
        return Given{key, v, line, ""};
    }
    // A number within `range`, else a fault row under its key.
    std::optional<Given> Number(const std::string& path, FieldRange range, bool needed = false) {
        return Bounded(Number(path, needed), range, out_);
    }
    // A number among `values`, else a fault row saying what it takes.
    // A number among `values`, else a fault row saying what it takes.
    std::optional<Given> OneOf(const std::string& path, std::span<const int> values,
                               const char* unit) {
        return formats::OneOf(Number(path), values, ChoicesText(values) + " " + unit, out_);
    }
    cellcheck::Cell& Out() { return out_; }

  private:
    // References only: both nodes and the cell must outlive the Lookup.
    const YAML::Node& base_;
    const YAML::Node& over_;
    cellcheck::Cell& out_;
};

// The widest channel bandwidth any NR band lists, in MHz (2000, FR2-2's).
std::int64_t WidestNrBandwidthMhz() {
    // Taken from the band table so that the limit ReadCell sets on channel_bandwidth_MHz follows
    // the table.
    std::int32_t widest = 0;
    for (const tgpp::NrBandwidthRow& row : tgpp::NrBandwidthRows()) {
        for (const std::int32_t khz : row.bandwidthsKhz) {
            widest = std::max(widest, khz);
        }
    }
    return widest / 1000;
}

// Returns the first match, so "lowest" rests on the table's order. The number is narrowed to 32
// bits, so it must be bounded before the call; ReadCell does that with ArfcnRange.
const tgpp::Band* LowestBandHolding(std::int64_t arfcn) {
    const auto hz = tgpp::NrArfcnHz(static_cast<std::int32_t>(arfcn));
    for (const tgpp::Band& b : tgpp::Bands()) {
        if (b.format == tgpp::Format::Nr && hz && b.dl.Covers(*hz)) {
            return &b;
        }
    }
    return nullptr;
}

// A pattern of tdd_ul_dl_cfg: its period counted in slots of common_scs
// (du_high_config.h line 553), bounded before it is turned into time.
std::optional<timing::TddPattern> Pattern(Lookup& at, const std::string& prefix, int scsKhz) {
    // There are three outcomes: nothing when the period is absent or no number, an empty pattern
    // when it is refused with a fault row, and the pattern read. The empty one stops ReadCell from
    // putting srsRAN's default in place of a period that was given but refused.
    const auto given = at.Number(prefix + "dl_ul_tx_period");
    if (!given) {
        return std::nullopt;
    }
    // At most 10 ms: 10 slots at 15 kHz, 80 at 120 kHz.
    const std::int64_t slotsPer10Ms = 10LL * std::max(scsKhz, 15) / 15;
    if (given->value < 1 || given->value > slotsPer10Ms) {
        OutOfRange(*given,
                   "1 to " + std::to_string(slotsPer10Ms) + " slots (10 ms at " +
                       std::to_string(std::max(scsKhz, 15)) + " kHz)",
                   at.Out());
        return timing::TddPattern{};
    }
    const auto& period = given;
    // A slot lasts 1000 us at 15 kHz and shrinks as the spacing grows: 10 slots at 30 kHz make 10
    // * 1000 * 15 / 30 = 5000 us. The bound above keeps the product small enough to narrow.
    const std::int64_t us = period->value * 1000 * 15 / std::max(scsKhz, 15);
    // The remainder catches a period that is no whole number of microseconds, which the division
    // would have cut short unseen. Three slots at 30 kHz make a whole 1500 us, so there
    // ReadTddPeriod decides.
    if (period->value * 1000 * 15 % std::max(scsKhz, 15) != 0 ||
        !timing::ReadTddPeriod(timing::PeriodMsText(static_cast<std::int32_t>(us)), false)) {
        const auto listed = timing::TddPeriodsUs();
        std::string periods;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            // Joins the periods as "a, b or c".
            periods += (i == 0 ? "" : i + 1 == listed.size() ? " or " : ", ");
            periods += timing::PeriodMsText(listed[i]);
        }
        OutOfRange(*period, "the slots of " + periods + " ms at " + std::to_string(scsKhz) + " kHz",
                   at.Out());
        return timing::TddPattern{};
    }
    // An absent or refused count becomes 0, so the pattern is still complete; a refused one has
    // left its fault row by then.
    const auto field = [&](const char* key, FieldRange range) {
        const auto g = at.Number(prefix + key, range);
        return g ? static_cast<int>(g->value) : 0;
    };
    // A braced list is evaluated left to right, so the fault rows come in the order of these
    // fields.
    return timing::TddPattern{static_cast<std::int32_t>(us), field("nof_dl_slots", kTddSlotsRange),
                              field("nof_dl_symbols", kTddSymbolsRange),
                              field("nof_ul_slots", kTddSlotsRange),
                              field("nof_ul_symbols", kTddSymbolsRange)};
}

// Does not stop at a bad key: each fault becomes a row in the cell's `missing`, and the cell is
// returned with what could be read. Lookup writes those rows straight into `c`.
cellcheck::Cell ReadCell(const YAML::Node& base, const YAML::Node& over, const std::string& file,
                         const std::string& name) {
    cellcheck::Cell c;
    c.file = file;
    c.name = name;
    Lookup at(base, over, c);
    c.centreArfcn = at.Number("dl_arfcn", ArfcnRange(), true);
    c.band = at.Number("band", kBandRange);
    if (!c.band && c.centreArfcn) {
        if (const tgpp::Band* b = LowestBandHolding(c.centreArfcn->value)) {
            c.band = Given{"band", b->number, 0, "absent: the lowest band that holds dl_arfcn"};
        } else {
            c.missing.push_back({"band", 0, 0, "no NR band's downlink holds dl_arfcn"});
        }
    }
    c.bandwidthMhz = at.Number("channel_bandwidth_MHz", {1, WidestNrBandwidthMhz()}, true);
    c.scsKhz = at.OneOf("common_scs", tgpp::kNrScsKhz, "kHz");
    // OneOf returns nothing for a refused value too, and that one already has its row; asking At
    // adds the "missing" row only when the key is not there.
    if (!c.scsKhz && !at.At("common_scs")) {
        c.missing.push_back({"common_scs", 0, 0, ""});
    }
    if (c.scsKhz) {
        c.scsCommonKhz = c.scsKhz;
    }
    c.coreset0 = at.Number("pdcch.common.coreset0_index", kIndexRange);
    c.searchSpaceZero = at.Number("pdcch.common.ss0_index", kIndexRange);
    // The default is for an absent key alone. A value that was refused keeps its fault row and is
    // not covered up by 0.
    if (!c.searchSpaceZero && !at.At("pdcch.common.ss0_index")) {
        c.searchSpaceZero = Given{"ss0_index", 0, 0, "absent: srsRAN's default 0"};
    }
    c.ssbPeriodMs = at.OneOf("ssb.ssb_period", timing::kSsbPeriodsMs, "ms");
    c.firstBlockOnly = "absent: srsRAN picks the blocks it sends; block 0 alone is judged";
    // Bands are looked up by name, so 78 becomes "n78". An unknown number gives null, and the TDD
    // part is then skipped.
    const tgpp::Band* band = c.band ? tgpp::FindBand("n" + std::to_string(c.band->value)) : nullptr;
    // With no usable common_scs, 15 kHz keeps the slot arithmetic below defined.
    const int scs = c.scsKhz ? static_cast<int>(c.scsKhz->value) : 15;
    // The pattern keys are read for a TDD band only; in an FDD cell they are passed over and raise
    // no fault.
    if (band != nullptr && band->duplex == tgpp::Duplex::Tdd) {
        cellcheck::GivenTdd& t = c.tdd.emplace();
        t.config.scsKhz = scs;
        if (auto p1 = Pattern(at, "tdd_ul_dl_cfg.", scs)) {
            t.key = "dl_ul_tx_period";
            // Pattern returns a value only after it has found this key, so At has a node to
            // dereference here.
            t.line = at.At("tdd_ul_dl_cfg.dl_ul_tx_period")->Mark().line + 1;
            t.config.pattern1 = *p1;
            t.config.pattern2 = Pattern(at, "tdd_ul_dl_cfg.pattern2.", scs);
        } else {
            // srsRAN's own pattern: 10 slots, 6 downlink and 8 symbols, 3 uplink.
            t.key = "tdd_ul_dl_cfg";
            t.absent = "absent: srsRAN's default";
            // Ten slots at 30 kHz come to 5000 us, and at 15 kHz to 10000 us.
            t.config.pattern1 = {static_cast<std::int32_t>(10 * 1000 * 15 / std::max(scs, 15)), 6,
                                 8, 3, 0};
        }
    }
    return c;
}

// One pass over the YAML events before the tree is built: the nodes
// counted (an alias once, so a small file of aliases stays small) and a key
// given twice in one map found, which the tree would quietly keep at its
// first value.
class ShapeCheck : public YAML::EventHandler {
  public:
    // Not derived from YAML::Exception, so ShapeFault can tell a fault found here from text the
    // parser could not read.
    struct Stop {};  // thrown to end the pass at the first fault
    std::optional<ReadFault> fault;

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override { Node(mark, nullptr); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override { Node(mark, nullptr); }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                  const std::string& value) override {
        Node(mark, &value);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        // Counted before the push, so that the sequence takes its place as key or value in the map
        // around it; after the push the outer map would miss its turn.
        Node(mark, nullptr);
        open_.push_back({false, true, {}});
    }
    void OnSequenceEnd() override { open_.pop_back(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                    YAML::EmitterStyle::value) override {
        Node(mark, nullptr);
        open_.push_back({true, true, {}});
    }
    void OnMapEnd() override { open_.pop_back(); }

  private:
    // One entry for each collection still open, innermost last. A sequence gets one too, so that
    // its items do not flip the key and value turn of the map around it.
    struct Open {
        bool map = false;
        bool atKey = true;                // a map's next node is a key
        std::map<std::string, int> keys;  // its scalar keys, at their lines
    };

    void Node(const YAML::Mark& mark, const std::string* scalar) {
        // The count is tested before anything is stored, which also bounds the memory the key maps
        // can take.
        if (++nodes_ > kMaxYamlNodes) {
            fault = ReadFault{0, "more than " + std::to_string(kMaxYamlNodes) +
                                     " YAML nodes: not a gNB configuration"};
            throw Stop{};
        }
        // The root and the items of a sequence are neither key nor value.
        if (open_.empty() || !open_.back().map) {
            return;
        }
        Open& map = open_.back();
        const int line = mark.line + 1;
        // For "a: 1" then "a: 2", the first a is stored, 1 flips the turn back to key, and the
        // second a is found stored. A key that is an alias, a null or a collection takes its turn
        // but is not compared.
        if (map.atKey && scalar != nullptr) {
            // emplace leaves the first entry as it was, so the fault can name both lines.
            const auto [at, added] = map.keys.emplace(*scalar, line);
            if (!added) {
                fault = ReadFault{line, "\"" + scalar->substr(0, 40) +
                                            "\" is given twice in one map, at lines " +
                                            std::to_string(at->second) + " and " +
                                            std::to_string(line) + ": YAML keys are unique"};
                throw Stop{};
            }
        }
        map.atKey = !map.atKey;
    }

    std::vector<Open> open_;
    std::size_t nodes_ = 0;
};

// Only the first document is walked, the same one YAML::Load reads.
std::optional<ReadFault> ShapeFault(const std::string& text) {
    std::istringstream in(text);
    ShapeCheck check;
    try {
        YAML::Parser parser(in);
        parser.HandleNextDocument(check);
    } catch (const ShapeCheck::Stop&) {
        return check.fault;
    } catch (const YAML::Exception&) {
        // Not YAML: said by the loader, with its own line.
    }
    return std::nullopt;
}

}  // namespace

// Returns nothing, with `fault` set, only when the file as a whole cannot be used; a bad value
// within a cell travels in that cell's `missing`.
std::optional<std::vector<cellcheck::Cell>> ReadSrsranConfig(const std::string& text,
                                                             const std::string& file,
                                                             ReadFault& fault) {
    // Must run before the load: once the tree is built, its size has been paid for and the
    // duplicate keys are no longer told apart.
    if (auto shape = ShapeFault(text)) {
        fault = *std::move(shape);
        return std::nullopt;
    }
    YAML::Node root;
    try {
        root = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        fault = {e.mark.line >= 0 ? e.mark.line + 1 : 0, "not YAML: " + e.msg};
        return std::nullopt;
    }
    // IsMap comes first because indexing a scalar root throws, and this test stands outside both
    // try blocks.
    if (!root.IsMap() || (!root["cell_cfg"] && !root["cells"])) {
        fault = {0, "no cell_cfg or cells: not a srsRAN gNB configuration"};
        return std::nullopt;
    }
    std::vector<cellcheck::Cell> cells;
    try {
        // With no cell_cfg an empty map takes its place, so each entry of cells is read on its
        // own.
        const YAML::Node base =
            root["cell_cfg"] ? root["cell_cfg"] : YAML::Node(YAML::NodeType::Map);
        const YAML::Node list = root["cells"];
        if (!base.IsMap()) {
            fault = {base.Mark().line + 1, "cell_cfg is not a map: not a srsRAN configuration"};
            return std::nullopt;
        }
        // An absent or empty `cells`, or one that is no sequence, falls through to a single cell
        // read from cell_cfg.
        if (list && list.IsSequence() && list.size() > 0) {
            // Counted and each entry's shape seen before any is judged.
            if (list.size() > kMaxCells) {
                fault = {0, CellCountFault()};
                return std::nullopt;
            }
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (!list[i].IsMap()) {
                    fault = {list[i].Mark().line + 1,
                             "cells[" + std::to_string(i) +
                                 "] is not a map of a cell's keys: not a srsRAN configuration"};
                    return std::nullopt;
                }
            }
            for (std::size_t i = 0; i < list.size(); ++i) {
                // Named by position from 0, so the first entry is "cells[0]".
                cells.push_back(ReadCell(base, list[i], file, "cells[" + std::to_string(i) + "]"));
            }
        } else {
            // The empty map has no keys, so every lookup falls through to cell_cfg.
            cells.push_back(ReadCell(base, YAML::Node(YAML::NodeType::Map), file, "cell_cfg"));
        }
    } catch (const YAML::Exception& e) {
        // A shape the keys cannot be read from (a list where a map is).
        fault = {e.mark.line >= 0 ? e.mark.line + 1 : 0, "not a srsRAN configuration: " + e.msg};
        return std::nullopt;
    }
    return cells;
}

}  // namespace tessmark::formats
