// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/classic/band_plans.h"

#include "engine/classic/catalogue.h"
#include "engine/common/number_text.h"

namespace tessmark::classic {

namespace {

// The result points into the table, and Wrap hands that pointer on inside the BandRow, so the
// table must stay in place for as long as a row is in use.
const SingleNumberBand* FindNamed(const std::vector<SingleNumberBand>& bands,
                                  std::string_view band) {
    for (const SingleNumberBand& b : bands) {
        if (b.name == band) {
            return &b;
        }
    }
    return nullptr;
}

// The band number of "<format> Band <n>", written exactly as the catalogue
// writes it (no sign, blank or leading zero).
std::optional<int> NumberOf(std::string_view format, std::string_view band) {
    const std::string prefix = std::string(format) + " Band ";
    // A name shorter than the prefix is safe here: substr then gives the shorter text, which
    // compares unequal.
    if (band.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    const std::string_view digits = band.substr(prefix.size());
    const auto n = ParseChannelText(digits);
    // Writing the number back and comparing enforces the exact spelling. For "LTE Band 07" a
    // parsed 7 is written as "7", which differs from "07", so the name is refused.
    if (!n || ChannelText(*n) != digits) {
        return std::nullopt;
    }
    return *n;
}

template <typename Row>
const Row* FindNumbered(const std::vector<Row>& bands, std::optional<int> number) {
    // A name that gave no number ends in the same null as a number the table lacks, so callers
    // have one case to handle.
    if (number) {
        for (const Row& b : bands) {
            if (b.number == *number) {
                return &b;
            }
        }
    }
    return nullptr;
}

// Turns a null pointer into an empty optional, so a BandRow made here never holds null. The
// visitors below rely on that, as they dereference without a check.
template <typename Row>
std::optional<BandRow> Wrap(const Row* row) {
    if (row == nullptr) {
        return std::nullopt;
    }
    return BandRow(row);
}

}  // namespace

// The format picks the table and the way to search it: by full name for GSM, CDMA and IS-136/AMPS,
// by band number for 3GPP and LTE.
std::optional<BandRow> PlanOf(const BandRef& entry) {
    const std::string_view format = entry.format;
    const std::string_view band = entry.band;
    if (format == kGsm) {
        return Wrap(FindNamed(GsmBands(), band));
    }
    if (format == kCdma) {
        return Wrap(FindNamed(CdmaBands(), band));
    }
    if (format == kIs136) {
        return Wrap(FindNamed(Is136Bands(), band));
    }
    if (format == kUmts) {
        return Wrap(FindNumbered(UmtsBands(), NumberOf(format, band)));
    }
    if (format == kLte) {
        return Wrap(FindNumbered(LteBands(), NumberOf(format, band)));
    }
    return std::nullopt;
}

ChannelPlan BuildChannelPlan(const BandRow& row) {
    // Dereferencing gives the family's own row type, so this calls that family's overload and not
    // this function again.
    return std::visit([](const auto* band) { return BuildChannelPlan(*band); }, row);
}

Conversion ConvertChannel(const BandRow& row, std::int32_t channel, bool uplinkActive) {
    return std::visit(
        [&](const auto* band) {
            using Row = std::remove_cvref_t<decltype(*band)>;
            // A single-number row has one channel for both links, so the active link does not
            // matter to it. The branch that does not apply is dropped at compile time, so each row
            // type needs only its own signature.
            if constexpr (std::is_same_v<Row, SingleNumberBand>) {
                return ConvertChannel(*band, channel);
            } else {
                return ConvertChannel(*band, channel, uplinkActive);
            }
        },
        row);
}

ExactCarrier ConvertChannelHz(const BandRow& row, std::int32_t channel, bool uplinkActive) {
    return std::visit(
        [&](const auto* band) {
            using Row = std::remove_cvref_t<decltype(*band)>;
            if constexpr (std::is_same_v<Row, SingleNumberBand>) {
                return ConvertChannelHz(*band, channel);
            } else {
                return ConvertChannelHz(*band, channel, uplinkActive);
            }
        },
        row);
}

void FindChannels(const BandRow& row, Link link, std::int64_t loHz, std::int64_t hiHz,
                  std::vector<std::int32_t>& out) {
    // The family's overload works directly on the caller's vector; nothing is cleared, sorted or
    // filtered at this level.
    std::visit([&](const auto* band) { FindChannels(*band, link, loHz, hiHz, out); }, row);
}

std::pair<std::int64_t, std::int64_t> LinkSpanHz(const BandRow& row, Link link) {
    return std::visit([&](const auto* band) { return LinkSpanHz(*band, link); }, row);
}

std::optional<std::int32_t> ListIndex(const BandRow& row, std::int32_t dlChannel) {
    return std::visit([&](const auto* band) { return ListIndex(*band, dlChannel); }, row);
}

}  // namespace tessmark::classic
