// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/interference_columns.h"

#include "engine/common/number_text.h"

namespace tessmark::writer {

namespace {

using interference::Hit;
using H = Column<Hit>;

// The order here is the column order of the CSV and the member order of the JSON, and the names
// are what readers of either look up. Each hit must point to a product. The product's name is
// taken by reference, so the product must outlive the writing of the row.
const H kHit[] = {
    {"product", [](const Hit& h) { return Ref(h.product->name); }},
    {"order", [](const Hit& h) { return Int(std::int64_t{h.product->order}); }},
    {"low_mhz", [](const Hit& h) { return Mhz(h.product->lowHz); }},
    {"high_mhz", [](const Hit& h) { return Mhz(h.product->highHz); }},
    {"victim_band", [](const Hit& h) { return Ref(h.victimBand); }},
    {"victim_link", [](const Hit& h) { return Ref(LinkName(h.victimLink)); }},
    {"own", [](const Hit& h) { return Bool(h.own); }},
    {"overlap_mhz", [](const Hit& h) { return Mhz(h.overlapHz); }},
};

std::string Span(std::int64_t lowHz, std::int64_t highHz) {
    return ExactMhzText(lowHz) + " - " + ExactMhzText(highHz) + " MHz";
}

// The transmitters as the check read them, then the hits grouped by the
// receiver they land in.
void PlainTransmitters(const std::vector<interference::Transmitter>& tx, interference::Side side,
                       std::string& out) {
    out += std::string("Transmitters (") +
           (side == interference::Side::Ue ? "phone" : "base station") + " side):\n";
    for (std::size_t i = 0; i < tx.size(); ++i) {
        const interference::Transmitter& t = tx[i];
        out += "  f" + std::to_string(i + 1) + "  ";
        // A transmitter with a band must have its link and channel set too, since both are
        // dereferenced here. One without a band shows only its frequencies.
        if (t.band) {
            out += t.band.Name() + " " + std::string(LinkName(*t.link)) + " " +
                   std::to_string(*t.channel) + ": ";
        }
        out += ExactMhzText(t.centerHz) + " MHz, " + Span(t.lowHz, t.highHz);
        // The receive range is shown only when its centre is known; its channel number may still
        // be missing and is then left out.
        if (t.ownCenterHz) {
            out += " (receives on " +
                   (t.ownChannel ? std::to_string(*t.ownChannel) + ", " : std::string()) +
                   Span(t.OwnLowHz(), t.OwnHighHz()) + ")";
        }
        out += '\n';
        if (!t.caveat.empty()) {
            out += "      caveat: " + t.caveat + '\n';
        }
    }
}

void PlainHits(const std::vector<interference::Hit>& hits, std::string& out) {
    if (hits.empty()) {
        out += "\nNo product lands in a receiver.\n";
        return;
    }
    out += "\n" + std::to_string(hits.size()) + (hits.size() == 1 ? " hit" : " hits") + ":\n";
    std::string group;
    for (const interference::Hit& h : hits) {
        const std::string head =
            std::string(h.victimBand) + " " + std::string(LinkName(h.victimLink)) +
            (h.own ? ", own receiver" : "") + " (" + Span(h.victimLowHz, h.victimHighHz) + ")";
        // A heading is written when it differs from the one before, so hits in the same receiver
        // must stand next to each other in `hits`, or its heading is repeated.
        if (head != group) {
            out += head + '\n';
            group = head;
        }
        std::string name = "  " + h.product->name;
        // Pads the indented name to 14 characters, but leaves at least one space: 10 characters
        // get four spaces, 16 get one.
        name.resize(std::max<std::size_t>(14, name.size() + 1), ' ');
        out += name + "order " + std::to_string(h.product->order) + "  " +
               Span(h.product->lowHz, h.product->highHz) + "  overlap " +
               ExactMhzText(h.overlapHz) + " MHz\n";
    }
}

}  // namespace

std::span<const Column<Hit>> InterferenceColumns() {
    // The span views a static array, so it stays valid for the whole run.
    return kHit;
}

// With no hits the result is still the header line.
std::string InterferenceCsv(const std::vector<Hit>& hits) {
    std::string out;
    AppendCsvHeader(out, InterferenceColumns());
    for (const Hit& h : hits) {
        AppendCsvLine(out, InterferenceColumns(), h);
    }
    return out;
}

void AppendInterferenceAnswer(std::string& out, Form form, const interference::Answer& answer,
                              interference::Side side) {
    // Plain text goes round the column list because it shows the transmitters and groups the hits.
    // The other forms write hits alone, so `side` has no effect on them.
    if (form == Form::Plain) {
        PlainTransmitters(answer.transmitters, side, out);
        PlainHits(answer.hits, out);
        return;
    }
    const RowWriter<Hit> rows(form, InterferenceColumns());
    // Called once before the first row, and so also when there are no hits.
    rows.Begin(out);
    for (const Hit& h : answer.hits) {
        rows.Line(out, h);
    }
}

}  // namespace tessmark::writer
