// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/power_chart_window.h"

#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "ui/accessibility.h"
#include "ui/program_icon.h"

namespace tessmark::ui {

namespace {
constexpr double kRowTwips = kPowerRowTwips;
constexpr double kFirstRowTwips = 10;  // the label's inner top margin
}  // namespace

RowLabel::RowLabel(QWidget* parent, const char* name) : RowListLabel(parent) {
    setObjectName(name);
    setFont(MonoFont(7.5, true));
    SetTextColor(this, QColor(0, 0, 192));
    SetOpaqueBackground(this, palette().window().color());
}

// Draws each line at its own multiple of the row height instead of leaving the spacing to the
// font, so that the rows of both columns line up with each other and with the hatching. Each top
// is worked out from the first row, so rounding does not add up down the column: the third line
// starts at 10 plus two row heights, in twips. Lines have to be parted by "\r\n", since nothing
// else splits the text.
void RowLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().windowText().color());
    const QStringList lines = text().split("\r\n");
    const int rowPx = Px(kRowTwips);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double top = (kFirstRowTwips + kRowTwips * static_cast<double>(i)) / kTwipsPerPixel;
        p.drawText(QRectF(0, top, width(), rowPx), Qt::AlignHCenter | Qt::AlignTop, lines[i]);
    }
}

// Uses the same sum as paintEvent, so a change to the spacing there has to be made here too. The
// line is not checked against the text: a number past the end gives a rectangle below the last
// row.
QRect RowLabel::LineRect(qsizetype line) const {
    const double top = (kFirstRowTwips + kRowTwips * static_cast<double>(line)) / kTwipsPerPixel;
    return QRect(0, static_cast<int>(top), width(), Px(kRowTwips));
}

