// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/scan_columns.h"

#include <optional>

namespace tessmark::writer {

namespace {

using scan::Entry;
using E = Column<Entry>;

// PutLines gives this one list to both the CSV header and the line writer, so the order here sets
// both and they cannot drift apart.
const E kNr[] = {
    {"band", [](const Entry& e) { return Ref(e.band); }},
    {"gscn", [](const Entry& e) { return Int(std::int64_t{e.gscn}); }},
    {"ssb_mhz", [](const Entry& e) { return Mhz(e.hz); }},
    {"ssb_scs_khz", [](const Entry& e) { return Int(std::int64_t{e.ssbScsKhz}); }},
    {"pattern", [](const Entry& e) { return Str(std::string(1, e.pattern)); }},
    // A listed GSCN (n46, n96, n102) has no step.
    {"step", [](const Entry& e) { return e.step > 0 ? Int(std::int64_t{e.step}) : Null(); }},
};
// No band column: PutPlainBlock names the band once, above the table. An entry without a step
// reads "listed" here, where kNr gives null.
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

// One block of a plain list, headed by its count ("n41: 313 GSCNs at 30
// kHz", "B46: 7750 downlink channels"): its entries are walked twice, once
// for the table's widths and once for its lines. The count written.
std::size_t PutPlainBlock(TextOut& text, const scan::Chunks& block, bool nr) {
    // The two arrays differ in length and so in type; the explicit span on one branch gives the
    // conditional a common type.
    const std::span<const E> columns = nr ? std::span<const E>(kNrPlain) : kChannelPlain;
    PlainLayout<Entry> layout(columns);
    std::size_t count = 0;
    std::optional<Entry> first;
    block([&](scan::Chunk chunk) {
        // The heading needs one entry's band and spacing after the walk, so the first is copied
        // out. front() on an empty chunk would be undefined, hence the second test.
        if (!first && !chunk.empty()) {
            first = chunk.front();
        }
        count += chunk.size();
        for (const Entry& e : chunk) {
            layout.Measure(e);
        }
    });
    // An empty block writes nothing, not even a heading, and `first` holds no entry to read below.
    if (count == 0) {
        return 0;
    }
    text.Text(first->band);
    text.Text(": ");
    text.Int(static_cast<std::int64_t>(count));
    if (nr) {
        text.Text(" GSCNs at ");
        // One entry's spacing speaks for the whole block, because AppendScanList cuts a new block
        // wherever the spacing changes.
        text.Int(first->ssbScsKhz);
        text.Text(" kHz\n");
    } else {
        text.Text(count == 1 ? " downlink channel\n" : " downlink channels\n");
    }
    layout.PutHeading(text);
    // The second walk must yield the same entries as the first: the widths and the count already
    // written come from that one.
    block([&](scan::Chunk chunk) {
        for (const Entry& e : chunk) {
            layout.PutLine(text, e);
        }
    });
    return count;
}

// A list's lines in CSV or JSON, as they are walked. The count written.
std::size_t PutLines(TextOut& text, Form form, const scan::Chunks& chunks, bool nr) {
    const std::span<const E> columns = nr ? std::span<const E>(kNr) : kChannel;
    // Written before the walk, so a list with no entries still gets its CSV header, and the count
    // returned is 0.
    if (form == Form::Csv) {
        PutCsvHeader(text, columns);
    }
    LineWriter<Entry> lines(form, columns);
    std::size_t count = 0;
    chunks([&](scan::Chunk chunk) {
        count += chunk.size();
        for (const Entry& e : chunk) {
            lines.Put(text, e);
        }
    });
    return count;
}

}  // namespace

void AppendScanList(std::string& out, Form form, const std::vector<Entry>& entries,
                    const Spill& spill) {
    // The first entry decides for the whole list. An empty list counts as not NR, so its CSV
    // header is the channel one.
    const bool nr = !entries.empty() && entries.front().Nr();
    TextOut text(out, spill);
    if (form != Form::Plain) {
        PutLines(text, form, scan::ChunksOf(entries), nr);
        return;
    }
    // A table a block of SSB spacing.
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t end = i;
        // Only neighbours are joined: spacings 15, 15, 30 give blocks [0, 2) and [2, 3), but 15,
        // 30, 15 would give three tables. Entry i always matches itself, so `end` passes i and the
        // outer loop advances.
        while (end < entries.size() && entries[end].ssbScsKhz == entries[i].ssbScsKhz) {
            ++end;
        }
        const scan::Chunk block(entries.data() + i, end - i);
        PutPlainBlock(
            text, [block](const scan::Take& take) { take(block); }, nr);
        i = end;
        // A blank line goes between tables, not after the last.
        if (i < entries.size()) {
            text.Char('\n');
        }
    }
}

std::size_t AppendChannelChunks(std::string& out, Form form, const scan::Chunks& chunks,
                                const Spill& spill) {
    TextOut text(out, spill);
    // Plain text calls `chunks` twice, to measure and then to write; CSV and JSON call it once.
    return form == Form::Plain ? PutPlainBlock(text, chunks, false)
                               : PutLines(text, form, chunks, false);
}

}  // namespace tessmark::writer
