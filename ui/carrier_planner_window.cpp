// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/carrier_planner_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <optional>
#include <set>

#include "engine/calculator/channel_keys.h"
#include "engine/common/number_text.h"
#include "formats/rrc/rrc_writer.h"
#include "ui/file_dialog.h"
#include "ui/number_cell_delegate.h"
#include "ui/program_icon.h"
#include "ui/twips.h"
#include "ui/window_parts.h"
#include "ui/window_settings.h"
#include "writer/carrier_columns.h"

namespace tessmark::ui {

namespace {

// The carrier the planner opens with: a 100 MHz n78 carrier at 30 kHz.
constexpr const char* kDefaultBand = "n78";
constexpr const char* kDefaultBandwidth = "100";
constexpr const char* kDefaultCentre = "636666";

QTableView* MakeTable(QWidget* parent, const char* name, const QString& spoken,
                      QAbstractItemModel* model) {
    auto* table = new QTableView(parent);
    table->setObjectName(name);
    table->setAccessibleName(spoken);
    table->setModel(model);
    // Tab leaves the table; the arrows move inside it.
    table->setTabKeyNavigation(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Cells are short numbers: neither wrapped nor elided, which spares
    // laying out each text again on every repaint.
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideNone);
    table->setItemDelegate(new NumberCellDelegate(table));
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // Columns fit their headings and values (a scroll bar shows the rest;
    // a stretched last column would cut the CORESET#0 list off); a block or CORESET#0 table has
    // a few dozen rows at most, and no more than 64 are measured.
    table->horizontalHeader()->setResizeContentsPrecision(64);
    table->resizeColumnsToContents();
    return table;
}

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
    const auto labelled = [this](const QString& caption, QWidget* buddy) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(buddy);
        return label;
    };

    cboBand_ = new QComboBox(this);
    cboBand_->setObjectName("cboBand");
    cboBand_->setAccessibleName("Band");
    cboBand_->setEditable(true);
    cboBand_->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is what is read: an inline completion would turn a
    // typed "B3" into "B30" and plan that band.
    cboBand_->setCompleter(nullptr);
    cboBand_->lineEdit()->setMaxLength(kBandNameChars);
    for (const tgpp::Band* b : planner::CarrierBands()) {
        cboBand_->addItem(Q(b->shortName));
        cboBand_->setItemData(cboBand_->count() - 1, Q(b->name), Qt::ToolTipRole);
    }
    cboScs_ = new QComboBox(this);
    cboScs_->setObjectName("cboScs");
    cboScs_->setAccessibleName("Subcarrier spacing");
    // Wide enough for the longest choice, "960 kHz (unverified)" aside.
    cboScs_->setMinimumContentsLength(7);
    cboBandwidth_ = new QComboBox(this);
    cboBandwidth_->setObjectName("cboBandwidth");
    cboBandwidth_->setAccessibleName("Channel bandwidth in MHz");
    cboBandwidth_->setEditable(true);
    cboBandwidth_->setInsertPolicy(QComboBox::NoInsert);
    cboBandwidth_->setCompleter(nullptr);
    cboBandwidth_->lineEdit()->setMaxLength(kNumberChars);
    txtCentre_ = new QLineEdit(this);
    txtCentre_->setObjectName("txtCentre");
    txtCentre_->setMaxLength(kNumberChars);
    txtCentre_->setAccessibleName("Centre");
    // Room for a centre in MHz to the hertz ("3549.990001") at any width.
    txtCentre_->setMinimumWidth(txtCentre_->fontMetrics().horizontalAdvance("00000.0000000"));
    txtCentre_->setToolTip("+ and - step along the raster; B and T jump to the band's ends");
    txtCentre_->installEventFilter(this);
    cboCentreKind_ = new QComboBox(this);
    cboCentreKind_->setObjectName("cboCentreKind");
    cboCentreKind_->setAccessibleName("Centre given as");
    cboCentreKind_->addItems({"Channel", "MHz"});
    cboScsCommon_ = new QComboBox(this);
    cboScsCommon_->setObjectName("cboScsCommon");
    cboScsCommon_->setAccessibleName("subCarrierSpacingCommon");
    txtOffsetToCarrier_ = new QSpinBox(this);
    txtOffsetToCarrier_->setObjectName("txtOffsetToCarrier");
    txtOffsetToCarrier_->setAccessibleName("offsetToCarrier in resource blocks");
    txtOffsetToCarrier_->setRange(0, 2199);

