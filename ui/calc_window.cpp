// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calc_window.h"

#include <QApplication>
#include <QLocale>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QShortcut>

#include "engine/calculator/channel_keys.h"
#include "engine/classic/catalogue.h"
#include "engine/classic/readout.h"
#include "engine/common/number_text.h"
#include "ui/about_dialog.h"
#include "ui/accessibility.h"
#include "ui/program_icon.h"
#include "ui/toolkit.h"
#include "ui/twips.h"
#include "ui/window_parts.h"
#include "version.h"

namespace tessmark::ui {

using classic::BandNumbers;
using classic::BandOptionCaptions;
using classic::kBandOptionCount;
using classic::RadioFormatInfo;
using classic::RadioFormats;

namespace {

// Builds the calculator's controls and turns what the user does with them into calls on calc_. The
// constructor lays out the frames, then Load shows the window and selects a format. From there
// control runs from FormatClicked to BandClicked or BandScrollChanged, which put a band name into
// the calculator's state and call UpdateBand. Channel keys, box clicks and the channel scroll bar
// go to calc_ as well, and results come back through the CalcView methods. The state from
// calc_.State() is shared by these handlers: ULActive picks the channel box in use, and
// BandNumList gives the band scroll bar's positions their meaning.
constexpr double kClientWidthTwips = 8160;
constexpr double kClientHeightTwips = 6810;
// The channel and spectrum frames, 60 twips wider than the classic 7455 into
// the room at the window's right: the longest channel caption (3GPP Band 4's
// valid channels) ended on the frame's line in the substitute font.
constexpr double kWideFrameTwips = 7515;

}  // namespace

// Reads Qt's default locale at the moment of the call, so a German locale gives a comma. The
// constructor calls it once, and a later change of locale does not reach calc_ through here.
std::string LocaleDecimalSeparator() {
    return QLocale().decimalPoint().toStdString();
}

CalcWindow::CalcWindow(QWidget* parent)
    : QMainWindow(parent), calc_(*this, LocaleDecimalSeparator()) {
    InstallAccessibleFactory();  // before any control is made
    setObjectName("frmCalcFreq");
    setWindowTitle("Tessmark  vX.XX");
    // A fixed single border: no minimise or maximise button, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(SansFont(8.25));
    setWindowIcon(ProgramIcon());

    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setAccessibleName("Channel calculator");
    client->setFixedSize(Px(kClientWidthTwips), Px(kClientHeightTwips));
    setCentralWidget(client);

    BuildMenu();
    BuildRadioFrame(client);
    BuildBandFrame(client);
    BuildFreqFrame(client);
    BuildChannelFrame(client);
    spectrum_ = new SpectrumFrame(client, calc_.DecimalSeparator());
    PlaceTwips(spectrum_, 360, 4200, kWideFrameTwips, 1815);

    auto* cmdExit = new QPushButton("Exit", client);
    cmdExit->setObjectName("cmdExit");
    cmdExit->setFont(SansFont(9.75));
    PlaceTwips(cmdExit, 3600, 6240, 975, 375);
    connect(cmdExit, &QPushButton::clicked, this, &CalcWindow::ExitProgram);

    // Tab follows the layout: formats top to bottom, the band options by
    // column, the band scroll bar, the channel boxes and scroll bar, Exit.
    QList<QWidget*> order;
    for (int i : {4, 2, 1, 0, 3}) {
        order << optFormat_->At(i);
    }
    for (int i = 0; i < optBand_->Size(); ++i) {
        order << optBand_->At(i);
    }
    order << scrBand_ << txtChan_ << txtULChan_ << sbFreq_ << cmdExit;
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    setFixedSize(sizeHint());
    BoundUndoHistories(this);
    BoundNumberFields(this);
}

void CalcWindow::BuildRadioFrame(QWidget* client) {
    QGroupBox* frame = MakeFrame(client, "frmRadio", "Radio Format", 360, 120, 1935, 2295);
    struct Place {
        double top;
        double width;
    };
    // By format index: 0 "CDMA", 1 "GSM", 2 "3GPP", 3 "IS-136/AMPS", 4 "LTE";
    // top to bottom they read LTE, 3GPP, GSM, CDMA, IS-136/AMPS.
    const Place places[] = {{1440, 1095}, {1080, 975}, {720, 1215}, {1800, 1575}, {360, 1215}};
    // Created top to bottom, so a screen reader reads them as they stand.
    QRadioButton* options[5];
    for (int i : {4, 2, 1, 0, 3}) {
        options[i] = MakeOption(frame, QString("optFormat(%1)").arg(i),
                                QString::fromStdString(std::string(RadioFormats()[i].name)), 240,
                                places[i].top, places[i].width, 255);
        options[i]->setFont(SansFont(9.75));
    }
    optFormat_ = new OptionArray(this);
    // Added by format index, not in the order of creation, because FormatClicked uses the clicked
    // index to look up RadioFormats(). In creation order LTE would come first and be taken for
    // entry 0, CDMA.
    for (QRadioButton* option : options) {
        optFormat_->Add(option);
    }
    connect(optFormat_, &OptionArray::clicked, this, &CalcWindow::FormatClicked);
}

void CalcWindow::BuildBandFrame(QWidget* client) {
    QGroupBox* frame = MakeFrame(client, "frmBand", "Band", 2520, 120, 3135, 2295);
    optBand_ = new OptionArray(this);
    for (int i = 0; i < kBandOptionCount; ++i) {
        double left = 240, top = 0, width = 1455;
        // Rows are 288 twips apart: option 5 stands at 360 + 288 * 5 = 1800, and option 6 starts
        // the second column at 360 again. Options 0 and 1 are wide enough to pass the second
        // column's left edge at 1800, so their long captions have room only while the option
        // beside them is hidden.
        if (i < 6) {
            top = 360 + 288 * i;
            width = i == 0 ? 2415 : i == 1 ? 2535 : 1455;
        } else {
            left = 1800;
            top = 360 + 288 * (i - 6);
            width = 1200;
        }
        optBand_->Add(
            MakeOption(frame, QString("optBand(%1)").arg(i), "Option1", left, top, width, 255));
    }
    // Checked before the signal is connected, so that building the window starts no band cycle.
    optBand_->At(0)->setChecked(true);
    connect(optBand_, &OptionArray::clicked, this, &CalcWindow::BandClicked);

    scrBand_ = new ScrollBar(frame);
    scrBand_->setObjectName("scrBand");
    PlaceTwips(scrBand_, 240, 1080, 2535, 255);
    // Positions count from 1, and BandNumList is indexed with position - 1. The upper end of 14
    // holds only until FormatClicked sets it to the length of the chosen format's list. Range and
    // value are set before valueChanged is connected, so neither reaches BandScrollChanged.
    scrBand_->setRange(1, 14);
    scrBand_->setSingleStep(1);
    scrBand_->setPageStep(5);
    scrBand_->setValue(1);
    scrBand_->setAccessibleName("Band number");
    // A screen reader hears the band number the label shows, not the position.
    scrBand_->SetSpokenNumber([this](int position) {
        // With the list 1, 2, 5, position 3 is spoken as 5. While the list is empty or too short
        // for the position, the position itself is spoken.
        const std::vector<int>& numbers = calc_.State().BandNumList;
        return position >= 1 && static_cast<std::size_t>(position) <= numbers.size()
                   ? numbers[static_cast<std::size_t>(position - 1)]
                   : position;
    });
    scrBand_->setFocusPolicy(Qt::TabFocus);  // a tab stop that a click leaves alone
    connect(scrBand_, &QScrollBar::valueChanged, this, &CalcWindow::BandScrollChanged);

    lblBand_ = MakeReadout(frame, "lblBand", "Band number %1", "XX", 1080, 480, 975, 375,
                           Qt::AlignHCenter | Qt::AlignTop);
    lblBand_->setFont(SansFont(13.5));
    SetOpaqueBackground(lblBand_, Qt::white);  // the classic caption-text colour
    SetSingleBorder(lblBand_);
    lblMinBand_ =
        MakeReadout(frame, "lblMinBand", "Lowest band number %1", "1", 240, 1320, 375, 375);
    lblMinBand_->setFont(SansFont(12));
    lblMaxBand_ = MakeReadout(frame, "lblMaxBand", "Highest band number %1", "XX", 2400, 1320, 375,
                              375, Qt::AlignRight | Qt::AlignTop);
    lblMaxBand_->setFont(SansFont(12));
    // FormatClicked shows these four again when a format with numbered bands is chosen.
    for (QWidget* w : BandNumberControls()) {
        w->hide();
    }
}

void CalcWindow::BuildFreqFrame(QWidget* client) {
    QGroupBox* frame = MakeFrame(client, "frmFreq", "Frequency (MHz)", 5880, 120, 1935, 2295);
    lblDownlink_ = MakeLabel(frame, "lblDownlink", "Base TX (Fwd/DL)", 120, 360, 1500, 245);
    lblFwdFreq_ = MakeReadout(frame, "lblFwdFreq", "Downlink frequency %1 MHz", "0", 120, 600, 1695,
                              405, Qt::AlignHCenter | Qt::AlignTop);
    lblUplink_ = MakeLabel(frame, "lblUplink", "Mobile TX (Rev/UL)", 120, 1320, 1500, 245);
    lblRevFreq_ = MakeReadout(frame, "lblRevFreq", "Uplink frequency %1 MHz", "0", 120, 1560, 1695,
                              405, Qt::AlignHCenter | Qt::AlignTop);
    for (auto [label, color] :
         {std::pair{lblFwdFreq_, QColor(0, 192, 0)}, std::pair{lblRevFreq_, QColor(0, 0, 255)}}) {
        label->setFont(SansFont(13.5, true));
        SetTextColor(label, color);
        SetSingleBorder(label);
    }
}

void CalcWindow::BuildChannelFrame(QWidget* client) {
    frmChannel_ = MakeFrame(client, "frmChannel", "Channel", 360, 2760, kWideFrameTwips, 1212);
    lblChSpc_ = MakeReadout(frmChannel_, "lblChSpc", "%1", "Channel Spacing", 240, 240, 2055, 240);
    lblChSpc_->setFont(SansFont(6.75));
    lblDL_ = MakeLabel(frmChannel_, "lblDL", "DL", 2880, 360, 225, 255);
    lblUL_ = MakeLabel(frmChannel_, "lblUL", "UL", 4200, 360, 225, 255);
    // Makes one channel box. The uplink flag is captured by value, so each box's click handler
    // keeps its own answer after this lambda has returned. Key presses carry no such flag:
    // ChannelKeyPress works on the box that ULActive names, whichever box sent the key.
    const auto makeBox = [this](const char* name, const char* spoken, double left, bool uplink) {
        auto* box = new ChannelBox(frmChannel_);
        box->setObjectName(name);
        box->setAccessibleName(spoken);
        box->setText("1");
        box->setAlignment(Qt::AlignCenter);
        box->setFont(SansFont(9.75, true));
        PlaceTwips(box, left, 275, 855, 360);
        box->SetKeyPressHandler([this](std::uint16_t code) { return ChannelKeyPress(code); });
        connect(box, &ChannelBox::clicked, this, [this, uplink] { ChannelBoxClicked(uplink); });
        return box;
    };
    txtChan_ = makeBox("txtChan", "Downlink channel", 3120, false);
    txtULChan_ = makeBox("txtULChan", "Uplink channel", 4440, true);

    sbFreq_ = new ScrollBar(frmChannel_);
    sbFreq_->setObjectName("sbFreq");
    sbFreq_->setAccessibleName("Channel");
    // The channel a position stands for, in the active box's list.
    sbFreq_->SetSpokenNumber([this](int position) {
        // Positions count from 0 here, unlike on the band scroll bar, so position 0 is the first
        // channel of the list. The list is chosen at each call, which keeps the spoken number
        // right after the user changes boxes.
        const CalcState& s = calc_.State();
        const auto& list = s.ULActive != 0 ? s.ULChanList : s.DLChanList;
        return position >= 0 && static_cast<std::size_t>(position) < list.size()
                   ? static_cast<int>(list[static_cast<std::size_t>(position)])
                   : position;
    });
    sbFreq_->setFocusPolicy(Qt::TabFocus);
    PlaceTwips(sbFreq_, 240, 720, 6855, 255);
    sbFreq_->setSingleStep(1);
    sbFreq_->setPageStep(5);
    sbFreq_->setValue(0);
    connect(sbFreq_, &QScrollBar::valueChanged, this,
            [this](int position) { calc_.ChanScrollChanged(position); });
}

void CalcWindow::Load() {
    Ver = kTessmarkVersion;
    Ver_Date = kTessmarkReleaseMonth;
    // The stored place, if the screen is big enough for it.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect();
    const QPoint stored(Px(10230), Px(5775));
    if (screen.contains(QRect(stored, frameSize()))) {
        move(stored);
    } else if (screen.isValid()) {
        // rect() starts at the origin, so its centre is half the window's size. Taking that from
        // the screen's centre gives the top left corner of a centred window.
        move(screen.center() - rect().center());
    }
    // Shown first: the first band cycle ends by focusing the channel box.
    show();
    // Set before the format is selected, because the band cycle that the selection starts already
    // works with the active box.
    calc_.State().ULActive = 0;
    optFormat_->Select(1);
    setWindowTitle("Tessmark  v" + Ver);
}

void CalcWindow::FormatClicked(int index) {
    CalcState& s = calc_.State();
    // The captions are emptied for every format. A numbered format leaves them empty, and the test
    // at the end of this method relies on that.
    for (int i = 0; i < optBand_->Size(); ++i) {
        SetOptionCaption(optBand_->At(i), "");
    }
    for (QWidget* w : BandNumberControls()) {
        w->hide();
    }
    const RadioFormatInfo& format = RadioFormats()[static_cast<std::size_t>(index)];
    // Must be set before the scroll bar is touched, since BandScrollChanged builds the band name
    // from it.
    s.RadioFormat = std::string(format.name);
    if (!format.numberedBands) {
        const auto captions = BandOptionCaptions(format.name);
        for (int i = 0; i < optBand_->Size(); ++i) {
            SetOptionCaption(optBand_->At(i),
                             QString::fromStdString(captions[static_cast<std::size_t>(i)]));
        }
        s.ULActive = 0;
        optBand_->Select(0);  // a band cycle if another band was selected
        BandClicked(0);       // a band cycle in any case
    } else {
        for (QWidget* w : BandNumberControls()) {
            w->show();
        }
        for (int i = 0; i < optBand_->Size(); ++i) {
            optBand_->At(i)->hide();
        }
        // The list must hold at least one number, as its last entry is read below for the highest
        // band label.
        const std::vector<int> numbers = BandNumbers(format.name);
        // A lower maximum may move the position and select the old list's
        // band of that number for a moment; the cycles below settle it.
        scrBand_->setMaximum(static_cast<int>(numbers.size()));
        s.BandNumList = numbers;
        SetReadoutText(
            lblMaxBand_,
            QString::number(s.BandNumList[static_cast<std::size_t>(scrBand_->maximum() - 1)]));
        // setValue emits nothing when the bar already stands at 1, so the label is written here
        // and the band name and UpdateBand follow below in any case. Coming from position 7, the
        // label reads 7 for a moment, then BandScrollChanged replaces it with the list's first
        // number and runs a cycle of its own.
        SetReadoutText(lblBand_, QString::number(scrBand_->value()));
        scrBand_->setValue(1);  // a band cycle for band 1 if the position moves
        s.BandName = s.RadioFormat + " Band " + lblBand_->text().toStdString();
        calc_.UpdateBand();
        // The uplink box stays active between "3GPP" and "LTE".
    }
    // After a numbered format the first caption is still empty, so the options hidden above stay
    // hidden. Otherwise an option is visible exactly when it has a caption.
    if (!optBand_->At(0)->text().isEmpty()) {
        for (int i = 0; i < optBand_->Size(); ++i) {
            optBand_->At(i)->setVisible(!optBand_->At(i)->text().isEmpty());
        }
    }
}

std::array<QWidget*, 4> CalcWindow::BandNumberControls() const {
    return {scrBand_, lblBand_, lblMinBand_, lblMaxBand_};
}

// The option's caption serves as the band's name, so the captions must be in place before a click
// is handled.
void CalcWindow::BandClicked(int index) {
    calc_.State().BandName = optBand_->At(index)->text().toStdString();
    calc_.UpdateBand();
}

void CalcWindow::BandScrollChanged(int position) {
    CalcState& s = calc_.State();
    if (position < 1 || static_cast<std::size_t>(position) > s.BandNumList.size()) {
        return;  // no numbered format chosen yet
    }
    // The label is written first because the band name is read back from it. For 3GPP with the
    // list 1, 2, 5, position 3 gives the label 5 and the name "3GPP Band 5".
    SetReadoutText(lblBand_,
                   QString::number(s.BandNumList[static_cast<std::size_t>(position - 1)]));
    s.BandName = s.RadioFormat + " Band " + lblBand_->text().toStdString();
    calc_.UpdateBand();
}

ChannelBox* CalcWindow::ActiveBox() const {
    return calc_.State().ULActive != 0 ? txtULChan_ : txtChan_;
}

// Returns true only for keys that edit the text. The others have been acted on or dropped by then.
// The length of the active box's text is part of the decision, so the same key can be classed
// differently as the box fills. SetCarrier also calls this directly with 13, the carriage return,
// to commit a channel it has just written.
bool CalcWindow::ChannelKeyPress(std::uint16_t code) {
    ChannelBox* active = ActiveBox();
    switch (ClassifyChannelKey(code, static_cast<std::size_t>(active->text().size()))) {
        case ChannelKey::Commit:
            calc_.CommitChannel(active->text().toStdString());
            return false;
        case ChannelKey::StepUp:
            calc_.StepUp();
            return false;
        case ChannelKey::StepDown:
            calc_.StepDown();
            return false;
        case ChannelKey::Top:
            calc_.StepTop();
            return false;
        case ChannelKey::Bottom:
            calc_.StepBottom();
            return false;
        case ChannelKey::Edit:
            return true;
        case ChannelKey::Discard:
            return false;
    }
    return false;
}

void CalcWindow::ChannelBoxClicked(bool uplinkBox) {
    ChannelBox* box = uplinkBox ? txtULChan_ : txtChan_;
    // Ten is an upper limit: a shorter text is selected whole, so that typing replaces the old
    // channel.
    box->setSelection(0, 10);
    calc_.ClickChannelBox(uplinkBox);
}

void CalcWindow::FocusAndSelect(ChannelBox* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->setSelection(0, 10);
}

// The main window's menu and the windows it opens: the Power Chart, the
// Carrier Finder, the Carrier Planner, the Interference Check, Keyboard
// Shortcuts and About, each one of its kind; and a carrier the finder sends
// back into the calculator's boxes.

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
        return new CarrierFinderWindow([this](const finder::ResultRow& r) { SetCarrier(r); });
    });
}

