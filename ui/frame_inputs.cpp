// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frame_inputs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/window_parts.h"

namespace tessmark::ui {

namespace {

// Builds the frame fields of the planner and turns them into a planner::FrameRequest. Three
// container widgets hold the NR TDD, E-UTRA TDD and NR burst fields, and ShowFor decides which of
// them a band shows. Most combo boxes carry their value as item data, which both Inputs and the
// settings use instead of the position in the list. Edits run through one lambda that emits
// Changed unless RestoreFrom is at work. RestoreFrom and SaveTo walk the same Stored lists, so a
// field added to a list is both saved and restored.
constexpr int kSsbPeriodsMs[] = {5, 10, 20, 40, 80, 160};

QSpinBox* Spin(QWidget* parent, const QString& name, const QString& spoken, int high, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setAccessibleName(spoken);
    // The range goes in before the value, because a new QSpinBox holds 0 to 99 and would clamp a
    // larger value.
    spin->setRange(0, high);
    spin->setValue(value);
    return spin;
}

QLineEdit* Line(QWidget* parent, const char* name, const QString& spoken, int chars) {
    auto* line = new QLineEdit(parent);
    line->setObjectName(name);
    line->setAccessibleName(spoken);
    line->setMaxLength(chars);
    return line;
}

}  // namespace

// nrTdd_ must exist before this is called, as it becomes the parent of the fields. `name` goes
// into the object names: "Pattern1" gives cboPattern1Period and txtPattern1DlSlots.
FrameInputs::Pattern FrameInputs::MakePattern(const char* name, const QString& spoken,
                                              bool optional) {
    Pattern p{};
    p.period = new QComboBox(nrTdd_);
    p.period->setObjectName(QString("cbo%1Period").arg(name));
    p.period->setAccessibleName(spoken + " dl-UL-TransmissionPeriodicity");
    if (optional) {
        // The value 0 stands for no pattern; PatternOf turns it into an empty optional.
        p.period->addItem("none", 0);
    }
    for (const std::int32_t us : timing::TddPeriodsUs()) {
        // The item shows milliseconds but its data is in microseconds, so 5000 is the 5 ms period.
        p.period->addItem(Q(timing::PeriodMsText(us)) + " ms", us);
    }
    // findData gives -1 for a period that is not in the list, which would leave the box with
    // nothing selected.
    p.period->setCurrentIndex(optional ? 0 : p.period->findData(5000));
    const QString n(name);
    // Each spin box says what it counts.
    p.dlSlots = Spin(nrTdd_, "txt" + n + "DlSlots", spoken + " nrofDownlinkSlots",
                     timing::kMaxTddSlots, optional ? 0 : 7);
    p.dlSymbols = Spin(nrTdd_, "txt" + n + "DlSymbols", spoken + " nrofDownlinkSymbols",
                       timing::kMaxTddSymbols, optional ? 0 : 6);
    p.ulSlots = Spin(nrTdd_, "txt" + n + "UlSlots", spoken + " nrofUplinkSlots",
                     timing::kMaxTddSlots, optional ? 0 : 2);
    p.ulSymbols = Spin(nrTdd_, "txt" + n + "UlSymbols", spoken + " nrofUplinkSymbols",
                       timing::kMaxTddSymbols, optional ? 0 : 4);
    for (QSpinBox* s : {p.dlSlots, p.ulSlots}) {
        s->setSuffix(" slots");
    }
    for (QSpinBox* s : {p.dlSymbols, p.ulSymbols}) {
        s->setSuffix(" sym");
    }
    return p;
}

FrameInputs::FrameInputs(QWidget* parent) : QWidget(parent) {
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);

