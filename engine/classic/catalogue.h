// SPDX-License-Identifier: GPL-3.0-or-later
// The radio formats and the band names that key every band plan.
//
// "CDMA", "GSM" and "IS-136/AMPS" offer named bands, one band option each;
// "3GPP" and "LTE" offer numbered bands on the band scroll bar, named
// "<format> Band <number>". Names are compared exactly, case-sensitive.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessmark::classic {

inline constexpr std::string_view kCdma = "CDMA";
inline constexpr std::string_view kGsm = "GSM";
inline constexpr std::string_view kUmts = "3GPP";
inline constexpr std::string_view kIs136 = "IS-136/AMPS";
inline constexpr std::string_view kLte = "LTE";

inline constexpr int kBandOptionCount = 12;

struct RadioFormatInfo {
    std::string_view name;
    bool numberedBands;  // chosen on the band scroll bar rather than by options
};

// By the index of the format's option button: 0 "CDMA", 1 "GSM", 2 "3GPP",
// 3 "IS-136/AMPS", 4 "LTE". This is also the catalogue order.
std::span<const RadioFormatInfo, 5> RadioFormats();

// True for the formats with a downlink and an uplink channel number.
bool HasPairedChannels(std::string_view format);

// Captions of the twelve band options for a named-band format; empty
// beyond the format's last band (and all empty for other formats).
std::array<std::string, kBandOptionCount> BandOptionCaptions(std::string_view format);

// The band numbers a numbered format offers, in scroll bar order.
std::vector<int> BandNumbers(std::string_view format);

// "<format> Band <number>".
std::string NumberedBandName(std::string_view format, int number);

struct BandRef {
    std::string format;
    std::string band;
};

// All sixty bands: formats in index order, bands in each format's order.
const std::vector<BandRef>& AllBands();

// The one lookup of a band: the catalogue entry of a band name, compared
// exactly, or none. Names are unique across the formats ("PCS 1900" is the
// GSM band, "PCS 1900 (IS-136 only)" the IS-136 one), so the format follows
// from the name.
const BandRef* FindBand(std::string_view bandName);

}  // namespace tessmark::classic
