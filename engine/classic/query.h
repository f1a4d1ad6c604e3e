// SPDX-License-Identifier: GPL-3.0-or-later
// The query layer: what the band plans answer without a window. Everything
// that is not the main window (the command line, the benchmarks) asks here;
// the window runs the calculator, and a test holds the two against each
// other for every channel of every band.
//
// A carrier carries both forms of its frequencies: the doubles of the
// window's own arithmetic (whose texts the readout shows) and the exact
// value in whole hertz, computed from the plan data in integers. A search by
// frequency compares only the hertz, so it finds a carrier at the value the
// readout shows for it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/classic/band_plan.h"
#include "engine/classic/catalogue.h"
#include "engine/classic/readout.h"
#include "engine/common/link.h"

namespace tessmark::classic {

// What choosing a band sets up.
struct BandFacts {
    const BandRef* band = nullptr;  // the catalogue entry
    std::string validChanText;      // as in "Channel (valid chan: ...)"
    double bandStartMhz = 0;
    double bandStopMhz = 0;
    std::size_t entries = 0;  // channels in the downlink list
    bool paired = false;      // a downlink and an uplink box
};

// One carrier as a channel box computes it.
struct Carrier {
    const BandRef* band = nullptr;
    Link box = Link::Downlink;  // the box: the link whose channel was typed
    std::int32_t index = 0;     // first position of the channel in the box's list
    std::int32_t dlChan = 0;
    std::optional<std::int32_t> ulChan;  // the formats with paired channels only
    double dlMhz = 0;                    // the window's arithmetic
    double ulMhz = 0;
    ExactCarrier exact;     // the same carrier in whole hertz
    double spacingKhz = 0;  // 0 means variable
    bool Tdd() const { return IsTddCarrier(dlMhz, ulMhz); }
    // DL - UL in hertz: negative where the uplink lies above the downlink.
    std::int64_t DuplexHz() const { return exact.dlHz - exact.ulHz; }
};

BandFacts Facts(const BandRef& band);
// The edges of the band at `index` of AllBands() in hertz, its lowest and
// highest carrier of either link (the band edges Facts gives), without
// building its channel lists; {0, -1} for a band with no plan.
std::pair<std::int64_t, std::int64_t> BandEdgesHz(std::size_t index);

// The same result as typing `typedText` into the box and pressing Enter:
// none where the window would refuse the channel (or an empty box puts the
// current channel back). Formats with one channel number have no uplink
// box; their channels are always typed into the downlink box.
std::optional<Carrier> Lookup(const BandRef& band, Link box, std::string_view typedText);

// Every channel of the box's list, in list order.
std::vector<Carrier> Carriers(const BandRef& band, Link box);
// The same carriers handed on one at a time, none held: a list of 2,000
// carriers is some forty pages of memory, which cost a short command more
// than its answer.
void ForEachCarrier(const BandRef& band, Link box, const std::function<void(const Carrier&)>& take);

// What FindCarriers searches.
struct FindFilters {
    std::optional<std::string> format;  // exact format name
    std::optional<std::string> band;    // exact band name
};

// A carrier with a link within the tolerance of the frequency asked for.
struct FoundCarrier {
    Carrier carrier;        // as the downlink box computes it
    Link link;              // the link that lies there
    std::int64_t offsetHz;  // that link's frequency minus the one asked for
};

// Every carrier pair of every band (catalogue order, then list order, the
// downlink before the uplink) with a link in [freqHz - toleranceHz,
// freqHz + toleranceHz]. Each band's channel rules are solved for the
// channel number; nothing is enumerated.
std::vector<FoundCarrier> FindCarriers(std::int64_t freqHz, std::int64_t toleranceHz,
                                       const FindFilters& filters = {});

// For a link of a band with carriers on both sides of a frequency: the
// nearest carrier below and above it (downlink channel, hertz), as a search
// that found nothing can name them.
struct NearestCarrier {
    const BandRef* band;
    Link link;
    std::pair<std::int32_t, std::int64_t> below, above;
    bool tdd;  // one carrier on both links: both links name the same channels
};
std::vector<NearestCarrier> NearestCarriers(std::int64_t hz);

// The texts of a carrier: the readout's and the spacing caption's.
struct CarrierTexts {
    ReadoutTexts readout;
    std::string spacingText;  // "Channel spacing: 200 KHz"
};
CarrierTexts Texts(const Carrier& carrier, std::string_view decimalSeparator = ".");

}  // namespace tessmark::classic
