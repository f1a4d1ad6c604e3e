// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/scan_columns.h"

#include <charconv>
#include <set>

#include "writer/json_writer.h"
#include "writer/scan_text.h"

namespace tessmark::writer {

namespace {

using scan::Entry;
using E = Column<Entry>;

const E kNr[] = {
    {"band", [](const Entry& e) { return Ref(e.band); }},
    {"gscn", [](const Entry& e) { return Int(std::int64_t{e.gscn}); }},
    {"ssb_mhz", [](const Entry& e) { return Mhz(e.hz); }},
    {"ssb_scs_khz", [](const Entry& e) { return Int(std::int64_t{e.ssbScsKhz}); }},
    {"pattern", [](const Entry& e) { return Str(std::string(1, e.pattern)); }},
    // A listed GSCN (n46, n96, n102) has no step.
    {"step", [](const Entry& e) { return e.step > 0 ? Int(std::int64_t{e.step}) : Null(); }},
};
const E kNrPlain[] = {
    {"GSCN", [](const Entry& e) { return Int(std::int64_t{e.gscn}); }, 0, true},
    {"SSB MHZ", [](const Entry& e) { return Mhz(e.hz); }, 0, true, 2},
    {"SCS", [](const Entry& e) { return Int(std::int64_t{e.ssbScsKhz}); }, 0, true, 2},
    {"PATTERN", [](const Entry& e) { return Str(std::string(1, e.pattern)); }, 0, false, 2},
    {"STEP", [](const Entry& e) { return e.step > 0 ? Int(std::int64_t{e.step}) : Str("listed"); },
     0, true, 2},
};
const E kChannel[] = {
    {"band", [](const Entry& e) { return Ref(e.band); }},
    {"format", [](const Entry& e) { return Ref(e.format); }},
    {"channel", [](const Entry& e) { return Int(std::int64_t{e.channel}); }},
    {"dl_mhz", [](const Entry& e) { return Mhz(e.hz); }},
};
const E kChannelPlain[] = {
    {"CHANNEL", [](const Entry& e) { return Int(std::int64_t{e.channel}); }, 0, true},
    {"DL MHZ", [](const Entry& e) { return Mhz(e.hz); }, 0, true, 2},
};

// A name or tag gqrx splits on neither ';' nor ','.
std::string Clean(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = c == ';' || c == ',' || c == '\n' || c == '\r' ? ' ' : c;
    }
    return out;
}

// The word an entry's number follows in its name: "n41 GSCN 6246 15 kHz",
// "B3 EARFCN 1575".
std::string_view NumberWord(const Entry& e) {
    return e.Nr()                 ? " GSCN "
           : e.format == "E-UTRA" ? " EARFCN "
           : e.format == "UTRA"   ? " UARFCN "
                                  : " ch ";
}

// An entry's name after its start (`prefix`: the band's name made safe and
// the word for its number).
void NameInto(scan_text::Lines& out, std::string_view prefix, const Entry& e) {
    out.Text(prefix);
    if (e.Nr()) {
        out.Number(e.gscn);
        out.Char(' ');
        out.Number(e.ssbScsKhz);
        out.Text(" kHz");
        return;
    }
    out.Number(e.channel);
}

// Whether a JSON string may hold the text as it is.
bool JsonPlain(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
    });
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
    bool Stale(const Entry& e) const {
        return !scan_text::SameView(band, e.band) || !scan_text::SameView(format, e.format) ||
               nr != e.Nr() || bandwidthHz != e.bandwidthHz;
    }
    void MakeFor(const Entry& e) {
        band = e.band;
        format = e.format;
        nr = e.Nr();
        bandwidthHz = e.bandwidthHz;
        safeBand = Clean(band);
        prefix = safeBand + std::string(NumberWord(e));
    }
};

// A colour a format, for tags (#rrggbb) and band plans (#aarrggbb).
std::string_view ColourOf(std::string_view format) {
    return format == "NR"       ? "1f77b4"
           : format == "E-UTRA" ? "2ca02c"
           : format == "UTRA"   ? "ff7f0e"
                                : "9467bd";
}

}  // namespace

