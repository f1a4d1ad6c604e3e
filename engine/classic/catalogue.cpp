// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classic/catalogue.h"

#include "engine/classic/lte_plans.h"
#include "engine/classic/single_number_plans.h"
#include "engine/classic/umts_plans.h"
#include "engine/common/number_text.h"

namespace tessmark::classic {

namespace {

// Joins the format table and the per-family band tables into one flat list, AllBands, which
// FindBand searches by name. The row order here becomes the order of that list. The flag picks how
// a format's bands are read: true goes through BandNumbers and builds each name from a number,
// false takes the names from NamedBands. A format marked false therefore needs a table in
// NamedBands, because AllBands dereferences that result directly.
constexpr std::array<RadioFormatInfo, 5> kFormats = {{
    {kCdma, false},
    {kGsm, false},
    {kUmts, true},
    {kIs136, false},
    {kLte, true},
}};

const std::vector<SingleNumberBand>* NamedBands(std::string_view format) {
    if (format == kCdma) {
        return &CdmaBands();
    }
    if (format == kGsm) {
        return &GsmBands();
    }
    if (format == kIs136) {
        return &Is136Bands();
    }
    return nullptr;
}

}  // namespace

std::span<const RadioFormatInfo, 5> RadioFormats() {
    return kFormats;
}

bool HasPairedChannels(std::string_view format) {
    return format == kUmts || format == kLte;
}

std::array<std::string, kBandOptionCount> BandOptionCaptions(std::string_view format) {
    std::array<std::string, kBandOptionCount> captions;
    // A numbered or unknown format gives null here, which skips the loop and leaves the captions
    // as empty strings.
    if (const auto* bands = NamedBands(format)) {
        for (std::size_t i = 0; i < bands->size() && i < captions.size(); ++i) {
            captions[i] = std::string((*bands)[i].name);
        }
    }
    return captions;
}

std::vector<int> BandNumbers(std::string_view format) {
    std::vector<int> numbers;
    if (format == kUmts) {
        for (const UmtsBand& b : UmtsBands()) {
            numbers.push_back(b.number);
        }
    } else if (format == kLte) {
        for (const LteBand& b : LteBands()) {
            numbers.push_back(b.number);
        }
    }
    return numbers;
}

std::string NumberedBandName(std::string_view format, int number) {
    return std::string(format) + " Band " + ChannelText(number);
}

const std::vector<BandRef>& AllBands() {
    // Built once, on the first call, and const afterwards, so the pointers FindBand returns stay
    // valid and an entry's position can index other tables built in the same order.
    static const std::vector<BandRef> all = [] {
        std::vector<BandRef> list;
        for (const RadioFormatInfo& f : kFormats) {
            if (f.numberedBands) {
                for (int n : BandNumbers(f.name)) {
                    list.push_back({std::string(f.name), NumberedBandName(f.name, n)});
                }
            } else {
                for (const SingleNumberBand& b : *NamedBands(f.name)) {
                    list.push_back({std::string(f.name), std::string(b.name)});
                }
            }
        }
        return list;
    }();
    return all;
}

const BandRef* FindBand(std::string_view bandName) {
    for (const BandRef& b : AllBands()) {
        if (b.band == bandName) {
            return &b;
        }
    }
    return nullptr;
}

}  // namespace tessmark::classic
