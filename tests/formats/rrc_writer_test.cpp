// SPDX-License-Identifier: GPL-3.0-or-later
// The RRC lines Copy configuration writes, from a placed carrier.
#include "formats/rrc/rrc_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/tgpp/tgpp_carrier.h"

namespace tessmark {
namespace {

// Copy configuration's lines: the 3GPP names with the carrier's values, an
// FDD band's uplink, and the four bits of k_SSB the MIB carries.
TEST(RrcConfiguration, NamesEachValueOfTheCarrierItsBlockAndItsUplink) {
    const auto place = [](const char* band, int bwMhz, std::int32_t channel,
                          std::optional<int> scs) {
        tgpp::CarrierRequest q;
        q.band = tgpp::FindBand(band);
        q.bwKhz = bwMhz * 1000;
        q.scsKhz = scs;
        q.channel = channel;
        auto c = tgpp::PlaceCarrier(q);
        EXPECT_TRUE(c) << c.refusal().message;
        return *c;
    };
    const tgpp::CarrierGeometry n78 = place("n78", 100, 636666, 30);
    ASSERT_TRUE(n78.ssb && !n78.ssb->empty());
    const tgpp::SsbPosition& ssb = n78.ssb->front();
    ASSERT_TRUE(ssb.kSsb && !ssb.coreset0.empty());
    const std::string lines = formats::RrcConfiguration({&n78, &ssb, &ssb.coreset0.front()});
    const std::string want =
        "frequencyBandList: 78\n"
        "absoluteFrequencyPointA: 633390\n"
        "carrierBandwidth: 273\n"
        "offsetToCarrier: 0\n"
        "subcarrierSpacing: kHz30\n"
        "subCarrierSpacingCommon: scs30or120\n"
        "absoluteFrequencySSB: " +
        std::to_string(*ssb.ssbArfcn) +
        "\nssbSubcarrierSpacing: kHz30\n"
        "offsetToPointA: " +
        std::to_string(*ssb.offsetToPointA) + "\nk_SSB: " + std::to_string(*ssb.kSsb) +
        "\nssb-SubcarrierOffset: " + std::to_string(*ssb.kSsb % 16) +
        "\ncontrolResourceSetZero: " + std::to_string(ssb.coreset0.front().row->index) + "\n";
    EXPECT_EQ(lines, want);
    // k_SSB 18 goes to the MIB as 2, its fifth bit in the PBCH payload.
    EXPECT_EQ(*ssb.kSsb, 18);
    EXPECT_NE(lines.find("ssb-SubcarrierOffset: 2\n"), std::string::npos);
    // Without a block: the carrier alone.
    EXPECT_EQ(formats::RrcConfiguration({&n78, nullptr, nullptr}).find("SSB"), std::string::npos);

    // FDD NR: the uplink's point A, 6 x 106 RBs of 15 kHz below 1747.5 MHz.
    const tgpp::CarrierGeometry n3 = place("n3", 20, 368500, 15);
    const std::string fdd = formats::RrcConfiguration({&n3, nullptr, nullptr});
    EXPECT_NE(fdd.find("absoluteFrequencyPointA: 366592\ncarrierBandwidth: 106\n"),
              std::string::npos)
        << fdd;
    EXPECT_NE(fdd.find("frequencyInfoUL.absoluteFrequencyPointA: 347592\n"
                       "frequencyInfoUL.carrierBandwidth: 106\n"
                       "frequencyInfoUL.offsetToCarrier: 0\n"
                       "frequencyInfoUL.subcarrierSpacing: kHz15\n"),
              std::string::npos)
        << fdd;

    // E-UTRA: the downlink and uplink EARFCN whichever link is given; a
    // TDD carrier has one.
    const std::string b3 =
        "dl-CarrierFreq: 1575\ndl-Bandwidth: n100\n"
        "ul-CarrierFreq: 19575\nul-Bandwidth: n100\n";
    const tgpp::CarrierGeometry down = place("B3", 20, 1575, std::nullopt);
    const tgpp::CarrierGeometry up = place("B3", 20, 19575, std::nullopt);
    EXPECT_EQ(formats::RrcConfiguration({&down, nullptr, nullptr}), b3);
    EXPECT_EQ(formats::RrcConfiguration({&up, nullptr, nullptr}), b3);
    const tgpp::CarrierGeometry b43 = place("B43", 20, 44000, std::nullopt);
    EXPECT_EQ(formats::RrcConfiguration({&b43, nullptr, nullptr}),
              "dl-CarrierFreq: 44000\ndl-Bandwidth: n100\n");
}

// The carrier in time: the TDD pattern (a 3 ms period in the -v1530 field,
// ms2p5 in the base one), the bitmap under its choice, the period and
// pdcch-ConfigSIB1, after the carrier's own lines.
TEST(RrcConfiguration, WritesTheTimeAxisInRrcSpelling) {
    tgpp::CarrierRequest q;
    q.band = tgpp::FindBand("n78");
    q.bwKhz = 100'000;
    q.scsKhz = 30;
    q.channel = 636666;
    const auto n78 = tgpp::PlaceCarrier(q);
    ASSERT_TRUE(n78);
    const tgpp::SsbPosition& ssb = n78->ssb->front();
    timing::CarrierTimeRequest time;
    time.tdd = timing::NrTddConfig{30, {5000, 7, 6, 2, 4}, std::nullopt};
    time.sent = std::vector<bool>{true, true, true, true, false, false, false, false};
    time.coreset0 = 10;
    time.searchSpaceZero = 4;
    const std::string lines = formats::RrcConfiguration({&*n78, &ssb, nullptr, &time});
    const std::string tail = lines.substr(lines.find("tdd-UL-DL-ConfigurationCommon"));
    EXPECT_EQ(tail,
              "tdd-UL-DL-ConfigurationCommon.referenceSubcarrierSpacing: kHz30\n"
              "tdd-UL-DL-ConfigurationCommon.pattern1.dl-UL-TransmissionPeriodicity: ms5\n"
              "tdd-UL-DL-ConfigurationCommon.pattern1.nrofDownlinkSlots: 7\n"
              "tdd-UL-DL-ConfigurationCommon.pattern1.nrofDownlinkSymbols: 6\n"
              "tdd-UL-DL-ConfigurationCommon.pattern1.nrofUplinkSlots: 2\n"
              "tdd-UL-DL-ConfigurationCommon.pattern1.nrofUplinkSymbols: 4\n"
              "ssb-PositionsInBurst.mediumBitmap: 11110000\n"
              "ssb-periodicityServingCell: ms20\n"
              "pdcch-ConfigSIB1.controlResourceSetZero: 10\n"
              "pdcch-ConfigSIB1.searchSpaceZero: 4\n");
    // 3 ms and 0.625 ms; every block of L_max 8 when none are given.
    time.tdd = timing::NrTddConfig{30, {3000, 3, 6, 2, 4}, timing::TddPattern{625, 1, 0, 0, 0}};
    time.sent.reset();
    const std::string v1530 = formats::RrcConfiguration({&*n78, &ssb, nullptr, &time});
    for (const char* line : {"pattern1.dl-UL-TransmissionPeriodicity: ms2p5\n",
                             "pattern1.dl-UL-TransmissionPeriodicity-v1530: ms3\n",
                             "pattern2.dl-UL-TransmissionPeriodicity: ms0p625\n",
                             "ssb-PositionsInBurst.mediumBitmap: 11111111\n"}) {
        EXPECT_NE(v1530.find(line), std::string::npos) << line << v1530;
    }
    EXPECT_EQ(v1530.find("pattern2.dl-UL-TransmissionPeriodicity-v1530"), std::string::npos);
    // Without time, the lines are as before.
    EXPECT_EQ(formats::RrcConfiguration({&*n78, &ssb, nullptr}).find("tdd-UL-DL"),
              std::string::npos);
}

}  // namespace
}  // namespace tessmark
