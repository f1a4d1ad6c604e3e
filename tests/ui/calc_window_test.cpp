// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven with real clicks and keys.
#include <QClipboard>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionSlider>

#include "tests/ui/gui_fixture.h"
#include "ui/twips.h"
#include "version.h"

namespace tessmark::ui::testing {
namespace {

// Drives the main window through formats, bands, channel boxes and scroll bars, then reads the
// outcome from the widgets and from the calculator's state. A format choice restarts on that
// format's first band and channel, and a committed, stepped or scrolled channel flows on to the
// readouts, the other box and the spectrum drawing. The tests lean on the start state checked
// first, P-GSM 900 on channel 1. `beeps` adds up within a test, so later checks expect the running
// total.
TEST_F(GuiTest, StartsOnPGsm900ChannelOne) {
    EXPECT_EQ(window->windowTitle(), QString("Tessmark  v") + kTessmarkVersion);
    EXPECT_EQ(window->Ver, kTessmarkVersion);
    EXPECT_EQ(window->Ver_Date, kTessmarkReleaseMonth);
    EXPECT_TRUE(Find<QRadioButton>("optFormat(1)")->isChecked());
    const char* gsm[] = {"P-GSM 900", "E-GSM 900", "DCS 1800", "GSM 850", "PCS 1900",
                         "R-GSM 900", "GSM 750",   "GSM 450",  "GSM 480"};
    for (int i = 0; i < 12; ++i) {
        auto* option = Find<QRadioButton>(QString("optBand(%1)").arg(i));
        EXPECT_EQ(option->isVisible(), i < 9) << i;
        if (i < 9) {
            EXPECT_EQ(option->text(), gsm[i]);
        }
    }
    EXPECT_TRUE(Find<QRadioButton>("optBand(0)")->isChecked());
    for (const char* hidden :
         {"scrBand", "lblBand", "lblMinBand", "lblMaxBand", "txtULChan", "lblDL", "lblUL"}) {
        EXPECT_FALSE(Find(hidden)->isVisible()) << hidden;
    }
    EXPECT_EQ(Find<QGroupBox>("frmChannel")->title(), "Channel (valid chan: 1-124)");
    EXPECT_EQ(Text("lblFwdFreq"), Dec("935.20"));
    EXPECT_EQ(Text("lblRevFreq"), Dec("890.20"));
    EXPECT_EQ(Text("lblChSpc"), "Channel spacing: 200 KHz");
    EXPECT_EQ(Text("lblDownlink"), "Base TX (Fwd/DL)");
    EXPECT_EQ(Box("txtChan")->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), Box("txtChan"));
    EXPECT_EQ(Box("txtChan")->selectedText(), "1");
    EXPECT_EQ(Find("client")->size(), QSize(544, 454));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

// The window starts on format 1, so that case stands last, where it is a real change from format
// 4. Placed first, it would pass even if the choice did nothing.
TEST_F(GuiTest, EachFormatChoiceShowsItsFirstBand) {
    struct Case {
        int format;
        int visibleOptions;  // -1: the band scroll bar instead
        const char* band;
        const char* channel;
        const char* downlink;
        const char* spacing;
        const char* maxBand;
    } const cases[] = {
        {0, 8, "Cell 800", "991", "869.04", "Channel spacing: 30 KHz", nullptr},
        {2, -1, "3GPP Band 1", "10562", "2112.40", "Channel spacing: 200 KHz", "14"},
        {3, 2, "Cell 800 (IS-136/AMPS)", "991", "869.04", "Channel spacing: 30 KHz", nullptr},
        {4, -1, "LTE Band 1", "0", "2110.00", "Channel spacing: 100 KHz", "40"},
        {1, 9, "P-GSM 900", "1", "935.20", "Channel spacing: 200 KHz", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        ChooseFormat(c.format);
        EXPECT_EQ(window->Calc().State().BandName, c.band);
        EXPECT_EQ(Box("txtChan")->text(), c.channel);
        EXPECT_EQ(Text("lblFwdFreq"), Dec(c.downlink));
        EXPECT_EQ(Text("lblChSpc"), c.spacing);
        // With -1 as the option count, `i < c.visibleOptions` is false for each index, so the same
        // loop demands that no band option is visible.
        const bool numbered = c.visibleOptions < 0;
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(Find(QString("optBand(%1)").arg(i))->isVisible(), i < c.visibleOptions);
        }
        for (const char* w : {"scrBand", "lblBand", "lblMinBand", "lblMaxBand", "txtULChan"}) {
            EXPECT_EQ(Find(w)->isVisible(), numbered) << w;
        }
        // `maxBand` is null for the formats with options and may be read only inside this branch.
        if (numbered) {
            EXPECT_EQ(Text("lblMaxBand"), c.maxBand);
            EXPECT_EQ(Text("lblBand"), "1");
            EXPECT_EQ(Find<QScrollBar>("scrBand")->value(), 1);
        }
    }
}

// Option 3 exists under CDMA as well, since that format shows eight options. Carrying the index
// over from GSM 850 would select another band instead of the first one.
TEST_F(GuiTest, ChoosingCdmaFromGsm850SelectsCell800) {
    ChooseBand("GSM 850");
    ChooseFormat(0);
    EXPECT_TRUE(Find<QRadioButton>("optBand(0)")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>("optBand(3)")->isChecked());
    EXPECT_EQ(Box("txtChan")->text(), "991");
    EXPECT_EQ(Text("lblRevFreq"), Dec("824.04"));
}

TEST_F(GuiTest, BandScrollBarNamesTheLteBands) {
    ChooseFormat(4);
    auto* scr = Find<QScrollBar>("scrBand");
    // The scroll bar counts positions, not band numbers. Bands 1-14, 17-21 and 33-40 make 14 + 5 +
    // 8 = 27 positions, so position 15 is band 17 and position 20 is band 33.
    EXPECT_EQ(scr->maximum(), 27);
    struct Case {
        int position;
        const char* number;
        const char* valid;
    } const cases[] = {{14, "14", "DL: 5280-5379; UL: 23280-23379"},
                       {15, "17", "DL: 5730-5849; UL: 23730-23849"},
                       {19, "21", "DL: 7050-7199; UL: 25050-25199"},
                       {20, "33", "TDD: 36000-36199"},
                       {27, "40", "TDD: 38650-39649"}};
    for (const Case& c : cases) {
        // Each position differs from the one before, so valueChanged fires and the window has
        // recalculated by the time setValue returns.
        scr->setValue(c.position);
        EXPECT_EQ(Text("lblBand"), c.number);
        EXPECT_EQ(window->Calc().State().BandName, std::string("LTE Band ") + c.number);
        EXPECT_EQ(Find<QGroupBox>("frmChannel")->title(),
                  QString("Channel (valid chan: %1)").arg(c.valid));
    }
    // Clicking the scroll bar's right arrow steps one band.
    scr->setValue(19);
    // Four pixels from the right edge lies on the arrow. The step from position 19 to 20 crosses
    // the gap from band 21 to band 33.
    QTest::mouseClick(scr, Qt::LeftButton, {}, QPoint(scr->width() - 4, scr->height() / 2));
    EXPECT_EQ(Text("lblBand"), "33");
}

TEST_F(GuiTest, SwitchingNumberedFormatsRestartsOnBandOne) {
    // Position 9 is valid in both formats, so a kept position would show up as LTE Band 9.
    ChooseBand("3GPP Band 9");
    ChooseFormat(4);
    EXPECT_EQ(Text("lblBand"), "1");
    EXPECT_EQ(Text("lblMaxBand"), "40");
    EXPECT_EQ(window->Calc().State().BandName, "LTE Band 1");
    ChooseBand("LTE Band 33");  // position 20, above the 3GPP maximum
    // Lowering the maximum to 14 makes the scroll bar clamp its value of 20 by itself. The band
    // must still be 1 and not 14, where the clamp alone would leave it.
    ChooseFormat(2);
    EXPECT_EQ(window->Calc().State().BandName, "3GPP Band 1");
    EXPECT_EQ(Find<QScrollBar>("scrBand")->maximum(), 14);
    EXPECT_EQ(Box("txtChan")->text(), "10562");
}

TEST_F(GuiTest, TypedAndSteppedChannels) {
    // Channel 7 lies six steps of 200 KHz above channel 1: 935.20 + 6 * 0.2 = 936.40.
    Commit("txtChan", "7");
    EXPECT_EQ(Text("lblFwdFreq"), Dec("936.40"));
    Key("txtChan", '+');
    EXPECT_EQ(Box("txtChan")->text(), "8");
    EXPECT_EQ(Text("lblFwdFreq"), Dec("936.60"));
    // `=` steps up as `+` does, and the jump keys below are tried in both cases of their letters.
    Key("txtChan", '=');
    EXPECT_EQ(Box("txtChan")->text(), "9");
    Key("txtChan", '-');
    EXPECT_EQ(Box("txtChan")->text(), "8");
    Key("txtChan", 't');
    EXPECT_EQ(Box("txtChan")->text(), "124");
    Key("txtChan", 'B');
    EXPECT_EQ(Box("txtChan")->text(), "1");
    EXPECT_EQ(Find<QScrollBar>("sbFreq")->value(), 0);
    // Every step and jump so far stayed inside the list, so none of them may have beeped.
    EXPECT_EQ(beeps, 0);

    // This list runs from 975 to 1023 and goes on with 0 to 124. Stepping follows the list and not
    // the number, so 1023 is followed by 0, and the bottom is 975 although 0 is the smaller
    // number.
    ChooseBand("E-GSM 900");
    Commit("txtChan", "1023");
    Key("txtChan", '+');
    EXPECT_EQ(Box("txtChan")->text(), "0");
    EXPECT_EQ(Text("lblFwdFreq"), Dec("935.00"));
    Key("txtChan", 'b');
    EXPECT_EQ(Box("txtChan")->text(), "975");  // the list's first entry
    Key("txtChan", 'T');
    EXPECT_EQ(Box("txtChan")->text(), "124");
}

TEST_F(GuiTest, StepsBeyondTheListEndsOnlyBeep) {
    const QString before = Text("lblFwdFreq");
    // Channel 1 is the first entry, so a step down has nowhere to go: one beep, with box and
    // readout as they were.
    Key("txtChan", '-');
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Box("txtChan")->text(), "1");
    EXPECT_EQ(Text("lblFwdFreq"), before);
    // The jump to the top does not beep itself. The second beep comes from the step past 124.
    Key("txtChan", 'T');
    Key("txtChan", '+');
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(Box("txtChan")->text(), "124");
}

TEST_F(GuiTest, ChannelScrollBarRecalculatesAtEveryPosition) {
    ChooseBand("TACS (Japan)");
    auto* sb = Find<QScrollBar>("sbFreq");
    EXPECT_EQ(sb->maximum(), 1596);
    // A click on the right arrow moves one position, from the first channel, 1041, to 1042.
    QTest::mouseClick(sb, Qt::LeftButton, {}, QPoint(sb->width() - 4, sb->height() / 2));
    EXPECT_EQ(Box("txtChan")->text(), "1042");
    EXPECT_EQ(Text("lblFwdFreq"), Dec("832.0250"));
    sb->setValue(159);  // the first entry after 1199
    // Position 158 holds 1199 and the list has no 1200. A channel worked out as 1041 + 159 would
    // be wrong, so it has to be looked up by position.
    EXPECT_EQ(Box("txtChan")->text(), "1201");
}

// A real drag of the thumb: every position passed is calculated and shown.
TEST_F(GuiTest, DraggingTheChannelThumbRecalculatesOnTheWay) {
    ChooseBand("GSM 450");  // 35 channels: a wide thumb track per channel
    auto* sb = Find<QScrollBar>("sbFreq");
    // The style places the thumb from this option, so range, position and steps must match the
    // scroll bar's own. With other values the press could land beside the thumb and page instead
    // of dragging.
    QStyleOptionSlider option;
    option.initFrom(sb);
    option.orientation = Qt::Horizontal;
    option.minimum = sb->minimum();
    option.maximum = sb->maximum();
    option.sliderPosition = sb->sliderPosition();
    option.sliderValue = sb->value();
    option.singleStep = sb->singleStep();
    option.pageStep = sb->pageStep();
    const QRect thumb =
        sb->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, sb);
    // Connected after the window's own handler: sees each position's result.
    std::vector<std::pair<int, QString>> shown;
    QObject::connect(sb, &QScrollBar::valueChanged,
                     [&](int position) { shown.emplace_back(position, Box("txtChan")->text()); });
    QPoint at = thumb.center();
    QTest::mousePress(sb, Qt::LeftButton, {}, at);
    // Twelve small moves cover 96 pixels. One long jump would skip the positions between and could
    // not show that they are calculated on the way.
    for (int i = 0; i < 12; ++i) {
        at += QPoint(8, 0);
        QTest::mouseMove(sb, at);
    }
    QTest::mouseRelease(sb, Qt::LeftButton, {}, at);
    // Fewer than three positions would make the order check below nearly empty.
    ASSERT_GE(shown.size(), 3u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Channels of this band are consecutive from 259 at position 0, so position 5 must show
        // 264. A box updated only on release would still hold an older channel here.
        EXPECT_EQ(shown[i].second, QString::number(259 + shown[i].first)) << i;
        if (i > 0) {
            // The drag goes right only, so a repeated or falling position would mean a stray
            // notification.
            EXPECT_GT(shown[i].first, shown[i - 1].first);
        }
    }
    // Releasing the button must leave the box on the channel of the thumb's last position.
    EXPECT_EQ(Box("txtChan")->text().toInt(), 259 + sb->value());
}