    // NR TDD: referenceSubcarrierSpacing and the two patterns.
    nrTdd_ = new QWidget(this);
    auto* nr = new QHBoxLayout(nrTdd_);
    nr->setContentsMargins(0, 0, 0, 0);
    cboTddScs_ = new QComboBox(nrTdd_);
    cboTddScs_->setObjectName("cboTddScs");
    cboTddScs_->setAccessibleName("referenceSubcarrierSpacing");
    // The value 0 means no spacing of its own; Inputs then leaves tddScsKhz as FrameRequest sets
    // it.
    cboTddScs_->addItem("Carrier's", 0);
    for (const int khz : timing::ReferenceScsKhz()) {
        cboTddScs_->addItem(QString("%1 kHz").arg(khz), khz);
    }
    pattern1_ = MakePattern("Pattern1", "pattern1", false);
    pattern2_ = MakePattern("Pattern2", "pattern2", true);
    // The letters marked with & (F, 1, 2, X, U, G, D, H) all differ within this widget. A new
    // caption needs another letter, or one shortcut would serve two fields.
    nr->addWidget(Labelled(nrTdd_, "TDD re&ference:", cboTddScs_));
    nr->addWidget(cboTddScs_);
    // The loop takes pointers to the members, so both patterns get the same layout from one body.
    for (const auto& [caption, p] : {std::pair{QString("Pattern&1:"), &pattern1_},
                                     std::pair{QString("Pattern&2:"), &pattern2_}}) {
        nr->addWidget(Labelled(nrTdd_, caption, p->period));
        nr->addWidget(p->period);
        nr->addWidget(new QLabel("DL", nrTdd_));
        nr->addWidget(p->dlSlots);
        nr->addWidget(p->dlSymbols);
        nr->addWidget(new QLabel("UL", nrTdd_));
        nr->addWidget(p->ulSlots);
        nr->addWidget(p->ulSymbols);
    }
    nrTdd_->setToolTip(
        "Each pattern: its period, then downlink slots and symbols, "
        "then uplink slots and symbols");
    nr->addStretch();
    rows->addWidget(nrTdd_);

    // E-UTRA TDD.
    lteTdd_ = new QWidget(this);
    auto* lte = new QHBoxLayout(lteTdd_);
    lte->setContentsMargins(0, 0, 0, 0);
    cboSubframeAssignment_ = new QComboBox(lteTdd_);
    cboSubframeAssignment_->setObjectName("cboSubframeAssignment");
    cboSubframeAssignment_->setAccessibleName("subframeAssignment");
    for (int i = 0; i <= 6; ++i) {
        cboSubframeAssignment_->addItem(QString("sa%1").arg(i), i);
    }
    // Position and value agree in this list and the next, so index 2 is sa2 and index 7 below is
    // ssp7.
    cboSubframeAssignment_->setCurrentIndex(2);
    cboSpecialSubframe_ = new QComboBox(lteTdd_);
    cboSpecialSubframe_->setObjectName("cboSpecialSubframe");
    cboSpecialSubframe_->setAccessibleName("specialSubframePatterns");
    for (int i = 0; i <= 10; ++i) {
        cboSpecialSubframe_->addItem(QString("ssp%1").arg(i), i);
    }
    cboSpecialSubframe_->setCurrentIndex(7);
    cboCyclicPrefix_ = new QComboBox(lteTdd_);
    cboCyclicPrefix_->setObjectName("cboCyclicPrefix");
    cboCyclicPrefix_->setAccessibleName("Cyclic prefix");
    // These items carry no data. Inputs, RestoreFrom and SaveTo all rely on Extended being at
    // index 1, so the order matters.
    cboCyclicPrefix_->addItems({"Normal", "Extended"});
    lte->addWidget(Labelled(lteTdd_, "subframeAssignment:", cboSubframeAssignment_));
    lte->addWidget(cboSubframeAssignment_);
    lte->addWidget(Labelled(lteTdd_, "specialSubframePatterns:", cboSpecialSubframe_));
    lte->addWidget(cboSpecialSubframe_);
    lte->addWidget(Labelled(lteTdd_, "Cyclic prefi&x:", cboCyclicPrefix_));
    lte->addWidget(cboCyclicPrefix_);
    lte->addStretch();
    rows->addWidget(lteTdd_);

