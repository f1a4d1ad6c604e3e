// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/field_range.h"

#include <algorithm>

namespace tessmark::formats {

// Checks a value read from a configuration against what its field takes, by range or by list. A
// value that fits passes through unchanged; one that does not becomes none and leaves a row in the
// cell's outOfRange. An absent value passes as none without a row, so only that list tells absent
// from refused.
std::optional<cellcheck::Given> Bounded(std::optional<cellcheck::Given> given, FieldRange range,
                                        cellcheck::Cell& cell) {
    if (given && (given->value < range.low || given->value > range.high)) {
        OutOfRange(*given, std::to_string(range.low) + " to " + std::to_string(range.high), cell);
        return std::nullopt;
    }
    return given;
}

std::optional<cellcheck::Given> OneOf(std::optional<cellcheck::Given> given,
                                      std::span<const int> values, const std::string& takes,
                                      cellcheck::Cell& cell) {
    if (given && std::find(values.begin(), values.end(), given->value) == values.end()) {
        OutOfRange(*given, takes, cell);
        return std::nullopt;
    }
    return given;
}

// The row is a copy of the value with its message in `absent`; the caller's own value stays as
// read.
void OutOfRange(const cellcheck::Given& given, const std::string& takes, cellcheck::Cell& cell) {
    cellcheck::Given fault = given;
    fault.absent = given.key + " takes " + takes + ", not " + std::to_string(given.value);
    cell.outOfRange.push_back(std::move(fault));
}

}  // namespace tessmark::formats
