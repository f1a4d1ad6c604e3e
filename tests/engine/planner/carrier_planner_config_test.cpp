// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Planner's other two ways in (the RRC values, a cell's
// broadcast) and its frame: which input a wrong value marks and why, the
// verdicts of the values checked, and what the frame's inputs lay out.
#include "engine/planner/carrier_planner_config.h"

#include <gtest/gtest.h>

namespace tessmark::planner {
namespace {

// Drives PlanConfigured with RRC values or a cell's broadcast, then passes its answer to FrameOf
// to get the slot layout. N78 and Rrc build inputs that hold together, and a test then changes a
// value so that a refusal can be traced to it. Checks compare the input marked as bad and search
// the status or message for a fragment. FrameOf needs the configured answer first, and its block
// and CORESET#0 pointers may be null when nothing has been chosen.
Inputs N78() {
    Inputs in;
    in.band = "n78";
    in.scsKhz = 30;
    in.bandwidthMhz = "100";
    in.centre = "636666";
    return in;
}

// An empty string stands for a value not given. The return fills RrcInputs by position, and since
// all six are text, a swapped pair would still compile.
RrcInputs Rrc(const char* pointA, const char* nRb, const char* ssb = "", const char* offset = "",
              const char* kSsb = "", const char* coreset0 = "") {
    return {pointA, nRb, ssb, offset, kSsb, coreset0};
}

// N78 still carries bandwidth 100 and centre 636666, yet an empty point A or resource block count
// is refused, so those typed values do not stand in for missing RRC ones.
TEST(CarrierPlannerConfig, RrcValuesPlaceTheCarrierAndEachValueGivenIsJudged) {
    struct Case {
        RrcInputs rrc;
        std::optional<Input> bad;
        const char* status;  // a part of the status line
    };
    // Worked numbers: 273 blocks at 30 kHz span 98.28 MHz, so half is 3276 channels of 15 kHz and
    // point A 633390 puts the centre on 636666. The block at 635040 starts 240 channels lower, at
    // 634800, which is 21150 kHz above point A: 58 whole 360 kHz blocks, counted as 116 of 180
    // kHz, and 270 kHz left, or 18 steps of 15 kHz. Where two values are inconsistent, the status
    // names both but the offset is the one marked.
    const Case cases[] = {
        {Rrc("633390", "273"), std::nullopt, "n78: point A 633390, 273 resource blocks at 30 kHz"},
        {Rrc("633390", "273", "635040", "116", "18", "12"), std::nullopt,
         "every value given consistent"},
        {Rrc("633390", "273", "635040", "394", "0"), Input::OffsetToPointA,
         "offset_to_point_a 394 is inconsistent: want 116; k_ssb 0 is inconsistent: want 18"},
        // Without absoluteFrequencySSB: judged by the lowest usable block.
        {Rrc("633390", "273", "", "", "", "12"), Input::Coreset0,
         "coreset0 12 is inconsistent: want 0, 1, 2, 5, 6, 7"},
        {Rrc("633390", "273", "635041"), Input::SsbFrequency,
         "not on the synchronization raster of n78"},
        {Rrc("", "273"), Input::Centre, "Type absoluteFrequencyPointA"},
        {Rrc("63339x", "273"), Input::Centre, "absoluteFrequencyPointA \"63339x\" is not"},
        {Rrc("633390", ""), Input::Bandwidth, "Type carrierBandwidth"},
        {Rrc("633390", "276"), Input::Bandwidth, "carrierBandwidth takes 0 to 275"},
        {Rrc("633390", "273", "", "", "32"), Input::Kssb, "k_SSB takes 0 to 31"},
        {Rrc("633390", "273", "abc"), Input::SsbFrequency, "absoluteFrequencySSB \"abc\""},
        {Rrc("633390", "273", "", "", "", "16"), Input::Coreset0, "controlResourceSetZero"},
        {Rrc("600000", "273"), Input::Centre, "n78"},
    };
    for (const Case& c : cases) {
        const ConfiguredAnswer a = PlanConfigured(Way::RrcValues, N78(), c.rrc, {}, {});
        SCOPED_TRACE(c.rrc.pointA + "/" + c.rrc.nRb + "/" + c.rrc.ssbArfcn + "/" +
                     c.rrc.offsetToPointA + "/" + c.rrc.kSsb + "/" + c.rrc.coreset0);
        EXPECT_EQ(a.plan.Bad(), c.bad) << a.plan.status;
        EXPECT_NE(a.plan.status.find(c.status), std::string::npos) << a.plan.status;
    }
    // A centre off the raster: the point A values that mend it, and what
    // the block given becomes with each, as the command line says them.
    Inputs n66 = N78();
    n66.band = "n66";
    // Here 106 blocks put the centre 3816 channels of 5 kHz above 430000, on 433816, which is no
    // multiple of the 20 channels in a 100 kHz raster step. The nearer 433800 would leave the
    // given block a distance from point A that is not a whole number of 15 kHz steps, so the
    // values offered are 433780 and 433840.
    const ConfiguredAnswer off =
        PlanConfigured(Way::RrcValues, n66, Rrc("430000", "106", "433210"), {}, {});
    EXPECT_NE(off.plan.status.find("point A 429964 or 430024 puts it on 433780 or 433840; with "
                                   "absoluteFrequencySSB 433210 they give offsetToPointA 80 and "
                                   "k_SSB 2, or 78 and 6"),
              std::string::npos)
        << off.plan.status;
    Inputs b3 = N78();
    b3.band = "B3";
    // An E-UTRA band is refused at the band itself, ahead of any complaint about the point A and
    // block count given with it.
    EXPECT_EQ(PlanConfigured(Way::RrcValues, b3, Rrc("1", "1"), {}, {}).plan.Bad(), Input::Band);
}

// Whatever is typed into a field of the RRC values or a broadcast is
// refused at that field, in a status of bounded length.
TEST(CarrierPlannerConfig, HostileTextIsRefusedAtItsOwnField) {
    // The explicit length 3 keeps the zero byte and the 2 after it; built from a plain C string
    // the text would end at "1", a valid number. The long run of nines checks that the status does
    // not echo its input in full.
    const std::string hostile[] = {
        "-1",   "1e9",          "99999999999999999999",    "3.5",
        "0x10", "\x1b]0;x\x07", std::string(120'000, '9'), std::string("1\0002", 3)};
    using RrcField = std::string RrcInputs::*;
    // Pointers to members let one loop overwrite one field at a time, each paired with the input
    // that must be marked. Point A is reported at the centre and the block count at the bandwidth.
    const std::pair<RrcField, Input> rrcFields[] = {
        {&RrcInputs::pointA, Input::Centre},
        {&RrcInputs::nRb, Input::Bandwidth},
        {&RrcInputs::ssbArfcn, Input::SsbFrequency},
        {&RrcInputs::offsetToPointA, Input::OffsetToPointA},
        {&RrcInputs::kSsb, Input::Kssb},
        {&RrcInputs::coreset0, Input::Coreset0}};
    using CastField = std::string BroadcastInputs::*;
    const std::pair<CastField, Input> castFields[] = {
        {&BroadcastInputs::ssb, Input::Centre},
        {&BroadcastInputs::kSsb, Input::Kssb},
        {&BroadcastInputs::offsetToPointA, Input::OffsetToPointA}};
    for (const std::string& text : hostile) {
        for (const auto& [field, input] : rrcFields) {
            // Starts afresh from accepted values for each field, so the hostile text is the one
            // thing that can be refused.
            RrcInputs rrc = Rrc("633390", "273");
            rrc.*field = text;
            const ConfiguredAnswer a = PlanConfigured(Way::RrcValues, N78(), rrc, {}, {});
            EXPECT_EQ(a.plan.Bad(), input) << text.substr(0, 20) << ": " << a.plan.status;
            EXPECT_LT(a.plan.status.size(), 300U);
        }
        for (const auto& [field, input] : castFields) {
            // The order here is k_SSB 14, then offset 394, the reverse of Rrc's.
            BroadcastInputs cast{"635040", false, std::nullopt, "14", "394"};
            cast.*field = text;
            const ConfiguredAnswer a = PlanConfigured(Way::Broadcast, N78(), {}, cast, {});
            EXPECT_EQ(a.plan.Bad(), input) << text.substr(0, 20) << ": " << a.plan.status;
            EXPECT_LT(a.plan.status.size(), 300U);
        }
    }
}

TEST(CarrierPlannerConfig, ABroadcastGivesPointAAndMarksWhatIsMissing) {
    Inputs in = N78();
    BroadcastInputs cast{"635040", false, std::nullopt, "14", "394"};
    const ConfiguredAnswer a = PlanConfigured(Way::Broadcast, in, {}, cast, {});
    ASSERT_TRUE(a.cell) << a.plan.status;
    // The block's lowest subcarrier is 635040 - 240 = 634800; taking off 394 blocks of 12 channels
    // and then 14 more gives 630058.
    EXPECT_EQ(a.cell->pointAArfcn, 630058);
    // A broadcast locates point A but does not give the carrier's width, so the answer holds a
    // cell and no carrier.
    EXPECT_FALSE(a.plan.carrier);

    cast.kSsb.clear();
    EXPECT_EQ(PlanConfigured(Way::Broadcast, in, {}, cast, {}).plan.Bad(), Input::Kssb);
    // Replaces the whole struct, which also restores the k_SSB cleared above. With the flag true,
    // 7864 is read as a GSCN: 3000 + 365 x 1.44 = 3525.6 MHz, the same block as channel 635040.
    cast = {"7864", true, std::nullopt, "14", "394"};
    EXPECT_EQ(PlanConfigured(Way::Broadcast, in, {}, cast, {}).cell->pointAArfcn, 630058);
    FrameRequest frame;
    // The field is eight bits wide, so 256 is the first value out of range.
    frame.pdcchConfigSib1 = "256";
    EXPECT_EQ(PlanConfigured(Way::Broadcast, in, {}, cast, frame).plan.Bad(),
              Input::PdcchConfigSib1);
}

TEST(CarrierPlannerConfig, TheFrameLaysOutThePatternTheBurstAndSib1) {
    FrameRequest frame;
    // 164 is 10 x 16 + 4: CORESET#0 index 10 and search space index 4. The latter starts block 0
    // at 5 ms, slot 10 at 30 kHz, and each later block one slot on, so block 7 is monitored in
    // slots 17 and 18.
    frame.pdcchConfigSib1 = "164";
    const ConfiguredAnswer centre = PlanConfigured(Way::Centre, N78(), {}, {}, frame);
    const FrameAnswer f = FrameOf(centre, frame, nullptr, nullptr);
    ASSERT_TRUE(f.time) << (f.refusal ? f.refusal->message : "");
    EXPECT_EQ(f.time->tdd->Letters(), "DDDDDDDSUU");
    EXPECT_EQ(f.time->burst->blocks.size(), 8U);
    EXPECT_EQ(f.time->sib1->occasions.front().monitoringSlots, (std::vector<int>{10, 11}));
    // Block 7's second slot, 18, is uplink in DDDDDDDSUU.
    ASSERT_EQ(f.faults.size(), 1U);
    EXPECT_NE(f.faults[0].find("block 7 in slot 18 falls on uplink"), std::string::npos);

    // The inputs at fault, each named.
    struct Bad {
        const char* positions;
        const char* pdcch;
        const char* ss0;
        const char* coreset0;  // the RRC values' controlResourceSetZero
        Input input;
    };
    // Each row spoils one thing: three position bits where the carrier has eight blocks, text that
    // is no number, an index above the four-bit limit of 15, and 164, whose halves 10 and 4
    // disagree with the 12 and 0 given separately.
    for (const Bad& b : {Bad{"101", "", "0", "", Input::SsbPositions},
                         Bad{"", "x", "0", "", Input::PdcchConfigSib1},
                         Bad{"", "", "16", "", Input::SearchSpaceZero},
                         Bad{"", "164", "0", "12", Input::PdcchConfigSib1}}) {
        FrameRequest in;
        in.ssbPositions = b.positions;
        in.pdcchConfigSib1 = b.pdcch;
        in.searchSpaceZero = b.ss0;
        const ConfiguredAnswer rrc = PlanConfigured(
            Way::RrcValues, N78(), Rrc("633390", "273", "", "", "", b.coreset0), {}, in);
        const FrameAnswer bad = FrameOf(rrc, in, nullptr, nullptr);
        ASSERT_TRUE(bad.refusal) << b.positions << b.pdcch << b.ss0;
        EXPECT_EQ(bad.refusal->input, b.input) << bad.refusal->message;
    }

    // searchSpaceZero searches the CORESET#0 chosen; an FDD band has no
    // pattern; an E-UTRA TDD band has its subframes.
    const tgpp::SsbPosition& block = centre.plan.carrier->ssb->front();
    const FrameAnswer chosen = FrameOf(centre, {}, &block, &block.coreset0.front());
    ASSERT_TRUE(chosen.time && chosen.time->sib1);
    EXPECT_EQ(chosen.request.coreset0, block.coreset0.front().row->index);
    Inputs n1;
    n1.band = "n1";
    n1.scsKhz = 15;
    n1.bandwidthMhz = "20";
    n1.centre = "428000";
    const FrameAnswer fdd =
        FrameOf(PlanConfigured(Way::Centre, n1, {}, {}, {}), {}, nullptr, nullptr);
    // The frame is still laid out for FDD; only the TDD pattern is absent.
    ASSERT_TRUE(fdd.time);
    EXPECT_FALSE(fdd.time->tdd);
    Inputs b40;
    b40.band = "B40";
    b40.bandwidthMhz = "20";
    b40.centre = "38950";
    const FrameAnswer lte =
        FrameOf(PlanConfigured(Way::Centre, b40, {}, {}, {}), {}, nullptr, nullptr);
    // E-UTRA results arrive in their own member, with one letter for each of the ten subframes.
    ASSERT_TRUE(lte.lte);
    EXPECT_EQ(lte.lte->pattern, "DSUDDDSUDD");
}

}  // namespace
}  // namespace tessmark::planner
