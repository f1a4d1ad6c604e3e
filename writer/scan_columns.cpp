// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/scan_columns.h"

#include <charconv>
#include <set>

#include "writer/json_writer.h"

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

void AppendNumber(std::string& out, std::int64_t n) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// An entry's name, "n41 GSCN 6246 15 kHz" or "B3 EARFCN 1575", after its
// band's name made safe (`band`): written straight into the output, since
// a list may hold thousands.
void AppendName(std::string& out, std::string_view band, const Entry& e) {
    out += band;
    if (e.Nr()) {
        out += " GSCN ";
        AppendNumber(out, e.gscn);
        out += ' ';
        AppendNumber(out, e.ssbScsKhz);
        out += " kHz";
        return;
    }
    out += e.format == "E-UTRA" ? " EARFCN " : e.format == "UTRA" ? " UARFCN " : " ch ";
    AppendNumber(out, e.channel);
}

// A colour a format, for tags (#rrggbb) and band plans (#aarrggbb).
std::string_view ColourOf(std::string_view format) {
    return format == "NR"       ? "1f77b4"
           : format == "E-UTRA" ? "2ca02c"
           : format == "UTRA"   ? "ff7f0e"
                                : "9467bd";
}

}  // namespace

void SpillPast(std::string& out, const Spill& spill) {
    if (spill && out.size() >= kSpillBytes) {
        spill(out);
    }
}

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

void AppendGqrxBookmarks(std::string& out, const std::vector<Entry>& entries, const Spill& spill) {
    out += "# Tag name; color\n";
    std::set<std::string> tags;
    for (const Entry& e : entries) {
        if (tags.insert(Clean(e.band)).second) {
            out += Clean(e.band) + "; #" + std::string(ColourOf(e.format)) + "\n";
        }
    }
    out += "\n# Frequency; Name; Modulation; Bandwidth; Tags\n";
    std::string band;  // the band's name made safe, once a band
    std::string_view raw;
    for (const Entry& e : entries) {
        if (band.empty() || raw != e.band) {
            raw = e.band;
            band = Clean(raw);
        }
        AppendNumber(out, e.hz);
        out += "; ";
        AppendName(out, band, e);
        out += "; Raw I/Q; ";
        AppendNumber(out, e.bandwidthHz);
        out += "; ";
        out += band;
        out += '\n';
        SpillPast(out, spill);
    }
}

void AppendSdrppBookmarks(std::string& out, const std::vector<Entry>& entries, const Spill& spill) {
    out += "{\"bookmarks\": {";
    std::string name, band;
    std::string_view raw;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (band.empty() || raw != e.band) {
            raw = e.band;
            band = Clean(raw);
        }
        out += i == 0 ? "\n  " : ",\n  ";
        name.clear();
        AppendName(name, band, e);
        AppendJsonString(out, name);
        // Mode 7: SDR++'s raw demodulator.
        out += ": {\"frequency\": ";
        AppendNumber(out, e.hz);
        out += ", \"bandwidth\": ";
        AppendNumber(out, e.bandwidthHz);
        out += ", \"mode\": 7}";
        SpillPast(out, spill);
    }
    out += entries.empty() ? "}}\n" : "\n}}\n";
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
