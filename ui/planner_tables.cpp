// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/planner_tables.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "ui/number_cell_delegate.h"
#include "ui/window_parts.h"

namespace tessmark::ui {

namespace {

// Shows SS/PBCH blocks in one table and the CORESET#0 fits of the selected block in another, with
// a choice of spacing above. Show rebuilds the choice, fills the block table and picks a row;
// ShowSelected then fills the second table and emits SelectionChanged. A new spacing runs Show
// again on the stored answer, and a row change in either table runs ShowSelected. The flag
// filling_ holds these handlers back while the code itself changes the widgets.
QTableView* MakeTable(QWidget* parent, const char* name, const QString& spoken,
                      QAbstractItemModel* model) {
    auto* table = new QTableView(parent);
    table->setObjectName(name);
    table->setAccessibleName(spoken);
    // The model has to be set here, since setModel makes the selection model that the constructor
    // connects to afterwards.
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
    // A view does not own its delegate, so the table is made its parent. Each table has its own
    // delegate and thus its own text cache.
    table->setItemDelegate(new NumberCellDelegate(table));
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // Columns fit their headings and values (a scroll bar shows the rest;
    // a stretched last column would cut the CORESET#0 list off); a block or CORESET#0 table has
    // a few dozen rows at most, and no more than 64 are measured.
    table->horizontalHeader()->setResizeContentsPrecision(64);
    // This measures the columns as they are at construction; Show and ShowSelected measure again
    // after they fill their tables.
    table->resizeColumnsToContents();
    return table;
}

}  // namespace

PlannerTables::PlannerTables(std::string separator, QWidget* parent)
    : QWidget(parent), separator_(std::move(separator)) {
    cboSsbSpacing_ = new QComboBox(this);
    cboSsbSpacing_->setObjectName("cboSsbSpacing");
    cboSsbSpacing_->setAccessibleName("SSB spacings shown");
    lblSsbSpacing_ = Labelled(this, "SSB spac&ing:", cboSsbSpacing_);
    tblSsb_ = MakeTable(this, "tblSsb", "SS/PBCH block positions", &ssbModel_);
    tblCoreset0_ =
        MakeTable(this, "tblCoreset0", "CORESET#0 of the selected block", &coresetModel_);
    auto* lblSsb = Labelled(this, "SS/PBCH block &positions:", tblSsb_);
    auto* lblCoreset0 = Labelled(this, "CO&RESET#0 of the selected block:", tblCoreset0_);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* ssbHead = new QHBoxLayout;
    ssbHead->addWidget(lblSsb);
    ssbHead->addStretch();
    ssbHead->addWidget(lblSsbSpacing_);
    ssbHead->addWidget(cboSsbSpacing_);
    grid->addLayout(ssbHead, 0, 0);
    grid->addWidget(lblCoreset0, 0, 1);
    grid->addWidget(tblSsb_, 1, 0);
    grid->addWidget(tblCoreset0_, 1, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    // config_ is null until the first Show, and filling_ is set while Show refills the choice,
    // whose clear and addItem would otherwise call Show from within itself.
    connect(cboSsbSpacing_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_ && config_ != nullptr) {
            Show(*config_);
        }
    });
    connect(tblSsb_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowSelected(false); });
    // True says the block is unchanged, so ShowSelected does not refill the very table the user is
    // moving in.
    connect(tblCoreset0_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowSelected(true); });
}

void PlannerTables::SetTablesEnabled(bool enabled) {
    tblSsb_->setEnabled(enabled);
    tblCoreset0_->setEnabled(enabled);
}

