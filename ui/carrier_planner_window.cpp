// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/carrier_planner_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStringList>
#include <optional>
#include <set>

#include "engine/calculator/channel_keys.h"
#include "engine/common/number_text.h"
#include "formats/config_writer.h"
#include "formats/rrc/rrc_writer.h"
#include "ui/file_dialog.h"
#include "ui/number_cell_delegate.h"
#include "ui/program_icon.h"
#include "ui/twips.h"
#include "ui/window_parts.h"
#include "ui/window_settings.h"
#include "writer/broadcast_columns.h"
#include "writer/carrier_columns.h"

namespace tessmark::ui {

namespace {

// The spoken text is a pattern in which %1 is the place of the readout, as in "Status: %1".
ReadoutLabel* MakeNumber(QWidget* parent, const char* name, const QString& spoken) {
    auto* label = new ReadoutLabel(parent);
    label->setObjectName(name);
    label->SetSpokenPattern(spoken);
    // Plain, one-line labels: a wrapped or selectable label lays its text
    // out as a document on every change, which costs an update more than
    // all its arithmetic. Copy configuration is the way to copy values.
    return label;
}

}  // namespace

CarrierPlannerWindow::CarrierPlannerWindow(QWidget* parent)
    : ToolWindow("frmCarrierPlanner", "Carrier Planner", "CarrierPlanner", parent),
      separator_(QLocale().decimalPoint().toStdString()) {
    // Everything but the status line and the buttons scrolls: on a small
    // screen the window still fits, and they stay in sight.
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("scrPlanner");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget(scroll);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);
    ways_ = new PlannerWays(separator_, this);

    picture_ = new CarrierPicture(this);
    picture_->installEventFilter(ways_);  // its keys step the centre
    readout_ = new PlannerReadout(this);

    tables_ = new PlannerTables(separator_, this);

    lblStatus_ = MakeNumber(this, "lblStatus", "Status: %1");
    // A long status is cut at the window's edge (its tooltip and the
    // screen reader have all of it), never widening the window.
    lblStatus_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* cmdCopy = new QPushButton("Cop&y configuration", this);
    cmdCopy->setObjectName("cmdCopy");
    cboCopySyntax_ = new QComboBox(this);
    cboCopySyntax_->setObjectName("cboCopySyntax");
    cboCopySyntax_->setAccessibleName("Configuration copied as");
    cboCopySyntax_->addItems({"RRC lines", "OAI", "srsRAN"});
    auto* cmdExport = new QPushButton("&Export JSON…", this);
    cmdExport->setObjectName("cmdExport");
    auto* cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");

    int row = 0;
    grid->addWidget(ways_, row++, 0, 1, 2);
    grid->addWidget(picture_, row++, 0, 1, 2);
    frameInputs_ = new FrameInputs(this);
    grid->addWidget(frameInputs_, row++, 0, 1, 2);
    frame_ = new FramePicture(this);
    frame_->setObjectName("frame");
    grid->addWidget(frame_, row++, 0, 1, 2);
    grid->addWidget(readout_, row++, 0, 1, 2);
    const int tables = row;
    grid->addWidget(tables_, row++, 0, 1, 2);
    outer->addWidget(lblStatus_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cboCopySyntax_);
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdClose);
    outer->addLayout(buttons);
    grid->setRowStretch(tables, 1);

    QList<QWidget*> order = ways_->Fields();
    order << picture_;
    order << frameInputs_->Fields();
    order << frame_;
    order << tables_->Fields();
    order << QList<QWidget*>{cboCopySyntax_, cmdCopy, cmdExport, cmdClose};
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    connect(ways_, &PlannerWays::Edited, this, &CarrierPlannerWindow::Update);
    connect(ways_, &PlannerWays::WayChanged, this, [this] {
        // A broadcast names no carrier: no carrier to draw.
        picture_->setVisible(ways_->Way() != planner::Way::Broadcast);
        Update();
    });
    connect(ways_, &PlannerWays::Status, this, &CarrierPlannerWindow::SetStatus);
    connect(tables_, &PlannerTables::SelectionChanged, this,
            &CarrierPlannerWindow::ShowPictureAndFrame);
    connect(cmdCopy, &QPushButton::clicked, this, &CarrierPlannerWindow::CopyConfiguration);
    connect(cmdExport, &QPushButton::clicked, this, &CarrierPlannerWindow::ExportJson);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(frameInputs_, &FrameInputs::Changed, this, &CarrierPlannerWindow::Update);

    resize(1120, 940);
    RestoreSettings(size());
    Update();
    ways_->FocusCentre();
    BoundUndoHistories(this);
    BoundNumberFields(this);
}

