// SPDX-License-Identifier: GPL-3.0-or-later
// The interference check: worked values of harmonics and intermodulation on
// the band tables, products that only touch a band, the interval arithmetic
// against brute force over sampled frequencies, and transmitters that are
// not valid.
#include "engine/interference/interference.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace tessmark::interference {
namespace {

// A transmitter as the command line writes it, split and read.
Result<Transmitter> ReadWritten(std::string_view written, Side side) {
    const auto fields = SplitWritten(written);
    if (!fields) {
        return fields.refusal();
    }
    return ReadTransmitter(*fields, side);
}

std::vector<Transmitter> Read(const std::vector<std::string>& given, Side side = Side::Ue) {
    std::vector<Transmitter> out;
    for (const std::string& g : given) {
        auto t = ReadWritten(g, side);
        EXPECT_TRUE(t) << g << ": " << (t ? "" : t.refusal().message);
        if (t) {
            out.push_back(*t);
        }
    }
    return out;
}

struct Expected {
    const char* product;
    const char* band;
    Link link;
    std::int64_t overlapKhz;
    bool own = false;
};

TEST(Interference, TheWorkedValuesHoldAmongTheHits) {
    struct Case {
        std::vector<std::string> tx;
        std::vector<Expected> hits;
    };
    std::vector<Expected> b17;
    for (const char* band : {"E-UTRA Band 1", "E-UTRA Band 4", "E-UTRA Band 10", "E-UTRA Band 65",
                             "E-UTRA Band 66", "UTRA Band I", "UTRA Band IV", "UTRA Band X",
                             "NR Band n1", "NR Band n65", "NR Band n66"}) {
        b17.push_back({"3*f1", band, Link::Downlink, 30'000});
    }
    const Case cases[] = {
        {{"B17:23790:10"}, b17},
        {{"B3:19575:20"},
         {{"2*f1", "NR Band n77", Link::Tdd, 40'000},
          {"2*f1", "NR Band n78", Link::Tdd, 40'000},
          {"2*f1", "E-UTRA Band 42", Link::Tdd, 40'000},
          {"2*f1", "E-UTRA Band 22", Link::Downlink, 5'000},
          {"2*f1", "UTRA Band XXII", Link::Downlink, 5'000}}},
        {{"B3:19575:20", "3550:100"},
         {{"f2-f1", "E-UTRA Band 3", Link::Downlink, 20'000, true},
          {"f2-f1", "E-UTRA Band 3", Link::Downlink, 57'500},
          {"f2-f1", "E-UTRA Band 9", Link::Downlink, 17'600},
          {"f2-f1", "E-UTRA Band 35", Link::Tdd, 12'500},
          {"f2-f1", "E-UTRA Band 111", Link::Downlink, 10'000},
          {"f2-f1", "UTRA Band III", Link::Downlink, 57'500},
          {"f2-f1", "UTRA Band IX", Link::Downlink, 17'600},
          {"f2-f1", "NR Band n3", Link::Downlink, 57'500}}},
    };
    for (const Case& c : cases) {
        const auto tx = Read(c.tx);
        const auto products = Products(tx, 5, 5);
        const auto hits = Hits(tx, products, Check{});
        for (const Expected& e : c.hits) {
            const bool found = std::any_of(hits.begin(), hits.end(), [&](const Hit& h) {
                return h.product->name == e.product && h.victimBand == e.band &&
                       h.victimLink == e.link && h.overlapHz == e.overlapKhz * 1000 &&
                       h.own == e.own;
            });
            EXPECT_TRUE(found) << c.tx[0] << ": " << e.product << " in " << e.band
                               << (e.own ? " (own)" : "");
        }
    }
    // The f2-f1 range itself, and the own receiver standing first.
    const auto tx = Read({"B3:19575:20", "3550:100"});
    const auto products = Products(tx, 5, 5);
    const auto hits = Hits(tx, products, Check{});
    ASSERT_FALSE(hits.empty());
    const auto firstBand =
        std::find_if(hits.begin(), hits.end(), [](const Hit& h) { return !h.own; });
    EXPECT_TRUE(std::all_of(firstBand, hits.end(), [](const Hit& h) { return !h.own; }));
    const auto own = std::find_if(hits.begin(), firstBand,
                                  [](const Hit& h) { return h.product->name == "f2-f1"; });
    ASSERT_NE(own, firstBand);
    EXPECT_EQ(own->product->lowHz, 1'742'500'000);
    EXPECT_EQ(own->product->highHz, 1'862'500'000);
    EXPECT_EQ(own->victimLowHz, 1'832'500'000);
    EXPECT_EQ(own->victimHighHz, 1'852'500'000);
}

TEST(Interference, AProductThatOnlyTouchesABandIsNoHit) {
    // 1045 to 1055 MHz: its second harmonic, 2090 to 2110 MHz, ends where
    // Band 1 and its kin begin; its third, 3135 to 3165 MHz, meets no band.
    const auto tx = Read({"1050:10"});
    const auto products = Products(tx, 3, 1);
    EXPECT_TRUE(Hits(tx, products, Check{}).empty());
    // One kHz more and Band 1 is hit by 2 kHz.
    const auto wider = Read({"1050.001:10"});
    const auto more = Products(wider, 2, 1);
    Check band1;
    band1.victim = tgpp::FindBand("B1");
    const auto hits = Hits(wider, more, band1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].overlapHz, 2'000);
    // --own: a TDD carrier receives on itself; a bare frequency has no
    // receiver of its own.
    Check own;
    own.ownOnly = true;
    const auto tdd = Read({"n78:636666:100", "3550:100"});
    const auto ownHits = Hits(tdd, Products(tdd, 5, 5), own);
    ASSERT_FALSE(ownHits.empty());
    for (const Hit& h : ownHits) {
        EXPECT_EQ(h.victimBand, "NR Band n78");
        EXPECT_EQ(h.victimLink, Link::Tdd);
        EXPECT_EQ(h.victimLowHz, tdd[0].lowHz);
        EXPECT_EQ(h.victimHighHz, tdd[0].highHz);
    }
}

// A product's coefficients from its name: "2*f1-f3" -> {2, 0, -1}.
std::vector<int> Coefficients(const std::string& name, std::size_t carriers) {
    std::vector<int> c(carriers, 0);
    int sign = 1;
    std::size_t i = 0;
    while (i < name.size()) {
        if (name[i] == '+' || name[i] == '-') {
            sign = name[i] == '+' ? 1 : -1;
            ++i;
        }
        int k = 1;
        if (std::isdigit(static_cast<unsigned char>(name[i]))) {
            k = 0;
            while (std::isdigit(static_cast<unsigned char>(name[i]))) {
                k = k * 10 + (name[i++] - '0');
            }
            ++i;  // '*'
        }
        ++i;  // 'f'
        std::size_t f = 0;
        while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) {
            f = f * 10 + static_cast<std::size_t>(name[i++] - '0');
        }
        c.at(f - 1) += sign * k;
    }
    return c;
}

TEST(Interference, RangesAgreeWithBruteForceOverSampledFrequencies) {
    std::mt19937 rng(20261224);
    for (int round = 0; round < 60; ++round) {
        const std::size_t n = 1 + rng() % 4;
        std::vector<Transmitter> tx(n);
        for (Transmitter& t : tx) {
            // Spans that overlap now and then, so differences cross 0 Hz.
            t.centerHz = 700'000'000 + static_cast<std::int64_t>(rng() % 3000) * 1'000'000 / 3;
            t.bwHz = static_cast<std::int64_t>(1 + rng() % 100) * 200'000;
            t.lowHz = t.centerHz - t.bwHz / 2;
            t.highHz = t.centerHz + t.bwHz / 2;
        }
        if (round % 5 == 0 && n >= 2) {
            tx[1] = tx[0];  // two carriers on one span: f2-f1 reaches 0
        }
        const int harmonics = 1 + static_cast<int>(rng() % 5);
        const int order = 1 + static_cast<int>(rng() % 5);
        const auto products = Products(tx, harmonics, order);
        std::set<std::vector<int>> seen;
        for (const Product& p : products) {
            const std::vector<int> k = Coefficients(p.name, n);
            int total = 0;
            for (const int c : k) {
                total += std::abs(c);
            }
            EXPECT_EQ(total, p.order) << p.name;
            EXPECT_TRUE(seen.insert(k).second) << "twice: " << p.name;
            // Written the way round that makes the centre positive.
            std::int64_t centre = 0;
            for (std::size_t i = 0; i < n; ++i) {
                centre += k[i] * (tx[i].lowHz + tx[i].highHz);
            }
            EXPECT_GE(centre, 0) << p.name;
            // Samples inside each span, its edges among them: every value
            // lies in the range, and the range's ends are reached.
            std::int64_t low = INT64_MAX, high = INT64_MIN;
            bool negative = false, positive = false;
            std::vector<std::size_t> at(n, 0);
            const int steps = 4;
            const std::size_t combos = static_cast<std::size_t>(std::pow(steps + 1, n));
            for (std::size_t combo = 0; combo < combos; ++combo) {
                std::size_t rest = combo;
                std::int64_t value = 0;
                for (std::size_t i = 0; i < n; ++i) {
                    const auto s = static_cast<std::int64_t>(rest % (steps + 1));
                    rest /= steps + 1;
                    value += k[i] * (tx[i].lowHz + (tx[i].highHz - tx[i].lowHz) * s / steps);
                }
                negative = negative || value < 0;
                positive = positive || value > 0;
                const std::int64_t folded = std::abs(value);
                EXPECT_GE(folded, p.lowHz) << p.name;
                EXPECT_LE(folded, p.highHz) << p.name;
                low = std::min(low, folded);
                high = std::max(high, folded);
            }
            EXPECT_EQ(high, p.highHz) << p.name;
            // A range across 0 Hz folds to start at 0, which the carriers
            // reach between samples of both signs.
            if (negative && positive) {
                EXPECT_EQ(p.lowHz, 0) << p.name;
            } else {
                EXPECT_EQ(low, p.lowHz) << p.name;
            }
        }
        // Every harmonic, every pair product and every product of three, once.
        std::size_t want = n * static_cast<std::size_t>(std::max(0, harmonics - 1));
        const std::size_t pairs = n * (n - 1) / 2;
        for (int t = 2; t <= order; ++t) {
            want += pairs * 2 * static_cast<std::size_t>(t - 1);
        }
        // Every a fi ± b fj ± c fk of each three (the first sign +): four
        // sign patterns for each of the C(t - 1, 2) ways to write t.
        const std::size_t threes = n * (n - 1) * (n - 2) / 6;
        for (int t = 3; t <= order; ++t) {
            want += threes * 4 * static_cast<std::size_t>((t - 1) * (t - 2) / 2);
        }
        EXPECT_EQ(products.size(), want) << n << " carriers, H " << harmonics << ", N " << order;
    }
}

TEST(Interference, TransmittersAreReadOnTheirSidesTransmittingLink) {
    struct Case {
        const char* given;
        Side side;
        Link link;
        std::int64_t channel;
        std::int64_t centerKhz, bwKhz;
        std::optional<std::int64_t> ownKhz;
    };
    const Case cases[] = {
        {"B3:19575:20", Side::Ue, Link::Uplink, 19575, 1'747'500, 20'000, 1'842'500},
        // A downlink EARFCN names the uplink carrier it pairs with.
        {"B3:1575:20", Side::Ue, Link::Uplink, 19575, 1'747'500, 20'000, 1'842'500},
        {"B3:19575:20", Side::Bs, Link::Downlink, 1575, 1'842'500, 20'000, 1'747'500},
        {"n78:636666:100", Side::Ue, Link::Tdd, 636666, 3'549'990, 100'000, std::nullopt},
        {"n3:349500:20", Side::Ue, Link::Uplink, 349500, 1'747'500, 20'000, 1'842'500},
        {"UTRA Band I:9750", Side::Ue, Link::Uplink, 9750, 1'950'000, 5'000, 2'140'000},
        // Classic carriers take their system's width.
        {"P-GSM 900:1", Side::Ue, Link::Uplink, 1, 890'200, 200, 935'200},
        {"Cell 800:1", Side::Ue, Link::Uplink, 1, 825'030, 1'250, 870'030},
        {"LTE Band 3:1575:20", Side::Ue, Link::Uplink, 19575, 1'747'500, 20'000, 1'842'500},
        {"1747.5:20", Side::Ue, Link::Uplink, -1, 1'747'500, 20'000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const auto t = ReadWritten(c.given, c.side);
        ASSERT_TRUE(t) << t.refusal().message;
        if (c.channel >= 0) {
            EXPECT_EQ(t->link, c.link);
            EXPECT_EQ(t->channel, c.channel);
        } else {
            EXPECT_FALSE(t->link);
        }
        EXPECT_EQ(t->centerHz, c.centerKhz * 1000);
        EXPECT_EQ(t->highHz - t->lowHz, c.bwKhz * 1000);
        EXPECT_EQ(t->ownCenterHz, c.ownKhz ? std::optional(*c.ownKhz * 1000) : std::nullopt);
    }
    // UARFCN 3150 is both a downlink and an uplink number of UTRA Band X:
    // the phone side reads it as the uplink one, 1765 MHz.
    const auto x = ReadWritten("UTRA Band X:3150", Side::Ue);
    ASSERT_TRUE(x) << x.refusal().message;
    EXPECT_EQ(x->link, Link::Uplink);
    EXPECT_EQ(x->centerHz, 1'765'000'000);
    const auto xBs = ReadWritten("UTRA Band X:3150", Side::Bs);
    ASSERT_TRUE(xBs) << xBs.refusal().message;
    EXPECT_EQ(xBs->centerHz, 2'120'000'000);  // and the base station as the downlink one
}

TEST(Interference, TransmittersThatAreNotValidSayWhy) {
    struct Case {
        const char* given;
        const char* why;
        Input part;  // the field to change
    };
    const Case cases[] = {
        {"B3", "BAND:CHANNEL[:BW_MHZ] or MHZ:BW_MHZ", Input::Transmitter},
        {"B3:1575:20:4", "BAND:CHANNEL[:BW_MHZ] or MHZ:BW_MHZ", Input::Transmitter},
        {"Band 99:1:5", "unknown band \"Band 99\"", Input::Band},
        {"B3:x:20", "is not a number", Input::Centre},
        {"B3:5000:20", "is no uplink channel of E-UTRA Band 3", Input::Centre},
        {"B29:9700:10", "downlink-only band", Input::Band},
        {"B66:67200:5", "has no paired channel that transmits", Input::Centre},
        {"B3:19575", "E-UTRA Band 3 needs a channel bandwidth", Input::Bandwidth},
        {"B3:19575:7", "7 MHz is no E-UTRA channel bandwidth", Input::Bandwidth},
        {"n78:636666:35", "35 MHz is listed at no SCS in n78", Input::Bandwidth},
        {"B3:19575:0", "is not above 0", Input::Bandwidth},
        {"1747.5:-5", "the bandwidth \"-5\" is negative", Input::Bandwidth},
        // One precision rule: whole hertz and whole kHz, never rounded.
        {"1000.0000001:1", "\"1000.0000001\" is not a whole number of hertz", Input::Centre},
        {"1000:0.0001", "\"0.0001\" is not a whole number of kHz", Input::Bandwidth},
        {"0:5", "the frequency \"0\" is not above 0", Input::Centre},
        {"B3:19201:20", "leaves E-UTRA Band 3", Input::Centre},
        {"UTRA Band I:9750:10", "a UTRA carrier is 5 MHz wide", Input::Bandwidth},
        {"LTE Band 3:1575", "LTE Band 3 needs a bandwidth", Input::Bandwidth},
        {"LTE Band 3:1575:7", "7 MHz is no LTE bandwidth", Input::Bandwidth},
        {"P-GSM 900:5000", "channel 5000 is no channel of P-GSM 900", Input::Centre},
        {"B3:19575:abc", "not a number of MHz", Input::Bandwidth},
    };
    for (const auto& [given, why, part] : cases) {
        const auto t = ReadWritten(given, Side::Ue);
        ASSERT_FALSE(t) << given;
        const Refusal& error = t.refusal();
        EXPECT_NE(error.message.find(why), std::string::npos) << given << ": " << error.message;
        EXPECT_EQ(error.input, part) << given;
    }
    // A window's fields are read with its locale's separator (or a point).
    const auto comma = ReadTransmitter({"", "1000,5", "1,4", ","}, Side::Ue);
    ASSERT_TRUE(comma) << comma.refusal().message;
    EXPECT_EQ(comma->centerHz, 1'000'500'000);
    EXPECT_EQ(comma->bwHz, 1'400'000);
    const auto noBand = ReadTransmitter({"", "", "5", "."}, Side::Ue);
    ASSERT_FALSE(noBand);
    EXPECT_EQ(noBand.refusal().input, Input::Band);
    // An SUL band sends only on the phone side.
    EXPECT_TRUE(ReadWritten("n80:349500:20", Side::Ue));
    const auto bs = ReadWritten("n80:349500:20", Side::Bs);
    ASSERT_FALSE(bs);
    EXPECT_NE(bs.refusal().message.find("uplink-only band"), std::string::npos);
}

}  // namespace
}  // namespace tessmark::interference

namespace tessmark::interference {
namespace {

// Products of three transmitters of every order up to N, named in the
// transmitters' order: f1+f2+f3 of the README's three lands in n96.
TEST(Interference, ProductsOfThreeTransmittersOfEveryOrder) {
    const auto tx = Read({"B17:23790:10", "B3:19575:20", "3550:100"});
    const auto products = Products(tx, 2, 4);
    const auto named = [&](const std::string& name) {
        return std::find_if(products.begin(), products.end(),
                            [&](const Product& p) { return p.name == name; });
    };
    struct Case {
        const char* name;
        int order;
    } const cases[] = {{"f1+f2+f3", 3}, {"2*f1-f2+f3", 4}, {"f2+f3-f1", 3},
                       {"f3-f1-f2", 3}, {"f1-f2+f3", 3},   {"f1+2*f2+f3", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = named(c.name);
        ASSERT_NE(p, products.end());
        EXPECT_EQ(p->order, c.order);
    }
    EXPECT_EQ(named("2*f1+f2+2*f3"), products.end());  // order 5, beyond N
    EXPECT_EQ(named("f1+f2-f3"), products.end());      // its centre is negative: f3-f1-f2
    Check n96;
    n96.victim = tgpp::FindBand("n96");
    const auto hits = Hits(tx, products, n96);
    EXPECT_TRUE(std::any_of(hits.begin(), hits.end(),
                            [](const Hit& h) { return h.product->name == "f1+f2+f3"; }));
}

}  // namespace
}  // namespace tessmark::interference

namespace tessmark::interference {
namespace {

// One span given twice, however it is written, would double every product:
// the check refuses the second and names the first.
TEST(Interference, TheSameCarrierTwiceIsRefused) {
    struct Case {
        std::vector<TransmitterFields> given;
        const char* why;  // empty: answered
    } const cases[] = {
        {{{"B3", "19575", "20"}, {"B3", "19575", "20"}}, "\"B3:19575:20\" is f1 again"},
        {{{"B3", "19575", "20"}, {"", "1747.5", "20"}}, "\"1747.5:20\" is f1 again"},
        {{{"n78", "636666", "100"}, {"B3", "19575", "20"}, {"NR Band n78", "636666", "100"}},
         "is f1 again"},
        {{{"B3", "19575", "20"}, {"B3", "19575", "10"}}, ""},  // a narrower one is another
    };
    for (const Case& c : cases) {
        const Answer a = Ask(c.given, Check{});
        if (std::string(c.why).empty()) {
            EXPECT_FALSE(a.refusal) << a.refusal->message;
            continue;
        }
        ASSERT_TRUE(a.refusal);
        EXPECT_NE(a.refusal->message.find(c.why), std::string::npos) << a.refusal->message;
        EXPECT_EQ(a.refusal->input, Input::Transmitter);
        EXPECT_EQ(a.errorAt, c.given.size() - 1);
        EXPECT_TRUE(a.transmitters.empty());
    }
}

}  // namespace
}  // namespace tessmark::interference
