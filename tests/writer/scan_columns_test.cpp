// SPDX-License-Identifier: GPL-3.0-or-later
// A long scan list is written a line at a time; every band's list, in
// every form, must read exactly as the column lists write it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include "engine/classic/catalogue.h"
#include "engine/common/number_text.h"
#include "engine/scan/scan_list.h"
#include "engine/tgpp/tgpp_bands.h"
#include "writer/scan_columns.h"
#include "writer/scan_text.h"

namespace tessmark::writer {
namespace {

// The line buffer's numbers read as std::to_string and ExactMhzText write
// them, across every split of its digit writer: one to twenty digits, the
// eight-digit blocks' edges, 32 bits' edge and both ends of 64 bits, right
// aligned or not.
TEST(ScanText, NumbersReadAsTheirText) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const std::int64_t values[] = {0,
                                   1,
                                   9,
                                   10,
                                   99,
                                   100,
                                   12'345'678,
                                   99'999'999,
                                   100'000'000,
                                   100'000'001,
                                   4294967295,
                                   4294967296,
                                   5150000000,
                                   5150050000,
                                   9'999'999'999,
                                   10'000'000'000,
                                   1'234'567'890'123'456'789,
                                   kMax,
                                   kMin,
                                   -1,
                                   -5'150'100'000,
                                   1'805'000'001,
                                   12'500,
                                   2'500'000'000'000'000};
    std::vector<std::int64_t> all(std::begin(values), std::end(values));
    for (std::int64_t power = 1; power <= kMax / 10; power *= 10) {
        all.insert(all.end(), {power, power - 1, power * 10 - 1});
    }
    for (const std::int64_t v : all) {
        SCOPED_TRACE(v);
        std::string out;
        {
            const Spill none;
            scan_text::Lines line(out, none);
            line.Number(v);
            line.Char('|');
            line.RightNumber(v, 24);
            line.Char('|');
            line.Mhz(v);
            line.Char('|');
            line.RightMhz(v, 30);
        }
        const std::string number = std::to_string(v), mhz = ExactMhzText(v);
        EXPECT_EQ(out, number + "|" + std::string(24 - number.size(), ' ') + number + "|" + mhz +
                           "|" + std::string(30 - mhz.size(), ' ') + mhz);
    }
}

TEST(ScanLines, EveryBandsListReadsAsTheColumnListsWriteIt) {
    std::vector<std::vector<scan::Entry>> lists;
    for (const tgpp::Band& band : tgpp::Bands()) {
        auto list = band.format == tgpp::Format::Nr ? scan::ScanNr(band, std::nullopt, std::nullopt)
                                                    : scan::ScanChannels(band, std::nullopt);
        ASSERT_TRUE(list) << band.name;
        lists.push_back(*std::move(list));
    }
    for (const classic::BandRef& band : classic::AllBands()) {
        lists.push_back(scan::ScanClassic(band));
    }
    int written = 0;
    for (const auto& entries : lists) {
        for (const Form form : {Form::Plain, Form::Csv, Form::Json}) {
            std::string columns, lines;
            AppendScanListByColumns(columns, form, entries);
            if (AppendScanListByLines(lines, form, entries)) {
                ASSERT_EQ(lines, columns) << (entries.empty() ? "" : std::string(entries[0].band));
                ++written;
            }
        }
    }
    // Every list is written by lines but an SUL band's, which has no
    // downlink channel.
    std::size_t empty = 0;
    for (const auto& entries : lists) {
        empty += entries.empty();
    }
    EXPECT_EQ(written, static_cast<int>(3 * (lists.size() - empty)));
}

// A band's channels written as they are walked, a chunk at a time, read
// as the column lists write the list held whole, in every form, with the
// channels a bandwidth leaves too (UTRA's two progressions merged).
TEST(ScanLines, EveryBandsWalkedChannelsReadAsTheColumnListsWriteThem) {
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
                std::string columns, chunks;
                AppendScanListByColumns(columns, form, *held);
                EXPECT_EQ(AppendChannelChunks(chunks, form, *walked), held->size());
                ASSERT_EQ(chunks, columns) << band.name;
            }
            ++bands;
        }
    }
    EXPECT_GT(bands, 100);
}

}  // namespace
}  // namespace tessmark::writer
