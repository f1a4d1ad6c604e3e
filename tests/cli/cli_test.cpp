// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/commands.h"
#include "engine/tgpp/tgpp_carrier.h"
#include "formats/rrc/rrc_writer.h"
#include "version.h"
#include "writer/csv_writer.h"

namespace tessmark::cli {
namespace {

// What one run leaves behind: the exit status and the text of the two streams. Keeping the streams
// apart lets a test require an error's message on one and nothing on the other.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the command line in this process through RunCli, without starting a program. The arguments
// begin with the command, not a program name, so an empty list is the "no command given" case.
// Fresh string streams per call keep one run's text out of the next. No input stream is passed
// here; a run that takes its queries from "-" goes through CliWithInput instead.
CliRun Cli(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

// Splits at "\n" and drops it. A "\r" before it stays in the line, which is why the CSV
// expectations below end in "\r". The newline that ends the text adds no empty last line, so for
// output that ends in a newline the count equals the number of rows, a header included. A blank
// line inside the text counts as an empty string.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(CliCalc, JsonRowCarriesEveryField) {
    const CliRun r = Cli({"calc", "P-GSM 900", "7", "--json"});
    // ASSERT rather than EXPECT: with another status the comparison that follows would only add
    // noise, so the test stops and prints the message from standard error.
    ASSERT_EQ(r.status, kValid) << r.err;
    EXPECT_EQ(r.out,
              R"({"format":"GSM","band":"P-GSM 900","box":"DL","index":6,"dl_chan":7,)"
              R"("ul_chan":null,"dl_mhz":936.4,"ul_mhz":891.4,"dl_text":"936.40",)"
              R"("ul_text":"891.40","spacing_khz":200,"spacing_text":"Channel spacing: 200 KHz",)"
              R"("duplex_text":"45","tdd":false,"duplex_mhz":45,"tables":"classic",)"
              R"("valid":"1-124","band_start":"890.2","band_stop":"959.8"})"
              "\n");
}

// With --uplink the number is looked up among the band's uplink channels, and the index is the
// position in that list. Uplink 2587 pairs with downlink 2812, 225 numbers higher, and the
// frequencies differ by 120 MHz: 2667.5 - 2547.5.
TEST(CliCalc, UplinkBoxOfPairedBands) {
    const CliRun r = Cli({"calc", "3GPP Band 7", "2587", "--uplink", "--json"});
    ASSERT_EQ(r.status, kValid) << r.err;
    EXPECT_NE(r.out.find(R"("box":"UL","index":9,"dl_chan":2812,"ul_chan":2587,)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(R"("dl_text":"2667.50","ul_text":"2547.50")"), std::string::npos);
    // A TDD band takes --uplink too, with its one set of numbers, and reports "TDD" where a paired
    // band shows its duplex distance. This differs from GSM 850, which CliErrors expects to refuse
    // the option.
    const CliRun tdd = Cli({"calc", "LTE Band 33", "36100", "--uplink", "--json"});
    EXPECT_NE(tdd.out.find(R"("duplex_text":"TDD","tdd":true)"), std::string::npos) << tdd.out;
}

TEST(CliCalc, PlainOutputForPeople) {
    const CliRun r = Cli({"calc", "TACS (Japan)", "1"});
    ASSERT_EQ(r.status, kValid);
    EXPECT_NE(r.out.find("Downlink (DL):    860.0125 MHz"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Uplink (UL):      915.0125 MHz"), std::string::npos);
    EXPECT_NE(r.out.find("Spacing:          12.5 KHz"), std::string::npos);
    // A TDD carrier has a single frequency line in place of the downlink and uplink pair. 39649 is
    // the last channel of 38650-39649, so it lies 999 steps of 0.1 MHz above 2300: 2399.9 MHz.
    const CliRun tdd = Cli({"calc", "LTE Band 40", "39649"});
    EXPECT_NE(tdd.out.find("TDD frequency:    2399.90 MHz"), std::string::npos) << tdd.out;
}

// n28's 40 MHz carrier has its centre off the band's raster: calc names it
// with a note on both links; find and dump list raster channels only.
TEST(CliCalc, OneChannelCarrierCentreWithItsNote) {
    // Below 3 GHz an NR-ARFCN counts steps of 5 kHz, so 155608 is 778.04 MHz and 144608 is 723.04
    // MHz, 55 MHz lower. A 100 kHz raster moves in steps of 20 numbers from 0, and 155608 leaves a
    // remainder of 8, which is what the note tells the user.
    const CliRun dl = Cli({"calc", "NR Band n28", "155608", "--json"});
    ASSERT_EQ(dl.status, kValid) << dl.err;
    EXPECT_NE(dl.out.find(R"("dl_chan":155608,"ul_chan":144608,"dl_mhz":778.04,"ul_mhz":723.04,)"),
              std::string::npos)
        << dl.out;
    EXPECT_NE(dl.out.find(R"("note":"the 40 MHz carrier's centre; not on n28's 100 kHz raster")"),
              std::string::npos);
    // The same carrier asked for by its uplink number: the note has to show there as well, and in
    // the plain form as a labelled line.
    const CliRun ul = Cli({"calc", "NR Band n28", "144608", "--uplink"});
    ASSERT_EQ(ul.status, kValid) << ul.err;
    EXPECT_NE(ul.out.find("Note:             the 40 MHz carrier's centre; not on n28's 100 kHz "
                          "raster\n"),
              std::string::npos)
        << ul.out;
    // The other side of the exception: find answers kNotValid for the number calc accepts, and
    // dump does not list it. A change that adds the centre to the band's ordinary channels would
    // break these two expectations.
    EXPECT_EQ(Cli({"find", "--kind", "nrarfcn", "155608", "--band", "n28"}).status, kNotValid);
    EXPECT_EQ(Cli({"dump", "--tables", "3gpp", "--band", "n28"}).out.find("155608"),
              std::string::npos);
}

// One row per refusal, with its status and a part of its message. The statuses follow one split:
// input that cannot be read as asked, such as "7a", an unknown band or a repeated option, is
// kUsageError; a well-formed number the band does not have, such as 0 or -7, is kNotValid.
// 4294967297 is 2^32 + 1, which would wrap to the valid channel 1 if it were cut to 32 bits, so
// that row holds the parser to a wider range.
TEST(CliErrors, StatusAndMessage) {
    struct Case {
        // Shown by SCOPED_TRACE when a check fails; it plays no part in the run.
        const char* name;
        std::vector<std::string> args;
        int status;
        // Matched as a substring of standard error, so text before and after it is free to vary.
        // Rows that include line breaks also fix how the lines follow each other. The
        // nearest-carrier row asks for 935.3 MHz, halfway between channels 1 (935.2) and 2 (935.4)
        // and so far outside the default 1 kHz, and expects both neighbours by name.
        const char* errPart;
    } const cases[] = {
        {"invalid_channel",
         {"calc", "P-GSM 900", "0"},
         kNotValid,
         "Please enter valid channel\nValid channels of P-GSM 900: 1-124\n"},
        {"uplink_number_in_downlink_box",
         {"calc", "LTE Band 1", "18000"},
         kNotValid,
         "DL: 0-599; UL: 18000-18599"},
        {"not_a_number",
         {"calc", "P-GSM 900", "7a"},
         kUsageError,
         "CHANNEL is not a number (\"7a\")"},
        {"negative", {"calc", "P-GSM 900", "-7"}, kNotValid, "Please enter valid channel"},
        {"beyond_32_bits",
         {"calc", "P-GSM 900", "4294967297"},
         kNotValid,
         "Please enter valid channel"},
        {"empty", {"calc", "P-GSM 900", ""}, kUsageError, "CHANNEL is not a number"},
        {"unknown_band",
         {"calc", "p-gsm900", "7"},
         kUsageError,
         "unknown band \"p-gsm900\"; did you mean \"P-GSM 900\"?"},
        {"unknown_band_several",
         {"dump", "--band", "LTE Band 15"},
         kUsageError,
         "did you mean \"LTE Band 1\", \"LTE Band 5\" or \"LTE Band 10\"?"},
        {"uplink_without_pairs",
         {"calc", "GSM 850", "128", "--uplink"},
         kUsageError,
         "--uplink needs a band with downlink and uplink channel numbers"},
        {"missing_channel", {"calc", "GSM 850"}, kUsageError, "calc needs BAND and CHANNEL"},
        {"unknown_option", {"bands", "--yaml"}, kUsageError, "unknown option --yaml"},
        {"band_without_name", {"dump", "--band"}, kUsageError, "--band needs a band name"},
        {"unknown_command", {"frobnicate"}, kUsageError, "unknown command \"frobnicate\""},
        {"no_command", {}, kUsageError, "no command given"},
        {"unknown_format",
         {"find", "890.2", "--format", "TDMA"},
         kUsageError,
         "unknown format \"TDMA\""},
        {"unknown_band",
         {"find", "890.2", "--band", "GSM 851"},
         kUsageError,
         "did you mean \"GSM 850\""},
        {"format_without_the_band",
         {"find", "890.2", "--format", "CDMA", "--band", "GSM 850"},
         kUsageError,
         "no band matches both --band \"GSM 850\" and --format \"CDMA\""},
        {"json_and_csv",
         {"dump", "--band", "GSM 450", "--json", "--csv"},
         kUsageError,
         "--json and --csv exclude each other"},
        {"csv_on_power_list", {"bands", "--uplink"}, kUsageError, "unknown option --uplink"},
        {"nearest_classic_carriers",
         {"find", "935.3", "--format", "GSM"},
         kNotValid,
         "  P-GSM 900 DL: nearest 1 at 935.2 MHz and 2 at 935.4 MHz\n"},
        {"calc_too_many",
         {"calc", "P-GSM 900", "1", "2"},
         kUsageError,
         "too many arguments: \"2\""},
        {"find_too_many", {"find", "935.2", "936"}, kUsageError, "too many arguments: \"936\""},
        {"power_too_many",
         {"power", "GSM", "DCS 1800", "1", "2"},
         kUsageError,
         "too many arguments: \"2\""},
        {"empty_band_name", {"calc", "", "7"}, kUsageError, "the band name is empty"},
        {"blank_band_name", {"dump", "--band", " "}, kUsageError, "the band name is empty"},
        {"option_twice",
         {"dump", "--band", "GSM 450", "--band", "GSM 480"},
         kUsageError,
         "--band is given more than once"},
        {"flag_twice",
         {"calc", "P-GSM 900", "1", "--json", "--json"},
         kUsageError,
         "--json is given"},
    };
    // EXPECT checks throughout, so one failing row does not hide those after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
        // For these refusals standard output stays empty, so a script reading it gets no half
        // answer. This is not a rule for kNotValid in general: a failed check in the carrier
        // command prints its result there as well, as CliCarrier shows.
        EXPECT_EQ(r.out, "");
    }
}

// The help text goes to standard output with status kValid, since asking for it is no error.
// --version takes nothing after it. The expected version comes from the constant, not a literal,
// so a new version needs no edit here.
TEST(CliHelp, HelpAndVersion) {
    EXPECT_EQ(Cli({"--version"}).out, std::string("tessmark-cli ") + kTessmarkVersion + "\n");
    EXPECT_EQ(Cli({"--version", "extra"}).status, kUsageError);
    // Only the first element spells out its type; the list's type is deduced from it and the bare
    // braces convert to it.
    for (auto args : {std::vector<std::string>{"--help"}, {"-h"}, {"help"}}) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, kValid);
        // rfind with position 0 can match only at the very start, so a result of 0 means "begins
        // with" and anything else is npos. The tests below use this idiom for every prefix check.
        EXPECT_EQ(r.out.rfind("Usage: tessmark-cli", 0), 0u);
    }
    // COMMAND -h: that command's forms and options, and no other command's.
    struct Case {
        std::vector<std::string> args;
        // The command's own usage line, with the two blanks that indent it. Its counterpart below
        // is an option that has to be listed with the same indent.
        const char* form;
        const char* option;
    } const cases[] = {
        {{"calc", "--help"}, "  tessmark-cli calc BAND CHANNEL", "  --uplink"},
        {{"carrier", "-h"}, "  tessmark-cli carrier BAND --scs KHZ --point-a N", "  --kssb N"},
        {{"interference", "B3:1575:20", "-h"}, "  tessmark-cli interference TX", "  --victim"},
    };
    // The third row puts -h after a transmitter, so help has to win over arguments already given
    // and the status is still kValid.
    for (const Case& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, kValid);
        EXPECT_EQ(r.out.rfind("Usage:\n", 0), 0u) << r.out;
        EXPECT_NE(r.out.find(c.form), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.option), std::string::npos) << r.out;
        // power is none of the commands in the table, so a usage line of it would mean that the
        // general help was printed instead of the command's own.
        EXPECT_EQ(r.out.find("tessmark-cli power"), std::string::npos) << r.out;
    }
}

// Fixes the number of classic bands and the places of the first, ninth and last, so a band
// inserted or moved shows up here. The entry counts follow from the ranges: 1-799 and 991-1023
// give 799 + 33 = 832, and 38650-39649 gives 1000.
TEST(CliBands, CatalogueOrderWithEdgesAndEntries) {
    const CliRun r = Cli({"bands", "--json", "--tables", "classic"});
    ASSERT_EQ(r.status, kValid);
    const auto lines = Lines(r.out);
    // Must stop the test on a mismatch, because the fixed indexes up to 59 would otherwise read
    // past the end.
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(lines[0], R"({"format":"CDMA","band":"Cell 800","valid":"1-799, 991-1023",)"
                        R"("band_start":"824.04","band_stop":"893.97","entries":832,)"
                        R"("tables":"classic"})");
    EXPECT_EQ(lines[8], R"({"format":"GSM","band":"P-GSM 900","valid":"1-124",)"
                        R"("band_start":"890.2","band_stop":"959.8","entries":124,)"
                        R"("tables":"classic"})");
    EXPECT_EQ(lines[59], R"({"format":"LTE","band":"LTE Band 40","valid":"TDD: 38650-39649",)"
                         R"("band_start":"2300","band_stop":"2399.9","entries":1000,)"
                         R"("tables":"classic"})");
    EXPECT_EQ(Lines(Cli({"bands", "--tables", "classic"}).out).size(), 61u);  // with a header
    // Both catalogues by default: the classic bands, then the 176 of the 3GPP tables.
    EXPECT_EQ(Lines(Cli({"bands", "--json"}).out).size(), 236u);
}

// Without --tables, dump covers the classic bands only: 37,166 rows, against 738,329 for the 3GPP
// tables in DumpOfTheThreeGppTables. bands, by contrast, defaults to both catalogues.
TEST(CliDump, EveryChannelOfEveryBandFromEachBox) {
    const CliRun all = Cli({"dump", "--json"});
    ASSERT_EQ(all.status, kValid);
    const auto lines = Lines(all.out);
    ASSERT_EQ(lines.size(), 37166u);
    // The first row of Cell 800 is channel 991, not 1: the index follows the order of the band's
    // channels by frequency, where 991-1023 come below 1-799.
    EXPECT_EQ(lines.front().rfind(R"({"format":"CDMA","band":"Cell 800","box":"DL","index":0,)"
                                  R"("dl_chan":991,)",
                                  0),
              0u);

    // A band with paired numbers is listed twice, first from the downlink box and then from the
    // uplink box, and the index restarts at 0. Band 6 has 29 pairs, so rows 0 to 28 are "DL" and
    // row 29 is the first "UL"; together they make 58. In both boxes the downlink number is 225
    // above the uplink one.
    const auto band = Lines(Cli({"dump", "--band", "3GPP Band 6", "--json"}).out);
    ASSERT_EQ(band.size(), 58u);
    EXPECT_NE(band[28].find(R"("box":"DL","index":28,"dl_chan":4413,"ul_chan":4188)"),
              std::string::npos)
        << band[28];
    EXPECT_NE(band[29].find(R"("box":"UL","index":0,"dl_chan":1037,"ul_chan":812)"),
              std::string::npos)
        << band[29];
    const auto plain = Lines(Cli({"dump", "--band", "GSM 450"}).out);
    ASSERT_EQ(plain.size(), 36u);
    EXPECT_NE(plain[1].find("460.60"), std::string::npos) << plain[1];
}

// The levels come in the table's own order, here 30, 31, 0, 1 and so on to 15, not sorted by
// number. The prefix check holds the start of the list and the later searches hold the ends of
// both lists, so a table that lost or gained a last entry fails.
TEST(CliPower, JsonTableOfAChoice) {
    const CliRun r = Cli({"power", "GSM", "PCS 1900", "1", "--json"});
    ASSERT_EQ(r.status, kValid) << r.err;
    EXPECT_EQ(r.out.rfind(R"({"format":"GSM","band":"PCS 1900","class":"1","level_header":"PCL",)"
                          R"("levels":["30","31","0",)",
                          0),
              0u)
        << r.out;
    // 19 levels beside 18 powers: "16-21" stands alone.
    EXPECT_NE(r.out.find(R"("15","16-21"],"powers":["33",)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"("2","0"],"shade_top":750,"shade_height":380})"), std::string::npos);
}

TEST(CliPower, PlainTableMarksTheShadedRows) {
    const CliRun r = Cli({"power", "AMPS", "Cell 800", "II"});
    ASSERT_EQ(r.status, kValid);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u + 11u);
    EXPECT_EQ(lines[0], "AMPS, Cell 800, power class II");
    EXPECT_EQ(lines[3], "0       2");
    EXPECT_EQ(lines[10], "7       -22");
    EXPECT_EQ(lines[11], "8       -22       (shaded)");
    EXPECT_EQ(lines[13], "10      -22       (shaded)");
}

