// SPDX-License-Identifier: GPL-3.0-or-later
#include "carrier_finder_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <sstream>

#include "accessibility.h"
#include "cli.h"
#include "csv_writer.h"
#include "number_text.h"
#include "program_icon.h"
#include "twips.h"

namespace tessmark::ui {

namespace {

const char* const kHeaders[] = {"Catalogue", "Format", "Band",         "Link",   "Channel",
                                "DL MHz",    "UL MHz", "Duplex (MHz)", "Raster", "Caveat"};

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// An exact frequency as the locale writes decimals.
QString LocaleMhz(const std::optional<std::int64_t>& hz) {
    if (!hz) {
        return {};
    }
    return Q(ExactMhzText(*hz, QLocale().decimalPoint().toStdString()));
}

// The kind of the combo box's entry i.
finder::Kind KindAt(int i) {
    return finder::kKinds[std::clamp(i, 0, static_cast<int>(std::size(finder::kKinds)) - 1)];
}

finder::Catalogues CataloguesAt(int i) {
    return i == 1   ? finder::Catalogues{true, false}
           : i == 2 ? finder::Catalogues{false, true}
                    : finder::Catalogues{true, true};
}

}  // namespace

void CarrierResultsModel::SetResults(std::vector<finder::Result> results) {
    beginResetModel();
    results_ = std::move(results);
    endResetModel();
}

int CarrierResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(results_.size());
}

int CarrierResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CarrierResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const finder::Result& r = results_[static_cast<std::size_t>(index.row())];
    const bool number = index.column() == Channel || index.column() == DlMhz ||
                        index.column() == UlMhz || index.column() == Duplex;
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(number ? Qt::AlignRight | Qt::AlignVCenter
                                          : Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role == Qt::UserRole) {  // the sort key
        switch (index.column()) {
            case Channel:
                return QVariant::fromValue<qlonglong>(r.channel);
            case DlMhz:
                return QVariant::fromValue<qlonglong>(r.dlHz.value_or(-1));
            case UlMhz:
                return QVariant::fromValue<qlonglong>(r.ulHz.value_or(-1));
            case Duplex:
                return QVariant::fromValue<qlonglong>(r.duplexHz.value_or(0));
            default:
                return data(index, Qt::DisplayRole);
        }
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    switch (index.column()) {
        case Catalogue:
            return r.classic ? "classic" : "3GPP";
        case Format:
            return Q(r.format);
        case Band:
            return Q(r.band);
        case LinkColumn:
            return Q(r.link);
        case Channel:
            return QString::number(r.channel);
        case DlMhz:
            // A classic carrier shows the window's readout, in the locale.
            return r.classic ? Q(r.dlText).replace('.', QLocale().decimalPoint())
                             : LocaleMhz(r.dlHz);
        case UlMhz:
            return r.classic ? Q(r.ulText).replace('.', QLocale().decimalPoint())
                             : LocaleMhz(r.ulHz);
        case Duplex:
            return LocaleMhz(r.duplexHz);
        case Raster:
            return Q(r.raster);
        case Caveat:
            return Q(r.caveat);
        default:
            return {};
    }
}

