// SPDX-License-Identifier: GPL-3.0-or-later
// The few toolkit behaviours the windows rely on that Qt does not give by
// itself, kept in one place instead of in each handler:
//  - option button arrays whose selection in code raises Click like a user's
//    click (QRadioButton::setChecked never emits clicked);
//  - channel boxes that see every key's character code first and may
//    discard it, so keyboard shortcuts like Ctrl+V never reach the box;
//  - option button arrays that are one Tab stop, their selected option;
//  - horizontal scroll bars whose arrow keys step the way their arrow
//    buttons do (Qt's scroll bars invert the keys along with the wheel);
//  - the modal warning box with the system beep.
// QScrollBar::setValue emits valueChanged inside the call when the value
// changes, and, with tracking on, while the thumb is dragged; one
// valueChanged handler serves as Change and Scroll.
#pragma once

#include <QButtonGroup>
#include <QLineEdit>
#include <QObject>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessmark::ui {

// An indexed array of option buttons, one selected at a time.
class OptionArray : public QObject {
    Q_OBJECT
  public:
    explicit OptionArray(QObject* parent = nullptr);

    // Adds the next option; its index is the number of options added before.
    void Add(QRadioButton* option);
    QRadioButton* At(int index) const { return options_.at(static_cast<std::size_t>(index)); }
    int Size() const { return static_cast<int>(options_.size()); }
    // The selected option's index, or -1.
    int Selected() const;
    // Selects an option from code: the others are deselected, and Click is
    // raised for it when it was not selected before.
    void Select(int index);

  signals:
    // The Click event, from the user or from Select.
    void clicked(int index);

  private:
    // Only the selected option (the first while none is) is a Tab stop, so
    // Tab lands on the selection and Space cannot change it by accident.
    void UpdateTabStop();

    QButtonGroup group_;
    std::vector<QRadioButton*> options_;
};

// A horizontal scroll bar: Right and Down step up, Left and Up step down,
// as the arrow buttons do. Where its position picks from a list (a band or
// a channel), SpokenNumber maps a position to the number it stands for,
// which assistive technology reads as the scroll bar's value.
class ScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    using NumberAt = std::function<int(int position)>;

    explicit ScrollBar(QWidget* parent = nullptr);
    void SetSpokenNumber(NumberAt numberAt) { numberAt_ = std::move(numberAt); }
    int SpokenNumber(int position) const { return numberAt_ ? numberAt_(position) : position; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    NumberAt numberAt_;
};

// A single-line text box with the Click and KeyPress events of a classic
// text box. KeyPress receives the key's character code (13 Enter, 8
// Backspace, control codes for Ctrl+letter) and decides whether the box may
// handle it. Keys without a character only move the cursor or delete;
// pasting is possible only from the context menu.
class ChannelBox : public QLineEdit {
    Q_OBJECT
  public:
    using KeyPressHandler = std::function<bool(std::uint16_t code)>;

    explicit ChannelBox(QWidget* parent = nullptr);
    void SetKeyPressHandler(KeyPressHandler handler) { onKeyPress_ = std::move(handler); }

  signals:
    void clicked();

  public:
    // Ctrl+V and Shift+Insert: pastes the clipboard's digits as typing them
    // would let them in (a character the box would discard when typed is
    // left out, and the box keeps at most its six digits). The context
    // menu's Paste takes the text as it is; Enter then checks it whole.
    void PasteChecked();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    KeyPressHandler onKeyPress_;
};

// The system beep. Tests replace it: the offscreen platform cannot beep.
void Beep();
void SetBeepHandler(std::function<void()> handler);

// A modal message box with the warning icon and one OK button, with a beep.
void ShowWarning(QWidget* parent, const QString& text, const QString& title);

}  // namespace tessmark::ui
