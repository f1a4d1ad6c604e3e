// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/timing/nr_tdd.h"

#include <algorithm>

#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "engine/tgpp/tgpp_carrier.h"

namespace tessmark::timing {

namespace {

// Turns one or two NR TDD patterns into a list of slots with their downlink, flexible and uplink
// symbols. LayOutNrTdd first refuses field values out of range, then has BandFaults judge the
// reference SCS and LayOut append the slots of pattern1 and, after them, those of pattern2. A
// refusal ends the work, while a broken rule is added to the faults and the layout goes on as far
// as it can. The order matters: the slot arithmetic relies on an SCS and periods already found in
// these tables.
constexpr std::int32_t kPeriodsUs[] = {500, 625, 1000, 1250, 2000, 2500, 3000, 4000, 5000, 10000};
constexpr int kReferenceScsKhz[] = {15, 30, 60, 120, 240, 480, 960};
constexpr std::int32_t k20msUs = 20000;

// Joins the values as a sentence would: 15, 30 and 60 give "15, 30 or 60" before the unit. A
// single value gets no joining word.
std::string List(std::span<const int> values, std::string_view unit) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += i == 0 ? "" : (i + 1 == values.size() ? " or " : ", ");
        out += std::to_string(values[i]);
    }
    return out + std::string(unit);
}

// The reference SCSs a frequency range allows (TS 38.331).
std::vector<int> RangeScs(tgpp::FrequencyRange fr) {
    // The last range leaves the switch and shares the final return, so every path returns a list.
    // 120 kHz belongs to both FR2 ranges, 60 kHz to FR1 and FR2-1.
    switch (fr) {
        case tgpp::FrequencyRange::Fr1:
            return {15, 30, 60};
        case tgpp::FrequencyRange::Fr2_1:
            return {60, 120};
        case tgpp::FrequencyRange::Fr2_2:
            break;
    }
    return {120, 480, 960};
}

std::string_view RangeName(tgpp::FrequencyRange fr) {
    switch (fr) {
        case tgpp::FrequencyRange::Fr1:
            return "FR1";
        case tgpp::FrequencyRange::Fr2_1:
            return "FR2-1";
        case tgpp::FrequencyRange::Fr2_2:
            break;
    }
    return "FR2-2";
}

// Returns the first field found out of range, or nullopt. For the second pattern both the option
// name and the Input change, so the refusal points at the field that was typed.
std::optional<Refusal> FieldRefusal(const TddPattern& p, bool second) {
    const std::string suffix = second ? "2" : "";
    const auto field = [&](Input first, Input other) { return second ? other : first; };
    const auto refuse = [&](Input input, std::string_view name, int high, int value) {
        return Refusal{input,
                       "--" + std::string(name) + suffix + " takes 0 to " + std::to_string(high) +
                           ", not " + std::to_string(value),
                       true};
    };
    if (p.dlSlots < 0 || p.dlSlots > kMaxTddSlots) {
        return refuse(field(Input::TddDlSlots, Input::TddDlSlots2), "dl-slots", kMaxTddSlots,
                      p.dlSlots);
    }
    if (p.dlSymbols < 0 || p.dlSymbols > kMaxTddSymbols) {
        return refuse(field(Input::TddDlSymbols, Input::TddDlSymbols2), "dl-symbols",
                      kMaxTddSymbols, p.dlSymbols);
    }
    if (p.ulSlots < 0 || p.ulSlots > kMaxTddSlots) {
        return refuse(field(Input::TddUlSlots, Input::TddUlSlots2), "ul-slots", kMaxTddSlots,
                      p.ulSlots);
    }
    if (p.ulSymbols < 0 || p.ulSymbols > kMaxTddSymbols) {
        return refuse(field(Input::TddUlSymbols, Input::TddUlSymbols2), "ul-symbols",
                      kMaxTddSymbols, p.ulSymbols);
    }
    // Only the exact periods of the table pass. That also keeps the period above zero, which the
    // division into 20 ms relies on.
    if (std::find(std::begin(kPeriodsUs), std::end(kPeriodsUs), p.periodUs) ==
        std::end(kPeriodsUs)) {
        return Refusal{field(Input::TddPeriod, Input::TddPeriod2),
                       "--period" + suffix + " is no dl-UL-TransmissionPeriodicity", true};
    }
    return std::nullopt;
}

// The SCSs at which TS 38.213 allows a periodicity, where it limits it.
std::optional<std::vector<int>> AllowedScs(std::int32_t periodUs) {
    // nullopt means the period carries no limit of its own, which is not the same as an empty
    // list: LayOut skips the SCS test for it.
    switch (periodUs) {
        case 625:
            return std::vector<int>{120, 480, 960};
        case 1250:
            return std::vector<int>{60, 120, 480, 960};
        case 2500:
            return std::vector<int>{30, 60, 120, 480, 960};
        case 10000:
            return std::vector<int>{15, 30, 60, 120, 480};
        default:
            return std::nullopt;
    }
}

