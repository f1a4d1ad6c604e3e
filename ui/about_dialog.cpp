// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/program_icon.h"
#include "ui/twips.h"

namespace tessmark::ui {

namespace {
// A fixed dialog border: a title and a close box, no minimise or maximise.
constexpr Qt::WindowFlags kFixedDialogHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                              Qt::WindowCloseButtonHint |
                                              Qt::MSWindowsFixedSizeDialogHint;
}  // namespace

AboutDialog::AboutDialog(QWidget* parent, const QString& ver, const QString& verDate)
    : QDialog(parent, Qt::Dialog | kFixedDialogHints) {
    setObjectName("frmAbout");
    setWindowTitle("About Tessmark");
    setWindowIcon(ProgramIcon());
    setFont(SansFont(8.25));
    setFixedSize(Px(5730), Px(3105));

    auto* pic = new QLabel(this);
    pic->setObjectName("picIcon");
    pic->setAccessibleName("Tessmark icon");
    pic->setPixmap(ProgramIcon().pixmap(32, 32));
    pic->setGeometry(Px(360), Px(240), 32, 32);  // the control takes its picture's size

    QLabel* title = MakeLabel(this, "lblTitle", "Tessmark", 1050, 240, 3885, 480);
    title->setFont(SansFont(8.25, true));
    SetTextColor(title, QColor(0, 0, 255));
    MakeLabel(this, "lblVersion", "Version " + ver, 1050, 780, 3885, 225);
    QLabel* description =
        MakeLabel(this, "lblDescription", "Orvenna\r\n" + verDate, 1050, 1320, 3765, 690);
    SetSingleBorder(description);
    // Its two lines, read as one name: no raw line break in what is spoken.
    description->setAccessibleName(QString("Orvenna ") + verDate);

    // An etched separator: a white line under a grey one.
    new LineWidget(this, "Line1(0)", Qt::white, 2, 105, 2280, 5654, 2280);
    new LineWidget(this, "Line1(1)", QColor(128, 128, 128), 1, 120, 2280, 5684, 2280);
    for (const char* name : {"Line1(0)", "Line1(1)"}) {
        findChild<QWidget*>(name)->setAccessibleName("Separator");
    }

    QLabel* disclaimer = MakeLabel(this, "lblDisclaimer",
                                   "Warning: This program is intended for educational use only "
                                   "and is provided as-is without warranty of any kind.   ",
                                   255, 2385, 3630, 705);
    disclaimer->setFont(SansFont(8.25, true));
    disclaimer->setWordWrap(true);
    SetTextColor(disclaimer, Qt::black);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    PlaceTwips(ok, 4200, 2520, 1260, 345);
    ok->setDefault(true);  // Enter; Esc rejects a QDialog, which closes it too
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ok->setFocus();
}

// A tool window keeps it out of the task bar without a parent window: it
// lives on when the main window is closed, and the program ends with it.
KbdShortcutsDialog::KbdShortcutsDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | kFixedDialogHints) {
    setObjectName("frmKbdShortcuts");
    setAttribute(Qt::WA_QuitOnClose, true);  // tool windows leave it off
    setWindowTitle("Keyboard Shortcuts");
    setWindowIcon(ProgramIcon());
    setFont(SansFont(8.25));
    setFixedSize(Px(3855), Px(2070));
    struct Row {
        const char* keyName;
        const char* key;
        const char* actionName;
        const char* action;
        double actionWidth;
    } const rows[] = {
        {"Label1", "+ (or =)", "Label9", "Increment Channel", 2055},
        {"Label3", "-", "Label4", "Decrement Channel", 2175},
        {"Label5", "B", "Label6", "Bottom Channel", 2415},
        {"Label7", "T", "Label8", "Top Channel", 2175},
    };
    auto* ok = new QPushButton("OK", this);  // first in the tab order
    ok->setObjectName("OKButton");
    ok->setAutoDefault(false);
    PlaceTwips(ok, 1320, 1560, 1215, 375);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    double top = 120;
    for (const Row& r : rows) {
        MakeLabel(this, r.keyName, r.key, 240, top, 1095, 255)->setFont(SansFont(12));
        MakeLabel(this, r.actionName, r.action, 1560, top, r.actionWidth, 255)
            ->setFont(SansFont(12));
        top += 360;
    }
    ok->setFocus();
}

void KbdShortcutsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    // A focused command button takes Enter, default button or not.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tessmark::ui
