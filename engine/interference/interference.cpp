// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/interference/interference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "engine/classic/catalogue.h"
#include "engine/classic/query.h"
#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "engine/common/raster_math.h"
#include "engine/tgpp/tgpp_carrier.h"
#include "engine/tgpp/tgpp_rows.h"

namespace tessmark::interference {

namespace {

// [lo, hi] folded at 0 Hz.
std::pair<std::int64_t, std::int64_t> Folded(std::int64_t lo, std::int64_t hi) {
    // A range at or above 0 Hz stands as it is, one at or below it is mirrored with its ends
    // swapped, and one that spans 0 Hz runs from 0 to its farther end: [-3, 5] becomes [0, 5] and
    // [-8, 5] becomes [0, 8]. With lo <= hi given, neither end of the result is negative.
    if (lo >= 0) {
        return {lo, hi};
    }
    if (hi <= 0) {
        return {-hi, -lo};
    }
    return {0, std::max(-lo, hi)};
}

// A coefficient of 1 is left out and the zero-based index is written from 1, so (1, 0) gives "f1"
// and (2, 1) gives "2*f2". The number after the f is the transmitter's place in the vector, the
// same one Ask names when it refuses a repeated carrier.
std::string Term(int coefficient, std::size_t index) {
    return (coefficient == 1 ? "" : std::to_string(coefficient) + "*") + "f" +
           std::to_string(index + 1);
}

// m0 f_at0 + s1 m1 f_at1 + s2 m2 f_at2, oriented to a positive centre and
// folded. Its name lists the terms in the transmitters' order ("2*f1-f2+f3")
// unless the first is negative, when the positive terms come first, as in
// the pairs' "f2-f1" ("f2+f3-f1").
Product TripleProduct(const std::vector<Transmitter>& c, const std::size_t (&at)[3],
                      const int (&m)[3], std::array<int, 3> sign, int total) {
    // Twice the centre, since a span's low plus high is twice its middle: the sign can be decided
    // without a halving that might round.
    std::int64_t centre2 = 0;
    for (int t = 0; t < 3; ++t) {
        centre2 += sign[t] * m[t] * (c[at[t]].lowHz + c[at[t]].highHz);
    }
    // Turning all three signs gives the negative of the product, which is the same frequency. A
    // centre of exactly 0 keeps the signs it came with.
    if (centre2 < 0) {
        for (int& s : sign) {
            s = -s;
        }
    }
    // A term with a minus gives its high edge to the low end and its low edge to the high end,
    // which keeps lo <= hi. Take f1 [10, 12], f2 [20, 22], f3 [5, 6] and f1-f2+f3: the doubled
    // centre is 22 - 42 + 11 = -9, so the signs turn, lo is -12 + 20 - 6 = 2 and hi is -10 + 22 -
    // 5 = 7.
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    for (int t = 0; t < 3; ++t) {
        const Transmitter& x = c[at[t]];
        lo += sign[t] > 0 ? m[t] * x.lowHz : -m[t] * x.highHz;
        hi += sign[t] > 0 ? m[t] * x.highHz : -m[t] * x.lowHz;
    }
    std::string name;
    // The term that finds the name empty gets no plus, so the calls must come in the order the
    // terms are to be read.
    const auto append = [&](int t) {
        name += (name.empty() ? (sign[t] < 0 ? "-" : "") : (sign[t] < 0 ? "-" : "+")) +
                Term(m[t], at[t]);
    };
    // Products passes a first sign of +, so a minus here means the signs were turned above.
    if (sign[0] > 0) {
        for (int t = 0; t < 3; ++t) {
            append(t);
        }
    } else {
        // Plus terms go in on the first pass and minus terms on the second, each pass in the
        // transmitters' order: the turned f1-f2+f3 is written "f2-f1-f3".
        for (const int want : {1, -1}) {
            for (int t = 0; t < 3; ++t) {
                if (sign[t] == want) {
                    append(t);
                }
            }
        }
    }
    // Folding comes last because a range with a positive centre may still reach below 0 Hz, as
    // [-2, 7] does, which becomes [0, 7].
    const auto [flo, fhi] = Folded(lo, hi);
    return {name, total, flo, fhi};
}

}  // namespace

// Two carriers with harmonics 5 and order 3 give 14 products: four harmonics each, then a sum and
// a difference for each of the splits 1+1, 1+2 and 2+1. A single carrier gives harmonics alone.
// Ranges that coincide are kept as separate products under their own names.
std::vector<Product> Products(const std::vector<Transmitter>& c, int harmonics, int order) {
    std::vector<Product> out;
    for (std::size_t i = 0; i < c.size(); ++i) {
        // Both edges are multiplied, so the range widens with the harmonic: a 10 MHz carrier has a
        // third harmonic 30 MHz wide. A limit below 2 adds nothing.
        for (int k = 2; k <= harmonics; ++k) {
            out.push_back({Term(k, i), k, k * c[i].lowHz, k * c[i].highHz});
        }
    }
    for (std::size_t i = 0; i < c.size(); ++i) {
        // Starting j after i takes each pair once and never pairs a carrier with itself.
        for (std::size_t j = i + 1; j < c.size(); ++j) {
            for (int total = 2; total <= order; ++total) {
                // Both coefficients stay at 1 or more, so a multiple of one carrier alone comes
                // from the harmonics loop and not from here.
                for (int m = 1; m < total; ++m) {
                    const int n = total - m;
                    out.push_back({Term(m, i) + "+" + Term(n, j), total,
                                   m * c[i].lowHz + n * c[j].lowHz,
                                   m * c[i].highHz + n * c[j].highHz});
                    // m fi - n fj, written the way round its centre is
                    // positive, folded where it spans 0 Hz.
                    const std::int64_t centre2 =
                        m * (c[i].lowHz + c[i].highHz) - n * (c[j].lowHz + c[j].highHz);
                    // The difference is lowest with fi at its low edge and fj at its high edge,
                    // and highest the other way round.
                    std::int64_t lo = m * c[i].lowHz - n * c[j].highHz;
                    std::int64_t hi = m * c[i].highHz - n * c[j].lowHz;
                    std::string name = Term(m, i) + "-" + Term(n, j);
                    if (centre2 < 0) {
                        // Negating a range swaps its ends, [-7, -2] becoming [2, 7]. The pair is
                        // built from the old values before tie assigns either, so lo is not
                        // overwritten before hi is taken from it. The name is turned along with
                        // the range.
                        std::tie(lo, hi) = std::pair(-hi, -lo);
                        name = Term(n, j) + "-" + Term(m, i);
                    }
                    const auto [flo, fhi] = Folded(lo, hi);
                    out.push_back({name, total, flo, fhi});
                }
            }
        }
    }
    // Every a fi ± b fj ± c fk of three transmitters, a, b, c >= 1 and
    // a + b + c up to the order: the product of order a + b + c. A product
    // and its negative are one frequency, so the first sign is +; the range
    // is written the way round its centre is positive, folded at 0 Hz.
    for (std::size_t i = 0; i < c.size(); ++i) {
        // With i < j < k each set of three is visited once, and fewer than three carriers leave
        // these loops empty.
        for (std::size_t j = i + 1; j < c.size(); ++j) {
            for (std::size_t k = j + 1; k < c.size(); ++k) {
                const std::size_t at[3] = {i, j, k};
                for (int total = 3; total <= order; ++total) {
                    // The bounds on a and b leave at least 1 for the third coefficient. A total of
                    // 5 has six splits, (1,1,3), (1,2,2), (1,3,1), (2,1,2), (2,2,1) and (3,1,1),
                    // which with four sign patterns make 24 products per triple.
                    for (int a = 1; a <= total - 2; ++a) {
                        for (int b = 1; a + b <= total - 1; ++b) {
                            const int m[3] = {a, b, total - a - b};
                            // At 16 carriers and order 9 this runs for 560 triples with 84 splits
                            // and four sign patterns, 188,160 products, and Hits lays every one of
                            // them over each receiver. Raising either limit costs accordingly.
                            for (const auto& sign : {std::array{1, 1, 1}, std::array{1, 1, -1},
                                                     std::array{1, -1, 1}, std::array{1, -1, -1}}) {
                                out.push_back(TripleProduct(c, at, m, sign, total));
                            }
                        }
                    }
                }
            }
        }
    }
    return out;
}

// Collects the receivers first, then compares each with every product. The hits keep pointers to
// the elements of the products passed in, so that vector must outlive them and must not grow,
// shrink or be reordered afterwards.
std::vector<Hit> Hits(const std::vector<Transmitter>& carriers,
                      const std::vector<Product>& products, const Check& check) {
    // A span somebody listens on. The meaning of order depends on own: the transmitter's index
    // when own is true, the band's index in the table otherwise. The two must be read together to
    // tell receivers apart.
    struct Receiver {
        std::string_view band;
        Link link;
        std::int64_t lowHz, highHz;
        bool own;
        int order;
    };
    std::vector<Receiver> receivers;
    for (std::size_t i = 0; i < carriers.size(); ++i) {
        const Transmitter& t = carriers[i];
        // The victim is matched by the address of its table entry. Once one is chosen, a
        // transmitter that has no such entry, a bare frequency for one, adds no own receiver.
        const bool sameBand = check.victim == nullptr || t.band.tgpp == check.victim;
        // A paired carrier is heard on the link opposite to the one sent on, at the transmitter's
        // own bandwidth. A transmitter with neither a paired centre nor a TDD link falls through
        // both branches and has no own receiver.
        if (t.ownCenterHz && sameBand) {
            receivers.push_back({t.band.Name(),
                                 check.side == Side::Ue ? Link::Downlink : Link::Uplink,
                                 t.OwnLowHz(), t.OwnHighHz(), true, static_cast<int>(i)});
        } else if (t.link == Link::Tdd && sameBand) {
            // A TDD transmitter receives on its own carrier.
            receivers.push_back(
                {t.band.Name(), Link::Tdd, t.lowHz, t.highHz, true, static_cast<int>(i)});
        }
    }
    if (!check.ownOnly) {
        const auto& bands = tgpp::Bands();
        // The index is needed as well as the band, since it becomes the sort key that keeps the
        // table's order.
        for (std::size_t b = 0; b < bands.size(); ++b) {
            const tgpp::Band& band = bands[b];
            if (check.victim != nullptr && &band != check.victim) {
                continue;
            }
            // A link the band does not have is passed over here, so the cases below need not test
            // for it.
            const auto add = [&](Link link, const tgpp::LinkPlan& plan) {
                if (plan.present) {
                    receivers.push_back(
                        {band.name, link, plan.lowHz, plan.highHz, false, static_cast<int>(b)});
                }
            };
            // Each case adds the link the checked side listens on, at most one per band.
            // ReceiverCount relies on that: two receivers under one band index would be counted as
            // one.
            switch (band.duplex) {
                case tgpp::Duplex::Tdd:
                    // Both sides of a TDD band share one range, so the side is not asked and the
                    // downlink plan stands for both.
                    add(Link::Tdd, band.dl);
                    break;
                case tgpp::Duplex::Fdd:
                    check.side == Side::Ue ? add(Link::Downlink, band.dl)
                                           : add(Link::Uplink, band.ul);
                    break;
                case tgpp::Duplex::Sdl:
                    // A downlink-only band has a receiver in the phone alone; a base-station check
                    // skips it.
                    if (check.side == Side::Ue) {
                        add(Link::Downlink, band.dl);
                    }
                    break;
                case tgpp::Duplex::Sul:
                    // An uplink-only band is heard by the base station alone, the mirror of the
                    // case above.
                    if (check.side == Side::Bs) {
                        add(Link::Uplink, band.ul);
                    }
                    break;
            }
        }
    }
    std::vector<Hit> hits;
    for (const Receiver& r : receivers) {
        for (const Product& p : products) {
            // The length both ranges share. A product at 1800 to 1830 MHz over a receiver at 1805
            // to 1880 MHz gives 1830 - 1805 = 25 MHz. Ranges that only touch give 0 and ranges
            // apart give a negative number, and neither is a hit.
            const std::int64_t overlap = std::min(p.highHz, r.highHz) - std::max(p.lowHz, r.lowHz);
            if (overlap > 0) {
                hits.push_back({&p, r.band, r.link, r.own, r.lowHz, r.highHz, overlap, r.order});
            }
        }
    }
    // The flag is negated because false sorts before true, which puts own receivers first. Own and
    // order lead the key so that the hits of one receiver end up side by side, as ReceiverCount
    // needs.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return std::tuple(!a.own, a.order, a.product->lowHz, a.product->highHz, a.product->name) <
               std::tuple(!b.own, b.order, b.product->lowHz, b.product->highHz, b.product->name);
    });
    return hits;
}