QVariant CarrierResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < ColumnCount) {
        return kHeaders[section];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

BandSketch::BandSketch(QWidget* parent) : QWidget(parent) {
    setObjectName("shpBandSketch");
    setMinimumSize(240, 70);
    setAccessibleName("Where the band and the carrier lie");
}

void BandSketch::Show(const finder::Result* r) {
    shown_ = false;
    if (r != nullptr) {
        std::int64_t low = 0, high = 0;
        if (r->classicBand != nullptr) {
            const BandFacts f = Facts(*r->classicBand);
            low = std::llround(f.bandStartMhz * 1e6);
            high = std::llround(f.bandStopMhz * 1e6);
        } else if (r->todayBand != nullptr) {
            low = std::min(r->todayBand->dl.present ? r->todayBand->dl.lowHz : INT64_MAX,
                           r->todayBand->ul.present ? r->todayBand->ul.lowHz : INT64_MAX);
            high = std::max(r->todayBand->dl.present ? r->todayBand->dl.highHz : 0,
                            r->todayBand->ul.present ? r->todayBand->ul.highHz : 0);
        }
        if (high > low) {
            shown_ = true;
            lowMhz_ = static_cast<double>(low) / 1e6;
            highMhz_ = static_cast<double>(high) / 1e6;
            carrierMhz_ = static_cast<double>(r->sortHz) / 1e6;
            const auto partner = r->link == "DL"   ? r->ulHz
                                 : r->link == "UL" ? r->dlHz
                                                   : std::nullopt;
            hasPartner_ = partner && *partner != r->sortHz;
            partnerMhz_ = hasPartner_ ? static_cast<double>(*partner) / 1e6 : 0;
        }
    }
    setAccessibleDescription(shown_ ? QString("Band %1 to %2 MHz, carrier at %3 MHz")
                                          .arg(lowMhz_)
                                          .arg(highMhz_)
                                          .arg(carrierMhz_)
                                    : QString());
    update();
}

void BandSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor grey(128, 128, 128);  // the spectrum frame's band bar
    p.fillRect(rect(), palette().window());
    if (!shown_) {
        return;
    }
    const double span = highMhz_ - lowMhz_;
    const double from = lowMhz_ - span * 0.1;
    const double to = highMhz_ + span * 0.1;
    const auto x = [&](double mhz) { return 10 + (width() - 20) * (mhz - from) / (to - from); };
    const int barTop = 14, barHeight = 18;
    p.fillRect(QRectF(10, barTop, width() - 20, barHeight), QColor(171, 171, 171));
    p.setPen(Qt::black);
    p.drawRect(QRectF(10, barTop, width() - 20, barHeight));
    p.fillRect(QRectF(x(lowMhz_), barTop, x(highMhz_) - x(lowMhz_), barHeight), grey);
    const auto marker = [&](double mhz, QColor color) {
        p.setPen(QPen(color, 2));
        p.drawLine(QPointF(x(mhz), barTop - 4), QPointF(x(mhz), barTop + barHeight + 4));
    };
    if (hasPartner_) {
        marker(partnerMhz_, QColor(0, 0, 255));  // the uplink marker's blue
    }
    marker(carrierMhz_, QColor(0, 255, 0));  // the downlink marker's green
    p.setPen(palette().windowText().color());
    p.drawText(QRectF(0, barTop + barHeight + 6, x(lowMhz_) + 40, 16), Qt::AlignLeft,
               QLocale().toString(lowMhz_, 'g', 10));
    p.drawText(QRectF(x(highMhz_) - 60, barTop + barHeight + 6, 70, 16), Qt::AlignRight,
               QLocale().toString(highMhz_, 'g', 10));
}

CarrierFinderWindow::CarrierFinderWindow(std::function<void(const finder::Result&)> sendToMain,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window), sendToMain_(std::move(sendToMain)) {
    setObjectName("frmCarrierFinder");
    ExposeAsFrame(this);
    setWindowTitle("Carrier Finder");
    setWindowIcon(ProgramIcon());
    setFont(SansFont(8.25));

    auto* grid = new QGridLayout(this);
    auto* lblQuery = new QLabel("&Find:", this);
    txtQuery_ = new QLineEdit(this);
    txtQuery_->setObjectName("txtQuery");
    txtQuery_->setAccessibleName("Frequency or channel number");
    txtQuery_->setPlaceholderText("1842.5, 632628, ...");
    lblQuery->setBuddy(txtQuery_);
    cboKind_ = new QComboBox(this);
    cboKind_->setObjectName("cboKind");
    cboKind_->setAccessibleName("Kind of number");
    for (const finder::Kind k : finder::kKinds) {
        cboKind_->addItem(QString::fromUtf8(finder::KindName(k).data(),
                                            static_cast<qsizetype>(finder::KindName(k).size())));
    }
    auto* lblTolerance = new QLabel("&Tolerance (kHz):", this);
    txtTolerance_ = new QDoubleSpinBox(this);
    txtTolerance_->setObjectName("txtTolerance");
    txtTolerance_->setAccessibleName("Tolerance in kHz");
    txtTolerance_->setRange(0, 100000);
    txtTolerance_->setDecimals(1);
    lblTolerance->setBuddy(txtTolerance_);
    auto* lblTables = new QLabel("Ta&bles:", this);
    cboTables_ = new QComboBox(this);
    cboTables_->setObjectName("cboTables");
    cboTables_->setAccessibleName("Catalogues");
    cboTables_->addItems({"Both", "Classic", "3GPP"});
    lblTables->setBuddy(cboTables_);

    sorted_.setSourceModel(&model_);
    sorted_.setSortRole(Qt::UserRole);
    tblResults_ = new QTableView(this);
    tblResults_->setObjectName("tblResults");
    tblResults_->setAccessibleName("Carriers");
    tblResults_->setModel(&sorted_);
    tblResults_->setSortingEnabled(true);
    tblResults_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblResults_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblResults_->verticalHeader()->hide();
    tblResults_->verticalHeader()->setDefaultSectionSize(tblResults_->fontMetrics().height() + 6);
    tblResults_->horizontalHeader()->setStretchLastSection(true);
    tblResults_->installEventFilter(this);

    auto* status = new ReadoutLabel(this);
    status->setObjectName("lblStatus");
    status->SetSpokenPattern("Status: %1");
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
    grid->addWidget(cboKind_, 0, 2);
    grid->addWidget(lblTolerance, 0, 3);
    grid->addWidget(txtTolerance_, 0, 4);
    grid->addWidget(lblTables, 0, 5);
    grid->addWidget(cboTables_, 0, 6);
    grid->addWidget(tblResults_, 1, 0, 1, 7);
    grid->addWidget(lblStatus_, 2, 0, 1, 7);
    grid->addWidget(lblDetails_, 3, 0, 1, 4);
    grid->addWidget(sketch_, 3, 4, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 4, 0, 1, 7);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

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
    connect(tblResults_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CarrierFinderWindow::ShowDetails);
    connect(tblResults_, &QTableView::activated, this, &CarrierFinderWindow::SendSelected);
    connect(cmdExport, &QPushButton::clicked, this, &CarrierFinderWindow::ExportCsv);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    resize(760, 480);
    Restore();
    Update();
    txtQuery_->setFocus();
}

