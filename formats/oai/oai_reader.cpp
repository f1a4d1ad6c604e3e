// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/oai/oai_reader.h"

#include <algorithm>
#include <libconfig.h++>
#include <limits>

#include "formats/config_text.h"
#include "formats/field_range.h"
#include "formats/oai/oai_indices.h"

namespace tessmark::formats {

namespace {

using cellcheck::Given;

// Turns a libconfig gNB configuration into cells ready to be judged, with two ways to fail. What
// spoils the whole file goes into `fault` and no cells come back; what is wrong with one key
// becomes a row in that cell's `missing`, and reading goes on. The text is vetted before libconfig
// parses it, then the tree is walked twice, first to count the cells and then to read them.
// ReadCell makes one CellReader for each cell; it holds references to the setting and the cell, so
// both must outlive it.
class CellReader {
  public:
    CellReader(const libconfig::Setting& cell, cellcheck::Cell& out) : cell_(cell), out_(out) {}

    // A number under `key` within `range`, or none: absent (a missing row
    // when the key has no default and `needed`), or a fault row for a
    // value that is no whole number or lies outside the range.
    std::optional<Given> Number(const char* key, FieldRange range, bool needed = false) {
        if (!cell_.exists(key)) {
            if (needed) {
                out_.missing.push_back({key, 0, 0, ""});
            }
            return std::nullopt;
        }
        const libconfig::Setting& s = cell_[key];
        const int line = static_cast<int>(s.getSourceLine());
        // isNumber is true for floats too, so they are ruled out by type: 78.0 is refused even
        // though its value is whole.
        if (!s.isNumber() || s.getType() == libconfig::Setting::TypeFloat) {
            out_.missing.push_back({key, 0, line, "not a whole number"});
            return std::nullopt;
        }
        // libconfig checks a conversion against the type the setting holds and throws on a
        // mismatch unless auto-conversion is on, so an int is read as an int and widened here.
        const long long v = s.getType() == libconfig::Setting::TypeInt64
                                ? static_cast<long long>(s)
                                : static_cast<long long>(static_cast<int>(s));
        return Bounded(Given{key, v, line, ""}, range, out_);
    }
    // A number OAI defaults when absent: judged at the default, with why;
    // none when given but refused.
    std::optional<Given> OrDefault(const char* key, std::int64_t byDefault, FieldRange range) {
        if (!cell_.exists(key)) {
            return Given{key, byDefault, 0, "absent: OAI's default " + std::to_string(byDefault)};
        }
        return Number(key, range);
    }
    // An SCS index (0 = 15 kHz ... 4 = 240 kHz) as kHz.
    std::optional<Given> Scs(const char* key, bool needed) {
        auto g = Number(key, {0, 4}, needed);
        if (g) {
            // The range 0 to 4 was checked first, which keeps the shift between 15 << 0 = 15 and
            // 15 << 4 = 240.
            g->value = 15 << g->value;
        }
        return g;
    }

  private:
    const libconfig::Setting& cell_;
    cellcheck::Cell& out_;
};

// The settings of a libconfig text, counted by their "=" or ":" outside
// strings and comments.
std::size_t SettingCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '"') {
            // Skips to the closing quote, and past the character after a backslash so that an
            // escaped quote does not end the string. An unclosed string runs to the end of the
            // text, which also ends the count.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                i += text[i] == '\\' ? 1 : 0;
            }
        } else if (c == '#' || (c == '/' && next == '/')) {
            i = std::min(text.find('\n', i), text.size());
        } else if (c == '/' && next == '*') {
            const std::size_t end = text.find("*/", i + 2);
            // Stops on the comment's closing slash, so the outer loop's ++i goes on right after
            // it. The search began at i + 2, so the star that opens the comment cannot also close
            // it.
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '=' || c == ':') {
            ++count;
        }
    }
    return count;
}

