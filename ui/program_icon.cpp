// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program_icon.h"

namespace tessmark::ui {

// Loads the embedded SVG on the first call and shares it afterwards.
QIcon ProgramIcon() {
    static const QIcon icon(":/tessmark/tessmark.svg");
    return icon;
}

}  // namespace tessmark::ui