// Counts the places where a new run of hits begins, so it is right only for hits in the order Hits
// returns. Own is compared as well as order because both kinds number from 0: own 0, own 0, band
// 0, band 3 make three receivers. No hits give 0.
std::size_t ReceiverCount(const std::vector<Hit>& hits) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        count += i == 0 || hits[i].own != hits[i - 1].own || hits[i].order != hits[i - 1].order;
    }
    return count;
}

// Both edges must agree to the hertz. Two carriers on one centre with different widths are
// different, and so are spans that merely overlap.
bool SameCarrier(const Transmitter& a, const Transmitter& b) {
    return a.lowHz == b.lowHz && a.highHz == b.highHz;
}

// Runs the whole check and stops at the first refusal. An answer with a refusal holds no
// transmitters, products or hits, so the caller should look at the refusal before reading empty
// hits as a clear result.
Answer Ask(const std::vector<TransmitterFields>& given, const Check& check) {
    Answer a;
    // The count is tested before anything is read, as it is the list and not one entry that is
    // refused; errorAt stays 0 here and points at no culprit.
    if (given.size() > kMaxTransmitters) {
        a.refusal = Refusal{Input::Transmitter,
                            "at most " + std::to_string(kMaxTransmitters) + " transmitters, not " +
                                std::to_string(given.size()),
                            true};
        return a;
    }
    for (std::size_t i = 0; i < given.size(); ++i) {
        auto t = ReadTransmitter(given[i], check.side);
        if (!t) {
            Refusal why = t.refusal();
            // The reader's reason is kept and prefixed with the transmitter as written, so the
            // message tells which entry of the list it is about.
            why.message = "transmitter " + QuotedInput(given[i].Written()) + ": " + why.message;
            a.refusal = std::move(why);
            a.errorAt = i;
            a.transmitters.clear();
            return a;
        }
        // Each new transmitter is compared with those already accepted. A failed entry ends the
        // function, so accepted ones sit at the same index as in the input and j + 1 is the number
        // the user counts.
        for (std::size_t j = 0; j < a.transmitters.size(); ++j) {
            if (SameCarrier(*t, a.transmitters[j])) {
                a.refusal =
                    Refusal{Input::Transmitter,
                            "transmitter " + QuotedInput(given[i].Written()) + " is f" +
                                std::to_string(j + 1) + " again: each product would stand twice",
                            true};
                a.errorAt = i;
                a.transmitters.clear();
                return a;
            }
        }
        a.transmitters.push_back(*std::move(t));
    }
    // The products must be in their final place before Hits takes pointers to them. Moving the
    // answer out later hands over the vector's storage, so the pointers stay good.
    a.products = Products(a.transmitters, check.harmonics, check.order);
    a.hits = Hits(a.transmitters, a.products, check);
    return a;
}

