#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "twips.h"

namespace tessmark::ui {

namespace {

// A label whose name comes from its accessible name and whose value is its
// text, lines joined by line feeds.
class ReadoutAccessible : public QAccessibleWidget {
  public:
    explicit ReadoutAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return static_cast<QLabel*>(widget())->text().replace("\r\n", "\n");
        }
        return QAccessibleWidget::text(t);
    }
};

// Qt asks the factories for the most derived class first, so a class of
// our own reaches this one before the default label interface.
QAccessibleInterface* ReadoutFactory(const QString&, QObject* object) {
    if (auto* label = qobject_cast<ReadoutLabel*>(object)) {
        return new ReadoutAccessible(label);
    }
    return nullptr;
}

}  // namespace

ReadoutLabel::ReadoutLabel(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(ReadoutFactory);
        return true;
    }();
    (void)installed;
}

ReadoutLabel* MakeReadout(QWidget* parent, const char* name, const QString& spokenName,
                          const QString& caption, double left, double top, double width,
                          double height, Qt::Alignment align) {
    auto* label = new ReadoutLabel(parent);
    MakeLabel(parent, name, caption, left, top, width, height, align, label);
    label->setAccessibleName(spokenName);
    return label;
}

void SetReadoutText(QLabel* label, const QString& text) {
    if (label->text() == text) {
        return;
    }
    label->setText(text);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(label, text);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace tessmark::ui