CarrierFinderWindow::~CarrierFinderWindow() = default;

finder::Answer CarrierFinderWindow::Answer() const {
    return finder::Ask(txtQuery_->text().toStdString(), KindAt(cboKind_->currentIndex()),
                       txtTolerance_->value(), CataloguesAt(cboTables_->currentIndex()),
                       QLocale().decimalPoint().toStdString());
}

void CarrierFinderWindow::Update() {
    finder::Answer answer = Answer();
    model_.SetResults(std::move(answer.results));
    // Columns fit their texts while that is cheap; a wide search keeps them.
    if (model_.rowCount() <= 200) {
        tblResults_->resizeColumnsToContents();
    }
    SetReadoutText(static_cast<ReadoutLabel*>(lblStatus_), Q(answer.status));
    // A bad input marks the line; it never raises a box.
    QPalette palette = txtQuery_->palette();
    palette.setColor(QPalette::Base, answer.inputBad
                                         ? QColor(255, 224, 224)
                                         : QApplication::palette().color(QPalette::Base));
    txtQuery_->setPalette(palette);
    txtQuery_->setProperty("inputBad", answer.inputBad);
    ShowDetails();
}

const finder::Result* CarrierFinderWindow::ResultAt(int viewRow) const {
    const QModelIndex source = sorted_.mapToSource(sorted_.index(viewRow, 0));
    if (!source.isValid()) {
        return nullptr;
    }
    return &model_.Results()[static_cast<std::size_t>(source.row())];
}

