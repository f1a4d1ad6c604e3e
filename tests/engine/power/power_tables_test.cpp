// SPDX-License-Identifier: GPL-3.0-or-later
// The power level tables and the choices the power chart offers.
#include "engine/power/power_tables.h"

#include <gtest/gtest.h>

namespace tessmark {
namespace {

// Checks the two text columns that ShowPowerTable builds, the shading it writes into the
// PowerShade passed to it, and the classes offered for each format and band. Lines cuts a column
// at its CR LF breaks so that rows can be compared by index; the two heading lines come first, so
// the first table row is at index 2. The shade is carried in by the caller and may come back
// unchanged, so the tests fill it beforehand to tell a written value from one left alone. The last
// test feeds the offered classes back into the tables.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));  // after the last break: empty if the text ends with one
    return lines;
}

TEST(ShowPowerTable, GsmTablesEndEveryRowWithALineBreak) {
    struct Case {
        const char* band;
        const char* cls;
        // The two columns have separate row counts because they can differ: for PCS 1900 the
        // levels have 19 rows and the powers 18.
        std::size_t levelRows;
        std::size_t powerRows;
        const char* firstLevels[4];
        const char* lastLevel;
        const char* lastPower;
        float height;
    } const cases[] = {
        {"GSM 400, 700, 850, 900", "2", 18, 18, {"0-2", "3", "4", "5"}, "19-31", "5", 0},
        {"GSM 400, 700, 850, 900", "E3", 18, 18, {"0-2", "3", "4", "5"}, "19-31", "5", 1520},
        {"DCS 1800", "3", 19, 19, {"29", "30", "31", "0"}, "15-28", "0", 0},
        {"DCS 1800", "E2", 19, 19, {"29", "30", "31", "0"}, "15-28", "0", 950},
        {"PCS 1900", "1", 19, 18, {"30", "31", "0", "1"}, "16-21", "0", 380},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " class " + c.cls);
        // Starts with values no table gives, so that a height of 0 in the results is known to have
        // been written.
        PowerShade shade{1, 2};
        const PowerTableText t = ShowPowerTable({"GSM", c.band, c.cls}, shade);
        const auto levels = Lines(t.levels);
        const auto powers = Lines(t.powers);
        // Two heading lines, the rows, and the empty piece after the final break: 18 rows make 21
        // elements. An assertion, because the indexing below relies on the size.
        ASSERT_EQ(levels.size(), 2 + c.levelRows + 1);
        ASSERT_EQ(powers.size(), 2 + c.powerRows + 1);
        EXPECT_EQ(levels[0], "PCL");
        EXPECT_EQ(levels[1], "");
        EXPECT_EQ(powers[0], "Nom. Pwr.");
        EXPECT_EQ(powers[1], "(dBm)");
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(levels[2 + i], c.firstLevels[i]);
        }
        // The last element is the empty piece after the final break, so the last row is the one
        // before it.
        EXPECT_EQ(levels[levels.size() - 2], c.lastLevel);
        EXPECT_EQ(powers[powers.size() - 2], c.lastPower);
        EXPECT_EQ(levels.back(), "");  // the last row ends with a line break too
        EXPECT_EQ(shade.Top, 750);
        EXPECT_EQ(shade.Height, c.height);
    }
}

TEST(ShowPowerTable, GsmHeightsCoverTheHighestPowers) {
    // Class "E2" of DCS 1800 covers five rows: 36 down to 28 dBm.
    PowerShade shade;
    const auto powers = Lines(ShowPowerTable({"GSM", "DCS 1800", "E2"}, shade).powers);
    // One row is 190 high, so the 950 of this class makes five rows.
    EXPECT_EQ(shade.Height / 190, 5);
    EXPECT_EQ(powers[2], "36");
    // The fifth and last covered row: index 2 is the first row, and four further on is 28.
    EXPECT_EQ(powers[2 + 4], "28");
}

TEST(ShowPowerTable, ClassWithoutACellLeavesTheShadingAsItWas) {
    PowerShade shade;
    // The same shade goes through the next three calls, so their order matters: this one sets
    // 1330, and the two after it must leave that value standing, even when the band changes.
    ShowPowerTable({"GSM", "DCS 1800", "E3"}, shade);
    ASSERT_EQ(shade.Height, 1330);
    ShowPowerTable({"GSM", "DCS 1800", "4"}, shade);  // not offered in DCS 1800
    EXPECT_EQ(shade.Height, 1330);
    ShowPowerTable({"GSM", "GSM 400, 700, 850, 900", "1"}, shade);
    EXPECT_EQ(shade.Height, 1330);
    EXPECT_EQ(shade.Top, 750);
    // A format without a table yields the headings alone and does not touch either field of the
    // shade.
    PowerShade untouched{12, 34};
    const PowerTableText other = ShowPowerTable({"TDMA", "Cell 800", "I"}, untouched);
    EXPECT_EQ(other.levels, "PL\r\n\r\n");
    EXPECT_EQ(other.powers, "Nom. Pwr.\r\n(dBm)\r\n");
    EXPECT_EQ(untouched.Top, 12);
    EXPECT_EQ(untouched.Height, 34);
}

