// SPDX-License-Identifier: GPL-3.0-or-later
// The syntaxes a gNB cell is read from and written in: the Carrier
// Planner's RRC lines, OAI's libconfig and srsRAN's YAML. Reading one is
// config_reader's, writing one config_writer's.
#pragma once

#include <optional>
#include <string_view>

namespace tessmark::formats {

enum class ConfigSyntax { Rrc, Oai, Srsran };

// "rrc", "oai", "srsran".
inline std::optional<ConfigSyntax> ConfigSyntaxNamed(std::string_view name) {
    if (name == "rrc") {
        return ConfigSyntax::Rrc;
    }
    if (name == "oai") {
        return ConfigSyntax::Oai;
    }
    if (name == "srsran") {
        return ConfigSyntax::Srsran;
    }
    return std::nullopt;
}

}  // namespace tessmark::formats
