// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded random walk over the real main window: clicks, key presses of
// every kind of character code, pastes and scroll bar moves, with the
// calculator's invariants checked against what the window shows after each
// event. TESSMARK_WALK_SEED, TESSMARK_WALK_EVENTS and TESSMARK_WALK_SECONDS
// change the walk; a failure prints the seed and the events that led to it.
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QTableView>
#include <deque>
#include <random>

#include "engine/common/number_text.h"
#include "tests/support/invariants.h"
#include "tests/ui/gui_fixture.h"
#include "ui/carrier_finder_window.h"
#include "ui/carrier_planner_window.h"

namespace tessmark::ui::testing {
namespace {

using tessmark::testing::Shown;

// Drives the real main window and two tool windows with seeded random input and checks after each
// event that what they show agrees with the engine. In the main walk Step performs one event and
// describes it, WhatTheWindowShows reads the widgets back, and the test hands that snapshot with
// the calculator's state to the invariant checks. The flags in edited link the two halves: events
// set them, the snapshot clears them. The finder and planner walks keep no such record; they
// rebuild the inputs from the controls, ask the engine again and compare the tables. An
// environment value that is unset or no integer gives way to the fallback here.
int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// Holds the generator and the history that Step, Key and WhatTheWindowShows share. All random
// choices come from rng in call order, so adding, removing or reordering a Pick changes the walk
// that a given seed produces.
class RandomWalk : public GuiTest {
  protected:
    // Default-constructed here; the test seeds it before the first Step, so a draw made earlier
    // would not follow the chosen seed.
    std::mt19937 rng;
    std::deque<std::string> recent;   // the last events, for the failure message
    // Indexed by box: 0 is txtChan, 1 is txtULChan. Paste and Key set a flag, and
    // WhatTheWindowShows clears it once the box again shows the state's last channel.
    bool edited[2] = {false, false};  // txtChan, txtULChan typed into since shown

    // Uniform over 0 to n - 1, both ends included: Pick(9) gives 0 to 8. n must be at least 1,
    // since the distribution needs its lower bound not above its upper one.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // The uplink box is a candidate only while visible, and then gets half the picks. The coin is
    // not drawn while it is hidden, so the number of draws depends on what the window shows.
    QLineEdit* RandomBox() {
        QLineEdit* ul = Box("txtULChan");
        return ul->isVisible() && Pick(2) == 1 ? ul : Box("txtChan");
    }

    void ClickAt(QWidget* w, QPoint p) { QTest::mouseClick(w, Qt::LeftButton, {}, p); }

    // Gives 0 to 8 characters, so an empty paste is possible. The pool repeats the ASCII digits
    // four times, 40 of its 50 characters, to keep many pastes close to a channel number; the rest
    // are signs, separators, letters, a non-ASCII digit, an accented letter and a tab.
    QString RandomText() {
        static const QString pool = "0123456789012345678901234567890123456789 -+.,aB\u0665\u00e9\t";
        QString text;
        const int n = Pick(9);
        for (int i = 0; i < n; ++i) {
            text += pool[Pick(static_cast<int>(pool.size()))];
        }
        return text;
    }

    // One random event; returns its description.
    std::string Step() {
        // Nine equal shares: keys take three of them (4 to 6), and each other kind of event takes
        // one, with 8 falling to the default.
        switch (Pick(9)) {
            case 0: {
                const int i = Pick(5);
                ChooseFormat(i);
                return "click optFormat(" + std::to_string(i) + ")";
            }
            case 1: {
                const int i = Pick(12);
                auto* option = Find<QRadioButton>(QString("optBand(%1)").arg(i));
                // A hidden option can't be clicked by a user, so the event does nothing. It still
                // returns a description and counts as an event.
                if (!option->isVisible()) {
                    return "skip hidden optBand";
                }
                ClickOption(option->objectName());
                return "click optBand(" + std::to_string(i) + ")";
            }
            case 2: {
                auto* scr = Find<QScrollBar>("scrBand");
                if (!scr->isVisible()) {
                    return "skip hidden scrBand";
                }
                // A random x at mid-height can land on an arrow button, the groove or the thumb,
                // so one event kind covers the ways of clicking the bar.
                const int x = Pick(scr->width());
                ClickAt(scr, QPoint(x, scr->height() / 2));
                return "click scrBand at " + std::to_string(x);
            }
            case 3: {
                QLineEdit* box = RandomBox();
                ClickAt(box, box->rect().center());
                return "click " + box->objectName().toStdString();
            }
            case 4:
            case 5:
            case 6:
                return Key();
            case 7: {
                QLineEdit* box = RandomBox();
                const QString text = RandomText();
                QApplication::clipboard()->setText(text);
                // Half the pastes replace the whole text; the others go in at the cursor or over
                // whatever is selected.
                if (Pick(2) == 0) {
                    box->selectAll();
                }
                box->paste();
                // The comparison yields false or true, which index 0 or 1. The flag is set even if
                // the paste changed nothing; the next snapshot clears it again if the text matches
                // the state.
                edited[box->objectName() == "txtULChan"] = true;
                return "paste \"" + text.toStdString() + "\" into " +
                       box->objectName().toStdString();
            }
            default: {
                auto* sb = Find<QScrollBar>("sbFreq");
                if (Pick(2) == 0) {
                    const int x = Pick(sb->width());
                    ClickAt(sb, QPoint(x, sb->height() / 2));
                    return "click sbFreq at " + std::to_string(x);
                }
                // The + 1 makes the maximum itself reachable: with a maximum of 123, Pick(124)
                // gives 0 to 123.
                const int v = Pick(sb->maximum() + 1);
                sb->setValue(v);  // as a drag of the thumb does
                return "drag sbFreq to " + std::to_string(v);
            }
        }
    }

