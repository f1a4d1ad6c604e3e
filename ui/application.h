// SPDX-License-Identifier: GPL-3.0-or-later
// Settings every Tessmark process applies to its QApplication before the
// first window: names, the Fusion style on every platform, and numbers
// without group separators in the user's locale.
#pragma once

namespace tessmark::ui {

void ConfigureApplication();

}  // namespace tessmark::ui
