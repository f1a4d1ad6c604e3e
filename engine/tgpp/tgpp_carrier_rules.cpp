// SPDX-License-Identifier: GPL-3.0-or-later
// The band's data rules for a carrier, and the requests no carrier can be.
#include <algorithm>
#include <iterator>

#include "engine/common/number_text.h"
#include "engine/common/raster_math.h"
#include "engine/tgpp/tgpp_carrier_parts.h"
#include "engine/tgpp/tgpp_progressions.h"

namespace tessmark::tgpp {

namespace carrier {

// "5, 10 and 15 MHz"
std::string ListText(const std::vector<std::int32_t>& khz) {
    std::string text;
    for (std::size_t i = 0; i < khz.size(); ++i) {
        // The first-item test comes before the last-item test, so a list of one gets no " and ".
        // An empty list still gives " MHz" on its own.
        text += (i == 0 ? "" : i + 1 == khz.size() ? " and " : ", ") + MhzOfKhz(khz[i]);
    }
    return text + " MHz";
}

// "746668, 753332, 768000 and 791000"
std::string ChannelListText(std::span<const std::int32_t> channels) {
    std::string text;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // The same separators as ListText, but with bare channel numbers and no unit, so an empty
        // span gives an empty text.
        text += (i == 0                     ? ""
                 : i + 1 == channels.size() ? " and "
                                            : ", ") +
                std::to_string(channels[i]);
    }
    return text;
}

void AddCaveat(std::string& caveat, const std::string& sentence) {
    // Sentences are joined with "; ", so each is passed without closing punctuation of its own. An
    // empty sentence would still add its separator.
    caveat += (caveat.empty() ? "" : "; ") + sentence;
}

// The pointer is to the table's own row and nothing is handed over to the caller. Null means the
// band has no row for that SCS. SCS 0 is a usable key too: NoBandwidthSource looks up such a row.
const NrBandwidthRow* BandwidthRow(const Band& band, int scsKhz) {
    for (const NrBandwidthRow& r : NrBandwidthRows()) {
        if (r.band == band.shortName && r.scsKhz == scsKhz) {
            return &r;
        }
    }
    return nullptr;
}

// A band no source gives channel bandwidths for.
bool NoBandwidthSource(const Band& band) {
    // A row of SCS 0 with an empty bandwidth list marks such a band. A band with no row of SCS 0
    // gives false, so a missing entry is not mistaken for the marker.
    const NrBandwidthRow* r = BandwidthRow(band, 0);
    return r != nullptr && r->bandwidthsKhz.empty();
}

const NrTransmissionRow* Transmission(bool fr2, int scsKhz, std::int32_t bwKhz) {
    for (const NrTransmissionRow& r : NrTransmissionRows()) {
        // A row whose N_RB is 0 or less counts as no row, so a caller that gets a pointer can rely
        // on a positive N_RB.
        if (r.fr2 == fr2 && r.scsKhz == scsKhz && r.bwKhz == bwKhz && r.nRb > 0) {
            return &r;
        }
    }
    return nullptr;
}

// An asked value is returned without a check; NrRequestRefusal is what tests it against
// ScsCommonChoices. Otherwise a 60 kHz carrier gets 30 kHz in FR1 and 60 kHz in FR2-1, while in
// FR2-2 the carrier's own SCS is kept.
int CommonScs(const Band& band, int scsKhz, std::optional<int> asked) {
    if (asked) {
        return *asked;
    }
    switch (band.fr) {
        case FrequencyRange::Fr2_2:
            return scsKhz;
        case FrequencyRange::Fr2_1:
            return scsKhz <= 60 ? 60 : 120;
        case FrequencyRange::Fr1:
            break;
    }
    return scsKhz <= 15 ? 15 : 30;
}

// "Point A" (38.104 5.4.2.2, 38.211 4.4.4.2): the reference frequency is
// subcarrier 6 N_RB of the carrier, whose lowest RB is common RB
// offsetToCarrier.
std::int64_t PointAHz(std::int64_t centreHz, int nRb, int offsetToCarrier, int scsKhz) {
    // For 106 RBs at 15 kHz and no offset this is 636 subcarriers, or 9.54 MHz, below the centre.
    // The RB counts are widened first because the product outgrows 32 bits: 275 RBs with an offset
    // of 2199 at 960 kHz span about 26.9 GHz. The result can be negative for a low centre.
    return centreHz - (6 * std::int64_t{nRb} + 12 * std::int64_t{offsetToCarrier}) * scsKhz * kKhz;
}

std::int64_t CentreOfPointAHz(std::int64_t pointAHz, int nRb, int offsetToCarrier, int scsKhz) {
    // The exact inverse of PointAHz. The two must keep the same term, or a carrier given by its
    // point A would land on another centre than the same carrier given by its centre.
    return pointAHz + (6 * std::int64_t{nRb} + 12 * std::int64_t{offsetToCarrier}) * scsKhz * kKhz;
}

// The progressions of a link whose raster serves a carrier of this SCS: a
// 100 kHz row serves every SCS, a row of the SCS's own size serves it, and a
// band whose rows all have one raster size serves every SCS with it. A
// 60 kHz carrier in a band of 15 and 30 kHz rows takes the 30 kHz row.
std::vector<const Progression*> RasterFor(const LinkPlan& plan, int scsKhz, bool& borrowed) {
    // Cleared first, so a value left over from the caller's earlier use does not survive.
    borrowed = false;
    std::vector<const Progression*> out;
    bool oneSize = true;
    for (const Progression& p : plan.progressions) {
        // The first progression is read only inside the loop, so a plan with no progressions never
        // touches front(); the result is then empty.
        oneSize = oneSize && p.rasterKhz == plan.progressions.front().rasterKhz;
    }
    for (const Progression& p : plan.progressions) {
        // In a band of 15 and 30 kHz rows, a 30 kHz carrier takes only the 30 kHz rows and a 60
        // kHz carrier takes none here.
        if (p.rasterKhz == 100 || p.rasterKhz == scsKhz || oneSize) {
            out.push_back(&p);
        }
    }
    // Reached only when nothing matched. A band whose rows are all 30 kHz has already served the
    // 60 kHz carrier through oneSize, so borrowed stays false there.
    if (out.empty() && scsKhz == 60) {
        for (const Progression& p : plan.progressions) {
            if (p.rasterKhz == 30) {
                out.push_back(&p);
                borrowed = true;
            }
        }
    }
    return out;
}

bool OnAny(const std::vector<const Progression*>& raster, std::int32_t n) {
    return std::any_of(raster.begin(), raster.end(),
                       [n](const Progression* p) { return p->Holds(n); });
}

// The nearest channels of the raster below and above a frequency: each
// progression's channel frequencies ascend with the channel, so each is
// searched by halves.
std::pair<std::optional<std::int32_t>, std::optional<std::int32_t>> NearestOn(
    const std::vector<const Progression*>& raster, std::int64_t hz) {
    // belowHz and aboveHz mean nothing until the matching channel is set, which is why the tests
    // below look at the optional first.
    std::optional<std::int32_t> below, above;
    std::int64_t belowHz = 0;
    std::int64_t aboveHz = 0;
    for (const Progression* p : raster) {
        const auto take = [&](std::int32_t n) {
            const std::int64_t f = ChannelHz(*p, n);
            // Both comparisons with hz are strict, so a channel exactly at hz is reported on
            // neither side. Of two progressions with equally near channels, the earlier one is
            // kept.
            if (f < hz && (!below || f > belowHz)) {
                below = n;
                belowHz = f;
            }
            if (f > hz && (!above || f < aboveHz)) {
                above = n;
                aboveHz = f;
            }
        };
        // A progression given as an explicit list is scanned whole, with no reliance on its order;
        // its first, last and step are not used.
        if (!p->list.empty()) {
            for (const std::int32_t n : p->list) {
                take(n);
            }
            continue;
        }
        // A step of 0 would divide by zero in the count below, and a reversed range holds no
        // channel to search.
        if (p->step <= 0 || p->first > p->last) {
            continue;
        }
        // The first channel index k whose frequency is at or above hz; the
        // channels either side of it are the progression's nearest.
        const std::int64_t count = (std::int64_t{p->last} - p->first) / p->step + 1;
        // Valid for k from 0 to count - 1. With first 100, last 110 and step 5, count is 3 and the
        // channels are 100, 105 and 110.
        const auto channel = [&](std::int64_t k) {
            return static_cast<std::int32_t>(p->first + k * p->step);
        };
        std::int64_t lo = 0;
        std::int64_t hi = count;
        // Every index below lo has a frequency under hz and every index from hi up has one at or
        // above it. The loop ends with lo equal to hi, which is count when the whole progression
        // lies below hz.
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (ChannelHz(*p, channel(mid)) < hz) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        // Three candidates are needed, because channel lo may sit exactly at hz and be passed over
        // by take. Searching 100, 105, 110 at the frequency of 105 gives lo = 1, so indexes 0 to 2
        // are tried and 100 and 110 are found. The bounds trim the window at both ends of the
        // progression.
        for (std::int64_t k = std::max<std::int64_t>(lo - 1, 0); k < std::min(count, lo + 2); ++k) {
            take(channel(k));
        }
    }
    return {below, above};
}

int RasterKhzOf(const std::vector<const Progression*>& raster) {
    if (raster.empty()) {
        return 0;
    }
    for (const Progression* p : raster) {
        // Mixed raster sizes give 0, the same as an empty raster, since no single size could be
        // named.
        if (p->rasterKhz != raster.front()->rasterKhz) {
            return 0;
        }
    }
    return raster.front()->rasterKhz;
}

SharedCentres SharedCentresOf(const Band& band, int scsKhz, std::int32_t bwKhz) {
    SharedCentres out;
    for (const NrSharedSpectrumCentres& s : NrSharedSpectrumChannels()) {
        if (s.band == band.shortName) {
            // Set by any row of the band, before bandwidth and SCS are compared. This keeps "the
            // band lists centres, but none for this width" (listed, centres null) apart from "the
            // band has no such list".
            out.listed = true;
            // A row of SCS 0 serves every SCS. The loop does not stop at a match, so the last
            // matching row is the one kept.
            if (s.bwKhz == bwKhz && (s.scsKhz == 0 || s.scsKhz == scsKhz)) {
                out.centres = &s;
            }
        }
    }
    return out;
}

// A bandwidth the band allows on one channel only (n28's 40 MHz), if the
// request's is one; its channel on the link is the carrier's only centre.
const NrSingleChannelBandwidth* SingleChannel(const Band& band, int scsKhz, std::int32_t bwKhz) {
    for (const NrSingleChannelBandwidth& s : NrSingleChannelBandwidths()) {
        if (s.band == band.shortName && s.scsKhz == scsKhz && s.bwKhz == bwKhz) {
            return &s;
        }
    }
    return nullptr;
}

std::int32_t SingleChannelOn(const NrSingleChannelBandwidth& s, Link side) {
    return side == Link::Uplink ? s.ulChannel : s.dlChannel;
}

}  // namespace carrier

