// SPDX-License-Identifier: GPL-3.0-or-later
// A carrier in time: 20 ms of slots on a time axis in ms, each slot
// coloured by its symbols (downlink green, uplink blue, flexible grey; a
// mixed slot split by its symbols) with their numbers, the SS/PBCH blocks
// of the burst at their symbols in the half frames the period fills, and
// SIB1's PDCCH occasions of one block. A block or an occasion on uplink symbols is drawn
// marked in red. Left and Right select a slot, which a screen reader hears.
#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "engine/timing/carrier_time.h"
#include "engine/timing/lte_tdd.h"

namespace tessmark::ui {

class FramePicture : public QWidget {
    Q_OBJECT
  public:
    explicit FramePicture(QWidget* parent = nullptr);

    // The slots at `scsKhz` (a TDD pattern's, or all downlink: an FDD
    // carrier's), the burst of blocks at `ssbScsKhz` and the SIB1
    // occasions of `sib1Block` at `pdcchScsKhz`; the faults name what lies
    // on uplink symbols.
    struct Frame {
        int scsKhz = 30;
        std::optional<timing::NrTddLayout> tdd;  // none: every slot downlink
        std::optional<timing::Burst> burst;
        int ssbScsKhz = 30;
        std::optional<timing::Sib1Occasions> sib1;
        int pdcchScsKhz = 30;
        int sib1Block = 0;
        std::vector<std::string> faults;
        // An E-UTRA carrier: 20 subframes of 1 ms, its TDD configuration's
        // where it has one (else every subframe downlink).
        bool subframes = false;
        std::optional<timing::LteTddLayout> lte;
    };
    void Show(Frame frame);

    // The slots in 20 ms, and a slot's kind and symbols there.
    int SlotCount() const;
    timing::TddSlot SlotAt(int slot) const;
    // Where things are drawn, in the widget's pixels.
    QRectF SlotRect(int slot) const;
    QRectF BlockRect(int halfFrame, const timing::BurstBlock& block) const;
    int SelectedSlot() const { return selected_; }
    void SelectSlot(int slot);
    // What the picture shows, and the selected slot, in words.
    QString Description() const;
    QString SlotText(int slot) const;

    QSize sizeHint() const override { return {640, 96}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    double X(double ms) const;  // the x of a time in the 20 ms
    double SlotMs() const;
    int SymbolsPerSlot() const;
    QString Unit() const;  // "slot", or an E-UTRA carrier's "subframe"
    void Announce();
    void FollowSelection();

    Frame frame_;
    int selected_ = 0;
};

}  // namespace tessmark::ui
