// SPDX-License-Identifier: GPL-3.0-or-later
// locationAndBandwidth both ways: the worked values, and every start and
// length over 275 RBs written and read back.
#include "formats/oai/oai_writer.h"

#include <gtest/gtest.h>

#include "engine/cellcheck/cell_check.h"

namespace tessmark::formats {
namespace {

TEST(LocationAndBandwidth, WorkedValuesAndEveryExtentReadBack) {
    EXPECT_EQ(RivOf(0, 106), 28875);
    EXPECT_EQ(RivOf(0, 273), 1099);
    EXPECT_EQ(cellcheck::BwpOfRiv(28875).start, 0);
    EXPECT_EQ(cellcheck::BwpOfRiv(28875).length, 106);
    EXPECT_EQ(cellcheck::BwpOfRiv(1099).length, 273);
    int checked = 0;
    for (int length = 1; length <= 275; ++length) {
        for (int start = 0; start + length <= 275; ++start) {
            const cellcheck::BwpExtent back = cellcheck::BwpOfRiv(RivOf(start, length));
            ASSERT_EQ(back.start, start) << length;
            ASSERT_EQ(back.length, length) << start;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 275 * 276 / 2);
}

}  // namespace
}  // namespace tessmark::formats
