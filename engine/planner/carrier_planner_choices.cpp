// SPDX-License-Identifier: GPL-3.0-or-later
// The bands a carrier can be planned in, and the SCS and bandwidth choices
// each offers, marked where no source, or only one, confirms them.
#include <algorithm>
#include <iterator>

#include "engine/planner/carrier_planner.h"

namespace tessmark::planner {

namespace {

// Keeps one entry per kHz value. A repeated value is confirmed only if each mention was: true then
// false gives false, and a later true does not restore it.
void AddChoice(std::vector<Choice>& out, std::int32_t khz, bool verified) {
    const auto at =
        std::find_if(out.begin(), out.end(), [&](const Choice& c) { return c.khz == khz; });
    if (at == out.end()) {
        out.push_back({khz, verified});
    } else {
        at->verified = at->verified && verified;
    }
}

}  // namespace

// One pass over the table per format puts E-UTRA first and keeps table order within each. The
// pointers refer to the table's own entries, not to copies.
std::vector<const tgpp::Band*> CarrierBands() {
    std::vector<const tgpp::Band*> out;
    for (const tgpp::Format f : {tgpp::Format::Eutra, tgpp::Format::Nr}) {
        for (const tgpp::Band& b : tgpp::Bands()) {
            if (b.format == f) {
                out.push_back(&b);
            }
        }
    }
    return out;
}

std::vector<Choice> ScsChoices(const tgpp::Band& band) {
    std::vector<Choice> out;
    if (band.format != tgpp::Format::Nr) {
        return {{15, true}};
    }
    for (const tgpp::NrBandwidthRow& r : tgpp::NrBandwidthRows()) {
        // Rows with an SCS of 0 name no spacing to offer, so they are skipped.
        if (r.band == band.shortName && r.scsKhz != 0) {
            AddChoice(out, r.scsKhz, true);
        }
    }
    // This fallback keeps the list from ever being empty, which Plan and SnapToBand rely on when
    // they take its first entry.
    if (out.empty()) {
        for (const int scs :
             tgpp::IsFr2(band) ? std::vector<int>{60, 120} : std::vector<int>{15, 30, 60}) {
            out.push_back({scs, false});
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Choice& a, const Choice& b) { return a.khz < b.khz; });
    return out;
}

std::vector<Choice> BandwidthChoices(const tgpp::Band& band, int scsKhz) {
    std::vector<Choice> out;
    if (band.format == tgpp::Format::Eutra) {
        for (const tgpp::EutraBandwidthRow& r : tgpp::EutraBandwidthRows()) {
            if (r.band != band.number) {
                continue;
            }
            for (std::size_t i = 0; i < std::size(tgpp::kEutraBandwidthsKhz); ++i) {
                if (r.listed[i] != tgpp::Listed::No) {
                    // Confirmed takes both a plain Yes and more than one source; a Yes from a
                    // single source is offered as unverified.
                    AddChoice(out, tgpp::kEutraBandwidthsKhz[i],
                              r.listed[i] == tgpp::Listed::Yes && r.sourceCount > 1);
                }
            }
        }
        return out;
    }
    bool covered = false;
    for (const tgpp::NrBandwidthRow& r : tgpp::NrBandwidthRows()) {
        if (r.band != band.shortName) {
            continue;
        }
        // Noted before the SCS filter, so a row at any SCS counts. A band with widths at 30 kHz
        // but none at 60 kHz gives an empty list at 60, not the fallback below.
        covered = covered || !r.bandwidthsKhz.empty();
        if (r.scsKhz != scsKhz) {
            continue;
        }
        for (const std::int32_t khz : r.bandwidthsKhz) {
            const bool single = std::find(r.singleSourceKhz.begin(), r.singleSourceKhz.end(),
                                          khz) != r.singleSourceKhz.end();
            AddChoice(out, khz, !single);
        }
    }
    if (!covered) {
        // No source gives the band's bandwidths: every one the SCS has.
        const bool fr2 = tgpp::IsFr2(band);
        for (const tgpp::NrTransmissionRow& t : tgpp::NrTransmissionRows()) {
            // Only widths with resource blocks at this SCS and frequency range are offered, all
            // unverified.
            if (t.fr2 == fr2 && t.scsKhz == scsKhz && t.nRb > 0) {
                AddChoice(out, t.bwKhz, false);
            }
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Choice& a, const Choice& b) { return a.khz < b.khz; });
    return out;
}

}  // namespace tessmark::planner
