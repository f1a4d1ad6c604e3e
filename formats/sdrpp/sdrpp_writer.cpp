// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/sdrpp/sdrpp_writer.h"

#include <algorithm>

#include "formats/bookmark_names.h"
#include "writer/json_writer.h"

namespace tessmark::formats {

using scan::Entry;
using writer::Spill;

// The comma flag, the count and the shared name parts live outside the callback, so they carry
// over from one chunk to the next.
std::size_t AppendSdrppBookmarks(std::string& out, const scan::Chunks& entries,
                                 const Spill& spill) {
    out += "{\"bookmarks\": {";
    bool any = false;
    std::size_t count = 0;
    {
        // The scope ends `lines` before the closing braces go straight to `out`, so no text it
        // still holds can land after them.
        writer::TextOut lines(out, spill);
        SharedParts parts;
        std::string quoted;
        bool plain = true;
        entries([&](scan::Chunk chunk) {
            count += chunk.size();
            for (const Entry& e : chunk) {
                // The escaping test and the tail hang on the same shared parts, so all are remade
                // together and reused until an entry makes them stale.
                if (parts.Stale(e)) {
                    parts.MakeFor(e);
                    plain = writer::JsonPlain(parts.safeBand);
                    // Mode 7: SDR++'s raw demodulator.
                    parts.tail =
                        ", \"bandwidth\": " + std::to_string(e.bandwidthHz) + ", \"mode\": 7}";
                }
                if (plain) {
                    // The comma goes before each entry but the first, which leaves none trailing.
                    any ? lines.Text(",\n  \"") : lines.Text("\n  \"");
                    NameInto(lines, parts.prefix, e);
                    lines.Text("\": {\"frequency\": ");
                } else {
                    // A name that needs escaping is made whole, then escaped.
                    std::string made;
                    {
                        writer::TextOut one(made);
                        NameInto(one, parts.prefix, e);
                    }
                    quoted.clear();
                    writer::AppendJsonString(quoted, made);
                    any ? lines.Text(",\n  ") : lines.Text("\n  ");
                    lines.Text(quoted);
                    lines.Text(": {\"frequency\": ");
                }
                any = true;
                lines.Int(e.hz);
                lines.Text(parts.tail);
            }
        });
    }
    // An empty list closes on the same line, as {"bookmarks": {}}.
    out += any ? "\n}}\n" : "}}\n";
    return count;
}

}  // namespace tessmark::formats
