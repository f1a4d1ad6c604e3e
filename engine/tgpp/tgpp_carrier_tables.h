// SPDX-License-Identifier: GPL-3.0-or-later
// The carrier-level 3GPP tables, as data: NR channel bandwidths per band and
// SCS (TS 38.101-1/-2 Table 5.3.5-1), NR N_RB and minimum guard bands per SCS
// and bandwidth (Tables 5.3.2-1 and 5.3.3-1), E-UTRA channel bandwidths per
// band (TS 36.101 Table 5.6.1-1) and N_RB (Table 5.6-1), and the CORESET#0
// tables of TS 38.213 (13-1 to 13-10, with 13-1A and 13-4A). Generated at
// build time from data/bands/*.csv by tools/bandgen.cpp, like the band
// tables; bandwidths in kHz, guard bands in hertz.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tessmark::tgpp {

// The channel bandwidths an NR band lists at one SCS. A band no source
// covers has one row with scsKhz 0 and no bandwidths.
struct NrBandwidthRow {
    std::string_view band;  // "n78"
    bool fr2;
    int scsKhz;
    std::span<const std::int32_t> bandwidthsKhz;
    std::span<const std::int32_t> singleSourceKhz;  // those only one source gives
};

// N_RB and the minimum guard band of an NR carrier. A 240 kHz row gives the
// SS/PBCH block's guard band only (nRb 0).
struct NrTransmissionRow {
    bool fr2;
    int scsKhz;
    std::int32_t bwKhz;
    int nRb;
    std::int64_t minGuardHz;
    bool singleSource;  // N_RB from one source
};

// The channel bandwidths of an E-UTRA band: 1.4, 3, 5, 10, 15 and 20 MHz,
// each listed, not listed, or not covered by any source.
enum class Listed { No, Yes, Unknown };
inline constexpr std::int32_t kEutraBandwidthsKhz[] = {1400, 3000, 5000, 10000, 15000, 20000};
struct EutraBandwidthRow {
    int band;
    Listed listed[6];  // in the order of kEutraBandwidthsKhz
    int sourceCount;
};

struct EutraTransmissionRow {
    std::int32_t bwKhz;
    int nRb;
};

// One row of a CORESET#0 table (controlResourceSetZero = index).
struct Coreset0Row {
    std::string_view table;  // "13-1", "13-4A", ...
    int ssbScsKhz;
    int pdcchScsKhz;  // subCarrierSpacingCommon
    int index;
    int muxPattern;
    int nRb;
    int nSymb;
    int offsetRb;         // k_SSB = 0
    int offsetRbKssbGt0;  // k_SSB > 0
    bool singleSource;
};

// A band's own carrier rules: the CORESET#0 tables it uses instead of its
// frequency range's (nr_carrier_rules.csv).
struct NrCarrierRule {
    std::string_view band;
    std::span<const std::string_view> coreset0Tables;
};
// A bandwidth the band allows on one channel only, which need not lie on the
// band's raster (nr_single_channel_bandwidths.csv).
struct NrSingleChannelBandwidth {
    std::string_view band;
    int scsKhz;
    std::int32_t bwKhz;
    std::int32_t dlChannel;
    std::int32_t ulChannel;  // -1: none
};

// The centres a shared-spectrum band (n46, n96, n102) allows for a channel
// bandwidth (nr_shared_spectrum_channels.csv); scsKhz 0: for every SCS.
struct NrSharedSpectrumCentres {
    std::string_view band;
    int scsKhz;
    std::int32_t bwKhz;
    std::span<const std::int32_t> channels;  // ascending
    bool singleSource;
};

// The SS/PBCH block candidates of a case (TS 38.213 clause 4.1) under its
// conditions: frequency ranges, duplex, shared spectrum and carrier
// frequency bounds. Only current rows are generated.
enum class DuplexRule { Any, Paired, Unpaired };
enum class SharedRule { Any, Yes, No };
struct SsbBurstRow {
    char caseLetter;  // 'A' to 'G', the pattern of the synchronization raster
    int ssbScsKhz;
    bool fr1, fr2_1, fr2_2;
    DuplexRule duplex;
    SharedRule shared;
    bool hasMin;
    std::int64_t fMinHz;
    bool minIncl;
    bool hasMax;
    std::int64_t fMaxHz;
    bool maxIncl;
    int lBarMax, lMax;                           // candidates, and blocks a burst may send
    std::span<const std::int32_t> firstSymbols;  // from the half frame's start
    bool singleSource;
};

std::span<const NrBandwidthRow> NrBandwidthRows();
std::span<const NrSharedSpectrumCentres> NrSharedSpectrumChannels();
std::span<const NrCarrierRule> NrCarrierRules();
std::span<const NrSingleChannelBandwidth> NrSingleChannelBandwidths();
std::span<const NrTransmissionRow> NrTransmissionRows();
std::span<const EutraBandwidthRow> EutraBandwidthRows();
std::span<const EutraTransmissionRow> EutraTransmissionRows();
std::span<const Coreset0Row> Coreset0Rows();
std::span<const SsbBurstRow> SsbBurstRows();

}  // namespace tessmark::tgpp