using namespace carrier;

bool IsFr2(const Band& band) {
    // An E-UTRA band is never FR2, whatever its fr field holds.
    return band.format == Format::Nr && band.fr != FrequencyRange::Fr1;
}

std::vector<std::int32_t> ListedBandwidthsKhz(const Band& band, int scsKhz) {
    std::vector<std::int32_t> out;
    if (band.format == Format::Eutra) {
        for (const EutraBandwidthRow& r : EutraBandwidthRows()) {
            if (r.band == band.number) {
                for (std::size_t i = 0; i < std::size(kEutraBandwidthsKhz); ++i) {
                    // The row's flags run parallel to kEutraBandwidthsKhz, so index i must mean
                    // the same width in both. Only Listed::Yes counts; any other state is left
                    // out.
                    if (r.listed[i] == Listed::Yes) {
                        out.push_back(kEutraBandwidthsKhz[i]);
                    }
                }
            }
        }
        return out;
    }
    if (const NrBandwidthRow* r = BandwidthRow(band, scsKhz)) {
        out.assign(r->bandwidthsKhz.begin(), r->bandwidthsKhz.end());
    }
    return out;
}

std::optional<int> DefaultScs(const Band& band, std::int32_t bwKhz) {
    std::optional<int> lowest;
    for (const NrBandwidthRow& r : NrBandwidthRows()) {
        // The SCS 0 row is skipped because 0 is no spacing and would otherwise win as the lowest.
        // Taking the minimum avoids relying on the order of the table's rows.
        if (r.band == band.shortName && r.scsKhz != 0 &&
            std::find(r.bandwidthsKhz.begin(), r.bandwidthsKhz.end(), bwKhz) !=
                r.bandwidthsKhz.end()) {
            lowest = lowest ? std::min(*lowest, r.scsKhz) : r.scsKhz;
        }
    }
    // The fallback needs the marker row. A band that has bandwidth data but does not list this
    // width returns none, rather than a guessed SCS.
    if (!lowest && NoBandwidthSource(band)) {
        return IsFr2(band) ? 120 : 15;
    }
    return lowest;
}

