// SPDX-License-Identifier: GPL-3.0-or-later
// The Carrier Planner's ways in: by the centre (its page holds the
// bandwidth and the centre), by the RRC values (absoluteFrequencyPointA and
// carrierBandwidth, and the block's values to check), or by what a cell
// broadcasts (the block, its SCS, k_SSB and offsetToPointA). The block's
// row serves both of the last two; beside each value a check gives stands
// its verdict. Then the frame of the block selected.
#include <QGridLayout>
#include <QHBoxLayout>
#include <set>

#include "ui/carrier_planner_window.h"
#include "ui/window_parts.h"

namespace tessmark::ui {

namespace {

// Builds the inputs for the three ways of giving a carrier, turns them into a plan and shows the
// verdicts and the frame that follow from it. An edit goes to Update; Replan gathers the boxes
// into config_, and MarkWays, ShowVerdicts and ShowFrame read it from there. One number stands for
// the way in the combo box, the stacked pages, planner::Way and the saved settings, so their
// orders have to agree. The block's boxes are shared by two ways, and what a fault marks therefore
// depends on the way chosen.
QLineEdit* Field(QWidget* parent, const char* name, const QString& spoken, int chars) {
    auto* line = new QLineEdit(parent);
    line->setObjectName(name);
    line->setAccessibleName(spoken);
    line->setMaxLength(kNumberChars);
    // Room for two digits more than the value needs: 7 characters give a box as wide as nine
    // zeros. The width does not limit the typing; the maximum length does.
    line->setMaximumWidth(line->fontMetrics().horizontalAdvance(QString(chars + 2, '0')));
    return line;
}

// The label shows only the verdict, so the spoken pattern puts the value's name in front of it, as
// in "k_SSB: consistent".
ReadoutLabel* Verdict(QWidget* parent, const char* name, const QString& spoken) {
    auto* label = new ReadoutLabel(parent);
    label->setObjectName(name);
    label->SetSpokenPattern(spoken + ": %1");
    return label;
}

}  // namespace

// Returns the row with the choice of way for the caller to place. The block's row is put into the
// grid here, and row is moved past it. wayPages_ is created but not placed.
QWidget* CarrierPlannerWindow::BuildWays(QGridLayout* grid, int& row) {
    const auto labelled = [](QWidget* parent, const QString& caption, QWidget* buddy) {
        auto* label = new QLabel(caption, parent);
        // The buddy makes the caption's Alt key move the focus to its box.
        label->setBuddy(buddy);
        return label;
    };
    auto* choice = new QWidget(this);
    auto* choiceRow = new QHBoxLayout(choice);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    cboWay_ = new QComboBox(choice);
    cboWay_->setObjectName("cboWay");
    cboWay_->setAccessibleName("Carrier given by");
    // In the order of planner::Way, as Way() casts the index.
    cboWay_->addItems({"Centre", "RRC values", "Broadcast"});
    choiceRow->addWidget(labelled(choice, "Gi&ven by:", cboWay_));
    choiceRow->addWidget(cboWay_);
    wayPages_ = new QStackedWidget(this);

    // The RRC values' carrier.
    auto* rrcPage = new QWidget(wayPages_);
    auto* rrc = new QHBoxLayout(rrcPage);
    rrc->setContentsMargins(0, 0, 0, 0);
    txtPointA_ = Field(rrcPage, "txtPointA", "absoluteFrequencyPointA", 7);
    txtNrb_ = Field(rrcPage, "txtNrb", "carrierBandwidth in resource blocks", 4);
    rrc->addWidget(labelled(rrcPage, "absoluteFrequencyPoint&A:", txtPointA_));
    rrc->addWidget(txtPointA_);
    rrc->addWidget(labelled(rrcPage, "carrierBa&ndwidth (N_RB):", txtNrb_));
    rrc->addWidget(txtNrb_);
    rrc->addStretch();
    // WayChanged picks the page by the way's number. The RRC page has to end up at index 1 and the
    // broadcast page at 2, so the centre's page belongs in front of them at 0.
    wayPages_->addWidget(rrcPage);

    // A broadcast's block SCS, where the band has more than one.
    auto* castPage = new QWidget(wayPages_);
    auto* cast = new QHBoxLayout(castPage);
    cast->setContentsMargins(0, 0, 0, 0);
    // Left empty here; Replan fills it with the spacings of the band.
    cboBlockScs_ = new QComboBox(castPage);
    cboBlockScs_->setObjectName("cboBlockScs");
    cboBlockScs_->setAccessibleName("SS/PBCH block subcarrier spacing");
    lblBlockScs_ = labelled(castPage, "Bloc&k SCS:", cboBlockScs_);
    cast->addWidget(lblBlockScs_);
    cast->addWidget(cboBlockScs_);
    cast->addStretch();
    wayPages_->addWidget(castPage);

    // The block: checked against the RRC values' carrier, or the cell's.
    blockRow_ = new QWidget(this);
    auto* block = new QHBoxLayout(blockRow_);
    block->setContentsMargins(0, 0, 0, 0);
    cboSsbKind_ = new QComboBox(blockRow_);
    cboSsbKind_->setObjectName("cboSsbKind");
    cboSsbKind_->setAccessibleName("SS/PBCH block given as");
    // Index 1, the GSCN, is what BroadcastInputs and SaveWays test for.
    cboSsbKind_->addItems({"absoluteFrequencySSB", "GSCN"});
    txtSsb_ = Field(blockRow_, "txtSsb", "absoluteFrequencySSB", 7);
    txtOffsetToPointA_ = Field(blockRow_, "txtOffsetToPointA", "offsetToPointA", 4);
    txtKssb_ = Field(blockRow_, "txtKssb", "k_SSB", 2);
    txtCoreset0_ = Field(blockRow_, "txtCoreset0", "controlResourceSetZero", 2);
    lblSsbVerdict_ = Verdict(blockRow_, "lblSsbVerdict", "absoluteFrequencySSB");
    lblOffsetVerdict_ = Verdict(blockRow_, "lblOffsetVerdict", "offsetToPointA");
    lblKssbVerdict_ = Verdict(blockRow_, "lblKssbVerdict", "k_SSB");
    lblCoreset0Verdict_ = Verdict(blockRow_, "lblCoreset0Verdict", "controlResourceSetZero");
    lblCoreset0Given_ = labelled(blockRow_, "controlResourceSet&Zero:", txtCoreset0_);
    block->addWidget(labelled(blockRow_, "B&lock:", cboSsbKind_));
    block->addWidget(cboSsbKind_);
    block->addWidget(txtSsb_);
    block->addWidget(lblSsbVerdict_);
    block->addWidget(labelled(blockRow_, "offse&tToPointA:", txtOffsetToPointA_));
    block->addWidget(txtOffsetToPointA_);
    block->addWidget(lblOffsetVerdict_);
    block->addWidget(labelled(blockRow_, "k_SSB:", txtKssb_));
    block->addWidget(txtKssb_);
    block->addWidget(lblKssbVerdict_);
    block->addWidget(lblCoreset0Given_);
    block->addWidget(txtCoreset0_);
    block->addWidget(lblCoreset0Verdict_);
    block->addStretch();
    grid->addWidget(blockRow_, row++, 0, 1, 2);
    blockRow_->hide();

    // Connected after the boxes have their entries, so that filling them above does not call the
    // handlers.
    connect(cboWay_, &QComboBox::currentIndexChanged, this, &CarrierPlannerWindow::WayChanged);
    for (QLineEdit* l :
         {txtPointA_, txtNrb_, txtSsb_, txtOffsetToPointA_, txtKssb_, txtCoreset0_}) {
        connect(l, &QLineEdit::textChanged, this, &CarrierPlannerWindow::Update);
    }
    // Replan refills cboBlockScs_ itself. Without the test of filling_ that would start an Update
    // in the middle of planning.
    for (QComboBox* c : {cboBlockScs_, cboSsbKind_}) {
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_) {
                Update();
            }
        });
    }
    return choice;
}

