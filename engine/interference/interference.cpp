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
    if (lo >= 0) {
        return {lo, hi};
    }
    if (hi <= 0) {
        return {-hi, -lo};
    }
    return {0, std::max(-lo, hi)};
}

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
    std::int64_t centre2 = 0;
    for (int t = 0; t < 3; ++t) {
        centre2 += sign[t] * m[t] * (c[at[t]].lowHz + c[at[t]].highHz);
    }
    if (centre2 < 0) {
        for (int& s : sign) {
            s = -s;
        }
    }
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    for (int t = 0; t < 3; ++t) {
        const Transmitter& x = c[at[t]];
        lo += sign[t] > 0 ? m[t] * x.lowHz : -m[t] * x.highHz;
        hi += sign[t] > 0 ? m[t] * x.highHz : -m[t] * x.lowHz;
    }
    std::string name;
    const auto append = [&](int t) {
        name += (name.empty() ? (sign[t] < 0 ? "-" : "") : (sign[t] < 0 ? "-" : "+")) +
                Term(m[t], at[t]);
    };
    if (sign[0] > 0) {
        for (int t = 0; t < 3; ++t) {
            append(t);
        }
    } else {
        for (const int want : {1, -1}) {
            for (int t = 0; t < 3; ++t) {
                if (sign[t] == want) {
                    append(t);
                }
            }
        }
    }
    const auto [flo, fhi] = Folded(lo, hi);
    return {name, total, flo, fhi};
}

}  // namespace

std::vector<Product> Products(const std::vector<Transmitter>& c, int harmonics, int order) {
    std::vector<Product> out;
    for (std::size_t i = 0; i < c.size(); ++i) {
        for (int k = 2; k <= harmonics; ++k) {
            out.push_back({Term(k, i), k, k * c[i].lowHz, k * c[i].highHz});
        }
    }
    for (std::size_t i = 0; i < c.size(); ++i) {
        for (std::size_t j = i + 1; j < c.size(); ++j) {
            for (int total = 2; total <= order; ++total) {
                for (int m = 1; m < total; ++m) {
                    const int n = total - m;
                    out.push_back({Term(m, i) + "+" + Term(n, j), total,
                                   m * c[i].lowHz + n * c[j].lowHz,
                                   m * c[i].highHz + n * c[j].highHz});
                    // m fi - n fj, written the way round its centre is
                    // positive, folded where it spans 0 Hz.
                    const std::int64_t centre2 =
                        m * (c[i].lowHz + c[i].highHz) - n * (c[j].lowHz + c[j].highHz);
                    std::int64_t lo = m * c[i].lowHz - n * c[j].highHz;
                    std::int64_t hi = m * c[i].highHz - n * c[j].lowHz;
                    std::string name = Term(m, i) + "-" + Term(n, j);
                    if (centre2 < 0) {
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
        for (std::size_t j = i + 1; j < c.size(); ++j) {
            for (std::size_t k = j + 1; k < c.size(); ++k) {
                const std::size_t at[3] = {i, j, k};
                for (int total = 3; total <= order; ++total) {
                    for (int a = 1; a <= total - 2; ++a) {
                        for (int b = 1; a + b <= total - 1; ++b) {
                            const int m[3] = {a, b, total - a - b};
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

std::vector<Hit> Hits(const std::vector<Transmitter>& carriers,
                      const std::vector<Product>& products, const Check& check) {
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
        const bool sameBand = check.victim == nullptr || t.band.tgpp == check.victim;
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
        for (std::size_t b = 0; b < bands.size(); ++b) {
            const tgpp::Band& band = bands[b];
            if (check.victim != nullptr && &band != check.victim) {
                continue;
            }
            const auto add = [&](Link link, const tgpp::LinkPlan& plan) {
                if (plan.present) {
                    receivers.push_back(
                        {band.name, link, plan.lowHz, plan.highHz, false, static_cast<int>(b)});
                }
            };
            switch (band.duplex) {
                case tgpp::Duplex::Tdd:
                    add(Link::Tdd, band.dl);
                    break;
                case tgpp::Duplex::Fdd:
                    check.side == Side::Ue ? add(Link::Downlink, band.dl)
                                           : add(Link::Uplink, band.ul);
                    break;
                case tgpp::Duplex::Sdl:
                    if (check.side == Side::Ue) {
                        add(Link::Downlink, band.dl);
                    }
                    break;
                case tgpp::Duplex::Sul:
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
            const std::int64_t overlap = std::min(p.highHz, r.highHz) - std::max(p.lowHz, r.lowHz);
            if (overlap > 0) {
                hits.push_back({&p, r.band, r.link, r.own, r.lowHz, r.highHz, overlap, r.order});
            }
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return std::tuple(!a.own, a.order, a.product->lowHz, a.product->highHz, a.product->name) <
               std::tuple(!b.own, b.order, b.product->lowHz, b.product->highHz, b.product->name);
    });
    return hits;
}

std::size_t ReceiverCount(const std::vector<Hit>& hits) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        count += i == 0 || hits[i].own != hits[i - 1].own || hits[i].order != hits[i - 1].order;
    }
    return count;
}

bool SameCarrier(const Transmitter& a, const Transmitter& b) {
    return a.lowHz == b.lowHz && a.highHz == b.highHz;
}

Answer Ask(const std::vector<TransmitterFields>& given, const Check& check) {
    Answer a;
    if (given.size() > kMaxTransmitters) {
        a.error = Refusal{Input::Transmitter,
                          "at most " + std::to_string(kMaxTransmitters) + " transmitters, not " +
                              std::to_string(given.size()),
                          true};
        return a;
    }
    for (std::size_t i = 0; i < given.size(); ++i) {
        auto t = ReadTransmitter(given[i], check.side);
        if (!t) {
            Refusal why = t.refusal();
            why.message = "transmitter " + QuotedInput(given[i].Written()) + ": " + why.message;
            a.error = std::move(why);
            a.errorAt = i;
            a.transmitters.clear();
            return a;
        }
        for (std::size_t j = 0; j < a.transmitters.size(); ++j) {
            if (SameCarrier(*t, a.transmitters[j])) {
                a.error =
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
    a.products = Products(a.transmitters, check.harmonics, check.order);
    a.hits = Hits(a.transmitters, a.products, check);
    return a;
}

}  // namespace tessmark::interference