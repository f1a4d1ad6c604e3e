// SPDX-License-Identifier: GPL-3.0-or-later
// The one search over both catalogues: what lies at a frequency, or which
// carriers a channel number of a given kind names. The command line's find
// and the Carrier Finder both ask here and only write the answer their own
// way. Everything is in whole hertz; nothing here makes text.
//
// A search by frequency walks: the classic bands (each band's channel rules
// solved for the channel number), then the 3GPP rows, then the NR SSB
// positions, each kept if it passes the filters. A TDD carrier is one hit
// with the link Tdd. When nothing is found, the answer names the nearest
// channels of every band link that covers the frequency, in both catalogues.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/classic/catalogue.h"
#include "engine/classic/query.h"
#include "engine/tgpp/tgpp.h"

namespace tessmark {

// Which catalogues a question covers: the window's sixty classic bands, the
// 3GPP tables, or both.
struct Catalogues {
    bool classic = true;
    bool tgpp = true;
};

// What a typed number is.
enum class NumberKind { Mhz, Earfcn, Uarfcn, NrArfcn, Gscn, ClassicChannel };
inline constexpr NumberKind kNumberKinds[] = {NumberKind::Mhz,    NumberKind::Earfcn,
                                              NumberKind::Uarfcn, NumberKind::NrArfcn,
                                              NumberKind::Gscn,   NumberKind::ClassicChannel};
std::string_view NumberKindName(NumberKind kind);  // "MHz", "EARFCN", ..., "Classic channel"
std::string_view NumberKindWord(NumberKind kind);  // "mhz", "earfcn", ..., "classic"
std::optional<NumberKind> NumberKindOfWord(std::string_view word);
// Every kind's word, as a list for people: "mhz, earfcn, ... or classic".
std::string NumberKindWords();

// A band of either catalogue.
struct AnyBand {
    const classic::BandRef* classic = nullptr;
    const tgpp::Band* tgpp = nullptr;
    explicit operator bool() const { return classic != nullptr || tgpp != nullptr; }
    const std::string& Name() const { return classic ? classic->band : tgpp->name; }
};
// A classic name exactly (case-sensitive), else a 3GPP name or short form.
AnyBand FindAnyBand(std::string_view name);

struct SearchFilters {
    Catalogues catalogues;
    std::optional<std::string> format;  // a format name of either catalogue
    AnyBand band;                       // empty: every band
    bool Passes(const classic::BandRef& b) const;
    bool Passes(const tgpp::Band& b) const;
    // Whether any band at all passes: false for filters that exclude each
    // other (--band n3 --format CDMA).
    bool AnyBandPasses() const;
};
// Whether a format name is one of either catalogue's.
bool IsFormatName(std::string_view format);

// What is wrong with a band name that names none, with the names nearest
// it (by edit distance, ignoring case, short forms included): `unknown band
// "n78x"; did you mean "NR Band n78"?`. `carrierBandsOnly` leaves out the
// classic and UTRA bands, which hold no NR or E-UTRA carrier.
std::string UnknownBandText(std::string_view name, bool carrierBandsOnly);

// Frequencies typed in MHz, in whole hertz. Far beyond every band the value
// is clamped, which keeps the hertz in range and finds nothing all the same.
// The widest tolerance a search takes, in kHz.
inline constexpr double kMaxToleranceKhz = 100'000;
// The highest frequency a search is asked for: 1 THz, far above every band.
inline constexpr std::int64_t kMaxSearchHz = 1'000'000'000'000;

enum class HitKind { Classic, Row, Ssb };

struct Hit {
    HitKind kind = HitKind::Classic;
    Link link = Link::Downlink;               // the link that lies there; an SSB is on the downlink
    std::int64_t atHz = 0;                    // the frequency on that link
    std::int64_t offsetHz = 0;                // atHz minus the frequency asked for
    std::optional<classic::Carrier> classic;  // a classic carrier pair
    std::optional<tgpp::Row> row;             // a 3GPP channel row
    std::optional<tgpp::SsbHit> ssb;          // an NR SSB position
    // The channel number on the hit's link (the GSCN of an SSB).
    std::int64_t Channel() const;
    const std::string& BandName() const;
};

// The nearest channels below and above a frequency on one band link.
struct NearestPair {
    AnyBand band;
    Link link = Link::Downlink;
    std::int64_t belowChannel = 0, belowHz = 0;
    std::int64_t aboveChannel = 0, aboveHz = 0;
};

struct SearchAnswer {
    std::vector<Hit> hits;
    // On a miss: the frequency looked at (a typed NR-ARFCN's too), whether a
    // band of the chosen catalogues covers it, and its nearest channels.
    std::optional<std::int64_t> missHz;
    bool insideBand = false;
    std::vector<NearestPair> nearest;
};

// Every carrier with a link in [hz - toleranceHz, hz + toleranceHz].
SearchAnswer SearchFrequency(std::int64_t hz, std::int64_t toleranceHz,
                             const SearchFilters& filters);
// Every carrier a channel number names (a kind of Mhz names none: that is
// SearchFrequency's): an EARFCN of E-UTRA and of the classic LTE bands, a UARFCN of UTRA and the
// classic 3GPP bands, an NR-ARFCN of NR, a GSCN of the SSB positions, a classic channel of every
// classic box.
SearchAnswer SearchChannel(NumberKind kind, std::int64_t channel, const SearchFilters& filters);

}  // namespace tessmark
