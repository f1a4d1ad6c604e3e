// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Planner's choices: the SCS, bandwidth and subCarrierSpacingCommon
// lists a band offers, a new band's snapped inputs, and the centre box's
// keys (+ and - along the raster, B and T to its ends, channel or MHz).
#include <QKeyEvent>
#include <QLocale>

#include "engine/calculator/channel_keys.h"
#include "engine/common/number_text.h"
#include "ui/carrier_planner_window.h"
#include "ui/window_parts.h"

namespace tessmark::ui {

// Keeps the input boxes and the plan in config_ in step, in both directions. Replan reads the
// boxes into a plan, FillChoices rebuilds the lists from that plan, and stepping or changing the
// centre's kind rewrites the centre's text from it. filling_ is raised while code rewrites several
// boxes, so that a handler that tests it ignores those writes. A list is cleared only when its
// contents differ, which keeps the selection through an ordinary replan.
void CarrierPlannerWindow::SnapToNewBand() {
    if (!anchor_) {
        return;
    }
    // The snap works on a copy of the anchored inputs, with only the band, the centre's kind and
    // the separator taken from the window as it is now. anchor_ itself is left as it was.
    planner::Inputs in = *anchor_;
    in.band = cboBand_->currentText().toStdString();
    in.centreInMhz = cboCentreKind_->currentIndex() == 1;
    in.decimalSeparator = separator_;
    // An E-UTRA carrier's SCS is no choice: the new band takes its default.
    const tgpp::Band* from = tgpp::FindBand(anchor_->band);
    // An anchored band that FindBand does not know is treated the same way.
    if (from == nullptr || from->format != tgpp::Format::Nr) {
        in.scsKhz.reset();
    }
    const planner::Inputs snapped = planner::SnapToBand(in, anchorCentreHz_);
    filling_ = true;
    // Precondition: config_.plan has a band here, as it is read without a test.
    if (config_.plan.band->format == tgpp::Format::Nr) {
        // Where the snap leaves the SCS open, a trial plan of the snapped inputs tells which one
        // the planner settles on.
        const auto bw = planner::Plan(snapped).request;
        const std::optional<int> scs = snapped.scsKhz ? snapped.scsKhz
                                       : bw           ? bw->scsKhz
                                                      : std::nullopt;
        // An SCS the list does not hold leaves the box alone; findData answers -1 for it.
        if (scs && cboScs_->findData(*scs) >= 0) {
            cboScs_->setCurrentIndex(cboScs_->findData(*scs));
        }
    }
    cboBandwidth_->setEditText(Q(snapped.bandwidthMhz));
    txtCentre_->setText(Q(snapped.centre));
    filling_ = false;
    // The first Replan gives FillChoices the plan to build its lists from. FillChoices may then
    // move the SCS selection, which is an input again, so the second Replan brings config_ in line
    // with the boxes.
    Replan();
    FillChoices();
    Replan();
}

// Works from config_.plan, so Replan has to run first. Without a band the SCS and bandwidth lists
// stay as they are. filling_ is false on return, whatever it was before.
void CarrierPlannerWindow::FillChoices() {
    filling_ = true;
    const tgpp::Band* band = config_.plan.band;
    const bool nr = band != nullptr && band->format == tgpp::Format::Nr;
    // The SCS the band offers; the one chosen stays where the band has it.
    const int scsBefore =
        cboScs_->currentIndex() >= 0 ? cboScs_->currentData().toInt() : kDefaultScsKhz;
    std::vector<planner::Choice> scs =
        band != nullptr ? config_.plan.scs : std::vector<planner::Choice>{};
    // The sizes are compared first, then each spacing with its verified flag. The flag is kept
    // under a second role, so a spacing that only changes from verified to unverified still
    // rebuilds the list.
    bool scsChanged = scs.size() != static_cast<std::size_t>(cboScs_->count());
    for (std::size_t i = 0; !scsChanged && i < scs.size(); ++i) {
        scsChanged =
            cboScs_->itemData(static_cast<int>(i)).toInt() != scs[i].khz ||
            cboScs_->itemData(static_cast<int>(i), Qt::UserRole + 1).toBool() != scs[i].verified;
    }
    if (scsChanged && band != nullptr) {
        cboScs_->clear();
        for (const planner::Choice& c : scs) {
            cboScs_->addItem(QString("%1 kHz%2").arg(c.khz).arg(c.verified ? "" : " (unverified)"),
                             c.khz);
            cboScs_->setItemData(cboScs_->count() - 1, c.verified, Qt::UserRole + 1);
        }
        int at = cboScs_->findData(scsBefore);
        // The old SCS comes first, then the one the plan's request holds, then the first entry.
        // With 15 kHz chosen and a new list of 60 and 120, findData(15) gives -1 and the request
        // decides.
        if (at < 0 && config_.plan.request && config_.plan.request->scsKhz) {
            at = cboScs_->findData(*config_.plan.request->scsKhz);
        }
        cboScs_->setCurrentIndex(std::max(at, 0));
    }
    cboScs_->setEnabled(nr && Way() != planner::Way::Broadcast);

    // The bandwidths at that SCS; the typed text stays as it is.
    if (band != nullptr) {
        // Any band that is not NR is asked at 15 kHz, whatever the SCS box shows.
        const auto bandwidths =
            planner::BandwidthChoices(*band, nr ? cboScs_->currentData().toInt() : 15);
        QStringList items;
        for (const planner::Choice& c : bandwidths) {
            // Widened before the multiplication: in 32 bits a bandwidth in Hz would overflow just
            // above 2147 MHz.
            items << Q(ExactMhzText(std::int64_t{c.khz} * 1000, separator_)) +
                         (c.verified ? "" : " (unverified)");
        }
        QStringList shown;
        for (int i = 0; i < cboBandwidth_->count(); ++i) {
            shown << cboBandwidth_->itemText(i);
        }
        if (items != shown) {
            // Adding items to an empty combo box selects the first one and overwrites the edit
            // text, so the typed text is saved before and put back after.
            const QString typed = cboBandwidth_->currentText();
            cboBandwidth_->clear();
            cboBandwidth_->addItems(items);
            cboBandwidth_->setEditText(typed);
        }
    }

    // subCarrierSpacingCommon: the choices of the band's frequency range.
    const std::vector<int> common =
        band != nullptr ? tgpp::ScsCommonChoices(*band) : std::vector<int>{15, 30};
    // Item 0 is "Default" with data 0, so choice i sits at item i + 1: for {15, 30} the box must
    // hold three items.
    bool sameChoices = cboScsCommon_->count() == static_cast<int>(common.size()) + 1;
    for (std::size_t i = 0; sameChoices && i < common.size(); ++i) {
        sameChoices = cboScsCommon_->itemData(static_cast<int>(i) + 1).toInt() == common[i];
    }
    if (!sameChoices) {
        // The position is kept, not the value. If {15, 30} gives way to {60, 120}, a selected 30
        // becomes 120, in line with the MIB's scs15or60 and scs30or120.
        const int before = cboScsCommon_->currentIndex();
        cboScsCommon_->clear();
        cboScsCommon_->addItem("Default", 0);
        for (const int khz : common) {
            cboScsCommon_->addItem(QString("%1 kHz").arg(khz), khz);
        }
        cboScsCommon_->setCurrentIndex(std::max(before, 0));
    }
    for (QWidget* w :
         {static_cast<QWidget*>(cboScsCommon_), static_cast<QWidget*>(txtOffsetToCarrier_),
          static_cast<QWidget*>(lblScsCommon_), static_cast<QWidget*>(lblOffsetToCarrier_)}) {
        w->setEnabled(nr);
    }
    // An E-UTRA carrier has no SS/PBCH blocks: their tables stand greyed.
    tblSsb_->setEnabled(nr);
    tblCoreset0_->setEnabled(nr);
    filling_ = false;
}

// Asks the planner for the next centre from the current plan and writes it as text, in the kind
// the box is set to. If there is none, the text stays as it is.
void CarrierPlannerWindow::Step(planner::Step step) {
    const auto to = planner::StepCentre(config_.plan, step);
    if (!to) {
        // Where the band or the bandwidth is at fault, the status already
        // says why no centre holds the carrier.
        if (!config_.plan.Bad() || config_.plan.Bad() == Input::Centre) {
            SetStatus(QString("no centre %1 holds the carrier")
                          .arg(step == planner::Step::Up     ? "above this one"
                               : step == planner::Step::Down ? "below this one"
                                                             : "of the band"));
        }
        return;
    }
    txtCentre_->setText(cboCentreKind_->currentIndex() == 1 ? Q(ExactMhzText(to->hz, separator_))
                                                            : QString::number(to->channel));
}

// Converts from the carrier of the plan made before the change, so the text is written before
// Update plans anew. Without a carrier, or for a channel the carrier does not have, the text stays
// and is read in the new kind.
void CarrierPlannerWindow::CentreKindChanged() {
    // The same centre in the other kind, where the carrier has it.
    if (config_.plan.carrier) {
        const bool mhz = cboCentreKind_->currentIndex() == 1;
        if (mhz) {
            txtCentre_->setText(Q(ExactMhzText(config_.plan.carrier->centerHz, separator_)));
        } else if (config_.plan.carrier->channel) {
            txtCentre_->setText(QString::number(*config_.plan.carrier->channel));
        }
    }
    Update();
}

bool CarrierPlannerWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == txtCentre_ || watched == picture_) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys without a single character, and those with Ctrl or Alt, pass on, so shortcuts keep
        // working.
        if (text.size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            switch (ClassifyChannelKey(text.at(0).unicode(), 0)) {
                case ChannelKey::StepUp:
                    Step(planner::Step::Up);
                    // Returning true swallows the key; otherwise the + would also be typed into
                    // the centre box.
                    return true;
                case ChannelKey::StepDown:
                    Step(planner::Step::Down);
                    return true;
                case ChannelKey::Top:
                    Step(planner::Step::Highest);
                    return true;
                case ChannelKey::Bottom:
                    Step(planner::Step::Lowest);
                    return true;
                default:
                    break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tessmark::ui
