// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/oai_config.h"

#include <algorithm>
#include <libconfig.h++>

namespace tessmark::readers {

namespace {

using cellcheck::Given;

// dl_UL_TransmissionPeriodicity's values, in microseconds (8 and 9 are
// the -v1530 periods of newer files).
constexpr std::int32_t kPeriodsUs[] = {500, 625, 1000, 1250, 2000, 2500, 5000, 10000, 3000, 4000};

// Reads the keys of one libconfig group for ReadCell. A value that cannot be used does not stop
// the reading: it becomes a row in the cell's missing list, with its source line, and Number and
// Scs return none. Both members are references, so the setting and the cell must outlive the
// reader.
class CellReader {
  public:
    CellReader(const libconfig::Setting& cell, cellcheck::Cell& out) : cell_(cell), out_(out) {}

    // A number under `key`, or none (and a missing row when the key has no
    // default and `needed`).
    std::optional<Given> Number(const char* key, bool needed = false) {
        if (!cell_.exists(key)) {
            if (needed) {
                out_.missing.push_back({key, 0, 0, ""});
            }
            return std::nullopt;
        }
        const libconfig::Setting& s = cell_[key];
        const int line = static_cast<int>(s.getSourceLine());
        // A float such as 273.0 is refused with a row at its line, as are strings and booleans;
        // only the two integer types go on.
        if (!s.isNumber() || s.getType() == libconfig::Setting::TypeFloat) {
            out_.missing.push_back({key, 0, line, "not a whole number"});
            return std::nullopt;
        }
        // libconfig checks the stored type on conversion and throws on a mismatch, so a 32-bit
        // integer is read as int before it is widened.
        const long long v = s.getType() == libconfig::Setting::TypeInt64
                                ? static_cast<long long>(s)
                                : static_cast<long long>(static_cast<int>(s));
        return Given{key, v, line, ""};
    }
    // A number OAI defaults when absent: judged at the default, with why.
    Given OrDefault(const char* key, std::int64_t byDefault) {
        // Number has already added a row when the key is there but not a whole number; the default
        // then stands in as well, so the caller has a value either way.
        if (auto g = Number(key)) {
            return *g;
        }
        return {key, byDefault, 0, "absent: OAI's default " + std::to_string(byDefault)};
    }
    // An SCS index (0 = 15 kHz ... 3 = 120 kHz) as kHz.
    std::optional<Given> Scs(const char* key, bool needed) {
        auto g = Number(key, needed);
        // The range check comes before the shift: 1 gives 15 << 1 = 30 and 4 gives 240, while 5 or
        // -1 ends as a row and no value.
        if (g && g->value >= 0 && g->value <= 4) {
            g->value = 15 << g->value;
            return g;
        }
        if (g) {
            out_.missing.push_back({key, 0, g->line, "takes 0 to 4 (15 to 240 kHz)"});
        }
        return std::nullopt;
    }

