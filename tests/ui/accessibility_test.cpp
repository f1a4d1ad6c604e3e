// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible tree of every window, as a screen reader walks it, and the
// Tab order of each window.
#include <QAbstractButton>
#include <QAccessible>
#include <QPushButton>

#include "tests/ui/gui_fixture.h"
#include "ui/about_dialog.h"
#include "ui/power_chart_window.h"
#include "version.h"

namespace tessmark::ui::testing {
namespace {

// Reads a window twice over, once as its accessible tree and once as its focus chain, and compares
// both with fixed expectations. Tree flattens the accessible interfaces into nodes holding copied
// strings, which the tests then check for blank names and look up by name for their values.
// TabOrder works on the widgets themselves and needs no tree. A node list is a snapshot, so a test
// that changes the band has to take a new one before it looks at names again.
struct Node {
    QString name;
    QString value;
    QString objectName;
};

// Every shown widget under `root` with its accessible name and value.
void Walk(QAccessibleInterface* iface, std::vector<Node>& out) {
    // A null interface ends the walk here, so neither the first query nor a child lookup needs a
    // check of its own.
    if (iface == nullptr) {
        return;
    }
    // The cast also gives null for an interface without an object or with one that is no widget.
    // Such nodes are kept, since only a hidden widget is skipped.
    auto* widget = qobject_cast<QWidget*>(iface->object());
    // Returning before the child loop drops the whole subtree of a hidden widget, not just its own
    // node.
    if (widget != nullptr && widget->isHidden()) {
        return;
    }
    out.push_back({iface->text(QAccessible::Name), iface->text(QAccessible::Value),
                   iface->object() ? iface->object()->objectName() : QString()});
    for (int i = 0; i < iface->childCount(); ++i) {
        Walk(iface->child(i), out);
    }
}

std::vector<Node> Tree(QWidget* window) {
    std::vector<Node> nodes;
    Walk(QAccessible::queryAccessibleInterface(window), nodes);
    return nodes;
}

void ExpectEveryControlNamed(const std::vector<Node>& nodes) {
    // Without a minimum, an empty tree would pass the loop below without checking anything.
    EXPECT_GT(nodes.size(), 5u);
    for (const Node& n : nodes) {
        // Trimming makes a name of blanks alone count as unnamed.
        EXPECT_FALSE(n.name.trimmed().isEmpty()) << "unnamed: " << n.objectName.toStdString();
    }
}

// The first exact match wins. The pointer leads into `nodes` and lasts only as long as that
// vector. A missing name is recorded as a failure here, so calls that drop the result still check
// that the control exists.
const Node* Named(const std::vector<Node>& nodes, const QString& name) {
    for (const Node& n : nodes) {
        if (n.name == name) {
            return &n;
        }
    }
    ADD_FAILURE() << "no control named " << name.toStdString();
    return nullptr;
}

// The shown controls in the order of the window's focus chain. (Qt makes an
// option group one Tab stop, its selected option; the chain orders them all.)
QStringList TabOrder(QWidget* first) {
    QStringList names;
    QWidget* w = first;
    // The chain is a ring, so `first` is both the start and the end and the test has to come after
    // the step. The cap of 100 names bounds the list if the walk gathers controls without meeting
    // `first` again.
    do {
        // The casts accept subclasses too, so radio buttons and push buttons both pass as
        // QAbstractButton, while labels and frames in the chain are left out.
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QScrollBar*>(w);
        if (control && !w->isHidden()) {
            names << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != first && names.size() < 100);
    return names;
}

TEST_F(GuiTest, MainWindowNamesEveryControlAndItsReadouts) {
    const auto nodes = Tree(window.get());
    ExpectEveryControlNamed(nodes);
    // A readout's name says what it is and its value; the scroll bar's
    // value is the channel it stands on, not its list position.
    const struct {
        QString name;
        QString value;
    } readouts[] = {
        {"Downlink frequency " + Dec("935.20") + " MHz", Dec("935.20")},
        {"Uplink frequency " + Dec("890.20") + " MHz", Dec("890.20")},
        {"Downlink channel", "1"},
        {"Channel spacing: 200 KHz", "Channel spacing: 200 KHz"},
        {"Band start " + Dec("890.2") + " MHz", Dec("890.2")},
        {"Band stop " + Dec("959.8") + " MHz", Dec("959.8")},
        {"Duplex distance 45 MHz", " 45 MHz "},
        {"Channel", "1"},
    };
    for (const auto& r : readouts) {
        // Named has already reported a missing readout, so the value is compared only where there
        // is a node.
        if (const Node* n = Named(nodes, r.name)) {
            EXPECT_EQ(n->value, r.value) << r.name.toStdString();
        }
    }
    Named(nodes, "P-GSM 900");
    Named(nodes, "Channel (valid chan: 1-124)");
    Named(nodes, "Exit");

    // A numbered band brings in the uplink box and the band number labels. Uplink 9613 is one
    // above the band's first, 9612, so the downlink moves from 10562 to 10563.
    ChooseBand("3GPP Band 1");
    ClickBox("txtULChan");
    Commit("txtULChan", "9613");
    const auto paired = Tree(window.get());
    ExpectEveryControlNamed(paired);
    EXPECT_EQ(Named(paired, "Uplink channel")->value, "9613");
    EXPECT_EQ(Named(paired, "Downlink channel")->value, "10563");
    EXPECT_EQ(Named(paired, "Band number 1")->value, "1");
    EXPECT_EQ(Named(paired, "Highest band number 14")->value, "14");
}

TEST_F(GuiTest, MainWindowTabsInVisualOrder) {
    EXPECT_EQ(TabOrder(Find("optFormat(4)")),
              (QStringList{"optFormat(4)", "optFormat(2)", "optFormat(1)", "optFormat(0)",
                           "optFormat(3)", "optBand(0)", "optBand(1)", "optBand(2)", "optBand(3)",
                           "optBand(4)", "optBand(5)", "optBand(6)", "optBand(7)", "optBand(8)",
                           "txtChan", "sbFreq", "cmdExit"}));
    // The band options give way to one scroll bar, and the uplink box joins the chain between the
    // downlink box and the channel scroll bar.
    ChooseFormat(4);
    EXPECT_EQ(
        TabOrder(Find("optFormat(4)")),
        (QStringList{"optFormat(4)", "optFormat(2)", "optFormat(1)", "optFormat(0)", "optFormat(3)",
                     "scrBand", "txtChan", "txtULChan", "sbFreq", "cmdExit"}));
}

// Real Tab presses from the selected format option around the window.
TEST_F(GuiTest, TabStopsAtTheSelectedOptionsAndEveryControl) {
    ChooseBand("GSM 850");
    QStringList stops;
    QApplication::focusWidget()->clearFocus();
    Find("optFormat(1)")->setFocus(Qt::TabFocusReason);
    // The name is noted before Tab is pressed. Five stops make one round, so the sixth and seventh
    // entries show the wrap to the start. GSM 850 is option 3, hence `optBand(3)` as the group's
    // stop.
    for (int i = 0; i < 7; ++i) {
        stops << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(stops, (QStringList{"optFormat(1)", "optBand(3)", "txtChan", "sbFreq", "cmdExit",
                                  "optFormat(1)", "optBand(3)"}));
}

TEST_F(GuiTest, PowerChartNamesEveryControlAndTabsInOrder) {
    PowerChartWindow chart;
    chart.show();
    const auto nodes = Tree(&chart);
    ExpectEveryControlNamed(nodes);
    const Node* levels = Named(nodes, "Power control levels");
    // Stops the test here, as the next line reads through the pointer.
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(levels->value.startsWith("PCL\n\n0-2\n3\n")) << levels->value.toStdString();
    Named(nodes, "Nominal power in dBm");
    Named(nodes, "GSM 400, 700, 850, 900");
    Named(nodes, "E3");
    EXPECT_EQ(
        TabOrder(chart.findChild<QWidget*>("optFormat(0)")),
        (QStringList{"optFormat(0)", "optFormat(1)", "optFormat(2)", "optBand(0)", "optBand(1)",
                     "optBand(2)", "optPowerClass(0)", "optPowerClass(1)", "optPowerClass(2)",
                     "optPowerClass(3)", "optPowerClass(4)", "optPowerClass(5)", "optPowerClass(6)",
                     "optPowerClass(7)", "cmdClose"}));
}

TEST_F(GuiTest, DialogsNameEveryControl) {
    AboutDialog about(nullptr, kTessmarkVersion, kTessmarkReleaseMonth);
    about.show();
    const auto aboutNodes = Tree(&about);
    ExpectEveryControlNamed(aboutNodes);
    Named(aboutNodes, "Tessmark icon");
    Named(aboutNodes, QString("Version ") + kTessmarkVersion);
    Named(aboutNodes, QString("Orvenna ") + kTessmarkReleaseMonth);  // one line
    for (const auto& node : aboutNodes) {
        EXPECT_FALSE(node.name.contains('\r')) << node.name.toStdString();
    }
    Named(aboutNodes, "OK");
    KbdShortcutsDialog keys;
    keys.show();
    const auto keyNodes = Tree(&keys);
    ExpectEveryControlNamed(keyNodes);
    Named(keyNodes, "Bottom Channel");
    EXPECT_EQ(TabOrder(keys.findChild<QWidget*>("OKButton")), QStringList{"OKButton"});
}

}  // namespace
}  // namespace tessmark::ui::testing
