// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/config_reader.h"

#include "formats/config_text.h"
#include "formats/oai/oai_reader.h"
#include "formats/rrc/rrc_reader.h"
#include "formats/srsran/srsran_reader.h"

namespace tessmark::formats {

// Picks the reader for a configuration text and runs it. Detection is one pass over the lines: a
// top-level OAI or srsRAN key settles the syntax at once, even after RRC lines, while RRC is
// concluded only at the end, once no line has disagreed. ReadCells then switches on the syntax,
// and both functions report failure as none with the reason in `fault`.
std::optional<ConfigSyntax> DetectSyntax(std::string_view text, ReadFault& fault) {
    std::optional<ConfigSyntax> found;
    bool allRrc = true, anyRrc = false;
    int first = 0;
    std::string firstLine;
    EachLine(text, [&](int number, std::string_view line) {
        if (Comment(line)) {
            return true;
        }
        const std::string_view t = TrimLine(line);
        const std::size_t indent = line.find_first_not_of(" \t");
        // The next character after the name must be = or :, so "gNBs = (" matches and "gNBs_extra
        // = 1" does not.
        if (indent == 0 && (t.substr(0, 4) == "gNBs") &&
            TrimLine(t.substr(4)).substr(0, 1).find_first_of("=:") == 0) {
            found = ConfigSyntax::Oai;
            return false;
        }
        if (indent == 0 && (t.substr(0, 9) == "cell_cfg:" || t.substr(0, 6) == "cells:")) {
            found = ConfigSyntax::Srsran;
            return false;
        }
        const std::size_t colon = t.find(": ");
        const bool rrc = colon != std::string_view::npos && IsRrcName(t.substr(0, colon));
        anyRrc = anyRrc || rrc;
        // Only the first misfit is kept for the fault; the scan goes on, since a later line may
        // still hold a deciding key.
        if (!rrc && allRrc) {
            allRrc = false;
            first = number;
            firstLine = std::string(t.substr(0, 60));
        }
        return true;
    });
    if (found) {
        return found;
    }
    // allRrc alone also holds for a text of blank lines and comments, hence anyRrc.
    if (anyRrc && allRrc) {
        return ConfigSyntax::Rrc;
    }
    fault = {first, first == 0
                        ? "no configuration: no gNBs (OAI), cell_cfg or cells (srsRAN) or RRC names"
                        : "\"" + firstLine +
                              "\" is not a line of an OAI, srsRAN or RRC configuration (give "
                              "--syntax to read it as one)"};
    return std::nullopt;
}

std::optional<std::vector<cellcheck::Cell>> ReadCells(const std::string& text, ConfigSyntax syntax,
                                                      const std::string& file, ReadFault& fault) {
    switch (syntax) {
        case ConfigSyntax::Oai:
            return ReadOaiConfig(text, file, fault);
        case ConfigSyntax::Srsran:
            return ReadSrsranConfig(text, file, fault);
        case ConfigSyntax::Rrc:
            break;
    }
    // An RRC text describes one cell, wrapped below to match the other readers' lists.
    auto cell = ReadRrcLines(text, file, fault);
    if (!cell) {
        return std::nullopt;
    }
    return std::vector<cellcheck::Cell>{*std::move(cell)};
}

}  // namespace tessmark::formats
