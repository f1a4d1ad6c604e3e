// SPDX-License-Identifier: GPL-3.0-or-later
// Bands by name over both catalogues: a name or short form read, and what a
// name that names none is nearest to.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/classic/band_plans.h"
#include "engine/common/input_text.h"
#include "engine/search/search.h"

namespace tessmark {

using classic::AllBands;
using classic::BandRef;
using classic::FindBand;

namespace {

std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The band names closest to `name`, ignoring case: all at the least distance,
// at most three.
std::vector<std::string> NearestBands(std::string_view name, bool carrierBandsOnly) {
    const std::string wanted = AsciiLower(name);
    std::vector<std::pair<std::size_t, std::string>> scored;
    // "LTE Band 28" and "3GPP Band 19" are the classic formats' words for
    // the 3GPP tables' bands of that number, where the classic tables stop.
    for (const auto& [classic, tgpp] :
         {std::pair{"lte band ", "E-UTRA Band "}, std::pair{"3gpp band ", "UTRA Band "}}) {
        const std::string prefix = classic;
        if (wanted.rfind(prefix, 0) == 0) {
            const tgpp::Band* b =
                tgpp::FindBand(std::string(tgpp) + std::string(name.substr(prefix.size())));
            if (b != nullptr && !(carrierBandsOnly && b->format == tgpp::Format::Utra)) {
                scored.emplace_back(0, b->name);
            }
        }
    }
    for (const BandRef& b : AllBands()) {
        if (!carrierBandsOnly) {
            scored.emplace_back(EditDistance(wanted, AsciiLower(b.band)), b.band);
        }
    }
    // A 3GPP band is near by its name or by its short form ("n78x" is one
    // letter from n78).
    for (const tgpp::Band& b : tgpp::Bands()) {
        if (carrierBandsOnly && b.format == tgpp::Format::Utra) {
            continue;
        }
        scored.emplace_back(std::min(EditDistance(wanted, AsciiLower(b.name)),
                                     EditDistance(wanted, AsciiLower(b.shortName))),
                            b.name);
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::string> nearest;
    for (const auto& [distance, band] : scored) {
        if (distance != scored.front().first || nearest.size() == 3) {
            break;
        }
        nearest.push_back(band);
    }
    return nearest;
}

}  // namespace

AnyBand FindAnyBand(std::string_view name) {
    // No name names a band of both catalogues (a test holds every classic
    // name to none of the 3GPP tables'), so the 3GPP tables, which build
    // only the band they find, are asked first: a 3GPP band's command
    // never builds the classic catalogue.
    if (const tgpp::Band* b = tgpp::FindBand(name)) {
        return {nullptr, b};
    }
    return {FindBand(name), nullptr};
}

std::string UnknownBandText(std::string_view name, bool carrierBandsOnly) {
    std::string message = "unknown band " + QuotedInput(name);
    // No band name is near a long text, and comparing one costs its length.
    constexpr std::size_t kLongestNear = 64;
    const std::vector<std::string> nearest = name.size() > kLongestNear
                                                 ? std::vector<std::string>{}
                                                 : NearestBands(name, carrierBandsOnly);
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        message += (i == 0                    ? "; did you mean \""
                    : i + 1 == nearest.size() ? " or \""
                                              : ", \"") +
                   nearest[i] + "\"";
    }
    return message + "?";
}

}  // namespace tessmark
