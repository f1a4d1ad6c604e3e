// SPDX-License-Identifier: GPL-3.0-or-later
#include "today_rows.h"

#include <iomanip>

#include "number_text.h"

namespace tessmark::cli {

namespace {

// Writes one row of the 3GPP tables as JSON fields, CSV cells or a fixed-width plain line. A
// missing frequency becomes null in JSON, an empty cell in CSV and a dash in the plain line. The
// text fields carry the same digits as the MHz fields, in JSON as a string beside a number. The
// CSV cells follow the 18-column header shared with the classic rows, so a column changed there
// must change here too.
std::string Text(const std::optional<std::int64_t>& hz) {
    return hz ? ExactMhzText(*hz) : "";
}

std::string Chan(const std::optional<std::int32_t>& n) {
    return n ? ChannelText(*n) : "";
}

void AddHz(JsonObject& o, std::string_view key, const std::optional<std::int64_t>& hz) {
    if (hz) {
        o.AddNumberText(key, ExactMhzText(*hz));
    } else {
        o.AddNull(key);
    }
}

void AddText(JsonObject& o, std::string_view key, const std::optional<std::int64_t>& hz) {
    if (hz) {
        o.Add(key, ExactMhzText(*hz));
    } else {
        o.AddNull(key);
    }
}

// Only the first rasterCount entries are in use; the rest of the array must not reach the output.
std::vector<int> Rasters(const today::Row& r) {
    return std::vector<int>(r.rasters.begin(), r.rasters.begin() + r.rasterCount);
}

}  // namespace

void AddTodayRowFields(JsonObject& o, const today::Row& r) {
    o.Add("tables", "3gpp")
        .Add("format", today::FormatName(r.band->format))
        .Add("band", r.band->name)
        .Add("box", r.box == Link::Uplink ? "UL" : "DL")
        .Add("dl_chan", r.dlChan)
        .Add("ul_chan", r.ulChan);
    AddHz(o, "dl_mhz", r.dlHz);
    AddHz(o, "ul_mhz", r.ulHz);
    AddText(o, "dl_text", r.dlHz);
    AddText(o, "ul_text", r.ulHz);
    o.Add("tdd", r.tdd);
    AddHz(o, "duplex_mhz", r.DuplexHz());
    // These keys exist only for their own format. CSV cannot drop a column, so there the cell is
    // left empty instead.
    if (r.band->format == today::Format::Nr) {
        o.Add("rasters_khz", Rasters(r));
    }
    if (r.band->format == today::Format::Utra) {
        o.Add("additional", r.additional);
    }
}

void AddTodayRowFields(CsvLine& line, const today::Row& r) {
    std::string rasters;
    for (const int k : Rasters(r)) {
        // Spaces keep the list within one cell: 15 and 30 give "15 30".
        rasters += (rasters.empty() ? "" : " ") + std::to_string(k);
    }
    // The empty cells hold the places of index, spacing_khz, spacing_text and duplex_text, which
    // these rows do not have.
    line.Add(today::FormatName(r.band->format))
        .Add(r.band->name)
        .Add(r.box == Link::Uplink ? "UL" : "DL")
        .Add("")
        .Add(Chan(r.dlChan))
        .Add(Chan(r.ulChan))
        .Add(Text(r.dlHz))
        .Add(Text(r.ulHz))
        .Add(Text(r.dlHz))
        .Add(Text(r.ulHz))
        .Add("")
        .Add("")
        .Add("")
        .Add(r.tdd ? "true" : "false")
        .Add(Text(r.DuplexHz()))
        .Add("3gpp")
        .Add(rasters)
        .Add(r.band->format == today::Format::Utra ? (r.additional ? "true" : "false") : "");
}

// A width holds for the next item only, hence one before each. Widths are minimums, 79 characters
// in all: a longer name pushes the columns right and is not cut. No line feed is written, so the
// caller can add to the line and must end it.
void PrintTodayRow(std::ostream& out, const today::Row& r, const char* linkOrBox) {
    out << std::left << std::setw(13) << today::FormatName(r.band->format) << std::setw(24)
        << r.band->name << std::setw(4) << linkOrBox << std::right << std::setw(8)
        << (r.dlChan ? ChannelText(*r.dlChan) : "-") << std::setw(8)
        << (r.ulChan ? ChannelText(*r.ulChan) : "-") << std::setw(11)
        << (r.dlHz ? ExactMhzText(*r.dlHz) : "-") << std::setw(11)
        << (r.ulHz ? ExactMhzText(*r.ulHz) : "-");
}

}  // namespace tessmark::cli