namespace {

std::optional<Refusal> OutOfRange(std::optional<int> value, int high, Input input,
                                  const char* field, std::string_view where) {
    // A value that was not given passes, so callers can hand over each optional field without
    // testing it first.
    if (!value || (*value >= 0 && *value <= high)) {
        return std::nullopt;
    }
    return Refusal{input,
                   std::string(field) + " takes 0 to " + std::to_string(high) +
                       (where.empty() ? "" : " in " + std::string(where)) + ", not " +
                       std::to_string(*value),
                   true};
}

}  // namespace

std::optional<Refusal> ConfigGivenRefusal(const Band& band, const ConfigGiven& given) {
    const bool fr2 = IsFr2(band);
    if (auto r = OutOfRange(given.offsetToPointA, kMaxOffsetToPointA, Input::OffsetToPointA,
                            "offsetToPointA", "")) {
        return r;
    }
    // The limit depends on the range: a k_SSB of 20 passes in FR1 and is refused in FR2. An E-UTRA
    // band is judged by the FR1 limit.
    if (auto r = OutOfRange(given.kSsb, fr2 ? kMaxKssbFr2 : kMaxKssbFr1, Input::Kssb, "k_SSB",
                            fr2 ? "FR2" : "FR1")) {
        return r;
    }
    return OutOfRange(given.coreset0, kMaxCoreset0, Input::Coreset0, "controlResourceSetZero", "");
}

