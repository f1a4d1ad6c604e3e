// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/power/power_tables.h"

#include <algorithm>

namespace tessmark {

namespace {

// Holds the fixed level and power texts of each format and turns a choice of format, band and
// class into rows, shading and column texts. MakePowerTable picks the rows, moves the caller's
// PowerShade and marks rows by IsShadedRow; PowerColumnTexts joins such a table into text. The
// shade is both input and output, so a result can depend on the table made before it.
// OfferedClasses works apart from this, from PowerFormats and FindClassRule.
constexpr std::string_view kLineBreak = "\r\n";

struct GsmRow {
    std::string_view level;
    std::optional<std::string_view> power;  // PCS 1900's last level has none
};

// In heights, 0 and none differ: 0 shades no rows, while none leaves the caller's height as it
// was.
struct GsmBandTable {
    std::string_view band;
    std::vector<GsmRow> rows;
    // Shading height (twips) by class "1" "2" "3" "4" "5" "E1" "E2" "E3";
    // none for the classes this band does not offer.
    std::array<std::optional<float>, 8> heights;
};

// The position of a class here is its index into GsmBandTable::heights, so both orders must change
// together.
constexpr std::array<std::string_view, 8> kGsmClasses = {"1", "2", "3", "4", "5", "E1", "E2", "E3"};

// Rows run from the highest power down, not by level number, because the shading is measured from
// the top. DCS 1800 class 1 has height 570, three rows of 190, which covers levels 29, 30 and 31
// and leaves level 0 (30 dBm) as the first unshaded row.
const std::vector<GsmBandTable>& GsmTables() {
    using std::nullopt;
    // clang-format off
    static const std::vector<GsmBandTable> tables = {
        {"GSM 400, 700, 850, 900",
         {{"0-2", "39"}, {"3", "37"}, {"4", "35"}, {"5", "33"}, {"6", "31"}, {"7", "29"},
          {"8", "27"}, {"9", "25"}, {"10", "23"}, {"11", "21"}, {"12", "19"}, {"13", "17"},
          {"14", "15"}, {"15", "13"}, {"16", "11"}, {"17", "9"}, {"18", "7"}, {"19-31", "5"}},
         {nullopt, 0, 190, 570, 950, 570, 1140, 1520}},
        {"DCS 1800",
         {{"29", "36"}, {"30", "34"}, {"31", "32"}, {"0", "30"}, {"1", "28"}, {"2", "26"},
          {"3", "24"}, {"4", "22"}, {"5", "20"}, {"6", "18"}, {"7", "16"}, {"8", "14"},
          {"9", "12"}, {"10", "10"}, {"11", "8"}, {"12", "6"}, {"13", "4"}, {"14", "2"},
          {"15-28", "0"}},
         {570, 1140, 0, nullopt, nullopt, 570, 950, 1330}},
        {"PCS 1900",
         {{"30", "33"}, {"31", "32"}, {"0", "30"}, {"1", "28"}, {"2", "26"}, {"3", "24"},
          {"4", "22"}, {"5", "20"}, {"6", "18"}, {"7", "16"}, {"8", "14"}, {"9", "12"},
          {"10", "10"}, {"11", "8"}, {"12", "6"}, {"13", "4"}, {"14", "2"}, {"15", "0"},
          {"16-21", nullopt}},
         {380, 950, 0, nullopt, nullopt, 380, 760, 1140}},
    };
    // clang-format on
    return tables;
}

using ElevenPowers = std::array<std::string_view, 11>;

// IS-136 and AMPS "Cell 800", levels 0 to 10, by class.
const std::vector<std::pair<std::string_view, ElevenPowers>>& CellularPowers() {
    // clang-format off
    static const std::vector<std::pair<std::string_view, ElevenPowers>> table = {
        {"I",   {"6", "2", "-2", "-6", "-10", "-14", "-18", "-22", "-22", "-22", "-22"}},
        {"II",  {"2", "2", "-2", "-6", "-10", "-14", "-18", "-22", "-22", "-22", "-22"}},
        {"III", {"-2", "-2", "-2", "-6", "-10", "-14", "-18", "-22", "-22", "-22", "-22"}},
        {"IV",  {"-2", "-2", "-2", "-6", "-10", "-14", "-18", "-22", "-27", "-32", "-37"}},
    };
    // clang-format on
    return table;
}

// IS-136 "PCS 1900", levels 0 to 10, by class.
const std::vector<std::pair<std::string_view, ElevenPowers>>& PcsPowers() {
    // clang-format off
    static const std::vector<std::pair<std::string_view, ElevenPowers>> table = {
        {"II", {"0", "0", "-2", "-6", "-10", "-14", "-18", "-22", "-28", "-33", "-38"}},
        {"IV", {"-2", "-2", "-2", "-6", "-10", "-14", "-18", "-22", "-28", "-33", "-38"}},
    };
    // clang-format on
    return table;
}

// The powers of a class in a table of eleven levels, or none.
const ElevenPowers* ClassPowers(const std::vector<std::pair<std::string_view, ElevenPowers>>& table,
                                std::string_view powerClass) {
    for (const auto& [name, powers] : table) {
        if (name == powerClass) {
            return &powers;
        }
    }
    return nullptr;
}

// Appends `lines` to a column text, each followed by a line break, or
// between them only.
void AppendLines(std::string& text, const std::vector<std::string_view>& lines,
                 bool breakAfterLast) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += kLineBreak;
        }
        text += lines[i];
    }
    if (breakAfterLast && !lines.empty()) {
        text += kLineBreak;
    }
}

}  // namespace

