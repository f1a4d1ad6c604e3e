// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon, drawn for every window (an SVG built into the program).
#pragma once

#include <QIcon>

namespace tessmark::ui {

QIcon ProgramIcon();

}  // namespace tessmark::ui