TEST_F(GuiTest, InvalidChannelWarnsAndRestores) {
    Commit("txtChan", "7");
    const QString downlink = Text("lblFwdFreq");
    // The commit is passed as a callable because the warning appears while it is still running.
    // The result lists the message boxes raised on the way.
    const auto shown = AnswerMessages([this] { Commit("txtChan", "0"); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Invalid Channel");
    EXPECT_EQ(shown[0].text, "Please enter valid channel");
    EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Box("txtChan")->text(), "7");
    // The restored channel comes back selected, so the next typed digit replaces it.
    EXPECT_EQ(Box("txtChan")->selectedText(), "7");
    EXPECT_EQ(Text("lblFwdFreq"), downlink);
    // Channel 7 sits at position 6, as the list starts with channel 1 at position 0.
    EXPECT_EQ(Find<QScrollBar>("sbFreq")->value(), 6);
}

TEST_F(GuiTest, EmptyBoxOnEnterGetsTheChannelBack) {
    Commit("txtChan", "7");
    // One backspace empties the box whether or not its single digit is selected.
    Key("txtChan", '\b');
    ASSERT_EQ(Box("txtChan")->text(), "");
    QTest::keyClick(Box("txtChan"), Qt::Key_Return);
    EXPECT_EQ(Box("txtChan")->text(), "7");
}

TEST_F(GuiTest, BoxesTakeOnlyDigitsAndBackspaceFromTheKeyboard) {
    QLineEdit* box = Box("txtChan");
    box->clear();
    // Letters, the blank, the point and the comma are dropped one by one, and the digits around
    // them still join to 1234.
    QTest::keyClicks(box, "1a2 .x3,4");
    EXPECT_EQ(box->text(), "1234");
    QTest::keyClicks(box, "5678");  // the seventh and eighth digit are refused
    EXPECT_EQ(box->text(), "123456");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "12345");
    // Home and Delete pass the key filter too, so editing is not limited to the end: 12345 loses
    // its first digit.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), "2345");
}

