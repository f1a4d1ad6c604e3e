// SPDX-License-Identifier: GPL-3.0-or-later
// The files a scan list is exported as, for the receivers that read them:
// gqrx's bookmarks and band plan (formats/gqrx), SDR++'s frequency
// manager import (formats/sdrpp).
#pragma once

#include <optional>
#include <string_view>

namespace tessmark::formats {

enum class ScanExport { GqrxBookmarks, GqrxBandplan, Sdrpp };

// "gqrx-bookmarks", "gqrx-bandplan", "sdrpp".
inline std::optional<ScanExport> ScanExportNamed(std::string_view name) {
    if (name == "gqrx-bookmarks") {
        return ScanExport::GqrxBookmarks;
    }
    if (name == "gqrx-bandplan") {
        return ScanExport::GqrxBandplan;
    }
    if (name == "sdrpp") {
        return ScanExport::Sdrpp;
    }
    return std::nullopt;
}

}  // namespace tessmark::formats
