// SPDX-License-Identifier: GPL-3.0-or-later
// Tgpp's 3GPP tables: worked values from public sources' own tests, and
// invariants over every row.
#include "engine/tgpp/tgpp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "engine/common/number_text.h"
#include "engine/tgpp/tgpp_carrier_tables.h"

namespace tessmark::tgpp {
namespace {

// A lookup of a channel as typed, as calc reads it.
std::optional<Row> LookupTyped(const Band& b, Link link, std::string_view typed, std::string& why) {
    const auto n = ParseChannelText(typed);
    return n ? LookupRow(b, link, *n, why) : std::nullopt;
}

std::int64_t Hz(const char* mhz) {
    return std::llround(std::stod(mhz) * 1e6);
}

TEST(TgppTables, CatalogueSizes) {
    std::map<Format, int> bands;
    for (const Band& b : Bands()) {
        ++bands[b.format];
    }
    EXPECT_EQ(bands[Format::Eutra], 74);
    EXPECT_EQ(bands[Format::Utra], 21);
    EXPECT_EQ(bands[Format::Nr], 81);
    EXPECT_EQ(NrRows().size(), 97u);
    EXPECT_EQ(NrSsbRows().size(), 84u);
}

// Names as typed, and the band each finds (nullptr: none).
struct NameCase {
    const char* typed;
    const char* band;
};
constexpr NameCase kNameCases[] = {
    {"E-UTRA Band 28", "E-UTRA Band 28"},
    {"B28", "E-UTRA Band 28"},
    {"b28", "E-UTRA Band 28"},
    {"UTRA Band XIX", "UTRA Band XIX"},
    {"UTRA Band 19", "UTRA Band XIX"},
    {"NR Band n78", "NR Band n78"},
    {"n78", "NR Band n78"},
    {"N78", "NR Band n78"},
    {"LTE Band 28", nullptr},
    {"B99", nullptr},
    {"XIX", nullptr},
};

TEST(TgppTables, NamesAndShortForms) {
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.typed);
        const Band* b = FindBand(c.typed);
        EXPECT_EQ(b ? b->name : std::string("none"), c.band ? c.band : "none");
    }
}

// What goes wrong in a process where no band is built yet, found from
// several threads at once by name before the whole list is asked for:
// each band must be found by its names as the built list finds it, in
// the place the list then gives it, and built once.
std::string FirstUseFaults() {
    std::string faults;
    std::vector<const Band*> found(std::size(kNameCases));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&found, t] {
            for (std::size_t i = t; i < std::size(kNameCases); i += 4) {
                found[i] = FindBand(kNameCases[i].typed);
            }
            if (t == 3) {
                Bands();
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    const std::span<const Band> all = Bands();
    for (std::size_t i = 0; i < std::size(kNameCases); ++i) {
        const NameCase& c = kNameCases[i];
        const std::string name = found[i] ? found[i]->name : "none";
        if (name != (c.band ? c.band : "none")) {
            faults += std::string(c.typed) + " found " + name + "\n";
        }
        if (found[i] && (found[i] < all.data() || found[i] >= all.data() + all.size())) {
            faults += std::string(c.typed) + " found a band outside the list\n";
        }
    }
    for (const Band& b : all) {
        // A UTRA band's short form is its number ("UTRA Band 19").
        const std::string shortForm =
            b.format == Format::Utra ? "UTRA Band " + std::to_string(b.number) : b.shortName;
        if (FindBand(b.name) != &b || FindBand(shortForm) != &b) {
            faults += b.name + " is not found by its names in its place\n";
        }
    }
    return faults;
}

TEST(TgppTables, BandsFoundBeforeTheListAreTheListsOwn) {
    // The threadsafe style runs the statement in a fresh run of this
    // program, where no other test has built the bands.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string faults = FirstUseFaults();
            std::fputs(faults.c_str(), stderr);
            std::_Exit(faults.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^$");
}

TEST(TgppTables, NrArfcnAndGscnWorkedValues) {
    const std::pair<std::int32_t, const char*> arfcns[] = {
        {632628, "3489.42"}, {633928, "3508.92"},   {140600, "703"},       {599999, "2999.995"},
        {600000, "3000"},    {2016666, "24249.99"}, {2016667, "24250.08"}, {3279165, "99999.96"},
    };
    for (const auto& [n, mhz] : arfcns) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ExactMhzText(NrArfcnHz(n).value_or(-1)), mhz);
    }
    const std::pair<std::int32_t, const char*> gscns[] = {
        {2, "1.25"},         {7498, "2999.05"},   {7499, "3000"},
        {22256, "24250.08"}, {26639, "99988.32"}, {2156, "862.85"},
    };
    for (const auto& [g, mhz] : gscns) {
        SCOPED_TRACE(g);
        EXPECT_EQ(ExactMhzText(GscnHz(g).value_or(-1)), mhz);
    }
    EXPECT_FALSE(GscnHz(1));
    EXPECT_FALSE(GscnHz(26640));
    bool found8475 = false;
    for (const SsbHit& h : FindSsb(Hz("4405.44"), Hz("4405.44"))) {
        found8475 = found8475 || h.gscn == 8475;
    }
    EXPECT_TRUE(found8475);
}

