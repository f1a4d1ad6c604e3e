// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/carrier_finder_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <optional>

#include "engine/common/number_text.h"
#include "ui/accessibility.h"
#include "ui/file_dialog.h"
#include "ui/program_icon.h"
#include "ui/twips.h"
#include "ui/window_parts.h"
#include "ui/window_settings.h"
#include "writer/row_columns.h"

namespace tessmark::ui {

using classic::BandFacts;

namespace {

// An exact frequency as the locale writes decimals.
QString LocaleMhz(std::int64_t hz) {
    return Q(ExactMhzText(hz, QLocale().decimalPoint().toStdString()));
}

// The kind of the combo box's entry i.
NumberKind KindAt(int i) {
    // An index of -1, which an empty combo box reports, becomes entry 0. The result is right only
    // while the box is filled in the order of kNumberKinds.
    return kNumberKinds[std::clamp(i, 0, static_cast<int>(std::size(kNumberKinds)) - 1)];
}

// Follows the order of the cboTables_ entries: 1 is "Classic", 2 is "3GPP", and anything else, -1
// included, searches both. Reordering those entries means changing this too.
Catalogues CataloguesAt(int i) {
    return i == 1   ? Catalogues{true, false}
           : i == 2 ? Catalogues{false, true}
                    : Catalogues{true, true};
}

// A remembered combo box index, or the default where the settings hold one
// the box does not have.
int IndexIn(const QComboBox* box, const QVariant& value) {
    // In a box of three entries a stored 2 is kept, while 3, -1 or a text that is no number gives
    // 0.
    bool ok = false;
    const int i = value.toInt(&ok);
    return ok && i >= 0 && i < box->count() ? i : 0;
}

}  // namespace

// The order of the steps matters: the controls are made first, then laid out and connected, and
// only then filled from the settings, since the connected slots touch nearly all of them.
CarrierFinderWindow::CarrierFinderWindow(std::function<void(const finder::ResultRow&)> sendToMain,
                                         QWidget* parent)
    : ToolWindow("frmCarrierFinder", "Carrier Finder", "CarrierFinder", parent),
      sendToMain_(std::move(sendToMain)) {
    auto* grid = new QGridLayout(this);
    auto* lblQuery = new QLabel("&Find:", this);
    txtQuery_ = new QLineEdit(this);
    txtQuery_->setObjectName("txtQuery");
    txtQuery_->setMaxLength(kNumberChars);
    txtQuery_->setAccessibleName("Frequency or channel number");
    txtQuery_->setPlaceholderText("1842" + QLocale().decimalPoint() + "5, 632628, ...");
    // The buddy is what makes the label's underlined letter work: Alt+F moves the focus to the
    // query line.
    lblQuery->setBuddy(txtQuery_);
    auto* lblKind = new QLabel("&Kind:", this);
    cboKind_ = new QComboBox(this);
    cboKind_->setObjectName("cboKind");
    cboKind_->setAccessibleName("Kind of number");
    // Entry i must be kNumberKinds[i], because KindAt turns the box's index straight back into a
    // kind.
    for (const NumberKind k : kNumberKinds) {
        cboKind_->addItem(QString::fromUtf8(NumberKindName(k).data(),
                                            static_cast<qsizetype>(NumberKindName(k).size())));
    }
    lblKind->setBuddy(cboKind_);
    auto* lblTolerance = new QLabel("&Tolerance (kHz):", this);
    txtTolerance_ = new QDoubleSpinBox(this);
    txtTolerance_->setObjectName("txtTolerance");
    txtTolerance_->setAccessibleName("Tolerance in kHz");
    // The range goes before the value: a spin box starts with a maximum of 99.99 and would cut a
    // larger tolerance to that.
    txtTolerance_->setRange(0, 100000);
    txtTolerance_->setDecimals(1);
    txtTolerance_->setValue(finder::kDefaultToleranceKhz);
    lblTolerance->setBuddy(txtTolerance_);
    auto* lblTables = new QLabel("Ta&bles:", this);
    cboTables_ = new QComboBox(this);
    cboTables_->setObjectName("cboTables");
    cboTables_->setAccessibleName("Catalogues");
    cboTables_->addItems({"Both", "Classic", "3GPP"});
    lblTables->setBuddy(cboTables_);

    tblResults_ = new QTableView(this);
    tblResults_->setObjectName("tblResults");
    tblResults_->setAccessibleName("Carriers");
    tblResults_->setModel(&model_);
    // Tab leaves the table; the arrows move inside it.
    tblResults_->setTabKeyNavigation(false);
    // Switching sorting on sorts at once by the header's current column, which is why the reset to
    // column -1 has to follow it.
    tblResults_->setSortingEnabled(true);
    // The search's own order (catalogue, band, channel) until the user
    // sorts by a column: a wide search is not sorted on every keystroke.
    tblResults_->sortByColumn(-1, Qt::AscendingOrder);
    tblResults_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblResults_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblResults_->verticalHeader()->hide();
    tblResults_->verticalHeader()->setDefaultSectionSize(tblResults_->fontMetrics().height() + 6);
    tblResults_->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter see the table's key presses before the table does.
    tblResults_->installEventFilter(this);

    auto* status = new ReadoutLabel(this);
    status->setObjectName("lblStatus");
    status->SetSpokenPattern("Status: %1");
    // A miss names the nearest channels of every band there: a long line
    // that wraps rather than widens the window.
    status->setWordWrap(true);
    // The member is declared as a plain QLabel, but Update and ExportCsv cast it back to
    // ReadoutLabel. Anything else stored here would make those casts invalid.
    lblStatus_ = status;
    lblDetails_ = new QLabel(this);
    lblDetails_->setObjectName("lblDetails");
    lblDetails_->setWordWrap(true);
    lblDetails_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblDetails_->setAccessibleName("Band details");
    lblDetails_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sketch_ = new BandSketch(this);

    auto* cmdExport = new QPushButton("&Export CSV…", this);
    cmdExport->setObjectName("cmdExport");
    auto* cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");

    grid->addWidget(lblQuery, 0, 0);
    grid->addWidget(txtQuery_, 0, 1);
    grid->addWidget(lblKind, 0, 2);
    grid->addWidget(cboKind_, 0, 3);
    grid->addWidget(lblTolerance, 0, 4);
    grid->addWidget(txtTolerance_, 0, 5);
    grid->addWidget(lblTables, 0, 6);
    grid->addWidget(cboTables_, 0, 7);
    grid->addWidget(tblResults_, 1, 0, 1, 8);
    grid->addWidget(lblStatus_, 2, 0, 1, 8);
    grid->addWidget(lblDetails_, 3, 0, 1, 5);
    grid->addWidget(sketch_, 3, 5, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 4, 0, 1, 8);
    // Extra width goes to the query line and extra height to the table; the other cells keep the
    // size they need.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    // Chains the controls in reading order. Each call starts from the widget that ended the one
    // before, so a new control needs its place in the chain.
    QWidget::setTabOrder(txtQuery_, cboKind_);
    QWidget::setTabOrder(cboKind_, txtTolerance_);
    QWidget::setTabOrder(txtTolerance_, cboTables_);
    QWidget::setTabOrder(cboTables_, tblResults_);
    QWidget::setTabOrder(tblResults_, cmdExport);
    QWidget::setTabOrder(cmdExport, cmdClose);

    connect(txtQuery_, &QLineEdit::textChanged, this, &CarrierFinderWindow::Update);
    connect(cboKind_, &QComboBox::currentIndexChanged, this, &CarrierFinderWindow::Update);
    connect(txtTolerance_, &QDoubleSpinBox::valueChanged, this, &CarrierFinderWindow::Update);
    connect(cboTables_, &QComboBox::currentIndexChanged, this, &CarrierFinderWindow::Update);
    // Must come after setModel, which gives the view a new selection model; a connection made to
    // an earlier one would not follow this table's current row.
    connect(tblResults_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CarrierFinderWindow::ShowDetails);
    connect(tblResults_, &QTableView::activated, this, &CarrierFinderWindow::SendSelected);
    connect(cmdExport, &QPushButton::clicked, this, &CarrierFinderWindow::ExportCsv);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    resize(900, 480);  // every column of a search, "single source" caveats too
    RestoreSettings(size());
    // Needed even after the settings are restored: a control whose restored value equals its
    // present one sends no signal, and then nothing would have filled the table and the status.
    Update();
    txtQuery_->setFocus();
    BoundUndoHistories(this);
    BoundNumberFields(this);
}

CarrierFinderWindow::~CarrierFinderWindow() = default;

// Builds the question from the controls alone and changes nothing, so it can be called at any
// time. The decimal separator is the locale's, the same one the placeholder text shows.
finder::Answer CarrierFinderWindow::Answer() const {
    return finder::Ask(txtQuery_->text().toStdString(), KindAt(cboKind_->currentIndex()),
                       txtTolerance_->value(), CataloguesAt(cboTables_->currentIndex()),
                       QLocale().decimalPoint().toStdString());
}

void CarrierFinderWindow::Update() {
    // The type is written with its namespace because inside this class a plain Answer means the
    // method.
    finder::Answer answer = Answer();
    // Only the hits are moved out; the status and the refusal in the same answer are still read
    // below.
    model_.SetHits(std::move(answer.hits), QLocale().decimalPoint().toStdString());
    // Columns fit their texts while that is cheap; a wide search keeps them.
    if (model_.rowCount() <= 200) {
        tblResults_->resizeColumnsToContents();
    }
    SetReadoutText(static_cast<ReadoutLabel*>(lblStatus_), Q(answer.status));
    // A bad input marks the line; it never raises a box.
    MarkInput(txtQuery_, answer.refusal.has_value());
    // Called directly because the row under the current index may now hold another carrier, or be
    // gone, without a currentRowChanged signal to tell of it.
    ShowDetails();
}

// The table shows model_ with no proxy between them, so a view row is also a model row, even after
// sorting. Returns null for a row outside the model. The pointer leads into the model's rows, so
// use it at once and don't keep it past the next Update.
const finder::ResultRow* CarrierFinderWindow::ResultAt(int viewRow) const {
    if (viewRow < 0 || viewRow >= model_.rowCount()) {
        return nullptr;
    }
    return &model_.ResultAt(viewRow);
}

void CarrierFinderWindow::ShowDetails() {
    const QModelIndex current = tblResults_->currentIndex();
    const finder::ResultRow* r = current.isValid() ? ResultAt(current.row()) : nullptr;
    // Also called with null, so that the sketch does not go on showing a band whose row is no
    // longer current.
    sketch_->Show(r);
    if (r == nullptr) {
        lblDetails_->clear();
        return;
    }
    QStringList lines;
    if (r->classicBand != nullptr) {
        const BandFacts f = Facts(*r->classicBand);
        // Passing the texts to a single arg call fills the markers in one pass, so a "%1" inside a
        // band's name would not be taken for a marker.
        lines << QString("%1 (%2, classic tables)").arg(Q(r->band), Q(r->format))
              << QString("Edges: %1 - %2 MHz")
                     .arg(Q(GeneralText(f.bandStartMhz, QLocale().decimalPoint().toStdString())),
                          Q(GeneralText(f.bandStopMhz, QLocale().decimalPoint().toStdString())))
              << "Channels: " + Q(f.validChanText) << "Spacing: " + Q(r->raster);
    } else if (r->tgppBand != nullptr) {
        const tgpp::Band& b = *r->tgppBand;
        const auto edges = [](const tgpp::LinkPlan& p) {
            return p.present ? LocaleMhz(p.lowHz) + " - " + LocaleMhz(p.highHz) + " MHz" : "none";
        };
        lines << QString("%1 (%2, %3)")
                     .arg(Q(b.name), Q(std::string(tgpp::FormatName(b.format))),
                          Q(std::string(tgpp::DuplexName(b.duplex))));
        if (b.duplex == tgpp::Duplex::Tdd) {
            lines << "TDD: " + edges(b.dl);  // one range for both links
        } else {
            // A link that the band lacks reads "none". A band that is neither TDD nor FDD also
            // comes this way, and then gets no duplex spacing line.
            lines << "Downlink: " + edges(b.dl) << "Uplink: " + edges(b.ul);
        }
        if (b.duplex == tgpp::Duplex::Fdd) {
            lines << "Duplex spacing: " + LocaleMhz(b.DuplexSpacingHz()) + " MHz";
        }
        lines << "Channels: " + Q(tgpp::ValidText(b));
        for (const tgpp::NrSsbRow* s : b.ssb) {
            // An empty gscnList means the positions are a regular range: first 100, last 120 and
            // step 5 read "100-120 step 5". Otherwise only the length of the list is given, such
            // as "list of 4".
            lines << QString("SSB: SCS %1 kHz, pattern %2, GSCN %3")
                         .arg(s->scsKhz)
                         .arg(QChar(s->pattern))
                         .arg(s->gscnList.empty() ? QString("%1-%2 step %3")
                                                        .arg(s->gscnFirst)
                                                        .arg(s->gscnLast)
                                                        .arg(s->gscnStep)
                                                  : QString("list of %1").arg(s->gscnList.size()));
        }
        if (!b.caveat.empty()) {
            lines << "Note: " + Q(b.caveat);
        }
    }
    lblDetails_->setText(lines.join('\n'));
}

void CarrierFinderWindow::SendSelected() {
    const QModelIndex current = tblResults_->currentIndex();
    const finder::ResultRow* r = current.isValid() ? ResultAt(current.row()) : nullptr;
    // Activating a 3GPP row does nothing, since the main window can only be set to a classic band.
    // The last test matters because calling an empty std::function throws.
    if (r != nullptr && r->classicBand != nullptr && sendToMain_) {
        sendToMain_(*r);
    }
}

// Builds the heading line and then one line per selected row, cells parted by tabs so that a
// spreadsheet splits them into columns. With nothing selected the result is the heading line
// alone.
QString CarrierFinderWindow::SelectedText() const {
    QStringList rows;
    QStringList header;
    for (int c = 0; c < CarrierResultsModel::ColumnCount; ++c) {
        header << CarrierResultsModel::Heading(c);
    }
    rows << header.join('\t');
    const QModelIndexList selected = tblResults_->selectionModel()->selectedRows();
    QList<int> viewRows;
    for (const QModelIndex& i : selected) {
        viewRows << i.row();
    }
    // The selection model lists rows by how they were selected, not by position: picking row 7 and
    // then row 3 must still copy 3 before 7.
    std::sort(viewRows.begin(), viewRows.end());
    for (const int row : viewRows) {
        QStringList cells;
        for (int c = 0; c < CarrierResultsModel::ColumnCount; ++c) {
            // Takes the display text of the cell, so the copy reads as the table does.
            cells << model_.index(row, c).data().toString();
        }
        rows << cells.join('\t');
    }
    return rows.join('\n') + '\n';
}

QString CarrierFinderWindow::Csv() const {
    // Through the writer, as the command line prints: the file is what
    // `tessmark-cli find --kind ... --csv` prints for the same line.
    std::string csv;
    // Works on the hits already in the model instead of asking the finder again, so the file
    // agrees with the table.
    writer::AppendFindRows(csv, writer::Form::Csv, model_.Hits(), true, false);
    return Q(csv);
}

void CarrierFinderWindow::ExportCsv() {
    const QString written = Export("Export CSV", "carriers.csv", "CSV files (*.csv)", "csv",
                                   [this] { return Csv().toUtf8(); });
    // A non-empty result replaces the search status until the next Update writes its own; an empty
    // one leaves the status as it was.
    if (!written.isEmpty()) {
        SetReadoutText(static_cast<ReadoutLabel*>(lblStatus_), written);
    }
}

// The table's own copy key takes just the current cell. Returning true here keeps the event from
// reaching it, which would overwrite the clipboard after the whole rows were put there.
bool CarrierFinderWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tblResults_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedText());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Runs with the signals already connected, so each control that changes here starts a search of
// its own. Values that can't be used fall back to the defaults one by one, without giving up the
// rest.
void CarrierFinderWindow::RestoreFrom(const ToolSettings& settings) {
    cboKind_->setCurrentIndex(IndexIn(cboKind_, settings.Value("kind", 0)));
    bool ok = false;
    const double tolerance =
        settings.Value("toleranceKhz", finder::kDefaultToleranceKhz).toDouble(&ok);
    // A stored -5, a text that is no number, or a NaN, which fails both comparisons, gives the
    // default tolerance.
    txtTolerance_->setValue(ok && tolerance >= 0 && tolerance <= kMaxToleranceKhz
                                ? tolerance
                                : finder::kDefaultToleranceKhz);
    cboTables_->setCurrentIndex(IndexIn(cboTables_, settings.Value("tables", 0)));
}

// The keys must match those in RestoreFrom. The combo boxes are stored by index, so inserting or
// reordering their entries changes what settings saved earlier mean.
void CarrierFinderWindow::SaveTo(ToolSettings& settings) const {
    settings.SetValue("kind", cboKind_->currentIndex());
    settings.SetValue("toleranceKhz", txtTolerance_->value());
    settings.SetValue("tables", cboTables_->currentIndex());
}

}  // namespace tessmark::ui