// Ctrl+V and Shift+Insert paste what typing would let in: the digits, at
// the cursor, up to the box's six.
TEST_F(GuiTest, PasteKeysTakeTheDigitsTypingWouldTake) {
    // `before` and `cursor` set up the box, and `after` is its text once `clip` is pasted. In the
    // second case `9a-9` is reduced to 99 and lands between 1 and 2, giving 1992. In the third
    // only one place is free, so just the 9 of 987 goes in.
    struct Case {
        const char* before;
        int cursor;
        const char* clip;
        Qt::Key key;
        Qt::KeyboardModifier modifier;
        const char* after;
    } const cases[] = {
        {"", 0, "936", Qt::Key_V, Qt::ControlModifier, "936"},
        {"12", 1, "9a-9", Qt::Key_Insert, Qt::ShiftModifier, "1992"},
        {"12345", 5, "987", Qt::Key_V, Qt::ControlModifier, "123459"},
        {"123456", 6, "7", Qt::Key_Insert, Qt::ShiftModifier, "123456"},
        {"7", 1, "\xd9\xa5 x", Qt::Key_V, Qt::ControlModifier, "7"},  // an Arabic-Indic five
    };
    QLineEdit* box = Box("txtChan");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        box->setText(c.before);
        // setText puts the cursor at the end, so the position must be set after it.
        box->setCursorPosition(c.cursor);
        QApplication::clipboard()->setText(QString::fromUtf8(c.clip));
        QTest::keyClick(box, c.key, c.modifier);
        EXPECT_EQ(box->text(), c.after);
    }
    // A pasted channel is committed with Enter like a typed one.
    box->setText("");
    // Pasting alone fills the box. The readout changes only with Enter.
    QApplication::clipboard()->setText("7");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Text("lblFwdFreq"), Dec("936.40"));
}