// The three arguments narrow each other: the format is checked first, then the band within that
// format, then the class within that pair. The message lists what is on offer at the step that
// failed, such as "II" and "IV" for IS-136 in PCS 1900, the same classes that power --list names
// for it. A wrong choice is kUsageError, as is a class left out.
TEST(CliPower, ChoicesTheWindowDoesNotOffer) {
    struct Case {
        std::vector<std::string> args;
        // Also serves as the trace label, since the rows have no name of their own.
        const char* errPart;
    } const cases[] = {
        {{"power", "TDMA", "Cell 800", "I"}, R"(offers "GSM", "IS-136", "AMPS")"},
        {{"power", "AMPS", "PCS 1900", "II"}, R"(has no band "PCS 1900"; it offers "Cell 800")"},
        {{"power", "GSM", "GSM 400, 700, 850, 900", "1"},
         R"(no power class "1"; it offers "2", "3", "4", "5", "E1", "E2", "E3")"},
        {{"power", "GSM", "DCS 1800", "4"}, R"(it offers "1", "2", "3", "E1", "E2", "E3")"},
        {{"power", "IS-136", "PCS 1900", "III"}, R"(it offers "II", "IV")"},
        {{"power", "GSM", "DCS 1800"}, "power needs FORMAT, BAND and CLASS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errPart);
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, kUsageError);
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    }
}

// Six pairs of format and band, each with its classes. The CSV form of the same list has seven
// lines in the CSV table, one more for its header.
TEST(CliPower, ListNamesEveryOfferedChoice) {
    const auto lines = Lines(Cli({"power", "--list", "--json"}).out);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], R"({"format":"IS-136","band":"PCS 1900","classes":["II","IV"]})");
    EXPECT_EQ(Lines(Cli({"power", "--list"}).out)[1].rfind("GSM     DCS 1800", 0), 0u);
}