void AppendScanList(std::string& out, Form form, const std::vector<Entry>& entries,
                    const Spill& spill) {
    if (!AppendScanListByLines(out, form, entries, spill)) {
        AppendScanListByColumns(out, form, entries);
    }
}

void AppendScanListByColumns(std::string& out, Form form, const std::vector<Entry>& entries) {
    const bool nr = !entries.empty() && entries.front().Nr();
    const RowWriter<Entry> rows(
        form, nr ? std::span<const E>(kNr) : std::span<const E>(kChannel),
        nr ? std::span<const E>(kNrPlain) : std::span<const E>(kChannelPlain));
    rows.Begin(out);
    if (form != Form::Plain) {
        rows.Table(out, entries);
        return;
    }
    // A table a block of SSB spacing, each headed by its count.
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t end = i;
        while (end < entries.size() && entries[end].ssbScsKhz == entries[i].ssbScsKhz) {
            ++end;
        }
        const std::span<const Entry> block(entries.data() + i, end - i);
        out += entries[i].band;
        out += ": " + std::to_string(block.size()) +
               (nr ? " GSCNs at " + std::to_string(entries[i].ssbScsKhz) + " kHz\n"
                   : (block.size() == 1 ? " downlink channel\n" : " downlink channels\n"));
        out += PlainTable(nr ? std::span<const E>(kNrPlain) : std::span<const E>(kChannelPlain),
                          block);
        i = end;
        if (i < entries.size()) {
            out += "\n";
        }
    }
}

std::optional<ScanExport> ScanExportNamed(std::string_view name) {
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

std::size_t AppendGqrxBookmarks(std::string& out, const scan::Chunks& entries, const Spill& spill) {
    // The tags first: a walk for the bands' names, then one for the lines.
    out += "# Tag name; color\n";
    std::set<std::string> tags;
    std::string_view raw;
    entries([&](scan::Chunk chunk) {
        for (const Entry& e : chunk) {
            if (!scan_text::SameView(raw, e.band)) {
                raw = e.band;
                if (tags.insert(Clean(raw)).second) {
                    out += Clean(raw) + "; #" + std::string(ColourOf(e.format)) + "\n";
                }
            }
        }
    });
    out += "\n# Frequency; Name; Modulation; Bandwidth; Tags\n";
    scan_text::Lines lines(out, spill);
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
            lines.Number(e.hz);
            lines.Text("; ");
            NameInto(lines, parts.prefix, e);
            lines.Text(parts.tail);
            lines.EndLine();
        }
    });
    return count;
}

std::size_t AppendSdrppBookmarks(std::string& out, const scan::Chunks& entries,
                                 const Spill& spill) {
    out += "{\"bookmarks\": {";
    bool any = false;
    std::size_t count = 0;
    {
        scan_text::Lines lines(out, spill);
        SharedParts parts;
        std::string quoted;
        bool plain = true;
        entries([&](scan::Chunk chunk) {
            count += chunk.size();
            for (const Entry& e : chunk) {
                if (parts.Stale(e)) {
                    parts.MakeFor(e);
                    plain = JsonPlain(parts.safeBand);
                    // Mode 7: SDR++'s raw demodulator.
                    parts.tail =
                        ", \"bandwidth\": " + std::to_string(e.bandwidthHz) + ", \"mode\": 7}";
                }
                if (plain) {
                    any ? lines.Text(",\n  \"") : lines.Text("\n  \"");
                    NameInto(lines, parts.prefix, e);
                    lines.Text("\": {\"frequency\": ");
                } else {
                    // A name that needs escaping is made whole, then escaped.
                    std::string made;
                    {
                        const Spill none;
                        scan_text::Lines one(made, none);
                        NameInto(one, parts.prefix, e);
                    }
                    quoted.clear();
                    AppendJsonString(quoted, made);
                    any ? lines.Text(",\n  ") : lines.Text("\n  ");
                    lines.Text(quoted);
                    lines.Text(": {\"frequency\": ");
                }
                any = true;
                lines.Number(e.hz);
                lines.Text(parts.tail);
                lines.EndLine();
            }
        });
    }
    out += any ? "\n}}\n" : "}}\n";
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

}  // namespace tessmark::writer