// The synchronization raster read from the global raster rows: every GSCN
// has a frequency, they rise with the GSCN, and the search by frequency
// finds each GSCN a band holds at its own frequency.
TEST(TgppTables, EveryGscnRoundTrips) {
    EXPECT_EQ(FirstGscn(), 2);
    EXPECT_EQ(LastGscn(), 26639);
    std::int64_t previous = 0;
    for (std::int32_t g = FirstGscn(); g <= LastGscn(); ++g) {
        const auto hz = GscnHz(g);
        ASSERT_TRUE(hz) << g;
        ASSERT_GT(*hz, previous) << g;
        previous = *hz;
        for (const SsbHit& h : SsbOfGscn(g)) {
            bool found = false;
            for (const SsbHit& f : FindSsb(*hz, *hz)) {
                found = found || (f.gscn == g && f.band == h.band && f.scsKhz == h.scsKhz);
            }
            ASSERT_TRUE(found) << g << " " << h.band->name;
        }
    }
}

// The bands (by short name) with a carrier of `link` at exactly `mhz`, and
// the channels.
std::set<std::pair<std::string, std::int32_t>> At(const char* mhz, Link link) {
    std::set<std::pair<std::string, std::int32_t>> out;
    for (const Found& f : FindRows(Hz(mhz), Hz(mhz))) {
        // A TDD carrier lies on both links; SDL and SUL carriers on one.
        if (f.link == Link::Tdd || IsDownlinkSide(f.link) == (link == Link::Downlink)) {
            const auto chan = link == Link::Downlink ? f.row.dlChan : f.row.ulChan;
            out.emplace(f.row.band->shortName, *chan);
        }
    }
    return out;
}

