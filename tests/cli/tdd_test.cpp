// SPDX-License-Identifier: GPL-3.0-or-later
// tdd through the command line: the worked values in every form, and the
// exit statuses of a valid, an invalid and an unreadable pattern.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli.h"
#include "cli/exit_status.h"

namespace tessmark::cli {
namespace {

// Runs the tdd subcommand inside the test process and compares its output and exit status with
// fixed expected values. Tdd puts the subcommand in front of the arguments, hands RunCli two
// string streams and returns the status with both texts as a TddRun, while With joins argument
// lists around the shared kFirst pattern. Some outputs are compared whole, so spacing and line
// ends count; others are searched for fragments. An invalid pattern is still printed, with its
// faults on the error stream, whereas arguments that cannot be read end in a usage error.
struct TddRun {
    int status;
    std::string out;
    std::string err;
};

TddRun Tdd(std::vector<std::string> args) {
    // RunCli takes the arguments without a program name, so the subcommand is the first of them.
    args.insert(args.begin(), "tdd");
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

// At 30 kHz a slot lasts 0.5 ms, so 5 ms hold 10 slots: 7 downlink, 1 mixed and 2 uplink. The
// mixed slot has 14 symbols, 6 downlink and 4 uplink, which leaves 4 flexible.
const std::vector<std::string> kFirst = {"--scs",      "30", "--period",     "5",
                                         "--dl-slots", "7",  "--dl-symbols", "6",
                                         "--ul-slots", "2",  "--ul-symbols", "4"};

// Both lists are taken by value, so kFirst stays unchanged for the next case. The second list goes
// to the end, which is how With({"n1"}, kFirst) gets the band in front of the options.
std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Downlink is 7 * 14 + 6 = 104 symbols, uplink 2 * 14 + 4 = 32 and flexible 4, together the 140 of
// ten slots; 104 / 140 rounds to 0.743. 20 ms hold four periods, hence 416, 16 and 128.
TEST(CliTdd, NrPatternInEveryForm) {
    const TddRun plain = Tdd(kFirst);
    EXPECT_EQ(plain.status, kValid) << plain.err;
    EXPECT_EQ(plain.out,
              "Reference SCS:     30 kHz\n"
              "Pattern1:          5 ms, 10 slots: DDDDDDDSUU\n"
              "Slot 7:            6 downlink, 4 flexible, 4 uplink symbols\n"
              "Symbols:           104 downlink, 4 flexible, 32 uplink of 140 (downlink share "
              "0.743)\n"
              "In 20 ms:          416 downlink, 16 flexible, 128 uplink\n"
              "Valid:             yes\n");
    const TddRun json = Tdd(With(kFirst, {"--json"}));
    EXPECT_NE(json.out.find("{\"scs_khz\":30,\"period_ms\":5,\"period2_ms\":null,"
                            "\"pattern\":\"DDDDDDDSUU\",\"slots\":[{\"index\":0,\"kind\":\"D\","
                            "\"dl_symbols\":14,\"flexible_symbols\":0,\"ul_symbols\":0},"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("{\"index\":7,\"kind\":\"S\",\"dl_symbols\":6,\"flexible_symbols\":4,"
                            "\"ul_symbols\":4}"),
              std::string::npos);
    // A valid pattern still writes its empty faults array and a null caveat, so the keys are there
    // for a reader either way.
    EXPECT_NE(json.out.find("\"dl_symbols\":104,\"flexible_symbols\":4,\"ul_symbols\":32,"
                            "\"dl_symbols_20ms\":416,\"flexible_symbols_20ms\":16,"
                            "\"ul_symbols_20ms\":128,\"dl_share\":0.743,\"valid\":true,"
                            "\"faults\":[],\"caveat\":null}\n"),
              std::string::npos)
        << json.out;
    const TddRun csv = Tdd(With(kFirst, {"--csv"}));
    // Cutting before the row of slot 1 leaves the header and slot 0. Were that row missing, find
    // would give npos, substr the whole output, and the comparison would fail. A slot row fills
    // the first six columns and leaves the nine from candidate on empty.
    EXPECT_EQ(csv.out.substr(0, csv.out.find("slot,1,")),
              "row,index,kind,dl_symbols,flexible_symbols,ul_symbols,candidate,slot,"
              "symbol_in_slot,half_frame_symbol,slots,frames,first_symbol,n_symb,caveat\r\n"
              "slot,0,D,14,0,0,,,,,,,,,\r\n");
    EXPECT_NE(csv.out.find("slot,7,S,6,4,4,,,,,,,,,\r\nslot,8,U,0,0,14,,,,,,,,,\r\n"),
              std::string::npos);
}

TEST(CliTdd, InvalidPatternsArePrintedWithTheirFaults) {
    // At 30 kHz the 1 ms pattern has 2 slots, DU, and the 2 ms pattern 4 slots, DDFU: two
    // downlink, one uplink, and the slot left over is flexible. Joined they give DUDDFU.
    const TddRun r =
        Tdd({"--scs",         "30", "--period",     "1", "--dl-slots",    "1", "--dl-symbols", "0",
             "--ul-slots",    "1",  "--ul-symbols", "0", "--period2",     "2", "--dl-slots2",  "2",
             "--dl-symbols2", "0",  "--ul-slots2",  "1", "--ul-symbols2", "0", "--json"});
    EXPECT_EQ(r.status, kNotValid);
    EXPECT_NE(r.out.find("\"period2_ms\":2,\"pattern\":\"DUDDFU\""), std::string::npos) << r.out;
    // 20 ms hold no whole number of 3 ms periods, so the 20 ms totals are null and not a rounded
    // count.
    EXPECT_NE(r.out.find("\"dl_symbols_20ms\":null"), std::string::npos);
    EXPECT_NE(r.out.find("\"valid\":false,\"faults\":[\"P + P2 = 3 ms does not divide 20 ms\"]"),
              std::string::npos);
    // A 15 kHz slot lasts 1 ms, so 2.5 ms would be two and a half slots. That breaks two rules at
    // once, and both are reported.
    const TddRun plain = Tdd({"n78", "--scs", "15", "--period", "2.5", "--dl-slots", "1",
                              "--dl-symbols", "0", "--ul-slots", "1", "--ul-symbols", "0"});
    EXPECT_EQ(plain.status, kNotValid);
    EXPECT_NE(plain.out.find("Pattern1:          2.5 ms, no whole number of slots\n"),
              std::string::npos)
        << plain.out;
    EXPECT_NE(plain.out.find("Valid:             no\n"), std::string::npos);
    // Compared whole: one line for each fault, in this order.
    EXPECT_EQ(plain.err,
              "pattern1's 2.5 ms is allowed only at a reference SCS of 30, 60, 120, 480 or 960 "
              "kHz\npattern1's 2.5 ms holds no whole number of 15 kHz slots\n");
    // With --json the fault stands in the document and on the error stream too.
    EXPECT_EQ(r.err, "P + P2 = 3 ms does not divide 20 ms\n");
}

TEST(CliTdd, LteConfigurationInEveryForm) {
    // DwPTS, guard period and UpPTS share one subframe: 10 + 2 + 2 = 14 symbols, and 21952 + 4384
    // + 4384 = 30720 T_s, which is 1 ms.
    const TddRun plain = Tdd({"B40", "--subframe-assignment", "2", "--special-subframe", "7"});
    EXPECT_EQ(plain.status, kValid);
    EXPECT_EQ(plain.out,
              "Subframes:         DSUDDDSUDD (subframeAssignment 2, 5 ms switch point)\n"
              "Special subframe:  7, normal downlink and normal uplink prefix, srs-UpPtsAdd 0\n"
              "DwPTS:             10 symbols (21952 T_s)\n"
              "Guard period:      2 symbols (4384 T_s)\n"
              "UpPTS:             2 symbols (4384 T_s)\n"
              "Valid:             yes\n"
              "Caveat:            the T_s values of the special subframe rest on one source\n");
    // With a normal downlink and an extended uplink prefix the symbols differ in length, 2192
    // against 2560 T_s. The gap of 30720 - 26336 - 2560 = 1824 T_s is no whole number of either,
    // so gp_symbols is null.
    const TddRun mixed = Tdd({"B40", "--subframe-assignment", "2", "--special-subframe", "4",
                              "--ul-cp", "extended", "--json"});
    EXPECT_EQ(mixed.out,
              "{\"subframe_assignment\":2,\"special_subframe\":4,\"cp\":\"normal\","
              "\"ul_cp\":\"extended\",\"srs_uppts_add\":0,\"pattern\":\"DSUDDDSUDD\","
              "\"switch_ms\":5,\"dwpts_symbols\":12,\"gp_symbols\":null,\"uppts_symbols\":1,"
              "\"dwpts_ts\":26336,\"gp_ts\":1824,\"uppts_ts\":2560,\"valid\":true,\"faults\":[],"
              "\"caveat\":\"the T_s values of the special subframe rest on one source\"}\n");
    // srs-UpPtsAdd lengthens UpPTS at the cost of the guard period: 2 + 2 = 4 uplink symbols, or 4
    // * 2192 = 8768 T_s, leave 14 - 9 - 4 = 1 symbol of gap.
    const TddRun csv = Tdd({"B41", "--subframe-assignment", "1", "--special-subframe", "6",
                            "--srs-uppts-add", "2", "--csv"});
    // Skips the header line. The empty field after true is the list of faults.
    EXPECT_EQ(csv.out.substr(csv.out.find("\r\n") + 2),
              "1,6,normal,normal,2,DSUUDDSUUD,5,9,1,4,19760,2192,8768,true,,the T_s values of "
              "the special subframe rest on one source\r\n");
}

// A value out of range, a missing option or a wrong kind of band is a usage error. Special
// subframe 9 with the extended prefix is read without complaint and then judged not valid, which
// is another status.
TEST(CliTdd, ExitStatuses) {
    const struct {
        std::vector<std::string> args;
        int status;
        // Looked for as a part of the error text, so an empty string matches whatever is printed
        // and its row tests the status alone.
        std::string err;
    } cases[] = {
        {With(kFirst, {"--ul-symbols2", "1"}), kUsageError, "tdd needs --period2 MS"},
        {{"--scs", "30", "--period", "7", "--dl-slots", "1", "--dl-symbols", "0", "--ul-slots", "1",
          "--ul-symbols", "0"},
         kUsageError,
         "--period takes 0.5, 0.625, 1, 1.25, 2, 2.5, 3, 4, 5 or 10 ms, not \"7\""},
        {{"--scs", "30", "--period", "5", "--dl-slots", "1", "--dl-symbols", "14", "--ul-slots",
          "1", "--ul-symbols", "0"},
         kUsageError,
         "--dl-symbols takes 0 to 13, not \"14\""},
        {With({"n1"}, kFirst), kUsageError, "NR Band n1 is no NR TDD band"},
        {With({"P-GSM 900"}, kFirst), kUsageError, "not the classic \"P-GSM 900\""},
        {{"--subframe-assignment", "2", "--special-subframe", "7"},
         kUsageError,
         "--subframe-assignment needs an E-UTRA TDD BAND"},
        {{"B40", "--subframe-assignment", "7", "--special-subframe", "7"},
         kUsageError,
         "--subframe-assignment takes 0 to 6, not 7"},
        {{"B40", "--subframe-assignment", "2", "--special-subframe", "7", "--cp", "long"},
         kUsageError,
         "--cp takes normal or extended, not \"long\""},
        {{"B40", "--subframe-assignment", "2", "--special-subframe", "9", "--cp", "extended"},
         kNotValid,
         ""},
        {With(kFirst, {"--cp", "normal"}), kUsageError, "--cp goes with --subframe-assignment"},
    };
    for (const auto& c : cases) {
        const TddRun r = Tdd(c.args);
        EXPECT_EQ(r.status, c.status) << c.err << "\n" << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace tessmark::cli