// A box with no selection has index -1, which the clamp turns into 0, the centre.
planner::Way CarrierPlannerWindow::Way() const {
    return static_cast<planner::Way>(std::clamp(cboWay_->currentIndex(), 0, 2));
}

// Shows the page and the boxes of the way before it calls Update, because BroadcastInputs looks at
// whether the block SCS box is visible.
void CarrierPlannerWindow::WayChanged() {
    const planner::Way way = Way();
    wayPages_->setCurrentIndex(static_cast<int>(way));
    blockRow_->setVisible(way != planner::Way::Centre);
    // A broadcast's CORESET#0 is in its pdcch-ConfigSIB1; its block may be
    // named by its GSCN.
    const bool cast = way == planner::Way::Broadcast;
    txtCoreset0_->setVisible(!cast);
    lblCoreset0Given_->setVisible(!cast);
    lblCoreset0Verdict_->setVisible(!cast);
    // Outside a broadcast the block is read as absoluteFrequencySSB only, so the box is put back
    // to that and then locked.
    if (!cast) {
        cboSsbKind_->setCurrentIndex(0);
    }
    cboSsbKind_->setEnabled(cast);
    // A broadcast names no carrier: no offsetToCarrier, no carrier to draw.
    txtOffsetToCarrier_->setVisible(!cast);
    lblOffsetToCarrier_->setVisible(!cast);
    picture_->setVisible(!cast);
    // In the RRC values' way the offsetToCarrier and SCS are the carrier's.
    Update();
}