TEST(ShowPowerTable, Is136AndAmpsRowsHaveNoBreakAfterTheLast) {
    struct Case {
        const char* format;
        const char* band;
        const char* cls;
        std::vector<std::string> powers;
        float height;
    } const cases[] = {
        {"AMPS",
         "Cell 800",
         "IV",
         {"-2", "-2", "-2", "-6", "-10", "-14", "-18", "-22", "-27", "-32", "-37"},
         570},
        {"AMPS",
         "Cell 800",
         "I",
         {"6", "2", "-2", "-6", "-10", "-14", "-18", "-22", "-22", "-22", "-22"},
         570},
        {"IS-136",
         "Cell 800",
         "I",
         {"6", "2", "-2", "-6", "-10", "-14", "-18", "-22", "-22", "-22", "-22"},
         0},
        {"IS-136",
         "Cell 800",
         "II",
         {"2", "2", "-2", "-6", "-10", "-14", "-18", "-22", "-22", "-22", "-22"},
         0},
        {"IS-136",
         "PCS 1900",
         "II",
         {"0", "0", "-2", "-6", "-10", "-14", "-18", "-22", "-28", "-33", "-38"},
         0},
        {"IS-136",
         "PCS 1900",
         "IV",
         {"-2", "-2", "-2", "-6", "-10", "-14", "-18", "-22", "-28", "-33", "-38"},
         0},
        {"IS-136", "PCS 1900", "I", {}, 0},
        {"IS-136", "PCS 1900", "III", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.band + " " + c.cls);
        PowerShade shade{1, 2};
        const PowerTableText t = ShowPowerTable({c.format, c.band, c.cls}, shade);
        EXPECT_EQ(t.levels, "PL\r\n\r\n0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
        std::string powers = "Nom. Pwr.\r\n(dBm)\r\n";
        for (std::size_t i = 0; i < c.powers.size(); ++i) {
            powers += (i ? "\r\n" : "") + c.powers[i];
        }
        EXPECT_EQ(t.powers, powers);
        // With the GSM figures of 750 for the first row and 190 for each row, 2270 is eight rows
        // further down, at level 8. The AMPS height of 570 then covers three rows, levels 8 to 10.
        // IS-136 gets the same top with a height of 0, even for a class whose power column is
        // empty.
        EXPECT_EQ(shade.Top, 2270);
        EXPECT_EQ(shade.Height, c.height);
    }
}

TEST(PowerChoices, OfferedClassesAfterTheRules) {
    using V = std::vector<std::string>;
    EXPECT_EQ(OfferedClasses("GSM", "GSM 400, 700, 850, 900"),
              (V{"2", "3", "4", "5", "E1", "E2", "E3"}));
    EXPECT_EQ(OfferedClasses("GSM", "DCS 1800"), (V{"1", "2", "3", "E1", "E2", "E3"}));
    EXPECT_EQ(OfferedClasses("GSM", "PCS 1900"), (V{"1", "2", "3", "E1", "E2", "E3"}));
    EXPECT_EQ(OfferedClasses("IS-136", "Cell 800"), (V{"I", "II", "III", "IV"}));
    EXPECT_EQ(OfferedClasses("IS-136", "PCS 1900"), (V{"II", "IV"}));
    EXPECT_EQ(OfferedClasses("AMPS", "Cell 800"), (V{"I", "II", "III", "IV"}));
    EXPECT_EQ(OfferedClasses("AMPS", "PCS 1900"), V{});
    EXPECT_EQ(OfferedClasses("GSM", "Cell 800"), V{});
}

// Every class the window offers has a shading height, so every final table
// places the shading.
TEST(PowerChoices, EveryOfferedClassSetsTheShading) {
    for (const PowerFormatSetup& f : PowerFormats()) {
        for (std::string_view band : f.bands) {
            for (const std::string& cls : OfferedClasses(f.format, band)) {
                SCOPED_TRACE(std::string(f.format) + " " + std::string(band) + " " + cls);
                // Starts at -1, which a table that sets the shading must replace in both fields.
                // The checks below accept 0, because it is a valid height, for example for class 3
                // of DCS 1800.
                PowerShade shade{-1, -1};
                ShowPowerTable({std::string(f.format), std::string(band), cls}, shade);
                EXPECT_GE(shade.Top, 0);
                EXPECT_GE(shade.Height, 0);
            }
        }
    }
}

}  // namespace
}  // namespace tessmark
