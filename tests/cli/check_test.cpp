// SPDX-License-Identifier: GPL-3.0-or-later
// check through the command line: each syntax's valid and faulty fixtures,
// the statuses of several files, and files that cannot be read (missing,
// a directory, over 1 MiB, nested too deep, an @include, no syntax at all).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "cli/exit_status.h"
#include "engine/tgpp/tgpp_bands.h"

namespace tessmark::cli {
namespace {

// The outcome of one run, filled by position in Check.
struct CheckRun {
    int status;
    std::string out;
    std::string err;
};

// The input stands in for standard input and matters only when a file argument is "-".
CheckRun Check(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), "check");
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunCli(args, in, out, err);
    return {status, out.str(), err.str()};
}

// TESSMARK_CHECK_FIXTURES comes from the build as a string literal naming the fixture directory.
std::string Fixture(const std::string& name) {
    return std::string(TESSMARK_CHECK_FIXTURES) + "/" + name;
}

// A JSON row's text holds each of `parts`.
bool HasRow(const std::string& json, std::initializer_list<std::string> parts) {
    // The parts must all be on one line of the output, so a cell from one row cannot be matched
    // with a field from another. This relies on the JSON being written one row to a line.
    std::istringstream lines(json);
    for (std::string line; std::getline(lines, line);) {
        if (std::all_of(parts.begin(), parts.end(),
                        [&](const std::string& p) { return line.find(p) != std::string::npos; })) {
            return true;
        }
    }
    return false;
}

