// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/planner_readout.h"

#include <QStringList>
#include <QVBoxLayout>

#include "engine/common/number_text.h"
#include "ui/window_parts.h"

namespace tessmark::ui {

namespace {

// Turns one planner answer into five lines of text. The constructor makes the labels once through
// MakeNumber and stacks them; Show then takes one of three cases, a placed carrier first, else a
// cell, else dashes. Each case writes all five labels, so no text of an earlier answer stays
// behind, and a new case has to do the same. Nothing of the answer is kept between calls.
// Frequencies arrive as whole hertz and become text with the caller's decimal separator.
ReadoutLabel* MakeNumber(QWidget* parent, const char* name) {
    auto* label = new ReadoutLabel(parent);
    label->setObjectName(name);
    label->SetSpokenPattern("%1");
    // Plain, one-line labels: a wrapped or selectable label lays its text
    // out as a document on every change, which costs an update more than
    // all its arithmetic. Copy configuration is the way to copy values.
    return label;
}

}  // namespace

PlannerReadout::PlannerReadout(QWidget* parent) : QWidget(parent) {
    lblRbs_ = MakeNumber(this, "lblRbs");
    lblEdges_ = MakeNumber(this, "lblEdges");
    lblPointA_ = MakeNumber(this, "lblPointA");
    lblFit_ = MakeNumber(this, "lblFit");
    lblCaveat_ = MakeNumber(this, "lblCaveat");
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    for (QLabel* l : {static_cast<QLabel*>(lblRbs_), static_cast<QLabel*>(lblEdges_),
                      static_cast<QLabel*>(lblPointA_), static_cast<QLabel*>(lblFit_),
                      static_cast<QLabel*>(lblCaveat_)}) {
        lines->addWidget(l);
    }
}

void PlannerReadout::Show(const planner::ConfiguredAnswer& config, const std::string& separator) {
    // Captures the separator by reference, which is enough because the lambda lives no longer than
    // this call.
    const auto mhz = [&separator](std::int64_t hz) { return Q(ExactMhzText(hz, separator)); };
    if (const auto& c = config.plan.carrier) {
        const bool nr = c->band->format == tgpp::Format::Nr;
        // The formatter writes MHz but the guard band is shown in kHz, so its hertz are multiplied
        // by 1000 first: 692500 Hz goes in as 692500000 and reads 692.5. Placeholders go by
        // number, not by place: the width is %4 and prints before the guard band, %3.
        lblRbs_->SetReadoutText(
            QString("Resource blocks: N_RB %1 at %2 kHz in %4 MHz, guard band %3 kHz")
                .arg(c->nRb)
                .arg(c->scsKhz)
                .arg(Q(ExactMhzText(c->guardHz * 1000, separator)),
                     mhz(std::int64_t{c->bwKhz} * 1000)));
        lblEdges_->SetReadoutText(QString("Edges: %1 - %2 MHz (%5), transmission %3 - %4 MHz")
                                      .arg(mhz(c->lowHz), mhz(c->highHz), mhz(c->txLowHz),
                                           mhz(c->txHighHz), Q(std::string(LinkName(c->link)))));
        // Point A and its channel number are separate optionals: a point A without a number still
        // gives its frequency, with "off the raster" in place of the number.
        if (nr && c->pointAHz) {
            lblPointA_->SetReadoutText(
                QString("Point A: %1 MHz, NR-ARFCN %2; centre %3 MHz%4")
                    .arg(mhz(*c->pointAHz),
                         c->pointAArfcn ? QString::number(*c->pointAArfcn)
                                        : QString("off the raster"),
                         mhz(c->centerHz),
                         c->channel ? QString(", NR-ARFCN %1").arg(*c->channel) : QString()));
        } else {
            lblPointA_->SetReadoutText(
                QString("Centre: %1 MHz%2")
                    .arg(mhz(c->centerHz),
                         c->channel ? QString(", EARFCN %1").arg(*c->channel) : QString()));
        }
        // Phrases are collected and joined with "; " at the end, so one that is left out leaves no
        // gap or stray separator.
        QStringList fit;
        fit << (c->fits ? "inside the band" : "outside the band");
        fit << (c->onRaster ? "on the raster" : "off the raster");
        // An absent value means there is no verdict on the centre, and the phrase is dropped
        // rather than shown as a "not".
        if (c->allowedCentre) {
            fit << (*c->allowedCentre ? "an allowed centre" : "not an allowed centre");
        }
        // Three states: no value means no source lists bandwidths, which must stay apart from a
        // listed false. Testing the value before reading it also keeps the dereference valid.
        fit << (!c->bwListed   ? "no source lists the bandwidths"
                : *c->bwListed ? "bandwidth listed"
                               : "bandwidth not listed");
        // The pair is the other direction of the carrier, so its name is the opposite of the
        // carrier's own link: a downlink carrier shows its uplink here.
        if (c->pair) {
            fit << QString("%1 %2, %3 - %4 MHz%5")
                       .arg(c->link == Link::Downlink ? "uplink" : "downlink")
                       .arg(c->pair->channel)
                       .arg(mhz(c->pair->lowHz), mhz(c->pair->highHz),
                            c->pair->fits ? QString() : QString(", outside the band"));
        }
        lblFit_->SetReadoutText("Fit: " + fit.join("; "));
        lblCaveat_->SetReadoutText("Caveat: " +
                                   (c->caveat.empty() ? QString("none") : Q(c->caveat)));
    } else if (const auto& cell = config.cell) {
        lblRbs_->SetReadoutText(
            QString("Resource blocks: the block starts in common RB %1 at %2 kHz; "
                    "the carrier's width is not broadcast in the MIB")
                .arg(cell->ssbCrb)
                .arg(cell->scsCommonKhz));
        lblEdges_->SetReadoutText(QString("Block: %1 MHz, GSCN %2, absoluteFrequencySSB %3")
                                      .arg(mhz(cell->block.ssbHz))
                                      .arg(cell->block.gscn)
                                      .arg(cell->block.ssbArfcn.value_or(0)));
        lblPointA_->SetReadoutText(
            QString("Point A: %1 MHz, NR-ARFCN %2")
                .arg(mhz(cell->pointAHz), cell->pointAArfcn ? QString::number(*cell->pointAArfcn)
                                                            : QString("off the raster")));
        // The order matters: the cell's statement that it has no CORESET#0 comes before any fit,
        // and only when neither is there does the line say that none was given.
        lblFit_->SetReadoutText(
            cell->noCoreset0 ? QString("Fit: k_SSB says the cell has no CORESET#0 for SIB1")
            : cell->coreset0 ? QString("Fit: CORESET#0 %1 from common RB %2, %3 RBs")
                                   .arg(cell->coreset0->row->index)
                                   .arg(cell->coreset0->firstRb.value_or(0))
                                   .arg(cell->coreset0->row->nRb)
                             : QString("Fit: no CORESET#0 given (pdcch-ConfigSIB1)"));
        lblCaveat_->SetReadoutText("Caveat: " +
                                   (cell->caveat.empty() ? QString("none") : Q(cell->caveat)));
    } else {
        lblRbs_->SetReadoutText("Resource blocks: -");
        lblEdges_->SetReadoutText("Edges: -");
        lblPointA_->SetReadoutText("Point A: -");
        lblFit_->SetReadoutText("Fit: -");
        lblCaveat_->SetReadoutText("Caveat: -");
    }
}

}  // namespace tessmark::ui