// Filled by position, so the order here has to follow the members of planner::RrcInputs. The texts
// go on unparsed, and an empty box is an empty string.
planner::RrcInputs CarrierPlannerWindow::RrcInputs() const {
    return {txtPointA_->text().toStdString(), txtNrb_->text().toStdString(),
            txtSsb_->text().toStdString(),    txtOffsetToPointA_->text().toStdString(),
            txtKssb_->text().toStdString(),   txtCoreset0_->text().toStdString()};
}

planner::BroadcastInputs CarrierPlannerWindow::BroadcastInputs() const {
    planner::BroadcastInputs in;
    in.ssb = txtSsb_->text().toStdString();
    in.byGscn = cboSsbKind_->currentIndex() == 1;
    // The box is hidden where the band has a single spacing; ssbScsKhz then keeps its default, and
    // the choice is left to the planner.
    if (cboBlockScs_->isVisible() && cboBlockScs_->currentIndex() >= 0) {
        in.ssbScsKhz = cboBlockScs_->currentData().toInt();
    }
    in.kSsb = txtKssb_->text().toStdString();
    in.offsetToPointA = txtOffsetToPointA_->text().toStdString();
    return in;
}

// Plans from the boxes, then fits the block SCS box to the band that came out. If that changes the
// box, the plan is made again, because the box's selection is itself one of the inputs.
void CarrierPlannerWindow::Replan() {
    config_ = planner::PlanConfigured(Way(), Inputs(), RrcInputs(), BroadcastInputs(),
                                      frameInputs_->Inputs());
    // The block SCS a broadcast's band offers.
    std::set<int> spacings;
    // The set drops a spacing that several rows share and sorts the rest, so the comparison below
    // does not depend on the order of the rows.
    if (config_.plan.band != nullptr) {
        for (const tgpp::NrSsbRow* r : config_.plan.band->ssb) {
            spacings.insert(r->scsKhz);
        }
    }
    QList<int> have;
    for (int i = 0; i < cboBlockScs_->count(); ++i) {
        have << cboBlockScs_->itemData(i).toInt();
    }
    if (have != QList<int>(spacings.begin(), spacings.end())) {
        // The former value is restored, not simply false, so that a caller that is filling boxes
        // itself stays protected.
        const bool was = filling_;
        filling_ = true;
        const int before = cboBlockScs_->currentData().toInt();
        cboBlockScs_->clear();
        for (const int s : spacings) {
            cboBlockScs_->addItem(QString("%1 kHz").arg(s), s);
        }
        // The spacing chosen before is kept if the band has it, else the first one is taken.
        cboBlockScs_->setCurrentIndex(std::max(0, cboBlockScs_->findData(before)));
        filling_ = was;
        config_ = planner::PlanConfigured(Way(), Inputs(), RrcInputs(), BroadcastInputs(),
                                          frameInputs_->Inputs());
    }
    const bool several = spacings.size() > 1;
    cboBlockScs_->setVisible(several);
    lblBlockScs_->setVisible(several);
    frameInputs_->ShowFor(config_.plan.band, Way() == planner::Way::Broadcast);
}