void CarrierFinderWindow::ShowDetails() {
    const QModelIndex current = tblResults_->currentIndex();
    const finder::Result* r = current.isValid() ? ResultAt(current.row()) : nullptr;
    sketch_->Show(r);
    if (r == nullptr) {
        lblDetails_->clear();
        return;
    }
    QStringList lines;
    if (r->classicBand != nullptr) {
        const BandFacts f = Facts(*r->classicBand);
        lines << QString("%1 (%2, classic tables)").arg(Q(r->band), Q(r->format))
              << QString("Edges: %1 - %2 MHz")
                     .arg(Q(GeneralText(f.bandStartMhz, QLocale().decimalPoint().toStdString())),
                          Q(GeneralText(f.bandStopMhz, QLocale().decimalPoint().toStdString())))
              << "Channels: " + Q(f.validChanText) << "Spacing: " + Q(r->raster);
    } else if (r->todayBand != nullptr) {
        const today::Band& b = *r->todayBand;
        const auto edges = [](const today::LinkPlan& p) {
            return p.present ? LocaleMhz(p.lowHz) + " - " + LocaleMhz(p.highHz) + " MHz" : "none";
        };
        lines << QString("%1 (%2, %3)")
                     .arg(Q(b.name), Q(std::string(today::FormatName(b.format))),
                          Q(std::string(today::DuplexName(b.duplex))))
              << "Downlink: " + edges(b.dl) << "Uplink: " + edges(b.ul);
        if (b.duplex == today::Duplex::Fdd) {
            lines << "Duplex spacing: " + LocaleMhz(b.DuplexSpacingHz()) + " MHz";
        }
        lines << "Channels: " + Q(today::ValidText(b));
        for (const today::NrSsbRow* s : b.ssb) {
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
    const finder::Result* r = current.isValid() ? ResultAt(current.row()) : nullptr;
    if (r != nullptr && r->classicBand != nullptr && sendToMain_) {
        sendToMain_(*r);
    }
}

QString CarrierFinderWindow::SelectedText() const {
    QStringList rows;
    QStringList header;
    for (const char* h : kHeaders) {
        header << h;
    }
    rows << header.join('\t');
    const QModelIndexList selected = tblResults_->selectionModel()->selectedRows();
    QList<int> viewRows;
    for (const QModelIndex& i : selected) {
        viewRows << i.row();
    }
    std::sort(viewRows.begin(), viewRows.end());
    for (const int row : viewRows) {
        QStringList cells;
        for (int c = 0; c < CarrierResultsModel::ColumnCount; ++c) {
            cells << sorted_.index(row, c).data().toString();
        }
        rows << cells.join('\t');
    }
    return rows.join('\n') + '\n';
}

QString CarrierFinderWindow::Csv() const {
    // A frequency is exported exactly as `tessmark-cli find ... --csv` writes it.
    if (KindAt(cboKind_->currentIndex()) == finder::Kind::Mhz && !model_.Results().empty()) {
        QString query = txtQuery_->text().trimmed();
        query.replace(QLocale().decimalPoint(), ".");
        const char* tables[] = {"all", "classic", "3gpp"};
        std::ostringstream out, err;
        cli::RunCli(
            {"find", query.toStdString(), "--tolerance", GeneralText(txtTolerance_->value(), "."),
             "--tables", tables[std::clamp(cboTables_->currentIndex(), 0, 2)], "--csv"},
            out, err);
        return Q(out.str());
    }
    // Channel numbers: the table's columns, in the same CSV.
    std::string csv;
    cli::CsvLine header;
    for (const char* h : kHeaders) {
        header.Add(h);
    }
    csv += header.Text();
    for (const finder::Result& r : model_.Results()) {
        cli::CsvLine line;
        line.Add(r.classic ? "classic" : "3gpp")
            .Add(r.format)
            .Add(r.band)
            .Add(r.link)
            .Add(std::to_string(r.channel))
            .Add(r.dlHz ? ExactMhzText(*r.dlHz) : "")
            .Add(r.ulHz ? ExactMhzText(*r.ulHz) : "")
            .Add(r.duplexHz ? ExactMhzText(*r.duplexHz) : "")
            .Add(r.raster)
            .Add(r.caveat);
        csv += line.Text();
    }
    return Q(csv);
}

void CarrierFinderWindow::ExportCsv() {
    const QString path =
        QFileDialog::getSaveFileName(this, "Export CSV", "carriers.csv", "CSV files (*.csv)");
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(Csv().toUtf8()) < 0 ||
        !file.flush()) {
        SetReadoutText(static_cast<ReadoutLabel*>(lblStatus_),
                       "could not write " + path + ": " + file.errorString());
    }
}

bool CarrierFinderWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tblResults_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedText());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CarrierFinderWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CarrierFinderWindow::closeEvent(QCloseEvent* event) {
    Save();
    QWidget::closeEvent(event);
}

void CarrierFinderWindow::Restore() {
    QSettings settings;
    settings.beginGroup("CarrierFinder");
    if (settings.contains("geometry")) {
        restoreGeometry(settings.value("geometry").toByteArray());
    }
    cboKind_->setCurrentIndex(settings.value("kind", 0).toInt());
    txtTolerance_->setValue(settings.value("toleranceKhz", 0.0).toDouble());
    cboTables_->setCurrentIndex(settings.value("tables", 0).toInt());
}

void CarrierFinderWindow::Save() const {
    QSettings settings;
    settings.beginGroup("CarrierFinder");
    settings.setValue("geometry", saveGeometry());
    settings.setValue("kind", cboKind_->currentIndex());
    settings.setValue("toleranceKhz", txtTolerance_->value());
    settings.setValue("tables", cboTables_->currentIndex());
}

}  // namespace tessmark::ui