// Looks up one frequency in the classic bands and expects every band with a carrier there, in
// catalogue order. The second row is compared whole: it has calc's fields with the link in front
// and the distance behind. Index 375 is 1575 - 1200, the place in Band 3's downlink numbers, and
// 1805 + 37.5 gives 1842.5 MHz.
TEST(CliFind, ListsEveryCarrierAtAFrequency) {
    const CliRun r = Cli({"find", "1842.5", "--json", "--tables", "classic"});
    ASSERT_EQ(r.status, kValid) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(R"({"link":"DL","format":"CDMA","band":"Korea PCS","box":"DL",)", 0),
              0u);
    EXPECT_EQ(lines[1],
              R"({"link":"DL","format":"LTE","band":"LTE Band 3","box":"DL","index":375,)"
              R"("dl_chan":1575,"ul_chan":19575,"dl_mhz":1842.5,"ul_mhz":1747.5,)"
              R"("dl_text":"1842.50","ul_text":"1747.50","spacing_khz":100,)"
              R"("spacing_text":"Channel spacing: 100 KHz","duplex_text":"95","tdd":false,)"
              R"("duplex_mhz":95,"tables":"classic","offset_khz":0})");
}

TEST(CliFind, FindsUplinksTddAndWithinTheTolerance) {
    // 890.2 MHz is an uplink in nine bands and a downlink in four, listed in
    // catalogue order: CDMA first.
    const auto at890 = Lines(Cli({"find", "890.2", "--tables", "classic"}).out);
    ASSERT_EQ(at890.size(), 10u);  // a header line, then the rows
    // With no --tolerance given the table ends at UL_MHZ; the offset column appears only further
    // down, where the option is used.
    EXPECT_EQ(at890[0],
              "FORMAT       BAND                    LINK DL_CHAN UL_CHAN     DL_MHZ     UL_MHZ");
    // A band with one number per carrier shows it under DL_CHAN even when the frequency matched on
    // the uplink, as 204 does here. A band with pairs fills both columns, as LTE Band 8 does with
    // 3552 and 21552.
    EXPECT_EQ(at890[1].rfind("CDMA         China Cellular          UL       204", 0), 0u);
    EXPECT_EQ(at890[2].rfind("GSM          P-GSM 900               UL         1", 0), 0u);
    EXPECT_EQ(at890[4].rfind("GSM          GSM 850                 DL       233", 0), 0u);
    EXPECT_EQ(at890[9].rfind("LTE          LTE Band 8              UL      3552   21552", 0), 0u);
    // A TDD carrier is both links at once: one row, link TDD.
    const auto tdd = Lines(Cli({"find", "2399.9", "--tables", "classic"}).out);
    ASSERT_EQ(tdd.size(), 2u);
    EXPECT_NE(tdd[1].find("LTE Band 40             TDD"), std::string::npos) << tdd[1];
    // 12.5 kHz TACS channels: 832.0125 is 0.5 kHz from 832.012.
    EXPECT_EQ(Cli({"find", "832.012", "--tolerance", "0.4", "--tables", "classic"}).status,
              kNotValid);
    const auto tacs =
        Lines(Cli({"find", "832.012", "--tolerance", "0.6", "--tables", "classic"}).out);
    ASSERT_EQ(tacs.size(), 2u);
    // With a tolerance the rows say how far each carrier is from the value.
    EXPECT_EQ(tacs[0].substr(tacs[0].size() - 12), "  OFFSET_KHZ");
    EXPECT_EQ(tacs[1].substr(tacs[1].size() - 12), "         0.5");
}

// Feeds each row that find returns back into calc and expects the same two frequency texts, so the
// two commands cannot drift apart. 1747.5 MHz matches on either link, but dl_chan is passed in
// each case, because calc reads a number as a downlink one unless --uplink is given.
TEST(CliFind, AgreesWithCalcOnEveryRowItFinds) {
    const CliRun found = Cli({"find", "1747.5", "--json", "--tables", "classic"});
    ASSERT_EQ(found.status, kValid);
    for (const std::string& line : Lines(found.out)) {
        SCOPED_TRACE(line);
        // Cuts a value out of a JSON row: it skips the key, its two quotes and the colon, which is
        // key.size() + 3 characters, and stops at the next comma or brace. String values keep
        // their quotes. The key has to be in the row, and a value with a comma inside would come
        // back cut short.
        const auto field = [&line](const std::string& key) {
            const auto at = line.find("\"" + key + "\":") + key.size() + 3;
            return line.substr(at, line.find_first_of(",}", at) - at);
        };
        std::string band = field("band");
        // Takes the quotes off, since calc needs the bare band name.
        band = band.substr(1, band.size() - 2);
        const CliRun calc = Cli({"calc", band, field("dl_chan"), "--json"});
        ASSERT_EQ(calc.status, kValid);
        EXPECT_NE(
            calc.out.find("\"dl_text\":" + field("dl_text") + ",\"ul_text\":" + field("ul_text")),
            std::string::npos)
            << calc.out;
    }
}