    auto* inputs = new QHBoxLayout;
    inputs->addWidget(labelled("&Band:", cboBand_));
    inputs->addWidget(cboBand_);
    inputs->addWidget(labelled("&SCS:", cboScs_));
    inputs->addWidget(cboScs_);
    // The centre's way: its bandwidth and centre, a page of the ways.
    auto* centrePage = new QWidget(this);
    auto* centreRow = new QHBoxLayout(centrePage);
    centreRow->setContentsMargins(0, 0, 0, 0);
    centreRow->addWidget(labelled("Band&width (MHz):", cboBandwidth_));
    centreRow->addWidget(cboBandwidth_);
    centreRow->addWidget(labelled("&Centre:", txtCentre_));
    centreRow->addWidget(txtCentre_, 1);
    centreRow->addWidget(cboCentreKind_);
    auto* nrInputs = new QHBoxLayout;
    lblScsCommon_ = labelled("subCarrierSpacingCo&mmon:", cboScsCommon_);
    lblOffsetToCarrier_ = labelled("&offsetToCarrier:", txtOffsetToCarrier_);
    nrInputs->addWidget(lblScsCommon_);
    nrInputs->addWidget(cboScsCommon_);
    nrInputs->addWidget(lblOffsetToCarrier_);
    nrInputs->addWidget(txtOffsetToCarrier_);
    nrInputs->addStretch();

    picture_ = new CarrierPicture(this);
    picture_->installEventFilter(this);
    lblRbs_ = MakeNumber(this, "lblRbs", "%1");
    lblEdges_ = MakeNumber(this, "lblEdges", "%1");
    lblPointA_ = MakeNumber(this, "lblPointA", "%1");
    lblFit_ = MakeNumber(this, "lblFit", "%1");
    lblCaveat_ = MakeNumber(this, "lblCaveat", "%1");

