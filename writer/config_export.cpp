// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/config_export.h"

#include <cstdint>

namespace tessmark::writer {

namespace {

// OAI's SCS and periodicity indices.
int ScsIndex(int khz) {
    // Rounds down to the nearest spacing in the list: 15 and anything below 30 gives 0, 30 gives
    // 1, 60 gives 2, and 240 gives 3 just as 120 does.
    return khz >= 120 ? 3 : khz >= 60 ? 2 : khz >= 30 ? 1 : 0;
}
// The position in this array is the value written to the file, so entries must not be sorted or
// moved: 3000 and 4000 follow 10000 and have indices 8 and 9.
constexpr std::int32_t kOaiPeriodsUs[] = {500,  625,  1000,  1250, 2000,
                                          2500, 5000, 10000, 3000, 4000};
int PeriodIndex(std::int32_t us) {
    // The bound is the length of kOaiPeriodsUs; the two must change together.
    for (int i = 0; i < 10; ++i) {
        if (kOaiPeriodsUs[i] == us) {
            return i;
        }
    }
    return 0;
}
int SsbPeriodIndex(int ms) {
    int i = 0;
    // Finds the first of 5, 10, 20, 40, 80 and 160 ms that is not shorter than `ms`. For 20 the
    // loop passes 5 and 10 and stops at index 2; the second test caps the index at 5.
    while ((5 << i) < ms && i < 5) {
        ++i;
    }
    return i;
}

// controlResourceSetZero: SIB1's, else the chosen row's; -1 for none.
int Coreset0Of(const RrcRow& r) {
    // Both callers test for >= 0, so index 0 is written like any other and -1 leaves the key out.
    if (r.time != nullptr && r.time->coreset0) {
        return *r.time->coreset0;
    }
    return r.coreset0 != nullptr ? r.coreset0->row->index : -1;
}

// The bits sent: the request's, else every candidate of the block.
std::vector<bool> Sent(const RrcRow& r) {
    if (r.time != nullptr && r.time->sent) {
        return *r.time->sent;
    }
    if (r.ssb != nullptr && r.ssb->lMax) {
        return std::vector<bool>(static_cast<std::size_t>(*r.ssb->lMax), true);
    }
    // An empty vector makes Oai leave out both ssb_PositionsInBurst keys.
    return {};
}

// The row's carrier and that carrier's band must be set, as both are dereferenced unchecked; the
// block, the time request and the CORESET#0 may be missing.
std::string Oai(const RrcRow& r) {
    const tgpp::CarrierGeometry& c = *r.carrier;
    std::string out = "gNBs = (\n  {\n    servingCellConfigCommon = (\n      {\n";
    // Writes one integer setting at the depth of the innermost group opened above, so it may be
    // used only before the closing brackets are appended.
    const auto key = [&out](const std::string& name, std::int64_t value) {
        out += "        " + name + " = " + std::to_string(value) + ";\n";
    };
    key("dl_frequencyBand", c.band->number);
    if (r.ssb != nullptr && r.ssb->ssbArfcn) {
        key("absoluteFrequencySSB", *r.ssb->ssbArfcn);
    }
    key("dl_absoluteFrequencyPointA", c.pointAArfcn.value_or(0));
    key("dl_offstToCarrier", c.offsetToCarrier);
    key("dl_subcarrierSpacing", ScsIndex(c.scsKhz));
    key("dl_carrierBandwidth", c.nRb);
    const int common = r.ssb != nullptr ? tgpp::BlockScsCommon(c, *r.ssb) : c.scsCommonKhz;
    key("subcarrierSpacing", ScsIndex(common));
    // nRb counts resource blocks at the carrier's own spacing, so it gives the initial BWP's width
    // only when that BWP has the same spacing. Otherwise the key is left out.
    if (common == c.scsKhz) {
        key("initialDLBWPlocationAndBandwidth", RivOf(0, c.nRb));
    }
    key("initialDLBWPsubcarrierSpacing", ScsIndex(common));
    const int c0 = Coreset0Of(r);
    if (c0 >= 0) {
        key("initialDLBWPcontrolResourceSetZero", c0);
    }
    key("initialDLBWPsearchSpaceZero",
        r.time && r.time->searchSpaceZero ? *r.time->searchSpaceZero : 0);
    // Uplink keys need an FDD band and a pair with a known point A. The uplink takes its band
    // number, spacing and width from the downlink carrier.
    if (c.band->duplex == tgpp::Duplex::Fdd && c.pair && c.pair->pointAArfcn) {
        key("ul_frequencyBand", c.band->number);
        key("ul_absoluteFrequencyPointA", *c.pair->pointAArfcn);
        key("ul_offstToCarrier", 0);
        key("ul_subcarrierSpacing", ScsIndex(c.scsKhz));
        key("ul_carrierBandwidth", c.nRb);
        key("initialULBWPlocationAndBandwidth", RivOf(0, c.nRb));
    }
    const std::vector<bool> bits = Sent(r);
    if (!bits.empty()) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < bits.size(); ++i) {
            // Block i becomes bit i, the first block being the lowest bit: sent, not sent, sent,
            // not sent gives 1 + 4 = 5. The one is 64 bits wide because a shift of a plain int
            // could not reach block 63.
            word |= bits[i] ? std::uint64_t{1} << i : 0;
        }
        // Tells the reader which bitmap length follows: 4 blocks give 1, 8 give 2 and any other
        // count 3.
        key("ssb_PositionsInBurst_PR", bits.size() == 4 ? 1 : bits.size() == 8 ? 2 : 3);
        // A long bitmap may need all 64 bits: written unsigned, in hex.
        char hex[24];
        // The longest text is "0x", 16 digits, "L" and the closing null, 20 bytes in all, so it
        // fits the buffer.
        std::snprintf(hex, sizeof hex, "0x%llxL", static_cast<unsigned long long>(word));
        out += std::string("        ssb_PositionsInBurst_Bitmap = ") +
               (bits.size() == 64 ? std::string(hex) : std::to_string(word)) + ";\n";
    }
    key("ssb_periodicityServingCell",
        SsbPeriodIndex(r.time ? r.time->periodMs : timing::kDefaultSsbPeriodMs));
    if (r.time != nullptr && r.time->tdd) {
        const timing::NrTddConfig& t = *r.time->tdd;
        key("referenceSubcarrierSpacing", ScsIndex(t.scsKhz));
        // Writes one pattern's five keys; `n` is the suffix that keeps the second pattern's keys
        // apart from the first's. The period goes out as an index, the slots and symbols as plain
        // counts.
        const auto pattern = [&](const timing::TddPattern& p, const std::string& n) {
            key("dl_UL_TransmissionPeriodicity" + n, PeriodIndex(p.periodUs));
            key("nrofDownlinkSlots" + n, p.dlSlots);
            key("nrofDownlinkSymbols" + n, p.dlSymbols);
            key("nrofUplinkSlots" + n, p.ulSlots);
            key("nrofUplinkSymbols" + n, p.ulSymbols);
        };
        pattern(t.pattern1, "");
        if (t.pattern2) {
            pattern(*t.pattern2, "2");
        }
    }
    out += "      }\n    );\n  }\n);\n";
    return out;
}