int PlannerTables::SelectedRow() const {
    const QModelIndex current = tblSsb_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

QList<QWidget*> PlannerTables::Fields() const {
    return {cboSsbSpacing_, tblSsb_, tblCoreset0_};
}

// Returns copies, so the caller may move them into the model without touching the answer. A cell
// comes before a carrier, and its block is not filtered by spacing.
std::vector<tgpp::SsbPosition> PlannerTables::ShownPositions(
    const planner::ConfiguredAnswer& config) const {
    std::vector<tgpp::SsbPosition> out;
    if (config.cell) {
        // A broadcast's one block, with the CORESET#0 its MIB selects.
        tgpp::SsbPosition block = config.cell->block;
        // The block's own list gives way to the one fit the cell holds, so the second table has
        // one row or none.
        block.coreset0.clear();
        if (config.cell->coreset0) {
            block.coreset0.push_back(*config.cell->coreset0);
        }
        out.push_back(std::move(block));
        return out;
    }
    if (!config.plan.carrier || !config.plan.carrier->ssb) {
        return out;
    }
    // Zero means no filter, both for the first entry and for an empty choice. With 30 chosen,
    // blocks at 15 kHz are left out.
    const int spacing = cboSsbSpacing_->count() > 0 ? cboSsbSpacing_->currentData().toInt() : 0;
    for (const tgpp::SsbPosition& s : *config.plan.carrier->ssb) {
        if (spacing == 0 || s.ssbScsKhz == spacing) {
            out.push_back(s);
        }
    }
    return out;
}

// Only the address is kept, so the answer must outlive its use here: later spacing and row changes
// read it until the next Show replaces it.
void PlannerTables::Show(const planner::ConfiguredAnswer& config) {
    config_ = &config;
    // A choice of spacing where the carrier's blocks have two (or, in FR2-2,
    // three).
    std::set<int> spacings;
    if (config.plan.carrier && config.plan.carrier->ssb) {
        for (const tgpp::SsbPosition& s : *config.plan.carrier->ssb) {
            spacings.insert(s.ssbScsKhz);
        }
    }
    filling_ = true;
    QList<int> wanted{0};
    for (const int s : spacings) {
        wanted << s;
    }
    QList<int> have;
    for (int i = 0; i < cboSsbSpacing_->count(); ++i) {
        have << cboSsbSpacing_->itemData(i).toInt();
    }
    // The set is sorted, so spacings 15 and 30 give the list 0, 15, 30, which compares directly
    // with the entries. Equal lists leave the user's choice alone.
    if (spacings.size() > 1 && have != wanted) {
        const int before = cboSsbSpacing_->currentData().toInt();
        cboSsbSpacing_->clear();
        cboSsbSpacing_->addItem(spacings.size() == 2 ? "Both" : "All", 0);
        for (const int s : spacings) {
            cboSsbSpacing_->addItem(QString("%1 kHz").arg(s), s);
        }
        // findData gives -1 when the earlier spacing is gone, and max turns that into entry 0,
        // which shows all blocks.
        cboSsbSpacing_->setCurrentIndex(std::max(0, cboSsbSpacing_->findData(before)));
    } else if (spacings.size() <= 1 && cboSsbSpacing_->count() != 0) {
        // A leftover choice of 30 would hide every block of a carrier that has only 15 kHz ones;
        // an empty list filters nothing.
        cboSsbSpacing_->clear();
    }
    cboSsbSpacing_->setHidden(spacings.size() <= 1);
    lblSsbSpacing_->setHidden(spacings.size() <= 1);
    filling_ = false;

    // The block selected before stays selected where it still lies inside.
    // The block the RRC values name is the one their check judges.
    const tgpp::SsbPosition* before =
        config.check && config.check->block ? &*config.check->block : SelectedSsb();
    // Copied as values because the pointer may lead into ssbModel_, whose positions are replaced
    // below. Both the GSCN and the spacing must match.
    const std::optional<std::pair<int, int>> key =
        before ? std::optional(std::pair(before->gscn, before->ssbScsKhz)) : std::nullopt;
    std::vector<tgpp::SsbPosition> shown = ShownPositions(config);
    int select = -1;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (key && shown[i].gscn == key->first && shown[i].ssbScsKhz == key->second) {
            select = static_cast<int>(i);
        }
    }
    // Else the lowest block a CORESET#0 fits, else the lowest usable one.
    for (std::size_t i = 0; select < 0 && i < shown.size(); ++i) {
        if (shown[i].usable && !shown[i].coreset0.empty()) {
            select = static_cast<int>(i);
        }
    }
    for (std::size_t i = 0; select < 0 && i < shown.size(); ++i) {
        if (shown[i].usable) {
            select = static_cast<int>(i);
        }
    }
    // With no usable block the first row is taken, so a filled table always has a selection.
    if (select < 0 && !shown.empty()) {
        select = 0;
    }
    ssbModel_.SetPositions(std::move(shown), separator_);
    tblSsb_->resizeColumnsToContents();
    if (select >= 0) {
        tblSsb_->setCurrentIndex(ssbModel_.index(select, 0));
    }
    // Called directly because setting the row may raise no signal, as with an empty table. Where
    // it does, SelectionChanged can go out twice for one Show.
    ShowSelected(false);
}

// The pointer leads into the model's own list and holds only until the next SetPositions.
const tgpp::SsbPosition* PlannerTables::SelectedSsb() const {
    const QModelIndex i = tblSsb_->currentIndex();
    if (!i.isValid() || i.row() >= ssbModel_.rowCount()) {
        return nullptr;
    }
    return &ssbModel_.Positions()[static_cast<std::size_t>(i.row())];
}

const tgpp::Coreset0Fit* PlannerTables::SelectedCoreset0() const {
    const QModelIndex i = tblCoreset0_->currentIndex();
    if (!i.isValid() || i.row() >= coresetModel_.rowCount()) {
        return nullptr;
    }
    return &coresetModel_.Fits()[static_cast<std::size_t>(i.row())];
}

void PlannerTables::ShowSelected(bool sameBlock) {
    // Setting the row below raises currentRowChanged, which comes back here; returning leaves one
    // SelectionChanged, sent after the table is complete.
    if (filling_) {
        return;
    }
    const tgpp::SsbPosition* ssb = SelectedSsb();
    // The CORESET#0 rows follow the block; the chosen index stays if it fits.
    // The RRC values' controlResourceSetZero is the one to show.
    const int indexBefore = config_ != nullptr && config_->given && config_->given->coreset0
                                ? *config_->given->coreset0
                            : SelectedCoreset0() ? SelectedCoreset0()->row->index
                                                 : -1;
    // The earlier index is read above, before SetFits replaces the rows it comes from. If it was 5
    // and the new rows have indices 3, 5 and 8, row 1 is selected; without a match it is row 0.
    if (ssb == nullptr || coresetModel_.Fits().empty() || !sameBlock) {
        filling_ = true;
        coresetModel_.SetFits(ssb ? ssb->coreset0 : std::vector<tgpp::Coreset0Fit>{}, separator_);
        tblCoreset0_->resizeColumnsToContents();
        int select = coresetModel_.rowCount() > 0 ? 0 : -1;
        for (int r = 0; r < coresetModel_.rowCount(); ++r) {
            if (coresetModel_.Fits()[static_cast<std::size_t>(r)].row->index == indexBefore) {
                select = r;
            }
        }
        if (select >= 0) {
            tblCoreset0_->setCurrentIndex(coresetModel_.index(select, 0));
        }
        filling_ = false;
    }
    emit SelectionChanged();
}

}  // namespace tessmark::ui