    cboSsbSpacing_ = new QComboBox(this);
    cboSsbSpacing_->setObjectName("cboSsbSpacing");
    cboSsbSpacing_->setAccessibleName("SSB spacings shown");
    lblSsbSpacing_ = labelled("SSB spac&ing:", cboSsbSpacing_);
    tblSsb_ = MakeTable(this, "tblSsb", "SS/PBCH block positions", &ssbModel_);
    tblCoreset0_ =
        MakeTable(this, "tblCoreset0", "CORESET#0 of the selected block", &coresetModel_);
    auto* lblSsb = labelled("SS/PBCH block &positions:", tblSsb_);
    auto* lblCoreset0 = labelled("CO&RESET#0 of the selected block:", tblCoreset0_);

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
    grid->addLayout(inputs, row++, 0, 1, 2);
    QWidget* wayChoice = BuildWays(grid, row);
    wayPages_->insertWidget(0, centrePage);
    wayPages_->setCurrentIndex(0);
    inputs->addWidget(wayChoice);
    inputs->addWidget(wayPages_, 1);
    grid->addLayout(nrInputs, row++, 0, 1, 2);
    grid->addWidget(picture_, row++, 0, 1, 2);
    frameInputs_ = new FrameInputs(this);
    grid->addWidget(frameInputs_, row++, 0, 1, 2);
    frame_ = new FramePicture(this);
    frame_->setObjectName("frame");
    grid->addWidget(frame_, row++, 0, 1, 2);
    auto* numbers = new QVBoxLayout;
    for (QLabel* l : {static_cast<QLabel*>(lblRbs_), static_cast<QLabel*>(lblEdges_),
                      static_cast<QLabel*>(lblPointA_), static_cast<QLabel*>(lblFit_),
                      static_cast<QLabel*>(lblCaveat_)}) {
        numbers->addWidget(l);
    }
    grid->addLayout(numbers, row++, 0, 1, 2);
    auto* ssbHead = new QHBoxLayout;
    ssbHead->addWidget(lblSsb);
    ssbHead->addStretch();
    ssbHead->addWidget(lblSsbSpacing_);
    ssbHead->addWidget(cboSsbSpacing_);
    grid->addLayout(ssbHead, row, 0);
    grid->addWidget(lblCoreset0, row++, 1);
    const int tables = row;
    grid->addWidget(tblSsb_, row, 0);
    grid->addWidget(tblCoreset0_, row++, 1);
    outer->addWidget(lblStatus_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cboCopySyntax_);
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdClose);
    outer->addLayout(buttons);
    grid->setRowStretch(tables, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    QList<QWidget*> order{cboBand_,     cboScs_,        cboWay_,       cboBandwidth_,
                          txtCentre_,   cboCentreKind_, txtPointA_,    txtNrb_,
                          cboBlockScs_, cboSsbKind_,    txtSsb_,       txtOffsetToPointA_,
                          txtKssb_,     txtCoreset0_,   cboScsCommon_, txtOffsetToCarrier_,
                          picture_};
    order << frameInputs_->Fields();
    order << QList<QWidget*>{frame_,         cboSsbSpacing_, tblSsb_,   tblCoreset0_,
                             cboCopySyntax_, cmdCopy,        cmdExport, cmdClose};
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    connect(cboBand_, &QComboBox::currentTextChanged, this, &CarrierPlannerWindow::Update);
    connect(cboScs_, &QComboBox::currentIndexChanged, this, &CarrierPlannerWindow::Update);
    connect(cboBandwidth_, &QComboBox::currentTextChanged, this, &CarrierPlannerWindow::Update);
    connect(txtCentre_, &QLineEdit::textChanged, this, &CarrierPlannerWindow::Update);
    connect(cboCentreKind_, &QComboBox::currentIndexChanged, this,
            &CarrierPlannerWindow::CentreKindChanged);
    connect(cboScsCommon_, &QComboBox::currentIndexChanged, this, &CarrierPlannerWindow::Update);
    connect(txtOffsetToCarrier_, &QSpinBox::valueChanged, this, &CarrierPlannerWindow::Update);
    connect(cboSsbSpacing_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) {
            ShowSsbPositions();
        }
    });
    connect(tblSsb_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CarrierPlannerWindow::ShowSelected);
    connect(tblCoreset0_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CarrierPlannerWindow::ShowSelected);
    connect(cmdCopy, &QPushButton::clicked, this, &CarrierPlannerWindow::CopyConfiguration);
    connect(cmdExport, &QPushButton::clicked, this, &CarrierPlannerWindow::ExportJson);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(frameInputs_, &FrameInputs::Changed, this, &CarrierPlannerWindow::Update);

    resize(1120, 940);
    RestoreSettings(size());
    Update();
    txtCentre_->setFocus();
    BoundUndoHistories(this);
    BoundNumberFields(this);
}

planner::Inputs CarrierPlannerWindow::Inputs() const {
    planner::Inputs in;
    in.band = cboBand_->currentText().toStdString();
    if (cboScs_->isEnabled() && cboScs_->currentIndex() >= 0) {
        in.scsKhz = cboScs_->currentData().toInt();
    }
    in.bandwidthMhz = cboBandwidth_->currentText().toStdString();
    in.centre = txtCentre_->text().toStdString();
    in.centreInMhz = cboCentreKind_->currentIndex() == 1;
    if (cboScsCommon_->isEnabled() && cboScsCommon_->currentIndex() > 0) {
        in.scsCommonKhz = cboScsCommon_->currentData().toInt();
    }
    in.offsetToCarrier = txtOffsetToCarrier_->isEnabled() ? txtOffsetToCarrier_->value() : 0;
    in.decimalSeparator = separator_;
    return in;
}

