// SPDX-License-Identifier: GPL-3.0-or-later
// Where the SS/PBCH blocks of a band's synchronization raster sit in a
// carrier: offsetToPointA, k_SSB and the CORESET#0 configurations that fit.
#include <algorithm>
#include <tuple>

#include "engine/common/number_text.h"
#include "engine/common/raster_math.h"
#include "engine/tgpp/tgpp_carrier_parts.h"
#include "engine/tgpp/tgpp_sync_raster.h"

namespace tessmark::tgpp::carrier {

// The CORESET#0 table of a band for an SSB SCS and subCarrierSpacingCommon:
// the band's own (nr_carrier_rules.csv), else its frequency range's.
std::vector<const Coreset0Row*> Coreset0Table(const Band& band, int ssbScsKhz, int commonKhz) {
    static constexpr std::string_view kFr1[] = {"13-1", "13-2", "13-3", "13-4"};
    static constexpr std::string_view kFr2[] = {"13-7", "13-8", "13-9", "13-10"};
    std::span<const std::string_view> tables = IsFr2(band) ? std::span(kFr2) : std::span(kFr1);
    for (const NrCarrierRule& rule : NrCarrierRules()) {
        if (rule.band == band.shortName) {
            tables = rule.coreset0Tables;
        }
    }
    std::vector<const Coreset0Row*> rows;
    for (const Coreset0Row& r : Coreset0Rows()) {
        if (std::find(tables.begin(), tables.end(), r.table) != tables.end() &&
            r.ssbScsKhz == ssbScsKhz && r.pdcchScsKhz == commonKhz) {
            rows.push_back(&r);
        }
    }
    return rows;
}

void PlaceSsb(const CarrierGeometry& c, const std::vector<const Coreset0Row*>& table,
              SsbPosition& s) {
    const std::int64_t ssbScs = std::int64_t{s.ssbScsKhz} * kKhz;
    const int commonKhz = BlockCommonScs(c, s.ssbScsKhz);
    const std::int64_t common = std::int64_t{commonKhz} * kKhz;
    // offsetToPointA and k_SSB: the block's subcarrier 0 lies d above point
    // A, in common RB c0 of SCS_common.
    const std::int64_t d = (s.ssbHz - 120 * ssbScs) - *c.pointAHz;
    const std::int64_t c0 = FloorDiv(d, 12 * common);
    const bool fr2 = IsFr2(*c.band);
    const std::int64_t kUnit = fr2 ? common : 15 * kKhz;
    const std::int64_t rest = d - 12 * c0 * common;
    const std::int64_t kMax = fr2 ? 11 : 23;
    // Grid rule (of "offsetToPointA and k_SSB"): k_SSB a whole number in range; only where the
    // block's SCS is the common one must the block also start on its own subcarriers (a 30 kHz
    // block on a 15 kHz grid may sit at an odd k_SSB).
    const bool onOwnGrid = ssbScs != common || d % ssbScs == 0;
    s.usable = onOwnGrid && rest % kUnit == 0 && rest / kUnit <= kMax;
    if (!s.usable) {
        return;
    }
    // offsetToPointA counts RBs of 15 kHz in FR1 and of 60 kHz in FR2 (FR2-2
    // too, as the data give no units of its own).
    s.offsetToPointA = c0 * commonKhz / (fr2 ? 60 : 15);
    s.kSsb = static_cast<int>(rest / kUnit);
    // The carrier's RBs, [point A + 12 oTC SCS, + 12 N_RB SCS].
    const std::int64_t scs = std::int64_t{c.scsKhz} * kKhz;
    const std::int64_t carrierLow = *c.pointAHz + 12 * std::int64_t{c.offsetToCarrier} * scs;
    const std::int64_t carrierHigh = carrierLow + 12 * std::int64_t{c.nRb} * scs;
    // CORESET#0 placement: offset RBs below the block's common RB, inside
    // the carrier's RBs.
    s.coreset0.reserve(table.size());
    const std::int64_t rbHz = 12 * common;
    const std::int64_t carrierRbs = std::int64_t{c.offsetToCarrier} * c.scsKhz;
    const bool wholeRbs = carrierRbs % commonKhz == 0;
    for (const Coreset0Row* r : table) {
        const int offset = *s.kSsb > 0 ? r->offsetRbKssbGt0 : r->offsetRb;
        const std::int64_t firstCommonRb = c0 - offset;
        const std::int64_t low = *c.pointAHz + firstCommonRb * rbHz;
        const std::int64_t high = low + r->nRb * rbHz;
        if (low < carrierLow || high > carrierHigh) {
            continue;
        }
        Coreset0Fit& fit = s.coreset0.emplace_back();
        fit.row = r;
        fit.offsetRb = offset;
        fit.lowHz = low;
        fit.highHz = high;
        if (wholeRbs) {
            fit.firstRb = static_cast<int>(firstCommonRb - carrierRbs / commonKhz);
        }
    }
}

// Every block of the band's raster inside the carrier. In FR2-2 a
// subCarrierSpacingCommon given keeps the blocks of that SCS only.
void SsbPositions(CarrierGeometry& c, std::optional<int> scsCommonAsked) {
    c.ssb.emplace();
    if (c.band->ssb.empty()) {
        AddCaveat(c.caveat, c.band->shortName + " has no synchronization raster");
        return;
    }
    bool noTable = false;
    for (const NrSsbRow* row : c.band->ssb) {
        if (!row->Serves(c.bwKhz) || (c.band->fr == FrequencyRange::Fr2_2 && scsCommonAsked &&
                                      *scsCommonAsked != row->scsKhz)) {
            continue;
        }
        const std::int64_t scs = std::int64_t{row->scsKhz} * kKhz;
        const std::vector<const Coreset0Row*> table =
            Coreset0Table(*c.band, row->scsKhz, BlockCommonScs(c, row->scsKhz));
        // SS/PBCH block (its SSB-in-carrier rule): it spans [SS_REF - 120.5 SCS, SS_REF + 119.5
        // SCS] and lies wholly inside the transmission bandwidth.
        const std::int64_t lo = c.txLowHz + 120 * scs + scs / 2;
        const std::int64_t hi = c.txHighHz - 119 * scs - scs / 2;
        const std::vector<std::int32_t> gscns = GscnsIn(lo, hi);
        c.ssb->reserve(c.ssb->size() + gscns.size());
        for (const std::int32_t g : gscns) {
            if (!Holds(*row, g)) {
                continue;
            }
            SsbPosition s;
            s.gscn = g;
            s.ssbHz = *GscnHz(g);
            s.ssbArfcn = NrArfcnOf(s.ssbHz);
            s.ssbScsKhz = row->scsKhz;
            s.pattern = row->pattern;
            if (const SsbBurstRow* burst =
                    BurstRowOf(*c.band, s.pattern, s.ssbScsKhz, c.centerHz)) {
                s.lMax = burst->lMax;
            }
            PlaceSsb(c, table, s);
            noTable = noTable || table.empty();
            c.ssb->push_back(std::move(s));
        }
    }
    // Ascending; a block two rows of the band hold is listed once.
    const auto key = [](const SsbPosition& s) {
        return std::tuple(s.gscn, s.ssbScsKhz, s.pattern);
    };
    const auto before = [&](const SsbPosition& a, const SsbPosition& b) { return key(a) < key(b); };
    if (!std::is_sorted(c.ssb->begin(), c.ssb->end(), before)) {
        std::sort(c.ssb->begin(), c.ssb->end(), before);
    }
    c.ssb->erase(
        std::unique(c.ssb->begin(), c.ssb->end(),
                    [&](const SsbPosition& a, const SsbPosition& b) { return key(a) == key(b); }),
        c.ssb->end());
    if (noTable) {
        AddCaveat(c.caveat, "no CORESET#0 table covers its SSB spacing, so none is listed");
    }
}

// The subCarrierSpacingCommon a block of this SCS is placed with.
int BlockCommonScs(const CarrierGeometry& c, int ssbScsKhz) {
    return c.band->fr == FrequencyRange::Fr2_2 ? ssbScsKhz : c.scsCommonKhz;
}

// Carriers of the bands whose smallest channel bandwidth is 3 MHz: a carrier
// narrower than an SS/PBCH block (20 RBs of the block's SCS) has its block
// placed by TS 38.101-1 Table 5.4.3.3-2 and CORESET#0 by Table 13-0, neither
// of which the data place yet; their 5 MHz carriers use Table 13-1 here.
void SmallCarrierCaveats(CarrierGeometry& c, const Band& band) {
    const auto listed = ListedBandwidthsKhz(band, c.scsKhz);
    if (listed.empty() || listed.front() != 3000) {
        return;  // elsewhere a carrier too narrow for a block is a fault alone
    }
    const std::int64_t carrierHz = 12 * std::int64_t{c.nRb} * c.scsKhz * kKhz;
    std::optional<int> narrowestScs;  // the band's smallest block
    for (const NrSsbRow* s : band.ssb) {
        narrowestScs = std::min(narrowestScs.value_or(s->scsKhz), s->scsKhz);
    }
    if (narrowestScs && carrierHz < 240 * std::int64_t{*narrowestScs} * kKhz) {
        AddCaveat(c.caveat, "the carrier (" + ExactMhzText(carrierHz) +
                                " MHz of resource blocks) is narrower than an SS/PBCH block (" +
                                ExactMhzText(240 * std::int64_t{*narrowestScs} * kKhz) +
                                " MHz at " + std::to_string(*narrowestScs) +
                                " kHz): its block and CORESET#0 (Table 13-0) are not placed");
        return;
    }
    if (c.bwKhz == 5000) {
        AddCaveat(c.caveat,
                  "a 5 MHz carrier of a band whose smallest is 3 MHz may place its "
                  "block as TS 38.101-1 Table 5.4.3.3-2 says, with CORESET#0 of "
                  "Table 13-0; Table 13-1 is used here");
    }
}

}  // namespace tessmark::tgpp::carrier

namespace tessmark::tgpp {

const Coreset0Row* Coreset0RowOf(const CarrierGeometry& c, const SsbPosition& block, int index) {
    return Coreset0RowFor(*c.band, block.ssbScsKhz, BlockScsCommon(c, block), index);
}

const Coreset0Row* Coreset0RowFor(const Band& band, int ssbScsKhz, int scsCommonKhz, int index) {
    for (const Coreset0Row* r : carrier::Coreset0Table(band, ssbScsKhz, scsCommonKhz)) {
        if (r->index == index) {
            return r;
        }
    }
    return nullptr;
}

int BlockScsCommon(const CarrierGeometry& c, const SsbPosition& block) {
    return carrier::BlockCommonScs(c, block.ssbScsKhz);
}

}  // namespace tessmark::tgpp