// One pattern's slots after `out`'s, and the faults of its own rules.
void LayOut(const TddPattern& p, int scsKhz, std::string_view name, NrTddLayout& out) {
    const std::string period = PeriodMsText(p.periodUs) + " ms";
    // A slot lasts 1 ms / 2^mu, so the shifted period is the slot count times 1000. 2500 us at 30
    // kHz gives 5000, or 5 slots; 625 us at 60 kHz gives 2500, which is no whole number.
    const std::int64_t slotTimes1000 = std::int64_t{p.periodUs} << Numerology(scsKhz);
    if (const auto allowed = AllowedScs(p.periodUs);
        allowed && std::find(allowed->begin(), allowed->end(), scsKhz) == allowed->end()) {
        out.faults.push_back(std::string(name) + "'s " + period +
                             " is allowed only at a reference SCS of " + List(*allowed, " kHz"));
    }
    if (slotTimes1000 % 1000 != 0) {
        out.faults.push_back(std::string(name) + "'s " + period + " holds no whole number of " +
                             std::to_string(scsKhz) + " kHz slots");
        // The 0 keeps one entry per pattern in patternSlots, although no slot of this pattern is
        // added to the layout.
        out.patternSlots.push_back(0);
        return;
    }
    const int slots = static_cast<int>(slotTimes1000 / 1000);
    out.patternSlots.push_back(slots);
    const int total = slots * kSymbolsPerSlot;
    const int dl = p.dlSlots * kSymbolsPerSlot + p.dlSymbols;
    const int ul = p.ulSlots * kSymbolsPerSlot + p.ulSymbols;
    if (dl + ul > total) {
        out.faults.push_back(std::string(name) + " needs " + std::to_string(dl + ul) +
                             " symbols (14 x (" + std::to_string(p.dlSlots) + " + " +
                             std::to_string(p.ulSlots) + ") + " + std::to_string(p.dlSymbols) +
                             " + " + std::to_string(p.ulSymbols) + "), more than the " +
                             std::to_string(total) + " of its " + std::to_string(slots) + " slots");
    }
    // Downlink from the start, uplink up to the end, flexible between; where
    // they overlap (a fault) the downlink is drawn.
    const int dlEnd = std::min(dl, total);
    // Uplink never starts before downlink ends, so within a slot the two add up to at most 14 and
    // the flexible count cannot go negative.
    const int ulStart = std::max(total - ul, dlEnd);
    for (int s = 0; s < slots; ++s) {
        const int first = s * kSymbolsPerSlot;
        const int last = first + kSymbolsPerSlot;
        TddSlot slot;
        // Each slot takes its share of the two bounds. With 5 slots, 3 slots and 10 symbols down
        // and 1 slot and 2 symbols up, dlEnd is 52 and ulStart 70 - 16 = 54. Slot 3 covers 42 to
        // 56 and gets 10 down, 2 up and 2 flexible; slot 4 gets 14 up.
        slot.dl = std::clamp(dlEnd - first, 0, kSymbolsPerSlot);
        slot.ul = std::clamp(last - ulStart, 0, kSymbolsPerSlot);
        slot.flexible = kSymbolsPerSlot - slot.dl - slot.ul;
        // Only a slot wholly of one kind gets D, U or F. S covers any mixture, even one without
        // uplink, such as 10 downlink and 4 flexible symbols.
        slot.kind = slot.dl == kSymbolsPerSlot         ? 'D'
                    : slot.ul == kSymbolsPerSlot       ? 'U'
                    : slot.flexible == kSymbolsPerSlot ? 'F'
                                                       : 'S';
        // The totals run on over both patterns, so the downlink share covers the joint period.
        out.dlSymbols += slot.dl;
        out.flexibleSymbols += slot.flexible;
        out.ulSymbols += slot.ul;
        out.slotLayout.push_back(slot);
    }
}

void BandFaults(const tgpp::Band& band, int scsKhz, NrTddLayout& out) {
    const std::vector<int> range = RangeScs(band.fr);
    if (std::find(range.begin(), range.end(), scsKhz) == range.end()) {
        out.faults.push_back(band.shortName + " is " + std::string(RangeName(band.fr)) +
                             ": its referenceSubcarrierSpacing is " + List(range, " kHz"));
        // An SCS outside the range gets this one fault only; the band's list of carriers is not
        // consulted for it.
        return;
    }
    // Keeps the SCSs of the range at which the band has at least one bandwidth.
    std::vector<int> listed;
    for (const int scs : range) {
        if (!tgpp::ListedBandwidthsKhz(band, scs).empty()) {
            listed.push_back(scs);
        }
    }
    // A band no source gives bandwidths for is judged by its range alone.
    if (!listed.empty() && std::find(listed.begin(), listed.end(), scsKhz) == listed.end()) {
        out.faults.push_back(band.shortName + " lists no carrier at " + std::to_string(scsKhz) +
                             " kHz; it lists " + List(listed, " kHz"));
    }
}

}  // namespace

