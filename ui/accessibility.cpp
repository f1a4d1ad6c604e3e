// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "ui/toolkit.h"
#include "ui/twips.h"

namespace tessmark::ui {

namespace {

// A readout: a static text whose value is its text, lines joined by line
// feeds. Its name (the spoken pattern filled in) comes from the widget.
class ReadoutAccessible : public QAccessibleWidget {
  public:
    explicit ReadoutAccessible(QWidget* w, QAccessible::Role role = QAccessible::StaticText)
        : QAccessibleWidget(w, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return static_cast<QLabel*>(widget())->text().replace("\r\n", "\n");
        }
        return QAccessibleWidget::text(t);
    }
};

// One row of a column label; it has no object of its own and reads its text
// from the label each time, so it never shows a stale row.
class RowItemAccessible : public QAccessibleInterface {
  public:
    RowItemAccessible(RowListLabel* label, int index) : label_(label), index_(index) {}

    bool isValid() const override { return label_ && index_ < label_->Rows().size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return label_ && label_->window() ? label_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return label_ ? QAccessible::queryAccessibleInterface(label_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value)) {
            return {};
        }
        return label_->Rows().at(index_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect local = label_->RowRect(index_);
        return QRect(label_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !isValid() || !label_->isVisible();
        return s;
    }

  private:
    QPointer<RowListLabel> label_;
    qsizetype index_;
};

// A column label as a list of its rows. The row interfaces are made on
// demand and kept, registered with Qt's cache, for the label's lifetime.
class RowListAccessible : public ReadoutAccessible {
  public:
    explicit RowListAccessible(RowListLabel* label)
        : ReadoutAccessible(label, QAccessible::List), label_(label) {}
    ~RowListAccessible() override {
        for (QAccessible::Id id : ids_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return static_cast<int>(label_->Rows().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        while (static_cast<int>(ids_.size()) <= index) {
            auto* item = new RowItemAccessible(label_, static_cast<int>(ids_.size()));
            ids_.push_back(QAccessible::registerAccessibleInterface(item));
        }
        return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            if (QAccessible::accessibleInterface(ids_[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

  private:
    RowListLabel* label_;
    mutable std::vector<QAccessible::Id> ids_;
};

// A scroll bar that speaks the number its position stands for (a band or
// channel number) as its value, and can be set to a number.
class NumberedScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit NumberedScrollBarAccessible(ScrollBar* bar)
        : QAccessibleWidget(bar, QAccessible::ScrollBar), bar_(bar) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return QString::number(bar_->SpokenNumber(bar_->value()));
        }
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return bar_->SpokenNumber(bar_->value()); }
    void setCurrentValue(const QVariant& value) override {
        const int wanted = value.toInt();
        for (int p = bar_->minimum(); p <= bar_->maximum(); ++p) {
            if (bar_->SpokenNumber(p) == wanted) {
                bar_->setValue(p);
                return;
            }
        }
    }
    QVariant minimumValue() const override { return Extreme(false); }
    QVariant maximumValue() const override { return Extreme(true); }
    QVariant minimumStepSize() const override { return 1; }

  private:
    int Extreme(bool highest) const {
        int best = bar_->SpokenNumber(bar_->minimum());
        for (int p = bar_->minimum(); p <= bar_->maximum(); ++p) {
            best = highest ? std::max(best, bar_->SpokenNumber(p))
                           : std::min(best, bar_->SpokenNumber(p));
        }
        return best;
    }
    ScrollBar* bar_;
};

// An option button whose Toggle action is a click, as Space is: Qt's own
// interface only checks the button, so the choice would change without its
// Click event and the window would show the results of the old one.
class OptionAccessible : public QAccessibleWidget {
  public:
    explicit OptionAccessible(QRadioButton* option)
        : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QRadioButton*>(widget())->text().remove('&');
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = static_cast<QRadioButton*>(widget())->isChecked();
        return s;
    }
    QStringList actionNames() const override { return {toggleAction(), setFocusAction()}; }
    void doAction(const QString& action) override {
        if (action == toggleAction()) {
            if (widget()->isEnabled()) {
                static_cast<QRadioButton*>(widget())->click();
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// A combo box heard by what it chooses, then its value: Qt reports a combo
// box's current text as its name on Linux, so "Kind of number" would be
// heard as "MHz". The name is the accessible name (or the buddy label's
// text), the value the current text; the popup list is its one child, and
// pressing it opens the list.
class ComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // The current choice as read-only text, as a screen reader reads a
    // combo box's shown text.
    QString text(int startOffset, int endOffset) const override {
        return Combo()->currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Combo()->currentText().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name: {
                const QString name = widget()->accessibleName();
                return name.isEmpty() ? QAccessibleWidget::text(t) : name;
            }
            case QAccessible::Value:
                return Combo()->currentText();
            default:
                return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return Combo()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && Combo()->view()
                   ? QAccessible::queryAccessibleInterface(Combo()->view())
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && Combo()->view() && child->object() == Combo()->view() ? 0 : -1;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Combo()->view() && Combo()->view()->isVisible();
        return s;
    }
    QStringList actionNames() const override {
        return {showMenuAction(), pressAction(), setFocusAction()};
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            Combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// Qt asks the factories for the most derived class first, so a class of
// our own reaches this one before the default interfaces.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* rows = qobject_cast<RowListLabel*>(object)) {
        return new RowListAccessible(rows);
    }
    if (auto* label = qobject_cast<ReadoutLabel*>(object)) {
        return new ReadoutAccessible(label);
    }
    if (auto* option = qobject_cast<QRadioButton*>(object)) {
        return new OptionAccessible(option);
    }
    if (auto* bar = qobject_cast<ScrollBar*>(object)) {
        return new NumberedScrollBarAccessible(bar);
    }
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        return new ComboAccessible(combo);
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget != nullptr && widget->property("tessmarkFrame").toBool()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

ReadoutLabel::ReadoutLabel(QWidget* parent) : QLabel(parent) {
    InstallAccessibleFactory();
}

void ReadoutLabel::SetSpokenPattern(const QString& pattern) {
    pattern_ = pattern;
    setAccessibleName(pattern_.contains("%1") ? pattern_.arg(text()) : pattern_);
}

void ReadoutLabel::SetReadoutText(const QString& text) {
    if (this->text() == text) {
        return;
    }
    setText(text);
    if (pattern_.contains("%1")) {
        // setAccessibleName raises the one name-change event.
        setAccessibleName(pattern_.arg(QString(text).replace("\r\n", " ").trimmed()));
    }
}

ReadoutLabel* MakeReadout(QWidget* parent, const char* name, const QString& spokenPattern,
                          const QString& caption, double left, double top, double width,
                          double height, Qt::Alignment align) {
    auto* label = new ReadoutLabel(parent);
    MakeLabel(parent, name, caption, left, top, width, height, align, label);
    label->SetSpokenPattern(spokenPattern);
    return label;
}

QStringList RowListLabel::Rows() const {
    QStringList rows;
    for (const QString& line : text().split("\r\n")) {
        if (!line.trimmed().isEmpty()) {
            rows << line;
        }
    }
    return rows;
}

QRect RowListLabel::RowRect(qsizetype row) const {
    // Lines of equal height; a label that places its lines itself says where.
    const QStringList lines = text().split("\r\n");
    qsizetype seen = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].trimmed().isEmpty() && ++seen == row) {
            return LineRect(i);
        }
    }
    return {};
}

QRect RowListLabel::LineRect(qsizetype line) const {
    const int h = fontMetrics().height();
    return QRect(0, static_cast<int>(line) * h, width(), h);
}

void ExposeAsFrame(QWidget* window) {
    InstallAccessibleFactory();
    window->setProperty("tessmarkFrame", true);
}

}  // namespace tessmark::ui