    // Sends one key click straight to a random channel box, whether or not it has the focus. The
    // switch fills either text, key or both; a later step derives the key code for plain printable
    // text.
    std::string Key() {
        QLineEdit* box = RandomBox();
        // 0 for txtChan and 1 for txtULChan, the index into edited.
        const int side = box->objectName() == "txtULChan";
        static const char common[] = "0123456789+=-BTbt";
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        QString text;
        switch (Pick(6)) {
            case 0:
            case 1:
                // sizeof counts the terminating zero, so 1 is taken off: the 17 characters have
                // indexes 0 to 16.
                text = QString(QChar(common[Pick(sizeof common - 1)]));
                break;
            case 2:
                key = Pick(2) ? Qt::Key_Return : Qt::Key_Backspace;
                // sendKeyEvent delivers the text it is given, so the control character belonging
                // to the key has to be supplied here.
                text = key == Qt::Key_Return ? "\r" : "\b";
                break;
            case 3:  // any character code, control characters included
                text = QString(QChar(static_cast<char16_t>(Pick(0x10000))));
                // Half of a surrogate pair is no character on its own, so such a code is replaced
                // with a plain question mark.
                if (text[0].isSurrogate()) {
                    text = "?";
                }
                break;
            case 4: {  // Ctrl+letter, Shift+Insert and the cursor keys
                const Qt::Key keys[] = {Qt::Key_V,      Qt::Key_C,    Qt::Key_X,
                                        Qt::Key_Z,      Qt::Key_A,    Qt::Key_Insert,
                                        Qt::Key_Delete, Qt::Key_Left, Qt::Key_End};
                key = keys[Pick(9)];
                // Insert gets Shift, the five letters get Ctrl, and Delete, Left and End go
                // unmodified. The text stays empty in this case, which the description below
                // relies on.
                mods = key == Qt::Key_Insert                  ? Qt::ShiftModifier
                       : key >= Qt::Key_A && key <= Qt::Key_Z ? Qt::ControlModifier
                                                              : Qt::NoModifier;
                break;
            }
            default:
                // Codes 0 to 31 only, because control characters would rarely come up among the
                // 65536 codes of case 3. They keep Key_unknown and are sent as text alone.
                text = QString(QChar(static_cast<char16_t>(Pick(32))));
                break;
        }
        // Qt's key codes for printable ASCII equal the upper-case character, so 'b' becomes 0x42,
        // which is Key_B, and '5' becomes 0x35, which is Key_5. Control and non-ASCII characters
        // stay Key_unknown.
        if (key == Qt::Key_unknown && text.size() == 1 && text[0].unicode() < 128 &&
            QChar(text[0]).isPrint()) {
            key = static_cast<Qt::Key>(text[0].toUpper().unicode());
        }
        const QString before = box->text();
        QTest::sendKeyEvent(QTest::Click, box, key, text, mods);
        // Only a real change of text counts as an edit, so cursor keys, copying and refused
        // characters leave the flag alone. A flag already set is not cleared here.
        if (box->text() != before) {
            edited[side] = true;
        }
        // A positive number is the character code and a negative one the key code of an event
        // without text: '5' is logged as 53, Ctrl+A as -65.
        return "key " +
               std::to_string(text.isEmpty() ? -static_cast<int>(key) : text[0].unicode()) +
               " in " + box->objectName().toStdString();
    }