void CalcWindow::ShowCarrierPlanner() {
    OpenOne(carrierPlanner_, [] { return new CarrierPlannerWindow(); });
}

void CalcWindow::ShowInterference() {
    OpenOne(interference_, [] { return new InterferenceWindow(); });
}

void CalcWindow::SetCarrier(const finder::ResultRow& r) {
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

// The calculator's view, as the window shows it: the captions, the channel
// scroll bar, the frequencies, the spectrum, the warning box and the beep.

using classic::FormatReadout;
using classic::HasPairedChannels;
using classic::ReadoutTexts;

void CalcWindow::SetChannelFrameCaption(const std::string& caption) {
    frmChannel_->setTitle(QString::fromStdString(caption));
}

void CalcWindow::SetBandStartCaption(const std::string& text) {
    SetReadoutText(spectrum_->BandStartLabel(), QString::fromStdString(text));
}

void CalcWindow::SetBandStopCaption(const std::string& text) {
    SetReadoutText(spectrum_->BandStopLabel(), QString::fromStdString(text));
}

void CalcWindow::SetChanSpacingCaption(const std::string& text) {
    SetReadoutText(lblChSpc_, QString::fromStdString(text));
}

void CalcWindow::SetChanScrollMin(std::int16_t min) {
    sbFreq_->setMinimum(min);
}
void CalcWindow::SetChanScrollMax(std::int16_t max) {
    sbFreq_->setMaximum(max);
}
void CalcWindow::SetChanScrollPos(std::int16_t pos) {
    sbFreq_->setValue(pos);
}
std::int16_t CalcWindow::ChanScrollPos() const {
    return static_cast<std::int16_t>(sbFreq_->value());
}
std::int16_t CalcWindow::ChanScrollMax() const {
    return static_cast<std::int16_t>(sbFreq_->maximum());
}

void CalcWindow::ShowFreqs(double DLFreq, double ULFreq) {
    const CalcState& s = calc_.State();
    const ReadoutTexts shown = FormatReadout(s.BandName, DLFreq, ULFreq, calc_.DecimalSeparator());
    lblDownlink_->setText(shown.tdd ? "TDD Freq" : "Base TX (Fwd/DL)");
    lblUplink_->setVisible(!shown.tdd);
    lblRevFreq_->setVisible(!shown.tdd);
    SetReadoutText(lblFwdFreq_, QString::fromStdString(shown.dlText));
    SetReadoutText(lblRevFreq_, QString::fromStdString(shown.ulText));

    spectrum_->PlaceMarkers(DLFreq, ULFreq);
    const bool paired = HasPairedChannels(s.RadioFormat);
    lblDL_->setVisible(paired);
    lblUL_->setVisible(paired);
    txtULChan_->setVisible(paired);
    spectrum_->PlaceDuplexLabel(DLFreq, ULFreq, s.BandName, shown.duplexLabel);

    // The last shown channels are recorded by the engine just before this.
    txtChan_->setText(QString::fromStdString(ChannelText(s.DLChan)));
    txtULChan_->setText(QString::fromStdString(ChannelText(s.ULChan)));
    FocusAndSelect(ActiveBox());
}

void CalcWindow::DrawSpectrum() {
    spectrum_->DrawSpectrum();
}

void CalcWindow::WarnInvalidChannel() {
    ShowWarning(this,
                QString::fromUtf8(classic::kInvalidChannelText.data(),
                                  static_cast<qsizetype>(classic::kInvalidChannelText.size())),
                QString::fromUtf8(classic::kInvalidChannelTitle.data(),
                                  static_cast<qsizetype>(classic::kInvalidChannelTitle.size())));
}

void CalcWindow::ShowChannelInBox(bool uplinkBox, std::int32_t channel) {
    ChannelBox* box = uplinkBox ? txtULChan_ : txtChan_;
    box->setText(QString::fromStdString(ChannelText(channel)));
    FocusAndSelect(box);
}

void CalcWindow::Beep() {
    ui::Beep();
}

}  // namespace tessmark::ui
