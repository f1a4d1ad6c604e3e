// SPDX-License-Identifier: GPL-3.0-or-later
// The cell check's own parts: the rows a cell's judges add to, and the
// judges of its block, BWP, uplink and time, each in cell_check*.cpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/cellcheck/cell_check.h"
#include "engine/tgpp/tgpp_carrier.h"

namespace tessmark::cellcheck::detail {

// The rows of one cell, each written under a key of the file.
class Rows {
  public:
    explicit Rows(const Cell& cell) : cell_(cell) {}
    void Add(const std::string& key, int line, std::string given, std::string want, bool ok,
             std::string why) {
        rows_.push_back({cell_.file, line, cell_.name, key, std::move(given), std::move(want), ok,
                         std::move(why)});
    }
    // A value of the file: its text as given, or empty where a default
    // stands in (whose why comes first).
    void Add(const Given& g, std::string want, bool ok, std::string why) {
        std::string reason = g.absent;
        if (!why.empty()) {
            reason += (reason.empty() ? "" : "; ") + why;
        }
        Add(g.key, g.line, g.absent.empty() ? std::to_string(g.value) : "", std::move(want), ok,
            std::move(reason));
    }
    std::vector<Row> Take() { return std::move(rows_); }

  private:
    const Cell& cell_;
    std::vector<Row> rows_;
};

inline std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) {
        if (!p.empty()) {
            out += (out.empty() ? "" : "; ") + p;
        }
    }
    return out;
}

inline std::optional<int> Small(const std::optional<Given>& g) {
    return g ? std::optional<int>(static_cast<int>(g->value)) : std::nullopt;
}

// The file's key for a refused input, where the cell gives it.
const Given* KeyOf(const Cell& c, Input input);
const tgpp::SsbPosition* JudgeBlock(const Cell& c, const tgpp::CarrierGeometry& carrier,
                                    std::optional<tgpp::ConfigCheck>& check, Rows& rows);
std::optional<tgpp::ConfigCheck> PickBlock(const Cell& c, const tgpp::CarrierGeometry& carrier,
                                           Rows& rows);
void JudgeBwp(const Cell& c, const tgpp::CarrierGeometry& carrier, const tgpp::SsbPosition* block,
              Rows& rows);
void JudgeUplink(const Cell& c, const tgpp::CarrierGeometry& dl, Rows& rows);
void JudgeTime(const Cell& c, const tgpp::CarrierGeometry& carrier,
               const std::optional<tgpp::ConfigCheck>& check, Rows& rows);

}  // namespace tessmark::cellcheck::detail