    // NR: the burst and SIB1's PDCCH.
    burst_ = new QWidget(this);
    auto* b = new QHBoxLayout(burst_);
    b->setContentsMargins(0, 0, 0, 0);
    // The limit of 64 characters is the length of the longest bitmap the tooltip allows.
    txtSsbPositions_ = Line(burst_, "txtSsbPositions", "ssb-PositionsInBurst", 64);
    txtSsbPositions_->setPlaceholderText("every candidate");
    txtSsbPositions_->setToolTip("4, 8 or 64 binary digits, block 0 first");
    txtSsbPositions_->setMinimumWidth(txtSsbPositions_->fontMetrics().horizontalAdvance("0") * 18);
    cboSsbPeriod_ = new QComboBox(burst_);
    cboSsbPeriod_->setObjectName("cboSsbPeriod");
    cboSsbPeriod_->setAccessibleName("ssb-periodicityServingCell");
    for (const int ms : kSsbPeriodsMs) {
        cboSsbPeriod_->addItem(QString("%1 ms").arg(ms), ms);
    }
    // The default has to be one of kSsbPeriodsMs, otherwise the box starts with nothing selected.
    cboSsbPeriod_->setCurrentIndex(cboSsbPeriod_->findData(timing::kDefaultSsbPeriodMs));
    txtPdcchConfigSib1_ = Line(burst_, "txtPdcchConfigSib1", "pdcch-ConfigSIB1", 8);
    // For example, 100 is 6 * 16 + 4: controlResourceSetZero 6 and searchSpaceZero 4.
    txtPdcchConfigSib1_->setToolTip("0 to 255: controlResourceSetZero * 16 + searchSpaceZero");
    txtSearchSpaceZero_ = Line(burst_, "txtSearchSpaceZero", "searchSpaceZero", 8);
    txtSearchSpaceZero_->setText("0");
    txtSearchSpaceZero_->setToolTip("0 to 15, beside the CORESET#0 chosen");
    for (QLineEdit* small : {txtPdcchConfigSib1_, txtSearchSpaceZero_}) {
        small->setMaximumWidth(small->fontMetrics().horizontalAdvance("0") * 8);
    }
    b->addWidget(Labelled(burst_, "ssb-PositionsInB&urst:", txtSsbPositions_));
    b->addWidget(txtSsbPositions_, 1);
    b->addWidget(Labelled(burst_, "ssb-periodicityServin&gCell:", cboSsbPeriod_));
    b->addWidget(cboSsbPeriod_);
    b->addWidget(Labelled(burst_, "p&dcch-ConfigSIB1:", txtPdcchConfigSib1_));
    b->addWidget(txtPdcchConfigSib1_);
    b->addWidget(Labelled(burst_, "searc&hSpaceZero:", txtSearchSpaceZero_));
    b->addWidget(txtSearchSpaceZero_);
    rows->addWidget(burst_);

    // Connected after the defaults are set, so building the widget emits nothing.
    const auto changed = [this] {
        if (!restoring_) {
            emit Changed();
        }
    };
    // The search covers the whole widget tree, so every combo box must have been created by now;
    // one added above is connected without further work.
    for (QComboBox* c : findChildren<QComboBox*>()) {
        connect(c, &QComboBox::currentIndexChanged, this, changed);
    }
    for (QSpinBox* s : findChildren<QSpinBox*>()) {
        connect(s, &QSpinBox::valueChanged, this, changed);
    }
    // The line edits are named one by one because each QSpinBox has a QLineEdit inside it. A
    // search by type would find those too and emit Changed twice for one edit.
    for (QLineEdit* l : {txtSsbPositions_, txtPdcchConfigSib1_, txtSearchSpaceZero_}) {
        connect(l, &QLineEdit::textChanged, this, changed);
    }
}

// The order is the tab order and follows the rows as laid out. Fields of hidden rows are included,
// so the list is the same for every band.
QList<QWidget*> FrameInputs::Fields() const {
    QList<QWidget*> out{cboTddScs_};
    for (const Pattern* p : {&pattern1_, &pattern2_}) {
        out << p->period << p->dlSlots << p->dlSymbols << p->ulSlots << p->ulSymbols;
    }
    out << cboSubframeAssignment_ << cboSpecialSubframe_ << cboCyclicPrefix_ << txtSsbPositions_
        << cboSsbPeriod_ << txtPdcchConfigSib1_ << txtSearchSpaceZero_;
    return out;
}

std::optional<timing::TddPattern> FrameInputs::PatternOf(const Pattern& p) const {
    // A box with nothing selected also reads as 0 here and gives no pattern.
    const int us = p.period->currentData().toInt();
    if (us == 0) {
        return std::nullopt;
    }
    return timing::TddPattern{us, p.dlSlots->value(), p.dlSymbols->value(), p.ulSlots->value(),
                              p.ulSymbols->value()};
}

