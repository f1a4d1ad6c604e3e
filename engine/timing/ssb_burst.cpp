// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/timing/ssb_burst.h"

#include <algorithm>

#include "engine/common/input_text.h"
#include "engine/common/number_text.h"

namespace tessmark::timing {

namespace {

// The true marks a value the option itself cannot take; the refusals built directly below pass
// false, for values that are well formed but do not fit this burst.
Refusal Usage(Input input, std::string message) {
    return Refusal{input, std::move(message), true};
}

}  // namespace

// Turns typed digits into flags in typing order, so the leftmost digit is block index 0: "0100"
// sends block 1 alone. Surrounding blanks are trimmed first, and empty input is refused like any
// other wrong length.
Result<std::vector<bool>> ReadSsbBitmap(std::string_view typed) {
    const std::string text = Trimmed(typed);
    const bool binary = !text.empty() && std::all_of(text.begin(), text.end(),
                                                     [](char c) { return c == '0' || c == '1'; });
    if (!binary || (text.size() != 4 && text.size() != 8 && text.size() != 64)) {
        return Usage(Input::SsbPositions,
                     "--ssb-positions takes 4, 8 or 64 binary digits (shortBitmap, mediumBitmap "
                     "or longBitmap), not " +
                         QuotedInput(Excerpt(text)));
    }
    std::vector<bool> bits;
    for (const char c : text) {
        bits.push_back(c == '1');
    }
    return bits;
}

Result<std::vector<bool>> BitmapOfGroups(std::string_view inOneGroup,
                                         std::optional<std::string_view> groupPresence, int lMax) {
    // ReadSsbBitmap also accepts 4 and 64 digits, so the length is checked again here, and its
    // refusal is replaced by one that names the option at fault.
    const auto eight = [](std::string_view typed, const char* what) -> Result<std::vector<bool>> {
        const auto bits = ReadSsbBitmap(typed);
        if (!bits || bits->size() != 8) {
            return Usage(Input::SsbPositions, std::string(what) + " takes 8 binary digits, not " +
                                                  QuotedInput(Excerpt(Trimmed(typed))));
        }
        return *bits;
    };
    const auto group = eight(inOneGroup, "--in-one-group");
    if (!group) {
        return group.refusal();
    }
    // Without groupPresence there is a single group, so inOneGroup alone fills bits 0 to 7.
    std::vector<bool> presence = {true};
    if (groupPresence) {
        const auto p = eight(*groupPresence, "--group-presence");
        if (!p) {
            return p.refusal();
        }
        presence = *p;
        if (lMax != 64) {
            return Refusal{
                Input::SsbPositions,
                "groupPresence is for L_max 64 (FR2); this burst has L_max " + std::to_string(lMax),
                false};
        }
    }
    // The fill below stops at lMax bits, so a 1 among the last four digits would be dropped
    // silently if it were not refused here.
    if (lMax == 4 && std::any_of(group->begin() + 4, group->end(), [](bool b) { return b; })) {
        return Refusal{Input::SsbPositions,
                       "with L_max 4 only the 4 leftmost bits of inOneGroup count; the rest "
                       "must be 0",
                       false};
    }
    std::vector<bool> bits(static_cast<std::size_t>(lMax), false);
    for (std::size_t m = 0; m < presence.size(); ++m) {
        // Group m covers bits 8m to 8m + 7: m = 2 and j = 3 give bit 19. The second bound ends the
        // group early when lMax is 4.
        for (std::size_t j = 0; j < 8 && 8 * m + j < bits.size(); ++j) {
            bits[8 * m + j] = presence[m] && (*group)[j];
        }
    }
    return bits;
}

// The band must not be null. The table row is found first because the QCL value, the bitmap's
// length and the candidates are all judged against it.
Result<Burst> LayOutBurst(const BurstRequest& q) {
    if (std::find(std::begin(kSsbPeriodsMs), std::end(kSsbPeriodsMs), q.periodMs) ==
        std::end(kSsbPeriodsMs)) {
        return Usage(Input::SsbPeriod, "--ssb-period takes 5, 10, 20, 40, 80 or 160 ms, not " +
                                           std::to_string(q.periodMs));
    }
    const tgpp::SsbBurstRow* row = tgpp::BurstRowOf(*q.band, q.pattern, q.ssbScsKhz, q.frequencyHz);
    if (row == nullptr) {
        return Refusal{Input::Scs,
                       "no SS/PBCH case " + std::string(1, q.pattern) + " at " +
                           std::to_string(q.ssbScsKhz) + " kHz serves " + q.band->name,
                       false};
    }
    Burst out;
    out.caseLetter = row->caseLetter;
    out.lMax = row->lMax;
    out.lBarMax = row->lBarMax;
    out.periodMs = q.periodMs;
    out.caveat = row->singleSource ? "the SS/PBCH candidates of this case rest on one source" : "";
    // A row with more candidate positions than block indexes is what marks shared spectrum here.
    const bool shared = row->lBarMax != row->lMax;
    if (!shared && q.qcl) {
        // ssb-PositionQCL is broadcast on shared spectrum only.
        return Usage(Input::SsbPositions,
                     "--ssb-position-qcl applies to shared-spectrum bands only; " + q.band->name +
                         " is not one");
    }
    if (shared) {
        // A given QCL value wins; otherwise it is derived. At a common SCS of 30 kHz an even kSsb
        // gives 4 and an odd one 8; at 15 kHz they give 1 and 2.
        const int qcl = q.qcl.value_or((q.scsCommonKhz == 15 || q.scsCommonKhz == 60 ? 1 : 4) *
                                       (q.kSsb % 2 == 1 ? 2 : 1));
        if (qcl != 1 && qcl != 2 && qcl != 4 && qcl != 8) {
            return Usage(Input::SsbPositions,
                         "--ssb-position-qcl takes 1, 2, 4 or 8, not " + std::to_string(qcl));
        }
        out.qcl = qcl;
    }
    if (q.sent) {
        // The length must match before the loop below looks bits up by block index.
        if (static_cast<int>(q.sent->size()) != row->lMax) {
            return Refusal{Input::SsbPositions,
                           "ssb-PositionsInBurst has " + std::to_string(q.sent->size()) +
                               " bits; this burst (case " + std::string(1, row->caseLetter) +
                               ") has L_max " + std::to_string(row->lMax),
                           false};
        }
        if (std::none_of(q.sent->begin(), q.sent->end(), [](bool b) { return b; })) {
            return Refusal{Input::SsbPositions, "ssb-PositionsInBurst sends no block", false};
        }
    }
    for (int c = 0; c < row->lBarMax; ++c) {
        // With a QCL value, candidates that far apart carry the same block index: at 4, candidates
        // 1 and 5 are both index 1, so one bitmap bit keeps or drops both.
        const int index = out.qcl ? c % *out.qcl : c;
        if (q.sent && !(*q.sent)[static_cast<std::size_t>(index)]) {
            continue;
        }
        BurstBlock b;
        b.index = index;
        // Left unset elsewhere, where index and candidate are equal; Sib1OccasionsOf then falls
        // back to the index.
        if (shared) {
            b.candidate = c;
        }
        b.halfFrameSymbol = row->firstSymbols[static_cast<std::size_t>(c)];
        // Symbols count from the start of the half frame in the block's own SCS: symbol 30 is slot
        // 2, symbol 2.
        b.slot = b.halfFrameSymbol / kSymbolsPerSlot;
        b.symbolInSlot = b.halfFrameSymbol % kSymbolsPerSlot;
        out.blocks.push_back(b);
    }
    // Half frames of 5 ms within 20 ms.
    for (int h = 0; h < 4; h += std::max(1, q.periodMs / 5)) {
        // A 5 ms period gives 0, 1, 2, 3 and 10 ms gives 0, 2; from 20 ms up only 0 remains, so
        // periodMs is needed to tell the longer periods apart.
        out.halfFrames.push_back(h);
    }
    return out;
}

}  // namespace tessmark::timing