TEST(CliCheck, EachSyntaxsValidCellsAreConsistent) {
    for (const char* name :
         {"oai_tdd.conf", "oai_fdd.conf", "oai_two_cells.conf", "srsran_tdd.yml", "srsran_fdd.yml",
          "srsran_cells.yml", "rrc_tdd.txt", "srsran_no_raster.yml", "rrc_ssb_scs.txt"}) {
        const CheckRun r = Check({Fixture(name), "--json"});
        EXPECT_EQ(r.status, kValid) << name << "\n" << r.out << r.err;
        EXPECT_EQ(r.out.find("\"ok\":false"), std::string::npos) << name << "\n" << r.out;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
    // Two cells of two gNBs, and two entries of cells, each judged.
    EXPECT_TRUE(HasRow(Check({Fixture("oai_two_cells.conf"), "--json"}).out,
                       {"\"cell\":\"gNBs[1].servingCellConfigCommon[0]\"",
                        "\"field\":\"dl_frequencyBand\"", "\"want\":\"n1\""}));
    EXPECT_TRUE(
        HasRow(Check({Fixture("srsran_cells.yml"), "--json"}).out,
               {"\"cell\":\"cells[1]\"", "\"field\":\"dl_arfcn\"", "\"given\":\"643334\""}));
    // What the file leaves out is judged at its default, and says so.
    const std::string oai = Check({Fixture("oai_tdd.conf"), "--json"}).out;
    EXPECT_TRUE(
        HasRow(oai, {"\"field\":\"k_SSB\"", "\"want\":\"18\"", "as the frequencies make it"}));
    EXPECT_TRUE(HasRow(oai, {"\"field\":\"ssb_SubcarrierOffset\"", "not read by OAI"}));
    EXPECT_TRUE(HasRow(oai, {"\"field\":\"initialDLBWPlocationAndBandwidth\"", "\"given\":\"1099\"",
                             "start 0, 273 RBs"}));
    EXPECT_TRUE(HasRow(Check({Fixture("srsran_fdd.yml"), "--json"}).out,
                       {"\"field\":\"band\"", "\"want\":\"n3\"", "absent: the lowest band"}));
    // The block is judged at the spacing the file gives it: n66's GSCN
    // 5414 at 30 kHz (case B) has offsetToPointA 68, at 15 kHz 78.
    EXPECT_TRUE(HasRow(Check({Fixture("rrc_ssb_scs.txt"), "--json"}).out,
                       {"\"field\":\"offsetToPointA\"", "\"want\":\"68\"", "\"ok\":true"}));
    // A gap in the tables is said as such, not charged to the file.
    EXPECT_TRUE(HasRow(Check({Fixture("srsran_no_raster.yml"), "--json"}).out,
                       {"\"field\":\"ssb\"", "\"ok\":true",
                        "not judged: the tables give no synchronization raster for n256"}));
}

TEST(CliCheck, EachFaultIsARowAtItsKeyAndLine) {
    struct Case {
        const char* file;
        std::initializer_list<std::string> row;
    };
    const Case cases[] = {
        {"oai_faults.conf",
         {"\"line\":9", "\"field\":\"absoluteFrequencySSB\"", "\"want\":\"426530\"",
          "\"ok\":false"}},
        {"oai_faults.conf",
         {"\"field\":\"initialDLBWPlocationAndBandwidth\"", "\"given\":\"1099\"",
          "ends past the carrier's 106 RBs"}},
        {"oai_faults.conf",
         {"\"field\":\"ul_absoluteFrequencyPointA\"", "the uplink would sit on the downlink"}},
        {"oai_faults.conf",
         {"\"field\":\"initialDLBWPcontrolResourceSetZero\"", "\"given\":\"16\"",
          "initialDLBWPcontrolResourceSetZero takes 0 to 15, not 16"}},
        {"oai_faults.conf",
         {"\"field\":\"initialDLBWPlocationAndBandwidth\"", "\"given\":\"75075\"",
          "takes 0 to 37949, not 75075"}},
        {"oai_faults.conf",
         {"\"field\":\"dl_UL_TransmissionPeriodicity\"", "needs 164 symbols", "OAI's default 1"}},
        {"oai_faults.conf", {"\"field\":\"ssb_PositionsInBurst_Bitmap\"", "L_max 4"}},
        {"oai_faults.conf",
         {"\"field\":\"ul_frequencyBand\"", "\"given\":\"3\"", "\"want\":\"1\""}},
        {"oai_faults.conf",
         {"\"field\":\"initialULBWPlocationAndBandwidth\"", "past the uplink's 106 RBs"}},
        {"srsran_faults.yml", {"\"field\":\"dl_arfcn\"", "off the 30 kHz raster of n78"}},
        {"srsran_faults.yml", {"\"cell\":\"cells[1]\"", "\"field\":\"ssb\"", "of that index"}},
        {"srsran_faults.yml", {"\"field\":\"dl_ul_tx_period\"", "needs 168 symbols"}},
        {"rrc_faults.txt",
         {"\"line\":9", "\"field\":\"offsetToPointA\"", "\"given\":\"394\"", "\"want\":\"116\""}},
        // A centre off the raster: point A's fault, with the point A values
        // that mend it and what the file's block becomes with each.
        {"rrc_point_a_off_raster.txt",
         {"\"field\":\"absoluteFrequencyPointA\"",
          "point A 429964 or 430024 puts it on 433780 or 433840; with absoluteFrequencySSB "
          "433210 they give offsetToPointA 70 and k_SSB 2, or 68 and 6"}},
        // A width no table lists is carrierBandwidth's fault, not point A's.
        {"rrc_width.txt",
         {"\"field\":\"carrierBandwidth\"", "\"ok\":false", "n_rb 64 is no standard width"}},
        {"rrc_width.txt", {"\"field\":\"absoluteFrequencyPointA\"", "\"ok\":true"}},
    };
    for (const Case& c : cases) {
        const CheckRun r = Check({Fixture(c.file), "--json"});
        EXPECT_EQ(r.status, kNotValid) << c.file;
        EXPECT_TRUE(HasRow(r.out, c.row)) << c.file << ": " << *c.row.begin() << "\n" << r.out;
    }
}

// A file's name is written as the messages write it in every form: its
// control bytes and invalid UTF-8 as \xHH, so it can be told and typed back.
TEST(CliCheck, AFileNameIsEscapedInEveryForm) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tessmark-names";
    std::filesystem::create_directories(dir);
    const std::string name = (dir / "x\x1b]0;PWNED\x07\xff.txt").string();
    std::filesystem::copy_file(Fixture("rrc_tdd.txt"), name,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string escaped = "x\\x1B]0;PWNED\\x07\\xFF.txt";
    for (const char* form : {"--csv", "--json", "--plain"}) {
        SCOPED_TRACE(form);
        std::vector<std::string> args{name};
        if (std::string(form) != "--plain") {
            args.push_back(form);
        }
        const CheckRun r = Check(args);
        EXPECT_EQ(r.status, kValid) << r.err;
        const std::string want =
            std::string(form) == "--json" ? "x\\\\x1B]0;PWNED\\\\x07\\\\xFF.txt" : escaped;
        EXPECT_NE(r.out.find(want), std::string::npos) << r.out.substr(0, 300);
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
        EXPECT_EQ(r.out.find('\xff'), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

TEST(CliCheck, AFileThatCannotBeReadIsSaidAndTheOthersStillChecked) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tessmark-check";
    std::filesystem::create_directories(dir);
    const std::string big = (dir / "big.conf").string();
    std::ofstream(big) << std::string((1 << 20) + 1, '#');
    const std::string deep = (dir / "deep.conf").string();
    std::ofstream(deep) << "gNBs = " << std::string(65, '(') << std::string(65, ')') << ";\n";
    const std::filesystem::path loop = dir / "loop.conf";
    std::filesystem::remove(loop);
    std::filesystem::create_symlink(loop.filename(), loop);
    const std::string include = (dir / "include.conf").string();
    std::ofstream(include) << "@include \"/etc/passwd\"\ngNBs = ();\n";
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    const Case cases[] = {
        {{(dir / "none.conf").string()}, "none.conf: cannot be opened: No such file or directory"},
        {{dir.string()}, "tessmark-check: is a directory"},
        {{loop.string()}, "loop.conf: cannot be opened: Too many levels of symbolic links"},
        {{big}, "big.conf: larger than 1 MiB: not read"},
        {{deep}, "deep.conf:1: nested deeper than 64 levels"},
        {{include}, "include.conf:1: @include is not followed"},
        {{Fixture("not_a_config.txt")},
         "not_a_config.txt:1: \"Not a configuration\" is not a line"},
        {{Fixture("oai_tdd.conf"), "--syntax", "rrc"}, "oai_tdd.conf:1: not a \"name: value\""},
        // libconfig takes "name: value" too, up to the first value it cannot.
        {{Fixture("rrc_tdd.txt"), "--syntax", "oai"}, "rrc_tdd.txt:5: not libconfig"},
    };
    for (const Case& c : cases) {
        const CheckRun r = Check(c.args);
        EXPECT_EQ(r.status, kUsageError) << c.args[0];
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // The worst status of several files, every readable one still answered.
    const CheckRun several = Check({Fixture("rrc_tdd.txt"), Fixture("rrc_faults.txt"), "--csv"});
    EXPECT_EQ(several.status, kNotValid);
    EXPECT_EQ(several.out.rfind("file,line,cell,field,given,want,ok,why\r\n", 0), 0U)
        << several.out;
    const CheckRun worst = Check({Fixture("rrc_faults.txt"), dir.string(), Fixture("rrc_tdd.txt")});
    EXPECT_EQ(worst.status, kUsageError);
    EXPECT_NE(worst.out.find("rrc_tdd.txt, rrc: consistent"), std::string::npos);
    EXPECT_NE(worst.out.find("rrc_faults.txt, rrc: 2 faults"), std::string::npos);
    // A file's name is written as it was given, but never as terminal bytes.
    const std::string escaped = (dir / "a\x1b]0;x\x07.txt").string();
    std::filesystem::copy_file(Fixture("rrc_tdd.txt"), escaped);
    const CheckRun named = Check({escaped});
    EXPECT_EQ(named.out.find('\x1b'), std::string::npos);
    EXPECT_NE(named.out.find("a\\x1B]0;x\\x07.txt, rrc: consistent"), std::string::npos)
        << named.out;
    // Standard input, once.
    std::ifstream text(Fixture("rrc_tdd.txt"));
    const std::string lines((std::istreambuf_iterator<char>(text)), {});
    EXPECT_EQ(Check({"-"}, lines).status, kValid);
    EXPECT_EQ(Check({"-", "-"}, lines).status, kUsageError);
    EXPECT_EQ(Check({"-", "--syntax", "yaml"}, lines).status, kUsageError);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tessmark::cli

namespace tessmark::cli {
namespace {

// What carrier --export writes, check reads back as consistent: each
// syntax, for carriers of each frequency range, duplex and form.
TEST(CliCheck, AnExportedCarrierChecksAsConsistent) {
    const std::vector<std::string> tdd{"--period",   "5", "--dl-slots",   "7", "--dl-symbols", "6",
                                       "--ul-slots", "2", "--ul-symbols", "4"};
    const std::vector<std::vector<std::string>> carriers = {
        {"n78", "--bw", "100", "--scs", "30", "--channel", "636666"},
        {"n41", "--bw", "100", "--scs", "30", "--channel", "518598", "--ssb-positions", "1100"},
        {"n1", "--bw", "20", "--scs", "15", "--channel", "428000"},
        {"n3", "--bw", "20", "--scs", "15", "--channel", "368500", "--pdcch-config-sib1", "1"},
        {"n257", "--bw", "100", "--scs", "120", "--channel", "2079167"},
        {"n258", "--bw", "100", "--scs", "120", "--channel", "2030001"},
        {"n79", "--bw", "40", "--scs", "30", "--channel", "694668"},
        {"n28", "--bw", "40", "--scs", "15", "--channel", "155608"},
        {"n78", "--scs", "30", "--point-a", "633390", "--nrb", "273", "--ssb-arfcn", "635040",
         "--ssb-positions", "11110000", "--pdcch-config-sib1", "164"},
    };
    for (std::vector<std::string> args : carriers) {
        args.insert(args.begin(), "carrier");
        const tgpp::Band* band = tgpp::FindBand(args[1]);
        if (band->duplex == tgpp::Duplex::Tdd) {
            // A pattern, and a burst none of whose SIB1 occasions meets its uplink.
            args.insert(args.end(), tdd.begin(), tdd.end());
            if (std::find(args.begin(), args.end(), "--ssb-positions") == args.end()) {
                const std::string positions = band->fr == tgpp::FrequencyRange::Fr1
                                                  ? "11110000"
                                                  : std::string(8, '1') + std::string(56, '0');
                args.insert(args.end(), {"--ssb-positions", positions});
            }
        }
        // A carrier the command line holds valid.
        std::ostringstream said, why;
        ASSERT_EQ(RunCli(args, said, why), kValid) << args[1] << " " << why.str();
        for (const char* syntax : {"rrc", "oai", "srsran"}) {
            std::vector<std::string> exporting = args;
            exporting.insert(exporting.end(), {"--export", syntax});
            std::ostringstream written, err;
            ASSERT_EQ(RunCli(exporting, written, err), kValid) << args[1] << " " << err.str();
            const CheckRun back = Check({"-", "--syntax", syntax}, written.str());
            EXPECT_EQ(back.status, kValid) << args[1] << " " << syntax << "\n"
                                           << written.str() << back.out << back.err;
        }
    }
    // Every one of 64 candidates sent: block 63's bit is the sign bit of
    // OAI's 64-bit bitmap, and still a block sent, not a value out of its
    // range. (The file is not consistent: OAI's default TDD pattern does not
    // suit FR2, which exports do not write yet.)
    std::ostringstream written, err;
    ASSERT_EQ(RunCli({"carrier", "n257", "--bw", "100", "--scs", "120", "--channel", "2060833",
                      "--export", "oai"},
                     written, err),
              kValid)
        << err.str();
    ASSERT_NE(written.str().find("ssb_PositionsInBurst_Bitmap = 0xffffffffffffffffL;"),
              std::string::npos)
        << written.str();
    const CheckRun back = Check({"-", "--syntax", "oai", "--json"}, written.str());
    EXPECT_TRUE(HasRow(back.out, {"\"field\":\"ssb_PositionsInBurst_Bitmap\"", "\"ok\":true",
                                  "\"want\":\"64 blocks sent\""}))
        << back.out;
}

}  // namespace
}  // namespace tessmark::cli
