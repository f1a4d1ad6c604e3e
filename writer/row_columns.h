// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of row Tessmark writes and one column list for each: a channel
// row (a classic carrier or a 3GPP row), a search hit, a band, an SSB
// position of a GSCN. The command line and the windows' export write
// through these lists, so a file saved from the Carrier Finder is what
// `tessmark-cli find ... --csv` prints.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/classic/query.h"
#include "engine/search/search.h"
#include "engine/tgpp/tgpp.h"
#include "writer/columns.h"
#include "writer/row_writer.h"

namespace tessmark::writer {

// A channel of either catalogue: a classic carrier with the window's texts
// (a point as the decimal separator), or a row of the 3GPP tables.
struct ChannelRow {
    const classic::Carrier* classic = nullptr;
    std::optional<classic::CarrierTexts> texts;  // the classic carrier's
    const tgpp::Row* row = nullptr;
    static ChannelRow Of(const classic::Carrier& c) { return {&c, classic::Texts(c), nullptr}; }
    static ChannelRow Of(const tgpp::Row& r) { return {nullptr, std::nullopt, &r}; }
};
// format, band, box, index, dl_chan, ul_chan, dl_mhz, ul_mhz, dl_text,
// ul_text, spacing_khz, spacing_text, duplex_text, tdd, duplex_mhz, tables,
// rasters_khz, additional: every channel field, for dump and calc.
std::span<const Column<ChannelRow>> ChannelColumns();
// The plain tables of dump.
std::span<const Column<ChannelRow>> ClassicDumpPlainColumns();
std::span<const Column<ChannelRow>> TgppDumpPlainColumns();

// One channel as calc answers it: the channel's fields, then the band's.
// In a run of many queries the row also carries its query, and a query
// with no channel is a row of its own (`channel` empty).
struct CalcRow {
    const ChannelRow* channel = nullptr;
    const classic::BandFacts* facts = nullptr;  // a classic band's
    const tgpp::Band* band = nullptr;           // a 3GPP band
    const std::string* query = nullptr;
};
// query, found (a run of many queries only), the channel fields, valid,
// band_start, band_stop (classic), note (3GPP).
std::vector<Column<CalcRow>> CalcColumns(bool withQuery);
// The same channel for reading: labelled lines ("Band:", "Channel:", ...).
std::span<const Column<CalcRow>> CalcSummaryColumns();
inline constexpr int kCalcLabelWidth = 18;

// A hit of the search, or (in a run of many queries) a query that found
// nothing. `query` is written only in such a run.
struct FindRow {
    const Hit* hit = nullptr;
    ChannelRow channel;
    const std::string* query = nullptr;
    static FindRow Of(const Hit& h, const std::string* query = nullptr);
};
// query, found (a run of many queries only), link, the channel fields,
// offset_khz, gscn, ssb_mhz, scs_khz, pattern.
std::vector<Column<FindRow>> FindColumns(bool withQuery);
std::vector<Column<FindRow>> FindPlainColumns(bool withOffset);

// A band of either catalogue, for bands.
struct BandRow {
    const classic::BandRef* classic = nullptr;
    std::optional<classic::BandFacts> facts;  // the classic band's
    const tgpp::Band* tgpp = nullptr;
    int note = 0;  // the plain table's footnote of the band's caveat, if any
};
std::span<const Column<BandRow>> BandColumns();
std::span<const Column<BandRow>> ClassicBandPlainColumns();
std::span<const Column<BandRow>> TgppBandPlainColumns();

// A GSCN asked of ssb and, in a row of its CSV, one NR band whose
// synchronization raster holds it.
struct SsbRow {
    const std::string* query = nullptr;
    bool found = true;  // false: the query is no GSCN of the raster
    std::int32_t gscn = 0;
    std::int64_t ssbHz = 0;
    const tgpp::SsbHit* hit = nullptr;        // none: no band has an SSB there
    std::span<const tgpp::SsbHit> hits = {};  // every such band
};
// query, found (a run of many queries only), gscn, ssb_mhz, band, scs_khz,
// pattern: the CSV, a line a band.
std::vector<Column<SsbRow>> SsbColumns(bool withQuery);
// ssb's answer in a form: the CSV header; a GSCN's answer (a JSON object
// with its bands nested, CSV lines, or lines to read); a query of a run
// that is no GSCN (`found` false).
void AppendSsbHeader(std::string& out, Form form, bool withQuery);
void AppendSsbAnswer(std::string& out, Form form, bool withQuery, const SsbRow& row);

// The whole answer of a search in one form, as find writes it: the CSV
// header (when `header`), then one line per hit.
void AppendFindRows(std::string& out, Form form, const std::vector<Hit>& hits, bool header,
                    bool withOffset);

}  // namespace tessmark::writer
