// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/planner_ways.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <utility>

#include "engine/calculator/channel_keys.h"
#include "engine/common/number_text.h"
#include "ui/window_parts.h"

namespace tessmark::ui {

namespace {

// The carrier the planner opens with: a 100 MHz n78 carrier at 30 kHz.
constexpr const char* kDefaultBand = "n78";
constexpr int kDefaultScsKhz = 30;
constexpr const char* kDefaultBandwidth = "100";
// Read as a channel number, since the centre kind also defaults to 0 ("Channel"). NR channels from
// 600000 count 15 kHz steps up from 3000 MHz, so this is 3000 + 36666 × 0.015 = 3549.99 MHz.
constexpr const char* kDefaultCentre = "636666";

// `chars` sets only how wide the field looks, with room for two digits more: 7 gives the width of
// nine zeros. What it accepts is limited by kNumberChars, whatever `chars` is.
QLineEdit* Field(QWidget* parent, const char* name, const QString& spoken, int chars) {
    auto* line = new QLineEdit(parent);
    line->setObjectName(name);
    line->setAccessibleName(spoken);
    line->setMaxLength(kNumberChars);
    line->setMaximumWidth(line->fontMetrics().horizontalAdvance(QString(chars + 2, '0')));
    return line;
}

// The label starts without text. Show later writes the verdict, marks it and decides whether it is
// visible.
ReadoutLabel* Verdict(QWidget* parent, const char* name, const QString& spoken) {
    auto* label = new ReadoutLabel(parent);
    label->setObjectName(name);
    label->SetSpokenPattern(spoken + ": %1");
    return label;
}

}  // namespace

// The choices of SCS, bandwidth and subCarrierSpacingCommon stay empty here, because they depend
// on the band; FillChoices fills them once a band has been planned. Only the band list and the
// fixed choices are filled at once.
PlannerWays::PlannerWays(std::string separator, QWidget* parent)
    : QWidget(parent), separator_(std::move(separator)) {
    cboBand_ = new QComboBox(this);
    cboBand_->setObjectName("cboBand");
    cboBand_->setAccessibleName("Band");
    cboBand_->setEditable(true);
    // Enter in an editable box would otherwise add the typed text as a new item; the list is to
    // hold the planner's carrier bands only.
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
    // The filter sees each key before the line edit does, so a + or a B steps the centre instead
    // of landing in its text.
    txtCentre_->installEventFilter(this);
    cboCentreKind_ = new QComboBox(this);
    cboCentreKind_->setObjectName("cboCentreKind");
    cboCentreKind_->setAccessibleName("Centre given as");
    // The order is relied on elsewhere: index 1 is read as MHz by Inputs, SnapToNewBand, Step and
    // CentreKindChanged, and the index itself is what the settings store.
    cboCentreKind_->addItems({"Channel", "MHz"});
    cboScsCommon_ = new QComboBox(this);
    cboScsCommon_->setObjectName("cboScsCommon");
    cboScsCommon_->setAccessibleName("subCarrierSpacingCommon");
    txtOffsetToCarrier_ = new QSpinBox(this);
    txtOffsetToCarrier_->setObjectName("txtOffsetToCarrier");
    txtOffsetToCarrier_->setAccessibleName("offsetToCarrier in resource blocks");
    // RestoreFrom checks the stored value against the same 0 to 2199, so the two ranges have to
    // change together.
    txtOffsetToCarrier_->setRange(0, 2199);

    auto* inputs = new QHBoxLayout;
    inputs->addWidget(Labelled(this, "&Band:", cboBand_));
    inputs->addWidget(cboBand_);
    inputs->addWidget(Labelled(this, "&SCS:", cboScs_));
    inputs->addWidget(cboScs_);
    // The centre's way: its bandwidth and centre, a page of the ways.
    auto* centrePage = new QWidget(this);
    auto* centreRow = new QHBoxLayout(centrePage);
    centreRow->setContentsMargins(0, 0, 0, 0);
    centreRow->addWidget(Labelled(this, "Band&width (MHz):", cboBandwidth_));
    centreRow->addWidget(cboBandwidth_);
    centreRow->addWidget(Labelled(this, "&Centre:", txtCentre_));
    centreRow->addWidget(txtCentre_, 1);
    centreRow->addWidget(cboCentreKind_);
    auto* nrInputs = new QHBoxLayout;
    lblScsCommon_ = Labelled(this, "subCarrierSpacingCo&mmon:", cboScsCommon_);
    lblOffsetToCarrier_ = Labelled(this, "&offsetToCarrier:", txtOffsetToCarrier_);
    nrInputs->addWidget(lblScsCommon_);
    nrInputs->addWidget(cboScsCommon_);
    nrInputs->addWidget(lblOffsetToCarrier_);
    nrInputs->addWidget(txtOffsetToCarrier_);
    nrInputs->addStretch();

    // This call creates wayPages_, blockRow_ and cboWay_, so it must come before the lines below
    // that place them. It has added the RRC page and the broadcast page at indexes 0 and 1;
    // putting the centre's page in front moves them to 1 and 2, which then match the entries of
    // cboWay_.
    QWidget* wayChoice = BuildWays();
    wayPages_->insertWidget(0, centrePage);
    // Inserting a page in front of the current one keeps that one current, so the RRC page would
    // still be showing without this.
    wayPages_->setCurrentIndex(0);
    inputs->addWidget(wayChoice);
    inputs->addWidget(wayPages_, 1);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(inputs);
    rows->addWidget(blockRow_);
    rows->addLayout(nrInputs);

    // Connected only after the widgets are filled, so building them reports no edits. The editable
    // boxes are followed by their text, which changes with each character typed, and the plain
    // lists by their index.
    connect(cboBand_, &QComboBox::currentTextChanged, this, &PlannerWays::Changed);
    connect(cboScs_, &QComboBox::currentIndexChanged, this, &PlannerWays::Changed);
    connect(cboBandwidth_, &QComboBox::currentTextChanged, this, &PlannerWays::Changed);
    connect(txtCentre_, &QLineEdit::textChanged, this, &PlannerWays::Changed);
    // The kind has a slot of its own because the centre's number has to be rewritten in the new
    // kind before the edit is reported.
    connect(cboCentreKind_, &QComboBox::currentIndexChanged, this, &PlannerWays::CentreKindChanged);
    connect(cboScsCommon_, &QComboBox::currentIndexChanged, this, &PlannerWays::Changed);
    connect(txtOffsetToCarrier_, &QSpinBox::valueChanged, this, &PlannerWays::Changed);
}

// The gate between the widgets' signals and the window: while filling_ is set, a change made by
// the code is not reported as the user's. CentreKindChanged and ChangeWay emit their signals
// themselves and do not pass through here.
void PlannerWays::Changed() {
    if (!filling_) {
        emit Edited();
    }
}

// Follows the screen from left to right and top to bottom: the row of inputs with all its pages,
// the block's row, then the NR row. Fields of the ways not chosen are listed too, so the order
// need not be rebuilt when the way changes.
QList<QWidget*> PlannerWays::Fields() const {
    return {cboBand_,     cboScs_,        cboWay_,       cboBandwidth_,
            txtCentre_,   cboCentreKind_, txtPointA_,    txtNrb_,
            cboBlockScs_, cboSsbKind_,    txtSsb_,       txtOffsetToPointA_,
            txtKssb_,     txtCoreset0_,   cboScsCommon_, txtOffsetToCarrier_};
}

// Call it with the answer to the inputs now shown, since it pairs that answer with a fresh
// Inputs(). A refused plan, or one without a carrier, leaves the previous anchor in place. The
// centre is kept in Hz beside the inputs because their text may be a channel number, while the
// frequency does not depend on the kind shown.
void PlannerWays::Remember(const planner::Answer& plan) {
    if (Way() == planner::Way::Centre && plan.carrier && !plan.refusal) {
        anchor_ = Inputs();
        anchorCentreHz_ = plan.carrier->centerHz;
    }
}

// Setting the text would emit Edited while the other inputs are not yet restored. As the fill is
// silent, the caller has to plan the band and call FillChoices itself before RestoreFrom.
void PlannerWays::RestoreBand(const ToolSettings& settings) {
    filling_ = true;
    cboBand_->setEditText(settings.Value("band", kDefaultBand).toString());
    filling_ = false;
}

// Returns only the "Given by" choice. The pages and the block's row are left in wayPages_ and
// blockRow_ for the constructor to lay out.
QWidget* PlannerWays::BuildWays() {
    auto* choice = new QWidget(this);
    auto* choiceRow = new QHBoxLayout(choice);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    cboWay_ = new QComboBox(choice);
    cboWay_->setObjectName("cboWay");
    cboWay_->setAccessibleName("Carrier given by");
    // The index of an entry serves three purposes: Way() casts it to planner::Way, ChangeWay uses
    // it as the page number, and SaveWays stores it. Reordering the entries would break all three.
    cboWay_->addItems({"Centre", "RRC values", "Broadcast"});
    choiceRow->addWidget(Labelled(choice, "Gi&ven by:", cboWay_));
    choiceRow->addWidget(cboWay_);
    wayPages_ = new QStackedWidget(this);

    // The RRC values' carrier.
    auto* rrcPage = new QWidget(wayPages_);
    auto* rrc = new QHBoxLayout(rrcPage);
    rrc->setContentsMargins(0, 0, 0, 0);
    txtPointA_ = Field(rrcPage, "txtPointA", "absoluteFrequencyPointA", 7);
    txtNrb_ = Field(rrcPage, "txtNrb", "carrierBandwidth in resource blocks", 4);
    rrc->addWidget(Labelled(rrcPage, "absoluteFrequencyPoint&A:", txtPointA_));
    rrc->addWidget(txtPointA_);
    rrc->addWidget(Labelled(rrcPage, "carrierBa&ndwidth (N_RB):", txtNrb_));
    rrc->addWidget(txtNrb_);
    rrc->addStretch();
    wayPages_->addWidget(rrcPage);

    // A broadcast's block SCS, where the band has more than one.
    auto* castPage = new QWidget(wayPages_);
    auto* cast = new QHBoxLayout(castPage);
    cast->setContentsMargins(0, 0, 0, 0);
    cboBlockScs_ = new QComboBox(castPage);
    cboBlockScs_->setObjectName("cboBlockScs");
    cboBlockScs_->setAccessibleName("SS/PBCH block subcarrier spacing");
    lblBlockScs_ = Labelled(castPage, "Bloc&k SCS:", cboBlockScs_);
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
    // BroadcastInputs takes index 1 as GSCN, and ChangeWay goes back to index 0 for the other
    // ways.
    cboSsbKind_->addItems({"absoluteFrequencySSB", "GSCN"});
    txtSsb_ = Field(blockRow_, "txtSsb", "absoluteFrequencySSB", 7);
    txtOffsetToPointA_ = Field(blockRow_, "txtOffsetToPointA", "offsetToPointA", 4);
    txtKssb_ = Field(blockRow_, "txtKssb", "k_SSB", 2);
    txtCoreset0_ = Field(blockRow_, "txtCoreset0", "controlResourceSetZero", 2);
    lblSsbVerdict_ = Verdict(blockRow_, "lblSsbVerdict", "absoluteFrequencySSB");
    lblOffsetVerdict_ = Verdict(blockRow_, "lblOffsetVerdict", "offsetToPointA");
    lblKssbVerdict_ = Verdict(blockRow_, "lblKssbVerdict", "k_SSB");
    lblCoreset0Verdict_ = Verdict(blockRow_, "lblCoreset0Verdict", "controlResourceSetZero");
    lblCoreset0Given_ = Labelled(blockRow_, "controlResourceSet&Zero:", txtCoreset0_);
    block->addWidget(Labelled(blockRow_, "B&lock:", cboSsbKind_));
    block->addWidget(cboSsbKind_);
    block->addWidget(txtSsb_);
    block->addWidget(lblSsbVerdict_);
    block->addWidget(Labelled(blockRow_, "offse&tToPointA:", txtOffsetToPointA_));
    block->addWidget(txtOffsetToPointA_);
    block->addWidget(lblOffsetVerdict_);
    block->addWidget(Labelled(blockRow_, "k_SSB:", txtKssb_));
    block->addWidget(txtKssb_);
    block->addWidget(lblKssbVerdict_);
    block->addWidget(lblCoreset0Given_);
    block->addWidget(txtCoreset0_);
    block->addWidget(lblCoreset0Verdict_);
    block->addStretch();
    // The planner starts in the centre's way, which has no block to check; ChangeWay shows the row
    // for the other two. Show also asks whether this row is hidden before it shows a verdict.
    blockRow_->hide();

    // Connected after the entries are added: the first entry becomes current as it is added, and
    // ChangeWay must not run before the pages and the block's row exist.
    connect(cboWay_, &QComboBox::currentIndexChanged, this, &PlannerWays::ChangeWay);
    for (QLineEdit* l :
         {txtPointA_, txtNrb_, txtSsb_, txtOffsetToPointA_, txtKssb_, txtCoreset0_}) {
        connect(l, &QLineEdit::textChanged, this, &PlannerWays::Changed);
    }
    for (QComboBox* c : {cboBlockScs_, cboSsbKind_}) {
        connect(c, &QComboBox::currentIndexChanged, this, &PlannerWays::Changed);
    }
    return choice;
}

// A box without a selection has index -1, which the clamp turns into 0, the centre's way.
planner::Way PlannerWays::Way() const {
    return static_cast<planner::Way>(std::clamp(cboWay_->currentIndex(), 0, 2));
}

// Runs from the box's signal and also directly from RestoreWays, so it sets each state from the
// way alone and can be repeated without harm. WayChanged comes last, when the fields already match
// the new way.
void PlannerWays::ChangeWay() {
    const planner::Way way = Way();
    wayPages_->setCurrentIndex(static_cast<int>(way));
    blockRow_->setVisible(way != planner::Way::Centre);
    // A broadcast's CORESET#0 is in its pdcch-ConfigSIB1; its block may be
    // named by its GSCN.
    const bool cast = way == planner::Way::Broadcast;
    txtCoreset0_->setVisible(!cast);
    lblCoreset0Given_->setVisible(!cast);
    lblCoreset0Verdict_->setVisible(!cast);
    // Only a broadcast may name its block by GSCN. If GSCN was chosen, this line changes the index
    // and so emits Edited, unless a fill is under way, before WayChanged follows.
    if (!cast) {
        cboSsbKind_->setCurrentIndex(0);
    }
    cboSsbKind_->setEnabled(cast);
    // A broadcast names no carrier: no offsetToCarrier, no carrier to draw.
    txtOffsetToCarrier_->setVisible(!cast);
    lblOffsetToCarrier_->setVisible(!cast);
    // In the RRC values' way the offsetToCarrier and SCS are the carrier's.
    emit WayChanged();
}

// The texts are handed over unparsed. They are matched to the members by position and are all
// strings, so a swapped pair would still compile: keep this order in step with the struct.
planner::RrcInputs PlannerWays::RrcInputs() const {
    return {txtPointA_->text().toStdString(), txtNrb_->text().toStdString(),
            txtSsb_->text().toStdString(),    txtOffsetToPointA_->text().toStdString(),
            txtKssb_->text().toStdString(),   txtCoreset0_->text().toStdString()};
}

planner::BroadcastInputs PlannerWays::BroadcastInputs() const {
    planner::BroadcastInputs in;
    in.ssb = txtSsb_->text().toStdString();
    in.byGscn = cboSsbKind_->currentIndex() == 1;
    // The spacing is given only while its list is on the screen, and FillBlockScs shows the list
    // only for a band with more than one. Otherwise ssbScsKhz keeps its initial value.
    if (cboBlockScs_->isVisible() && cboBlockScs_->currentIndex() >= 0) {
        in.ssbScsKhz = cboBlockScs_->currentData().toInt();
    }
    in.kSsb = txtKssb_->text().toStdString();
    in.offsetToPointA = txtOffsetToPointA_->text().toStdString();
    return in;
}

// Compares the band's spacings with those listed and refills only on a difference, so true means
// that the selection may have moved and no Edited was emitted for it. The set sorts and removes
// duplicates: rows of 30, 15 and 30 kHz give 15 and 30. Without a band the list becomes empty and
// is hidden.
bool PlannerWays::FillBlockScs(const tgpp::Band* band) {
    bool changed = false;
    // The block SCS a broadcast's band offers.
    std::set<int> spacings;
    if (band != nullptr) {
        for (const tgpp::NrSsbRow* r : band->ssb) {
            spacings.insert(r->scsKhz);
        }
    }
    QList<int> have;
    for (int i = 0; i < cboBlockScs_->count(); ++i) {
        have << cboBlockScs_->itemData(i).toInt();
    }
    if (have != QList<int>(spacings.begin(), spacings.end())) {
        // The earlier value is put back at the end, not plain false, so that a fill already under
        // way around this call stays silent.
        const bool was = filling_;
        filling_ = true;
        const int before = cboBlockScs_->currentData().toInt();
        cboBlockScs_->clear();
        for (const int s : spacings) {
            cboBlockScs_->addItem(QString("%1 kHz").arg(s), s);
        }
        // Keeps the spacing chosen where the new list has it, else takes the first. With 30
        // chosen, a list of 15 and 30 selects index 1; a list of 120 and 240 does not hold it,
        // findData gives -1, and 120 is selected.
        cboBlockScs_->setCurrentIndex(std::max(0, cboBlockScs_->findData(before)));
        filling_ = was;
        changed = true;
    }
    const bool several = spacings.size() > 1;
    cboBlockScs_->setVisible(several);
    lblBlockScs_->setVisible(several);
    return changed;
}

// Stores the address of `config`, not a copy: Step and CentreKindChanged read it later, so the
// answer must stay alive until the next Show. Each input is marked or unmarked on each call, which
// also clears the marks of the previous answer; with no fault, `bad` is empty and equals none of
// the inputs.
void PlannerWays::Show(const planner::ConfiguredAnswer& config) {
    config_ = &config;
    const std::optional<Input> bad = config.plan.Bad();
    MarkInput(cboBand_, bad == Input::Band);
    MarkInput(cboScs_, bad == Input::Scs && Way() != planner::Way::Broadcast);
    MarkInput(cboScsCommon_, bad == Input::ScsCommon);
    MarkInput(txtOffsetToCarrier_, bad == Input::OffsetToCarrier);
    const planner::Way way = Way();
    const bool centre = way == planner::Way::Centre;
    // One kind of fault belongs to a different field in each way. Input::Centre marks the centre,
    // absoluteFrequencyPointA or the broadcast's block; Input::Bandwidth marks the bandwidth or
    // the N_RB; Input::Scs marks the block SCS in a broadcast and the carrier's SCS otherwise.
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

    // Each value checked: "consistent", or the value that would be.
    const std::pair<Input, ReadoutLabel*> verdicts[] = {{Input::SsbFrequency, lblSsbVerdict_},
                                                        {Input::OffsetToPointA, lblOffsetVerdict_},
                                                        {Input::Kssb, lblKssbVerdict_},
                                                        {Input::Coreset0, lblCoreset0Verdict_}};
    for (const auto& [input, label] : verdicts) {
        // Stays empty, which hides the label, when there was no check, when the check itself
        // failed, or when it has no item for this input.
        QString text;
        if (config.check && config.check->fault.empty()) {
            for (const tgpp::CheckItem& item : config.check->items) {
                if (item.input != input) {
                    continue;
                }
                QStringList want;
                for (const std::int64_t w : item.want) {
                    want << QString::number(w);
                }
                // An item that is not ok lists the values that would fit: 12 and 16 read "want 12
                // 16". An empty list means that no value would do.
                text = item.ok          ? QString("consistent")
                       : want.isEmpty() ? QString("no usable block")
                                        : "want " + want.join(' ');
            }
        }
        label->SetReadoutText(text);
        // Shown with its value, whether or not the window is on the screen yet.
        label->setVisible(!text.isEmpty() && !blockRow_->isHidden());
        // The mark is derived from the wording, so a changed text for a failed check has to keep
        // one of these beginnings or be added here.
        MarkInput(label, text.startsWith("want") || text.startsWith("no "));
    }
}

// Called by RestoreFrom with filling_ set, so the restored texts do not count as edits. A stored
// way outside 0 to 2 falls back to the centre's.
void PlannerWays::RestoreWays(const ToolSettings& settings) {
    const int way = settings.Value("way", 0).toInt();
    cboWay_->setCurrentIndex(way >= 0 && way <= 2 ? way : 0);
    const std::pair<const char*, QLineEdit*> texts[] = {
        {"pointA", txtPointA_}, {"nrb", txtNrb_},
        {"ssb", txtSsb_},       {"offsetToPointA", txtOffsetToPointA_},
        {"kSsb", txtKssb_},     {"coreset0", txtCoreset0_}};
    for (const auto& [key, field] : texts) {
        field->setText(settings.Value(key, "").toString().left(kNumberChars));
    }
    cboSsbKind_->setCurrentIndex(settings.Value("ssbByGscn", false).toBool() ? 1 : 0);
    // Called directly because the box emits nothing when the stored way equals the one already
    // set. It also takes back a restored GSCN choice where the way is not a broadcast.
    ChangeWay();
}

// Stores the fields of all the ways, whichever is chosen, so that the others keep their values
// too. The keys must match those of RestoreWays.
void PlannerWays::SaveWays(ToolSettings& settings) const {
    settings.SetValue("way", cboWay_->currentIndex());
    settings.SetValue("pointA", txtPointA_->text());
    settings.SetValue("nrb", txtNrb_->text());
    settings.SetValue("ssb", txtSsb_->text());
    settings.SetValue("offsetToPointA", txtOffsetToPointA_->text());
    settings.SetValue("kSsb", txtKssb_->text());
    settings.SetValue("coreset0", txtCoreset0_->text());
    settings.SetValue("ssbByGscn", cboSsbKind_->currentIndex() == 1);
}

// Reads the fields as text and leaves their parsing to the planner. Whether a field counts depends
// on its enabled state, which FillChoices sets from the band and the way.
planner::Inputs PlannerWays::Inputs() const {
    planner::Inputs in;
    in.band = cboBand_->currentText().toStdString();
    // The SCS is left unset where its box is disabled, that is for a band that is not NR and in a
    // broadcast.
    if (cboScs_->isEnabled() && cboScs_->currentIndex() >= 0) {
        in.scsKhz = cboScs_->currentData().toInt();
    }
    in.bandwidthMhz = cboBandwidth_->currentText().toStdString();
    in.centre = txtCentre_->text().toStdString();
    in.centreInMhz = cboCentreKind_->currentIndex() == 1;
    // Index 0 is "Default", which leaves the value unset, so the comparison is > 0 and not >= 0 as
    // for the SCS.
    if (cboScsCommon_->isEnabled() && cboScsCommon_->currentIndex() > 0) {
        in.scsCommonKhz = cboScsCommon_->currentData().toInt();
    }
    in.offsetToCarrier = txtOffsetToCarrier_->isEnabled() ? txtOffsetToCarrier_->value() : 0;
    in.decimalSeparator = separator_;
    return in;
}

// Needs a plan whose band was found, because plan.band is read without a check. The bandwidth and
// centre on the screen are not used: the anchor's are moved to the new band and then shown. No
// Edited is emitted, so the caller learns from the result that the inputs have changed.
bool PlannerWays::SnapToNewBand(const planner::Answer& plan) {
    if (!anchor_) {
        return false;
    }
    // A copy, so the anchor stays as it was for the next band typed. The centre kind and separator
    // are the present ones, because the snapped centre is written into the field as it is now set.
    planner::Inputs in = *anchor_;
    in.band = cboBand_->currentText().toStdString();
    in.centreInMhz = cboCentreKind_->currentIndex() == 1;
    in.decimalSeparator = separator_;
    // An E-UTRA carrier's SCS is no choice: the new band takes its default.
    const tgpp::Band* from = tgpp::FindBand(anchor_->band);
    if (from == nullptr || from->format != tgpp::Format::Nr) {
        in.scsKhz.reset();
    }
    const planner::Inputs snapped = planner::SnapToBand(in, anchorCentreHz_);
    filling_ = true;
    if (plan.band->format == tgpp::Format::Nr) {
        // Where the snapped inputs carry no SCS, planning them tells which one the band takes. The
        // value is then looked up in the list, so FillChoices must already have filled it for the
        // new band; a spacing not listed leaves the selection alone.
        const auto bw = planner::Plan(snapped).request;
        const std::optional<int> scs = snapped.scsKhz ? snapped.scsKhz
                                       : bw           ? bw->scsKhz
                                                      : std::nullopt;
        if (scs && cboScs_->findData(*scs) >= 0) {
            cboScs_->setCurrentIndex(cboScs_->findData(*scs));
        }
    }
    cboBandwidth_->setEditText(Q(snapped.bandwidthMhz));
    txtCentre_->setText(Q(snapped.centre));
    filling_ = false;
    return true;
}

// Each list is compared with the band's choices first and refilled only where they differ. The
// order matters: the bandwidths depend on the SCS selected, so that list has to be settled before
// them.
void PlannerWays::FillChoices(const planner::Answer& plan) {
    filling_ = true;
    const tgpp::Band* band = plan.band;
    const bool nr = band != nullptr && band->format == tgpp::Format::Nr;
    // The SCS the band offers; the one chosen stays where the band has it.
    const int scsBefore =
        cboScs_->currentIndex() >= 0 ? cboScs_->currentData().toInt() : kDefaultScsKhz;
    std::vector<planner::Choice> scs = band != nullptr ? plan.scs : std::vector<planner::Choice>{};
    // The lists differ by their length, a spacing, or the verified flag, which is kept beside each
    // item in the role Qt::UserRole + 1. The loop ends at the first difference.
    bool scsChanged = scs.size() != static_cast<std::size_t>(cboScs_->count());
    for (std::size_t i = 0; !scsChanged && i < scs.size(); ++i) {
        scsChanged =
            cboScs_->itemData(static_cast<int>(i)).toInt() != scs[i].khz ||
            cboScs_->itemData(static_cast<int>(i), Qt::UserRole + 1).toBool() != scs[i].verified;
    }
    // Without a band the old list stays, so a band name still being typed does not lose the SCS
    // chosen.
    if (scsChanged && band != nullptr) {
        cboScs_->clear();
        for (const planner::Choice& c : scs) {
            cboScs_->addItem(QString("%1 kHz%2").arg(c.khz).arg(c.verified ? "" : " (unverified)"),
                             c.khz);
            cboScs_->setItemData(cboScs_->count() - 1, c.verified, Qt::UserRole + 1);
        }
        // Three attempts in turn: the spacing chosen before, the one the plan used, the first in
        // the list. With 30 chosen and a new list of 60 and 120, a plan at 120 selects index 1,
        // and a plan without a spacing selects 60.
        int at = cboScs_->findData(scsBefore);
        if (at < 0 && plan.request && plan.request->scsKhz) {
            at = cboScs_->findData(*plan.request->scsKhz);
        }
        cboScs_->setCurrentIndex(std::max(at, 0));
    }
    // This state also steers Inputs, which passes no SCS while the box is disabled.
    cboScs_->setEnabled(nr && Way() != planner::Way::Broadcast);

    // The bandwidths at that SCS; the typed text stays as it is.
    if (band != nullptr) {
        // Uses the SCS just settled above; an E-UTRA band has no choice of it and is looked up at
        // 15 kHz.
        const auto bandwidths =
            planner::BandwidthChoices(*band, nr ? cboScs_->currentData().toInt() : 15);
        QStringList items;
        for (const planner::Choice& c : bandwidths) {
            items << Q(ExactMhzText(std::int64_t{c.khz} * 1000, separator_)) +
                         (c.verified ? "" : " (unverified)");
        }
        QStringList shown;
        for (int i = 0; i < cboBandwidth_->count(); ++i) {
            shown << cboBandwidth_->itemText(i);
        }
        if (items != shown) {
            // Clearing the list empties the edit field and adding items puts the first of them
            // there, so the text is saved and written back.
            const QString typed = cboBandwidth_->currentText();
            cboBandwidth_->clear();
            cboBandwidth_->addItems(items);
            cboBandwidth_->setEditText(typed);
        }
    }

    // subCarrierSpacingCommon: the choices of the band's frequency range.
    const std::vector<int> common =
        band != nullptr ? tgpp::ScsCommonChoices(*band) : std::vector<int>{15, 30};
    // The list holds "Default" in front of the band's choices, hence the extra one in the count
    // and in the index: choice i is item i + 1.
    bool sameChoices = cboScsCommon_->count() == static_cast<int>(common.size()) + 1;
    for (std::size_t i = 0; sameChoices && i < common.size(); ++i) {
        sameChoices = cboScsCommon_->itemData(static_cast<int>(i) + 1).toInt() == common[i];
    }
    if (!sameChoices) {
        // The position is kept, not the spacing: with index 2 selected, a list of 15 and 30
        // replaced by one of 60 and 120 goes from 30 to 120 kHz. "Default" stays "Default".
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
    filling_ = false;
}

// Steps from the centre of the last answer shown, not from the text in the field, so nothing
// happens before the first Show.
void PlannerWays::Step(planner::Step step) {
    if (config_ == nullptr) {
        return;
    }
    const auto to = planner::StepCentre(config_->plan, step);
    if (!to) {
        // Where the band or the bandwidth is at fault, the status already
        // says why no centre holds the carrier.
        if (!config_->plan.Bad() || config_->plan.Bad() == Input::Centre) {
            // The wording follows the key: a step up gives "no centre above this one holds the
            // carrier", a jump to either end "no centre of the band holds the carrier".
            emit Status(QString("no centre %1 holds the carrier")
                            .arg(step == planner::Step::Up     ? "above this one"
                                 : step == planner::Step::Down ? "below this one"
                                                               : "of the band"));
        }
        return;
    }
    // Written in the kind now chosen. The new text emits Edited through Changed, so the window can
    // plan it and the next key steps on from there.
    txtCentre_->setText(cboCentreKind_->currentIndex() == 1 ? Q(ExactMhzText(to->hz, separator_))
                                                            : QString::number(to->channel));
}

// The number is taken from the planned carrier, not converted from the text. Without a carrier the
// text stays and is read in the new kind. Edited is emitted even then, because the kind is itself
// an input.
void PlannerWays::CentreKindChanged() {
    // The same centre in the other kind, where the carrier has it.
    if (config_ != nullptr && config_->plan.carrier) {
        const bool mhz = cboCentreKind_->currentIndex() == 1;
        if (mhz) {
            txtCentre_->setText(Q(ExactMhzText(config_->plan.carrier->centerHz, separator_)));
        } else if (config_->plan.carrier->channel) {
            txtCentre_->setText(QString::number(*config_->plan.carrier->channel));
        }
    }
    emit Edited();
}

bool PlannerWays::eventFilter(QObject* watched, QEvent* event) {
    // The ways filter the centre's keys, and the picture's.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only a key that gives one character counts, so arrows and the like pass on. Keys with
        // Ctrl or Alt pass too: Alt+B is the band label's shortcut, not a jump to the bottom.
        // Shift is allowed, as many keyboards need it for +.
        if (text.size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            switch (ClassifyChannelKey(text.at(0).unicode(), 0)) {
                case ChannelKey::StepUp:
                    Step(planner::Step::Up);
                    // True consumes the key, so the character is not typed into the field.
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
    // Digits and all other keys go on to the watched widget as usual.
    return QWidget::eventFilter(watched, event);
}

// Call it after FillChoices has run for the restored band: the SCS and subCarrierSpacingCommon can
// only be selected among items already listed.
void PlannerWays::RestoreFrom(const ToolSettings& settings) {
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
    // Restored before the centre's text, since a change of kind can rewrite that text from the
    // last answer; the stored centre, set next, then stands.
    cboCentreKind_->setCurrentIndex(kind == 1 ? 1 : 0);
    txtCentre_->setText(settings.Value("centre", kDefaultCentre).toString());
    const int common = settings.Value("scsCommon", 0).toInt();
    // The stored value is an index into the list, not a spacing, so it is checked against the list
    // as now filled and falls back to "Default".
    cboScsCommon_->setCurrentIndex(common >= 0 && common < cboScsCommon_->count() ? common : 0);
    bool ok = false;
    const int offset = settings.Value("offsetToCarrier", 0).toInt(&ok);
    // A stored value that is no number, or lies outside the spin box's range, becomes 0.
    txtOffsetToCarrier_->setValue(ok && offset >= 0 && offset <= 2199 ? offset : 0);
    // Still inside the fill, so the restored fields emit no Edited. ChangeWay emits WayChanged all
    // the same.
    RestoreWays(settings);
    filling_ = false;
}

// The keys pair with those read in RestoreBand, RestoreFrom and RestoreWays. The band, bandwidth
// and centre are stored as typed, valid or not, and come back the same way.
void PlannerWays::SaveTo(ToolSettings& settings) const {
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
}

}  // namespace tessmark::ui
