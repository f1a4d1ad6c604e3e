// SPDX-License-Identifier: GPL-3.0-or-later
// A band's channel list is written as it is walked, a chunk at a time and
// a buffer's worth on at a time; it must read as the list held whole.
#include "writer/scan_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/scan/scan_list.h"
#include "engine/tgpp/tgpp_bands.h"

namespace tessmark::writer {
namespace {

// In every form, with the channels a bandwidth leaves too (UTRA's two
// progressions merged), and through a spill of small pieces.
TEST(ScanColumns, EveryBandsWalkedChannelsReadAsTheListHeldWhole) {
    int bands = 0;
    for (const tgpp::Band& band : tgpp::Bands()) {
        if (band.format == tgpp::Format::Nr) {
            continue;
        }
        const std::optional<std::int32_t> widths[] = {std::nullopt, 5'000};
        for (const auto bw : widths) {
            if (bw && band.format != tgpp::Format::Eutra) {
                continue;
            }
            const auto held = scan::ScanChannels(band, bw);
            const auto walked = scan::ScanChannelChunks(band, bw);
            ASSERT_EQ(static_cast<bool>(held), static_cast<bool>(walked)) << band.name;
            if (!held) {
                continue;
            }
            // Each channel once, ascending, though UTRA's additional
            // channels lie below its general ones.
            EXPECT_TRUE(std::adjacent_find(held->begin(), held->end(),
                                           [](const auto& a, const auto& b) {
                                               return a.channel >= b.channel;
                                           }) == held->end())
                << band.name;
            for (const Form form : {Form::Plain, Form::Csv, Form::Json}) {
                std::string whole, chunks, spilled, rest;
                AppendScanList(whole, form, *held);
                EXPECT_EQ(AppendChannelChunks(chunks, form, *walked), held->size());
                ASSERT_EQ(chunks, whole) << band.name;
                const Spill spill = [&spilled](std::string_view t) { spilled += t; };
                AppendChannelChunks(rest, form, *walked, spill);
                ASSERT_EQ(spilled + rest, whole) << band.name;
            }
            ++bands;
        }
    }
    EXPECT_GT(bands, 100);
}

}  // namespace
}  // namespace tessmark::writer