// A carrier is found at the value calc shows for it, and "within N kHz"
// reaches N kHz on both sides.
TEST(CliFind, FindsACarrierAtItsShownValue) {
    // The tolerance is inclusive and these rows sit on its edge: 935.199 and 935.201 are exactly 1
    // kHz from 935.2, and 832.012 is exactly 0.5 kHz from 832.0125. A comparison in plain doubles
    // may land on either side of such an edge.
    struct Case {
        const char* name;
        const char* mhz;
        const char* toleranceKhz;
        const char* expected;  // a row that must be among the results
    } const cases[] = {
        {"cell_800_992", "869.07", "0", "Cell 800                DL       992"},
        {"pgsm_exact", "935.2", "0", "P-GSM 900               DL         1"},
        {"one_khz_below", "935.199", "1", "P-GSM 900               DL         1"},
        {"one_khz_above", "935.201", "1", "P-GSM 900               DL         1"},
        {"tacs_half_khz", "832.012", "0.5", "TACS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = Cli({"find", c.mhz, "--tolerance", c.toleranceKhz});
        EXPECT_EQ(r.status, kValid) << r.err;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    }
    // 935.1989 is 1.1 kHz below channel 1, just past the limit. Only the band's name is looked
    // for, and the status is left alone, as another band may well have a carrier there.
    EXPECT_EQ(Cli({"find", "935.1989", "--tolerance", "1"}).out.find("P-GSM 900"),
              std::string::npos);

    // Every carrier of every band, from either box, is found at the value
    // its row shows: 5,512 of them are doubles that are not their decimal
    // value (869.0699999999999 for 869.07), which a comparison of doubles
    // misses.
    std::size_t checked = 0;
    for (const std::string& row : Lines(Cli({"dump", "--json"}).out)) {
        const auto field = [&row](const std::string& key) {
            const auto at = row.find("\"" + key + "\":") + key.size() + 3;
            return row.substr(at, row.find_first_of(",}", at) - at);
        };
        for (const char* link : {"dl", "ul"}) {
            const std::string text = field(std::string(link) + "_text");
            // The shown text goes in without its quotes, and with tolerance 0 only an exact
            // decimal match counts. --band confines the answer to the row's own band, so an equal
            // channel number in another band cannot stand in for it.
            const CliRun r =
                Cli({"find", text.substr(1, text.size() - 2), "--tolerance", "0", "--band",
                     field("band").substr(1, field("band").size() - 2), "--json"});
            // The commas on both sides keep a number from matching inside a longer one, such as 7
            // inside 17 or 70.
            const std::string wanted = ",\"dl_chan\":" + field("dl_chan") + ",";
            if (r.out.find(wanted) == std::string::npos) {
                // Records the failure and goes on, so one run lists every carrier that is not
                // found. The message is built only on a failure, which matters over some 74,000
                // searches.
                ADD_FAILURE() << link << " of " << row;
            }
            ++checked;
        }
    }
    // Two links for each dumped row. The number is tied to the row count in the dump test above
    // and has to change with it.
    EXPECT_EQ(checked, 2 * 37166u);
}

// The first message is compared whole: for 5000 MHz no list of nearest carriers follows, unlike
// the 935.3 MHz row of CliErrors, and the text names the default tolerance of 1 kHz. The other
// rows are all usage errors: trailing letters, a decimal comma, no frequency, a negative tolerance
// and a tolerance without its value.
TEST(CliFind, Errors) {
    const CliRun none = Cli({"find", "5000"});
    EXPECT_EQ(none.status, kNotValid);
    EXPECT_EQ(none.err, "No band has a downlink or uplink carrier within 1 kHz of 5000 MHz.\n");
    EXPECT_EQ(Cli({"find", "18a"}).status, kUsageError);
    EXPECT_EQ(Cli({"find", "1,5"}).status, kUsageError);
    EXPECT_EQ(Cli({"find"}).status, kUsageError);
    EXPECT_EQ(Cli({"find", "900", "--tolerance", "-1"}).status, kUsageError);
    EXPECT_EQ(Cli({"find", "900", "--tolerance"}).status, kUsageError);
}

// Each row checks a header and one data line exactly, both with the "\r" that Lines leaves in
// place. What JSON shows as null is an empty field here: GSM 450 has no uplink number, so two
// commas follow 259. Fields that contain commas, such as the GSM band name and the TACS ranges,
// are quoted. The TACS count adds up from its ranges: 799 + 239 + 159 + 400 = 1597.
TEST(CliCsv, Rfc4180QuotingAndHeaders) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // The expected number of lines with the header, or 0 to leave it unchecked, as the n66 row
        // does.
        std::size_t lines;
        // find has dump's columns with the link in front and five more at the end. A row that is
        // no SSB leaves the last four of those empty.
        const char* header;
        const char* row;  // a line that must be there
    } const cases[] = {
        {"power_band_with_commas",
         {"power", "GSM", "GSM 400, 700, 850, 900", "4", "--csv"},
         19,
         "format,band,class,level,power_dbm,shaded\r",
         "GSM,\"GSM 400, 700, 850, 900\",4,0-2,39,true\r"},
        {"dump_one_band",
         {"dump", "--band", "GSM 450", "--csv"},
         36,
         "format,band,box,index,dl_chan,ul_chan,dl_mhz,ul_mhz,dl_text,ul_text,spacing_khz,"
         "spacing_text,duplex_text,tdd,duplex_mhz,tables,rasters_khz,additional\r",
         "GSM,GSM 450,DL,0,259,,460.6,450.6,460.60,450.60,200,Channel spacing: 200 KHz,10,"
         "false,10,classic,,\r"},
        {"find_with_offset",
         {"find", "869.07", "--csv", "--tables", "classic"},
         3,
         "link,format,band,box,index,dl_chan,ul_chan,dl_mhz,ul_mhz,dl_text,ul_text,spacing_khz,"
         "spacing_text,duplex_text,tdd,duplex_mhz,tables,rasters_khz,additional,offset_khz,gscn,"
         "ssb_mhz,scs_khz,pattern\r",
         "DL,IS-136/AMPS,Cell 800 (IS-136/AMPS),DL,1,992,,869.07,824.07,869.07,824.07,30,"
         "Channel spacing: 30 KHz,45,false,45,classic,,,0,,,,\r"},
        {"bands",
         {"bands", "--csv"},
         237,
         "format,band,valid,band_start,band_stop,entries,tables,duplex,dl_low_mhz,dl_high_mhz,"
         "ul_low_mhz,ul_high_mhz,note\r",
         "CDMA,TACS (Japan),\"1-799, 801-1039, 1041-1199, 1201-1600\",832.0125,924.9875,1597,"
         "classic,,,,,,\r"},
        {"today_dump_with_no_uplink_partner",
         {"dump", "--band", "n66", "--csv"},
         0,
         "format,band,box,index,dl_chan,ul_chan,dl_mhz,ul_mhz,dl_text,ul_text,spacing_khz,"
         "spacing_text,duplex_text,tdd,duplex_mhz,tables,rasters_khz,additional\r",
         "NR,NR Band n66,DL,,436020,,2180.1,,2180.1,,,,,false,,3gpp,100,\r"},
        {"power_list",
         {"power", "--list", "--csv"},
         7,
         "format,band,classes\r",
         "IS-136,PCS 1900,II IV\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = Cli(c.args);
        ASSERT_EQ(r.status, kValid) << r.err;
        const auto lines = Lines(r.out);
        if (c.lines != 0) {
            EXPECT_EQ(lines.size(), c.lines);
        }
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], c.header);
        // std::find compares whole lines, so the row has to match from the first character to the
        // "\r", unlike the substring checks elsewhere.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.row), lines.end()) << r.out;
    }
    // CsvField is called directly for two cases the tables do not supply: a quote inside a field,
    // which is doubled, and a line break, which forces quoting but is kept as it is. A field with
    // no special character stays bare.
    EXPECT_EQ(writer::CsvField("say \"hi\", twice"), "\"say \"\"hi\"\", twice\"");
    EXPECT_EQ(writer::CsvField("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(writer::CsvField("plain"), "plain");
}

// The filters only remove rows. At 890.2 MHz the search without a filter gives nine classic rows,
// --format GSM leaves four of them, and --band leaves a single row under the header.
TEST(CliFind, FiltersByFormatAndBand) {
    const auto gsm = Lines(Cli({"find", "890.2", "--format", "GSM", "--tables", "classic"}).out);
    EXPECT_EQ(gsm.size(), 5u);  // the header and four GSM bands
    // Starts at 1 to pass over the header. The blank after "GSM" makes sure the format column
    // holds exactly that word.
    for (std::size_t i = 1; i < gsm.size(); ++i) {
        EXPECT_EQ(gsm[i].rfind("GSM ", 0), 0u) << gsm[i];
    }
    EXPECT_EQ(Lines(Cli({"find", "890.2", "--band", "GSM 850"}).out).size(), 2u);
}

// The completion word lists come from the command table.
TEST(CliHelp, CompletionWordsFollowTheCommandTable) {
    // Without a command the list holds the commands in table order, then the two global options.
    // Adjacent literals join, so the last two lines read "--help" and "--version". A new command
    // has to be added to this expectation.
    EXPECT_EQ(Cli({"--completion-words"}).out,
              "bands\ncalc\ncarrier\ndump\nfind\nssb\npower\nscan\ncheck\ntdd\ninterference\n--"
              "help\n--version\n");
    // The options of one command, in the order the table gives them.
    EXPECT_EQ(Cli({"--completion-words", "find"}).out,
              "--json\n--csv\n--tolerance\n--kind\n--format\n--band\n--tables\n");
    const std::string help = Cli({"--help"}).out;
    // Walks the command table itself, so a command or option added there has to appear in the
    // general help as well. The blanks around the command's name keep it from matching inside
    // another word.
    for (const Command& c : Commands()) {
        for (std::string_view option : c.options) {
            EXPECT_NE(help.find(std::string(option)), std::string::npos) << option;
        }
        EXPECT_NE(help.find("  " + std::string(c.name) + " "), std::string::npos) << c.name;
    }
}

TEST(CliHelp, CompletionWordsOfAnUnknownCommandIsAUsageError) {
    // A control character stands in for a word that is no command. Standard output must stay
    // empty, because a shell would offer whatever is printed there as completions.
    const CliRun r = Cli({"--completion-words", "\x02"});
    EXPECT_EQ(r.status, kUsageError);
    EXPECT_EQ(r.out, "");
}

// calc on the 3GPP tables, with short names (n78, b28) and long ones. These rows have no index
// field, unlike the classic ones. From 3 GHz up an NR-ARFCN counts 15 kHz steps from 600000, so
// 632628 is 3000 + 32628 * 0.015 = 3489.42 MHz. 499201 is one above 499200, no multiple of n41's
// steps of 3 or 6, so the message names both rasters. A classic name keeps its classic band: "LTE
// Band 21" is not turned into an E-UTRA one.
TEST(CliTgpp, CalcBandsAndNames) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Also decides which stream the part is looked for in: kValid means standard output, any
        // other status standard error.
        int status;
        const char* part;  // in standard output on success, in standard error otherwise
    } const cases[] = {
        {"nr_arfcn",
         {"calc", "n78", "632628", "--json"},
         kValid,
         R"({"format":"NR","band":"NR Band n78","box":"DL","dl_chan":632628,)"
         R"("ul_chan":632628,"dl_mhz":3489.42,"ul_mhz":3489.42,"dl_text":"3489.42",)"
         R"("ul_text":"3489.42","tdd":true,"duplex_mhz":0,"tables":"3gpp","rasters_khz":[15,30],)"},
        {"nr_fdd_pair", {"calc", "NR Band n7", "528060", "--json"}, kValid, R"("ul_chan":504060,)"},
        {"earfcn_short_form",
         {"calc", "b28", "9300", "--json"},
         kValid,
         R"("band":"E-UTRA Band 28","box":"DL","dl_chan":9300,"ul_chan":27300,"dl_mhz":767,)"},
        {"earfcn_uplink",
         {"calc", "B1", "18000", "--uplink", "--json"},
         kValid,
         R"("box":"UL","dl_chan":0,"ul_chan":18000,"dl_mhz":2110,"ul_mhz":1920,)"},
        // A 3GPP channel number names its own link; --uplink must agree.
        {"earfcn_names_its_uplink",
         {"calc", "B3", "19575", "--json"},
         kValid,
         R"("box":"UL","dl_chan":1575,"ul_chan":19575,)"},
        {"uplink_contradicts_a_downlink_number",
         {"calc", "B3", "1575", "--uplink"},
         kNotValid,
         "1575 is a downlink channel of E-UTRA Band 3, not an uplink one"},
        {"uplink_picks_a_number_of_both_links",
         {"calc", "UTRA Band X", "3150", "--uplink", "--json"},
         kValid,
         R"("box":"UL","dl_chan":3375,"ul_chan":3150,)"},
        {"uarfcn_additional",
         {"calc", "UTRA Band II", "412", "--json"},
         kValid,
         R"("dl_mhz":1932.5,"ul_mhz":1852.5,)"},
        {"uarfcn_by_number",
         {"calc", "UTRA Band 1", "10664", "--json"},
         kValid,
         R"("dl_mhz":2132.8,)"},
        {"classic_name_stays_classic",
         {"calc", "LTE Band 21", "7050", "--json"},
         kValid,
         R"("band":"LTE Band 21")"},
        {"no_alias_for_an_unknown_classic_name",
         {"calc", "LTE Band 28", "9300"},
         kUsageError,
         "did you mean \"E-UTRA Band 28\""},
        {"uplink_on_sdl",
         {"calc", "B29", "9700", "--uplink"},
         kUsageError,
         "downlink-only (SDL) band"},
        {"off_the_nr_rasters",
         {"calc", "n41", "499201"},
         kNotValid,
         "499201: inside the band but off its raster: 15 kHz (step 3 from 499200), 30 kHz "
         "(step 6 from 499200)"},
        {"outside_the_band",
         {"calc", "n78", "700000"},
         kNotValid,
         "Valid channels of NR Band n78: TDD: 620000-653333 (15 kHz)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // One search serves both kinds of row by picking the stream from the expected status, not
        // from the one returned, so an unexpected status fails here too, unless the text happens
        // to be in both.
        EXPECT_NE((c.status == kValid ? r.out : r.err).find(c.part), std::string::npos)
            << r.out << r.err;
    }
    const auto bands = Lines(Cli({"bands", "--tables", "3gpp", "--json"}).out);
    ASSERT_EQ(bands.size(), 176u);
    // The 3GPP rows give link edges and a duplex mode where the classic rows give band_start,
    // band_stop and entries.
    EXPECT_EQ(bands[0], R"({"format":"E-UTRA","band":"E-UTRA Band 1",)"
                        R"("valid":"DL: 0-599; UL: 18000-18599","tables":"3gpp",)"
                        R"("duplex":"FDD","dl_low_mhz":2110,"dl_high_mhz":2170,)"
                        R"("ul_low_mhz":1920,"ul_high_mhz":1980,"note":null})");
    // The search includes the quotes around the name, so no longer band name can match.
    const auto sdl = std::find_if(bands.begin(), bands.end(), [](const std::string& l) {
        return l.find("\"E-UTRA Band 29\"") != std::string::npos;
    });
    // Has to stop the test: the lines that follow dereference the iterator. A downlink-only band
    // has null for both uplink edges, not zero.
    ASSERT_NE(sdl, bands.end());
    EXPECT_NE(sdl->find(R"("duplex":"SDL")"), std::string::npos);
    EXPECT_NE(sdl->find(R"("ul_low_mhz":null,"ul_high_mhz":null)"), std::string::npos);
    // The plain table marks the bands to treat with care and explains them.
    const std::string plain = Cli({"bands", "--tables", "3gpp"}).out;
    // The mark beside the name and the explanation under the table share the number, so both have
    // to agree for the reader to find the right note.
    EXPECT_NE(plain.find("E-UTRA Band 6 [1]"), std::string::npos);
    EXPECT_NE(plain.find("[1] E-UTRA Band 6: no longer used"), std::string::npos);
    EXPECT_NE(plain.find(": single source\n"), std::string::npos);
}

