// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/rrc/rrc_reader.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/common/number_text.h"
#include "engine/timing/nr_tdd.h"
#include "engine/timing/ssb_burst.h"
#include "formats/field_range.h"

namespace tessmark::formats {

namespace {

// The names read, and those written but not judged here.
constexpr std::string_view kRead[] = {
    "frequencyBandList",
    "absoluteFrequencyPointA",
    "carrierBandwidth",
    "offsetToCarrier",
    "subcarrierSpacing",
    "subCarrierSpacingCommon",
    "absoluteFrequencySSB",
    "ssbSubcarrierSpacing",
    "offsetToPointA",
    "k_SSB",
    "controlResourceSetZero",
    "tdd-UL-DL-ConfigurationCommon.referenceSubcarrierSpacing",
    "ssb-PositionsInBurst.shortBitmap",
    "ssb-PositionsInBurst.mediumBitmap",
    "ssb-PositionsInBurst.longBitmap",
    "ssb-periodicityServingCell",
    "pdcch-ConfigSIB1.controlResourceSetZero",
    "pdcch-ConfigSIB1.searchSpaceZero",
};
// Kept without their prefix, as both patterns share them: IsRrcName strips "pattern1." or
// "pattern2." before it looks here, and ReadRrcLines puts the prefix back on to find the line.
constexpr std::string_view kPatternFields[] = {"dl-UL-TransmissionPeriodicity",
                                               "dl-UL-TransmissionPeriodicity-v1530",
                                               "nrofDownlinkSlots",
                                               "nrofDownlinkSymbols",
                                               "nrofUplinkSlots",
                                               "nrofUplinkSymbols"};
// Accepted, so that such a line does not fail the file. The frequencyInfoUL values are picked up
// in ReadRrcLines; ssb-SubcarrierOffset and the dl- and ul- names are stored there but not looked
// up.
constexpr std::string_view kPassed[] = {"ssb-SubcarrierOffset",
                                        "frequencyInfoUL.absoluteFrequencyPointA",
                                        "frequencyInfoUL.carrierBandwidth",
                                        "frequencyInfoUL.offsetToCarrier",
                                        "frequencyInfoUL.subcarrierSpacing",
                                        "dl-CarrierFreq",
                                        "dl-Bandwidth",
                                        "ul-CarrierFreq",
                                        "ul-Bandwidth"};

std::optional<std::int64_t> Whole(std::string_view text) {
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end must be the text's end, or "30x" would pass as 30. An empty text, a leading plus or
    // blank and a number too large for 64 bits fail as well; a minus sign passes and is left to
    // the field's range.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return n;
}

// "kHz30" -> 30; "ms5" -> 5000 us, "ms0p625" -> 625 us.
std::optional<std::int64_t> After(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix ? Whole(text.substr(prefix.size()))
                                                   : std::nullopt;
}
std::optional<std::int64_t> PeriodUs(std::string_view text) {
    if (text.substr(0, 2) != "ms") {
        return std::nullopt;
    }
    // A copy, since a view's characters cannot be changed: "ms0p625" loses its prefix and becomes
    // "0.625" for ReadTddPeriod.
    std::string ms(text.substr(2));
    std::replace(ms.begin(), ms.end(), 'p', '.');
    const auto us = timing::ReadTddPeriod(ms, false);
    return us ? std::optional<std::int64_t>(*us) : std::nullopt;
}

}  // namespace

// Names match whole and with their case, so a blank before the colon or a different spelling makes
// a line unknown, which ReadRrcLines takes as a fault of the file.
bool IsRrcName(std::string_view name) {
    const auto in = [name](const auto& list) {
        return std::find(std::begin(list), std::end(list), name) != std::end(list);
    };
    if (in(kRead) || in(kPassed)) {
        return true;
    }
    for (const std::string_view p :
         {"tdd-UL-DL-ConfigurationCommon.pattern1.", "tdd-UL-DL-ConfigurationCommon.pattern2."}) {
        if (name.substr(0, p.size()) == p) {
            const std::string_view field = name.substr(p.size());
            return std::find(std::begin(kPatternFields), std::end(kPatternFields), field) !=
                   std::end(kPatternFields);
        }
    }
    return false;
}

// Works in two steps: every line is first stored under its name, then the fields are looked up in
// a fixed order, so the order of lines in the file does not matter. Failure has three grades: a
// malformed, unknown or repeated line ends the reading at once, an unreadable value fails the file
// after the other fields are tried, and a value out of its range costs only its own field.
std::optional<cellcheck::Cell> ReadRrcLines(std::string_view text, const std::string& file,
                                            ReadFault& fault) {
    struct Line {
        std::string value;
        int number = 0;
    };
    // The transparent std::less<> lets `find` take a string_view as it is, which the lookups below
    // rely on.
    std::map<std::string, Line, std::less<>> lines;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = TrimLine(text.substr(0, end));
        ++number;
        // The last line may have no newline. Without this test npos + 1 would wrap to 0, nothing
        // would be removed and the loop would not end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // The line is already trimmed, so a name with an empty value has lost the blank after its
        // colon and is refused here.
        const std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos || !IsRrcName(line.substr(0, colon))) {
            fault = {number, "not a \"name: value\" line of RRC names"};
            return std::nullopt;
        }
        // A name given twice would be judged at one of its values unsaid.
        const auto [at, added] =
            lines.try_emplace(std::string(line.substr(0, colon)),
                              Line{std::string(TrimLine(line.substr(colon + 2))), number});
        if (!added) {
            // try_emplace leaves the first entry as it was, so `at` still holds the earlier line's
            // number.
            fault = {number, at->first.substr(0, 80) + " is given twice, at lines " +
                                 std::to_string(at->second.number) + " and " +
                                 std::to_string(number)};
            return std::nullopt;
        }
    }
    cellcheck::Cell cell;
    cell.file = file;
    cell.name = "rrc";
    // Set once a value cannot be read. Reading goes on, but only the first such fault is kept,
    // first in the order of the lookups below and not in that of the file's lines, and the cell is
    // dropped at the end.
    bool bad = false;
    // A value read by `read`, given under its name; a value it cannot read
    // is the file's fault at that line.
    const auto take = [&](std::string_view name, auto read) -> std::optional<cellcheck::Given> {
        const auto at = lines.find(name);
        if (at == lines.end()) {
            return std::nullopt;
        }
        const auto value = read(at->second.value);
        if (!value) {
            if (!bad) {
                fault = {at->second.number, std::string(name) + " cannot be \"" +
                                                at->second.value.substr(0, 40) + "\""};
            }
            bad = true;
            return std::nullopt;
        }
        return cellcheck::Given{std::string(name), *value, at->second.number, ""};
    };
    // Each value held to its field's range before anything is worked out.
    const auto bounded = [&](std::string_view name, FieldRange range) {
        // Two checks in turn: text that is no whole number makes `take` fail the file, while a
        // whole number out of range is refused by Bounded for this cell alone.
        return Bounded(take(name, Whole), range, cell);
    };
    cell.band = bounded("frequencyBandList", kBandRange);
    cell.pointA = bounded("absoluteFrequencyPointA", ArfcnRange());
    cell.nRb = bounded("carrierBandwidth", kNrbRange);
    cell.offsetToCarrier = bounded("offsetToCarrier", kOffsetRange);
    cell.scsKhz = take("subcarrierSpacing", [](std::string_view v) { return After(v, "kHz"); });
    // The common spacing's names each stand for two values, and the band tells which: "scs30or120"
    // is 30 kHz in n78 and 120 kHz in n258. The band must therefore be read before it, and without
    // one the lower value is taken.
    const bool fr2 = cell.band && cell.band->value >= 257;
    cell.scsCommonKhz = take("subCarrierSpacingCommon", [fr2](std::string_view v) {
        return v == "scs15or60"    ? std::optional<std::int64_t>(fr2 ? 60 : 15)
               : v == "scs30or120" ? std::optional<std::int64_t>(fr2 ? 120 : 30)
                                   : std::nullopt;
    });
    cell.ulPointA = bounded("frequencyInfoUL.absoluteFrequencyPointA", ArfcnRange());
    cell.ulNRb = bounded("frequencyInfoUL.carrierBandwidth", kNrbRange);
    cell.ulOffsetToCarrier = bounded("frequencyInfoUL.offsetToCarrier", kOffsetRange);
    cell.ulScsKhz = take("frequencyInfoUL.subcarrierSpacing",
                         [](std::string_view v) { return After(v, "kHz"); });
    cell.ssbArfcn = bounded("absoluteFrequencySSB", ArfcnRange());
    // A SubcarrierSpacing, as referenceSubcarrierSpacing is.
    cell.ssbScsKhz =
        OneOf(take("ssbSubcarrierSpacing", [](std::string_view v) { return After(v, "kHz"); }),
              timing::ReferenceScsKhz(), ChoicesText(timing::ReferenceScsKhz(), "kHz"), cell);
    cell.offsetToPointA = bounded("offsetToPointA", kOffsetRange);
    // k_SSB's field: 0 to 31 in FR1, 0 to 15 in FR2 (24-31 and 12-15 say
    // the block has no CORESET#0, a note of the judge, not a fault).
    const tgpp::Band* band =
        cell.band ? tgpp::FindBand("n" + std::to_string(cell.band->value)) : nullptr;
    // An absent or unknown band is held to the wider FR1 range.
    const bool fr1 = band == nullptr || band->fr == tgpp::FrequencyRange::Fr1;
    cell.kSsb = bounded("k_SSB", fr1 ? kKssbFr1Range : kKssbFr2Range);
    cell.coreset0 = bounded("controlResourceSetZero", kIndexRange);
    // The SIB1 name stands in only when the plain one is absent from the file; a plain value that
    // was refused is not covered up by it.
    if (!cell.coreset0 && lines.find(std::string_view("controlResourceSetZero")) == lines.end()) {
        cell.coreset0 = bounded("pdcch-ConfigSIB1.controlResourceSetZero", kIndexRange);
    }
    cell.searchSpaceZero = bounded("pdcch-ConfigSIB1.searchSpaceZero", kIndexRange);
    cell.ssbPeriodMs =
        OneOf(take("ssb-periodicityServingCell", [](std::string_view v) { return After(v, "ms"); }),
              timing::kSsbPeriodsMs, ChoicesText(timing::kSsbPeriodsMs, "ms"), cell);
    for (const char* name :
         {"ssb-PositionsInBurst.shortBitmap", "ssb-PositionsInBurst.mediumBitmap",
          "ssb-PositionsInBurst.longBitmap"}) {
        const auto at = lines.find(std::string_view(name));
        if (at == lines.end()) {
            continue;
        }
        const auto bits = timing::ReadSsbBitmap(at->second.value);
        if (!bits) {
            // Unlike a value refused in `take`, an unreadable bitmap ends the reading here, with
            // the bitmap reader's own message.
            fault = {at->second.number, bits.refusal().message};
            return std::nullopt;
        }
        cell.ssbPositions = cellcheck::GivenBits{name, *bits, at->second.number, ""};
    }
    // The TDD pattern: both patterns' fields, a -v1530 period over its base.
    const std::string tdd = "tdd-UL-DL-ConfigurationCommon.";
    const auto offered = timing::ReferenceScsKhz();
    // The reference spacing opens the whole pattern: without a usable one `tdd` stays empty and
    // the pattern lines are not looked up.
    if (const auto ref = OneOf(take(tdd + "referenceSubcarrierSpacing",
                                    [](std::string_view v) { return After(v, "kHz"); }),
                               offered, ChoicesText(offered, "kHz"), cell)) {
        cellcheck::GivenTdd& t = cell.tdd.emplace();
        t.key = ref->key;
        t.line = ref->line;
        t.config.scsKhz = static_cast<int>(ref->value);
        for (const int n : {1, 2}) {
            const std::string p = tdd + "pattern" + std::to_string(n) + ".";
            auto period = take(p + "dl-UL-TransmissionPeriodicity", PeriodUs);
            // With a base of ms5 and a -v1530 of ms3, the pattern is judged at 3000 us, and its
            // line is that of the -v1530 name.
            if (const auto v1530 = take(p + "dl-UL-TransmissionPeriodicity-v1530", PeriodUs)) {
                period = v1530;
            }
            // A pattern exists by its period: without one its slot and symbol counts are not read,
            // and a second pattern stays unset.
            if (!period) {
                continue;
            }
            if (n == 1) {
                t.key = period->key;  // the pattern's rows point at its period
                t.line = period->line;
            }
            const auto field = [&](const char* f) {
                // The range is picked from the field's name, so a new count must have "Symbols" in
                // its name or it is held to the range for slots.
                const bool symbols = std::string_view(f).find("Symbols") != std::string_view::npos;
                const auto g = bounded(p + f, symbols ? kTddSymbolsRange : kTddSlotsRange);
                // An absent or refused count enters the pattern as 0.
                return g ? static_cast<int>(g->value) : 0;
            };
            // Built in full before it is stored. The second pattern's optional is only filled for
            // n == 2, since the conditional runs just the branch it takes.
            const timing::TddPattern pattern{
                static_cast<std::int32_t>(period->value), field("nrofDownlinkSlots"),
                field("nrofDownlinkSymbols"), field("nrofUplinkSlots"), field("nrofUplinkSymbols")};
            (n == 1 ? t.config.pattern1 : t.config.pattern2.emplace()) = pattern;
        }
    }
    // Tested after the last lookup, because each `take` above may have set it.
    if (bad) {
        return std::nullopt;
    }
    // Only these four names get a row when absent; the other fields are simply left empty in the
    // cell.
    for (const auto& [key, given] : {std::pair{"frequencyBandList", cell.band.has_value()},
                                     std::pair{"absoluteFrequencyPointA", cell.pointA.has_value()},
                                     std::pair{"carrierBandwidth", cell.nRb.has_value()},
                                     std::pair{"subcarrierSpacing", cell.scsKhz.has_value()}}) {
        // A key given but refused has its row already.
        if (!given && lines.find(std::string_view(key)) == lines.end()) {
            cell.missing.push_back({key, 0, 0, ""});
        }
    }
    return cell;
}

}  // namespace tessmark::formats
