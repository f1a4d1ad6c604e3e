// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader needs beyond Qt's defaults. Qt's AT-SPI bridge passes
// on a label's name but not its value, so a readout speaks its text in its
// name ("Downlink frequency 935.20 MHz") and announces each change as a name
// change. A table column of one label per column speaks its rows as list
// items. Scroll bars that pick from a list speak the number they stand for.
#pragma once

#include <QLabel>
#include <QString>

namespace tessmark::ui {

// A label whose text is a value (a frequency, a channel spacing, a table).
// Its accessible name is the spoken pattern with %1 replaced by the text,
// and its accessible value is the text.
class ReadoutLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ReadoutLabel(QWidget* parent = nullptr);

    // "Downlink frequency %1 MHz"; a pattern without %1 is a fixed name.
    void SetSpokenPattern(const QString& pattern);
    // Sets the text; when it changed, the name follows and one name-change
    // event tells assistive technology.
    void SetReadoutText(const QString& text);

  private:
    QString pattern_;
};

// A readout placed in twips, with the pattern a screen reader says for it.
ReadoutLabel* MakeReadout(QWidget* parent, const char* name, const QString& spokenPattern,
                          const QString& caption, double left, double top, double width,
                          double height, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
inline void SetReadoutText(ReadoutLabel* label, const QString& text) {
    label->SetReadoutText(text);
}

// A label whose lines are the rows of a table column: a screen reader reads
// it as a list with one item per non-empty line.
class RowListLabel : public ReadoutLabel {
    Q_OBJECT
  public:
    using ReadoutLabel::ReadoutLabel;
    QStringList Rows() const;
    // Where a row stands in the label, in the label's pixels.
    QRect RowRect(qsizetype row) const;

  protected:
    // Where line `line` (empty ones counted) is drawn; lines of the font's
    // height unless the label draws its lines in places of its own.
    virtual QRect LineRect(qsizetype line) const;
};

// Installs the accessible interfaces above; every class here does it.
void InstallAccessibleFactory();

// A top-level window that assistive technology should know as a frame (a
// plain QWidget window is reported as a filler).
void ExposeAsFrame(QWidget* window);

}  // namespace tessmark::ui