// Writes YAML, where the leading spaces alone carry the nesting, so each line's indent must match
// its parent. As in Oai, the carrier and its band must be set.
std::string Srsran(const RrcRow& r) {
    const tgpp::CarrierGeometry& c = *r.carrier;
    std::string out = "cell_cfg:\n";
    if (!c.channel) {
        out +=
            "  # the carrier's centre is off the channel raster: srsRAN takes no dl_arfcn for it\n";
    } else {
        out += "  dl_arfcn: " + std::to_string(*c.channel) + "\n";
    }
    out += "  band: " + std::to_string(c.band->number) + "\n";
    out += "  channel_bandwidth_MHz: " + std::to_string(c.bwKhz / 1000) + "\n";
    out += "  common_scs: " + std::to_string(c.scsKhz) + "\n";
    if (r.time != nullptr && r.time->tdd) {
        const timing::NrTddConfig& t = *r.time->tdd;
        // srsRAN counts the period in slots of common_scs.
        const auto pattern = [&](const timing::TddPattern& p, const std::string& indent) {
            // 5000 us at 30 kHz is 5000 * 30 / 15 / 1000 = 10 slots. The product comes first
            // because the division is whole: 30 / 15 / 1000 on its own would be 0.
            out += indent + "dl_ul_tx_period: " +
                   std::to_string(std::int64_t{p.periodUs} * c.scsKhz / 15 / 1000) + "\n" + indent +
                   "nof_dl_slots: " + std::to_string(p.dlSlots) + "\n" + indent +
                   "nof_dl_symbols: " + std::to_string(p.dlSymbols) + "\n" + indent +
                   "nof_ul_slots: " + std::to_string(p.ulSlots) + "\n" + indent +
                   "nof_ul_symbols: " + std::to_string(p.ulSymbols) + "\n";
        };
        // The pattern's slot counts are in its reference spacing while the period is worked out in
        // common_scs, so the two agree only when the spacings are equal.
        if (t.scsKhz != c.scsKhz) {
            out += "  # the TDD pattern's reference SCS is not common_scs: srsRAN cannot say it\n";
        } else {
            out += "  tdd_ul_dl_cfg:\n";
            pattern(t.pattern1, "    ");
            if (t.pattern2) {
                out += "    pattern2:\n";
                // The second pattern is nested in its own mapping, hence the two extra spaces.
                pattern(*t.pattern2, "      ");
            }
        }
    }
    if (r.time != nullptr && r.time->sent) {
        out += "  # the blocks sent (ssb-PositionsInBurst) are srsRAN's own pick: not written\n";
    }
    const int c0 = Coreset0Of(r);
    // The `common` mapping is never left empty: ss0_index is written below even when there is no
    // CORESET#0.
    out += "  pdcch:\n    common:\n";
    if (c0 >= 0) {
        out += "      coreset0_index: " + std::to_string(c0) + "\n";
    }
    out += "      ss0_index: " +
           std::to_string(r.time && r.time->searchSpaceZero ? *r.time->searchSpaceZero : 0) + "\n";
    return out;
}

}  // namespace

// Packs start and length into one number; `length` must be at least 1 and start + length at most
// 275. Lengths up to 138 use the direct form: 106 RBs from 0 give 275 * 105 = 28875. Longer ones
// use the mirrored form, which keeps the number small: 273 RBs from 0 give 275 * 3 + 274 = 1099.
std::int64_t RivOf(int start, int length) {
    constexpr int kN = 275;
    if (length - 1 <= kN / 2) {
        return std::int64_t{kN} * (length - 1) + start;
    }
    return std::int64_t{kN} * (kN - length + 1) + (kN - 1 - start);
}

std::string ConfigurationIn(ConfigSyntax syntax, const RrcRow& row) {
    switch (syntax) {
        case ConfigSyntax::Oai:
            return Oai(row);
        case ConfigSyntax::Srsran:
            return Srsran(row);
        case ConfigSyntax::Rrc:
            break;
    }
    // Rrc leaves the switch to arrive here, so every path returns a text.
    return RrcConfiguration(row);
}

}  // namespace tessmark::writer