TEST(CliTgpp, FindSsbAndNearestChannels) {
    // 3489.42 MHz is channel 632628 from the test above, found here the other way round.
    const auto at = Lines(Cli({"find", "3489.42", "--tables", "3gpp"}).out);
    ASSERT_EQ(at.size(), 3u);  // n77 and n78, each one TDD carrier
    EXPECT_EQ(at[2].rfind("NR           NR Band n78             TDD   632628  632628", 0), 0u);
    // An SSB raster point of n77 and n78.
    const std::string ssb = Cli({"find", "3305.28", "--tables", "3gpp", "--json"}).out;
    EXPECT_NE(
        ssb.find(R"({"link":"SSB","format":"NR","band":"NR Band n78","tables":"3gpp",)"
                 R"("offset_khz":0,"gscn":7711,"ssb_mhz":3305.28,"scs_khz":30,"pattern":"C"})"),
        std::string::npos)
        << ssb;
    // 3500.003 MHz lies between two steps of the 15 kHz raster, 8 kHz above 633333 and 7 kHz below
    // 633334. Both are beyond the default 1 kHz, so the answer is a miss that names the
    // neighbours.
    const CliRun none = Cli({"find", "3500.003"});
    EXPECT_EQ(none.status, kNotValid);
    EXPECT_NE(none.err.find("NR Band n78 TDD: nearest 633333 at 3499.995 MHz and 633334 at "
                            "3500.01 MHz"),
              std::string::npos)
        << none.err;
    // E-UTRA: 2140 MHz is a downlink of bands 1, 4, 10, 65 and 66.
    const auto eutra = Lines(Cli({"find", "2140", "--format", "E-UTRA"}).out);
    // A header and one row for each of the five bands.
    EXPECT_EQ(eutra.size(), 6u);
}

// A GSCN names a frequency whether or not a band uses it: 2 is answered with 1.25 MHz. The rows
// refused as kNotValid, 1 and 26640, sit directly outside the range 2 to 26639, so they catch a
// limit that is off by one. Text that is no number is a usage error instead.
TEST(CliTgpp, Ssb) {
    EXPECT_EQ(Cli({"ssb", "7711", "--json"}).out,
              R"({"gscn":7711,"ssb_mhz":3305.28,"bands":[{"band":"NR Band n77","scs_khz":30,)"
              R"("pattern":"C"},{"band":"NR Band n78","scs_khz":30,"pattern":"C"}]})"
              "\n");
    EXPECT_EQ(Cli({"ssb", "2"}).out.rfind("GSCN 2: SSB at 1.25 MHz\n", 0), 0u);
    for (const char* bad : {"1", "26640"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Cli({"ssb", bad}).status, kNotValid);
    }
    EXPECT_EQ(Cli({"ssb", "x"}).status, kUsageError);  // not a number
}

TEST(CliTgpp, DumpOfTheThreeGppTables) {
    std::size_t rows = 0;
    const CliRun r = Cli({"dump", "--tables", "3gpp", "--json"});
    ASSERT_EQ(r.status, kValid);
    for (const char c : r.out) {
        // Adds 1 for each newline. Counting in place spares a copy of some 738,000 rows, and as
        // JSON has no header the sum is the number of rows.
        rows += c == '\n';
    }
    EXPECT_EQ(rows, 738329u);
    // UTRA rows say whether they are additional channels; NR rows their rasters.
    const auto utra = Lines(Cli({"dump", "--band", "UTRA Band II", "--json"}).out);
    EXPECT_NE(utra.front().find(R"("dl_chan":412,"ul_chan":12,)"), std::string::npos);
    EXPECT_NE(utra.front().find(R"("additional":true})"), std::string::npos) << utra.front();
}

}  // namespace
}  // namespace tessmark::cli

