// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Planner's tests' fixture: the window opened from the menu,
// its fields found by name, keys typed into them, and the command line's
// answer for the same values to hold the window's against.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <sstream>

#include "cli/cli.h"
#include "tests/ui/gui_fixture.h"
#include "ui/carrier_planner_window.h"

namespace tessmark::ui::testing {

class PlannerTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        ChooseMenu({"Carrier Planner"});
        QApplication::processEvents();
        planner = window->CarrierPlanner();
        ASSERT_NE(planner, nullptr);
        band = planner->findChild<QComboBox*>("cboBand");
        scs = planner->findChild<QComboBox*>("cboScs");
        bandwidth = planner->findChild<QComboBox*>("cboBandwidth");
        centre = planner->findChild<QLineEdit*>("txtCentre");
        ssb = planner->findChild<QTableView*>("tblSsb");
    }

    // Replaces a field's text with real keys.
    static void TypeInto(QWidget* field, const QString& text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QApplication::processEvents();
    }
    // A carrier as a user enters it: band, SCS (by typing into the closed
    // box, which picks the entry that starts so), bandwidth and centre.
    void Enter(const char* bandText, int scsKhz, const char* bwMhz, const char* centreText) {
        TypeInto(band->lineEdit(), bandText);
        if (scsKhz != 0) {
            scs->setFocus();
            QTest::keyClicks(scs, QString::number(scsKhz));
        }
        TypeInto(bandwidth->lineEdit(), QString(bwMhz).replace('.', QLocale().decimalPoint()));
        TypeInto(centre, centreText);
    }
    QString Shown(const char* label) const { return planner->findChild<QLabel*>(label)->text(); }
    static bool Bad(const QWidget* w) { return w->property("inputBad").toBool(); }

    // The block table as rows of cells joined by one space.
    QStringList TableRows() const {
        QStringList rows;
        for (int r = 0; r < ssb->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < ssb->model()->columnCount(); ++c) {
                cells << ssb->model()->index(r, c).data().toString();
            }
            rows << cells.join(' ');
        }
        return rows;
    }
    // The command line's table of the same carrier, its frequencies in the
    // locale's decimals.
    static QStringList CliRows(const std::vector<std::string>& args, std::string* json = nullptr) {
        std::ostringstream out, err;
        cli::RunCli(args, out, err);
        QStringList rows;
        bool inTable = false;
        for (const QString& line : QString::fromStdString(out.str()).split('\n')) {
            // The block positions' table, up to the blank line after it.
            if (line.startsWith("GSCN")) {
                inTable = true;
            } else if (inTable && line.trimmed().isEmpty()) {
                inTable = false;
            } else if (inTable) {
                QStringList cells = line.split(' ', Qt::SkipEmptyParts);
                cells[1].replace('.', QLocale().decimalPoint());
                rows << cells.join(' ');
            }
        }
        if (json != nullptr) {
            std::vector<std::string> jsonArgs = args;
            jsonArgs.push_back("--json");
            std::ostringstream jsonOut;
            cli::RunCli(jsonArgs, jsonOut, err);
            *json = jsonOut.str();
        }
        return rows;
    }

    CarrierPlannerWindow* planner = nullptr;
    QComboBox* band = nullptr;
    QComboBox* scs = nullptr;
    QComboBox* bandwidth = nullptr;
    QLineEdit* centre = nullptr;
    QTableView* ssb = nullptr;
};

}  // namespace tessmark::ui::testing
