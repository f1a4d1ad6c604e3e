// SPDX-License-Identifier: GPL-3.0-or-later
// A long scan list is written a line at a time; every band's list, in
// every form, must read exactly as the column lists write it.
#include <gtest/gtest.h>

#include "engine/answers/scan_list.h"
#include "engine/classic/catalogue.h"
#include "engine/tgpp/tgpp_bands.h"
#include "writer/scan_columns.h"

namespace tessmark::writer {
namespace {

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

}  // namespace
}  // namespace tessmark::writer
