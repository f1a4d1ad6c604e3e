// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/srsran_config.h"

#include <yaml-cpp/yaml.h>

#include <utility>

namespace tessmark::readers {

namespace {

using cellcheck::Given;

// A key of the cell, looked up in the entry of cells and then in cell_cfg.
class Lookup {
  public:
    // Only references are kept, so both nodes and the cell must outlive the Lookup. ReadCell meets
    // this by using it as a local beside the cell it fills.
    Lookup(const YAML::Node& base, const YAML::Node& over, cellcheck::Cell& out)
        : base_(base), over_(over), out_(out) {}

    // The node at a path ("pdcch.common.ss0_index"): the entry's, else the base's.
    std::optional<YAML::Node> At(const std::string& path) const {
        // The fallback works path by path, not map by map: an entry whose pdcch.common holds only
        // ss0_index still takes coreset0_index from the base. A value found in the entry ends the
        // search even if Number then rejects it.
        for (const YAML::Node* root : {&over_, &base_}) {
            // Walked with reset(): a Node's = would write into the tree.
            YAML::Node n;
            n.reset(*root);
            std::size_t from = 0;
            bool found = n.IsMap();
            while (found) {
                // For the last key dot is npos, so the count runs past the end and substr takes
                // the rest. "pdcch.common.ss0_index" yields "pdcch", "common" and "ss0_index",
                // with from at 0, 6 and 13.
                const std::size_t dot = path.find('.', from);
                const std::string key = path.substr(from, dot - from);
                if (!n.IsMap()) {
                    found = false;
                    break;
                }
                // The const operator[] hands back an undefined node for an unknown key, which the
                // next test turns into absence, and it leaves the tree untouched.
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
    // An absent key is recorded in the cell's missing list only when needed is set, but a present
    // value that is no whole number is recorded either way. Both come back as nullopt, so callers
    // cannot tell them apart from the result alone.
    std::optional<Given> Number(const std::string& path, bool needed = false) {
        const std::optional<YAML::Node> found = At(path);
        const std::string key = path.substr(path.rfind('.') + 1);
        if (!found) {
            if (needed) {
                out_.missing.push_back({key, 0, 0, ""});
            }
            return std::nullopt;
        }
        const YAML::Node& n = *found;
        // yaml-cpp counts lines from 0 and marks an unknown position with -1; here lines count
        // from 1 and 0 means no line.
        const int line = n.Mark().line >= 0 ? n.Mark().line + 1 : 0;
        long long v = 0;
        if (!n.IsScalar() || !YAML::convert<long long>::decode(n, v) || v < 0) {
            out_.missing.push_back({key, 0, line, "not a whole number"});
            return std::nullopt;
        }
        return Given{key, v, line, ""};
    }

  private:
    const YAML::Node& base_;
    const YAML::Node& over_;
    cellcheck::Cell& out_;
};

// Gives the first match in the order of tgpp::Bands(), so "lowest" rests on that list ascending by
// number. An ARFCN with no frequency matches nothing and gives null.
const tgpp::Band* LowestBandHolding(std::int64_t arfcn) {
    const auto hz = tgpp::NrArfcnHz(static_cast<std::int32_t>(arfcn));
    for (const tgpp::Band& b : tgpp::Bands()) {
        if (b.format == tgpp::Format::Nr && hz && b.dl.Covers(*hz)) {
            return &b;
        }
    }
    return nullptr;
}

// Ten slots at 30 kHz give 10 * 1000 * 15 / 30 = 5000 microseconds. The floor of 15 keeps a
// common_scs of 0, which Number accepts, from dividing by zero. Without a readable period there is
// no pattern at all.
std::optional<timing::TddPattern> Pattern(Lookup& at, const std::string& prefix, int scsKhz) {
    const auto period = at.Number(prefix + "dl_ul_tx_period");
    if (!period) {
        return std::nullopt;
    }
    // The period in slots of common_scs, in microseconds.
    const std::int64_t us = period->value * 1000 * 15 / std::max(scsKhz, 15);
    // An absent count is taken as 0, and a large one is capped at 1000 before it is narrowed to
    // int.
    const auto field = [&](const char* key) {
        const auto g = at.Number(prefix + key);
        return g ? static_cast<int>(std::min<std::int64_t>(g->value, 1000)) : 0;
    };
    return timing::TddPattern{static_cast<std::int32_t>(std::min<std::int64_t>(us, 1'000'000)),
                              field("nof_dl_slots"), field("nof_dl_symbols"), field("nof_ul_slots"),
                              field("nof_ul_symbols")};
}

cellcheck::Cell ReadCell(const YAML::Node& base, const YAML::Node& over, const std::string& file,
                         const std::string& name) {
    cellcheck::Cell c;
    c.file = file;
    c.name = name;
    Lookup at(base, over, c);
    c.centreArfcn = at.Number("dl_arfcn", true);
    c.band = at.Number("band");
    if (!c.band && c.centreArfcn) {
        // Where bands overlap the smaller number wins: 636666 is 3549.99 MHz, which n77 and n78
        // both hold, so a file without band is judged as n77.
        if (const tgpp::Band* b = LowestBandHolding(c.centreArfcn->value)) {
            c.band = Given{"band", b->number, 0, "absent: the lowest band that holds dl_arfcn"};
        } else {
            c.missing.push_back({"band", 0, 0, "no NR band's downlink holds dl_arfcn"});
        }
    }
    c.bandwidthMhz = at.Number("channel_bandwidth_MHz", true);
    c.scsKhz = at.Number("common_scs", true);
    if (c.scsKhz) {
        c.scsCommonKhz = c.scsKhz;
    }
    c.coreset0 = at.Number("pdcch.common.coreset0_index");
    c.searchSpaceZero = at.Number("pdcch.common.ss0_index");
    if (!c.searchSpaceZero) {
        c.searchSpaceZero = Given{"ss0_index", 0, 0, "absent: srsRAN's default 0"};
    }
    c.ssbPeriodMs = at.Number("ssb.ssb_period");
    c.firstBlockOnly = "absent: srsRAN picks the blocks it sends; block 0 alone is judged";
    // Null for an absent or unknown band; the cell then gets no TDD pattern, since the duplex is
    // not known.
    const tgpp::Band* band = c.band ? tgpp::FindBand("n" + std::to_string(c.band->value)) : nullptr;
    const int scs = c.scsKhz ? static_cast<int>(c.scsKhz->value) : 15;
    if (band != nullptr && band->duplex == tgpp::Duplex::Tdd) {
        cellcheck::GivenTdd& t = c.tdd.emplace();
        t.config.scsKhz = scs;
        if (auto p1 = Pattern(at, "tdd_ul_dl_cfg.", scs)) {
            t.key = "dl_ul_tx_period";
            // The dereference holds because Pattern gives a value only after reading this same key
            // through the same lookup.
            t.line = at.Number("tdd_ul_dl_cfg.dl_ul_tx_period")->line;
            t.config.pattern1 = *p1;
            t.config.pattern2 = Pattern(at, "tdd_ul_dl_cfg.pattern2.", scs);
        } else {
            // srsRAN's own pattern: 10 slots, 6 downlink and 8 symbols, 3 uplink.
            t.key = "tdd_ul_dl_cfg";
            t.absent = "absent: srsRAN's default";
            t.config.pattern1 = {static_cast<std::int32_t>(10 * 1000 * 15 / std::max(scs, 15)), 6,
                                 8, 3, 0};
        }
    }
    return c;
}

}  // namespace

std::optional<std::vector<cellcheck::Cell>> ReadSrsranConfig(const std::string& text,
                                                             const std::string& file,
                                                             ReadFault& fault) {
    YAML::Node root;
    try {
        root = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        fault = {e.mark.line >= 0 ? e.mark.line + 1 : 0, "not YAML: " + e.msg};
        return std::nullopt;
    }
    // IsMap must come first, because a string subscript on a scalar throws and this test stands
    // outside both try blocks. Empty text loads as a null node and is turned away here too.
    if (!root.IsMap() || (!root["cell_cfg"] && !root["cells"])) {
        fault = {0, "no cell_cfg or cells: not a srsRAN gNB configuration"};
        return std::nullopt;
    }
    std::vector<cellcheck::Cell> cells;
    try {
        const YAML::Node base =
            root["cell_cfg"] ? root["cell_cfg"] : YAML::Node(YAML::NodeType::Map);
        const YAML::Node list = root["cells"];
        // An empty cells list, or one that is no sequence, falls to the other branch, where
        // cell_cfg alone makes one cell.
        if (list && list.IsSequence() && list.size() > 0) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                cells.push_back(ReadCell(base, list[i], file, "cells[" + std::to_string(i) + "]"));
            }
        } else {
            cells.push_back(ReadCell(base, YAML::Node(YAML::NodeType::Map), file, "cell_cfg"));
        }
    } catch (const YAML::Exception& e) {
        // A shape the keys cannot be read from (a list where a map is).
        fault = {e.mark.line >= 0 ? e.mark.line + 1 : 0, "not a srsRAN configuration: " + e.msg};
        // Cells already read are dropped, so the caller gets either the whole list or a fault.
        return std::nullopt;
    }
    return cells;
}

}  // namespace tessmark::readers
