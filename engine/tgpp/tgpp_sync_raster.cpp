// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tgpp/tgpp_sync_raster.h"

#include <algorithm>

#include "engine/common/raster_math.h"

namespace tessmark::tgpp {

namespace {

// The M values of a global raster row; one M of 3 (adding nothing) where the
// row has none, so that both kinds of row share one formula.
std::span<const int> Ms(const NrGlobalRow& g) {
    // The array is static so that the span returned for it stays valid after the call. The 3
    // matters to GSCN arithmetic alone, where (3 - 3) / 2 is 0; SsRefHz leaves out its M term by
    // testing mCount itself.
    static constexpr int kNone[] = {3};
    return g.mCount == 0 ? std::span<const int>(kNone)
                         : std::span<const int>(g.mSet, static_cast<std::size_t>(g.mCount));
}

std::int64_t SsRefHz(const NrGlobalRow& g, std::int64_t n, int m) {
    return g.ssrefOffsetHz + n * g.ssrefNStepHz + (g.mCount == 0 ? 0 : m * g.ssrefMStepHz);
}

// The inverse of GscnHz. The halving is exact for odd M: with gscnPerN 3 and gscnOffset 0, N = 1
// gives GSCN 2, 3 and 4 for M = 1, 3 and 5.
std::int32_t GscnOf(const NrGlobalRow& g, std::int64_t n, int m) {
    return static_cast<std::int32_t>(g.gscnPerN * n + (m - 3) / 2 + g.gscnOffset);
}

// Every synchronization raster row with its band, in band order.
const std::vector<std::pair<const Band*, const NrSsbRow*>>& SsbRows() {
    // Built on the first call and kept. The pairs hold addresses of the bands and their rows, so
    // the storage behind Bands() must stay in place for the life of the program.
    static const auto rows = [] {
        std::vector<std::pair<const Band*, const NrSsbRow*>> out;
        for (const Band& band : Bands()) {
            for (const NrSsbRow* s : band.ssb) {
                out.emplace_back(&band, s);
            }
        }
        return out;
    }();
    return rows;
}

}  // namespace

bool Holds(const NrSsbRow& s, std::int32_t gscn) {
    // A non-empty list replaces the run: gscnFirst, gscnStep and gscnLast are then not looked at.
    return s.gscnList.empty()
               ? OnRun(gscn, s.gscnFirst, s.gscnStep, s.gscnLast)
               : std::find(s.gscnList.begin(), s.gscnList.end(), gscn) != s.gscnList.end();
}

std::optional<std::int64_t> GscnHz(std::int32_t gscn) {
    for (const NrGlobalRow& g : NrGlobalRows()) {
        if (gscn < g.gscnFirst || gscn > g.gscnLast) {
            continue;
        }
        for (const int m : Ms(g)) {
            // Takes the offset and M's share away, so that what remains must be gscnPerN times N.
            // For GSCN 4 with gscnPerN 3 and offset 0, M = 1 leaves 5 and M = 3 leaves 4, neither
            // divisible; M = 5 leaves 3, so N is 1.
            const std::int64_t rest = std::int64_t{gscn} - g.gscnOffset - (m - 3) / 2;
            if (rest % g.gscnPerN == 0 && rest / g.gscnPerN >= g.ssbNFirst &&
                rest / g.gscnPerN <= g.ssbNLast) {
                return SsRefHz(g, rest / g.gscnPerN, m);
            }
        }
    }
    return std::nullopt;
}

std::int32_t FirstGscn() {
    // Takes the global rows to be non-empty and in ascending order, as LastGscn does.
    return NrGlobalRows().front().gscnFirst;
}

std::int32_t LastGscn() {
    return NrGlobalRows().back().gscnLast;
}

std::vector<SsbHit> SsbOfGscn(std::int32_t gscn) {
    std::vector<SsbHit> hits;
    const auto hz = GscnHz(gscn);
    if (!hz) {
        return hits;
    }
    for (const auto& [band, row] : SsbRows()) {
        if (!Holds(*row, gscn)) {
            continue;
        }
        const NrSsbRow& s = *row;
        const Band* const of = band;
        // Bands are compared by address. Rows that differ in SCS or pattern stay separate hits,
        // even at the same GSCN.
        const bool listed = std::any_of(hits.begin(), hits.end(), [&](const SsbHit& h) {
            return h.band == of && h.scsKhz == s.scsKhz && h.pattern == s.pattern;
        });
        if (!listed) {
            hits.push_back({of, gscn, *hz, s.scsKhz, s.pattern});
        }
    }
    return hits;
}

std::vector<std::int32_t> GscnsIn(std::int64_t loHz, std::int64_t hiHz) {
    std::vector<std::int32_t> gscns;
    for (const NrGlobalRow& g : NrGlobalRows()) {
        // Every M adds at most 5 steps of M: a small margin on N, then the
        // exact check per GSCN.
        const std::int64_t mMax = g.mCount == 0 ? 0 : 5 * g.ssrefMStepHz;
        const std::int64_t nLo = std::max<std::int64_t>(
            g.ssbNFirst, FloorDiv(loHz - g.ssrefOffsetHz - mMax, g.ssrefNStepHz));
        // M's term only raises the frequency, so the upper bound on N needs no allowance for it. A
        // range that misses the row gives nLo above nHi, and the loop does not run.
        const std::int64_t nHi =
            std::min<std::int64_t>(g.ssbNLast, CeilDiv(hiHz - g.ssrefOffsetHz, g.ssrefNStepHz));
        for (std::int64_t n = nLo; n <= nHi; ++n) {
            for (const int m : Ms(g)) {
                const std::int64_t hz = SsRefHz(g, n, m);
                if (hz >= loHz && hz <= hiHz) {
                    gscns.push_back(GscnOf(g, n, m));
                }
            }
        }
    }
    // The GSCNs were gathered by row, N and M, so their order depends on mSet until they are
    // sorted.
    std::sort(gscns.begin(), gscns.end());
    return gscns;
}

std::vector<SsbHit> FindSsb(std::int64_t loHz, std::int64_t hiHz) {
    const std::vector<std::int32_t> gscns = GscnsIn(loHz, hiHz);
    std::vector<SsbHit> hits;
    for (const std::int32_t g : gscns) {
        for (const SsbHit& h : SsbOfGscn(g)) {
            hits.push_back(h);
        }
    }
    // Groups the hits by band. The sort must be stable to keep the ascending GSCNs within a band,
    // and it compares addresses, which follow band order while the bands lie in one array.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const SsbHit& a, const SsbHit& b) { return a.band < b.band; });
    return hits;
}

namespace {

// Paired spectrum is FDD (and the downlink-only SDL bands paired with it);
// unpaired is TDD.
bool ServesDuplex(const SsbBurstRow& r, Duplex duplex) {
    // Fdd, Sdl and Sul all count as paired here.
    const bool unpaired = duplex == Duplex::Tdd;
    return r.duplex == DuplexRule::Any || (r.duplex == DuplexRule::Unpaired) == unpaired;
}

bool ServesFrequency(const SsbBurstRow& r, std::int64_t hz) {
    // The flags decide the bound itself: at hz == fMinHz a row with minIncl serves the block and
    // one without it does not.
    if (r.hasMin && (r.minIncl ? hz < r.fMinHz : hz <= r.fMinHz)) {
        return false;
    }
    return !r.hasMax || (r.maxIncl ? hz <= r.fMaxHz : hz < r.fMaxHz);
}

}  // namespace

bool HasSharedSpectrum(const Band& band) {
    const auto listed = NrSharedSpectrumChannels();
    return std::any_of(listed.begin(), listed.end(),
                       [&band](const auto& s) { return s.band == band.shortName; });
}

const SsbBurstRow* BurstRowOf(const Band& band, char pattern, int ssbScsKhz,
                              std::int64_t frequencyHz) {
    const bool shared = HasSharedSpectrum(band);
    // The first row that meets all the conditions wins, so table order matters if two rows
    // overlap.
    for (const SsbBurstRow& r : SsbBurstRows()) {
        if (r.caseLetter == pattern && r.ssbScsKhz == ssbScsKhz && ServesRange(r, band.fr) &&
            ServesDuplex(r, band.duplex) &&
            (r.shared == SharedRule::Any || (r.shared == SharedRule::Yes) == shared) &&
            ServesFrequency(r, frequencyHz)) {
            return &r;
        }
    }
    return nullptr;
}

}  // namespace tessmark::tgpp
