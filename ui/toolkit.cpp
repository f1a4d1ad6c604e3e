// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <algorithm>
#include <optional>

#include "engine/calculator/channel_keys.h"

namespace tessmark::ui {

// The accessible descriptions of these controls (ui/accessibility) are
// installed once by the application, before any window is made.
OptionArray::OptionArray(QObject* parent) : QObject(parent) {
    // Adapts Qt's widgets to the click and keyboard behaviour the windows expect. An OptionArray
    // brings user clicks and Select together in one clicked signal, with the button group's ids
    // equal to positions in options_. A ChannelBox reduces a key to a character code and asks the
    // installed handler before QLineEdit sees it, while the paste shortcuts filter the clipboard
    // on a path of their own. Warnings sound through the same replaceable beep handler as Beep.
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idClicked, this, &OptionArray::clicked);
    // Toggles are reported for changes from code as well as from the user, so the Tab stop follows
    // both.
    connect(&group_, &QButtonGroup::idToggled, this, [this] { UpdateTabStop(); });
}

void OptionArray::Add(QRadioButton* option) {
    // The id is the size before the push, so ids run 0, 1, 2 in step with options_.
    group_.addButton(option, Size());
    options_.push_back(option);
    UpdateTabStop();
}

void OptionArray::UpdateTabStop() {
    // With nothing selected the id is -1, which becomes 0, the first option.
    const int stop = std::max(Selected(), 0);
    for (int i = 0; i < Size(); ++i) {
        At(i)->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

int OptionArray::Selected() const {
    return group_.checkedId();
}

void OptionArray::Select(int index) {
    // At throws for an index outside the array, including the -1 that stands for no selection.
    QRadioButton* option = At(index);
    if (option->isChecked()) {
        return;
    }
    option->setChecked(true);
    emit clicked(index);
}

namespace {

// The character code a classic KeyPress event would receive, or none for a
// key that produces no character.
std::optional<std::uint16_t> CharacterCode(const QKeyEvent* event) {
    const int key = event->key();
    if (event->modifiers() & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            return static_cast<std::uint16_t>(key - Qt::Key_A + 1);  // Ctrl+V is 22
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            return 10;
        }
        // Code 0 still counts as a code, so Ctrl+Left goes to the handler and does not reach the
        // cursor key test.
        return key == Qt::Key_Backspace ? 127 : 0;  // never a character for the box
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        return 13;
    }
    if (key == Qt::Key_Backspace) {
        return 8;
    }
    const QString text = event->text();
    if (!text.isEmpty()) {
        return text.at(0).unicode();
    }
    return std::nullopt;
}

// Cursor keys and Delete, which produce no character, keep working; Shift
// may extend the selection. Shift+Insert (paste) and Shift+Delete (cut) do not.
bool IsCursorKey(const QKeyEvent* event) {
    // The keypad flag is dropped so that arrows on the numeric keypad count like the others.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return mods == Qt::NoModifier || mods == Qt::ShiftModifier;
        case Qt::Key_Delete:
            return mods == Qt::NoModifier;
        default:
            return false;
    }
}

std::function<void()>& BeepHandler() {
    // A static inside the function is built at first use, so the order in which files initialise
    // their globals does not matter.
    static std::function<void()> handler = [] { QApplication::beep(); };
    return handler;
}

}  // namespace

ChannelBox::ChannelBox(QWidget* parent) : QLineEdit(parent) {
    // Text may enter only by typing (through KeyPress) or the context menu.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    setDragEnabled(false);
}

void ChannelBox::PasteChecked() {
    if (isReadOnly()) {
        return;
    }
    const QString clip = QGuiApplication::clipboard()->text();
    QString text = this->text();
    int cursor = cursorPosition();
    // The selection is cut from a working copy. With "45" selected in "12345", the cursor becomes
    // 3, the copy "123", and the first digit is judged at length 3.
    if (hasSelectedText()) {
        cursor = selectionStart();
        text.remove(cursor, selectedText().size());
    }
    QString taken;
    for (const QChar ch : clip) {
        const auto length = static_cast<std::size_t>(text.size() + taken.size());
        // isDigit also accepts digits of other scripts; the limit of 128 leaves 0 to 9.
        if (ch.isDigit() && ch.unicode() < 128 &&
            ClassifyChannelKey(ch.unicode(), length) == ChannelKey::Edit) {
            taken += ch;
        }
    }
    // When no digit was accepted, the box keeps both its text and its selection.
    if (!taken.isEmpty()) {
        text.insert(cursor, taken);
        setText(text);
        // setText moves the cursor to the end, so it is put back just after the pasted digits.
        setCursorPosition(cursor + static_cast<int>(taken.size()));
    }
}

void ChannelBox::keyPressEvent(QKeyEvent* event) {
    // This must come before CharacterCode, which would turn Ctrl+V into code 22 and pass it to the
    // handler.
    if (event->matches(QKeySequence::Paste)) {  // Ctrl+V, Shift+Insert
        PasteChecked();
        event->accept();
        return;
    }
    const std::optional<std::uint16_t> code = CharacterCode(event);
    if (!code) {
        if (IsCursorKey(event)) {
            QLineEdit::keyPressEvent(event);
        } else {
            // Accepting the unused key keeps it from travelling on to the parent widget.
            event->accept();
        }
        return;
    }
    // Without a handler installed, keys that have a code are discarded.
    if (onKeyPress_ && onKeyPress_(*code)) {
        QLineEdit::keyPressEvent(event);
    } else {
        event->accept();  // discarded: the text stays as it was
    }
}

void ChannelBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // The base class runs first, so slots of clicked see the cursor and selection already settled.
    if (event->button() == Qt::LeftButton) {
        emit clicked();
    }
}

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
    // With a modifier such as Ctrl or Shift held, Qt's own key handling applies.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QScrollBar::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            triggerAction(SliderSingleStepAdd);
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            triggerAction(SliderSingleStepSub);
            break;
        default:
            QScrollBar::keyPressEvent(event);
            return;
    }
    event->accept();
}

void Beep() {
    BeepHandler()();
}

void SetBeepHandler(std::function<void()> handler) {
    BeepHandler() = std::move(handler);
}

void ShowWarning(QWidget* parent, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setObjectName("warningBox");
    // The beep comes first because exec does not return until the box is closed.
    Beep();
    box.exec();
}

}  // namespace tessmark::ui