// A transmitter read from its fields: a bare frequency, a classic band's
// channel with its system's width, or a 3GPP carrier checked as the
// carrier engine checks it, on the side's transmitting link.

using classic::BandRef;
using classic::Carrier;
using classic::HasPairedChannels;
using classic::kCdma;
using classic::kGsm;
using classic::kIs136;
using classic::kLte;
using classic::kUmts;
using classic::Lookup;

namespace {

// The highest frequency a transmitter may be given at: 1 THz.
constexpr int kMaxTransmitterMhz = 1000000;

std::string Mhz(std::int64_t hz) {
    return ExactMhzText(hz);
}

// A transmitter's bare frequency, read by the one reader of numbers: whole
// hertz up to 1 THz.
constexpr DecimalField kFrequencyField =
    FrequencyField(Input::Centre, "the frequency", std::int64_t{kMaxTransmitterMhz} * 1'000'000);

Result<std::int64_t> ReadWidthHz(std::string_view text, std::string_view separator) {
    // The bandwidth is read in whole kilohertz, so any width returned is a multiple of 1,000 Hz;
    // the later division back to kilohertz loses nothing. It is widened to 64 bits before the
    // multiplication.
    const auto khz = ReadBandwidthKhz(text, separator, "the bandwidth");
    if (!khz) {
        return khz.refusal();
    }
    return std::int64_t{*khz} * kKhz;
}

// The width of a classic system's carrier.
std::optional<std::int64_t> ClassicWidthHz(std::string_view format) {
    // An empty result means the system implies no width and the user has to type one; ReadClassic
    // turns it into a refusal.
    if (format == kGsm) {
        return 200'000;
    }
    if (format == kCdma) {
        return 1'250'000;
    }
    if (format == kIs136) {
        return 30'000;
    }
    if (format == kUmts) {
        return kUtraCarrierHz;
    }
    return std::nullopt;  // LTE: the classic tables list no bandwidth per band
}

// The table is in kilohertz and the division drops any remainder, so the last test is needed:
// 1,400,500 Hz would otherwise pass as 1400 kHz.
bool IsLteWidth(std::int64_t hz) {
    return std::find(std::begin(tgpp::kEutraBandwidthsKhz), std::end(tgpp::kEutraBandwidthsKhz),
                     hz / kKhz) != std::end(tgpp::kEutraBandwidthsKhz) &&
           hz % kKhz == 0;
}

std::string SideWord(Side side) {
    return side == Side::Ue ? "the phone side" : "the base-station side";
}

// A classic band's channel: the carrier's transmitting frequency and the
// one it receives on.
std::optional<Refusal> ReadClassic(Transmitter& t, const BandRef& band, std::int64_t channel,
                                   std::optional<std::int64_t> widthHz, Side side) {
    const bool paired = HasPairedChannels(band.format);
    const Link sending = side == Side::Ue ? Link::Uplink : Link::Downlink;
    const Link other = sending == Link::Uplink ? Link::Downlink : Link::Uplink;
    // Lookup takes text, so the number already read goes back to plain digits, without the blanks
    // or form it was typed in.
    const std::string typed = std::to_string(channel);
    std::optional<Carrier> c;
    if (paired) {
        // The transmitting link is tried first, so a number found on both links is taken as the
        // one sent on. A receive channel is accepted second and leads to the same carrier through
        // its pair.
        c = Lookup(band, sending, typed);
        if (!c) {
            c = Lookup(band, other, typed);
        }
    } else {
        c = Lookup(band, Link::Downlink, typed);
    }
    if (!c) {
        return Refusal{Input::Centre, "channel " + typed + " is no channel of " + band.band};
    }
    // A typed width stands; the system's own fills in only where none was typed.
    if (!widthHz) {
        widthHz = ClassicWidthHz(band.format);
    }
    if (!widthHz) {
        return Refusal{
            Input::Bandwidth,
            band.band + " needs a bandwidth: 1.4, 3, 5, 10, 15 or 20 MHz (" + t.given + ":BW)",
            true};
    }
    if (band.format == kLte && !IsLteWidth(*widthHz)) {
        return Refusal{Input::Bandwidth,
                       Mhz(*widthHz) + " MHz is no LTE bandwidth (1.4, 3, 5, 10, 15 or 20 MHz)"};
    }
    // Equal downlink and uplink frequencies are what marks a TDD carrier here.
    const bool tdd = c->exact.dlHz == c->exact.ulHz;
    t.link = tdd ? Link::Tdd : side == Side::Ue ? Link::Uplink : Link::Downlink;
    t.centerHz = side == Side::Ue ? c->exact.ulHz : c->exact.dlHz;
    t.channel = side == Side::Ue && c->ulChan ? *c->ulChan : c->dlChan;
    // Without paired channels one number names the carrier on both links, so it replaces whatever
    // the line above picked.
    if (!paired) {
        t.channel = c->dlChan;
    }
    t.bwHz = *widthHz;
    // A TDD carrier leaves the own centre empty; Hits then takes the carrier itself as the
    // receiver through its link.
    if (!tdd) {
        t.ownCenterHz = side == Side::Ue ? c->exact.dlHz : c->exact.ulHz;
        t.ownChannel = paired ? (side == Side::Ue ? std::optional<std::int64_t>(c->dlChan)
                                                  : std::optional<std::int64_t>(c->ulChan))
                              : std::nullopt;
    }
    return std::nullopt;
}

// A 3GPP band's channel, read on the transmitting link first.
std::optional<Refusal> ReadTgpp(Transmitter& t, const tgpp::Band& band, std::int64_t channel,
                                std::optional<std::int64_t> widthHz, Side side) {
    const std::string name = band.name;
    // The two one-way bands are refused before any channel is looked up, so the message is about
    // the band and not the number.
    if (side == Side::Ue && band.duplex == tgpp::Duplex::Sdl) {
        return Refusal{Input::Band, name + " is a downlink-only band: nothing transmits there on " +
                                        SideWord(side)};
    }
    if (side == Side::Bs && band.duplex == tgpp::Duplex::Sul) {
        return Refusal{Input::Band, name + " is an uplink-only band: nothing transmits there on " +
                                        SideWord(side)};
    }
    // The range is checked ahead of the cast below, which would otherwise turn a large number into
    // a different channel.
    if (channel < 0 || channel > INT32_MAX) {
        return Refusal{Input::Centre,
                       "channel " + std::to_string(channel) + " is no channel of " + name, true};
    }
    const auto n = static_cast<std::int32_t>(channel);
    // A TDD band is looked up on its downlink for either side; the link reported becomes TDD
    // further down.
    const Link sending = band.duplex == tgpp::Duplex::Tdd ? Link::Downlink
                         : side == Side::Ue               ? Link::Uplink
                                                          : Link::Downlink;
    std::string why;
    std::optional<tgpp::Row> row = tgpp::LookupRow(band, sending, n, why);
    // Another link's number names the carrier through its pair; an NR-ARFCN
    // names a frequency, so it is read on the transmitting link alone.
    if (!row && band.duplex == tgpp::Duplex::Fdd && band.format != tgpp::Format::Nr) {
        // The reason from this second try is dropped, so that a refusal explains the transmitting
        // link's failure, which is kept in why.
        std::string otherWhy;
        const Link other = sending == Link::Uplink ? Link::Downlink : Link::Uplink;
        row = tgpp::LookupRow(band, other, n, otherWhy);
        // The number exists on the other link, but the row may have no channel to send on. That
        // gets its own message, since "no such channel" would mislead.
        const bool pairs = row && (sending == Link::Uplink ? row->ulChan : row->dlChan);
        if (row && !pairs) {
            return Refusal{Input::Centre, "channel " + std::to_string(n) + " of " + name +
                                              " has no paired channel that transmits on " +
                                              SideWord(side)};
        }
    }
    if (!row) {
        return Refusal{Input::Centre, "channel " + std::to_string(n) + " is no " +
                                          (sending == Link::Uplink ? "uplink" : "downlink") +
                                          " channel of " + name + (why.empty() ? "" : ": " + why)};
    }
    const bool tdd = band.duplex == tgpp::Duplex::Tdd;
    const bool up = sending == Link::Uplink;
    t.link = tdd ? Link::Tdd : sending;
    // For TDD up is false, so the downlink columns are read for a phone as well.
    t.channel = up ? row->ulChan : row->dlChan;
    t.centerHz = *(up ? row->ulHz : row->dlHz);
    if (band.duplex == tgpp::Duplex::Fdd) {
        const auto own = up ? row->dlHz : row->ulHz;
        // A row without a frequency on the receiving link leaves the own centre empty, and Hits
        // adds no own receiver for it.
        if (own) {
            t.ownCenterHz = *own;
            const auto ownChannel = up ? row->dlChan : row->ulChan;
            if (ownChannel) {
                t.ownChannel = *ownChannel;
            }
        }
    }
    if (band.format == tgpp::Format::Utra) {
        // The UTRA width may be typed or left out, but any other value is refused rather than
        // replaced.
        if (widthHz && *widthHz != kUtraCarrierHz) {
            return Refusal{Input::Bandwidth, "a UTRA carrier is " + Mhz(kUtraCarrierHz) +
                                                 " MHz wide, not " + Mhz(*widthHz) + " MHz"};
        }
        t.bwHz = kUtraCarrierHz;
    } else {
        if (!widthHz) {
            return Refusal{Input::Bandwidth,
                           name + " needs a channel bandwidth (" + t.given + ":BW_MHZ)", true};
        }
        // The bandwidth as `carrier` checks it: listed for the band (and an
        // SCS), and the carrier inside the band.
        tgpp::CarrierRequest q;
        q.band = &band;
        q.bwKhz = static_cast<std::int32_t>(*widthHz / kKhz);
        // The transmitting channel and not the typed one: the two differ when a paired number was
        // typed.
        q.channel = static_cast<std::int32_t>(*t.channel);
        q.uplink = up;
        q.ssbPositions = false;
        if (band.format == tgpp::Format::Nr) {
            q.scsKhz = tgpp::DefaultScs(band, q.bwKhz);
            if (!q.scsKhz) {
                return Refusal{Input::Bandwidth,
                               Mhz(*widthHz) + " MHz is listed at no SCS in " + band.shortName};
            }
        }
        // A refusal means no carrier was placed, but a placed one can still carry faults, so both
        // have to be looked at.
        const auto c = tgpp::PlaceCarrier(q);
        if (!c) {
            return c.refusal();
        }
        // A bandwidth the band does not list, or a carrier that leaves it.
        if (const auto* f = c->FaultOf(tgpp::CarrierFault::Kind::Bandwidth)) {
            return Refusal{Input::Bandwidth, f->text};
        }
        // A centre off the raster of the carrier's SCS, or not allowed.
        for (const auto kind : {tgpp::CarrierFault::Kind::Raster, tgpp::CarrierFault::Kind::Fit}) {
            // These faults are put down to the centre, as the channel is what the user has to
            // change. Bandwidth faults were reported first.
            if (const auto* f = c->FaultOf(kind)) {
                return Refusal{Input::Centre, f->text};
            }
        }
        t.caveat = c->caveat;
        t.bwHz = *widthHz;
    }
    return std::nullopt;
}

}  // namespace

