// SPDX-License-Identifier: GPL-3.0-or-later
// Why a configuration file cannot be read: the line (0: the whole file)
// and the reason, as every reader says it.
#pragma once

#include <string>

namespace tessmark::readers {

struct ReadFault {
    int line = 0;
    std::string message;
};

}  // namespace tessmark::readers