PowerChartWindow::PowerChartWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmPowerChart");
    ExposeAsFrame(this);
    setWindowTitle("Power Chart");
    setWindowIcon(ProgramIcon());
    setFont(SansFont(8.25));
    resize(Px(4950), Px(7080));
    move(Px(1170), Px(1290));

    auto* radio = MakeFrame(this, "frmRadio", "Radio Format", 240, 240, 1695, 1692);
    optFormat_ = new OptionArray(this);
    // The captions are also the keys. FormatChosen copies the caption into choice_ and SetupFormat
    // looks the format up by it, so a reworded caption would no longer find its entry.
    const char* formats[] = {"GSM", "IS-136", "AMPS"};
    const double formatWidths[] = {975, 1095, 1095};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* o = MakeOption(radio, QString("optFormat(%1)").arg(i), formats[i], 240,
                                     360 + 360 * i, formatWidths[i], 255);
        o->setFont(SansFont(9.75));
        optFormat_->Add(o);
    }

    // The right-hand frames are 90 twips wider than the classic 2412, into the
    // room at the window's edge: "GSM 400, 700, 850, 900" touched the line.
    constexpr double kRightFrameWidth = 2502;
    auto* band = MakeFrame(this, "frmBand", "Band", 2280, 240, kRightFrameWidth, 1692);
    optBand_ = new OptionArray(this);
    const char* bands[] = {"GSM 400, 700, 850, 900", "DCS 1800", "PCS 1900"};
    for (int i = 0; i < 3; ++i) {
        optBand_->Add(MakeOption(band, QString("optBand(%1)").arg(i), bands[i], 240, 360 + 360 * i,
                                 i == 0 ? 2052 : 1455, 255));
    }
    optBand_->At(0)->setChecked(true);

    auto* classes = MakeFrame(this, "frmPowerClass", "Power Class", 240, 2160, 1692, 1692);
    optPowerClass_ = new OptionArray(this);
    // Eight places, filled from the front by SetupFormat with the classes of the chosen format;
    // these captions are the starting ones. The first five stand in the left column and the rest
    // in a second one: place 6 comes to left 960 and top 360 + 240 * 1 = 600.
    const char* classCaptions[] = {"1", "2", "3", "4", "5", "E1", "E2", "E3"};
    for (int i = 0; i < 8; ++i) {
        const double left = i < 5 ? 240 : 960;
        const double top = 360 + 240 * (i < 5 ? i : i - 5);
        optPowerClass_->Add(MakeOption(classes, QString("optPowerClass(%1)").arg(i),
                                       classCaptions[i], left, top, 492, 252));
    }

    // The table frame is 60 twips taller than the classic 4332, down towards
    // the Close button (at 6600), and the columns reach down to its edge
    // (3987 rather than 3852 twips high): the 19th row of the DCS and PCS
    // tables runs from 4170 to 4360 and would otherwise sit on the frame's
    // bottom line.
    auto* output =
        MakeFrame(this, "frmOutputPower", "TX Power Table", 2280, 2160, kRightFrameWidth, 4392);
    constexpr double kColumnHeight = 3987;
    lblPCL_ = new RowLabel(output, "lblPCL");
    lblPCL_->setText("PCL");
    PlaceTwips(lblPCL_, 240, 360, 612, kColumnHeight);
    lblPower_ = new RowLabel(output, "lblPower");
    lblPower_->setText("Nom Pwr");
    PlaceTwips(lblPower_, 1320, 360, 972, kColumnHeight);
    // Over the columns: the hatching marks the rows, the text stays readable.
    pcShade_ = new ShapeWidget(output, "PCShade", QBrush(QColor(192, 0, 0), Qt::BDiagPattern),
                               std::nullopt);
    // Placed with the starting values of shade_ for now. ShowPowerTable moves it later and keeps
    // the left edge and the width given here.
    pcShade_->SetTwips(360, shade_.Top, 1692, shade_.Height);
    lblPCL_->SetSpokenPattern("Power control levels");
    lblPower_->SetSpokenPattern("Nominal power in dBm");

    auto* close = new QPushButton("Close", this);
    close->setObjectName("cmdClose");
    PlaceTwips(close, 1920, 6600, 852, 372);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    QList<QWidget*> order;
    for (OptionArray* options : {optFormat_, optBand_, optPowerClass_}) {
        for (int i = 0; i < options->Size(); ++i) {
            order << options->At(i);
        }
    }
    order << close;
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    connect(optFormat_, &OptionArray::clicked, this, &PowerChartWindow::FormatChosen);
    connect(optBand_, &OptionArray::clicked, this, &PowerChartWindow::BandChosen);
    connect(optPowerClass_, &OptionArray::clicked, this, &PowerChartWindow::ClassChosen);
    // Comes last because the slots it runs write to both labels and the hatching, which have to
    // exist by then.
    Load();
}

// The format goes first, since SetupFormat gives the band options the captions that BandChosen
// then reads. The slots are called outright, so that choice_ and the table are filled whatever
// Select sets off.
void PowerChartWindow::Load() {
    optFormat_->Select(0);
    FormatChosen(0);
    BandChosen(0);
}

// The order matters: SetupFormat puts the new format's default class and band in choice_,
// EnableClasses looks its rule up by format and band, and the table is made from the result.
void PowerChartWindow::FormatChosen(int index) {
    choice_.PwrFormat = optFormat_->At(index)->text().toStdString();
    SetupFormat();
    EnableClasses();
    ShowPowerTable();
}

// The classes are settled before the table is drawn, because a class the new band does not offer
// may be replaced on the way.
void PowerChartWindow::BandChosen(int index) {
    choice_.PwrBand = optBand_->At(index)->text().toStdString();
    EnableClasses();
    ShowPowerTable();
}

// Has no need of EnableClasses, since the rule depends on the format and the band but not on the
// class.
void PowerChartWindow::ClassChosen(int index) {
    choice_.PwrClass = optPowerClass_->At(index)->text().toStdString();
    ShowPowerTable();
}