std::string_view SideName(Side side) {
    return side == Side::Ue ? "ue" : "bs";
}

std::string TransmitterFields::Written() const {
    // An empty part goes together with its colon: B17, 23790 and no width give "B17:23790", which
    // SplitWritten reads back.
    const std::string b = Trimmed(band);
    const std::string w = Trimmed(bandwidthMhz);
    return (b.empty() ? "" : b + ":") + Trimmed(channel) + (w.empty() ? "" : ":" + w);
}

Result<TransmitterFields> SplitWritten(std::string_view written) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The loop runs one step past the end so that the last part is stored too. An empty text gives
    // one empty part and is refused below.
    for (std::size_t i = 0; i <= written.size(); ++i) {
        if (i == written.size() || written[i] == ':') {
            parts.push_back(Trimmed(written.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (parts.size() < 2 || parts.size() > 3) {
        return Refusal{Input::Transmitter,
                       "a transmitter is BAND:CHANNEL[:BW_MHZ] or MHZ:BW_MHZ, not " +
                           QuotedInput(Trimmed(written)),
                       true};
    }
    // Two parts whose first is a number: a bare frequency.
    if (parts.size() == 2 && !parts[0].empty() &&
        parts[0].find_first_not_of("0123456789.-") == std::string::npos) {
        // Only the characters are tested, the value is read later. "1747.5:20" becomes a frequency
        // and a width, and so does "3:1575"; a band typed as a bare number needs all three parts.
        return TransmitterFields{"", parts[0], parts[1]};
    }
    return TransmitterFields{parts[0], parts[1], parts.size() == 3 ? parts[2] : ""};
}

Result<Transmitter> ReadTransmitter(const TransmitterFields& fields, Side side) {
    Transmitter t;
    // Set before anything can fail, because refusals further down quote it.
    t.given = fields.Written();
    const std::string& sep = fields.decimalSeparator;
    const std::string bandText = Trimmed(fields.band);
    const std::string channelText = Trimmed(fields.channel);
    const std::string widthText = Trimmed(fields.bandwidthMhz);
    // A bare frequency: MHz and a bandwidth.
    if (bandText.empty()) {
        if (channelText.empty()) {
            return Refusal{Input::Band, "a transmitter needs a band, or a frequency in MHz", true};
        }
        const auto hz = ReadDecimal(channelText, sep, kFrequencyField);
        if (!hz) {
            return hz.refusal();
        }
        if (*hz == 0) {
            return Refusal{Input::Centre,
                           "the frequency " + QuotedInput(channelText) + " is not above 0", true};
        }
        if (widthText.empty()) {
            return Refusal{Input::Bandwidth, "a bare frequency needs a channel bandwidth in MHz",
                           true};
        }
        const auto width = ReadWidthHz(widthText, sep);
        if (!width) {
            return width.refusal();
        }
        t.centerHz = *hz;
        t.bwHz = *width;
        // The upper half is what the lower half leaves, so high minus low is exactly the width
        // even when it is odd: 5 Hz around 100 gives 98 to 103.
        t.lowHz = t.centerHz - t.bwHz / 2;
        t.highHz = t.centerHz + (t.bwHz - t.bwHz / 2);
        return t;
    }
    t.band = FindAnyBand(bandText);
    if (!t.band) {
        return Refusal{Input::Band, UnknownBandText(bandText, false), true};
    }
    const auto channel = ReadChannelNumber(channelText, sep);
    if (!channel) {
        return Refusal{Input::Centre,
                       "the channel " + QuotedInput(channelText) + " of " + t.band.Name() + " is " +
                           channel.refusal().message,
                       true};
    }
    std::optional<std::int64_t> width;
    if (!widthText.empty()) {
        const auto read = ReadWidthHz(widthText, sep);
        if (!read) {
            return read.refusal();
        }
        width = *read;
    }
    // A value here is a refusal; an empty one means t has been filled in. Without a classic entry
    // the 3GPP one is followed, so a band that was found must have one of the two.
    if (auto refused = t.band.classic != nullptr
                           ? ReadClassic(t, *t.band.classic, *channel, width, side)
                           : ReadTgpp(t, *t.band.tgpp, *channel, width, side)) {
        return *std::move(refused);
    }
    t.lowHz = t.centerHz - t.bwHz / 2;
    t.highHz = t.centerHz + (t.bwHz - t.bwHz / 2);
    // The edges are held against the plan of the link just set. This also covers UTRA carriers,
    // which do not pass through PlaceCarrier. A carrier may touch the band edge but not cross it.
    if (t.band.tgpp != nullptr) {
        const tgpp::LinkPlan& plan = t.band.tgpp->Plan(*t.link);
        if (t.lowHz < plan.lowHz || t.highHz > plan.highHz) {
            return Refusal{Input::Centre,
                           tgpp::LeavesBandText(t.lowHz, t.highHz, t.band.Name(), plan)};
        }
    }
    return t;
}

}  // namespace tessmark::interference
