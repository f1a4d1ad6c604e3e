// SPDX-License-Identifier: GPL-3.0-or-later
// The frame picture of a carrier in time: its pixels for the first TDD
// worked value (slot colours at known places, a block at slot 0), what it
// says, and a slot selected with real arrow keys.
#include "ui/frame_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QtTest/QTest>
#include <cmath>

#include "engine/tgpp/tgpp_carrier.h"
#include "engine/timing/carrier_time.h"

namespace tessmark::ui {
namespace {

FramePicture::Frame N78Frame(const timing::NrTddConfig& tdd) {
    tgpp::CarrierRequest q;
    q.band = tgpp::FindBand("n78");
    q.bwKhz = 100'000;
    q.scsKhz = 30;
    q.channel = 636666;
    const auto carrier = tgpp::PlaceCarrier(q);
    EXPECT_TRUE(carrier);
    timing::CarrierTimeRequest t;
    t.tdd = tdd;
    t.coreset0 = 10;
    t.searchSpaceZero = 4;
    const auto time = timing::TimeOfCarrier(*carrier, nullptr, t, true);
    EXPECT_TRUE(time && *time);
    FramePicture::Frame f;
    f.scsKhz = 30;
    f.tdd = (*time)->tdd;
    f.burst = (*time)->burst;
    f.ssbScsKhz = 30;
    f.sib1 = (*time)->sib1;
    f.pdcchScsKhz = 30;
    f.faults = (*time)->faults;
    return f;
}

QColor PixelAt(const FramePicture& picture, QPointF at) {
    const QImage image = const_cast<FramePicture&>(picture).grab().toImage();
    return image.pixelColor(static_cast<int>(std::lround(at.x())),
                            static_cast<int>(std::lround(at.y())));
}

TEST(FramePicture, DrawsTheSlotsTheBurstAndSib1OfTheFirstWorkedValue) {
    FramePicture picture;
    picture.resize(800, 96);
    picture.Show(N78Frame({30, {5000, 7, 6, 2, 4}, std::nullopt}));
    ASSERT_EQ(picture.SlotCount(), 40);
    EXPECT_EQ(picture.Description(),
              "20 ms, 40 slots at 30 kHz: DDDDDDDSUU repeated; block 0 at slot 0 symbol 2; SIB1 "
              "in slots 10 and 11 of even frames; the SIB1 PDCCH of block 7 in slot 18 falls on "
              "uplink symbols of the TDD pattern");
    const QColor green(0, 255, 0), blue(0, 0, 255), grey(171, 171, 171), orange(255, 160, 0);
    EXPECT_EQ(PixelAt(picture, picture.SlotRect(0).center()), green);
    EXPECT_EQ(PixelAt(picture, picture.SlotRect(8).center()), blue);
    EXPECT_EQ(PixelAt(picture, picture.SlotRect(19).center()), blue);
    // Slot 7: 6 downlink, 4 flexible and 4 uplink symbols from left to right.
    const QRectF mixed = picture.SlotRect(7);
    const double symbol = mixed.width() / 14;
    EXPECT_EQ(PixelAt(picture, {mixed.left() + 3 * symbol, mixed.center().y()}), green);
    EXPECT_EQ(PixelAt(picture, {mixed.left() + 8 * symbol, mixed.center().y()}), grey);
    EXPECT_EQ(PixelAt(picture, {mixed.left() + 12.5 * symbol, mixed.center().y()}), blue);
    // Block 0 in slot 0, at symbols 2 to 5 of the first half frame.
    timing::BurstBlock first;
    first.halfFrameSymbol = 2;
    const QRectF block = picture.BlockRect(0, first);
    EXPECT_GE(block.left(), picture.SlotRect(0).left());
    EXPECT_LE(block.right(), picture.SlotRect(0).right() + 1);
    EXPECT_EQ(PixelAt(picture, block.center()), orange);
}

TEST(FramePicture, ArrowKeysSelectASlotAndSayIt) {
    FramePicture picture;
    picture.resize(800, 96);
    picture.Show(N78Frame({30, {5000, 7, 6, 2, 4}, std::nullopt}));
    picture.show();
    picture.setFocus();
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(&picture, Qt::Key_Right);
    }
    EXPECT_EQ(picture.SelectedSlot(), 7);
    EXPECT_EQ(picture.accessibleName(),
              "Frame, slot 7, mixed: 6 downlink, 4 flexible, 4 uplink symbols");
    QTest::keyClick(&picture, Qt::Key_Left);
    EXPECT_EQ(picture.accessibleName(), "Frame, slot 6, downlink");
    // No slot before the first.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(&picture, Qt::Key_Left);
    }
    EXPECT_EQ(picture.SelectedSlot(), 0);
}

// A block or an occasion on uplink symbols is drawn in red and named.
TEST(FramePicture, MarksWhatFallsOnUplink) {
    FramePicture picture;
    picture.resize(800, 96);
    picture.Show(N78Frame({30, {2500, 1, 0, 3, 0}, std::nullopt}));  // DFUUU
    EXPECT_NE(picture.Description().indexOf("SS/PBCH block 4 (slot 2, symbols 2 to 5) falls on "
                                            "uplink symbols of the TDD pattern"),
              -1)
        << picture.Description().toStdString();
    timing::BurstBlock fifth;
    fifth.halfFrameSymbol = 30;  // block 4
    EXPECT_EQ(PixelAt(picture, picture.BlockRect(0, fifth).center()), QColor(255, 0, 0));
    timing::BurstBlock first;
    first.halfFrameSymbol = 2;
    EXPECT_EQ(PixelAt(picture, picture.BlockRect(0, first).center()), QColor(255, 160, 0));
}

}  // namespace
}  // namespace tessmark::ui
