// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu and the windows it opens: the Power Chart, the
// Carrier Finder, the Carrier Planner, the Interference Check, Keyboard
// Shortcuts and About, each one of its kind; and a carrier the finder sends
// back into the calculator's boxes.
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>

#include "engine/classic/catalogue.h"
#include "ui/about_dialog.h"
#include "ui/calc_window.h"

namespace tessmark::ui {

using classic::BandNumbers;
using classic::HasPairedChannels;
using classic::NumberedBandName;
using classic::RadioFormats;

void CalcWindow::BuildMenu() {
    menuBar()->setAccessibleName("Menu");
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnuFile");
    QAction* exit = file->addAction("E&xit");
    exit->setObjectName("mnuExit");
    connect(exit, &QAction::triggered, this, &CalcWindow::ExitProgram);

    QAction* power = menuBar()->addAction("&Power Chart");
    power->setObjectName("mnuPowerChart");
    connect(power, &QAction::triggered, this, &CalcWindow::ShowPowerChart);

    // Beside the classic menu: the finder (Ctrl+F), the planner (Ctrl+L)
    // and the interference check (Ctrl+I), from any window.
    QAction* finder = menuBar()->addAction("Carrier Fin&der");
    finder->setObjectName("mnuCarrierFinder");
    finder->setShortcut(QKeySequence("Ctrl+F"));
    finder->setShortcutContext(Qt::ApplicationShortcut);
    connect(finder, &QAction::triggered, this, &CalcWindow::ShowCarrierFinder);
    QAction* planner = menuBar()->addAction("Carrier P&lanner");
    planner->setObjectName("mnuCarrierPlanner");
    planner->setShortcut(QKeySequence("Ctrl+L"));
    planner->setShortcutContext(Qt::ApplicationShortcut);
    connect(planner, &QAction::triggered, this, &CalcWindow::ShowCarrierPlanner);
    QAction* interference = menuBar()->addAction("&Interference Check");
    interference->setObjectName("mnuInterference");
    interference->setShortcut(QKeySequence("Ctrl+I"));
    interference->setShortcutContext(Qt::ApplicationShortcut);
    connect(interference, &QAction::triggered, this, &CalcWindow::ShowInterference);

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("mnuHelp");
    QAction* keys = help->addAction("&Keyboard Shortcuts");
    keys->setObjectName("mnuKbdShortcuts");
    connect(keys, &QAction::triggered, this, &CalcWindow::ShowKbdShortcuts);
    QAction* about = help->addAction("&About");
    about->setObjectName("mnuAbout");
    connect(about, &QAction::triggered, this, &CalcWindow::ShowAbout);

    // Every item has a mnemonic, unique in the bar (Alt+F, P, D, L, I, H),
    // and F10 opens the bar's first menu, so the keyboard reaches them all.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        menuBar()->setFocus(Qt::MenuBarFocusReason);
        menuBar()->setActiveAction(menuBar()->actions().front());
    });
}

// The modeless windows have no parent: each lives on when the main window is
// closed by its close box, and the program ends with the last of them. Each
// kind has one window, made on first use and deleted when closed; opening
// it again shows, raises and activates it.
namespace {

void BringUp(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

template <class Window, class Make>
void OpenOne(QPointer<Window>& window, Make make) {
    if (!window) {
        window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    BringUp(window);
}

}  // namespace

void CalcWindow::ShowPowerChart() {
    OpenOne(powerChart_, [] { return new PowerChartWindow(); });  // runs its Load
}

void CalcWindow::ShowCarrierFinder() {
    OpenOne(carrierFinder_, [this] {
        return new CarrierFinderWindow([this](const finder::Result& r) { SetCarrier(r); });
    });
}

void CalcWindow::ShowCarrierPlanner() {
    OpenOne(carrierPlanner_, [] { return new CarrierPlannerWindow(); });
}

void CalcWindow::ShowInterference() {
    OpenOne(interference_, [] { return new InterferenceWindow(); });
}

void CalcWindow::SetCarrier(const finder::Result& r) {
    if (r.classicBand == nullptr) {
        return;
    }
    // As a user would: the format option, the band option or the band scroll
    // bar, a click into the box, the channel typed and Enter.
    const auto formats = RadioFormats();
    for (int i = 0; i < static_cast<int>(formats.size()); ++i) {
        if (formats[static_cast<std::size_t>(i)].name == r.classicBand->format) {
            optFormat_->Select(i);
        }
    }
    if (HasPairedChannels(r.classicBand->format)) {
        const std::vector<int> numbers = BandNumbers(r.classicBand->format);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (NumberedBandName(r.classicBand->format, numbers[i]) == r.classicBand->band) {
                scrBand_->setValue(static_cast<int>(i) + 1);
            }
        }
    } else {
        for (int i = 0; i < optBand_->Size(); ++i) {
            if (optBand_->At(i)->text().toStdString() == r.classicBand->band) {
                optBand_->Select(i);
            }
        }
    }
    ChannelBoxClicked(r.uplinkBox);
    ChannelBox* box = r.uplinkBox ? txtULChan_ : txtChan_;
    box->setText(QString::number(r.boxChannel));
    ChannelKeyPress(13);
    // Closed by its close box, the calculator is only hidden: a carrier sent
    // from the finder brings it back.
    BringUp(this);
}

void CalcWindow::ShowKbdShortcuts() {
    OpenOne(kbdShortcuts_, [] { return new KbdShortcutsDialog(); });
}

void CalcWindow::ShowAbout() {
    AboutDialog about(this, Ver, Ver_Date);  // loaded afresh each time
    about.exec();
}

void CalcWindow::ExitProgram() {
    close();
    QApplication::closeAllWindows();
    emit exitRequested();
}

}  // namespace tessmark::ui
