// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/oai/oai_writer.h"

#include <cstdio>

#include "formats/oai/oai_indices.h"

namespace tessmark::formats {

// Writes one planned carrier as a servingCellConfigCommon fragment in a single pass, turning
// spacings and periods into OAI's indices on the way. Parts the plan does not have, such as a
// block, a CORESET#0, a paired uplink or a TDD pattern, leave their keys out. RivOf packs a start
// and a length into one number over 275 RBs and folds lengths above 138: 106 RBs from 0 give 275 *
// 105 = 28875, while 273 from 0 give 275 * 3 + 274 = 1099.
std::int64_t RivOf(int start, int length) {
    constexpr int kN = 275;
    if (length - 1 <= kN / 2) {
        return std::int64_t{kN} * (length - 1) + start;
    }
    return std::int64_t{kN} * (kN - length + 1) + (kN - 1 - start);
}

// The carrier and its band must be set, as both are followed without a test; the block and the
// timing may be null.
std::string OaiConfiguration(const RrcRow& r) {
    const tgpp::CarrierGeometry& c = *r.carrier;
    std::string out = "gNBs = (\n  {\n    servingCellConfigCommon = (\n      {\n";
    const auto key = [&out](const std::string& name, std::int64_t value) {
        out += "        " + name + " = " + std::to_string(value) + ";\n";
    };
    key("dl_frequencyBand", c.band->number);
    if (r.ssb != nullptr && r.ssb->ssbArfcn) {
        key("absoluteFrequencySSB", *r.ssb->ssbArfcn);
    }
    key("dl_absoluteFrequencyPointA", c.pointAArfcn.value_or(0));
    key("dl_offstToCarrier", c.offsetToCarrier);
    key("dl_subcarrierSpacing", oai::ScsIndex(c.scsKhz));
    key("dl_carrierBandwidth", c.nRb);
    const int common = r.ssb != nullptr ? tgpp::BlockScsCommon(c, *r.ssb) : c.scsCommonKhz;
    key("subcarrierSpacing", oai::ScsIndex(common));
    // nRb counts RBs of the carrier's own spacing, while the initial BWP is measured in the common
    // one, so the number holds only when the two are equal.
    if (common == c.scsKhz) {
        key("initialDLBWPlocationAndBandwidth", RivOf(0, c.nRb));
    }
    key("initialDLBWPsubcarrierSpacing", oai::ScsIndex(common));
    const int c0 = Coreset0Index(r);
    if (c0 >= 0) {
        key("initialDLBWPcontrolResourceSetZero", c0);
    }
    key("initialDLBWPsearchSpaceZero",
        r.time && r.time->searchSpaceZero ? *r.time->searchSpaceZero : 0);
    if (c.band->duplex == tgpp::Duplex::Fdd && c.pair && c.pair->pointAArfcn) {
        key("ul_frequencyBand", c.band->number);
        key("ul_absoluteFrequencyPointA", *c.pair->pointAArfcn);
        key("ul_offstToCarrier", 0);
        key("ul_subcarrierSpacing", oai::ScsIndex(c.scsKhz));
        key("ul_carrierBandwidth", c.nRb);
        key("initialULBWPlocationAndBandwidth", RivOf(0, c.nRb));
    }
    const std::vector<bool> bits = BlocksSent(r);
    if (!bits.empty()) {
        std::uint64_t word = 0;
        // Block i goes to bit i, the order the reader takes them in: blocks 0 and 2 of four give 1
        // + 4 = 5.
        for (std::size_t i = 0; i < bits.size(); ++i) {
            word |= bits[i] ? std::uint64_t{1} << i : 0;
        }
        key("ssb_PositionsInBurst_PR", bits.size() == 4 ? 1 : bits.size() == 8 ? 2 : 3);
        // A long bitmap may need all 64 bits: written unsigned, in hex.
        char hex[24];
        // The L suffix makes it a 64-bit integer to libconfig.
        std::snprintf(hex, sizeof hex, "0x%llxL", static_cast<unsigned long long>(word));
        out += std::string("        ssb_PositionsInBurst_Bitmap = ") +
               (bits.size() == 64 ? std::string(hex) : std::to_string(word)) + ";\n";
    }
    key("ssb_periodicityServingCell",
        oai::SsbPeriodIndex(r.time ? r.time->periodMs : timing::kDefaultSsbPeriodMs));
    if (r.time != nullptr && r.time->tdd) {
        const timing::NrTddConfig& t = *r.time->tdd;
        key("referenceSubcarrierSpacing", oai::ScsIndex(t.scsKhz));
        const auto pattern = [&](const timing::TddPattern& p, const std::string& n) {
            key("dl_UL_TransmissionPeriodicity" + n, oai::PeriodIndex(p.periodUs));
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

}  // namespace tessmark::formats