// Fills one cell from one settings group and always returns it: a refused or missing key leaves
// its field empty and adds a row, so one bad value does not hide the others. The flag comes from
// the gNB above the cell, where ssb_SubcarrierOffset stands.
cellcheck::Cell ReadCell(const libconfig::Setting& s, const std::string& file,
                         const std::string& name, bool subcarrierOffsetGiven) {
    cellcheck::Cell c;
    c.file = file;
    c.name = name;
    CellReader r(s, c);
    c.band = r.Number("dl_frequencyBand", kBandRange, true);
    c.ssbArfcn = r.Number("absoluteFrequencySSB", ArfcnRange(), true);
    c.pointA = r.Number("dl_absoluteFrequencyPointA", ArfcnRange(), true);
    c.offsetToCarrier = r.Number("dl_offstToCarrier", kOffsetRange);
    c.scsKhz = r.Scs("dl_subcarrierSpacing", true);
    c.scsCommonKhz = r.Scs("subcarrierSpacing", true);
    c.nRb = r.Number("dl_carrierBandwidth", kNrbRange, true);
    c.bwpRiv = r.Number("initialDLBWPlocationAndBandwidth", kBwpRange);
    c.bwpScsKhz = r.Scs("initialDLBWPsubcarrierSpacing", false);
    c.coreset0 = r.OrDefault("initialDLBWPcontrolResourceSetZero", 0, kIndexRange);
    c.searchSpaceZero = r.OrDefault("initialDLBWPsearchSpaceZero", 0, kIndexRange);
    // Both are in kHz by now, and they are compared only when both could be read; an absent BWP
    // spacing raises nothing here.
    if (c.bwpScsKhz && c.scsCommonKhz && c.bwpScsKhz->value != c.scsCommonKhz->value) {
        c.missing.push_back({c.bwpScsKhz->key, 0, c.bwpScsKhz->line,
                             "initialDLBWPsubcarrierSpacing must equal subcarrierSpacing, which "
                             "OAI broadcasts as subCarrierSpacingCommon"});
    }
    // The uplink: absent, its point A is the downlink's.
    c.ulPointA = r.Number("ul_absoluteFrequencyPointA", ArfcnRange());
    // The second test tells absent from refused: a value that was given but refused keeps its own
    // row and is not replaced by the downlink's.
    if (!c.ulPointA && !s.exists("ul_absoluteFrequencyPointA")) {
        c.ulPointA = Given{"ul_absoluteFrequencyPointA", c.pointA ? c.pointA->value : 0, 0,
                           "absent: the downlink's point A"};
    }
    c.ulNRb = r.Number("ul_carrierBandwidth", kNrbRange);
    c.ulBand = r.Number("ul_frequencyBand", kBandRange);
    c.ulBwpRiv = r.Number("initialULBWPlocationAndBandwidth", kBwpRange);
    c.ulOffsetToCarrier = r.Number("ul_offstToCarrier", kOffsetRange);
    c.ulScsKhz = r.Scs("ul_subcarrierSpacing", false);
    // The burst: the bitmap's choice and its bits, block 0 the lowest; a
    // short bitmap holds 4 bits, a medium 8, a long 64.
    const auto choice = r.OrDefault("ssb_PositionsInBurst_PR", 2, {1, 3});
    // A refused choice gives length 0, and the bitmap is then left out altogether below.
    const int length = !choice ? 0 : choice->value == 1 ? 4 : choice->value == 3 ? 64 : 8;
    // A long bitmap is 64 bits unsigned: libconfig holds block 63's bit as
    // the sign of its 64-bit integer, so every value is one.
    const FieldRange bits = length == 4   ? FieldRange{0, 15}
                            : length == 8 ? FieldRange{0, 255}
                                          : FieldRange{std::numeric_limits<std::int64_t>::min(),
                                                       std::numeric_limits<std::int64_t>::max()};
    const auto bitmap = r.OrDefault("ssb_PositionsInBurst_Bitmap", 0xff, bits);
    if (choice && bitmap) {
        cellcheck::GivenBits& bits = c.ssbPositions.emplace();
        bits.key = bitmap->key;
        bits.line = bitmap->line;
        bits.absent = bitmap->absent;
        // Unsigned, so that block 63's bit is shifted like the others. Bit i is block i: the value
        // 5 in a short bitmap gives blocks 0 and 2 as sent, 1 and 3 as not.
        const auto word = static_cast<std::uint64_t>(bitmap->value);
        for (int i = 0; i < length; ++i) {
            bits.bits.push_back(((word >> i) & 1U) != 0);
        }
    }
    // An index becomes milliseconds by doubling: 2 gives 5 << 2 = 20 ms. An absent key leaves the
    // period empty rather than at a default.
    if (auto period = r.Number("ssb_periodicityServingCell", {0, 5})) {
        period->value = 5 << period->value;
        c.ssbPeriodMs = period;
    }
    // The TDD pattern, which OAI reads with defaults for every field.
    const tgpp::Band* band = c.band ? tgpp::FindBand("n" + std::to_string(c.band->value)) : nullptr;
    if (band != nullptr && band->duplex == tgpp::Duplex::Tdd) {
        cellcheck::GivenTdd& t = c.tdd.emplace();
        const auto ref = r.OrDefault("referenceSubcarrierSpacing", 1, {0, 4});
        const auto period =
            r.OrDefault("dl_UL_TransmissionPeriodicity", 0, {0, oai::kLastPeriodIndex});
        // A refused count falls back to an empty Given's value so that the pattern can still be
        // built; its row in the cell tells of the refusal.
        const auto field = [&](const char* key, std::int64_t byDefault, FieldRange range) {
            return static_cast<int>(r.OrDefault(key, byDefault, range).value_or(Given{}).value);
        };
        t.key = "dl_UL_TransmissionPeriodicity";
        t.line = period ? period->line : 0;
        std::string absent;
        // With both keys absent the two reasons are joined as "referenceSubcarrierSpacing absent:
        // OAI's default 1; dl_UL_TransmissionPeriodicity absent: OAI's default 0".
        for (const auto* g : {&ref, &period}) {
            if (*g && !(*g)->absent.empty()) {
                absent += (absent.empty() ? "" : "; ") + (*g)->key + " " + (*g)->absent;
            }
        }
        t.config.scsKhz = ref ? 15 << ref->value : 0;
        // The index can be looked up without a test because its range ends at the table's last
        // entry: 6 gives 5000 us, 8 gives 3000 us. A refused period becomes 0.
        t.config.pattern1 = {period ? *oai::PeriodUsOfIndex(period->value) : 0,
                             field("nrofDownlinkSlots", 7, kTddSlotsRange),
                             field("nrofDownlinkSymbols", 6, kTddSymbolsRange),
                             field("nrofUplinkSlots", 2, kTddSlotsRange),
                             field("nrofUplinkSymbols", 4, kTddSymbolsRange)};
        // A negative second period is OAI's way of leaving pattern2 out.
        if (const auto p2 =
                r.Number("dl_UL_TransmissionPeriodicity2",
                         {std::numeric_limits<std::int64_t>::min(), oai::kLastPeriodIndex});
            p2 && p2->value >= 0) {
            t.config.pattern2 = timing::TddPattern{
                *oai::PeriodUsOfIndex(p2->value), field("nrofDownlinkSlots2", 0, kTddSlotsRange),
                field("nrofDownlinkSymbols2", 0, kTddSymbolsRange),
                field("nrofUplinkSlots2", 0, kTddSlotsRange),
                field("nrofUplinkSymbols2", 0, kTddSymbolsRange)};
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
        const std::size_t start = text.rfind('\n', at);
        // Counts only when nothing but blanks stands before it on its line, which is where
        // libconfig takes it as a directive; the same word later in a line is let through.
        if (text.find_first_not_of(" \t", start == std::string::npos ? 0 : start + 1) == at) {
            fault = {static_cast<int>(std::count(
                         text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) +
                         1,
                     "@include is not followed: check each file itself"};
            return std::nullopt;
        }
    }
    // libconfig looks each new setting's name up among its group's, so a
    // group of n settings costs n^2: a file of more settings than any gNB
    // has is refused before it is parsed.
    if (const std::size_t settings = SettingCount(text); settings > kMaxSettings) {
        fault = {
            0, "more than " + std::to_string(kMaxSettings) + " settings: not a gNB configuration"};
        return std::nullopt;
    }
    // The Config owns the tree that `root`, `gnbs` and the cell settings below refer into, so it
    // is declared outside the try block and lives to the end of the function.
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
    // Counted before any is judged: a gNB has a handful of cells.
    std::size_t count = 0;
    for (int g = 0; g < gnbs.getLength(); ++g) {
        const libconfig::Setting& gnb = gnbs[g];
        if (gnb.isGroup() && gnb.exists("servingCellConfigCommon")) {
            const libconfig::Setting& list = gnb["servingCellConfigCommon"];
            // A lone group is one cell. Its getLength would give the number of its keys instead,
            // and a cell with many keys would look like many cells.
            count += list.isGroup() ? 1 : static_cast<std::size_t>(list.getLength());
        }
    }
    if (count > kMaxCells) {
        fault = {0, CellCountFault()};
        return std::nullopt;
    }
    for (int g = 0; g < gnbs.getLength(); ++g) {
        const libconfig::Setting& gnb = gnbs[g];
        if (!gnb.isGroup() || !gnb.exists("servingCellConfigCommon")) {
            continue;
        }
        const libconfig::Setting& list = gnb["servingCellConfigCommon"];
        const bool offset = gnb.exists("ssb_SubcarrierOffset");
        for (int i = 0; i < (list.isGroup() ? 1 : list.getLength()); ++i) {
            // A group standing without a list around it is read as the list's only cell and named
            // with index 0.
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
    // Reached also when gNBs is empty or its lists hold no groups, so a caller that gets a result
    // has at least one cell.
    if (cells.empty()) {
        fault = {0, "no servingCellConfigCommon in gNBs"};
        return std::nullopt;
    }
    return cells;
}

}  // namespace tessmark::formats
