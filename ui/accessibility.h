// What a screen reader needs beyond Qt's defaults: names for controls whose
// caption does not say what they are, and readout labels that expose their
// text as a value ("Downlink frequency", value "935.20").
#pragma once

#include <QLabel>
#include <QString>

namespace tessmark::ui {

// A label whose text is a value (a frequency, a channel spacing, a table):
// its accessible name says what it is and its text is its accessible value.
class ReadoutLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ReadoutLabel(QWidget* parent = nullptr);
};

// A readout placed in twips, with the name a screen reader says for it.
ReadoutLabel* MakeReadout(QWidget* parent, const char* name, const QString& spokenName,
                          const QString& caption, double left, double top, double width,
                          double height, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
// Sets a readout's text and tells assistive technology that it changed.
void SetReadoutText(QLabel* label, const QString& text);

}  // namespace tessmark::ui