  private:
    const libconfig::Setting& cell_;
    cellcheck::Cell& out_;
};

// Index 3 gives 1250 and 8 gives 3000; a negative index or one past the table's end gives none, so
// the array is not read out of bounds.
std::optional<std::int32_t> PeriodUs(std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(std::size(kPeriodsUs))) {
        return std::nullopt;
    }
    return kPeriodsUs[index];
}

// Fills one cell field by field and returns it whatever was wrong, since problems are collected in
// its missing rows. Band and point A must be read before the TDD part and the uplink default,
// which use them.
cellcheck::Cell ReadCell(const libconfig::Setting& s, const std::string& file,
                         const std::string& name, bool subcarrierOffsetGiven) {
    cellcheck::Cell c;
    c.file = file;
    c.name = name;
    CellReader r(s, c);
    c.band = r.Number("dl_frequencyBand", true);
    c.ssbArfcn = r.Number("absoluteFrequencySSB", true);
    c.pointA = r.Number("dl_absoluteFrequencyPointA", true);
    c.offsetToCarrier = r.Number("dl_offstToCarrier");
    c.scsKhz = r.Scs("dl_subcarrierSpacing", true);
    c.scsCommonKhz = r.Scs("subcarrierSpacing", true);
    c.nRb = r.Number("dl_carrierBandwidth", true);
    c.bwpRiv = r.Number("initialDLBWPlocationAndBandwidth");
    c.bwpScsKhz = r.Scs("initialDLBWPsubcarrierSpacing", false);
    c.coreset0 = r.OrDefault("initialDLBWPcontrolResourceSetZero", 0);
    c.searchSpaceZero = r.OrDefault("initialDLBWPsearchSpaceZero", 0);
    if (c.bwpScsKhz && c.scsCommonKhz && c.bwpScsKhz->value != c.scsCommonKhz->value) {
        c.missing.push_back({c.bwpScsKhz->key, 0, c.bwpScsKhz->line,
                             "initialDLBWPsubcarrierSpacing must equal subcarrierSpacing, which "
                             "OAI broadcasts as subCarrierSpacingCommon"});
    }
    // The uplink: absent, its point A is the downlink's.
    c.ulPointA = r.Number("ul_absoluteFrequencyPointA");
    if (!c.ulPointA) {
        // Point A's own row already tells of a missing downlink value, so the 0 used here in that
        // case is only a filler.
        c.ulPointA = Given{"ul_absoluteFrequencyPointA", c.pointA ? c.pointA->value : 0, 0,
                           "absent: the downlink's point A"};
    }
    c.ulNRb = r.Number("ul_carrierBandwidth");
    c.ulBand = r.Number("ul_frequencyBand");
    c.ulBwpRiv = r.Number("initialULBWPlocationAndBandwidth");
    c.ulOffsetToCarrier = r.Number("ul_offstToCarrier");
    c.ulScsKhz = r.Scs("ul_subcarrierSpacing", false);
    // The burst: the bitmap's choice and its bits, block 0 the lowest.
    const Given choice = r.OrDefault("ssb_PositionsInBurst_PR", 2);
    const Given bitmap = r.OrDefault("ssb_PositionsInBurst_Bitmap", 0xff);
    // Any other choice falls to 8 here, but the range check below turns it away before the length
    // is used.
    const int length = choice.value == 1 ? 4 : choice.value == 3 ? 64 : 8;
    if (choice.value < 1 || choice.value > 3) {
        c.missing.push_back(
            {choice.key, 0, choice.line, "takes 1 (short), 2 (medium) or 3 (long)"});
    } else {
        cellcheck::GivenBits& bits = c.ssbPositions.emplace();
        bits.key = bitmap.key;
        bits.line = bitmap.line;
        bits.absent = bitmap.absent;
        // Unsigned, so a 64-bit bitmap with its top bit set shifts in zeros. Choice 2 with 0x05
        // gives 1, 0, 1 and then five zeros.
        const auto word = static_cast<std::uint64_t>(bitmap.value);
        for (int i = 0; i < length; ++i) {
            bits.bits.push_back(((word >> i) & 1U) != 0);
        }
    }
    if (auto period = r.Number("ssb_periodicityServingCell")) {
        if (period->value >= 0 && period->value <= 5) {
            // The period doubles with each index from 5 ms: 2 becomes 5 << 2 = 20.
            period->value = 5 << period->value;
            c.ssbPeriodMs = period;
        } else {
            c.missing.push_back({period->key, 0, period->line, "takes 0 to 5 (5 to 160 ms)"});
        }
    }
    // The TDD pattern, which OAI reads with defaults for every field.
    const tgpp::Band* band = c.band ? tgpp::FindBand("n" + std::to_string(c.band->value)) : nullptr;
    // Without a band number, or with a null from FindBand, the cell gets no pattern, the same as
    // for a band that is not TDD.
    if (band != nullptr && band->duplex == tgpp::Duplex::Tdd) {
        cellcheck::GivenTdd& t = c.tdd.emplace();
        const Given ref = r.OrDefault("referenceSubcarrierSpacing", 1);
        const Given period = r.OrDefault("dl_UL_TransmissionPeriodicity", 0);
        t.key = period.key;
        t.line = period.line;
        std::string absent;
        // Joins the notes of what was defaulted, with "; " between them when both keys are absent;
        // a key that was given adds nothing. The slot and symbol defaults are not listed.
        for (const Given* g : {&ref, &period}) {
            absent +=
                g->absent.empty() ? "" : (absent.empty() ? "" : "; ") + g->key + " " + g->absent;
        }
        t.config.scsKhz = ref.value >= 0 && ref.value <= 4 ? 15 << ref.value : 0;
        // An index outside the table leaves a period of 0 in the pattern, and the row added below
        // names the key.
        const auto us = PeriodUs(period.value);
        t.config.pattern1 = {us.value_or(0),
                             static_cast<int>(r.OrDefault("nrofDownlinkSlots", 7).value),
                             static_cast<int>(r.OrDefault("nrofDownlinkSymbols", 6).value),
                             static_cast<int>(r.OrDefault("nrofUplinkSlots", 2).value),
                             static_cast<int>(r.OrDefault("nrofUplinkSymbols", 4).value)};
        if (!us) {
            c.missing.push_back({period.key, 0, period.line, "takes 0 to 9"});
        }
        // A second pattern exists only when its period key is there and not negative; 0 is a valid
        // index, for 500 us.
        if (const auto p2 = r.Number("dl_UL_TransmissionPeriodicity2"); p2 && p2->value >= 0) {
            const auto us2 = PeriodUs(p2->value);
            t.config.pattern2 = timing::TddPattern{
                us2.value_or(0), static_cast<int>(r.OrDefault("nrofDownlinkSlots2", 0).value),
                static_cast<int>(r.OrDefault("nrofDownlinkSymbols2", 0).value),
                static_cast<int>(r.OrDefault("nrofUplinkSlots2", 0).value),
                static_cast<int>(r.OrDefault("nrofUplinkSymbols2", 0).value)};
            if (!us2) {
                c.missing.push_back({p2->key, 0, p2->line, "takes 0 to 9"});
            }
        }
        t.absent = absent;
    }
    if (subcarrierOffsetGiven) {
        c.notes.push_back(
            {"ssb_SubcarrierOffset", 0, 0, "not read by OAI: k_SSB is as the frequencies make it"});
    }
    return c;
}

}  // namespace