// The same fault belongs to a different box in each way: Input::Centre marks the centre's text,
// then absoluteFrequencyPointA, then the block's frequency for a broadcast. Each box is set on
// every call, so marks of an earlier plan go away; with no fault, bad is empty and equals none of
// the inputs.
void CarrierPlannerWindow::MarkWays() {
    const std::optional<Input> bad = config_.plan.Bad();
    const planner::Way way = Way();
    const bool centre = way == planner::Way::Centre;
    MarkInput(cboBandwidth_, centre && bad == Input::Bandwidth);
    MarkInput(txtCentre_, centre && bad == Input::Centre);
    MarkInput(txtPointA_, way == planner::Way::RrcValues && bad == Input::Centre);
    MarkInput(txtNrb_, way == planner::Way::RrcValues && bad == Input::Bandwidth);
    MarkInput(txtSsb_, (way == planner::Way::Broadcast && bad == Input::Centre) ||
                           bad == Input::SsbFrequency);
    MarkInput(cboBlockScs_, way == planner::Way::Broadcast && bad == Input::Scs);
    MarkInput(txtOffsetToPointA_, bad == Input::OffsetToPointA);
    MarkInput(txtKssb_, bad == Input::Kssb);
    MarkInput(txtCoreset0_, bad == Input::Coreset0);
}

// Runs over the four labels, not the check's items, so a value that was not checked has its label
// emptied, hidden and unmarked.
void CarrierPlannerWindow::ShowVerdicts() {
    // Each value checked: "consistent", or the value that would be.
    const std::pair<Input, ReadoutLabel*> verdicts[] = {{Input::SsbFrequency, lblSsbVerdict_},
                                                        {Input::OffsetToPointA, lblOffsetVerdict_},
                                                        {Input::Kssb, lblKssbVerdict_},
                                                        {Input::Coreset0, lblCoreset0Verdict_}};
    for (const auto& [input, label] : verdicts) {
        QString text;
        // A check that failed as a whole gives no verdicts on its values.
        if (config_.check && config_.check->fault.empty()) {
            for (const tgpp::CheckItem& item : config_.check->items) {
                if (item.input != input) {
                    continue;
                }
                // A value that is wrong lists those that would do: 4 and 8 read "want 4 8". An
                // empty list means that no usable block could supply one.
                QStringList want;
                for (const std::int64_t w : item.want) {
                    want << QString::number(w);
                }
                text = item.ok          ? QString("consistent")
                       : want.isEmpty() ? QString("no usable block")
                                        : "want " + want.join(' ');
            }
        }
        label->SetReadoutText(text);
        // Shown with its value, whether or not the window is on the screen yet.
        label->setVisible(!text.isEmpty() && !blockRow_->isHidden());
        // The mark is decided from the text's beginning, so a change to the wording above has to
        // be made here too.
        MarkInput(label, text.startsWith("want") || text.startsWith("no "));
    }
}