planner::FrameRequest FrameInputs::Inputs() const {
    planner::FrameRequest in;
    if (const int scs = cboTddScs_->currentData().toInt(); scs != 0) {
        in.tddScsKhz = scs;
    }
    // pattern1 offers no "none", so the fallback to FrameRequest's own pattern applies only when
    // nothing is selected.
    in.pattern1 = PatternOf(pattern1_).value_or(in.pattern1);
    in.pattern2 = PatternOf(pattern2_);
    in.lte.subframeAssignment = cboSubframeAssignment_->currentData().toInt();
    in.lte.specialSubframe = cboSpecialSubframe_->currentData().toInt();
    // One box sets the prefix for both directions, so a request from here never mixes normal and
    // extended.
    in.lte.dlExtended = in.lte.ulExtended = cboCyclicPrefix_->currentIndex() == 1;
    // The three texts are handed over as typed, neither trimmed nor parsed, so a bad entry is not
    // caught here. Mark can later point at the field.
    in.ssbPositions = txtSsbPositions_->text().toStdString();
    in.ssbPeriodMs = cboSsbPeriod_->currentData().toInt();
    in.pdcchConfigSib1 = txtPdcchConfigSib1_->text().toStdString();
    in.searchSpaceZero = txtSearchSpaceZero_->text().toStdString();
    return in;
}

// Without a band all three rows are hidden. An NR FDD band shows only the burst, an NR TDD band
// the burst and the patterns, an E-UTRA TDD band only its own row. The greying below is worked out
// only in this call, so it has to be repeated after an edit to pattern2's period or
// pdcch-ConfigSIB1.
void FrameInputs::ShowFor(const tgpp::Band* band, bool broadcast) {
    const bool nr = band != nullptr && band->format == tgpp::Format::Nr;
    const bool tdd = band != nullptr && band->duplex == tgpp::Duplex::Tdd;
    nrTdd_->setVisible(nr && tdd);
    lteTdd_->setVisible(!nr && tdd);
    burst_->setVisible(nr);
    // pattern2's fields count only with a period of its own.
    const bool second = pattern2_.period->currentData().toInt() != 0;
    for (QSpinBox* s :
         {pattern2_.dlSlots, pattern2_.dlSymbols, pattern2_.ulSlots, pattern2_.ulSymbols}) {
        s->setEnabled(second);
    }
    // A filled pdcch-ConfigSIB1 already holds searchSpaceZero in its low four bits, so the
    // separate field is open only while that one is blank.
    txtSearchSpaceZero_->setEnabled(!broadcast && txtPdcchConfigSib1_->text().trimmed().isEmpty());
}

void FrameInputs::Mark(std::optional<Input> bad) {
    // False for every field when `bad` is empty. Each call visits all the marked fields, so the
    // mark of an earlier refusal goes away when another field, or one outside this widget, is at
    // fault.
    const auto is = [&bad](std::initializer_list<Input> inputs) {
        return bad && std::find(inputs.begin(), inputs.end(), *bad) != inputs.end();
    };
    MarkInput(cboTddScs_, is({Input::Scs}));
    MarkInput(pattern1_.period, is({Input::TddPeriod}));
    MarkInput(pattern1_.dlSlots, is({Input::TddDlSlots}));
    MarkInput(pattern1_.dlSymbols, is({Input::TddDlSymbols}));
    MarkInput(pattern1_.ulSlots, is({Input::TddUlSlots}));
    MarkInput(pattern1_.ulSymbols, is({Input::TddUlSymbols}));
    MarkInput(pattern2_.period, is({Input::TddPeriod2}));
    MarkInput(pattern2_.dlSlots, is({Input::TddDlSlots2}));
    MarkInput(pattern2_.dlSymbols, is({Input::TddDlSymbols2}));
    MarkInput(pattern2_.ulSlots, is({Input::TddUlSlots2}));
    MarkInput(pattern2_.ulSymbols, is({Input::TddUlSymbols2}));
    MarkInput(cboSubframeAssignment_, is({Input::SubframeAssignment}));
    // SrsUpPtsAdd has no field of its own here, so its refusal shows on the special subframe box.
    MarkInput(cboSpecialSubframe_, is({Input::SpecialSubframe, Input::SrsUpPtsAdd}));
    MarkInput(txtSsbPositions_, is({Input::SsbPositions}));
    MarkInput(cboSsbPeriod_, is({Input::SsbPeriod}));
    MarkInput(txtPdcchConfigSib1_, is({Input::PdcchConfigSib1}));
    MarkInput(txtSearchSpaceZero_, is({Input::SearchSpaceZero}));
}

