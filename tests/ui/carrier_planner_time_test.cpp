// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Planner's other ways in and its frame, driven with real keys:
// the RRC values and a broadcast give the command line's answers, a check's
// verdicts stand beside the values, the frame's pixels and words show the
// pattern, the burst and SIB1, and Copy configuration reads back as a
// consistent configuration.
#include <QClipboard>
#include <QImage>
#include <QMap>
#include <QPushButton>
#include <QSpinBox>

#include "tests/ui/planner_fixture.h"

namespace tessmark::ui::testing {
namespace {

// Drives the planner window's fields with key presses and holds its answers against what the
// command line gives for equivalent arguments. On one side ChooseWay and Press send keys to live
// widgets and then let pending events run; on the other, With and Tdd build an argument list and
// Json runs it. Pixel reads the frame picture as drawn, so colours are tested as well as words.
// The tests start from Enter, which sets a carrier, and later edits in a test build on the values
// left by earlier ones, so moving a step changes what the following checks should expect.
class PlannerTimeTest : public PlannerTest {
  protected:
    // Looks in the window that planner points to, so after a close and reopen the new window has
    // to be searched directly instead.
    QLineEdit* Field(const char* name) const { return planner->findChild<QLineEdit*>(name); }
    // The way in, chosen with the arrows: Centre, RRC values, Broadcast.
    void ChooseWay(int index) {
        auto* way = planner->findChild<QComboBox*>("cboWay");
        way->setFocus();
        // Home puts the choice at index 0 whatever was chosen before, so the number of Down
        // presses equals the index wanted.
        QTest::keyClick(way, Qt::Key_Home);
        for (int i = 0; i < index; ++i) {
            QTest::keyClick(way, Qt::Key_Down);
        }
        QApplication::processEvents();
    }
    // Keys move a spin box or list from where it stands, so callers count from the current value:
    // seven Downs take a spin box from 7 to 0. Events are processed once, after the last key.
    static void Press(QWidget* w, Qt::Key key, int times) {
        w->setFocus();
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(w, key);
        }
        QApplication::processEvents();
    }
    // Takes the list by value and returns the extended copy, so one base list can serve several
    // command lines.
    static std::vector<std::string> With(std::vector<std::string> args,
                                         std::initializer_list<std::string> more) {
        args.insert(args.end(), more);
        return args;
    }
    // The default TDD pattern's options: 5 ms, DDDDDDDSUU.
    static std::vector<std::string> Tdd(std::vector<std::string> args) {
        // At 30 kHz a slot lasts 0.5 ms, so 5 ms holds ten: 7 downlink, 1 mixed and 2 uplink. The
        // mixed slot has 6 downlink and 4 uplink symbols, which leaves 14 - 6 - 4 = 4 flexible.
        return With(std::move(args), {"--period", "5", "--dl-slots", "7", "--dl-symbols", "6",
                                      "--ul-slots", "2", "--ul-symbols", "4"});
    }
    // CliRows fills the JSON through its second argument; the rows it returns are not needed here.
    static std::string Json(const std::vector<std::string>& args) {
        std::string json;
        CliRows(args, &json);
        return json;
    }
    // Grabs the picture anew on each call, so it sees the latest edit. The point is in the
    // widget's coordinates and is used directly as an image position, which matches at a device
    // pixel ratio of 1.
    QColor Pixel(QPointF at) const {
        return planner->findChild<FramePicture*>("frame")->grab().toImage().pixelColor(
            at.toPoint());
    }
};

TEST_F(PlannerTimeTest, RrcValuesAndABroadcastGiveTheCommandLinesAnswers) {
    // Band and subcarrier spacing are not typed again below: the RRC way takes n78 and 30 kHz from
    // what is entered here.
    Enter("n78", 30, "100", "636666");
    ChooseWay(1);
    ASSERT_EQ(planner->Way(), planner::Way::RrcValues);
    TypeInto(Field("txtPointA"), "633390");
    TypeInto(Field("txtNrb"), "273");
    TypeInto(Field("txtSsb"), "635040");
    TypeInto(Field("txtOffsetToPointA"), "116");
    TypeInto(Field("txtKssb"), "18");
    TypeInto(Field("txtCoreset0"), "12");
    const std::vector<std::string> rrc{
        "carrier", "n78", "--scs",       "30",     "--point-a",           "633390",
        "--nrb",   "273", "--ssb-arfcn", "635040", "--offset-to-point-a", "116",
        "--kssb",  "18",  "--coreset0",  "12"};
    // The 192 is the CORESET#0 index in the upper four bits and search space zero in the lower
    // four: 12 * 16 + 0. The check's own values agree too: 116 blocks of 180 kHz plus 18
    // subcarriers of 15 kHz make 21.15 MHz, the distance from point A at 3500.85 MHz to the
    // SS/PBCH block's lowest subcarrier at 3522.00 MHz.
    EXPECT_EQ(planner->Json().toStdString(), Json(With(Tdd(rrc), {"--pdcch-config-sib1", "192"})));
    for (const char* verdict :
         {"lblSsbVerdict", "lblOffsetVerdict", "lblKssbVerdict", "lblCoreset0Verdict"}) {
        EXPECT_EQ(Shown(verdict), "consistent") << verdict;
    }
    EXPECT_TRUE(Shown("lblStatus").contains("every value given consistent"));

    // Inconsistent values: the verdicts say what would be, the first marked.
    TypeInto(Field("txtOffsetToPointA"), "394");
    TypeInto(Field("txtKssb"), "0");
    // The wanted values come from point A and the block's frequency, not from the other typed
    // field, so both return to the earlier 116 and 18 although both fields are now wrong.
    EXPECT_EQ(Shown("lblOffsetVerdict"), "want 116");
    EXPECT_EQ(Shown("lblKssbVerdict"), "want 18");
    EXPECT_EQ(Shown("lblSsbVerdict"), "consistent");
    EXPECT_TRUE(Bad(Field("txtOffsetToPointA")));
    EXPECT_TRUE(Shown("lblStatus").contains("offset_to_point_a 394 is inconsistent: want 116"));
    // A value no field holds is refused where it was typed.
    TypeInto(Field("txtNrb"), "276");
    EXPECT_TRUE(Bad(Field("txtNrb")));
    EXPECT_TRUE(Shown("lblStatus").contains("carrierBandwidth takes 0 to 275"));

    // What a cell broadcasts: the block, k_SSB, offsetToPointA and SIB1.
    ChooseWay(2);
    ASSERT_EQ(planner->Way(), planner::Way::Broadcast);
    // Only k_SSB and the SIB1 value are typed: the block 635040 and the offsetToPointA of 394 are
    // still in their fields from the RRC way, and the command line below names them too.
    TypeInto(Field("txtKssb"), "14");
    TypeInto(Field("txtPdcchConfigSib1"), "164");
    const std::vector<std::string> cast{"carrier", "n78", "--ssb-arfcn",         "635040",
                                        "--kssb",  "14",  "--offset-to-point-a", "394"};
    EXPECT_EQ(planner->Json().toStdString(), Json(With(Tdd(cast), {"--pdcch-config-sib1", "164"})));
    // Point A is worked back from the block: 3522.00 MHz less 394 * 180 kHz and 14 * 15 kHz is
    // 3450.87 MHz, which is 600000 + 450870 / 15 = 630058.
    EXPECT_TRUE(Shown("lblPointA").contains("NR-ARFCN 630058"));
    // The same block by its GSCN.
    auto* kind = planner->findChild<QComboBox*>("cboSsbKind");
    kind->setFocus();
    QTest::keyClick(kind, 'G');
    // GSCN 7864 is 365 steps of 1.44 MHz above 3000 MHz, or 3525.60 MHz, the frequency of NR-ARFCN
    // 635040, so point A must not move.
    TypeInto(Field("txtSsb"), "7864");
    EXPECT_TRUE(Shown("lblPointA").contains("NR-ARFCN 630058"));
    // Point A cannot be worked back without k_SSB, so an empty field is an error here and is not
    // read as 0.
    TypeInto(Field("txtKssb"), "");
    EXPECT_TRUE(Bad(Field("txtKssb")));
    EXPECT_TRUE(Shown("lblStatus").contains("k_SSB"));
}

TEST_F(PlannerTimeTest, TheFrameShowsThePatternTheBurstAndSib1InPixelsAndWords) {
    Enter("n78", 30, "100", "636666");
    TypeInto(Field("txtSsbPositions"), "11110000");
    // 164 is 10 * 16 + 4: CORESET#0 index 10 and search space zero 4. That search space begins 5
    // ms into the frame, which at 30 kHz is slot 10, hence slots 10 and 11 in the words below.
    TypeInto(Field("txtPdcchConfigSib1"), "164");
    const FramePicture& frame = planner->Frame();
    EXPECT_EQ(frame.Description(),
              "20 ms, 40 slots at 30 kHz: DDDDDDDSUU repeated; block 0 at slot 0 symbol 2; "
              "SIB1 in slots 10 and 11 of even frames");
    const QColor green(0, 255, 0), blue(0, 0, 255), grey(171, 171, 171);
    EXPECT_EQ(Pixel(frame.SlotRect(0).center()), green);
    EXPECT_EQ(Pixel(frame.SlotRect(8).center()), blue);
    // Slot 19 is the last of the second ten-slot period and slot 20 the first of the third, so
    // this pair shows that the pattern repeats and where it restarts.
    EXPECT_EQ(Pixel(frame.SlotRect(19).center()), blue);
    EXPECT_EQ(Pixel(frame.SlotRect(20).center()), green);
    // Slot 7: 6 downlink, 4 flexible and 4 uplink symbols, left to right.
    const QRectF seven = frame.SlotRect(7);
    for (const auto& [symbol, colour] :
         {std::pair{3, green}, std::pair{8, grey}, std::pair{12, blue}}) {
        // Aims at the middle of a symbol, a fourteenth of the slot's width: symbol 3 lies at 3.5 /
        // 14, a quarter of the way across. Symbols 0 to 5 are downlink, 6 to 9 flexible and 10 to
        // 13 uplink, so the three samples fall inside their runs, away from the borders.
        const QPointF at(seven.left() + seven.width() * (symbol + 0.5) / 14, seven.center().y());
        EXPECT_EQ(Pixel(at), colour) << "symbol " << symbol;
    }
    // Block 0 of half frame 0, at symbol 2 of slot 0.
    ASSERT_TRUE(planner->InTime().time && planner->InTime().time->burst);
    // Kept as a copy because the pattern and the bitmap are edited below, and block 0's place is
    // needed again after that.
    const timing::BurstBlock block0 = planner->InTime().time->burst->blocks.front();
    EXPECT_EQ(block0.slot, 0);
    EXPECT_EQ(Pixel(frame.BlockRect(0, block0).center()), QColor(255, 160, 0));
    EXPECT_TRUE(frame.BlockRect(0, block0).left() >= frame.SlotRect(0).left());
    EXPECT_TRUE(frame.BlockRect(0, block0).right() <= frame.SlotRect(0).right());

    // Each slot heard as the arrows select it.
    auto* picture = planner->findChild<FramePicture*>("frame");
    // Seven presses reach slot 7 because the selection starts at slot 0.
    Press(picture, Qt::Key_Right, 7);
    EXPECT_EQ(picture->accessibleName(),
              "Frame, slot 7, mixed: 6 downlink, 4 flexible, 4 uplink symbols");

    // A pattern with uplink where blocks are sent: each named and marked.
    TypeInto(Field("txtSsbPositions"), "");
    // Downlink is taken down before uplink is raised, so the pattern fits its ten slots at each
    // step. It ends with 0 downlink slots and symbols and 2 + 6 = 8 uplink slots, making slots 2
    // to 9 uplink. Block 4 in slot 2 then collides, while block 0 lies on flexible symbols in slot
    // 0 and keeps its colour.
    Press(planner->findChild<QSpinBox*>("txtPattern1DlSlots"), Qt::Key_Down, 7);
    Press(planner->findChild<QSpinBox*>("txtPattern1DlSymbols"), Qt::Key_Down, 6);
    Press(planner->findChild<QSpinBox*>("txtPattern1UlSlots"), Qt::Key_Up, 6);
    EXPECT_TRUE(Shown("lblStatus")
                    .contains("SS/PBCH block 4 (slot 2, symbols 2 to 5) falls on uplink symbols of "
                              "the TDD pattern"))
        << Shown("lblStatus").toStdString();
    // Index 4 is block 4 only because the bitmap was emptied above; 11110000 selects just blocks 0
    // to 3.
    const timing::BurstBlock block4 = planner->InTime().time->burst->blocks[4];
    EXPECT_EQ(Pixel(frame.BlockRect(0, block4).center()), QColor(255, 0, 0));
    EXPECT_EQ(Pixel(frame.BlockRect(0, block0).center()), QColor(255, 160, 0));
}

TEST_F(PlannerTimeTest, AnEutraTddAndAnFddCarrierHaveTheirFrames) {
    Enter("B40", 0, "20", "38950");
    // The reference is held through the edits below, so the later descriptions also show that the
    // same picture follows a change of band and of radio technology.
    const FramePicture& frame = planner->Frame();
    EXPECT_EQ(frame.Description(), "20 ms, 20 subframes: DSUDDDSUDD repeated");
    // The special subframe is counted in 14 symbols like an NR slot: 10 + 2 + 2.
    EXPECT_EQ(frame.SlotText(1), "subframe 1, mixed: 10 downlink, 2 flexible, 2 uplink symbols");
    auto* assignment = planner->findChild<QComboBox*>("cboSubframeAssignment");
    assignment->setFocus();
    QTest::keyClick(assignment, Qt::Key_Up);  // sa1
    EXPECT_EQ(frame.Description(), "20 ms, 20 subframes: DSUUDDSUUD repeated");
    Enter("B3", 0, "20", "1575");
    EXPECT_EQ(frame.Description(), "20 ms, 20 subframes: every subframe downlink");
    // At 15 kHz a slot lasts 1 ms, so the same 20 ms holds 20 slots, not the 40 seen at 30 kHz.
    Enter("n1", 15, "20", "428000");
    EXPECT_TRUE(frame.Description().startsWith(
        "20 ms, 20 slots at 15 kHz: every slot downlink; block 0 at slot 0 symbol 2"))
        << frame.Description().toStdString();
}

// The RRC names Copy configuration writes, read back into the command
// line's check form: the block's values are consistent with the carrier.
TEST_F(PlannerTimeTest, CopyConfigurationReadsBackAsConsistent) {
    Enter("n78", 30, "100", "636666");
    TypeInto(Field("txtSsbPositions"), "11110000");
    TypeInto(Field("txtSearchSpaceZero"), "4");
    ssb->setFocus();
    // Moves off the block selected by default, so the copied values must follow the selection.
    Press(ssb, Qt::Key_Down, 3);
    QTest::mouseClick(planner->findChild<QPushButton*>("cmdCopy"), Qt::LeftButton);
    QMap<QString, QString> lines;
    for (const QString& line : QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts)) {
        // Splits at the first colon and space, so a value may contain more of them. A position of
        // 0 would mean an empty name and -1 no separator, and both stop the test.
        const qsizetype colon = line.indexOf(": ");
        ASSERT_GT(colon, 0) << line.toStdString();
        lines[line.left(colon)] = line.mid(colon + 2);
    }
    const QString tdd = "tdd-UL-DL-ConfigurationCommon.";
    EXPECT_EQ(lines[tdd + "referenceSubcarrierSpacing"], "kHz30");
    EXPECT_EQ(lines[tdd + "pattern1.dl-UL-TransmissionPeriodicity"], "ms5");
    EXPECT_EQ(lines["ssb-PositionsInBurst.mediumBitmap"], "11110000");
    EXPECT_EQ(lines["ssb-periodicityServingCell"], "ms20");
    EXPECT_EQ(lines["pdcch-ConfigSIB1.searchSpaceZero"], "4");
    EXPECT_EQ(lines["pdcch-ConfigSIB1.controlResourceSetZero"], lines["controlResourceSetZero"]);
    // Drops the two letters of the unit; the spacing further down is written like "kHz30" and so
    // loses three characters.
    const auto ms = [](const QString& v) { return v.mid(2).toStdString(); };  // "ms5" -> "5"
    const auto n = [&](const QString& name) {
        return lines[tdd + "pattern1." + name].toStdString();
    };
    // The order matters below, where args[15] is read as the value after --coreset0.
    std::vector<std::string> args{"carrier",
                                  "n78",
                                  "--scs",
                                  lines["subcarrierSpacing"].mid(3).toStdString(),
                                  "--point-a",
                                  lines["absoluteFrequencyPointA"].toStdString(),
                                  "--nrb",
                                  lines["carrierBandwidth"].toStdString(),
                                  "--ssb-arfcn",
                                  lines["absoluteFrequencySSB"].toStdString(),
                                  "--offset-to-point-a",
                                  lines["offsetToPointA"].toStdString(),
                                  "--kssb",
                                  lines["k_SSB"].toStdString(),
                                  "--coreset0",
                                  lines["pdcch-ConfigSIB1.controlResourceSetZero"].toStdString(),
                                  "--search-space0",
                                  lines["pdcch-ConfigSIB1.searchSpaceZero"].toStdString(),
                                  "--ssb-positions",
                                  lines["ssb-PositionsInBurst.mediumBitmap"].toStdString(),
                                  "--ssb-period",
                                  ms(lines["ssb-periodicityServingCell"]),
                                  "--period",
                                  ms(lines[tdd + "pattern1.dl-UL-TransmissionPeriodicity"]),
                                  "--dl-slots",
                                  n("nrofDownlinkSlots"),
                                  "--dl-symbols",
                                  n("nrofDownlinkSymbols"),
                                  "--ul-slots",
                                  n("nrofUplinkSlots"),
                                  "--ul-symbols",
                                  n("nrofUplinkSymbols")};
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunCli(args, out, err), 0) << err.str();
    // An inconsistent value is reported with the value wanted, so the word must be absent from the
    // whole answer.
    EXPECT_EQ(out.str().find("want"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("coreset0 " + args[15] + ": consistent"), std::string::npos)
        << out.str();
    // And as they are, by check.
    std::istringstream copied(QApplication::clipboard()->text().toStdString());
    // This form of RunCli also takes an input stream, which the "-" argument reads. The clipboard
    // still holds the text copied above, complete and not picked apart into options.
    std::ostringstream checked, why;
    EXPECT_EQ(cli::RunCli({"check", "-"}, copied, checked, why), 0) << checked.str() << why.str();
    EXPECT_NE(checked.str().find("-, rrc: consistent"), std::string::npos) << checked.str();
    // The same plan as an OAI fragment and a srsRAN cell, chosen beside the button.
    auto* syntax = planner->findChild<QComboBox*>("cboCopySyntax");
    for (const auto& [steps, name] : {std::pair{1, "oai"}, std::pair{2, "srsran"}}) {
        // Home first, so the steps count from the first entry on both rounds: one Down for oai,
        // two for srsran.
        Press(syntax, Qt::Key_Home, 1);
        Press(syntax, Qt::Key_Down, steps);
        QTest::mouseClick(planner->findChild<QPushButton*>("cmdCopy"), Qt::LeftButton);
        std::istringstream text(QApplication::clipboard()->text().toStdString());
        std::ostringstream said, faults;
        EXPECT_EQ(cli::RunCli({"check", "-", "--syntax", name}, text, said, faults), 0)
            << name << "\n"
            << QApplication::clipboard()->text().toStdString() << said.str() << faults.str();
    }
}

