// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/gqrx/gqrx_writer.h"

#include <set>

#include "formats/bookmark_names.h"

namespace tessmark::formats {

using scan::Entry;
using writer::Spill;

// Turns scan entries into gqrx's bookmark text, and links of a band into lines of its band plan.
// The bookmarks take two walks over the same entries, since the table of tags and colours stands
// before the first frequency; `entries` must therefore run twice and give the same bands both
// times. The band plan keeps no state between calls: its header is appended once, then a line for
// each link.
std::size_t AppendGqrxBookmarks(std::string& out, const scan::Chunks& entries, const Spill& spill) {
    // The tags first: a walk for the bands' names, then one for the lines.
    out += "# Tag name; color\n";
    std::set<std::string> tags;
    std::string_view raw;
    entries([&](scan::Chunk chunk) {
        for (const Entry& e : chunk) {
            // Neighbours in one band skip the cleaning and the set; the set catches a band that
            // comes back later, so a tag's colour is that of its first entry.
            if (!SameView(raw, e.band)) {
                raw = e.band;
                if (tags.insert(Clean(raw)).second) {
                    out += Clean(raw) + "; #" + std::string(ColourOf(e.format)) + "\n";
                }
            }
        }
    });
    out += "\n# Frequency; Name; Modulation; Bandwidth; Tags\n";
    writer::TextOut lines(out, spill);
    SharedParts parts;
    std::size_t count = 0;
    entries([&](scan::Chunk chunk) {
        count += chunk.size();
        for (const Entry& e : chunk) {
            if (parts.Stale(e)) {
                parts.MakeFor(e);
                parts.tail =
                    "; Raw I/Q; " + std::to_string(e.bandwidthHz) + "; " + parts.safeBand + "\n";
            }
            lines.Int(e.hz);
            lines.Text("; ");
            NameInto(lines, parts.prefix, e);
            lines.Text(parts.tail);
        }
    });
    return count;
}

void AppendGqrxBandplanHeader(std::string& out) {
    out += "# min, max, mode, step, color, name\n";
}

void AppendGqrxBandplanLine(std::string& out, const scan::BandLink& link) {
    out += std::to_string(link.lowHz) + "," + std::to_string(link.highHz) + ",Raw I/Q," +
           std::to_string(link.stepHz) + ",#ff" + std::string(ColourOf(link.format)) + "," +
           Clean(link.name) + "\n";
}

}  // namespace tessmark::formats
