// SPDX-License-Identifier: GPL-3.0-or-later
// A scan list in every form and export, written as it is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scan/scan_list.h"
#include "engine/tgpp/tgpp_bands.h"
#include "formats/gqrx/gqrx_writer.h"
#include "formats/sdrpp/sdrpp_writer.h"
#include "writer/scan_columns.h"

namespace tessmark {
namespace {

// A list spilled as it is written reads as the one written whole, in
// every form and export, and never holds much more than a spill's worth.
TEST(ScanExports, ASpilledListReadsAsTheWholeOne) {
    const tgpp::Band* b46 = tgpp::FindBand("B46");
    ASSERT_NE(b46, nullptr);
    const auto entries = scan::ScanChannels(*b46, std::nullopt);
    ASSERT_TRUE(entries);
    using Writer = std::function<void(std::string&, const writer::Spill&)>;
    const std::vector<Writer> writers = {
        [&](std::string& o, const writer::Spill& s) {
            writer::AppendScanList(o, writer::Form::Plain, *entries, s);
        },
        [&](std::string& o, const writer::Spill& s) {
            writer::AppendScanList(o, writer::Form::Csv, *entries, s);
        },
        [&](std::string& o, const writer::Spill& s) {
            writer::AppendScanList(o, writer::Form::Json, *entries, s);
        },
        [&](std::string& o, const writer::Spill& s) {
            formats::AppendGqrxBookmarks(o, scan::ChunksOf(*entries), s);
        },
        [&](std::string& o, const writer::Spill& s) {
            formats::AppendSdrppBookmarks(o, scan::ChunksOf(*entries), s);
        },
    };
    for (std::size_t i = 0; i < writers.size(); ++i) {
        std::string whole, spilled, buffer;
        std::size_t spills = 0, largest = 0;
        writers[i](whole, {});
        writers[i](buffer, [&](std::string_view text) {
            largest = std::max(largest, text.size());
            spilled += text;
            ++spills;
        });
        spilled += buffer;
        EXPECT_EQ(spilled, whole) << "writer " << i;
        EXPECT_GE(spills, 1U) << "writer " << i;
        EXPECT_LT(largest, 2 * writer::kSpillBytes) << "writer " << i;
    }
}

}  // namespace
}  // namespace tessmark
