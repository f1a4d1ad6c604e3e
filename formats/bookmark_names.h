// SPDX-License-Identifier: GPL-3.0-or-later
// What a scan entry is called in a receiver's bookmarks, in any of their
// syntaxes: "n41 GSCN 6246 15 kHz", "B3 EARFCN 1575", with a band's name
// made safe for gqrx (no ';' or ','), and a colour a format. The parts that
// stay the same from one entry to the next are made once a band.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scan/scan_list.h"
#include "writer/text_out.h"

namespace tessmark::formats {

std::string Clean(std::string_view text);
std::string_view NumberWord(const scan::Entry& e);
void NameInto(writer::TextOut& out, std::string_view prefix, const scan::Entry& e);
// The colour of a format, rrggbb, for tags (#rrggbb) and band plans (#aarrggbb).
std::string_view ColourOf(std::string_view format);

// Whether a list's next entry names what the last did: the same view of
// the catalogue's name, mostly, so compared by place first.
inline bool SameView(std::string_view a, std::string_view b) {
    return a.data() != nullptr && ((a.data() == b.data() && a.size() == b.size()) || a == b);
}

// The parts of a bookmark that stay the same from one entry to the next,
// made when the band, its format or the bandwidth changes, not once a
// line: B46's 7,750 bookmarks share one set.
struct SharedParts {
    std::string_view band, format;  // the entry's views they were made for
    bool nr = false;
    std::int64_t bandwidthHz = 0;
    std::string safeBand;  // the band's name made safe
    std::string prefix;    // the name's start: "B46 EARFCN "
    std::string tail;      // what follows the last number of the line
    // Whether they must be made again for the entry.
    bool Stale(const scan::Entry& e) const {
        return !SameView(band, e.band) || !SameView(format, e.format) || nr != e.Nr() ||
               bandwidthHz != e.bandwidthHz;
    }
    void MakeFor(const scan::Entry& e) {
        band = e.band;
        format = e.format;
        nr = e.Nr();
        bandwidthHz = e.bandwidthHz;
        safeBand = Clean(band);
        prefix = safeBand + std::string(NumberWord(e));
    }
};

}  // namespace tessmark::formats
