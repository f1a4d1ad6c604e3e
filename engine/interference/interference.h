// SPDX-License-Identifier: GPL-3.0-or-later
// Which harmonics and intermodulation products of a set of transmitters land
// in which band's receiver, in whole hertz.
//
// One check walks: each transmitter's fields (band, channel, bandwidth) are
// read into a carrier span on its transmitting link (a phone sends on the
// uplink, a base station on the downlink), with its own receive carrier
// where its band pairs one; the products are frequency ranges by interval
// arithmetic over those spans (harmonics k f, and every a fi ± b fj ± c fk
// of up to three transmitters), folded at 0 Hz; each range is laid over the
// receiving links of every 3GPP band and over the transmitters' own
// receivers (an FDD one's pair, a TDD one's own carrier), and every overlap
// of more than 0 Hz is a hit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/refusal.h"
#include "engine/search/search.h"

namespace tessmark::interference {

// Whose transmitters: a phone's (uplink out, downlink in) or a base
// station's (the other way round).
enum class Side { Ue, Bs };

struct Transmitter {
    std::string given;  // as the command line writes it
    AnyBand band;       // none: a bare frequency
    std::optional<Link> link;
    std::optional<std::int64_t> channel;
    std::int64_t centerHz = 0, lowHz = 0, highHz = 0;
    std::int64_t bwHz = 0;
    // The paired carrier it receives on, at the same bandwidth (FDD).
    std::optional<std::int64_t> ownCenterHz;
    std::optional<std::int64_t> ownChannel;
    std::string caveat;
    std::int64_t OwnLowHz() const { return *ownCenterHz - bwHz / 2; }
    std::int64_t OwnHighHz() const { return *ownCenterHz + (bwHz - bwHz / 2); }
};

// A transmitter as its fields, each as typed with `decimalSeparator`: a
// band (empty for a bare frequency), its channel (or, with no band, the
// frequency in MHz), and the channel bandwidth in MHz (empty where the band
// implies one: GSM, CDMA, IS-136 and UTRA carriers have their own width).
struct TransmitterFields {
    std::string band;
    std::string channel;
    std::string bandwidthMhz;
    std::string decimalSeparator = ".";
    // As the command line writes it: "B17:23790:10", "1747.5:20".
    std::string Written() const;
};

// Whether two transmitters send on one span (however each was given): a
// check refuses the second, whose every product would stand twice.
bool SameCarrier(const Transmitter& a, const Transmitter& b);

// The fields of a transmitter written as the command line takes it:
// "B17:23790:10", "n78:636666:100", "LTE Band 3:1575:20" or "1747.5:20".
Result<TransmitterFields> SplitWritten(std::string_view written);

// The transmitter, read on the side's transmitting link, or why not with
// the field to change.
Result<Transmitter> ReadTransmitter(const TransmitterFields& fields, Side side);

struct Product {
    std::string name;  // "3*f1", "f2-f1", "2*f1-f2", "f1+f2-f3"
    int order = 0;
    std::int64_t lowHz = 0, highHz = 0;
};

// The harmonics 2 to `harmonics` of each carrier, then the products of every
// pair of every order up to `order`, then (three carriers or more, order 3
// or more) every a fi ± b fj ± c fk of each three of order a + b + c.
std::vector<Product> Products(const std::vector<Transmitter>& carriers, int harmonics, int order);

struct Hit {
    const Product* product = nullptr;
    std::string_view victimBand;  // a name of the band tables, which live on
    Link victimLink = Link::Downlink;
    bool own = false;  // a transmitter's own receive carrier
    std::int64_t victimLowHz = 0, victimHighHz = 0;
    std::int64_t overlapHz = 0;
    int order = 0;  // own receivers by their transmitter, bands by table order
};

// The harmonics 2 to H and the products up to order N a check forms: their
// defaults and bounds, for every door and its help.
inline constexpr int kDefaultHarmonics = 5;
inline constexpr int kMaxHarmonics = 20;
inline constexpr int kDefaultOrder = 5;
inline constexpr int kMaxOrder = 9;

struct Check {
    Side side = Side::Ue;
    int harmonics = kDefaultHarmonics;
    int order = kDefaultOrder;
    const tgpp::Band* victim = nullptr;  // none: every band
    bool ownOnly = false;
};

// Every hit of the products on the receivers, own receivers first, then in
// the bands' table order, then by range and name.
std::vector<Hit> Hits(const std::vector<Transmitter>& carriers,
                      const std::vector<Product>& products, const Check& check);
// How many receivers the hits land in (each receiver's hits stand together).
std::size_t ReceiverCount(const std::vector<Hit>& hits);

std::string_view SideName(Side side);  // "ue", "bs"

// One check of transmitters as given: what the command line and the window
// both ask. The hits point into the products, so the answer moves but is
// never copied.
struct Answer {
    std::vector<Transmitter> transmitters;
    std::vector<Product> products;
    std::vector<Hit> hits;
    // The first transmitter that is not valid, its index, and why.
    std::optional<Refusal> refusal;
    std::size_t errorAt = 0;
    Answer() = default;
    Answer(Answer&&) = default;
    Answer& operator=(Answer&&) = default;
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;
};
// At most this many transmitters: the triples grow with their cube.
inline constexpr std::size_t kMaxTransmitters = 16;
Answer Ask(const std::vector<TransmitterFields>& given, const Check& check);

}  // namespace tessmark::interference