// A row is judged by its top edge, and the lower bound is exclusive. With Top 2270 and Height 570
// the range ends at 2840, so rows 8, 9 and 10 (2270, 2460, 2650) are shaded and row 7 (2080) is
// not.
bool IsShadedRow(const PowerShade& shade, std::size_t row) {
    const float top = kFirstDataRowTwips + kPowerRowTwips * static_cast<float>(row);
    return top >= shade.Top && top < shade.Top + shade.Height;
}

// An unknown format gives header PL, no rows and an untouched shade. An unknown GSM band also
// gives no rows but still moves Top to 750.
PowerTable MakePowerTable(const PowerChoice& choice, PowerShade& shade) {
    PowerTable t;
    const bool gsm = choice.PwrFormat == "GSM";
    t.levelHeader = gsm ? "PCL" : "PL";
    if (gsm) {
        t.breakAfterLastRow = true;
        shade.Top = 750;
        for (const GsmBandTable& table : GsmTables()) {
            if (table.band != choice.PwrBand) {
                continue;
            }
            for (const GsmRow& row : table.rows) {
                t.rows.push_back({row.level, row.power});
            }
            const auto cls = std::find(kGsmClasses.begin(), kGsmClasses.end(), choice.PwrClass);
            if (cls != kGsmClasses.end()) {
                // This tests for a present height, not a nonzero one, so 0 is stored and clears
                // the shading. Where it is absent, as for class 4 in DCS 1800, the previous height
                // stays.
                if (const auto height =
                        table.heights[static_cast<std::size_t>(cls - kGsmClasses.begin())]) {
                    shade.Height = *height;
                }
            }
        }
    } else if (choice.PwrFormat == "IS-136" || choice.PwrFormat == "AMPS") {
        // The level-8 row of these tables starts at 2270 twips.
        shade.Top = 2270;
        const ElevenPowers* powers = nullptr;
        if (choice.PwrBand == "Cell 800") {
            powers = ClassPowers(CellularPowers(), choice.PwrClass);
            // AMPS shades levels 8 to 10; IS-136 shows no shading.
            shade.Height = choice.PwrFormat == "AMPS" ? 3 * kPowerRowTwips : 0;
        } else if (choice.PwrBand == "PCS 1900") {
            powers = ClassPowers(PcsPowers(), choice.PwrClass);
            shade.Height = 0;
        }
        constexpr std::array<std::string_view, 11> levels = {"0", "1", "2", "3", "4", "5",
                                                             "6", "7", "8", "9", "10"};
        for (std::size_t i = 0; i < levels.size(); ++i) {
            t.rows.push_back({levels[i], powers ? std::optional((*powers)[i]) : std::nullopt});
        }
    }
    // Rows are marked last, once Top and Height are settled for this choice.
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        t.rows[i].shaded = IsShadedRow(shade, i);
    }
    return t;
}

