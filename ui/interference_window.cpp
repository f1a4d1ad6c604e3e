// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/interference_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/classic/catalogue.h"
#include "engine/common/number_text.h"
#include "ui/file_dialog.h"
#include "ui/number_cell_delegate.h"
#include "ui/program_icon.h"
#include "ui/twips.h"
#include "ui/window_parts.h"
#include "ui/window_settings.h"
#include "writer/interference_columns.h"

namespace tessmark::ui {

using classic::AllBands;
using classic::BandRef;

namespace {

using interference::kDefaultHarmonics;
using interference::kDefaultOrder;
using interference::kMaxHarmonics;
using interference::kMaxOrder;
// A listed transmitter keeps its fields in three roles of its item.
constexpr int kBandRole = Qt::UserRole;
constexpr int kChannelRole = Qt::UserRole + 1;
constexpr int kWidthRole = Qt::UserRole + 2;

}  // namespace

// Builds the controls, connects them, restores the stored state and runs the first Update, in that
// order. From then on the list items and the choice fields hold the input, Update turns them into
// answer_, and the table, the picture and the CSV all read that one answer. The decimal separator
// is taken here once and handed to the reader, the model and the picture.
InterferenceWindow::InterferenceWindow(QWidget* parent)
    : ToolWindow("frmInterference", "Interference Check", "Interference", parent),
      separator_(QLocale().decimalPoint().toStdString()) {
    cboTxBand_ = new QComboBox(this);
    cboTxBand_->setObjectName("cboTxBand");
    cboTxBand_->setAccessibleName("Transmitter's band, empty for a frequency");
    // Comes before the lines below: the line edit and its completer exist only once the box is
    // editable. Typed text is not added to the entries, and with no completer it is not completed
    // either.
    cboTxBand_->setEditable(true);
    cboTxBand_->setInsertPolicy(QComboBox::NoInsert);
    cboTxBand_->setCompleter(nullptr);
    cboTxBand_->lineEdit()->setMaxLength(kBandNameChars);
    // The first entry is empty, so the field starts empty, which is the choice for a transmitter
    // given by its frequency.
    cboTxBand_->addItem("");
    for (const tgpp::Band& b : tgpp::Bands()) {
        if (b.format != tgpp::Format::Utra) {
            cboTxBand_->addItem(Q(b.shortName));
        } else {
            cboTxBand_->addItem(Q(b.name));
        }
    }
    for (const BandRef& b : AllBands()) {
        cboTxBand_->addItem(Q(b.band));
    }
    txtTxChannel_ = new QLineEdit(this);
    txtTxChannel_->setObjectName("txtTxChannel");
    // StoredFieldsFit holds stored fields to these same limits, so change them together.
    txtTxChannel_->setMaxLength(kNumberChars);
    txtTxChannel_->setAccessibleName("Transmitter's channel, or its frequency in MHz");
    // Examples written in the locale, as the field reads them.
    txtTxChannel_->setPlaceholderText("23790, or 1747" + QLocale().decimalPoint() + "5 MHz");
    txtTxBandwidth_ = new QLineEdit(this);
    txtTxBandwidth_->setObjectName("txtTxBandwidth");
    txtTxBandwidth_->setMaxLength(kNumberChars);
    txtTxBandwidth_->setAccessibleName("Transmitter's bandwidth in MHz");
    txtTxBandwidth_->setPlaceholderText("10");
    auto* cmdAdd = new QPushButton("&Add", this);
    cmdAdd->setObjectName("cmdAdd");
    for (QWidget* w :
         {static_cast<QWidget*>(cboTxBand_->lineEdit()), static_cast<QWidget*>(txtTxChannel_),
          static_cast<QWidget*>(txtTxBandwidth_)}) {
        w->installEventFilter(this);
    }
    lstTransmitters_ = new QListWidget(this);
    lstTransmitters_->setObjectName("lstTransmitters");
    lstTransmitters_->setAccessibleName("Transmitters");
    lstTransmitters_->installEventFilter(this);
    lstTransmitters_->setMaximumHeight(90);
    auto* cmdRemove = new QPushButton("&Remove", this);
    cmdRemove->setObjectName("cmdRemove");
    cboSide_ = new QComboBox(this);
    cboSide_->setObjectName("cboSide");
    cboSide_->setAccessibleName("Side");
    cboSide_->addItems({"Phone (sends on the uplink)", "Base station (sends on the downlink)"});
    txtOrder_ = new QSpinBox(this);
    txtOrder_->setObjectName("txtOrder");
    txtOrder_->setAccessibleName("Highest intermodulation order");
    // The spin box's range is what keeps the order that Check passes on between 1 and kMaxOrder;
    // it is set before the value, which would otherwise be cut to the default range.
    txtOrder_->setRange(1, kMaxOrder);
    txtOrder_->setValue(kDefaultOrder);
    txtHarmonics_ = new QSpinBox(this);
    txtHarmonics_->setObjectName("txtHarmonics");
    txtHarmonics_->setAccessibleName("Highest harmonic");
    txtHarmonics_->setRange(1, kMaxHarmonics);
    txtHarmonics_->setValue(kDefaultHarmonics);
    picture_ = new InterferencePicture(this);
    tblHits_ = new QTableView(this);
    tblHits_->setObjectName("tblHits");
    tblHits_->setAccessibleName("Hits");
    // setModel also creates the selection model, so it must come before the connection to
    // currentRowChanged further down.
    tblHits_->setModel(&model_);
    // Tab leaves the table; the arrows move inside it.
    tblHits_->setTabKeyNavigation(false);
    tblHits_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblHits_->setSelectionMode(QAbstractItemView::SingleSelection);
    tblHits_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblHits_->setWordWrap(false);
    tblHits_->setTextElideMode(Qt::ElideNone);
    // A view does not take ownership of its delegate, so the table is made its parent and deletes
    // it.
    tblHits_->setItemDelegate(new NumberCellDelegate(tblHits_));
    tblHits_->verticalHeader()->hide();
    tblHits_->verticalHeader()->setDefaultSectionSize(tblHits_->fontMetrics().height() + 6);
    // Rows of one height: a reset of hundreds of rows measures none.
    tblHits_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblHits_->horizontalHeader()->setStretchLastSection(true);
    auto* status = new ReadoutLabel(this);
    status->setObjectName("lblStatus");
    status->SetSpokenPattern("Status: %1");
    lblStatus_ = status;
    auto* cmdCopy = new QPushButton("&Copy CSV", this);
    cmdCopy->setObjectName("cmdCopy");
    auto* cmdExport = new QPushButton("&Export CSV…", this);
    cmdExport->setObjectName("cmdExport");
    auto* cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");

    auto* grid = new QGridLayout(this);
    auto* entry = new QHBoxLayout;
    entry->addWidget(Labelled(this, "&Band:", cboTxBand_));
    entry->addWidget(cboTxBand_, 2);
    entry->addWidget(Labelled(this, "C&hannel or MHz:", txtTxChannel_));
    entry->addWidget(txtTxChannel_, 2);
    entry->addWidget(Labelled(this, "Band&width (MHz):", txtTxBandwidth_));
    entry->addWidget(txtTxBandwidth_, 1);
    entry->addWidget(cmdAdd);
    grid->addLayout(entry, 0, 0, 1, 2);
    auto* list = new QHBoxLayout;
    list->addWidget(Labelled(this, "&Transmitters:", lstTransmitters_));
    list->addWidget(lstTransmitters_, 1);
    list->addWidget(cmdRemove, 0, Qt::AlignTop);
    grid->addLayout(list, 1, 0, 1, 2);
    auto* choices = new QHBoxLayout;
    choices->addWidget(Labelled(this, "&Side:", cboSide_));
    choices->addWidget(cboSide_);
    choices->addWidget(Labelled(this, "&Order up to:", txtOrder_));
    choices->addWidget(txtOrder_);
    choices->addWidget(Labelled(this, "Har&monics up to:", txtHarmonics_));
    choices->addWidget(txtHarmonics_);
    choices->addStretch();
    grid->addLayout(choices, 2, 0, 1, 2);
    grid->addWidget(picture_, 3, 0, 1, 2);
    grid->addWidget(Labelled(this, "H&its:", tblHits_), 4, 0, 1, 2);
    grid->addWidget(tblHits_, 5, 0, 1, 2);
    grid->addWidget(lblStatus_, 6, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 7, 0, 1, 2);
    // All spare height goes to the table; the picture keeps its own height.
    grid->setRowStretch(5, 1);

    const QList<QWidget*> order{
        cboTxBand_, txtTxChannel_, txtTxBandwidth_, cmdAdd,  lstTransmitters_, cmdRemove, cboSide_,
        txtOrder_,  txtHarmonics_, tblHits_,        cmdCopy, cmdExport,        cmdClose};
    // Each call places one widget directly after another, so the chain has to be linked from first
    // to last. A new control goes into the list above, at its place.
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    connect(cmdAdd, &QPushButton::clicked, this, &InterferenceWindow::AddTransmitter);
    connect(cmdRemove, &QPushButton::clicked, this, &InterferenceWindow::RemoveTransmitter);
    // Connected before the settings are restored, so a restored side, order or harmonic that
    // differs from the default already runs Update. All that Update touches must therefore exist
    // by this point.
    connect(cboSide_, &QComboBox::currentIndexChanged, this, &InterferenceWindow::Update);
    connect(txtOrder_, &QSpinBox::valueChanged, this, &InterferenceWindow::Update);
    connect(txtHarmonics_, &QSpinBox::valueChanged, this, &InterferenceWindow::Update);
    connect(tblHits_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &InterferenceWindow::ShowSelected);
    connect(cmdCopy, &QPushButton::clicked, this, &InterferenceWindow::CopyCsv);
    connect(cmdExport, &QPushButton::clicked, this, &InterferenceWindow::ExportCsv);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    resize(860, 620);
    RestoreSettings(size());
    // Needed even after the restore: a stored value equal to the default sends no signal, and
    // ListTransmitter adds items without working out an answer.
    Update();
    // Comes after Update, which writes the status line anew. The note goes in front of the result,
    // as in "dropped stored transmitters: 1 repeated; No product lands in a receiver".
    if (!restoreNote_.isEmpty()) {
        lblStatus_->SetReadoutText(restoreNote_ + "; " + lblStatus_->text());
    }
    // Each column as wide as its longest kind of entry, set once: a check
    // of four transmitters has hundreds of rows, and measuring them on
    // every change would cost more than the check itself.
    const QFontMetrics metrics(tblHits_->font());
    // One sample for each column, in the order of the model's Column values; the loop indexes it
    // up to ColumnCount, so a new column needs its sample here.
    const char* const widest[] = {"2*f1+3*f2-",      "Order", "10000.000",    "10000.000",
                                  "E-UTRA Band 111", "Link",  "own receiver", "Overlap MHz"};
    for (int c = 0; c < InterferenceHitsModel::ColumnCount; ++c) {
        const QString heading = model_.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // The wider of sample and heading, plus 16 pixels for the cell's margins.
        tblHits_->setColumnWidth(
            c, std::max(metrics.horizontalAdvance(widest[c]), metrics.horizontalAdvance(heading)) +
                   16);
    }
    cboTxBand_->setFocus();
    BoundUndoHistories(this);
    BoundNumberFields(this);
}

// Reads the choice fields afresh on each call. Index 1 is the base station, by the order in which
// the entries of cboSide_ were added; any other index counts as the phone.
interference::Check InterferenceWindow::Check() const {
    interference::Check c;
    c.side = cboSide_->currentIndex() == 1 ? interference::Side::Bs : interference::Side::Ue;
    c.order = txtOrder_->value();
    c.harmonics = txtHarmonics_->value();
    return c;
}

// Reads the fields from the items' roles and not from their text, which Update rewrites for
// display. Row order is kept, so the entry at index 0 is the one shown as f1.
std::vector<interference::TransmitterFields> InterferenceWindow::Transmitters() const {
    std::vector<interference::TransmitterFields> out;
    for (int i = 0; i < lstTransmitters_->count(); ++i) {
        const QListWidgetItem* item = lstTransmitters_->item(i);
        out.push_back({item->data(kBandRole).toString().toStdString(),
                       item->data(kChannelRole).toString().toStdString(),
                       item->data(kWidthRole).toString().toStdString(), separator_});
    }
    return out;
}

// Appends without checking: both callers have already read the fields and ruled out repeats and a
// full list. The item has no text until the next Update gives it one.
void InterferenceWindow::ListTransmitter(const interference::TransmitterFields& fields) {
    // Numbers are listed with the locale's separator, however they were
    // typed or stored (the reader takes a point too).
    const auto local = [](const std::string& number) {
        // With a comma as the separator "1747.5" is listed as "1747,5"; a channel number has no
        // point and stays as it is.
        return Q(number).replace('.', QLocale().decimalPoint());
    };
    // Giving the list as parent appends the item and hands it over to the list.
    auto* item = new QListWidgetItem(lstTransmitters_);
    item->setData(kBandRole, Q(fields.band));
    item->setData(kChannelRole, local(fields.channel));
    item->setData(kWidthRole, local(fields.bandwidthMhz));
}

// Each refusal returns before the list is touched and leaves the typed fields in place to be
// corrected, with the reason in the status line.
void InterferenceWindow::AddTransmitter() {
    if (static_cast<std::size_t>(lstTransmitters_->count()) >= interference::kMaxTransmitters) {
        lblStatus_->SetReadoutText(QString("at most %1 transmitters: remove one first")
                                       .arg(interference::kMaxTransmitters));
        return;
    }
    // The fields as typed, decimals with the locale's separator or a point.
    const interference::TransmitterFields fields{cboTxBand_->currentText().trimmed().toStdString(),
                                                 txtTxChannel_->text().trimmed().toStdString(),
                                                 txtTxBandwidth_->text().trimmed().toStdString(),
                                                 separator_};
    // Read for the side now chosen, the same one Update will ask with.
    const auto t = interference::ReadTransmitter(fields, Check().side);
    // Empty on success, and an empty optional equals no input, so the three calls below also clear
    // the marks of an earlier refusal. A refusal of the transmitter as a whole is marked at the
    // channel.
    const auto bad = t ? std::optional<Input>() : t.refusal().input;
    MarkInput(cboTxBand_, bad == Input::Band);
    MarkInput(txtTxChannel_, bad == Input::Centre || bad == Input::Transmitter);
    MarkInput(txtTxBandwidth_, bad == Input::Bandwidth);
    if (!t) {
        lblStatus_->SetReadoutText("cannot add " + Q(fields.Written()) + ": " +
                                   Q(t.refusal().message));
        return;
    }
    // Compared with the transmitters of the last answer, whose positions give the f numbers: a
    // match at index 1 is reported as f2. This relies on Update having run after the last change
    // to the list.
    for (std::size_t i = 0; i < answer_.transmitters.size(); ++i) {
        if (interference::SameCarrier(*t, answer_.transmitters[i])) {
            MarkInput(txtTxChannel_, true);
            lblStatus_->SetReadoutText(
                QString("cannot add %1: it is f%2 again, and each product would stand twice")
                    .arg(Q(fields.Written()))
                    .arg(i + 1));
            return;
        }
    }
    // Update reads the list, so the item is added first. The band stays in its field for a further
    // carrier, while channel and bandwidth are emptied.
    ListTransmitter(fields);
    txtTxChannel_->clear();
    txtTxBandwidth_->clear();
    Update();
}

// With no current item the row is -1, and nothing is removed.
void InterferenceWindow::RemoveTransmitter() {
    const int row = lstTransmitters_->currentRow();
    if (row < 0) {
        lblStatus_->SetReadoutText("choose a transmitter to remove");
        return;
    }
    // takeItem gives up ownership, so the item must be deleted here. The transmitters after it
    // move up: once f1 is gone, Update shows the former f2 as f1.
    delete lstTransmitters_->takeItem(row);
    Update();
}

// The one place where the answer is worked out. It must run after every change to the list, the
// side, the order or the harmonics, and it refreshes the list texts, the table, the status line
// and the picture together, so that they show the same answer.
void InterferenceWindow::Update() {
    const interference::Check check = Check();
    answer_ = interference::Ask(Transmitters(), check);
    // Each listed transmitter as understood, its name in the products'.
    for (int i = 0; i < lstTransmitters_->count(); ++i) {
        QListWidgetItem* item = lstTransmitters_->item(i);
        const interference::TransmitterFields fields{
            item->data(kBandRole).toString().toStdString(),
            item->data(kChannelRole).toString().toStdString(),
            item->data(kWidthRole).toString().toStdString(), separator_};
        QString text = QString("f%1  %2").arg(i + 1).arg(Q(fields.Written()));
        // The answer may hold fewer transmitters than the list; a row beyond them shows just its
        // fields as written.
        if (static_cast<std::size_t>(i) < answer_.transmitters.size()) {
            const interference::Transmitter& t = answer_.transmitters[static_cast<std::size_t>(i)];
            text += QString("  —  %1%2 MHz, %3 - %4 MHz")
                        .arg(t.link ? Q(std::string(LinkName(*t.link))) + " " : QString())
                        .arg(Q(ExactMhzText(t.centerHz, separator_)),
                             Q(ExactMhzText(t.lowHz, separator_)),
                             Q(ExactMhzText(t.highHz, separator_)));
        }
        if (item->text() != text) {
            item->setText(text);
        }
    }
    // The model keeps a pointer to the hits, so it is told each time answer_ is replaced, and
    // before the table is asked for a row below.
    model_.SetHits(&answer_.hits, separator_);
    // A refusal comes first, since empty hits would otherwise read as a result. An empty list gets
    // an invitation to add, not "No product lands in a receiver".
    if (answer_.refusal) {
        lblStatus_->SetReadoutText(Q(answer_.refusal->message));
    } else if (answer_.transmitters.empty()) {
        lblStatus_->SetReadoutText(
            "Add a transmitter: a band, a channel and a bandwidth, or a frequency and a bandwidth");
    } else if (answer_.hits.empty()) {
        lblStatus_->SetReadoutText("No product lands in a receiver");
    } else {
        const std::size_t receivers = interference::ReceiverCount(answer_.hits);
        lblStatus_->SetReadoutText(QString("%1 hit%2 in %3 receiver%4")
                                       .arg(answer_.hits.size())
                                       .arg(answer_.hits.size() == 1 ? "" : "s")
                                       .arg(receivers)
                                       .arg(receivers == 1 ? "" : "s"));
    }
    // Each new answer starts with its first hit selected; the row chosen under the former answer
    // is not kept.
    if (model_.rowCount() > 0) {
        tblHits_->setCurrentIndex(model_.index(0, 0));
    }
    // Called directly because without hits no row is chosen, so no signal may come, and the
    // picture must still take the new answer.
    ShowSelected();
}

// A table row is the index of its hit in answer_.hits, so it passes to the picture unchanged, with
// -1 for no selection. The picture gets the address of answer_, not a copy.
void InterferenceWindow::ShowSelected() {
    const QModelIndex current = tblHits_->currentIndex();
    picture_->Show(&answer_, current.isValid() ? current.row() : -1, Check().side, separator_);
}

// The separator is not passed on, so the CSV does not follow the one shown in the table. Copy and
// export both take their text from here.
QString InterferenceWindow::Csv() const {
    return Q(writer::InterferenceCsv(answer_.hits));
}

// With no hits the clipboard still gets the writer's text, and the line reads "copied 0 hits as
// CSV".
void InterferenceWindow::CopyCsv() {
    QApplication::clipboard()->setText(Csv());
    lblStatus_->SetReadoutText(QString("copied %1 hit%2 as CSV")
                                   .arg(answer_.hits.size())
                                   .arg(answer_.hits.size() == 1 ? "" : "s"));
}

void InterferenceWindow::ExportCsv() {
    // The contents are passed as a function, to be built when Export calls it. The text that comes
    // back is for the status line; an empty one leaves the line as it was.
    const QString written = Export("Export CSV", "interference.csv", "CSV files (*.csv)", "csv",
                                   [this] { return Csv().toUtf8(); });
    if (!written.isEmpty()) {
        lblStatus_->SetReadoutText(written);
    }
}

// Handles keys of the widgets the constructor installed it on: Enter in an entry field adds the
// transmitter, and Delete in the list removes the current one. Returning true ends the event
// there, so the widget itself does not see the key.
bool InterferenceWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Both the main Enter key and the keypad's count. In the list Enter is left to the list.
        if (enter && watched != lstTransmitters_) {
            AddTransmitter();
            return true;
        }
        if (watched == lstTransmitters_ && key->key() == Qt::Key_Delete) {
            RemoveTransmitter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// What the Interference Check keeps between runs: its transmitters as
// fields (an older file's written form read once), the side, the order and
// the harmonics, each stored value checked before it is used.

namespace {

using interference::kDefaultHarmonics;
using interference::kDefaultOrder;
using interference::kMaxHarmonics;
using interference::kMaxOrder;

// The fields of a stored transmitter, no longer than the window's own.
bool StoredFieldsFit(const interference::TransmitterFields& f) {
    return f.band.size() <= kBandNameChars && f.channel.size() <= kNumberChars &&
           f.bandwidthMhz.size() <= kNumberChars;
}

}  // namespace

// Takes nothing stored on trust: each transmitter is read again as if it were typed, and a bad
// number falls back to its default. It fills the controls and restoreNote_ and leaves the answer
// to the Update that follows in the constructor.
void InterferenceWindow::RestoreFrom(const ToolSettings& settings) {
    // Set before the transmitters, because Check().side below decides how each one is read. A
    // value other than 1, or one that is not a number, means the phone.
    cboSide_->setCurrentIndex(settings.Value("side", 0).toInt() == 1 ? 1 : 0);
    // The stored transmitters that read on the stored side, as many as the
    // window takes; the rest are dropped, and the status line says so. They
    // are stored as fields; an older file's written form ("B3:19575:20") is
    // read once, and its fields are stored from then on.
    std::vector<interference::TransmitterFields> stored;
    int unreadable = 0;
    int beyond = 0;
    const QVariantList fieldLists = settings.Value("transmitterFields").toList();
    for (const QVariant& entry : fieldLists) {
        const QStringList f = entry.toStringList();
        // Band, channel and bandwidth, in the order SaveTo writes them.
        if (f.size() == 3) {
            // SaveTo stores decimals with a point, so the point is the separator here, whatever
            // the locale.
            stored.push_back({f[0].toStdString(), f[1].toStdString(), f[2].toStdString(), "."});
        } else {
            ++unreadable;
        }
    }
    // The older key counts only when the newer one is absent or empty, so the two are never mixed.
    if (fieldLists.isEmpty()) {
        // The longest form the fields could give: one band, two numbers and the two colons.
        // Anything longer is counted as unreadable without being split.
        constexpr int kMaxWritten = kBandNameChars + 2 * kNumberChars + 2;  // BAND:CHANNEL:BW
        for (const QString& written : settings.Value("transmitters").toStringList()) {
            auto fields = written.size() <= kMaxWritten
                              ? interference::SplitWritten(written.toStdString())
                              : Result<interference::TransmitterFields>(Refusal{});
            if (fields) {
                stored.push_back(*std::move(fields));
            } else {
                ++unreadable;
            }
        }
    }
    // Holds what has been accepted so far, in step with the list. answer_ cannot serve for the
    // comparison, as the items listed here have not been through Update yet.
    std::vector<interference::Transmitter> kept;
    int repeated = 0;
    for (const interference::TransmitterFields& fields : stored) {
        // An empty refusal stands in for fields that are too long, so they are counted with those
        // the reader refuses.
        const auto t = StoredFieldsFit(fields) ? interference::ReadTransmitter(fields, Check().side)
                                               : Result<interference::Transmitter>(Refusal{});
        if (!t) {
            ++unreadable;
        } else if (std::any_of(kept.begin(), kept.end(), [&](const interference::Transmitter& k) {
                       return interference::SameCarrier(k, *t);
                   })) {
            // Tested before the limit, so each dropped entry has one reason: with a full list, a
            // second copy of f1 counts as repeated and not as beyond.
            ++repeated;
        } else if (kept.size() >= interference::kMaxTransmitters) {
            ++beyond;
        } else {
            kept.push_back(*t);
            // The fields are listed, not the transmitter read from them, since later Updates and
            // SaveTo start from the fields again.
            ListTransmitter(fields);
        }
    }
    QStringList dropped;
    if (unreadable > 0) {
        dropped << QString("%1 unreadable").arg(unreadable);
    }
    if (repeated > 0) {
        dropped << QString("%1 repeated").arg(repeated);
    }
    if (beyond > 0) {
        dropped
            << QString("%1 beyond the first %2").arg(beyond).arg(interference::kMaxTransmitters);
    }
    // Without losses the note stays empty, which the constructor tests. Two unreadable entries and
    // one repeat give "dropped stored transmitters: 2 unreadable, 1 repeated".
    if (!dropped.isEmpty()) {
        restoreNote_ = "dropped stored transmitters: " + dropped.join(", ");
    }
    bool ok = false;
    const int order = settings.Value("order", kDefaultOrder).toInt(&ok);
    // A value out of range gives the default and not the nearest limit: a stored order above
    // kMaxOrder becomes kDefaultOrder, where the spin box by itself would cut it to kMaxOrder.
    // Text that is no number leaves ok false and ends the same way.
    txtOrder_->setValue(ok && order >= 1 && order <= kMaxOrder ? order : kDefaultOrder);
    // toInt sets ok anew, so the result for the order does not carry over.
    const int harmonics = settings.Value("harmonics", kDefaultHarmonics).toInt(&ok);
    txtHarmonics_->setValue(ok && harmonics >= 1 && harmonics <= kMaxHarmonics ? harmonics
                                                                               : kDefaultHarmonics);
}

// The counterpart of RestoreFrom: keys, field order and the point as separator must match what is
// read there.
void InterferenceWindow::SaveTo(ToolSettings& settings) const {
    // Each transmitter's fields, decimals with a point so that any locale
    // reads them back.
    QVariantList fields;
    const QString sep = Q(separator_);
    for (const interference::TransmitterFields& t : Transmitters()) {
        // Works on temporary copies, so the list keeps the locale's form: "1747,5" is stored as
        // "1747.5".
        fields << QStringList{Q(t.band), Q(t.channel).replace(sep, "."),
                              Q(t.bandwidthMhz).replace(sep, ".")};
    }
    settings.SetValue("transmitterFields", fields);
    // The older key is removed once the fields are stored. Otherwise, after the last transmitter
    // was removed, the empty new list would make RestoreFrom bring the old ones back.
    settings.Remove("transmitters");
    // Stored as the index, 0 for the phone and 1 for the base station, so the order of the entries
    // in cboSide_ must not change.
    settings.SetValue("side", cboSide_->currentIndex());
    settings.SetValue("order", txtOrder_->value());
    settings.SetValue("harmonics", txtHarmonics_->value());
}

}  // namespace tessmark::ui
