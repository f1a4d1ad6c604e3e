// SPDX-License-Identifier: GPL-3.0-or-later
// carrier in time through the command line: the burst a bitmap or SIB1's
// groups send, SIB1's occasions from pdcch-ConfigSIB1, the time rows of
// the CSV, and the statuses of what cannot be answered.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli.h"
#include "cli/exit_status.h"

namespace tessmark::cli {
namespace {

// One run of the command: its exit status with standard output and the messages kept apart, so a
// test can hold the answer to one stream and the faults to the other.
struct CarrierRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the command line in this process, with string streams in place of the terminal. The
// arguments are taken by value because "carrier" is put in front of them, and a shared list such
// as kN78 must stay as it is.
CarrierRun Carrier(std::vector<std::string> args) {
    args.insert(args.begin(), "carrier");
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

// The carrier most tests start from: NR-ARFCN 636666 is 3000 MHz + 36666 x 15 kHz = 3549.99 MHz.
// No subcarrier spacing is given; the expected slots and patterns below rest on 30 kHz.
const std::vector<std::string> kN78 = {"n78", "--bw", "100", "--channel", "636666"};

// Appends to a copy, so kN78 and the other base lists can be extended again and again without one
// case leaking options into the next.
std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Asks for the same carrier as JSON, text and CSV. The numbers expected in one form must agree
// with the others, so a change to the burst or to the SIB1 timing has to be followed through all
// of them.
TEST(CliCarrierTime, BurstAndSib1InEveryForm) {
    // 164 is 10 x 16 + 4: the upper four bits give controlResourceSetZero 10 and the lower four
    // searchSpaceZero 4. The CSV run below gives the same two values as separate options.
    const CarrierRun json = Carrier(With(kN78, {"--pdcch-config-sib1", "164", "--json"}));
    EXPECT_EQ(json.status, kValid) << json.err;
    EXPECT_NE(json.out.find("\"burst_gscn\":7850,\"ssb_period_ms\":20,\"half_frames\":[0],"
                            "\"burst\":[{\"index\":0,\"slot\":0,\"symbol_in_slot\":2,"
                            "\"half_frame_symbol\":2,\"caveat\":null},"),
              std::string::npos)
        << json.out;
    // With searchSpaceZero 4 the monitoring starts 5 ms into the frame, which is slot 10 at 30
    // kHz, and each block moves it on by one slot. Block 0 thus has slots 10 and 11, and block 7
    // has 17 and 18, still within the 20 slots of an even frame.
    EXPECT_NE(json.out.find("\"sib1\":[{\"index\":0,\"slots\":[10,11],\"frames\":\"even\","
                            "\"first_symbol\":0,\"n_symb\":1,\"caveat\":null},"),
              std::string::npos);
    EXPECT_NE(json.out.find("{\"index\":7,\"slots\":[17,18],\"frames\":\"even\""),
              std::string::npos);
    // Without time options the carrier still has its burst, every candidate.
    const CarrierRun plain = Carrier(kN78);
    EXPECT_NE(plain.out.find("SS/PBCH burst of GSCN 7850: case C, L_max 8, 8 blocks sent every "
                             "20 ms (half frame 0 of 20 ms)\n"),
              std::string::npos)
        << plain.out;
    const CarrierRun csv =
        Carrier(With(kN78, {"--coreset0", "10", "--search-space0", "4", "--csv"}));
    EXPECT_EQ(csv.status, kValid) << csv.err;
    // Cutting the output just before block 1 compares everything from the first byte, so nothing
    // may precede the header. A block row leaves the pattern and occasion columns empty but keeps
    // their commas.
    EXPECT_EQ(csv.out.substr(0, csv.out.find("block,1,")),
              "row,index,kind,dl_symbols,flexible_symbols,ul_symbols,candidate,slot,"
              "symbol_in_slot,half_frame_symbol,slots,frames,first_symbol,n_symb,caveat\r\n"
              "block,0,,,,,,0,2,2,,,,,\r\n");
    // The two slots share one field, parted by a space, so the row keeps the header's column
    // count.
    EXPECT_NE(csv.out.find("occasion,7,,,,,,,,,17 18,even,0,1,\r\n"), std::string::npos);
    // And without them its CSV is the carrier's rows, as before.
    EXPECT_EQ(Carrier(With(kN78, {"--csv"})).out.rfind("band,format,link,", 0), 0u);
}

TEST(CliCarrierTime, BitmapsChooseTheBlocks) {
    // The leftmost bit is block 0, so 11110001 sends blocks 0 to 3 and block 7. Block 7 starts at
    // symbol 8 of slot 3, which is symbol 3 x 14 + 8 = 50 of the half frame.
    const CarrierRun c = Carrier(
        {"n77", "--bw", "100", "--channel", "646668", "--ssb-positions", "11110001", "--json"});
    EXPECT_NE(c.out.find("\"burst\":[{\"index\":0,"), std::string::npos);
    EXPECT_NE(c.out.find("{\"index\":7,\"slot\":3,\"symbol_in_slot\":8,\"half_frame_symbol\":50"),
              std::string::npos)
        << c.out;
    // Only the burst array is searched for block 4, because the entries of sib1 open with the same
    // index key. The first closing bracket ends the array, as a block's entry holds no array of
    // its own.
    const std::size_t burst = c.out.find("\"burst\":[");
    const std::string blocks = c.out.substr(burst, c.out.find(']', burst) - burst);
    EXPECT_EQ(blocks.find("{\"index\":4,"), std::string::npos) << blocks;
    const std::vector<std::string> n257 = {"n257", "--bw",      "100",     "--scs",
                                           "120",  "--channel", "2079167", "--json"};
    // The first bitmap picks the block within a group of eight and the second picks the groups:
    // block 0 of groups 0, 2, 4 and 6 is blocks 0, 16, 32 and 48. The 64-bit bitmap below has its
    // ones at those places, so the two outputs must match byte for byte.
    const CarrierRun groups =
        Carrier(With(n257, {"--in-one-group", "10000000", "--group-presence", "10101010"}));
    const CarrierRun bitmap =
        Carrier(With(n257, {"--ssb-positions",
                            "1000000000000000100000000000000010000000000000001000000000000000"}));
    EXPECT_EQ(groups.out, bitmap.out);
    // Slot 30, symbol 4 is symbol 30 x 14 + 4 = 424. Slots are not simply half the index, since
    // the 120 kHz pattern leaves gaps between runs of blocks.
    EXPECT_NE(groups.out.find("{\"index\":48,\"slot\":30,\"symbol_in_slot\":4,"
                              "\"half_frame_symbol\":424,"),
              std::string::npos)
        << groups.out;
}

// Held against a TDD pattern: blocks and SIB1 occasions on uplink symbols
// are faults, each named (TS 38.213 clause 11.1).
TEST(CliCarrierTime, BlocksAndOccasionsOnUplinkAreFaults) {
    // At 30 kHz 2.5 ms is five slots: one downlink, three uplink, and the one left over flexible.
    // Blocks 2 and 3 lie in that flexible slot and are no fault; blocks 4 to 7 lie in slots 2 and
    // 3, which are uplink.
    const std::vector<std::string> dfuuu =
        With(kN78, {"--period", "2.5", "--dl-slots", "1", "--dl-symbols", "0", "--ul-slots", "3",
                    "--ul-symbols", "0"});
    const CarrierRun r = Carrier(dfuuu);
    EXPECT_EQ(r.status, kNotValid);
    EXPECT_EQ(
        r.err,
        "SS/PBCH block 4 (slot 2, symbols 2 to 5) falls on uplink symbols of the TDD pattern\n"
        "SS/PBCH block 5 (slot 2, symbols 8 to 11) falls on uplink symbols of the TDD "
        "pattern\n"
        "SS/PBCH block 6 (slot 3, symbols 2 to 5) falls on uplink symbols of the TDD pattern\n"
        "SS/PBCH block 7 (slot 3, symbols 8 to 11) falls on uplink symbols of the TDD "
        "pattern\n");
    EXPECT_NE(r.out.find("Pattern1:          2.5 ms, 5 slots: DFUUU\n"), std::string::npos);
    // Leaving out blocks 4 to 7 removes the faults with the pattern unchanged, which shows that
    // only blocks actually sent are held against it.
    const CarrierRun sent = Carrier(With(dfuuu, {"--ssb-positions", "11110000"}));
    EXPECT_EQ(sent.status, kValid) << sent.err;
    // DDDDDDDSUU twice: block 7's second monitoring slot, 18, is uplink.
    const CarrierRun sib1 =
        Carrier(With(kN78, {"--period", "5", "--dl-slots", "7", "--dl-symbols", "6", "--ul-slots",
                            "2", "--ul-symbols", "4", "--pdcch-config-sib1", "164", "--json"}));
    EXPECT_EQ(sib1.status, kNotValid);
    // The pattern repeats every ten slots, so slot 17 is the special slot, whose first symbol is
    // downlink, and slot 18 is uplink. The comparison is of the whole text, so block 6, with slots
    // 16 and 17, must raise nothing.
    EXPECT_EQ(sib1.err,
              "the SIB1 PDCCH of block 7 in slot 18 falls on uplink symbols of the TDD pattern\n");
    EXPECT_NE(sib1.out.find("\"tdd\":{\"scs_khz\":30,\"period_ms\":5,"), std::string::npos);
    // The reference SCS is the carrier's unless --tdd-scs gives one.
    EXPECT_NE(Carrier(With(dfuuu, {"--tdd-scs", "15"})).out.find("Reference SCS:     15 kHz"),
              std::string::npos);
}

// A cell from what it broadcasts, and the check form of the same cell.
TEST(CliCarrierTime, ACellFromItsBroadcast) {
    const CarrierRun r = Carrier({"n78", "--ssb-arfcn", "635040", "--offset-to-point-a", "394",
                                  "--kssb", "14", "--pdcch-config-sib1", "164", "--json"});
    EXPECT_EQ(r.status, kValid) << r.err;
    // Point A is the block's centre less half its width (3.6 MHz), k_SSB (14 x 15 kHz) and the
    // offset (394 x 180 kHz): 3525.6 - 3.6 - 0.21 - 70.92 = 3450.87 MHz. The offset counts 15 kHz
    // resource blocks, so the block starts at CRB 394 / 2 = 197 at 30 kHz, and CORESET#0, 12
    // lower, at 185.
    EXPECT_EQ(r.out.rfind("{\"band\":\"NR Band n78\",\"ssb_arfcn\":635040,\"gscn\":7864,"
                          "\"ssb_mhz\":3525.6,\"ssb_scs_khz\":30,\"pattern\":\"C\",\"l_max\":8,"
                          "\"scs_common_khz\":30,\"k_ssb\":14,\"offset_to_point_a\":394,"
                          "\"point_a_arfcn\":630058,\"point_a_mhz\":3450.87,\"ssb_crb\":197,"
                          "\"coreset0\":{\"index\":10,\"table\":\"13-4\",\"n_rb\":48,\"n_symb\":1,"
                          "\"offset_rb\":12,\"first_crb\":185,\"low_mhz\":3517.47,"
                          "\"high_mhz\":3534.75},",
                          0),
              0u)
        << r.out;
    EXPECT_NE(r.out.find("\"sib1\":[{\"index\":0,\"slots\":[10,11]"), std::string::npos);
    EXPECT_NE(r.out.find("\"caveat\":null,\"faults\":[]}\n"), std::string::npos);
    // Feeds the point A found above back in as a given, with the same offset and k_SSB, so the two
    // directions of the calculation must agree.
    const CarrierRun check =
        Carrier({"n78", "--scs", "30", "--point-a", "630058", "--nrb", "273", "--ssb-arfcn",
                 "635040", "--offset-to-point-a", "394", "--kssb", "14"});
    EXPECT_EQ(check.status, kValid) << check.err;
    // k_SSB 30: the MIB says there is no CORESET#0; point A all the same.
    const CarrierRun none = Carrier({"n78", "--ssb-arfcn", "635040", "--offset-to-point-a", "394",
                                     "--kssb", "30", "--pdcch-config-sib1", "164", "--json"});
    EXPECT_EQ(none.status, kValid) << none.err;
    // pdcch-ConfigSIB1 is given here too, yet both members are null and the status stays valid: a
    // cell without CORESET#0 is an answer, not a fault.
    EXPECT_NE(none.out.find("\"coreset0\":null"), std::string::npos);
    EXPECT_NE(none.out.find("\"sib1\":null"), std::string::npos);
    // Off the raster: exit 1 with the reason, the rest computed.
    const CarrierRun off =
        Carrier({"n78", "--ssb-arfcn", "635041", "--offset-to-point-a", "394", "--kssb", "14"});
    EXPECT_EQ(off.status, kNotValid);
    EXPECT_EQ(off.err,
              "the SS/PBCH block at 3525.615 MHz is off the synchronization raster of n78\n");
    // One raster step up, 15 kHz, moves point A by the same step, from 630058 to 630059.
    EXPECT_NE(off.out.find("Point A:           3450.885 MHz, NR-ARFCN 630059\n"),
              std::string::npos);
    // Each row is a complete argument list, not an addition to kN78, because the form of the cell
    // is itself what is tested.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } usage[] = {
        {{"n78", "--ssb-arfcn", "635040", "--kssb", "14"}, "with --kssb and --offset-to-point-a"},
        {{"n257", "--gscn", "22473", "--offset-to-point-a", "110", "--kssb", "10"},
         "give --ssb-scs (the MIB does not carry it)"},
        {{"n257", "--gscn", "22473", "--ssb-scs", "120", "--offset-to-point-a", "110", "--kssb",
          "10"},
         "--scs-common is needed in FR2"},
        {{"n263", "--gscn", "24200", "--offset-to-point-a", "1", "--kssb", "1"},
         "not yet for FR2-2"},
        {{"n78", "--bw", "100", "--channel", "636666", "--ssb-scs", "30"},
         "--ssb-scs is for a cell given by its broadcast"},
    };
    for (const auto& u : usage) {
        const CarrierRun e = Carrier(u.args);
        EXPECT_EQ(e.status, kUsageError) << u.err;
        EXPECT_NE(e.err.find(u.err), std::string::npos) << e.err;
    }
}

TEST(CliCarrierTime, Statuses) {
    // Options added to kN78, the status expected and a part of the message. A bitmap that is well
    // formed but does not suit this burst is not valid, as 1111 where L_max is 8; one with a
    // character other than 0 or 1 is a usage error.
    const struct {
        std::vector<std::string> more;
        int status;
        std::string err;
    } cases[] = {
        {{"--ssb-positions", "1111"},
         kNotValid,
         "ssb-PositionsInBurst has 4 bits; this burst (case C) has L_max 8"},
        {{"--ssb-positions", "00000000"}, kNotValid, "ssb-PositionsInBurst sends no block"},
        {{"--ssb-positions", "1111000x"}, kUsageError, "--ssb-positions takes 4, 8 or 64"},
        {{"--ssb-period", "15"}, kUsageError, "--ssb-period takes 5, 10, 20, 40, 80 or 160"},
        {{"--pdcch-config-sib1", "256"}, kUsageError, "--pdcch-config-sib1 takes 0 to 255"},
        {{"--pdcch-config-sib1", "164", "--coreset0", "3"},
         kUsageError,
         "is not the controlResourceSetZero of --pdcch-config-sib1 164 (10)"},
        {{"--search-space0", "4"}, kUsageError, "--search-space0 goes with --coreset0"},
        {{"--group-presence", "10000000"},
         kUsageError,
         "--group-presence goes with --in-one-group"},
        {{"--in-one-group", "11110000", "--group-presence", "10000000"},
         kNotValid,
         "groupPresence is for L_max 64"},
        {{"--all", "--ssb-period", "10"}, kUsageError, "--all lists every centre"},
        // Each message names the option given, and the value as given.
        {{"--ssb-position-qcl", "1000"},
         kUsageError,
         "--ssb-position-qcl applies to shared-spectrum bands only; NR Band n78 is not one"},
        {{"--period", "5", "--dl-slots", "7", "--dl-symbols", "6", "--ul-slots", "2",
          "--ul-symbols", "4", "--tdd-scs", "45"},
         kUsageError,
         "--tdd-scs takes 15, 30, 60, 120, 240, 480 or 960 kHz, not \"45\""},
        {{"--period", "5", "--dl-slots", "2147483647", "--dl-symbols", "6", "--ul-slots", "2",
          "--ul-symbols", "4"},
         kUsageError,
         "--dl-slots takes 0 to 320, not \"2147483647\""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = With(kN78, c.more);
        // kN78 names a channel, which would clash with listing every centre, so this case gets a
        // list of its own. Its row in the table only selects this branch; the arguments that run
        // are the ones here.
        if (c.more.front() == "--all") {
            args = {"n78", "--bw", "100", "--all", "--ssb-period", "10"};
        }
        const CarrierRun r = Carrier(args);
        EXPECT_EQ(r.status, c.status) << c.err << "\n" << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // A period of 5 is accepted for an NR carrier, so the refusal comes from the E-UTRA band and
    // not from the value.
    const CarrierRun eutra =
        Carrier({"B3", "--bw", "20", "--channel", "1575", "--ssb-period", "5"});
    EXPECT_EQ(eutra.status, kUsageError);
    EXPECT_NE(eutra.err.find("--ssb-period is for NR carriers"), std::string::npos);
}

}  // namespace
}  // namespace tessmark::cli