namespace tessmark::cli {
namespace {

// A table of command lines: each case's status, a part of its standard
// output and of its standard error (empty: not checked).
struct RunCase {
    const char* name;
    std::vector<std::string> args;
    // Compared exactly, while the two parts that follow are substrings.
    int status;
    // Find on an empty string returns 0, never npos, so an empty part passes whatever the stream
    // holds. For the same reason a row cannot state that a stream is empty; that needs a check of
    // its own.
    const char* outPart;
    const char* errPart;
};

// The shared loop of the two large tables, CliAnswers and CliCarrier. Both streams are checked for
// every row, so a row can ask for a result and a complaint from the same run. Only EXPECT is used,
// so later rows still run after a failure.
void ExpectRuns(const std::vector<RunCase>& cases) {
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // A failure shows only the first 2000 characters, since some commands print a great many
        // rows.
        EXPECT_NE(r.out.find(c.outPart), std::string::npos) << r.out.substr(0, 2000);
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    }
}

// The answers mended in the one search and the one writer, as one table:
// each case's status, a part of its standard output and of its standard
// error (empty: not checked).
TEST(CliAnswers, OneSearchOneWriter) {
    // Some of the rows by their numbers: 499200 divides by 3, 6 and 20, so it lies on n90's 15, 30
    // and 100 kHz rasters at once and all three are listed. 1842.5004 is 0.4 kHz from 1842.5 and
    // falls within the default tolerance. With --kind the value is a channel number, so a
    // fraction, a negative value and --tolerance are usage errors, while a number the band does
    // not have is kNotValid. Filters that leave no band at all are a usage error too, not a miss.
    ExpectRuns({
        // A TDD carrier is one row with the link TDD; its box stays DL.
        {"tdd_once_plain",
         {"find", "3489.42", "--tables", "3gpp"},
         kValid,
         "NR           NR Band n77             TDD   632628  632628    3489.42    3489.42\n"
         "NR           NR Band n78             TDD ",
         ""},
        {"tdd_once_json",
         {"find", "3500", "--format", "E-UTRA", "--json"},
         kValid,
         R"({"link":"TDD","format":"E-UTRA","band":"E-UTRA Band 42","box":"DL",)",
         ""},
        {"every_raster_of_n90",
         {"calc", "n90", "499200"},
         kValid,
         "Channel raster:   15 kHz, 30 kHz, 100 kHz\n",
         ""},
        {"every_raster_of_n90_json",
         {"calc", "n90", "499200", "--json"},
         kValid,
         R"("rasters_khz":[15,30,100])",
         ""},
        {"ssb_bands_once",
         {"ssb", "6246", "--json"},
         kValid,
         R"("bands":[{"band":"NR Band n41","scs_khz":15,"pattern":"A"},)"
         R"({"band":"NR Band n90","scs_khz":15,"pattern":"A"}]})",
         ""},
        {"default_tolerance_is_one_khz", {"find", "1842.5004"}, kValid, "NR Band n3", ""},
        {"blanks_around_a_frequency", {"find", " 1842.5 "}, kValid, "LTE Band 3", ""},
        {"blanks_around_a_band", {"calc", "n78 ", "632628"}, kValid, "NR Band n78 (NR, TDD)", ""},
        {"suggested_by_short_form",
         {"calc", "n78x", "1"},
         kUsageError,
         "",
         "did you mean \"NR Band n78\"?"},
        {"miss_names_both_catalogues",
         {"find", "3500.003"},
         kNotValid,
         "",
         "  E-UTRA Band 42 TDD: nearest 42590 at 3500 MHz and 42591 at 3500.1 MHz\n"
         "  NR Band n77 TDD: nearest 633333 at 3499.995 MHz and 633334 at 3500.01 MHz\n"},
        // Every kind the Carrier Finder takes.
        {"kind_earfcn_both_catalogues",
         {"find", "1575", "--kind", "earfcn"},
         kValid,
         "LTE          LTE Band 3              DL      1575   19575    1842.50    1747.50\n"
         "E-UTRA       E-UTRA Band 3           DL      1575   19575     1842.5     1747.5\n",
         ""},
        {"kind_earfcn_classic_only",
         {"find", "19575", "--kind", "earfcn", "--tables", "classic"},
         kValid,
         "LTE Band 3              UL      1575   19575",
         ""},
        {"kind_uarfcn", {"find", "10664", "--kind", "uarfcn"}, kValid, "3GPP Band 1", ""},
        {"kind_nrarfcn",
         {"find", "632628", "--kind", "nrarfcn", "--csv"},
         kValid,
         "TDD,NR,NR Band n78,DL,,632628,632628,3489.42,3489.42,",
         ""},
        {"kind_gscn",
         {"find", "7711", "--kind", "gscn"},
         kValid,
         "NR Band n78             SSB",
         ""},
        {"kind_classic",
         {"find", "7", "--kind", "classic"},
         kValid,
         "P-GSM 900               DL",
         ""},
        {"kind_miss_with_nearest",
         {"find", "633333", "--kind", "nrarfcn", "--band", "n41"},
         kNotValid,
         "",
         "No band has NR-ARFCN 633333 (3499.995 MHz)."},
        // Input conventions: a value that is no number is a usage error.
        {"find_not_a_number",
         {"find", "abc"},
         kUsageError,
         "",
         "FREQ_MHZ \"abc\" is not a number of MHz"},
        {"calc_not_a_number", {"calc", "n78", "abc"}, kUsageError, "", "CHANNEL is not a number"},
        {"ssb_not_a_number", {"ssb", "abc"}, kUsageError, "", "GSCN is not a number"},
        {"earfcn_not_whole",
         {"find", "1842.5", "--kind", "earfcn"},
         kUsageError,
         "",
         "EARFCN is not a whole number (\"1842.5\")"},
        {"earfcn_negative",
         {"find", "-1", "--kind", "earfcn"},
         kUsageError,
         "",
         "EARFCN is negative"},
        {"unknown_kind",
         {"find", "1", "--kind", "arfcn"},
         kUsageError,
         "",
         "--kind takes mhz, earfcn, uarfcn, nrarfcn, gscn or classic"},
        {"tolerance_beyond_the_bound",
         {"find", "1842.5", "--tolerance", "100000000"},
         kUsageError,
         "",
         "--tolerance \"100000000\" is above the limit of 100000 kHz"},
        {"tolerance_of_a_channel_number",
         {"find", "1575", "--kind", "earfcn", "--tolerance", "5"},
         kUsageError,
         "",
         "--tolerance applies to frequencies"},
        {"filters_that_exclude_each_other",
         {"find", "1842.5", "--band", "n3", "--format", "CDMA"},
         kUsageError,
         "",
         "no band matches both --band \"NR Band n3\" and --format \"CDMA\""},
        {"a_band_of_the_other_catalogue",
         {"find", "1842.5", "--band", "n3", "--tables", "classic"},
         kUsageError,
         "",
         "no band matches both --band \"NR Band n3\" and --tables classic"},
    });
}

// bands sizes its columns to their longest entry: a marked name never runs
// into the next column.
TEST(CliAnswers, BandsColumnsHoldTheirLongestEntry) {
    // Takes the place of DUPLEX from the header and expects the mode at the same offset in every
    // band row. A name longer than its column would push the rest of its row to the right, and the
    // text at that offset would no longer be a duplex mode.
    const auto lines = Lines(Cli({"bands", "--tables", "3gpp"}).out);
    ASSERT_FALSE(lines.empty());
    const std::size_t duplex = lines[0].find("DUPLEX");
    ASSERT_NE(duplex, std::string::npos);
    for (const std::string& line : lines) {
        // Picks out the band rows by their format, which leaves the header and the notes under the
        // table alone.
        if (line.rfind("E-UTRA ", 0) == 0 || line.rfind("UTRA ", 0) == 0 ||
            line.rfind("NR ", 0) == 0) {
            SCOPED_TRACE(line);
            // Keeps the substr calls below within the line; a shorter one would make them throw.
            ASSERT_GT(line.size(), duplex + 3);
            // Two blanks before the column show that even the longest entry, with its mark, is
            // kept apart from the next one.
            EXPECT_EQ(line.substr(duplex - 2, 2), "  ");
            const std::string kind = line.substr(duplex, 3);
            EXPECT_TRUE(kind == "FDD" || kind == "TDD" || kind == "SDL" || kind == "SUL");
        }
    }
}

// Like Cli, but through the RunCli overload that takes an input stream, with the given text as
// standard input. It is for the runs that have "-" in place of a value.
CliRun CliWithInput(std::vector<std::string> args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunCli(args, in, out, err);
    return {status, out.str(), err.str()};
}

// With "-", one query per line: every line shows in the output, in order,
// with its query; a bad line is reported with its number and the run goes on.
TEST(CliAnswers, ManyQueriesFromStandardInput) {
    const CliRun json = CliWithInput({"find", "-", "--json", "--tables", "3gpp"},
                                     "1842.5\n\n3500.003\nabc\n 2140 \n");
    // The run has both a miss and an unreadable line, and the usage error outranks kNotValid. In
    // the calc run below the only trouble is a miss, so that one ends with kNotValid.
    EXPECT_EQ(json.status, kUsageError);  // the worst line's
    const auto lines = Lines(json.out);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].rfind(R"({"query":"1842.5","found":true,"link":"DL","format":"E-UTRA",)", 0),
              0u);
    // Gives the index of a line, or lines.size() if it is not there. The two comparisons therefore
    // do more than check the order: with miss below bad and bad below the size, both lines must
    // exist.
    const auto at = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    const auto miss = at(R"({"query":"3500.003","found":false})");
    const auto bad = at(R"({"query":"abc","found":false})");
    EXPECT_LT(miss, bad);
    EXPECT_LT(bad, static_cast<std::ptrdiff_t>(lines.size()));
    EXPECT_EQ(lines.back().rfind(R"({"query":"2140","found":true,)", 0), 0u);
    EXPECT_NE(json.err.find("tessmark-cli: line 4: FREQ_MHZ \"abc\" is not a number of MHz"),
              std::string::npos)
        << json.err;

    // The same reading of standard input in calc, where "-" takes the place of CHANNEL after the
    // band. The CSV gains the columns query and found in front.
    const CliRun csv = CliWithInput({"calc", "B3", "-", "--csv"}, "1575\n99999\n");
    EXPECT_EQ(csv.status, kNotValid);
    const auto rows = Lines(csv.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].rfind("query,found,format,band,box,", 0), 0u);
    EXPECT_EQ(rows[1].rfind("1575,true,E-UTRA,E-UTRA Band 3,DL,,1575,19575,1842.5,", 0), 0u);
    // A miss keeps every column, empty.
    EXPECT_EQ(rows[2].rfind("99999,false,,,", 0), 0u);
    // The same number of commas means the same number of columns. The count is of raw characters,
    // so a comma inside a quoted field would be counted as well.
    EXPECT_EQ(std::count(rows[2].begin(), rows[2].end(), ','),
              std::count(rows[0].begin(), rows[0].end(), ','));

    // A run long enough to be answered on several threads keeps its order,
    // and a bad line deep in it is reported with its own number.
    std::string many;
    std::vector<std::string> queries;
    for (int i = 0; i < 3000; ++i) {
        // Index 2222 counts from 0, so the bad line is number 2223 in the message. The other
        // values run from 1805.0 up and stay below 1880. The digit after the point changes with
        // each i, so two neighbouring queries are never equal.
        queries.push_back(i == 2222 ? "x"
                                    : std::to_string(1805 + i % 75) + "." + std::to_string(i % 10));
        many += queries.back() + '\n';
    }
    const CliRun run = CliWithInput({"find", "-", "--csv", "--tables", "3gpp"}, many);
    EXPECT_EQ(run.status, kUsageError);
    EXPECT_NE(run.err.find("tessmark-cli: line 2223: FREQ_MHZ \"x\" is not a number of MHz"),
              std::string::npos)
        << run.err.substr(0, 300);
    std::vector<std::string> answered;
    for (const std::string& row : Lines(run.out)) {
        const std::string query = row.substr(0, row.find(','));
        // One frequency can give several rows, one for each band that has it, so rows with the
        // same query in a row are folded into one. A row that appeared out of order would start a
        // new entry and make the lists differ. The text up to the first comma is the whole query,
        // as none of them contains a comma.
        if (answered.empty() || answered.back() != query) {
            answered.push_back(query);
        }
    }
    ASSERT_FALSE(answered.empty());
    // The header's first column went through the same loop and stands as the first entry.
    answered.erase(answered.begin());  // the header
    std::vector<std::string> expected;
    for (const std::string& query : queries) {
        // Folded in the same way as the answers, so the two lists stay comparable even if the
        // queries are changed to contain equal neighbours.
        if (expected.empty() || expected.back() != query) {
            expected.push_back(query);
        }
    }
    // Equal lists show that each query was answered, in input order. "x" is among them: a bad line
    // has its own row besides the message.
    EXPECT_EQ(answered, expected);

    // In the plain form a line with "#" and the query stands before each answer, which is what
    // tells the blocks apart.
    const CliRun plain = CliWithInput({"ssb", "-"}, "7711\n5350\n");
    EXPECT_EQ(plain.status, kValid);
    EXPECT_EQ(plain.out.rfind("# 7711\nGSCN 7711: SSB at 3305.28 MHz\n", 0), 0u) << plain.out;
    EXPECT_NE(plain.out.find("# 5350\nGSCN 5350: SSB at 2139.85 MHz\n"), std::string::npos);
}

}  // namespace
}  // namespace tessmark::cli