    // Reads the widgets into the form the invariant checks take, and updates edited as it goes.
    // Call it once the event is over and before the checks, as they depend on boxesEdited to know
    // whether the boxes may differ from the state.
    Shown WhatTheWindowShows() {
        const CalcState& s = window->Calc().State();
        // The values are positional, so their order must follow the fields of Shown; several
        // neighbours are strings, and the compiler would not notice a swap.
        Shown shown{Box("txtChan")->text().toStdString(),
                    Box("txtULChan")->text().toStdString(),
                    Find<QScrollBar>("sbFreq")->value(),
                    Text("lblFwdFreq").toStdString(),
                    Text("lblRevFreq").toStdString(),
                    Text("lblChSpc").toStdString(),
                    Find<QGroupBox>("frmChannel")->title().toStdString(),
                    Text("lblBandStart").toStdString(),
                    Text("lblBandStop").toStdString(),
                    false};
        // A box typed or pasted into shows the user's text until the next
        // calculation or restore rewrites it.
        if (shown.dlBox == ChannelText(s.LastDLChan)) {
            edited[0] = false;
        }
        if (shown.ulBox == ChannelText(s.LastULChan)) {
            edited[1] = false;
        }
        // One flag covers both boxes: an unfinished edit in either marks the whole snapshot.
        shown.boxesEdited = edited[0] || edited[1];
        return shown;
    }
};

TEST_F(RandomWalk, InvariantsHoldAfterEveryEvent) {
    const int seed = EnvInt("TESSMARK_WALK_SEED", 20261222);
    const int maxEvents = EnvInt("TESSMARK_WALK_EVENTS", 10000);
    const int seconds = EnvInt("TESSMARK_WALK_SECONDS", 60);
    // The cast lets a negative seed through as a large unsigned value, so it still gives a
    // repeatable walk.
    rng.seed(static_cast<unsigned>(seed));
    QElapsedTimer clock;
    clock.start();
    const std::string sep = LocaleDecimalSeparator();
    int events = 0;
    int checks = 0;
    int warnings = 0;
    // Stops at whichever limit comes first. The clock is read between events, so an event under
    // way is always finished and checked.
    while (events < maxEvents && clock.elapsed() < seconds * 1000) {
        std::string event;
        // Step runs inside AnswerMessages so that message boxes raised by the event are dealt with
        // there; the size of what it returns is added to the warnings count.
        warnings += static_cast<int>(AnswerMessages([&] { event = Step(); }).size());
        ++events;
        recent.push_back(event);
        // Keeps the 12 latest events. The current one is already added, so it ends the trail a
        // failure prints.
        if (recent.size() > 12) {
            recent.pop_front();
        }
        const Shown shown = WhatTheWindowShows();
        auto problems = tessmark::testing::InvariantViolations(window->Calc().State(), shown, sep);
        const auto diff =
            tessmark::testing::DifferencesFromFreshRun(window->Calc().State(), shown, sep);
        // Differences go after the invariant violations, so problems.front() reports a broken
        // invariant first if both lists have entries.
        problems.insert(problems.end(), diff.begin(), diff.end());
        if (!problems.empty()) {
            std::string trail;
            for (const std::string& e : recent) {
                trail += "\n  " + e;
            }
            // FAIL returns from the test at once, so the summary line below is printed only for a
            // walk without problems.
            FAIL() << "seed " << seed << ", event " << events << ": " << problems.front()
                   << "\nlast events:" << trail;
        }
        // Two, one for each of the checking calls above.
        checks += 2;
    }
    std::printf(
        "random walk: seed %d, %d events, %d invariant checks passed, %d warnings "
        "answered, %.1f s\n",
        seed, events, checks, warnings, clock.elapsed() / 1000.0);
    // Guards against a walk that the time limit cut too short to mean much: at least 1000 events
    // must have run, or all of them if fewer were asked for.
    EXPECT_GE(events, std::min(maxEvents, 1000));
}

// The Carrier Finder under random typing, kinds, tolerances and catalogues:
// after every event its table holds exactly the finder's answer for what
// its controls show.
TEST_F(GuiTest, CarrierFinderRandomWalkTableAlwaysAnswersTheInput) {
    // An unset variable reads as 0 here, so the default seed is 7, not the main walk's. The offset
    // gives this walk another sequence than the planner's for the same variable. The event and
    // time variables have no effect on it.
    std::mt19937 rng(static_cast<unsigned>(qEnvironmentVariableIntValue("TESSMARK_WALK_SEED")) + 7);
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    ChooseMenu({"Carrier Finder"});
    QApplication::processEvents();
    CarrierFinderWindow* finder = window->CarrierFinder();
    ASSERT_NE(finder, nullptr);
    auto* query = finder->findChild<QLineEdit*>("txtQuery");
    auto* kind = finder->findChild<QComboBox*>("cboKind");
    auto* tolerance = finder->findChild<QDoubleSpinBox*>("txtTolerance");
    auto* tables = finder->findChild<QComboBox*>("cboTables");
    static const QString keys = "0123456789012345678901234567890123456789..,- x";
    const QString sep = QLocale().decimalPoint();
    for (int event = 0; event < 1500; ++event) {
        std::string what;
        // Values 5 to 11 fall to the default, so seven events in twelve type a single character
        // and let the query grow between the others.
        switch (pick(12)) {
            case 0:
                kind->setCurrentIndex(pick(kind->count()));
                what = "kind " + std::to_string(kind->currentIndex());
                break;
            case 1:
                tolerance->setValue(
                    std::vector<double>{0, 1, 12.5, 100, 5000}[static_cast<std::size_t>(pick(5))]);
                what = "tolerance";
                break;
            case 2:
                tables->setCurrentIndex(pick(3));
                what = "tables";
                break;
            case 3:
                QTest::keyClick(query, Qt::Key_Backspace);
                what = "backspace";
                break;
            case 4:
                query->clear();
                // Only the first value follows the locale's separator. The others with a decimal
                // keep the point, so a comma locale gets both spellings.
                QTest::keyClicks(query, std::vector<QString>{
                                            "1842" + sep + "5", "3489.42", "632628", "7711",
                                            "935.2", "869.07"}[static_cast<std::size_t>(pick(6))]);
                what = "typed a known value";
                break;
            default: {
                const QChar c = keys[pick(static_cast<int>(keys.size()))];
                QTest::keyClicks(query, QString(c));
                what = "typed '" + QString(c).toStdString() + "'";
            }
        }
        // Lets queued updates reach the table before it is compared.
        QApplication::processEvents();
        // Every argument is read back from its control instead of remembered from the event, since
        // a spin box may round or clamp what it was set to. The kind's index is used directly in
        // kNumberKinds, so the box and that array must keep the same order.
        const finder::Answer expected = finder::Ask(
            query->text().toStdString(), kNumberKinds[kind->currentIndex()], tolerance->value(),
            tables->currentIndex() == 1   ? Catalogues{true, false}
            : tables->currentIndex() == 2 ? Catalogues{false, true}
                                          : Catalogues{true, true},
            sep.toStdString());
        const auto expectedRows = finder::Results(expected, sep.toStdString());
        std::vector<finder::ResultRow> shown;
        for (int i = 0; i < finder->Model().rowCount(); ++i) {
            shown.push_back(finder->Model().ResultAt(i));
        }
        bool same =
            shown.size() == expectedRows.size() &&
            finder->findChild<QLabel*>("lblStatus")->text().toStdString() == expected.status;
        // The sizes were compared first and the loop stops at the first mismatch, so expectedRows
        // is not read past its end. Rows are matched by position, so a different order fails too.
        for (std::size_t i = 0; same && i < shown.size(); ++i) {
            same = shown[i].band == expectedRows[i].band && shown[i].link == expectedRows[i].link &&
                   shown[i].channel == expectedRows[i].channel &&
                   shown[i].dlHz == expectedRows[i].dlHz;
        }
        ASSERT_TRUE(same) << "after event " << event << " (" << what << "), input \""
                          << query->text().toStdString() << "\"";
        // Keeps the query short enough for typed digits to go on forming plausible values. It
        // comes after the check, so the text just tested is the one a failure prints.
        if (query->text().size() > 12) {
            query->clear();
        }
    }
}

// The Carrier Planner under random bands, spacings, bandwidths, typing,
// centre keys and clicks in its tables: after every event its block table
// and CORESET#0 table hold the planner's answer for the inputs on screen.
TEST_F(GuiTest, CarrierPlannerRandomWalkTablesAlwaysAnswerTheInputs) {
    std::mt19937 rng(static_cast<unsigned>(qEnvironmentVariableIntValue("TESSMARK_WALK_SEED")) +
                     11);
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    ChooseMenu({"Carrier Planner"});
    QApplication::processEvents();
    CarrierPlannerWindow* planner = window->CarrierPlanner();
    ASSERT_NE(planner, nullptr);
    auto* band = planner->findChild<QComboBox*>("cboBand");
    auto* scs = planner->findChild<QComboBox*>("cboScs");
    auto* bandwidth = planner->findChild<QComboBox*>("cboBandwidth");
    auto* centre = planner->findChild<QLineEdit*>("txtCentre");
    auto* kind = planner->findChild<QComboBox*>("cboCentreKind");
    auto* common = planner->findChild<QComboBox*>("cboScsCommon");
    auto* offset = planner->findChild<QSpinBox*>("txtOffsetToCarrier");
    auto* spacing = planner->findChild<QComboBox*>("cboSsbSpacing");
    auto* ssb = planner->findChild<QTableView*>("tblSsb");
    auto* coreset = planner->findChild<QTableView*>("tblCoreset0");
    const QString sep = QLocale().decimalPoint();
    // Selecting everything first lets the first typed key replace the old text, through the same
    // key handling a user's typing gets.
    const auto retype = [](QWidget* w, const QString& text) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
    };
    // This array and the two after it have nine entries each, matched by the literal pick(9) calls
    // below; an added entry is not reached until its call is changed too. Entries such as "x" are
    // there to exercise input that names no band.
    static const char* const bands[] = {"n78", "n41", "n3", "n257", "B3", "B43", "n68", "n90", "x"};
    static const char* const widths[] = {"5", "10", "20", "40", "100", "1.4", "400", "7", ""};
    static const char* const centres[] = {"636666",  "518598",  "368500", "1575", "44000",
                                          "2079167", "3549.99", "0",      "19575"};
    std::string lastInputs;
    bool stepSaid = false;
    for (int event = 0; event < 400; ++event) {
        std::string what;
        switch (pick(12)) {
            case 0:
                retype(band->lineEdit(), bands[pick(9)]);
                what = "band";
                break;
            case 1:
                // The box can be empty for some inputs, and pick(0) would be an invalid range.
                if (scs->count() > 0) {
                    scs->setCurrentIndex(pick(scs->count()));
                }
                what = "scs";
                break;
            case 2:
                retype(bandwidth->lineEdit(), QString(widths[pick(9)]).replace('.', sep));
                what = "bandwidth";
                break;
            case 3:
                retype(centre, QString(centres[pick(9)]).replace('.', sep));
                what = "centre";
                break;
            case 4:
                kind->setCurrentIndex(pick(2));
                what = "kind";
                break;
            case 5:
                common->setCurrentIndex(pick(common->count()));
                offset->setValue(std::vector<int>{0, 0, 1, 3}[static_cast<std::size_t>(pick(4))]);
                what = "common and offset";
                break;
            case 6:
                if (spacing->count() > 0) {
                    spacing->setCurrentIndex(pick(spacing->count()));
                }
                what = "spacing";
                break;
            case 7:
            case 8:
                if (ssb->model()->rowCount() > 0) {
                    // Limits the choice to the first rows. visualRect gives viewport coordinates,
                    // which is why the click goes to the viewport and not to the table.
                    const int row = pick(std::min(ssb->model()->rowCount(), 8));
                    QTest::mouseClick(ssb->viewport(), Qt::LeftButton, {},
                                      ssb->visualRect(ssb->model()->index(row, 0)).center());
                }
                // Counted after the block click, since selecting another block can change how many
                // rows this table has.
                if (coreset->model()->rowCount() > 0) {
                    const int row = pick(std::min(coreset->model()->rowCount(), 6));
                    QTest::mouseClick(
                        coreset->viewport(), Qt::LeftButton, {},
                        coreset->visualRect(coreset->model()->index(row, 0)).center());
                }
                what = "clicked a block and a CORESET#0 row";
                break;
            default: {
                const QChar c = QString("+-BT0123456789")[pick(14)];
                centre->setFocus();
                QTest::keyClicks(centre, QString(c));
                what = "key '" + QString(c).toStdString() + "'";
            }
        }
        QApplication::processEvents();
        // The inputs as the screen shows them.
        planner::Inputs in;
        in.band = band->currentText().toStdString();
        // A disabled or empty box leaves scsKhz unset, which is different from asking for a
        // spacing of 0.
        if (scs->isEnabled() && scs->count() > 0) {
            in.scsKhz = scs->currentData().toInt();
        }
        in.bandwidthMhz = bandwidth->currentText().toStdString();
        in.centre = centre->text().toStdString();
        in.centreInMhz = kind->currentText() == "MHz";
        // Index 0 is treated as no choice, so scsCommonKhz stays unset for it as it does for a
        // disabled box.
        if (common->isEnabled() && common->currentIndex() > 0) {
            in.scsCommonKhz = common->currentData().toInt();
        }
        in.offsetToCarrier = offset->isEnabled() ? offset->value() : 0;
        in.decimalSeparator = sep.toStdString();
        const planner::Answer expected = planner::Plan(in);
        std::vector<const tgpp::SsbPosition*> rows;
        // rows holds pointers into expected, which is const and lives to the end of this event, so
        // they stay valid through the comparisons.
        if (expected.carrier && expected.carrier->ssb) {
            for (const tgpp::SsbPosition& p : *expected.carrier->ssb) {
                // A hidden filter or one whose data is 0 lets every block through; otherwise only
                // blocks of the chosen spacing are expected. With 30 chosen, a block at 15 is left
                // out.
                if (spacing->isHidden() || spacing->currentData().toInt() == 0 ||
                    spacing->currentData().toInt() == p.ssbScsKhz) {
                    rows.push_back(&p);
                }
            }
        }
        bool same = ssb->model()->rowCount() == static_cast<int>(rows.size()) &&
                    (expected.carrier.has_value() == planner->Answer().carrier.has_value());
        for (std::size_t r = 0; same && r < rows.size(); ++r) {
            // Compares the displayed text, so an optional value that is absent must show as "-"
            // and not as 0.
            const auto cell = [&](int c) {
                return ssb->model()->index(static_cast<int>(r), c).data().toString();
            };
            same = cell(SsbPositionsModel::Gscn) == QString::number(rows[r]->gscn) &&
                   cell(SsbPositionsModel::SsbScs) == QString::number(rows[r]->ssbScsKhz) &&
                   cell(SsbPositionsModel::KSsb) ==
                       (rows[r]->kSsb ? QString::number(*rows[r]->kSsb) : QString("-")) &&
                   cell(SsbPositionsModel::OffsetToPointA) ==
                       (rows[r]->offsetToPointA ? QString::number(*rows[r]->offsetToPointA)
                                                : QString("-"));
        }
        // The CORESET#0 rows are the selected block's.
        const QModelIndex current = ssb->currentIndex();
        // The bound on the row keeps the lookup inside rows even when the table shows more rows
        // than expected. With no selected block the CORESET#0 table must be empty.
        const std::size_t fits =
            current.isValid() && current.row() < static_cast<int>(rows.size())
                ? rows[static_cast<std::size_t>(current.row())]->coreset0.size()
                : 0;
        same = same && coreset->model()->rowCount() == static_cast<int>(fits);
        // A centre key that cannot step says so, until the inputs change.
        const std::string shownInputs =
            in.band + "|" + std::to_string(in.scsKhz.value_or(0)) + "|" + in.bandwidthMhz + "|" +
            in.centre + "|" + std::to_string(in.centreInMhz) + "|" +
            std::to_string(in.scsCommonKhz.value_or(0)) + "|" + std::to_string(in.offsetToCarrier);
        // Becomes true when a key event leaves the inputs as they were, and stays true through
        // later events until they change. If '+' can't step the centre, the status goes unchecked;
        // a click on a block keeps it so; typing a digit that changes the centre ends it. The
        // tables are compared throughout.
        stepSaid = shownInputs == lastInputs && (stepSaid || what.rfind("key", 0) == 0);
        lastInputs = shownInputs;
        if (!stepSaid) {
            // The plan's status first; what the frame finds may follow.
            same = same && planner->findChild<QLabel*>("lblStatus")
                                   ->text()
                                   .toStdString()
                                   .rfind(expected.status, 0) == 0;
        }
        ASSERT_TRUE(same) << "after event " << event << " (" << what << "), band \"" << in.band
                          << "\", bandwidth \"" << in.bandwidthMhz << "\", centre \"" << in.centre
                          << "\": " << expected.status << " | shown: "
                          << planner->findChild<QLabel*>("lblStatus")->text().toStdString() << ", "
                          << ssb->model()->rowCount() << " rows for " << rows.size() << ", "
                          << coreset->model()->rowCount() << " CORESET#0 rows for " << fits;
        // Stops single keys from piling up into a centre too long to be of use. As it runs after
        // the check, the next event is the first to be checked with the shortened text.
        if (centre->text().size() > 9) {
            centre->clear();
        }
    }
}

}  // namespace
}  // namespace tessmark::ui::testing