// These texts reach the box whole or in part by a route without key events, so it is the check on
// Enter that must refuse them. A leading blank is enough for refusal even though 7 itself is a
// channel.
TEST_F(GuiTest, PastedTextThatIsNoChannelIsRefused) {
    for (const char* pasted : {"12a", "-5", "9999999999999", " 7", "\xd9\xa5"}) {
        SCOPED_TRACE(pasted);
        QLineEdit* box = Box("txtChan");
        // Commits channel 7 anew in each round, so there is a known channel to come back to.
        Commit("txtChan", "7");
        QApplication::clipboard()->setText(QString::fromUtf8(pasted));
        // With the old text selected, the paste replaces it instead of joining it.
        box->selectAll();
        box->paste();  // what the context menu's Paste does
        const auto shown = AnswerMessages([&] { QTest::keyClick(box, Qt::Key_Return); });
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(box->text(), "7");
        EXPECT_EQ(Text("lblFwdFreq"), Dec("936.40"));
    }
}

TEST_F(GuiTest, UplinkBoxOf3gpp) {
    ChooseBand("3GPP Band 1");
    // Clicking the box makes the uplink active, which the state shows as ULActive 1. The channel
    // comes up selected for overtyping.
    ClickBox("txtULChan");
    EXPECT_EQ(window->Calc().State().ULActive, 1);
    EXPECT_EQ(Box("txtULChan")->selectedText(), "9612");
    // The pair keeps its distance: 9888 + 950 = 10838 for the channels and 1977.60 + 190 = 2167.60
    // for the frequencies.
    Commit("txtULChan", "9888");
    EXPECT_EQ(Box("txtChan")->text(), "10838");
    EXPECT_EQ(Text("lblFwdFreq"), Dec("2167.60"));
    EXPECT_EQ(Text("lblRevFreq"), Dec("1977.60"));
    EXPECT_EQ(QApplication::focusWidget(), Box("txtULChan"));
    // 10562 is valid in the downlink list, so this shows that the uplink box is checked against
    // its own list alone.
    const auto shown = AnswerMessages([this] { Commit("txtULChan", "10562"); });
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(Box("txtULChan")->text(), "9888");
    // The step keys step the uplink list; the downlink box follows.
    Key("txtULChan", '-');
    EXPECT_EQ(Box("txtULChan")->text(), "9887");
    EXPECT_EQ(Box("txtChan")->text(), "10837");
    // Tab into the other box does not change the active box.
    QTest::keyClick(Box("txtULChan"), Qt::Key_Backtab, Qt::ShiftModifier);
    Key("txtChan", '-');
    EXPECT_EQ(Box("txtULChan")->text(), "9886");
}

