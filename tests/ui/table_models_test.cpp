// SPDX-License-Identifier: GPL-3.0-or-later
// The tables that show the writer's columns name them: every name a model
// gives is a column the writer still has, so renaming one in the writer
// fails here rather than showing an empty or wrong cell.
#include <gtest/gtest.h>

#include "ui/interference_hits_model.h"
#include "ui/ssb_positions_model.h"
#include "writer/carrier_columns.h"
#include "writer/interference_columns.h"

namespace tessmark::ui {
namespace {

template <class Row, std::size_t N>
void ExpectEveryNameFound(std::span<const writer::Column<Row>> columns,
                          const std::string_view (&names)[N]) {
    const auto shown = writer::ColumnsNamed(columns, names);
    for (std::size_t i = 0; i < N; ++i) {
        if (!names[i].empty()) {
            EXPECT_NE(shown[i], nullptr) << names[i];
        }
    }
}

TEST(TableModels, NameColumnsTheWriterHas) {
    ExpectEveryNameFound(writer::InterferenceColumns(), InterferenceHitsModel::kWriterColumns);
    ExpectEveryNameFound(writer::SsbPlainColumns(), SsbPositionsModel::kWriterColumns);
    const std::string_view missing[] = {"gscn", "no_such_column"};
    EXPECT_EQ(writer::ColumnsNamed(writer::SsbPlainColumns(), missing)[1], nullptr);
}

}  // namespace
}  // namespace tessmark::ui