// Works out the frame for the selected block and CORESET#0, draws it and writes the status line.
// The answer is kept in frameAnswer_, which Configuration and CopyConfiguration read later, so it
// has to follow a change of selection.
void CarrierPlannerWindow::ShowFrame() {
    const tgpp::SsbPosition* block = SelectedSsb();
    const tgpp::Coreset0Fit* coreset0 = SelectedCoreset0();
    frameAnswer_ = planner::FrameOf(config_, frameInputs_->Inputs(), block, coreset0);
    // An empty optional when nothing was refused takes away an earlier mark.
    frameInputs_->Mark(frameAnswer_.refused ? std::optional(frameAnswer_.refused->input)
                                            : std::nullopt);
    FramePicture::Frame frame;
    const tgpp::Band* band = config_.plan.band;
    if (const timing::CarrierTime* t = frameAnswer_.time ? &*frameAnswer_.time : nullptr) {
        // The slots are drawn in the TDD pattern's spacing if there is one, then the carrier's,
        // then the broadcast's common one. 15 kHz is the last resort.
        frame.scsKhz = t->tdd                 ? t->tdd->config.scsKhz
                       : config_.plan.carrier ? config_.plan.carrier->scsKhz
                       : config_.cell         ? config_.cell->scsCommonKhz
                                              : 15;
        frame.tdd = t->tdd;
        frame.burst = t->burst;
        // Without a block the frame's own spacing stands in.
        frame.ssbScsKhz = t->block ? t->block->ssbScsKhz : frame.scsKhz;
        frame.sib1 = t->sib1;
        // A pattern with no block to burst (none fits the carrier) has no SIB1.
        frame.pdcchScsKhz = config_.cell ? config_.cell->scsCommonKhz
                            : config_.plan.carrier && t->block
                                ? tgpp::BlockScsCommon(*config_.plan.carrier, *t->block)
                                : frame.scsKhz;
        // The SIB1 is drawn for the first block of the burst, which need not have index 0; 0 is
        // used only when there is no block.
        frame.sib1Block =
            frame.burst && !frame.burst->blocks.empty() ? frame.burst->blocks.front().index : 0;
    } else if (frameAnswer_.lte) {
        frame.scsKhz = 15;
        frame.subframes = true;
        frame.lte = frameAnswer_.lte;
    } else if (band != nullptr && config_.plan.carrier) {
        // A carrier with neither kind of frame still gets an empty grid at its own spacing.
        frame.scsKhz = band->format == tgpp::Format::Nr ? config_.plan.carrier->scsKhz : 15;
        frame.subframes = band->format != tgpp::Format::Nr;
    }
    // Copied, not moved, because the status line below reads the same faults.
    frame.faults = frameAnswer_.faults;
    frame_->Show(std::move(frame));
    // The frame's faults follow the carrier's in the status line.
    QString status = Q(config_.plan.status);
    // A refusal replaces the carrier's status, while faults are added to it: status "ok" with
    // faults a and b reads "ok; a; b".
    if (frameAnswer_.refused) {
        status = Q(frameAnswer_.refused->message);
    } else if (!frameAnswer_.faults.empty()) {
        QStringList faults;
        for (const std::string& f : frameAnswer_.faults) {
            faults << Q(f);
        }
        status += "; " + faults.join("; ");
    }
    SetStatus(status);
}

// The keys have to match those SaveWays writes; a key not yet stored gives the first way or an
// empty text.
void CarrierPlannerWindow::RestoreWays(const ToolSettings& settings) {
    const int way = settings.Value("way", 0).toInt();
    // A stored number outside 0 to 2 falls back to the centre.
    cboWay_->setCurrentIndex(way >= 0 && way <= 2 ? way : 0);
    const std::pair<const char*, QLineEdit*> texts[] = {
        {"pointA", txtPointA_}, {"nrb", txtNrb_},
        {"ssb", txtSsb_},       {"offsetToPointA", txtOffsetToPointA_},
        {"kSsb", txtKssb_},     {"coreset0", txtCoreset0_}};
    for (const auto& [key, field] : texts) {
        // Stored text is cut to the length that can be typed.
        field->setText(settings.Value(key, "").toString().left(kNumberChars));
    }
    cboSsbKind_->setCurrentIndex(settings.Value("ssbByGscn", false).toBool() ? 1 : 0);
    // Called outright, since setting the way to the index it already has sends no signal. It also
    // comes after the block's kind is restored, and puts that back to absoluteFrequencySSB unless
    // the way is a broadcast.
    WayChanged();
}

// Stores the texts as typed, valid or not, so an unfinished entry comes back too. The block SCS is
// not stored here; Replan chooses it from the band's list.
void CarrierPlannerWindow::SaveWays(ToolSettings& settings) const {
    settings.SetValue("way", cboWay_->currentIndex());
    settings.SetValue("pointA", txtPointA_->text());
    settings.SetValue("nrb", txtNrb_->text());
    settings.SetValue("ssb", txtSsb_->text());
    settings.SetValue("offsetToPointA", txtOffsetToPointA_->text());
    settings.SetValue("kSsb", txtKssb_->text());
    settings.SetValue("coreset0", txtCoreset0_->text());
    settings.SetValue("ssbByGscn", cboSsbKind_->currentIndex() == 1);
}

}  // namespace tessmark::ui