namespace tessmark::cli {
namespace {

// carrier as a script calls it: each case's status, a part of its standard
// output and of its standard error (empty: not checked).
// interference: the exit status says whether anything hits; the rows come
// own receivers first, then in the bands' table order; bad transmitters
// and options are usage errors with the reason.
TEST(CliInterference, StatusOrderFormsAndErrors) {
    std::vector<std::string> many{"interference"};
    // Seventeen transmitters, one above the limit of 16 that the last row of the table expects in
    // the message.
    many.insert(many.end(), 17, "1747.5:5");
    struct Case {
        std::vector<std::string> args;
        // Written as plain numbers because they are what a script sees: 1 for at least one hit, 0
        // for none and 2 for a usage error. A hit is an answer, not a failure, and its rows are on
        // standard output.
        int status;
        const char* out;  // a part of standard output
        const char* err;  // a part of standard error
    };
    // The first row by its numbers: uplink 23790 of Band 17 is 710 MHz, so 10 MHz of it covers 705
    // to 715. Three times that is 2115 to 2145 MHz, wholly inside Band 4's 2110 to 2155, hence an
    // overlap of 30 MHz. With --harmonics 2 the highest product is 1410 to 1430 MHz and Band 4 is
    // clear. With --side bs the uplink number 19575 is turned into its downlink partner, 1575 at
    // 1842.5 MHz.
    const Case cases[] = {
        {{"interference", "B17:23790:10"},
         1,
         "E-UTRA Band 4 DL (2110 - 2155 MHz)\n  3*f1        order 3  2115 - 2145 MHz  overlap 30 "
         "MHz",
         ""},
        {{"interference", "B17:23790:10", "--harmonics", "2", "--order", "1", "--victim", "B4"},
         0,
         "No product lands in a receiver.",
         ""},
        {{"interference", "B3:19575:20", "3550:100", "--own", "--csv"},
         1,
         "product,order,low_mhz,high_mhz,victim_band,victim_link,own,overlap_mhz\r\n",
         ""},
        {{"interference", "B3:19575:20", "--side", "bs", "--harmonics", "1", "--order", "1"},
         0,
         "Transmitters (base station side):\n  f1  E-UTRA Band 3 DL 1575: 1842.5 MHz",
         ""},
        {{"interference", "B29:9700:10"}, 2, "", "downlink-only band"},
        {{"interference", "B3:19575"}, 2, "", "needs a channel bandwidth"},
        {{"interference", "B3:19575:20", "--side", "ms"}, 2, "", "--side takes ue or bs"},
        {{"interference", "B3:19575:20", "--order", "10"}, 2, "", "--order takes 1 to 9"},
        {{"interference", "B3:19575:20", "--victim", "P-GSM 900"}, 2, "", "a transmitter only"},
        {{"interference"}, 2, "", "interference needs a transmitter"},
        {many, 2, "", "at most 16 transmitters, not 17"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli(c.args);
        // Labels the row with its first argument; the row with the command alone has none and
        // falls back to the command, which avoids reading past the end.
        SCOPED_TRACE(c.args[1 < c.args.size() ? 1 : 0]);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // JSON: own receivers first, then bands as `bands --tables 3gpp` lists
    // them, each object with the same fields as the CSV header.
    const CliRun json = Cli({"interference", "B3:19575:20", "3550:100", "--json"});
    const auto lines = Lines(json.out);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0].rfind("{\"product\":", 0), 0u);
    std::vector<std::string> order;
    // Builds the reference order from the program's own band list rather than a copy kept here, so
    // a band added to the tables needs no change in this test. The 8 is the length of the key with
    // its colon and opening quote.
    for (const std::string& line : Lines(Cli({"bands", "--tables", "3gpp", "--json"}).out)) {
        const auto at = line.find("\"band\":\"") + 8;
        order.push_back(line.substr(at, line.find('"', at) - at));
    }
    // Turns true at the first row that is not an own receiver and stays so; an own row after that
    // is out of order.
    bool ownDone = false;
    std::size_t last = 0;
    for (const std::string& line : lines) {
        const bool own = line.find("\"own\":true") != std::string::npos;
        EXPECT_FALSE(own && ownDone) << line;
        ownDone = ownDone || !own;
        if (!own) {
            const auto at = line.find("\"victim_band\":\"") + 15;
            const std::string band = line.substr(at, line.find('"', at) - at);
            const auto position = static_cast<std::size_t>(
                std::find(order.begin(), order.end(), band) - order.begin());
            // A band that is not in the list would get the position order.size() and still pass
            // the order check, so it has to be caught first.
            ASSERT_LT(position, order.size()) << band;
            // Not strictly greater, because one band can take several rows in succession.
            EXPECT_GE(position, last) << band;
            last = position;
        }
    }
    // --help says what the statuses mean, hits included, from the one table.
    const std::string help = Cli({"--help"}).out;
    // The help text has to explain each status in kExitStatuses, so a new entry there fails here
    // until the help shows it.
    for (const ExitStatusMeaning& e : kExitStatuses) {
        EXPECT_NE(help.find("  " + std::to_string(e.status) + "   "), std::string::npos);
    }
    EXPECT_NE(help.find("(interference hits,"), std::string::npos);
}

// carrier takes a centre (--channel or --mhz) or a point A with --nrb, and the second form can
// check given SSB values. A failed check is kNotValid with the findings on standard output and the
// reason on standard error, so many rows fill both parts. A value outside its field's range, such
// as k_SSB 40 in FR1, is kUsageError; one in range that does not suit the band is kNotValid.
TEST(CliCarrier, FormsFieldsAndErrors) {
    // The first row traced: 636666 is 3549.99 MHz, so 100 MHz starts at 3499.99 and the 845 kHz
    // guard moves the first resource block to 3500.835. Point A is the middle of its first 30 kHz
    // subcarrier, 15 kHz higher: 3500.85, or 633390. The block at 3505.44 begins 3.6 MHz lower, at
    // 3501.84, which is 0.99 MHz or 66 subcarriers of 15 kHz above point A: 4 * 12 + 18, hence
    // offset 4 and k_SSB 18. The check rows reuse these numbers.
    ExpectRuns({
        {"worked_n78_json",
         {"carrier", "n78", "--bw", "100", "--channel", "636666", "--json"},
         kValid,
         R"({"band":"NR Band n78","format":"NR","link":"TDD","scs_khz":30,"bw_mhz":100,"n_rb":273,)"
         R"("guard_khz":845,"channel":636666,"center_mhz":3549.99,"low_mhz":3499.99,)"
         R"("high_mhz":3599.99,"tx_low_mhz":3500.835,"tx_high_mhz":3599.115,)"
         R"("point_a_arfcn":633390,"point_a_mhz":3500.85,"offset_to_carrier":0,"on_raster":true,)"
         R"("allowed_centre":null,"bw_listed":true,"fits":true,"fit_channels":null,"caveat":null,"pair":null,)"
         R"("ssb":[{"gscn":7850,"ssb_mhz":3505.44,"ssb_arfcn":633696,"ssb_scs_khz":30,)"
         R"("pattern":"C","usable":true,"offset_to_point_a":4,"k_ssb":18,"l_max":8,"coreset0":[)",
         ""},
        {"worked_n78_plain",
         {"carrier", "n78", "--bw", "100", "--channel", "636666"},
         kValid,
         "Point A:           3500.85 MHz, NR-ARFCN 633390 (offsetToCarrier 0)\n",
         ""},
        {"by_frequency",
         {"carrier", "n78", "--bw", "100", "--mhz", "3549.99", "--json"},
         kValid,
         R"("channel":636666,)",
         ""},
        {"eutra",
         {"carrier", "B3", "--bw", "20", "--channel", "1575", "--json"},
         kValid,
         R"("fit_channels":[1300,1850],"caveat":null,"pair":{"channel":19575,"center_mhz":1747.5,)"
         R"("low_mhz":1737.5,"high_mhz":1757.5,"point_a_arfcn":null,"fits":true},"ssb":null})",
         ""},
        {"csv_row_per_block",
         {"carrier", "n1", "--bw", "5", "--scs", "15", "--channel", "428000", "--offset-to-carrier",
          "102", "--csv"},
         kValid,
         ",5350,2139.85,427970,15,A,true,103,8,",
         ""},
        {"check_failed",
         {"carrier", "n78", "--scs", "30", "--point-a", "633390", "--nrb", "273", "--gscn", "7850",
          "--offset-to-point-a", "5", "--kssb", "18", "--json"},
         kNotValid,
         R"("check":[{"field":"ssb_arfcn","given":633696,"want":633696,"ok":true},)"
         R"({"field":"offset_to_point_a","given":5,"want":4,"ok":false},)"
         R"({"field":"k_ssb","given":18,"want":18,"ok":true}])",
         "offset_to_point_a 5 is inconsistent: want 4\n"},
        // offsetToPointA and k_SSB alone name the block they check against.
        {"check_by_offset_and_kssb",
         {"carrier", "n78", "--scs", "30", "--point-a", "640008", "--nrb", "106",
          "--offset-to-point-a", "86", "--kssb", "0", "--json"},
         kValid,
         R"({"field":"offset_to_point_a","given":86,"want":86,"ok":true},)"
         R"({"field":"k_ssb","given":0,"want":0,"ok":true}],"check_gscn":7929,)"
         R"("check_ssb_arfcn":641280})",
         ""},
        {"check_by_offset_and_kssb_naming_no_block",
         {"carrier", "n78", "--scs", "30", "--point-a", "640008", "--nrb", "106",
          "--offset-to-point-a", "85", "--kssb", "0"},
         kNotValid,
         "",
         "offsetToPointA 85 and k_SSB 0 place no SS/PBCH block of n78's synchronization raster "
         "inside the carrier\n"},
        // An absoluteFrequencySSB off the raster is judged where it is.
        {"check_off_the_raster_where_it_is",
         {"carrier", "n78", "--scs", "30", "--point-a", "640000", "--nrb", "106", "--ssb-arfcn",
          "641272", "--offset-to-point-a", "86", "--kssb", "0"},
         kNotValid,
         "  against the block at absoluteFrequencySSB 641272 (off the synchronization raster, 30 "
         "kHz)\n  ssb_arfcn 641272: want 641280\n  offset_to_point_a 86: consistent\n"
         "  k_ssb 0: consistent\n",
         "absoluteFrequencySSB 641272 is not on the synchronization raster of n78 (nearest "
         "usable: 641280, GSCN 7929)\n"},
        // Given by point A, a centre off the raster names the point A
        // values that put it on, and what the block given becomes with
        // each; each, applied with those values, checks consistent.
        {"point_a_off_the_raster_names_its_fixes",
         {"carrier", "n66", "--scs", "30", "--point-a", "430000", "--nrb", "106"},
         kNotValid,
         "",
         "centre 433816 (2169.08 MHz) is off n66's 100 kHz raster; point A 429964 or 430024 puts "
         "it on 433780 or 433840\n"},
        {"point_a_off_the_raster_with_its_block",
         {"carrier", "n66", "--scs", "30", "--point-a", "430000", "--nrb", "106", "--ssb-arfcn",
          "433210"},
         kNotValid,
         "",
         "centre 433816 (2169.08 MHz) is off n66's 100 kHz raster; point A 429964 or 430024 puts "
         "it on 433780 or 433840; with absoluteFrequencySSB 433210 they give offsetToPointA 80 "
         "and k_SSB 2, or 78 and 6\n"},
        {"point_a_fix_below",
         {"carrier", "n66", "--scs", "30", "--point-a", "429964", "--nrb", "106", "--ssb-arfcn",
          "433210", "--offset-to-point-a", "80", "--kssb", "2"},
         kValid,
         "Centre:            NR-ARFCN 433780",
         ""},
        {"point_a_fix_above",
         {"carrier", "n66", "--scs", "30", "--point-a", "430024", "--nrb", "106", "--ssb-arfcn",
          "433210", "--offset-to-point-a", "78", "--kssb", "6"},
         kValid,
         "Centre:            NR-ARFCN 433840",
         ""},
        // On the raster but at no spacing on the carrier's subcarrier grid:
        // said so, with the grid it misses, not called off the raster.
        {"check_on_the_raster_off_the_grid",
         {"carrier", "n66", "--scs", "30", "--point-a", "430000", "--nrb", "106", "--ssb-arfcn",
          "432990"},
         kNotValid,
         "  ssb_arfcn 432990: want 432970\n",
         "absoluteFrequencySSB 432990 is GSCN 5412, on the synchronization raster of n66, but off "
         "the carrier's subcarrier grid: its block starts 13.15 MHz at 15 kHz (11.35 MHz at 30 "
         "kHz) above point A, no whole number of 15 kHz subcarriers (nearest usable: 432970, "
         "GSCN 5411)\n"},
        {"check_ssb_outside_the_carrier",
         {"carrier", "n78", "--scs", "30", "--point-a", "640000", "--nrb", "106", "--ssb-arfcn",
          "660000"},
         kNotValid,
         "",
         "absoluteFrequencySSB 660000 lies outside the carrier\n"},
        // absoluteFrequencySSB and the GSCN together: a pair, both checked.
        {"check_ssb_and_gscn_as_a_pair",
         {"carrier", "n78", "--scs", "30", "--point-a", "633390", "--nrb", "273", "--ssb-arfcn",
          "633696", "--gscn", "7851"},
         kNotValid,
         "  ssb_arfcn 633696: consistent\n  gscn 7851: want 7850\n",
         "gscn 7851 is inconsistent: want 7850\n"},
        // The check form's CSV is the check's rows.
        {"check_csv",
         {"carrier", "n78", "--scs", "30", "--point-a", "633390", "--nrb", "273", "--gscn", "7850",
          "--offset-to-point-a", "4", "--kssb", "18", "--coreset0", "3", "--csv"},
         kNotValid,
         "field,given,want,ok\r\nssb_arfcn,633696,633696,true\r\noffset_to_point_a,4,4,true\r\n"
         "k_ssb,18,18,true\r\ncoreset0,3,0 1 2 5 6 7,false\r\n",
         "coreset0 3 is inconsistent"},
        {"check_consistent",
         {"carrier", "n78", "--scs", "15", "--point-a", "620022", "--nrb", "52", "--ssb-arfcn",
          "620352", "--offset-to-point-a", "7", "--kssb", "6", "--coreset0", "1"},
         kValid,
         "  coreset0 1: consistent\n",
         ""},
        {"bandwidth_not_listed",
         {"carrier", "n78", "--bw", "70", "--scs", "15", "--channel", "636666"},
         kNotValid,
         "",
         "70 MHz at 15 kHz: n78 lists 10, 15, 20, 25, 30, 40 and 50 MHz at 15 kHz"},
        {"off_the_raster",
         {"carrier", "n78", "--bw", "100", "--channel", "636667"},
         kNotValid,
         "On the raster:     no\n",
         "off the 30 kHz raster of n78: nearest 636666 and 636668"},
        {"no_such_nrb",
         {"carrier", "n78", "--scs", "30", "--point-a", "633390", "--nrb", "270"},
         kNotValid,
         "",
         "n_rb 270 is no standard width at 30 kHz; the nearest are 245 (90 MHz) and 273 (100 MHz)"},
        {"every_centre",
         {"carrier", "B3", "--bw", "20", "--all", "--csv"},
         kValid,
         "E-UTRA Band 3,E-UTRA,DL,15,20,100,1000,1300,1815,",
         ""},
        // A value no RRC field holds is a usage error; one this band does
        // not allow is not a valid carrier.
        {"offset_to_carrier_out_of_range",
         {"carrier", "n78", "--bw", "100", "--channel", "636666", "--offset-to-carrier", "5000"},
         kUsageError,
         "",
         "tessmark-cli: offsetToCarrier is 0 to 2199 resource blocks, not 5000\n"},
        {"offset_to_carrier_out_of_range_every_centre",
         {"carrier", "n78", "--bw", "100", "--all", "--offset-to-carrier", "2200"},
         kUsageError,
         "",
         "offsetToCarrier is 0 to 2199 resource blocks, not 2200"},
        {"kssb_out_of_range_in_fr1",
         {"carrier", "n78", "--scs", "30", "--point-a", "633390", "--nrb", "273", "--kssb", "40"},
         kUsageError,
         "",
         "tessmark-cli: k_SSB takes 0 to 31 in FR1, not 40\n"},
        {"kssb_out_of_range_in_fr2",
         {"carrier", "n257", "--scs", "120", "--point-a", "2079000", "--nrb", "66", "--kssb", "16"},
         kUsageError,
         "",
         "k_SSB takes 0 to 15 in FR2, not 16"},
        {"coreset0_out_of_range",
         {"carrier", "n78", "--scs", "30", "--point-a", "633390", "--nrb", "273", "--coreset0",
          "16"},
         kUsageError,
         "",
         "controlResourceSetZero takes 0 to 15, not 16"},
        {"offset_to_point_a_out_of_range",
         {"carrier", "n78", "--scs", "30", "--point-a", "633390", "--nrb", "273",
          "--offset-to-point-a", "2200"},
         kUsageError,
         "",
         "offsetToPointA takes 0 to 2199, not 2200"},
        {"nrb_out_of_range",
         {"carrier", "n78", "--scs", "30", "--point-a", "633390", "--nrb", "276"},
         kUsageError,
         "",
         "carrierBandwidth takes 1 to 275 resource blocks, not 276"},
        {"negative_centre",
         {"carrier", "n78", "--bw", "100", "--mhz", "-5"},
         kUsageError,
         "",
         "--mhz \"-5\" is negative"},
        {"centre_finer_than_a_hertz",
         {"carrier", "n78", "--bw", "100", "--mhz", "3549.9900001"},
         kUsageError,
         "",
         "--mhz \"3549.9900001\" is not a whole number of hertz"},
        {"bandwidth_finer_than_a_khz",
         {"carrier", "n78", "--bw", "100.0001", "--mhz", "3549.99"},
         kUsageError,
         "",
         "--bw \"100.0001\" is not a whole number of kHz"},
        {"scs_common_of_the_other_range",
         {"carrier", "n258", "--bw", "100", "--channel", "2029167", "--scs-common", "15"},
         kNotValid,
         "",
         "tessmark-cli: subCarrierSpacingCommon is 60 or 120 kHz in FR2, not 15 kHz\n"},
        {"scs_for_eutra",
         {"carrier", "B3", "--bw", "20", "--scs", "15", "--channel", "1575"},
         kUsageError,
         "",
         "--scs is for NR carriers"},
        {"neither_centre",
         {"carrier", "n78", "--bw", "100"},
         kUsageError,
         "",
         "carrier needs one of --channel N and --mhz F"},
        {"classic_band",
         {"carrier", "LTE Band 3", "--bw", "20", "--channel", "1575"},
         kUsageError,
         "",
         "carrier takes an NR or E-UTRA band"},
        // An SUL carrier is an uplink one, with no SSB positions.
        {"sul_is_uplink",
         {"carrier", "n80", "--bw", "20", "--mhz", "1747.5", "--json"},
         kValid,
         R"("link":"UL",)",
         ""},
        // What no source covers is computed and flagged, not refused.
        {"eutra_cell_no_source",
         {"carrier", "B43", "--bw", "20", "--channel", "44590", "--json"},
         kValid,
         R"("bw_listed":null,"fits":true,"fit_channels":[43690,45490],)"
         R"("caveat":"no source says whether E-UTRA Band 43 has 20 MHz")",
         ""},
        {"no_synchronization_raster",
         {"carrier", "n47", "--bw", "10", "--scs", "15", "--channel", "792000", "--json"},
         kValid,
         R"(n47 has no synchronization raster","pair":null,"ssb":[]})",
         ""},
        // A raster fault names the raster used (n1's is 100 kHz at every
        // SCS) and the nearest channels, for a frequency between them too.
        {"raster_by_its_own_size",
         {"carrier", "n1", "--bw", "20", "--scs", "30", "--channel", "428001"},
         kNotValid,
         "",
         "off the 100 kHz raster of n1: nearest 428000 and 428020"},
        {"nearest_of_a_frequency",
         {"carrier", "n258", "--bw", "100", "--scs", "60", "--mhz", "25000.001"},
         kNotValid,
         "",
         "off the 60 kHz raster of n258: nearest 2029165 and 2029166"},
        // A carrierBandwidth no table lists is placed with the next larger
        // width's guard, and said to be no standard width.
        {"non_standard_n_rb",
         {"carrier", "n257", "--scs", "120", "--point-a", "2079000", "--nrb", "64", "--json"},
         kNotValid,
         R"("scs_khz":120,"bw_mhz":null,"n_rb":64,"guard_khz":2420,"channel":2079768,)"
         R"("center_mhz":28036.14,"low_mhz":27987.64,"high_mhz":28084.64,"tx_low_mhz":27990,)",
         "n_rb 64 is no standard width at 120 kHz; the nearest are 32 (50 MHz) and 66 (100 MHz)"},
        {"n_rb_wider_than_every_carrier",
         {"carrier", "n78", "--scs", "30", "--point-a", "640000", "--nrb", "274"},
         kNotValid,
         "",
         "N_RB 274 is wider than every 30 kHz carrier: the widest is 273 (100 MHz)"},
        // FR2-2: every block on its own SCS as SCS_common, CORESET#0 of
        // Table 13-10A at 480 kHz.
        {"fr2_2_blocks",
         {"carrier", "n263", "--bw", "400", "--scs", "480", "--channel", "2566603"},
         kValid,
         "24162  57185.76               2565595  480  F                    96      6  0 1 2 5 12",
         ""},
        {"fr2_2_scs_common_is_the_blocks",
         {"carrier", "n263", "--bw", "400", "--scs", "120", "--channel", "2566603", "--scs-common",
          "60"},
         kNotValid,
         "",
         "subCarrierSpacingCommon is the block's SCS in FR2-2 (120, 480 or 960 kHz), not 60 kHz"},
        {"bad_bandwidth",
         {"carrier", "n78", "--bw", "ten", "--channel", "636666"},
         kUsageError,
         "",
         "--bw \"ten\" is not a number of MHz"},
    });
}

}  // namespace
}  // namespace tessmark::cli