void CarrierPlannerWindow::Update() {
    if (filling_) {
        return;
    }
    const planner::Inputs before = Inputs();
    Replan();
    // A new band may change the SCS chosen (and with it the bandwidths):
    // then the inputs shown are planned again.
    FillChoices();
    const planner::Inputs after = Inputs();
    if (after.scsKhz != before.scsKhz || after.bandwidthMhz != before.bandwidthMhz ||
        after.scsCommonKhz != before.scsCommonKhz ||
        after.offsetToCarrier != before.offsetToCarrier) {
        Replan();
    }
    const bool newBand =
        config_.plan.band != nullptr && lastBand_ != nullptr && config_.plan.band != lastBand_;
    if (newBand) {
        SnapToNewBand();
    }
    if (config_.plan.band != nullptr) {
        lastBand_ = config_.plan.band;
    }
    if (!newBand && Way() == planner::Way::Centre && config_.plan.carrier &&
        !config_.plan.refused) {
        anchor_ = Inputs();
        anchorCentreHz_ = config_.plan.carrier->centerHz;
    }

    MarkInput(cboBand_, config_.plan.Bad() == Input::Band);
    MarkInput(cboScs_, config_.plan.Bad() == Input::Scs && Way() != planner::Way::Broadcast);
    MarkInput(cboScsCommon_, config_.plan.Bad() == Input::ScsCommon);
    MarkInput(txtOffsetToCarrier_, config_.plan.Bad() == Input::OffsetToCarrier);
    MarkWays();
    SetStatus(Q(config_.plan.status));
    ShowNumbers();
    ShowVerdicts();
    ShowSsbPositions();
}

void CarrierPlannerWindow::SetStatus(const QString& text) {
    lblStatus_->SetReadoutText(text);
    lblStatus_->setToolTip(text);
}

void CarrierPlannerWindow::RestoreFrom(const ToolSettings& settings) {
    filling_ = true;
    cboBand_->setEditText(settings.Value("band", kDefaultBand).toString());
    filling_ = false;
    Replan();
    FillChoices();
    filling_ = true;
    const int storedScs = settings.Value("scsKhz", kDefaultScsKhz).toInt();
    const int scs = cboScs_->findData(storedScs);
    if (scs >= 0) {
        cboScs_->setCurrentIndex(scs);
    } else {
        unshownScsKhz_ = storedScs;  // kept for a band that offers it again
    }
    cboBandwidth_->setEditText(settings.Value("bandwidth", kDefaultBandwidth).toString());
    const int kind = settings.Value("centreKind", 0).toInt();
    cboCentreKind_->setCurrentIndex(kind == 1 ? 1 : 0);
    txtCentre_->setText(settings.Value("centre", kDefaultCentre).toString());
    const int common = settings.Value("scsCommon", 0).toInt();
    cboScsCommon_->setCurrentIndex(common >= 0 && common < cboScsCommon_->count() ? common : 0);
    bool ok = false;
    const int offset = settings.Value("offsetToCarrier", 0).toInt(&ok);
    txtOffsetToCarrier_->setValue(ok && offset >= 0 && offset <= 2199 ? offset : 0);
    RestoreWays(settings);
    const int syntax = settings.Value("copySyntax", 0).toInt();
    cboCopySyntax_->setCurrentIndex(syntax >= 0 && syntax <= 2 ? syntax : 0);
    frameInputs_->RestoreFrom(settings);
    filling_ = false;
}

void CarrierPlannerWindow::SaveTo(ToolSettings& settings) const {
    settings.SetValue("band", cboBand_->currentText());
    // An SCS the window could not show (its band was not valid) stays as
    // it was stored, rather than becoming 0.
    settings.SetValue("scsKhz", cboScs_->currentIndex() >= 0
                                    ? cboScs_->currentData().toInt()
                                    : unshownScsKhz_.value_or(kDefaultScsKhz));
    settings.SetValue("bandwidth", cboBandwidth_->currentText());
    settings.SetValue("centreKind", cboCentreKind_->currentIndex());
    settings.SetValue("centre", txtCentre_->text());
    settings.SetValue("scsCommon", cboScsCommon_->currentIndex());
    settings.SetValue("offsetToCarrier", txtOffsetToCarrier_->value());
    SaveWays(settings);
    settings.SetValue("copySyntax", cboCopySyntax_->currentIndex());
    frameInputs_->SaveTo(settings);
}

}  // namespace tessmark::ui
