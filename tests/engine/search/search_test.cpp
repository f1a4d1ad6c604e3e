// SPDX-License-Identifier: GPL-3.0-or-later
// The one search over both catalogues: every kind of number, misses with
// the nearest channels, TDD carriers once, every raster of a channel, SSB
// bands once, and filters that exclude each other.
#include "engine/search/search.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/classic/catalogue.h"
#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "engine/tgpp/tgpp_bands.h"

namespace tessmark {
namespace {

// "band link channel" of every hit, in the search's order.
std::vector<std::string> Hits(const SearchAnswer& a) {
    std::vector<std::string> out;
    for (const Hit& h : a.hits) {
        out.push_back(
            h.BandName() + " " +
            (h.kind == HitKind::Ssb ? std::string("SSB") : std::string(LinkName(h.link))) + " " +
            std::to_string(h.Channel()));
    }
    return out;
}

bool Has(const std::vector<std::string>& hits, const std::string& one) {
    return std::find(hits.begin(), hits.end(), one) != hits.end();
}

std::int64_t Hz(const char* mhz) {
    return *ReadDecimal(mhz, ".", FrequencyField(Input::Centre, "FREQ_MHZ", kMaxSearchHz));
}

TEST(Search, EveryKindOfNumber) {
    struct Case {
        NumberKind kind;
        const char* value;
        std::vector<std::string> expected;  // each among the hits
        std::size_t count;                  // 0: not checked
    } const cases[] = {
        {NumberKind::Mhz,
         "1842.5",
         {"Korea PCS DL 50", "LTE Band 3 DL 1575", "E-UTRA Band 3 DL 1575", "NR Band n3 DL 368500"},
         4},
        {NumberKind::Mhz, "1747.5", {"LTE Band 3 UL 19575", "NR Band n3 UL 349500"}, 0},
        {NumberKind::Mhz, "3305.28", {"NR Band n77 SSB 7711", "NR Band n78 SSB 7711"}, 0},
        {NumberKind::Earfcn, "1575", {"LTE Band 3 DL 1575", "E-UTRA Band 3 DL 1575"}, 2},
        {NumberKind::Earfcn, "19575", {"LTE Band 3 UL 19575", "E-UTRA Band 3 UL 19575"}, 2},
        {NumberKind::Uarfcn, "10664", {"3GPP Band 1 DL 10664", "UTRA Band I DL 10664"}, 0},
        {NumberKind::NrArfcn, "632628", {"NR Band n77 TDD 632628", "NR Band n78 TDD 632628"}, 2},
        {NumberKind::Gscn, "7711", {"NR Band n77 SSB 7711", "NR Band n78 SSB 7711"}, 2},
        {NumberKind::ClassicChannel, "7", {"P-GSM 900 DL 7", "E-GSM 900 DL 7"}, 0},
        // A TDD carrier of the classic tables is one hit too.
        {NumberKind::Mhz, "2399.9", {"LTE Band 40 TDD 39649"}, 0},
        // SDL and SUL carriers print as the downlink and uplink they are.
        {NumberKind::Mhz, "499.2", {"E-UTRA Band 108 DL 71398"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const SearchAnswer a = c.kind == NumberKind::Mhz
                                   ? SearchFrequency(Hz(c.value), 0, {})
                                   : SearchChannel(c.kind, std::stoll(c.value), {});
        const auto hits = Hits(a);
        for (const std::string& want : c.expected) {
            EXPECT_TRUE(Has(hits, want)) << want;
        }
        if (c.count != 0) {
            EXPECT_EQ(hits.size(), c.count);
        }
        EXPECT_TRUE(a.nearest.empty());
    }
}

// One hit per TDD carrier, for every TDD band of both catalogues: no band
// is listed twice at one frequency.
TEST(Search, TddCarriersAreFoundOnce) {
    for (const char* mhz : {"3489.42", "3500", "2580", "1900", "2399.9"}) {
        SCOPED_TRACE(mhz);
        const auto hits = Hits(SearchFrequency(Hz(mhz), 0, {}));
        const std::set<std::string> distinct(hits.begin(), hits.end());
        EXPECT_EQ(distinct.size(), hits.size());
        std::set<std::string> bands;
        for (const Hit& h : SearchFrequency(Hz(mhz), 0, {}).hits) {
            const bool tdd = h.kind == HitKind::Row ? h.row->band->duplex == tgpp::Duplex::Tdd
                             : h.kind == HitKind::Classic
                                 ? h.classic->exact.dlHz == h.classic->exact.ulHz
                                 : false;
            if (tdd) {
                EXPECT_EQ(h.link, Link::Tdd) << h.BandName();
                EXPECT_TRUE(bands.insert(h.BandName()).second) << h.BandName();
            }
        }
        EXPECT_FALSE(bands.empty());
    }
}

TEST(Search, EveryRasterOfAChannel) {
    // n90 lists 15, 30 and 100 kHz rows over 499200.
    const SearchAnswer a = SearchChannel(NumberKind::NrArfcn, 499200, {});
    bool seen = false;
    for (const Hit& h : a.hits) {
        if (h.kind == HitKind::Row && h.row->band->shortName == "n90") {
            seen = true;
            ASSERT_EQ(h.row->rasterCount, 3);
            EXPECT_EQ(h.row->RasterText(), "15, 30, 100 kHz");
        }
    }
    EXPECT_TRUE(seen);
}

TEST(Search, SsbBandsOncePerSpacingAndPattern) {
    for (const std::int32_t gscn : {6246, 8480, 7711, 5350}) {
        SCOPED_TRACE(gscn);
        std::set<std::tuple<std::string, int, char>> seen;
        for (const Hit& h : SearchChannel(NumberKind::Gscn, gscn, {}).hits) {
            EXPECT_TRUE(seen.emplace(h.ssb->band->name, h.ssb->scsKhz, h.ssb->pattern).second)
                << h.ssb->band->name;
        }
        EXPECT_FALSE(seen.empty());
    }
    EXPECT_EQ(Hits(SearchChannel(NumberKind::Gscn, 6246, {})),
              (std::vector<std::string>{"NR Band n41 SSB 6246", "NR Band n90 SSB 6246"}));
}

TEST(Search, MissesNameTheNearestChannelsOfBothCatalogues) {
    struct Case {
        const char* mhz;
        Catalogues catalogues;
        std::vector<std::string> nearest;  // "band link below-above"
        bool inside;
    } const cases[] = {
        {"3500.003",
         {true, true},
         {"E-UTRA Band 42 TDD 42590-42591", "NR Band n77 TDD 633333-633334",
          "NR Band n78 TDD 633333-633334"},
         true},
        {"935.21",
         {true, false},
         {"China Cellular DL 204-205", "Sec. 800 DL 728-729", "P-GSM 900 DL 1-2",
          "E-GSM 900 DL 1-2", "R-GSM 900 DL 1-2", "3GPP Band 8 DL 2976-2977",
          "LTE Band 8 DL 3552-3553"},
         true},
        {"9000", {true, true}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mhz);
        SearchFilters filters;
        filters.catalogues = c.catalogues;
        const SearchAnswer a = SearchFrequency(Hz(c.mhz), 0, filters);
        EXPECT_TRUE(a.hits.empty());
        EXPECT_EQ(a.insideBand, c.inside);
        std::vector<std::string> nearest;
        for (const NearestPair& n : a.nearest) {
            EXPECT_LT(n.belowHz, Hz(c.mhz));
            EXPECT_GT(n.aboveHz, Hz(c.mhz));
            nearest.push_back(n.band.Name() + " " + std::string(LinkName(n.link)) + " " +
                              std::to_string(n.belowChannel) + "-" +
                              std::to_string(n.aboveChannel));
        }
        EXPECT_EQ(nearest, c.nearest);
    }
    // A typed NR-ARFCN between the rasters of n78 (off the 30 kHz raster at
    // 30 kHz, but on the 15 kHz one) is found; one beyond every band is not.
    EXPECT_FALSE(SearchChannel(NumberKind::NrArfcn, 633333, {}).hits.empty());
    const SearchAnswer none = SearchChannel(NumberKind::NrArfcn, 3279165, {});
    EXPECT_TRUE(none.hits.empty());
}

TEST(Search, FiltersThatExcludeEachOther) {
    struct Case {
        const char* band;
        const char* format;
        Catalogues catalogues;
        bool passes;
    } const cases[] = {
        {"n3", "CDMA", {true, true}, false},       {"n3", "NR", {true, true}, true},
        {"GSM 850", "CDMA", {true, true}, false},  {"GSM 850", nullptr, {false, true}, false},
        {nullptr, "E-UTRA", {true, false}, false}, {nullptr, "LTE", {true, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band ? c.band : "-") + " " + (c.format ? c.format : "-"));
        SearchFilters f;
        f.catalogues = c.catalogues;
        if (c.band) {
            f.band = FindAnyBand(c.band);
            ASSERT_TRUE(f.band);
        }
        if (c.format) {
            f.format = c.format;
        }
        EXPECT_EQ(f.AnyBandPasses(), c.passes);
    }
    // A band filter of one catalogue keeps the other out.
    SearchFilters n3;
    n3.band = FindAnyBand("n3");
    EXPECT_EQ(Hits(SearchFrequency(Hz("1842.5"), 0, n3)),
              (std::vector<std::string>{"NR Band n3 DL 368500"}));
}

// A band is looked up in the 3GPP tables first: no name may name a band
// of each catalogue, in any case the 3GPP short forms accept.
TEST(Search, NoNameNamesABandOfBothCatalogues) {
    for (const classic::BandRef& b : classic::AllBands()) {
        SCOPED_TRACE(b.band);
        for (const std::string& name : {b.band, AsciiLower(b.band)}) {
            EXPECT_EQ(tgpp::FindBand(name), nullptr);
        }
        const AnyBand found = FindAnyBand(b.band);
        EXPECT_EQ(found.classic, &b);
        EXPECT_EQ(found.tgpp, nullptr);
    }
}

TEST(Search, FrequenciesFarBeyondEveryBandFindNothing) {
    EXPECT_TRUE(SearchFrequency(kMaxSearchHz, 100'000'000, {}).hits.empty());
    EXPECT_TRUE(SearchFrequency(INT64_MAX / 2, 100'000'000, {}).hits.empty());
}

}  // namespace
}  // namespace tessmark