// One letter per slot in order of time, pattern2's after pattern1's: the five slots of 3 down, one
// mixed and one up read DDDSU.
std::string NrTddLayout::Letters() const {
    std::string out;
    for (const TddSlot& s : slotLayout) {
        out += s.kind;
    }
    return out;
}

// Downlink over all symbols, flexible ones included, rounded to the nearest thousandth in whole
// numbers: 52 of 70 gives (104000 + 70) / 140 = 743. There is no share when no slot was laid out.
std::optional<int> NrTddLayout::DlShareThousandths() const {
    const int total = dlSymbols + flexibleSymbols + ulSymbols;
    if (total == 0) {
        return std::nullopt;
    }
    return (2000 * dlSymbols + total) / (2 * total);
}

// The span looks into a static table, so it stays valid for the whole run.
std::span<const std::int32_t> TddPeriodsUs() {
    return kPeriodsUs;
}

std::span<const int> ReferenceScsKhz() {
    return kReferenceScsKhz;
}

// Milliseconds stand to microseconds times 1000 as MHz do to Hz, so the frequency text serves
// here: 2500 us becomes 2500000 and reads 2.5.
std::string PeriodMsText(std::int32_t periodUs) {
    return ExactMhzText(std::int64_t{periodUs} * 1000);  // microseconds as ms, exactly
}

Result<std::int32_t> ReadTddPeriod(std::string_view typed, bool second) {
    const std::string what = second ? "--period2" : "--period";
    const Input input = second ? Input::TddPeriod2 : Input::TddPeriod;
    std::string offered;
    for (std::size_t i = 0; i < std::size(kPeriodsUs); ++i) {
        offered += (i == 0                           ? ""
                    : i + 1 == std::size(kPeriodsUs) ? " or "
                                                     : ", ") +
                   PeriodMsText(kPeriodsUs[i]);
    }
    // The typed milliseconds are compared as microseconds, 2.5 as 2500. Text that is no number and
    // a number outside the table get the same refusal, which lists the periods on offer.
    const auto us = ReadDecimal(typed, ".", {input, what, "ms", 3, "microseconds", 10000});
    if (!us ||
        std::find(std::begin(kPeriodsUs), std::end(kPeriodsUs), *us) == std::end(kPeriodsUs)) {
        return Refusal{input,
                       what + " takes " + offered + " ms, not " + QuotedInput(std::string(typed)),
                       true};
    }
    return static_cast<std::int32_t>(*us);
}

Result<NrTddLayout> LayOutNrTdd(const NrTddConfig& config, const tgpp::Band* band) {
    // This must come before any layout, because the slot count is found by shifting with the
    // numerology of this SCS. 240 kHz passes here and becomes a fault further down.
    if (std::find(std::begin(kReferenceScsKhz), std::end(kReferenceScsKhz), config.scsKhz) ==
        std::end(kReferenceScsKhz)) {
        return Refusal{Input::Scs,
                       "--scs takes " + List(kReferenceScsKhz, " kHz") + ", not " +
                           std::to_string(config.scsKhz),
                       true};
    }
    if (band != nullptr &&
        (band->format != tgpp::Format::Nr || band->duplex != tgpp::Duplex::Tdd)) {
        return Refusal{Input::Band, band->name + " is no NR TDD band: it has no TDD pattern", true};
    }
    if (auto refused = FieldRefusal(config.pattern1, false)) {
        return *refused;
    }
    if (config.pattern2) {
        if (auto refused = FieldRefusal(*config.pattern2, true)) {
            return *refused;
        }
    }
    NrTddLayout out;
    out.config = config;
    // With a band, 240 kHz is caught by the range test, since no range lists it. Without one, this
    // is the only value that can be ruled out.
    if (band != nullptr) {
        BandFaults(*band, config.scsKhz, out);
    } else if (config.scsKhz == 240) {
        out.faults.push_back(
            "240 kHz is no referenceSubcarrierSpacing of any range (FR1 15, 30 or 60 kHz; FR2-1 "
            "60 or 120; FR2-2 120, 480 or 960)");
    }
    LayOut(config.pattern1, config.scsKhz, "pattern1", out);
    std::int32_t periodUs = config.pattern1.periodUs;
    if (config.pattern2) {
        LayOut(*config.pattern2, config.scsKhz, "pattern2", out);
        periodUs += config.pattern2->periodUs;
    }
    // The two patterns repeat as a pair, so their sum is what must divide 20 ms: 3 ms alone does
    // not, but 3 + 2 = 5 ms does, 4 times. On a fault periodsIn20ms is left unset, and TimeOfBlock
    // then skips its uplink test.
    if (k20msUs % periodUs == 0) {
        out.periodsIn20ms = k20msUs / periodUs;
    } else {
        out.faults.push_back((config.pattern2 ? "P + P2 = " : "pattern1's ") +
                             PeriodMsText(periodUs) + " ms does not divide 20 ms");
    }
    return out;
}

}  // namespace tessmark::timing
