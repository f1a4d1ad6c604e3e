// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/scan_columns.h"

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

}  // namespace tessmark::writer