TEST(TgppTables, EarfcnAndUarfcnWorkedValues) {
    std::string why;
    const struct {
        const char* band;
        Link link;
        const char* chan;
        const char* mhz;
    } cases[] = {
        {"B1", Link::Downlink, "0", "2110"},
        {"B1", Link::Uplink, "18000", "1920"},
        {"B25", Link::Uplink, "26040", "1850"},
        {"B66", Link::Downlink, "66436", "2110"},
        {"B71", Link::Downlink, "68661", "624.5"},
        {"UTRA Band 1", Link::Downlink, "10664", "2132.8"},
        {"UTRA Band 2", Link::Downlink, "412", "1932.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " " + c.chan);
        const Band* b = FindBand(c.band);
        ASSERT_NE(b, nullptr);
        const auto row = LookupTyped(*b, c.link, c.chan, why);
        ASSERT_TRUE(row) << why;
        const auto hz = c.link == Link::Downlink ? row->dlHz : row->ulHz;
        EXPECT_EQ(ExactMhzText(hz.value_or(-1)), c.mhz);
    }
    // EARFCN 134342 is the first uplink channel of band 111, 74866 the first
    // channel of the downlink-only band 113.
    EXPECT_EQ(
        ExactMhzText(LookupTyped(*FindBand("B111"), Link::Uplink, "134342", why)->ulHz.value()),
        "1800");
    EXPECT_EQ(
        ExactMhzText(LookupTyped(*FindBand("B113"), Link::Downlink, "74866", why)->dlHz.value()),
        "606");
    using Set = std::set<std::pair<std::string, std::int32_t>>;
    const Set at2140 = At("2140", Link::Downlink);
    for (const auto& want :
         Set{{"B1", 300}, {"B4", 2250}, {"B10", 4450}, {"B65", 65836}, {"B66", 66736}}) {
        EXPECT_TRUE(at2140.count(want)) << want.first;
    }
    const Set at1850dl = At("1850", Link::Downlink);
    const Set at1850ul = At("1850", Link::Uplink);
    EXPECT_TRUE(at1850dl.count({"B3", 1650}));
    EXPECT_TRUE(at1850dl.count({"B9", 3851}));
    EXPECT_TRUE(at1850ul.count({"B2", 18600}));
    EXPECT_TRUE(at1850ul.count({"B25", 26040}));
    EXPECT_TRUE(at1850dl.count({"B35", 36350}));
}

TEST(TgppTables, NrPairsAndRasters) {
    std::string why;
    const auto n5 = LookupTyped(*FindBand("n5"), Link::Downlink, "176300", why);
    ASSERT_TRUE(n5) << why;
    EXPECT_EQ(n5->ulChan, 167300);
    const auto n7 = LookupTyped(*FindBand("n7"), Link::Downlink, "528060", why);
    ASSERT_TRUE(n7) << why;
    EXPECT_EQ(n7->ulChan, 504060);
    const auto n78 = LookupTyped(*FindBand("n78"), Link::Downlink, "632628", why);
    ASSERT_TRUE(n78) << why;
    EXPECT_EQ(n78->rasterCount, 2);
    EXPECT_EQ(n78->rasters[0], 15);
    EXPECT_EQ(n78->rasters[1], 30);
    EXPECT_TRUE(n78->tdd);
    // 2564083 lies in n263 only.
    std::set<std::string> bands;
    const std::int64_t hz = NrArfcnHz(2564083).value();
    for (const Found& f : FindRows(hz, hz)) {
        bands.insert(f.row.band->shortName);
    }
    EXPECT_EQ(bands, std::set<std::string>{"n263"});
    // The downlink-only top of n66 has no uplink partner.
    const Band& n66 = *FindBand("n66");
    const auto top =
        LookupTyped(n66, Link::Downlink, ChannelText(n66.dl.progressions[0].last), why);
    ASSERT_TRUE(top);
    EXPECT_FALSE(top->ulChan);
}

// Over every row of every band: carriers within the band's edges, pairing
// symmetric; on a sample of every band, the search by frequency finds the
// row and a lookup of its channel gives it.
TEST(TgppTables, InvariantsOverEveryRow) {
    std::size_t rows = 0;
    std::size_t sampled = 0;
    std::string why;
    for (const Band& band : Bands()) {
        SCOPED_TRACE(band.name);
        std::size_t inBand = 0;
        ForEachRow(band, [&](const Row& r) {
            ++rows;
            ++inBand;
            for (auto [hz, plan] : {std::pair{r.dlHz, &band.dl}, std::pair{r.ulHz, &band.ul}}) {
                if (hz && (*hz < plan->lowHz || *hz > plan->highHz)) {
                    ADD_FAILURE() << "outside the band: " << ExactMhzText(*hz);
                }
            }
            if (band.duplex == Duplex::Fdd && r.dlChan && r.ulChan) {
                const Link other = r.box == Link::Downlink ? Link::Uplink : Link::Downlink;
                const auto partner = LookupTyped(
                    band, other, ChannelText(other == Link::Downlink ? *r.dlChan : *r.ulChan), why);
                const auto back = r.box == Link::Downlink ? partner->dlChan : partner->ulChan;
                if (!partner || back != (r.box == Link::Downlink ? r.dlChan : r.ulChan)) {
                    ADD_FAILURE() << "pairing is not symmetric at " << *r.dlChan;
                }
            }
            // A sample of every band goes through the search by frequency,
            // and a lookup of its channel (what calc does) gives the row.
            if (inBand % 97 == 1) {
                ++sampled;
                const auto chan = r.box == Link::Downlink ? r.dlChan : r.ulChan;
                const auto looked = LookupTyped(band, r.box, ChannelText(*chan), why);
                if (!looked || looked->dlChan != r.dlChan || looked->ulChan != r.ulChan ||
                    looked->dlHz != r.dlHz || looked->ulHz != r.ulHz ||
                    looked->rasterCount != r.rasterCount) {
                    ADD_FAILURE() << "calc differs from dump at " << *chan;
                }
                const std::int64_t hz = r.box == Link::Downlink ? *r.dlHz : *r.ulHz;
                bool found = false;
                for (const Found& f : FindRows(hz, hz)) {
                    found = found || (f.row.band == &band && f.row.box == r.box &&
                                      f.link == band.RowLink(r.box) && f.row.dlChan == r.dlChan &&
                                      f.row.ulChan == r.ulChan);
                }
                if (!found) {
                    ADD_FAILURE() << "not found at " << ExactMhzText(hz);
                }
            }
        });
        EXPECT_GT(inBand, 0u);
    }
    EXPECT_GT(rows, 700'000u);
    EXPECT_GT(sampled, 176u);
}

// The carrier-level tables as generated: every row of each file, and the
// values the carrier arithmetic starts from.
TEST(TgppCarrierTables, EveryRowWithItsValues) {
    EXPECT_EQ(NrBandwidthRows().size(), 185u);
    EXPECT_EQ(NrTransmissionRows().size(), 57u);
    EXPECT_EQ(EutraBandwidthRows().size(), 74u);
    EXPECT_EQ(EutraTransmissionRows().size(), 6u);
    EXPECT_EQ(Coreset0Rows().size(), 181u);

    const auto nr = [](std::string_view band, int scs) -> const NrBandwidthRow* {
        for (const NrBandwidthRow& r : NrBandwidthRows()) {
            if (r.band == band && r.scsKhz == scs) {
                return &r;
            }
        }
        return nullptr;
    };
    const NrBandwidthRow* n78 = nr("n78", 30);
    ASSERT_NE(n78, nullptr);
    EXPECT_EQ(std::vector<std::int32_t>(n78->bandwidthsKhz.begin(), n78->bandwidthsKhz.end()),
              (std::vector<std::int32_t>{10000, 15000, 20000, 25000, 30000, 40000, 50000, 60000,
                                         70000, 80000, 90000, 100000}));
    EXPECT_EQ(n78->singleSourceKhz.size(), 3u);
    // 5 MHz at 15 kHz is gone from n78: only one source listed it.
    EXPECT_EQ(nr("n78", 15)->bandwidthsKhz.front(), 10000);
    const NrBandwidthRow* n68 = nr("n68", 0);  // no source gives its bandwidths
    ASSERT_NE(n68, nullptr);
    EXPECT_TRUE(n68->bandwidthsKhz.empty());

    bool found = false;
    for (const NrTransmissionRow& r : NrTransmissionRows()) {
        if (!r.fr2 && r.scsKhz == 30 && r.bwKhz == 100'000) {
            found = true;
            EXPECT_EQ(r.nRb, 273);
            EXPECT_EQ(r.minGuardHz, 845'000);
        }
        // GB = (BW - 12 N_RB SCS) / 2 - SCS / 2, every row to the hertz.
        if (r.nRb > 0) {
            EXPECT_EQ(2 * r.minGuardHz, std::int64_t{r.bwKhz} * 1000 -
                                            std::int64_t{12} * r.nRb * r.scsKhz * 1000 -
                                            std::int64_t{r.scsKhz} * 1000)
                << r.scsKhz << " kHz, " << r.bwKhz << " kHz";
        }
    }
    EXPECT_TRUE(found);

    for (const EutraBandwidthRow& r : EutraBandwidthRows()) {
        if (r.band == 3) {
            for (const Listed l : r.listed) {
                EXPECT_EQ(l, Listed::Yes);
            }
        }
        if (r.band == 43) {  // no source covers it: unknown, not unsupported
            EXPECT_EQ(r.sourceCount, 0);
            for (const Listed l : r.listed) {
                EXPECT_EQ(l, Listed::Unknown);
            }
        }
    }
    EXPECT_EQ(EutraTransmissionRows().back().bwKhz, 20'000);
    EXPECT_EQ(EutraTransmissionRows().back().nRb, 100);

    const Coreset0Row& first =
        *std::find_if(Coreset0Rows().begin(), Coreset0Rows().end(),
                      [](const Coreset0Row& r) { return r.table == "13-1" && r.index == 1; });
    EXPECT_EQ(first.table, "13-1");
    EXPECT_EQ(first.index, 1);
    EXPECT_EQ(first.nRb, 24);
    EXPECT_EQ(first.nSymb, 2);
    EXPECT_EQ(first.offsetRb, 2);
}

}  // namespace
}  // namespace tessmark::tgpp