PowerTableText ShowPowerTable(const PowerChoice& choice, PowerShade& shade) {
    return PowerColumnTexts(MakePowerTable(choice, shade));
}

// Rows without a power add no line to the power column. The columns still line up because such
// rows come last, as 16-21 in PCS 1900 does, or make up the whole table; a gap in the middle would
// move later powers up beside the wrong levels.
PowerTableText PowerColumnTexts(const PowerTable& table) {
    std::vector<std::string_view> levels;
    std::vector<std::string_view> powers;
    for (const PowerRow& row : table.rows) {
        levels.push_back(row.level);
        if (row.power) {
            powers.push_back(*row.power);
        }
    }
    PowerTableText t;
    // The second break leaves a blank line to match the two header lines of the power column.
    t.levels = table.levelHeader + std::string(kLineBreak) + std::string(kLineBreak);
    t.powers = "Nom. Pwr." + std::string(kLineBreak) + "(dBm)" + std::string(kLineBreak);
    AppendLines(t.levels, levels, table.breakAfterLastRow);
    AppendLines(t.powers, powers, table.breakAfterLastRow);
    return t;
}

const std::vector<PowerFormatSetup>& PowerFormats() {
    static const std::vector<PowerFormatSetup> formats = {
        {"GSM",
         {"1", "2", "3", "4", "5", "E1", "E2", "E3"},
         {"GSM 400, 700, 850, 900", "DCS 1800", "PCS 1900"},
         1},
        {"IS-136", {"I", "II", "III", "IV"}, {"Cell 800", "PCS 1900"}, 3},
        {"AMPS", {"I", "II", "III", "IV"}, {"Cell 800"}, 3},
    };
    return formats;
}

const PowerFormatSetup* FindPowerFormat(std::string_view format) {
    for (const PowerFormatSetup& f : PowerFormats()) {
        if (f.format == format) {
            return &f;
        }
    }
    return nullptr;
}

// The disabled classes mirror the tables above: GSM classes with no shading height, and IS-136 PCS
// 1900 classes with no powers. No result means there is no rule, unlike Cell 800's rule, which
// disables nothing.
std::optional<ClassRule> FindClassRule(std::string_view format, std::string_view band) {
    if (format == "GSM") {
        if (band == "GSM 400, 700, 850, 900") {
            return ClassRule{{"1"}, {"4", "5"}, "2"};
        }
        if (band == "DCS 1800" || band == "PCS 1900") {
            return ClassRule{{"4", "5"}, {"1"}, "3"};
        }
    } else if (format == "IS-136" || format == "AMPS") {
        if (band == "Cell 800") {
            return ClassRule{{}, {"I", "II", "III", "IV"}, std::nullopt};
        }
        if (band == "PCS 1900") {
            return ClassRule{{"I", "III"}, {"II", "IV"}, "IV"};
        }
    }
    return std::nullopt;
}

// The band must be listed for the format before the rule counts: AMPS with PCS 1900 gives an empty
// list although FindClassRule has a rule for that pair. IS-136 with PCS 1900 gives II and IV.
std::vector<std::string> OfferedClasses(std::string_view format, std::string_view band) {
    std::vector<std::string> offered;
    const PowerFormatSetup* setup = FindPowerFormat(format);
    if (setup == nullptr ||
        std::find(setup->bands.begin(), setup->bands.end(), band) == setup->bands.end()) {
        return offered;
    }
    const auto rule = FindClassRule(format, band);
    for (std::string_view cls : setup->classes) {
        if (!rule ||
            std::find(rule->disabled.begin(), rule->disabled.end(), cls) == rule->disabled.end()) {
            offered.emplace_back(cls);
        }
    }
    return offered;
}

}  // namespace tessmark