void CarrierPlannerWindow::Update() {
    if (filling_) {
        return;
    }
    const planner::Inputs before = ways_->Inputs();
    Replan();
    // A new band may change the SCS chosen (and with it the bandwidths):
    // then the inputs shown are planned again.
    ways_->FillChoices(config_.plan);
    const planner::Inputs after = ways_->Inputs();
    if (after.scsKhz != before.scsKhz || after.bandwidthMhz != before.bandwidthMhz ||
        after.scsCommonKhz != before.scsCommonKhz ||
        after.offsetToCarrier != before.offsetToCarrier) {
        Replan();
    }
    const bool newBand =
        config_.plan.band != nullptr && lastBand_ != nullptr && config_.plan.band != lastBand_;
    if (newBand && ways_->SnapToNewBand(config_.plan)) {
        Replan();
        ways_->FillChoices(config_.plan);
        Replan();
    }
    if (config_.plan.band != nullptr) {
        lastBand_ = config_.plan.band;
    }
    if (!newBand) {
        ways_->Remember(config_.plan);
    }
    ways_->Show(config_);
    SetStatus(Q(config_.plan.status));
    readout_->Show(config_, separator_);
    // An E-UTRA carrier has no SS/PBCH blocks: their tables stand greyed.
    tables_->SetTablesEnabled(config_.plan.band != nullptr &&
                              config_.plan.band->format == tgpp::Format::Nr);
    tables_->Show(config_);
}

// Sets the label and its tooltip together; writing to the label directly would leave an old
// tooltip behind.
void CarrierPlannerWindow::SetStatus(const QString& text) {
    lblStatus_->SetReadoutText(text);
    lblStatus_->setToolTip(text);
}

void CarrierPlannerWindow::RestoreFrom(const ToolSettings& settings) {
    ways_->RestoreBand(settings);
    Replan();
    ways_->FillChoices(config_.plan);
    filling_ = true;
    ways_->RestoreFrom(settings);
    const int syntax = settings.Value("copySyntax", 0).toInt();
    cboCopySyntax_->setCurrentIndex(syntax >= 0 && syntax <= 2 ? syntax : 0);
    frameInputs_->RestoreFrom(settings);
    filling_ = false;
}

void CarrierPlannerWindow::SaveTo(ToolSettings& settings) const {
    ways_->SaveTo(settings);
    settings.SetValue("copySyntax", cboCopySyntax_->currentIndex());
    frameInputs_->SaveTo(settings);
}

// The Carrier Planner's ways in: by the centre (its page holds the
// bandwidth and the centre), by the RRC values (absoluteFrequencyPointA and
// carrierBandwidth, and the block's values to check), or by what a cell
// broadcasts (the block, its SCS, k_SSB and offsetToPointA). The block's
// row serves both of the last two; beside each value a check gives stands
// its verdict. Then the frame of the block selected.

namespace {}  // namespace

void CarrierPlannerWindow::Replan() {
    const auto plan = [this] {
        config_ = planner::PlanConfigured(ways_->Way(), ways_->Inputs(), ways_->RrcInputs(),
                                          ways_->BroadcastInputs(), frameInputs_->Inputs());
    };
    plan();
    if (ways_->FillBlockScs(config_.plan.band)) {
        plan();
    }
    frameInputs_->ShowFor(config_.plan.band, ways_->Way() == planner::Way::Broadcast);
}

void CarrierPlannerWindow::ShowFrame() {
    const tgpp::SsbPosition* block = tables_->SelectedSsb();
    const tgpp::Coreset0Fit* coreset0 = tables_->SelectedCoreset0();
    frameAnswer_ = planner::FrameOf(config_, frameInputs_->Inputs(), block, coreset0);
    frameInputs_->Mark(frameAnswer_.refusal ? std::optional(frameAnswer_.refusal->input)
                                            : std::nullopt);
    FramePicture::Frame frame;
    if (const auto scale = planner::ScaleOf(config_, frameAnswer_)) {
        frame.scsKhz = scale->slotScsKhz;
        frame.ssbScsKhz = scale->ssbScsKhz;
        frame.pdcchScsKhz = scale->pdcchScsKhz;
        frame.subframes = scale->subframes;
    }
    if (const timing::CarrierTime* t = frameAnswer_.time ? &*frameAnswer_.time : nullptr) {
        frame.tdd = t->tdd;
        frame.burst = t->burst;
        frame.sib1 = t->sib1;
        frame.sib1Block =
            frame.burst && !frame.burst->blocks.empty() ? frame.burst->blocks.front().index : 0;
    }
    frame.lte = frameAnswer_.lte;
    frame.faults = frameAnswer_.faults;
    frame_->Show(std::move(frame));
    // The frame's faults follow the carrier's in the status line.
    QString status = Q(config_.plan.status);
    if (frameAnswer_.refusal) {
        status = Q(frameAnswer_.refusal->message);
    } else if (!frameAnswer_.faults.empty()) {
        QStringList faults;
        for (const std::string& f : frameAnswer_.faults) {
            faults << Q(f);
        }
        status += "; " + faults.join("; ");
    }
    SetStatus(status);
}