TEST_F(PlannerTimeTest, RemembersTheWayTheValuesAndTheFrameAcrossRuns) {
    Enter("n78", 30, "100", "636666");
    ChooseWay(1);
    TypeInto(Field("txtPointA"), "633390");
    TypeInto(Field("txtNrb"), "273");
    TypeInto(Field("txtSsb"), "635040");
    TypeInto(Field("txtPdcchConfigSib1"), "164");
    Press(planner->findChild<QSpinBox*>("txtPattern1UlSlots"), Qt::Key_Up, 1);
    // Taken before closing, as the reference for the reopened window; it covers the whole answer,
    // including values not compared one by one.
    const std::string json = planner->Json().toStdString();
    planner->close();
    // Lets the close finish before the menu opens the planner again.
    QApplication::processEvents();
    ChooseMenu({"Carrier Planner"});
    auto* again = window->CarrierPlanner();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Way(), planner::Way::RrcValues);
    EXPECT_EQ(again->findChild<QLineEdit*>("txtPointA")->text(), "633390");
    // The default of 2 uplink slots plus the one Up press.
    EXPECT_EQ(again->findChild<QSpinBox*>("txtPattern1UlSlots")->value(), 3);
    EXPECT_EQ(again->findChild<QLineEdit*>("txtPdcchConfigSib1")->text(), "164");
    // The verdict beside the block's value stands from the first paint.
    const auto* verdict = again->findChild<QLabel*>("lblSsbVerdict");
    EXPECT_EQ(verdict->text(), "consistent");
    // Asks whether the label would show within its window, which does not depend on the window
    // itself being on screen yet.
    EXPECT_TRUE(verdict->isVisibleTo(again));
    EXPECT_EQ(again->Json().toStdString(), json);
}

}  // namespace
}  // namespace tessmark::ui::testing