std::optional<std::vector<cellcheck::Cell>> ReadOaiConfig(const std::string& text,
                                                          const std::string& file,
                                                          ReadFault& fault) {
    // libconfig follows @include to other files: a checked file is read
    // alone.
    for (std::size_t at = text.find("@include"); at != std::string::npos;
         at = text.find("@include", at + 1)) {
        // Only an @include that comes first on its line, after spaces or tabs, counts; one with
        // other text before it is passed over. This runs before the parse because readString would
        // open the included files itself.
        const std::size_t start = text.rfind('\n', at);
        if (text.find_first_not_of(" \t", start == std::string::npos ? 0 : start + 1) == at) {
            fault = {static_cast<int>(std::count(
                         text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) +
                         1,
                     "@include is not followed: check each file itself"};
            return std::nullopt;
        }
    }
    // The settings below are references into config, so it has to live until the last cell is
    // read.
    libconfig::Config config;
    try {
        config.readString(text);
    } catch (const libconfig::ParseException& e) {
        fault = {e.getLine(), std::string("not libconfig: ") + e.getError()};
        return std::nullopt;
    }
    const libconfig::Setting& root = config.getRoot();
    if (!root.exists("gNBs") ||
        !(root["gNBs"].isList() || root["gNBs"].isArray() || root["gNBs"].isGroup())) {
        fault = {0, "no gNBs list: not an OAI gNB configuration"};
        return std::nullopt;
    }
    std::vector<cellcheck::Cell> cells;
    const libconfig::Setting& gnbs = root["gNBs"];
    // g counts skipped entries too, so the name gNBs[1] keeps pointing at the second entry when
    // the first holds no cell.
    for (int g = 0; g < gnbs.getLength(); ++g) {
        const libconfig::Setting& gnb = gnbs[g];
        if (!gnb.isGroup() || !gnb.exists("servingCellConfigCommon")) {
            continue;
        }
        const libconfig::Setting& list = gnb["servingCellConfigCommon"];
        const bool offset = gnb.exists("ssb_SubcarrierOffset");
        // A single group in place of a list is read as one cell with index 0.
        for (int i = 0; i < (list.isGroup() ? 1 : list.getLength()); ++i) {
            const libconfig::Setting& cell = list.isGroup() ? list : list[i];
            if (!cell.isGroup()) {
                continue;
            }
            cells.push_back(ReadCell(cell, file,
                                     "gNBs[" + std::to_string(g) + "].servingCellConfigCommon[" +
                                         std::to_string(i) + "]",
                                     offset));
        }
    }
    // A successful result therefore holds at least one cell.
    if (cells.empty()) {
        fault = {0, "no servingCellConfigCommon in gNBs"};
        return std::nullopt;
    }
    return cells;
}

}  // namespace tessmark::readers