// The Carrier Planner's tables (the SS/PBCH block positions and the
// CORESET#0 rows of the selected block) and what Copy configuration and
// Export JSON write from them.

void CarrierPlannerWindow::ShowPictureAndFrame() {
    const tgpp::Coreset0Fit* coreset0 = tables_->SelectedCoreset0();
    picture_->Show(config_.plan.carrier ? &*config_.plan.carrier : nullptr,
                   tables_->Positions().Positions(), tables_->SelectedRow(),
                   coreset0 ? std::optional(*coreset0) : std::nullopt, separator_);
    ShowFrame();
}

QString CarrierPlannerWindow::Configuration() const {
    if (!config_.plan.carrier) {
        return {};
    }
    const bool nr = config_.plan.band->format == tgpp::Format::Nr;
    // OAI and srsRAN configure NR cells; an E-UTRA carrier is RRC lines.
    const auto syntax = nr ? static_cast<formats::ConfigSyntax>(cboCopySyntax_->currentIndex())
                           : formats::ConfigSyntax::Rrc;
    return Q(formats::ConfigurationIn(
        syntax, {&*config_.plan.carrier, tables_->SelectedSsb(), tables_->SelectedCoreset0(),
                 nr && !frameAnswer_.refusal ? &frameAnswer_.request : nullptr}));
}

QString CarrierPlannerWindow::Json() const {
    // Through the writer, as the command line prints: the file is what
    // the command ExportJson names prints for the same values (whose burst
    // is the check's block, else the lowest usable one).
    const planner::FrameAnswer time =
        planner::FrameOf(config_, frameInputs_->Inputs(), nullptr, tables_->SelectedCoreset0());
    const timing::CarrierTime* inTime = time.time && time.time->burst ? &*time.time : nullptr;
    std::string json;
    if (config_.cell) {
        writer::BroadcastRow row{&*config_.cell, config_.plan.band, inTime, config_.cell->faults};
        row.faults.insert(row.faults.end(), time.faults.begin(), time.faults.end());
        writer::AppendBroadcastAnswer(json, writer::Form::Json, row);
    } else if (config_.plan.carrier) {
        writer::AppendCarrierAnswer(
            json, writer::Form::Json,
            writer::CarrierRow{&*config_.plan.carrier, config_.check ? &*config_.check : nullptr,
                               nullptr, false, inTime});
    }
    return Q(json);
}

void CarrierPlannerWindow::CopyConfiguration() {
    if (!config_.plan.carrier) {
        SetStatus("nothing to copy: " + (config_.cell ? QString("a broadcast does not give the "
                                                                "carrier's width")
                                                      : Q(config_.plan.status)));
        return;
    }
    QApplication::clipboard()->setText(Configuration());
    SetStatus("copied the configuration of " + Q(config_.plan.carrier->band->shortName) +
              (config_.plan.carrier->faults.empty()
                   ? QString()
                   : QString(" (the carrier is not valid: %1)").arg(Q(config_.plan.status))) +
              (frameAnswer_.refusal
                   ? QString(", without the frame (%1)").arg(Q(frameAnswer_.refusal->message))
                   : QString()));
}

void CarrierPlannerWindow::ExportJson() {
    const planner::FrameAnswer time =
        planner::FrameOf(config_, frameInputs_->Inputs(), nullptr, tables_->SelectedCoreset0());
    const std::vector<std::string> args = planner::ConfiguredCommand(config_, time);
    if (args.empty() || Json().isEmpty()) {
        SetStatus("nothing to export: " + Q(config_.plan.status));
        return;
    }
    const QString written = Export("Export JSON", "carrier.json", "JSON files (*.json)", "json",
                                   [this] { return Json().toUtf8(); });
    if (written.isEmpty()) {
        return;
    }
    if (!written.startsWith("wrote ")) {
        SetStatus(written);
        return;
    }
    QStringList command{"tessmark-cli"};
    for (const std::string& a : args) {
        command << Q(a);
    }
    SetStatus(written + " as " + command.join(' ') + " --json writes it");
}

// The Carrier Planner's choices: the SCS, bandwidth and subCarrierSpacingCommon
// lists a band offers, a new band's snapped inputs, and the centre box's
// keys (+ and - along the raster, B and T to its ends, channel or MHz).

}  // namespace tessmark::ui