// The keys name values in saved settings, so renaming one makes the stored value fall back to the
// default. Boxes listed here must carry item data; the cyclic prefix has none and is stored
// separately as extendedCp.
std::vector<std::pair<const char*, QComboBox*>> FrameInputs::StoredChoices() const {
    return {{"tddScs", cboTddScs_},
            {"tddPeriod", pattern1_.period},
            {"tddPeriod2", pattern2_.period},
            {"subframeAssignment", cboSubframeAssignment_},
            {"specialSubframe", cboSpecialSubframe_},
            {"ssbPeriod", cboSsbPeriod_}};
}

// Keys without a digit belong to pattern1, those ending in 2 to pattern2.
std::vector<std::pair<const char*, QSpinBox*>> FrameInputs::StoredCounts() const {
    return {{"tddDlSlots", pattern1_.dlSlots},  {"tddDlSymbols", pattern1_.dlSymbols},
            {"tddUlSlots", pattern1_.ulSlots},  {"tddUlSymbols", pattern1_.ulSymbols},
            {"tddDlSlots2", pattern2_.dlSlots}, {"tddDlSymbols2", pattern2_.dlSymbols},
            {"tddUlSlots2", pattern2_.ulSlots}, {"tddUlSymbols2", pattern2_.ulSymbols}};
}

std::vector<std::pair<const char*, QLineEdit*>> FrameInputs::StoredTexts() const {
    return {{"ssbPositions", txtSsbPositions_},
            {"pdcchConfigSib1", txtPdcchConfigSib1_},
            {"searchSpaceZero", txtSearchSpaceZero_}};
}

void FrameInputs::RestoreFrom(const ToolSettings& settings) {
    // Holds back Changed while many fields move one after another. None is emitted at the end
    // either, so the caller has to read Inputs() itself afterwards.
    restoring_ = true;
    // A stored value the field cannot hold leaves the default.
    for (const auto& [key, c] : StoredChoices()) {
        // With no stored value the current data is looked up instead, which finds the current item
        // again and changes nothing.
        const int at = c->findData(settings.Value(key, c->currentData()));
        if (at >= 0) {
            c->setCurrentIndex(at);
        }
    }
    for (const auto& [key, spin] : StoredCounts()) {
        bool ok = false;
        const int v = settings.Value(key, spin->value()).toInt(&ok);
        // Checked here because setValue would clamp: a stored count above the maximum would turn
        // into the maximum instead of leaving the default.
        if (ok && v >= spin->minimum() && v <= spin->maximum()) {
            spin->setValue(v);
        }
    }
    for (const auto& [key, line] : StoredTexts()) {
        // A text that is too long is cut to the field's limit instead of being dropped, and its
        // content is not checked.
        line->setText(settings.Value(key, line->text()).toString().left(line->maxLength()));
    }
    cboCyclicPrefix_->setCurrentIndex(settings.Value("extendedCp", false).toBool() ? 1 : 0);
    restoring_ = false;
}

// Choices are stored by value, for example 5000 for a 5 ms period, so a saved choice still fits
// after items are added or reordered. Hidden and greyed fields are saved as well, and keep their
// values for another band.
void FrameInputs::SaveTo(ToolSettings& settings) const {
    for (const auto& [key, c] : StoredChoices()) {
        settings.SetValue(key, c->currentData());
    }
    for (const auto& [key, spin] : StoredCounts()) {
        settings.SetValue(key, spin->value());
    }
    for (const auto& [key, line] : StoredTexts()) {
        settings.SetValue(key, line->text());
    }
    // Kept as a bool under the key RestoreFrom reads, true for Extended.
    settings.SetValue("extendedCp", cboCyclicPrefix_->currentIndex() == 1);
}

}  // namespace tessmark::ui