void PowerChartWindow::SetupFormat() {
    for (int i = 0; i < optPowerClass_->Size(); ++i) {
        optPowerClass_->At(i)->hide();
    }
    for (int i = 0; i < optBand_->Size(); ++i) {
        optBand_->At(i)->hide();
    }
    // For a format without an entry all options stay hidden, and the class and band in choice_
    // keep their earlier values.
    const PowerFormatSetup* setup = FindPowerFormat(choice_.PwrFormat);
    if (setup == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < setup->classes.size(); ++i) {
        QRadioButton* o = optPowerClass_->At(static_cast<int>(i));
        SetOptionCaption(o, QString::fromStdString(std::string(setup->classes[i])));
        // Undoes any greying that EnableClasses left on this button under the previous format,
        // where the same place may have stood for another class.
        o->setEnabled(true);
        o->show();
    }
    for (std::size_t i = 0; i < setup->bands.size(); ++i) {
        QRadioButton* o = optBand_->At(static_cast<int>(i));
        SetOptionCaption(o, QString::fromStdString(std::string(setup->bands[i])));
        o->show();
    }
    // The default class is a position in the format's own list, the same one the loop above used
    // for the buttons. choice_ is written directly after each Select, so it is right whether or
    // not the selection set off a slot.
    optPowerClass_->Select(setup->defaultClass);
    choice_.PwrClass = optPowerClass_->At(setup->defaultClass)->text().toStdString();
    optBand_->Select(0);
    choice_.PwrBand = optBand_->At(0)->text().toStdString();
}

// Gives -1 when no shown option has the caption, and callers test for that where a rule may name a
// class not on show. isHidden tells what was hidden on purpose, so the search also works while the
// window itself is not yet on screen, when isVisible would be false for all options.
int PowerChartWindow::IndexOf(const OptionArray* options, std::string_view caption) {
    for (int i = 0; i < options->Size(); ++i) {
        // Hidden options keep old captions; only the shown ones are named.
        if (!options->At(i)->isHidden() && options->At(i)->text().toStdString() == caption) {
            return i;
        }
    }
    return -1;
}

// Applies the rule for the current format and band. Classes to enable come after those to disable,
// so a class named in both lists ends up enabled, and one named in neither keeps its state.
// Without a rule nothing changes.
void PowerChartWindow::EnableClasses() {
    const auto rule = FindClassRule(choice_.PwrFormat, choice_.PwrBand);
    if (!rule) {
        return;
    }
    for (std::string_view cls : rule->disabled) {
        if (const int i = IndexOf(optPowerClass_, cls); i >= 0) {
            optPowerClass_->At(i)->setEnabled(false);
        }
    }
    for (std::string_view cls : rule->enabled) {
        if (const int i = IndexOf(optPowerClass_, cls); i >= 0) {
            optPowerClass_->At(i)->setEnabled(true);
        }
    }
    // The selection is replaced just when the chosen class is now disabled and the rule names
    // another; a class that is still available stays chosen.
    const int selected = optPowerClass_->Selected();
    if (rule->replacement && selected >= 0 && !optPowerClass_->At(selected)->isEnabled()) {
        // Selected from code, so its choice runs and names the class first.
        optPowerClass_->Select(IndexOf(optPowerClass_, *rule->replacement));
    }
}

// shade_ goes through MakePowerTable before its Top and Height place the hatching, so these two
// steps cannot be swapped. The levels and powers are two separate texts that stay level because
// both labels share one row spacing.
void PowerChartWindow::ShowPowerTable() {
    const PowerTable table = MakePowerTable(choice_, shade_);
    const PowerTableText t = PowerColumnTexts(table);
    pcShade_->SetTwips(pcShade_->LeftTwips(), shade_.Top, pcShade_->WidthTwips(), shade_.Height);
    SetReadoutText(lblPower_, QString::fromStdString(t.powers));
    SetReadoutText(lblPCL_, QString::fromStdString(t.levels));
    // The hatching says which levels it marks.
    QStringList shaded;
    // Gathers the levels of the hatched rows, so that the hatching's meaning can also be heard:
    // shaded rows with levels 3 and 4 end in "levels 3, 4", and a table without any ends in
    // "none".
    for (const PowerRow& row : table.rows) {
        if (row.shaded) {
            shaded << QString::fromUtf8(row.level.data(), static_cast<qsizetype>(row.level.size()));
        }
    }
    pcShade_->setAccessibleName(
        "Rows that depend on the power class: " +
        (shaded.isEmpty() ? QString("none") : "levels " + shaded.join(", ")));
}

}  // namespace tessmark::ui