TEST_F(GuiTest, UplinkBoxStaysActiveFrom3gppToLteOnly) {
    ChooseBand("3GPP Band 5");
    ClickBox("txtULChan");
    // Both formats have an uplink box, so the active side survives the change, while the channel
    // restarts on the first uplink of LTE Band 1.
    ChooseFormat(4);
    EXPECT_EQ(window->Calc().State().ULActive, 1);
    EXPECT_EQ(QApplication::focusWidget(), Box("txtULChan"));
    EXPECT_EQ(Box("txtULChan")->text(), "18000");
    // GSM hides the uplink box. Activity and focus must both return to the downlink box, or keys
    // would go to a box that is not shown.
    ChooseFormat(1);
    EXPECT_EQ(window->Calc().State().ULActive, 0);
    EXPECT_EQ(QApplication::focusWidget(), Box("txtChan"));
}

TEST_F(GuiTest, TddBandShowsOneFrequency) {
    ChooseBand("LTE Band 38");
    EXPECT_EQ(Text("lblDownlink"), "TDD Freq");
    EXPECT_FALSE(Label("lblUplink")->isVisible());
    EXPECT_FALSE(Label("lblRevFreq")->isVisible());
    // The hidden uplink label still gets its text, so the frequency can be read although the
    // window does not show it.
    EXPECT_EQ(Text("lblRevFreq"), Dec("2570.00"));
    EXPECT_EQ(Text("lblFDD"), "TDD");
    // Going back to a paired band has to undo the TDD changes, both the caption and the hidden
    // label.
    ChooseBand("LTE Band 7");
    EXPECT_EQ(Text("lblDownlink"), "Base TX (Fwd/DL)");
    EXPECT_TRUE(Label("lblRevFreq")->isVisible());
}

