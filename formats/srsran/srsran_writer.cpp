// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/srsran/srsran_writer.h"

namespace tessmark::formats {

// Builds the YAML text top-down in one string, indenting by hand, so each key's leading spaces
// decide which block it lands in. The carrier and its band are dereferenced unchecked and must be
// set, while the timing may be null, which drops the TDD block. Values with no counterpart become
// YAML comment lines, so the result still parses.
std::string SrsranConfiguration(const RrcRow& r) {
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
            // Multiplying in 64 bits before dividing keeps short periods exact: 500 us at 30 kHz
            // is 500 * 30 / 15 / 1000 = 1 slot.
            out += indent + "dl_ul_tx_period: " +
                   std::to_string(std::int64_t{p.periodUs} * c.scsKhz / 15 / 1000) + "\n" + indent +
                   "nof_dl_slots: " + std::to_string(p.dlSlots) + "\n" + indent +
                   "nof_dl_symbols: " + std::to_string(p.dlSymbols) + "\n" + indent +
                   "nof_ul_slots: " + std::to_string(p.ulSlots) + "\n" + indent +
                   "nof_ul_symbols: " + std::to_string(p.ulSymbols) + "\n";
        };
        // Slot and symbol counts are copied unscaled, so they hold only when both spacings match.
        if (t.scsKhz != c.scsKhz) {
            out += "  # the TDD pattern's reference SCS is not common_scs: srsRAN cannot say it\n";
        } else {
            out += "  tdd_ul_dl_cfg:\n";
            pattern(t.pattern1, "    ");
            if (t.pattern2) {
                out += "    pattern2:\n";
                pattern(*t.pattern2, "      ");
            }
        }
    }
    if (r.time != nullptr && r.time->sent) {
        out += "  # the blocks sent (ssb-PositionsInBurst) are srsRAN's own pick: not written\n";
    }
    const int c0 = Coreset0Index(r);
    out += "  pdcch:\n    common:\n";
    // A negative index leaves the key out, and the choice to srsRAN.
    if (c0 >= 0) {
        out += "      coreset0_index: " + std::to_string(c0) + "\n";
    }
    // Written even without timing, as 0.
    out += "      ss0_index: " +
           std::to_string(r.time && r.time->searchSpaceZero ? *r.time->searchSpaceZero : 0) + "\n";
    return out;
}

}  // namespace tessmark::formats
