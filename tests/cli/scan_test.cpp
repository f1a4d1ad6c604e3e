// SPDX-License-Identifier: GPL-3.0-or-later
// scan through the command line: the worked values, and every band's list
// against what ssb and dump say of the same band.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "cli/cli.h"
#include "cli/exit_status.h"
#include "engine/classic/catalogue.h"
#include "engine/tgpp/tgpp_bands.h"
#include "engine/tgpp/tgpp_sync_raster.h"

namespace tessmark::cli {
namespace {

std::vector<std::string> Lines(const std::vector<std::string>& args, int* status = nullptr) {
    std::ostringstream out, err;
    const int s = RunCli(args, out, err);
    if (status != nullptr) {
        *status = s;
    }
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A CSV line's fields (the values here hold no comma or quote).
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out(1);
    for (const char c : line) {
        if (c == ',') {
            out.emplace_back();
        } else if (c != '\r') {
            out.back() += c;
        }
    }
    return out;
}

TEST(CliScan, TheWorkedValues) {
    struct Case {
        std::vector<std::string> args;
        std::size_t entries;
        const char* first;  // its first and last CSV lines
        const char* last;
    };
    const Case cases[] = {
        {{"scan", "n41", "--ssb-scs", "15"},
         158,
         "n41,6246,2498.55,15,A,3",
         "n41,6717,2686.95,15,A,3"},
        {{"scan", "n41", "--ssb-scs", "30"},
         155,
         "n41,6252,2500.95,30,C,3",
         "n41,6714,2685.75,30,C,3"},
        {{"scan", "n79", "--bw", "40"}, 26, "n79,8480,4412.64,30,C,16", "n79,8880,4988.64,30,C,16"},
        {{"scan", "n79", "--bw", "20"}, 410, "n79,8475,4405.44,30,C,1", "n79,8884,4994.4,30,C,1"},
        {{"scan", "n46"}, 32, "n46,8996,5155.68,30,C,", nullptr},
        {{"scan", "B3", "--bw", "20"}, 551, "B3,E-UTRA,1300,1815", "B3,E-UTRA,1850,1870"},
        {{"scan", "P-GSM 900"}, 124, "P-GSM 900,GSM,1,935.2", "P-GSM 900,GSM,124,959.8"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--csv");
        const std::vector<std::string> lines = Lines(args);
        ASSERT_EQ(lines.size(), c.entries + 1) << args[1];
        EXPECT_EQ(Fields(lines[1]), Fields(c.first)) << args[1];
        if (c.last != nullptr) {
            EXPECT_EQ(Fields(lines.back()), Fields(c.last)) << args[1];
        }
    }
    // Without --ssb-scs, a block a spacing; a spacing the band lacks is refused.
    EXPECT_EQ(Lines({"scan", "n41", "--csv"}).size(), 158U + 155U + 1U);
    int status = 0;
    Lines({"scan", "n78", "--ssb-scs", "15"}, &status);
    EXPECT_EQ(status, kNotValid);
    Lines({"scan", "n78", "--export", "gqrx"}, &status);
    EXPECT_EQ(status, kUsageError);
}

// Each NR band's GSCNs are those ssb names the band for; each other band's
// channels are the downlink channels dump lists for it.
TEST(CliScan, EveryBandsListIsWhatSsbAndDumpSay) {
    std::map<std::string, std::set<std::int32_t>> bySsb;
    for (std::int32_t g = tgpp::FirstGscn(); g <= tgpp::LastGscn(); ++g) {
        for (const tgpp::SsbHit& hit : tgpp::SsbOfGscn(g)) {
            bySsb[hit.band->shortName].insert(g);
        }
    }
    for (const tgpp::Band& band : tgpp::Bands()) {
        const std::vector<std::string> scan = Lines({"scan", band.shortName, "--csv"});
        std::set<std::int32_t> listed;
        if (band.format == tgpp::Format::Nr) {
            for (std::size_t i = 1; i < scan.size(); ++i) {
                listed.insert(std::stoi(Fields(scan[i])[1]));
            }
            EXPECT_EQ(listed, bySsb[band.shortName]) << band.shortName;
            continue;
        }
        const std::vector<std::string> dump = Lines({"dump", "--band", band.shortName, "--csv"});
        std::set<std::int32_t> dumped;
        // dump's columns: format, band, box, index, dl_chan, ...
        for (std::size_t i = 1; i < dump.size(); ++i) {
            const auto f = Fields(dump[i]);
            if ((f[2] == "DL" || f[2] == "TDD") && !f[4].empty()) {
                dumped.insert(std::stoi(f[4]));
            }
        }
        for (std::size_t i = 1; i < scan.size(); ++i) {
            listed.insert(std::stoi(Fields(scan[i])[2]));
        }
        EXPECT_EQ(listed, dumped) << band.shortName;
    }
    for (const classic::BandRef& band : classic::AllBands()) {
        const std::vector<std::string> scan = Lines({"scan", band.band, "--json"});
        const std::vector<std::string> dump = Lines({"dump", "--band", band.band, "--json"});
        std::size_t downlink = 0;
        for (const std::string& line : dump) {
            downlink += line.find("\"box\":\"DL\"") != std::string::npos;
        }
        EXPECT_EQ(scan.size(), downlink) << band.band;
    }
}

}  // namespace
}  // namespace tessmark::cli