TEST_F(GuiTest, ReadoutDecimalsPerBand) {
    // The number of decimals belongs to the band: four for TACS, three for NMT450 and Sec. 800,
    // two for PCS 1900. Trailing zeros stay, as in 851.000.
    struct Case {
        const char* band;
        const char* channel;
        const char* downlink;
    } const cases[] = {{"TACS (Japan)", "1", "860.0125"},
                       {"NMT450", "539", "421.675"},
                       {"Sec. 800", "0", "851.000"},
                       {"PCS 1900 (IS-136 only)", "1998", "1989.96"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        ChooseBand(c.band);
        Commit("txtChan", c.channel);
        EXPECT_EQ(Text("lblFwdFreq"), Dec(c.downlink));
    }
}

// The worked example: "P-GSM 900" channel 1 on the 0 to 3000 MHz scale.
TEST_F(GuiTest, SpectrumPlacesBandAndCarriers) {
    auto* subBand = Find<ShapeWidget>("shpSubBand");
    // A frequency goes onto the scale at 2.285 twips per MHz after an offset of 240. The bar sits
    // another 15 twips, one pixel, further right: 2034.107 + 240 + 15 = 2289.107.
    EXPECT_NEAR(subBand->LeftTwips(), 890.2 * 2.285 + 240 + 15, 1e-6);
    EXPECT_NEAR(subBand->WidthTwips(), (959.8 - 890.2) * 2.285, 1e-6);
    EXPECT_EQ(subBand->x(), Px(2274.107 + 15));
    // The edge line takes the offset of 240 without the extra 15: 959.8 * 2.285 + 240 = 2433.143.
    EXPECT_NEAR(Find<LineWidget>("lineFStop")->X1(), 2433.143, 1e-3);
    auto* fwd = Find<LineWidget>("lineFwd2");
    auto* rev = Find<LineWidget>("lineRev2");
    // The carriers use a second scale, where the band alone fills 6015 twips from 600 on. The
    // downlink lies 45 of 69.6 MHz into the band: 45 / 69.6 * 6015 + 600 is about 4489. The uplink
    // is the band start itself and so stands at 600.
    EXPECT_NEAR(fwd->X1(), 4489.0, 1.0);
    EXPECT_EQ(fwd->X1(), fwd->X2());
    EXPECT_NEAR(rev->X1(), 600.0, 1e-6);
    EXPECT_EQ(Find<LineWidget>("lineFDD")->X1(), fwd->X1());
    EXPECT_EQ(Find<LineWidget>("lineFDD")->X2(), rev->X1());
    // Pixels within one of the computed place, in the frame's coordinates.
    EXPECT_NEAR(fwd->geometry().center().x(), 4489.0 / 15, 1.5);
    QLabel* fdd = Label("lblFDD");
    EXPECT_EQ(fdd->text(), " 45 MHz ");
    // The duplex label is centred between the two carriers, at about 2544.5 twips or 169.6 pixels.
    EXPECT_NEAR(fdd->x() + fdd->width() / 2.0, (4489.0 + 600.0) / 2 / 15, 1.0);
    EXPECT_EQ(fdd->y(), Px(1080 + 30));
    EXPECT_EQ(fdd->font().pointSizeF(), 8.0);
    // The scale marks use the first formula: 1000 * 2.285 + 240 = 2525 and 2000 * 2.285 + 240 =
    // 4810.
    EXPECT_NEAR(Find<LineWidget>("Line4")->X1(), 2525, 1e-9);
    EXPECT_NEAR(Find<LineWidget>("Line3")->X1(), 4810, 1e-9);
    QLabel* oneGhz = Label("lblF1GHz");
    EXPECT_NEAR(oneGhz->x() + oneGhz->width() / 2.0, 2525.0 / 15, 1.0);
    EXPECT_EQ(Text("lblBandStart"), Dec("890.2"));
    EXPECT_EQ(Text("lblBandStop"), Dec("959.8"));
}

TEST_F(GuiTest, SpectrumDuplexLabelOfNmtAndUplinkAbove) {
    ChooseBand("NMT450");
    QLabel* fdd = Label("lblFDD");
    EXPECT_EQ(fdd->text(), " 10 MHz ");
    // The smaller font goes with a lower place, 60 twips below 1080 instead of 30. The checks
    // after the next band choice cover text and carriers only.
    EXPECT_EQ(fdd->font().pointSizeF(), 6.0);
    EXPECT_EQ(fdd->y(), Px(1080 + 60));
    ChooseBand("GSM 750");
    // The uplink lies above the downlink here, yet the distance is shown without a sign.
    EXPECT_EQ(fdd->text(), " 30 MHz ");
    EXPECT_GT(Find<LineWidget>("lineRev2")->X1(), Find<LineWidget>("lineFwd2")->X1());
    // The first channel of GSM 750 is the band's lowest carrier: the green
    // marker stands at the band bar's left end.
    EXPECT_NEAR(Find<LineWidget>("lineFwd2")->X1(), 600.0, 1e-6);
    ChooseBand("LTE Band 40");
    EXPECT_EQ(fdd->text(), "TDD");
    // With one carrier there is no gap to centre on, so the label takes the middle of the bar:
    // 6015 / 2 + 600 = 3607.5 twips.
    EXPECT_NEAR(fdd->x() + fdd->width() / 2.0, (6015.0 / 2 + 600) / 15, 1.0);
}

// No number anywhere carries a group separator, and the band edges read
// back in the user's locale.
TEST_F(GuiTest, NumbersFollowTheLocaleWithoutGroupSeparators) {
    // Frequencies and channels of this band have four or more digits before the decimals, which is
    // where a group separator would appear.
    ChooseBand("3GPP Band 1");
    EXPECT_EQ(Text("lblFwdFreq"), Dec("2112.40"));
    EXPECT_EQ(Text("lblBandStart"), Dec("1922.4"));
    EXPECT_EQ(Text("lblBandStop"), Dec("2167.6"));
    EXPECT_EQ(Box("txtChan")->text(), "10562");
    ChooseBand("TACS (Japan)");
    EXPECT_EQ(Text("lblChSpc"), "Channel spacing: " + Dec("12.5") + " KHz");
    // The edge has to come out as 832.0125 whatever the locale's separator is. Misread, it would
    // throw the bar far off its place.
    EXPECT_NEAR(Find<ShapeWidget>("shpSubBand")->LeftTwips(), 832.0125 * 2.285 + 255, 1e-6);
}

}  // namespace
}  // namespace tessmark::ui::testing
