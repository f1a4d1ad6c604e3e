// SPDX-License-Identifier: GPL-3.0-or-later
// One rule set for every door: a request no carrier can be is refused by
// the command line, the Carrier Planner's reader and the Interference
// Check's transmitter reader alike, naming the same input, with the same
// kind of refusal (a usage error, status 2, or a value the band or carrier
// does not allow, status 1).
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "engine/interference/interference.h"
#include "engine/planner/carrier_planner.h"

namespace tessmark {
namespace {

struct BadRequest {
    const char* band;
    const char* channel;
    const char* bandwidthMhz;
    std::optional<int> scsCommonKhz;  // NR extras no transmitter has
    int offsetToCarrier = 0;
    Input input;      // the input every door names
    bool usage;       // status 2 (else 1)
    const char* why;  // a part of the command line's message
};

TEST(RefusalDoors, EveryDoorRefusesTheSameInputTheSameWay) {
    const BadRequest cases[] = {
        {"n999", "636666", "100", {}, 0, Input::Band, true, "unknown band \"n999\""},
        {"n78", "636666", "0", {}, 0, Input::Bandwidth, true, "\"0\" is not above 0"},
        {"n78", "636666", "0.0001", {}, 0, Input::Bandwidth, true, "not a whole number of kHz"},
        {"n78", "636666", "-5", {}, 0, Input::Bandwidth, true, "is negative"},
        {"n78", "636666", "35", {}, 0, Input::Bandwidth, false, "35 MHz at 15 kHz: n78 lists"},
        {"n78", "x", "100", {}, 0, Input::Centre, true, "not a number"},
        {"n78", "-3", "100", {}, 0, Input::Centre, true, "negative"},
        {"n78", "636667", "100", {}, 0, Input::Centre, false, "off the 30 kHz raster of n78"},
        {"n78", "620000", "100", {}, 0, Input::Centre, false, "leaves n78"},
        {"B3", "1250", "20", {}, 0, Input::Centre, false, "leaves E-UTRA Band 3"},
        {"n78", "636666", "100", 60, 0, Input::ScsCommon, false,
         "subCarrierSpacingCommon is 15 or 30 kHz in FR1, not 60 kHz"},
        {"n78", "636666", "100", 45, 0, Input::ScsCommon, true, "not 45 kHz"},
        {"n78",
         "636666",
         "100",
         {},
         5000,
         Input::OffsetToCarrier,
         true,
         "offsetToCarrier is 0 to 2199 resource blocks, not 5000"},
    };
    for (const BadRequest& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " " + c.channel + " " + c.bandwidthMhz);
        // The command line.
        std::vector<std::string> args = {"carrier",      c.band,      "--bw",
                                         c.bandwidthMhz, "--channel", c.channel};
        if (c.scsCommonKhz) {
            args.insert(args.end(), {"--scs-common", std::to_string(*c.scsCommonKhz)});
        }
        if (c.offsetToCarrier != 0) {
            args.insert(args.end(), {"--offset-to-carrier", std::to_string(c.offsetToCarrier)});
        }
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(cli::RunCli(args, out, err), c.usage ? 2 : 1) << err.str();
        EXPECT_NE(err.str().find(c.why), std::string::npos) << err.str();

        // The Carrier Planner's reader.
        planner::Inputs in;
        in.band = c.band;
        in.bandwidthMhz = c.bandwidthMhz;
        in.centre = c.channel;
        in.scsCommonKhz = c.scsCommonKhz;
        in.offsetToCarrier = c.offsetToCarrier;
        const planner::Answer a = planner::Plan(in);
        EXPECT_EQ(a.Bad(), c.input) << a.status;
        ASSERT_TRUE(a.refusal);
        EXPECT_EQ(a.refusal->usage, c.usage) << a.status;

        // The Interference Check's transmitter (a base station sends on the
        // downlink, where these channels are): it has no NR extras.
        if (c.scsCommonKhz || c.offsetToCarrier != 0) {
            continue;
        }
        const auto t = interference::ReadTransmitter({c.band, c.channel, c.bandwidthMhz, "."},
                                                     interference::Side::Bs);
        ASSERT_FALSE(t);
        EXPECT_EQ(t.refusal().input, c.input) << t.refusal().message;
        EXPECT_EQ(t.refusal().usage, c.usage) << t.refusal().message;
    }
}

}  // namespace
}  // namespace tessmark
