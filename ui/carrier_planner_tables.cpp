// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Planner's tables (the SS/PBCH block positions and the
// CORESET#0 rows of the selected block) and what Copy configuration and
// Export JSON write from them.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QStringList>
#include <set>

#include "engine/common/number_text.h"
#include "formats/config_writer.h"
#include "formats/rrc/rrc_writer.h"
#include "ui/carrier_planner_window.h"
#include "ui/window_parts.h"
#include "writer/broadcast_columns.h"
#include "writer/carrier_columns.h"

namespace tessmark::ui {

// Feeds the planner's answer in config_ to the block table, the CORESET#0 table, the picture and
// the frame, and turns the same answer into clipboard text or JSON. ShowSsbPositions fills the
// spacing choice and the block rows and picks a block; ShowSelected then fills the CORESET#0 rows
// of that block and redraws. Both share filling_, which makes ShowSelected return at once while
// lists are being refilled. The copy and export methods read the current selection, so they give
// what the tables show at that moment.
std::vector<tgpp::SsbPosition> CarrierPlannerWindow::ShownPositions() const {
    std::vector<tgpp::SsbPosition> out;
    if (config_.cell) {
        // A broadcast's one block, with the CORESET#0 its MIB selects.
        tgpp::SsbPosition block = config_.cell->block;
        // Works on a copy, so replacing its list of fits with the single one, or with none, leaves
        // config_ as the planner gave it.
        block.coreset0.clear();
        if (config_.cell->coreset0) {
            block.coreset0.push_back(*config_.cell->coreset0);
        }
        out.push_back(std::move(block));
        return out;
    }
    if (!config_.plan.carrier || !config_.plan.carrier->ssb) {
        return out;
    }
    // 0 means no filter: it is the data of the first entry and also stands for an empty choice.
    // With 30 chosen, only blocks whose ssbScsKhz is 30 pass.
    const int spacing = cboSsbSpacing_->count() > 0 ? cboSsbSpacing_->currentData().toInt() : 0;
    for (const tgpp::SsbPosition& s : *config_.plan.carrier->ssb) {
        if (spacing == 0 || s.ssbScsKhz == spacing) {
            out.push_back(s);
        }
    }
    return out;
}

void CarrierPlannerWindow::ShowSsbPositions() {
    // A choice of spacing where the carrier's blocks have two (or, in FR2-2,
    // three).
    std::set<int> spacings;
    if (config_.plan.carrier && config_.plan.carrier->ssb) {
        for (const tgpp::SsbPosition& s : *config_.plan.carrier->ssb) {
            spacings.insert(s.ssbScsKhz);
        }
    }
    // Clearing and adding entries changes the current entry, and ShowSelected must not act on a
    // half-filled list.
    filling_ = true;
    QList<int> wanted{0};
    for (const int s : spacings) {
        wanted << s;
    }
    QList<int> have;
    for (int i = 0; i < cboSsbSpacing_->count(); ++i) {
        have << cboSsbSpacing_->itemData(i).toInt();
    }
    // Both lists start with the 0 entry and the set keeps spacings ascending, so blocks at 15 and
    // 30 kHz give 0, 15, 30. If the choice already holds exactly that, it is left alone and keeps
    // its current entry.
    if (spacings.size() > 1 && have != wanted) {
        const int before = cboSsbSpacing_->currentData().toInt();
        cboSsbSpacing_->clear();
        cboSsbSpacing_->addItem(spacings.size() == 2 ? "Both" : "All", 0);
        for (const int s : spacings) {
            cboSsbSpacing_->addItem(QString("%1 kHz").arg(s), s);
        }
        // findData gives -1 when the former spacing is no longer offered; max turns that into 0,
        // the unfiltered entry.
        cboSsbSpacing_->setCurrentIndex(std::max(0, cboSsbSpacing_->findData(before)));
    } else if (spacings.size() <= 1 && cboSsbSpacing_->count() != 0) {
        cboSsbSpacing_->clear();
    }
    cboSsbSpacing_->setHidden(spacings.size() <= 1);
    lblSsbSpacing_->setHidden(spacings.size() <= 1);
    filling_ = false;

    // The block selected before stays selected where it still lies inside.
    // The block the RRC values name is the one their check judges.
    const tgpp::SsbPosition* before =
        config_.check && config_.check->block ? &*config_.check->block : SelectedSsb();
    // Copies the two values out, because the block may lie in the model's own list, which
    // SetPositions replaces below. The match needs both the GSCN and the spacing.
    const std::optional<std::pair<int, int>> key =
        before ? std::optional(std::pair(before->gscn, before->ssbScsKhz)) : std::nullopt;
    std::vector<tgpp::SsbPosition> shown = ShownPositions();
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
    // No block is usable: the first row is still selected, so that the picture and the CORESET#0
    // rows have a block to follow.
    if (select < 0 && !shown.empty()) {
        select = 0;
    }
    // The move gives up the list, so the row to select has to be worked out before this.
    ssbModel_.SetPositions(std::move(shown), separator_);
    tblSsb_->resizeColumnsToContents();
    if (select >= 0) {
        tblSsb_->setCurrentIndex(ssbModel_.index(select, 0));
    }
    // Called directly because an empty table gets no current index, yet the CORESET#0 rows,
    // picture and frame must still be brought up to date.
    ShowSelected();
}

// The pointer leads into the model's list: use it before the next SetPositions and don't keep it.
// Null means that no valid row is current.
const tgpp::SsbPosition* CarrierPlannerWindow::SelectedSsb() const {
    const QModelIndex i = tblSsb_->currentIndex();
    if (!i.isValid() || i.row() >= ssbModel_.rowCount()) {
        return nullptr;
    }
    return &ssbModel_.Positions()[static_cast<std::size_t>(i.row())];
}

// Same rule as SelectedSsb: null without a current row, and not to be held across SetFits.
const tgpp::Coreset0Fit* CarrierPlannerWindow::SelectedCoreset0() const {
    const QModelIndex i = tblCoreset0_->currentIndex();
    if (!i.isValid() || i.row() >= coresetModel_.rowCount()) {
        return nullptr;
    }
    return &coresetModel_.Fits()[static_cast<std::size_t>(i.row())];
}

void CarrierPlannerWindow::ShowSelected() {
    if (filling_) {
        return;
    }
    const tgpp::SsbPosition* ssb = SelectedSsb();
    // The CORESET#0 rows follow the block; the chosen index stays if it fits.
    // The RRC values' controlResourceSetZero is the one to show.
    const int indexBefore = config_.given && config_.given->coreset0 ? *config_.given->coreset0
                            : SelectedCoreset0() ? SelectedCoreset0()->row->index
                                                 : -1;
    // A move inside the CORESET#0 table keeps its rows and the row just chosen. Without this test
    // the refill would put the selection back on the RRC values' index whenever they give one.
    const bool sameBlock = ssb != nullptr && !coresetModel_.Fits().empty() &&
                           sender() == tblCoreset0_->selectionModel();
    if (!sameBlock) {
        // SetFits and setCurrentIndex can change the selection, which would enter this method
        // again before the rows are ready.
        filling_ = true;
        coresetModel_.SetFits(ssb ? ssb->coreset0 : std::vector<tgpp::Coreset0Fit>{}, separator_);
        tblCoreset0_->resizeColumnsToContents();
        int select = coresetModel_.rowCount() > 0 ? 0 : -1;
        for (int r = 0; r < coresetModel_.rowCount(); ++r) {
            // Compares the index of the CORESET#0 row, not its place in the table: with fits for
            // indices 2, 5 and 7 and 5 chosen before, r = 1 is selected. An indexBefore of -1
            // leaves the first row selected.
            if (coresetModel_.Fits()[static_cast<std::size_t>(r)].row->index == indexBefore) {
                select = r;
            }
        }
        if (select >= 0) {
            tblCoreset0_->setCurrentIndex(coresetModel_.index(select, 0));
        }
        filling_ = false;
    }
    // Read only now, since the refill may have changed both the rows and the selection.
    const tgpp::Coreset0Fit* coreset0 = SelectedCoreset0();
    const QModelIndex current = tblSsb_->currentIndex();
    picture_->Show(config_.plan.carrier ? &*config_.plan.carrier : nullptr, ssbModel_.Positions(),
                   current.isValid() ? current.row() : -1,
                   coreset0 ? std::optional(*coreset0) : std::nullopt, separator_);
    ShowFrame();
}

QString CarrierPlannerWindow::Configuration() const {
    if (!config_.plan.carrier) {
        return {};
    }
    // The band is read without a test, so a plan that holds a carrier must also hold its band. The
    // cast below ties the order of the entries in cboCopySyntax_ to the order of ConfigSyntax.
    const bool nr = config_.plan.band->format == tgpp::Format::Nr;
    // OAI and srsRAN configure NR cells; an E-UTRA carrier is RRC lines.
    const auto syntax = nr ? static_cast<formats::ConfigSyntax>(cboCopySyntax_->currentIndex())
                           : formats::ConfigSyntax::Rrc;
    // The frame's request goes along only for an NR carrier whose frame was not refused; otherwise
    // the writer gets null.
    return Q(formats::ConfigurationIn(
        syntax, {&*config_.plan.carrier, SelectedSsb(), SelectedCoreset0(),
                 nr && !frameAnswer_.refused ? &frameAnswer_.request : nullptr}));
}

QString CarrierPlannerWindow::Json() const {
    // Through the writer, as the command line prints: the file is what
    // the command ExportJson names prints for the same values (whose burst
    // is the check's block, else the lowest usable one).
    const planner::FrameAnswer time =
        planner::FrameOf(config_, frameInputs_->Inputs(), nullptr, SelectedCoreset0());
    // Without a burst the time part is left out as a whole, and the writer gets null.
    const timing::CarrierTime* inTime = time.time && time.time->burst ? &*time.time : nullptr;
    std::string json;
    if (config_.cell) {
        writer::BroadcastRow row{&*config_.cell, config_.plan.band, inTime, config_.cell->faults};
        // The row has its own copy of the cell's faults, so the frame's can be added after them
        // without changing config_.
        row.faults.insert(row.faults.end(), time.faults.begin(), time.faults.end());
        writer::AppendBroadcastAnswer(json, writer::Form::Json, row);
    } else if (config_.plan.carrier) {
        writer::AppendCarrierAnswer(
            json, writer::Form::Json,
            writer::CarrierRow{&*config_.plan.carrier, config_.check ? &*config_.check : nullptr,
                               nullptr, false, inTime});
    }
    // With neither a cell nor a carrier the text stays empty, which ExportJson takes as nothing to
    // export.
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
    // A carrier with faults is copied all the same; the status then adds why it is not valid, and
    // why the frame was left out if it was refused.
    SetStatus("copied the configuration of " + Q(config_.plan.carrier->band->shortName) +
              (config_.plan.carrier->faults.empty()
                   ? QString()
                   : QString(" (the carrier is not valid: %1)").arg(Q(config_.plan.status))) +
              (frameAnswer_.refused
                   ? QString(", without the frame (%1)").arg(Q(frameAnswer_.refused->message))
                   : QString()));
}

void CarrierPlannerWindow::ExportJson() {
    // The same call as in Json, so the command named in the status and the file's content rest on
    // the same frame.
    const planner::FrameAnswer time =
        planner::FrameOf(config_, frameInputs_->Inputs(), nullptr, SelectedCoreset0());
    const std::vector<std::string> args = planner::ConfiguredCommand(config_, time);
    if (args.empty() || Json().isEmpty()) {
        SetStatus("nothing to export: " + Q(config_.plan.status));
        return;
    }
    const QString written = Export("Export JSON", "carrier.json", "JSON files (*.json)", "json",
                                   [this] { return Json().toUtf8(); });
    // An empty result leaves the status line as it was.
    if (written.isEmpty()) {
        return;
    }
    // The prefix is the only sign of success here, so it has to match the wording Export uses;
    // other text is shown as it comes.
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

}  // namespace tessmark::ui
