// SPDX-License-Identifier: GPL-3.0-or-later
// The plain table: columns as wide as their longest entry and heading,
// counted in characters, numbers to the right.
#include "writer/columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessmark::writer {
namespace {

struct Entry {
    std::string name;
    std::int64_t number;
};

TEST(PlainTable, ColumnsFitTheirLongestEntryInCharacters) {
    static const Column<Entry> columns[] = {
        {"name", [](const Entry& e) { return Ref(e.name); }},
        {"n", [](const Entry& e) { return Int(e.number); }, 0, true},
    };
    const std::vector<Entry> rows = {{"caf\xc3\xa9", 7}, {"a", 12345}, {"\xe2\x80\xa6", -1}};
    EXPECT_EQ(PlainTable(std::span<const Column<Entry>>(columns), rows),
              "NAME      N\n"
              "caf\xc3\xa9      7\n"
              "a     12345\n"
              "\xe2\x80\xa6        -1\n");
    EXPECT_EQ(TextWidth("caf\xc3\xa9"), 4u);
    EXPECT_EQ(TextWidth("\xf0\x9f\x93\xa1"), 1u);
}

}  // namespace
}  // namespace tessmark::writer
