// SPDX-License-Identifier: GPL-3.0-or-later
// Power control levels and nominal output powers of GSM, IS-136 and AMPS
// mobiles, and the choices the power chart offers. Plain C++ (no widgets),
// so the command line shares it with the power chart window.
//
// All table entries are fixed texts; nothing is computed from numbers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessmark {

// The three choices of the power chart, each the caption of an option.
struct PowerChoice {
    std::string PwrFormat;  // "GSM", "IS-136" or "AMPS"
    std::string PwrBand;
    std::string PwrClass;
};

// The hatched shading over the rows that depend on the class, in twips
// relative to the table frame. Rows are 190 twips high.
struct PowerShade {
    float Top = 756;
    float Height = 1572;
};

// Table rows are 190 twips high; below the two header lines the first data
// row starts 750 twips from the top of the table frame.
inline constexpr float kPowerRowTwips = 190;
inline constexpr float kFirstDataRowTwips = 750;

// One row of a table: its power control level (or range of levels), its
// nominal power in dBm where the table gives one (PCS 1900's last levels
// have none), and whether the shading covers it.
struct PowerRow {
    std::string_view level;
    std::optional<std::string_view> power;
    bool shaded = false;
};

// A table as data: the level column's header ("PCL" or "PL") and the rows.
struct PowerTable {
    std::string levelHeader;
    std::vector<PowerRow> rows;
    bool breakAfterLastRow = false;  // the GSM columns end with a line break
};

// The table of a choice. It moves the shading as the window does (where
// no rule applies the shading keeps its place, so `shade` carries what the
// previous table left) and marks the rows under it.
PowerTable MakePowerTable(const PowerChoice& choice, PowerShade& shade);

// The window's two column texts over a table.
struct PowerTableText {
    std::string levels;  // lblPCL: "PCL" or "PL", a blank line, then one row per line
    std::string powers;  // lblPower: "Nom. Pwr.", "(dBm)", then one row per line
};

// Builds both column texts (lines joined by carriage return and line feed)
// from MakePowerTable, moving the shading the same way.
PowerTableText ShowPowerTable(const PowerChoice& choice, PowerShade& shade);
PowerTableText PowerColumnTexts(const PowerTable& table);

// Whether the shading covers data row `row` (counted from 0).
bool IsShadedRow(const PowerShade& shade, std::size_t row);

// What the window offers for a format: class captions by option index,
// band captions by option index, and the class selected by default.
struct PowerFormatSetup {
    std::string_view format;
    std::vector<std::string_view> classes;
    std::vector<std::string_view> bands;
    int defaultClass;
};
const std::vector<PowerFormatSetup>& PowerFormats();  // by format option index
const PowerFormatSetup* FindPowerFormat(std::string_view format);

// The class rule of a format and band: classes switched off and on, and the
// class selected instead when the selected one is switched off.
struct ClassRule {
    std::vector<std::string_view> disabled;
    std::vector<std::string_view> enabled;
    std::optional<std::string_view> replacement;
};
std::optional<ClassRule> FindClassRule(std::string_view format, std::string_view band);

// The classes offered for a format and band once the rule has run.
std::vector<std::string> OfferedClasses(std::string_view format, std::string_view band);

}  // namespace tessmark