std::optional<Refusal> NrRequestRefusal(const CarrierRequest& request) {
    Refusal error;
    error.usage = true;
    // N_RB is tested only in the point A form; a request given by its centre may leave it at 0.
    if (request.pointAArfcn && (request.nRb < 1 || request.nRb > kMaxNrb)) {
        error.input = Input::Bandwidth;
        error.message = "carrierBandwidth takes 1 to " + std::to_string(kMaxNrb) +
                        " resource blocks, not " + std::to_string(request.nRb);
        return error;
    }
    if (request.centerHz && (*request.centerHz <= 0 || *request.centerHz > kMaxCentreHz)) {
        error.input = Input::Centre;
        error.message = "a centre lies above 0 and at most " + ExactMhzText(kMaxCentreHz) +
                        " MHz, not at " + ExactMhzText(*request.centerHz) + " MHz";
        return error;
    }
    if (request.offsetToCarrier < 0 || request.offsetToCarrier > kMaxOffsetToCarrier) {
        error.input = Input::OffsetToCarrier;
        error.message = "offsetToCarrier is 0 to " + std::to_string(kMaxOffsetToCarrier) +
                        " resource blocks, not " + std::to_string(request.offsetToCarrier);
        return error;
    }
    if (request.scsKhz && std::find(std::begin(kNrScsKhz), std::end(kNrScsKhz), *request.scsKhz) ==
                              std::end(kNrScsKhz)) {
        error.input = Input::Scs;
        error.message = "an NR SCS is 15, 30, 60, 120, 480 or 960 kHz, not " +
                        std::to_string(*request.scsKhz) + " kHz";
        return error;
    }
    // The only branch that reads the band, so request.band must be set whenever
    // subCarrierSpacingCommon is given.
    if (request.scsCommonKhz) {
        const int common = *request.scsCommonKhz;
        const Band& band = *request.band;
        const std::vector<int> allowed = ScsCommonChoices(band);
        if (std::find(allowed.begin(), allowed.end(), common) == allowed.end()) {
            error.input = Input::ScsCommon;
            // Usage stays true only for a number that is no NR spacing at all. In FR1, 45 kHz is a
            // usage error, while 60 kHz is a real spacing that this band's range does not take, so
            // the flag is cleared.
            error.usage = std::find(std::begin(kNrScsKhz), std::end(kNrScsKhz), common) ==
                          std::end(kNrScsKhz);
            std::string list;
            for (std::size_t i = 0; i < allowed.size(); ++i) {
                list += (i == 0                    ? ""
                         : i + 1 == allowed.size() ? " or "
                                                   : ", ") +
                        std::to_string(allowed[i]);
            }
            error.message =
                "subCarrierSpacingCommon is " +
                std::string(band.fr == FrequencyRange::Fr2_2 ? "the block's SCS in FR2-2 (" : "") +
                list + " kHz" +
                (band.fr == FrequencyRange::Fr2_2   ? ")"
                 : band.fr == FrequencyRange::Fr2_1 ? " in FR2"
                                                    : " in FR1") +
                ", not " + std::to_string(common) + " kHz";
            return error;
        }
    }
    return std::nullopt;
}

std::vector<int> ScsCommonChoices(const Band& band) {
    switch (band.fr) {
        case FrequencyRange::Fr2_2: {
            std::vector<int> out;
            for (const NrSsbRow* s : band.ssb) {
                // Several block rows may share an SCS, so each is taken once. A band with no block
                // rows gives an empty list, and NrRequestRefusal then refuses every
                // subCarrierSpacingCommon asked for.
                if (std::find(out.begin(), out.end(), s->scsKhz) == out.end()) {
                    out.push_back(s->scsKhz);
                }
            }
            std::sort(out.begin(), out.end());
            return out;
        }
        case FrequencyRange::Fr2_1:
            return {60, 120};
        case FrequencyRange::Fr1:
            break;
    }
    return {15, 30};
}

}  // namespace tessmark::tgpp
