// SPDX-License-Identifier: GPL-3.0-or-later
#include "rows.h"

#include "number_text.h"

namespace tessmark::cli {

namespace {

// Turns one classic carrier into the fields of a JSON object or of a CSV line. Both forms read the
// same Row: exact frequencies come from the carrier's hertz values, display texts from the
// readout. CSV cells are matched to the header by position alone, so RowCsvHeader and the CSV
// AddRowFields must keep the same 18 columns in the same order. In JSON the duplex number is a
// separate call, which the caller makes last.
const char* BoxName(const Carrier& c) {
    return c.box == Box::Uplink ? "UL" : "DL";
}

}  // namespace

std::string DuplexMhzText(const Carrier& c) {
    return ExactMhzText(c.DuplexHz());
}

void AddRowFields(JsonObject& o, const Row& r) {
    const Carrier& c = r.carrier;
    // dl_chan is wrapped in an optional so that both channel fields are passed in the same form,
    // though only the uplink one can be absent here.
    o.Add("format", c.band->format)
        .Add("band", c.band->band)
        .Add("box", BoxName(c))
        .Add("index", c.index)
        .Add("dl_chan", std::optional<std::int32_t>(c.dlChan))
        .Add("ul_chan", c.ulChan)
        .AddNumberText("dl_mhz", ExactMhzText(c.exact.dlHz))
        .AddNumberText("ul_mhz", ExactMhzText(c.exact.ulHz))
        .Add("dl_text", r.texts.readout.dlText)
        .Add("ul_text", r.texts.readout.ulText)
        .Add("spacing_khz", c.spacingKhz)
        .Add("spacing_text", r.texts.spacingText)
        .Add("duplex_text", r.texts.readout.duplexText)
        .Add("tdd", r.texts.readout.tdd);
}

void AddDuplexField(JsonObject& o, const Row& r) {
    o.AddNumberText("duplex_mhz", DuplexMhzText(r.carrier));
}

std::vector<std::string> RowCsvHeader() {
    return {"format",      "band",   "box",        "index",   "dl_chan",     "ul_chan",
            "dl_mhz",      "ul_mhz", "dl_text",    "ul_text", "spacing_khz", "spacing_text",
            "duplex_text", "tdd",    "duplex_mhz", "tables",  "rasters_khz", "additional"};
}

void AddRowFields(CsvLine& line, const Row& r) {
    const Carrier& c = r.carrier;
    // A carrier without an uplink channel still writes an empty cell, or every later value would
    // move one column left. The last two cells stay empty because only 3GPP rows fill them.
    line.Add(c.band->format)
        .Add(c.band->band)
        .Add(BoxName(c))
        .Add(ChannelText(c.index))
        .Add(ChannelText(c.dlChan))
        .Add(c.ulChan ? ChannelText(*c.ulChan) : "")
        .Add(ExactMhzText(c.exact.dlHz))
        .Add(ExactMhzText(c.exact.ulHz))
        .Add(r.texts.readout.dlText)
        .Add(r.texts.readout.ulText)
        .Add(JsonNumber(c.spacingKhz))
        .Add(r.texts.spacingText)
        .Add(r.texts.readout.duplexText)
        .Add(r.texts.readout.tdd ? "true" : "false")
        .Add(DuplexMhzText(c))
        .Add("classic")
        .Add("")
        .Add("");
}

std::string PlainDuplex(const Row& r) {
    return r.texts.readout.tdd ? "TDD" : r.texts.readout.duplexText + " MHz";
}

}  // namespace tessmark::cli
