// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tgpp/tgpp_broadcast.h"

#include <algorithm>

#include "engine/common/number_text.h"
#include "engine/common/raster_math.h"
#include "engine/tgpp/tgpp_sync_raster.h"

namespace tessmark::tgpp {

namespace {

// Works from an SS/PBCH block's frequency down to point A and then back up to CORESET#0, with no
// carrier width known. Spacings are settled first, because the later steps scale by them; the
// block's frequency, point A, the block's common RB and CORESET#0 then follow, each computed from
// the one before. Input that cannot be read ends the call with a Refusal whose usage flag is set
// here. Values that can be read but disagree with the band's tables are collected as faults, and
// the cell is still returned.
Refusal Usage(Input input, std::string message) {
    return Refusal{input, std::move(message), true};
}

// Joins with commas and a final "or": {15, 30} gives "15 or 30 kHz", and {15, 30, 60} would give
// "15, 30 or 60 kHz".
std::string ScsList(const std::vector<int>& scs) {
    std::string out;
    for (std::size_t i = 0; i < scs.size(); ++i) {
        out += (i == 0 ? "" : i + 1 == scs.size() ? " or " : ", ") + std::to_string(scs[i]);
    }
    return out + " kHz";
}

// The SSB spacings the band's synchronization raster has.
std::vector<int> SsbSpacings(const Band& band) {
    std::vector<int> out;
    for (const NrSsbRow* s : band.ssb) {
        // Rows can share a spacing and differ in pattern. Counted twice, they would make the band
        // look as if it had a choice of spacings, and ReadBroadcast would demand --ssb-scs for
        // nothing.
        if (std::find(out.begin(), out.end(), s->scsKhz) == out.end()) {
            out.push_back(s->scsKhz);
        }
    }
    return out;
}

}  // namespace

// Precondition: band is non-null, and ssbArfcn holds a value when gscn is empty, as both are
// dereferenced directly. If both frequencies are given, gscn wins and ssbArfcn is not read.
Result<BroadcastCell> ReadBroadcast(const BroadcastGiven& g) {
    const Band& band = *g.band;
    if (band.format != Format::Nr) {
        return Usage(Input::Band, band.name + " is no NR band: it broadcasts no SS/PBCH block");
    }
    if (band.fr == FrequencyRange::Fr2_2) {
        return Usage(Input::Band, "reading a cell from its broadcast is not yet for FR2-2 (" +
                                      band.shortName +
                                      "): the data give no offsetToPointA units of its own");
    }
    const bool fr2 = IsFr2(band);
    const std::vector<int> spacings = SsbSpacings(band);
    if (spacings.empty()) {
        return Usage(Input::Band, band.shortName + " has no synchronization raster");
    }
    // Stands when the band has a single spacing; with several, the code below either replaces it
    // or refuses.
    int ssbScs = spacings.front();
    if (g.ssbScsKhz) {
        if (std::find(spacings.begin(), spacings.end(), *g.ssbScsKhz) == spacings.end()) {
            return Usage(Input::Scs, "--ssb-scs: " + band.shortName + " has SS/PBCH blocks at " +
                                         ScsList(spacings) + ", not " +
                                         std::to_string(*g.ssbScsKhz));
        }
        ssbScs = *g.ssbScsKhz;
    } else if (spacings.size() > 1) {
        return Usage(Input::Scs, band.shortName + " has SS/PBCH blocks at " + ScsList(spacings) +
                                     ": give --ssb-scs (the MIB does not carry it)");
    }
    // subCarrierSpacingCommon: the block's in FR1 by default; FR2-1 must
    // give it, since it moves point A.
    const std::vector<int> commons = ScsCommonChoices(band);
    // The 0 for FR2 never reaches the arithmetic: a given value replaces it, or the missing one is
    // refused.
    int common = fr2 ? 0 : ssbScs;
    if (g.scsCommonKhz) {
        if (std::find(commons.begin(), commons.end(), *g.scsCommonKhz) == commons.end()) {
            return Usage(Input::ScsCommon, "--scs-common takes " + ScsList(commons) + " in " +
                                               band.shortName + ", not " +
                                               std::to_string(*g.scsCommonKhz));
        }
        common = *g.scsCommonKhz;
    } else if (fr2) {
        return Usage(Input::ScsCommon,
                     "--scs-common is needed in FR2: subCarrierSpacingCommon "
                     "moves point A there");
    }
    // Reached with a mismatch only by the FR1 default, since a given value was checked above. The
    // list is not empty here: FR2-2, whose choices come from its rows, has already been refused.
    if (std::find(commons.begin(), commons.end(), common) == commons.end()) {
        common = commons.front();  // a 15 kHz-only band's block SCS
    }
    // The whole signalled range, including the values that mean no CORESET#0. PlaceSsb stops at 23
    // or 11 instead, because it derives an offset within one RB.
    const int kMax = fr2 ? 15 : 31;
    if (g.kSsb < 0 || g.kSsb > kMax) {
        return Usage(Input::Kssb, "--kssb takes 0 to " + std::to_string(kMax) + ", not " +
                                      std::to_string(g.kSsb));
    }
    if (g.offsetToPointA < 0 || g.offsetToPointA > 2199) {
        return Usage(Input::OffsetToPointA, "--offset-to-point-a takes 0 to 2199, not " +
                                                std::to_string(g.offsetToPointA));
    }
    BroadcastCell cell;
    SsbPosition& b = cell.block;
    b.ssbScsKhz = ssbScs;
    if (g.gscn) {
        const auto hz = GscnHz(*g.gscn);
        if (!hz) {
            return Usage(Input::Centre, "--gscn " + std::to_string(*g.gscn) +
                                            " is no GSCN of the synchronization raster");
        }
        b.gscn = *g.gscn;
        b.ssbHz = *hz;
        b.ssbArfcn = NrArfcnOf(b.ssbHz);
    } else {
        const auto hz = NrArfcnHz(*g.ssbArfcn);
        if (!hz) {
            return Usage(Input::Centre, "--ssb-arfcn " + std::to_string(*g.ssbArfcn) +
                                            " is no NR-ARFCN of the global raster");
        }
        b.ssbArfcn = g.ssbArfcn;
        b.ssbHz = *hz;
    }
    // The block's place on the synchronization raster, and its case.
    b.pattern = ' ';
    for (const NrSsbRow* row : band.ssb) {
        if (row->scsKhz != ssbScs) {
            continue;
        }
        b.pattern = row->pattern;
        // A range of zero width yields a GSCN only if it lies exactly on the block's frequency:
        // 3525.6 MHz is GSCN 7864, as 3000 + 365 * 1.44 MHz.
        for (const std::int32_t gscn : GscnsIn(b.ssbHz, b.ssbHz)) {
            if (Holds(*row, gscn)) {
                b.gscn = gscn;
            }
        }
    }
    // A GSCN given by the caller may exist on the global raster and yet belong to no row of this
    // band at this spacing, so being non-zero is not enough.
    if (b.gscn == 0 || !std::any_of(band.ssb.begin(), band.ssb.end(), [&](const NrSsbRow* r) {
            return r->scsKhz == ssbScs && Holds(*r, b.gscn);
        })) {
        cell.faults.push_back("the SS/PBCH block at " + ExactMhzText(b.ssbHz) +
                              " MHz is off the synchronization raster of " + band.shortName);
        // Zero marks a block without a raster position; the frequency is kept and point A is still
        // worked out from it.
        b.gscn = 0;
    }
    // The block's own frequency selects the row, as no carrier centre is known here; SsbPositions
    // passes the centre.
    if (const SsbBurstRow* burst = BurstRowOf(band, b.pattern, ssbScs, b.ssbHz)) {
        b.lMax = burst->lMax;
    }
    // Point A: the block's subcarrier 0 lies 12 offsetToPointA RBs (15 kHz
    // in FR1, 60 kHz in FR2) and k_SSB subcarriers (15 kHz in FR1,
    // subCarrierSpacingCommon in FR2) above it.
    const std::int64_t rbUnit = (fr2 ? 60 : 15) * kKhz;
    const std::int64_t kUnit = (fr2 ? common : 15) * kKhz;
    // k_SSB 24 to 31 (FR1) or 12 to 15 (FR2) signal no CORESET#0; their
    // offset is k_SSB's low bits.
    const int kLimit = fr2 ? 12 : 24;
    cell.noCoreset0 = g.kSsb >= kLimit;
    const int kSubcarriers = g.kSsb;
    // In FR2 with offsetToPointA 24 and k_SSB 6, a common SCS of 120 kHz gives 17280 + 720 = 18000
    // kHz, but 60 kHz gives 17640 kHz. This is why the common SCS may not be guessed there.
    const std::int64_t above = 12 * g.offsetToPointA * rbUnit + kSubcarriers * kUnit;
    const std::int64_t ssbScsHz = std::int64_t{ssbScs} * kKhz;
    // The block is 240 subcarriers wide and its reference frequency is subcarrier 120, so this
    // first steps down to subcarrier 0.
    cell.pointAHz = b.ssbHz - 120 * ssbScsHz - above;
    cell.pointAArfcn = NrArfcnOf(cell.pointAHz);
    cell.scsCommonKhz = common;
    const std::int64_t commonHz = std::int64_t{common} * kKhz;
    // Rounds down to the RB that contains the block's start: 71130 kHz above point A in RBs of 360
    // kHz is 197.58, so common RB 197.
    cell.ssbCrb = FloorDiv(above, 12 * commonHz);
    b.offsetToPointA = g.offsetToPointA;
    b.kSsb = g.kSsb;
    // Point A is derived from the offsets here, so the block fits its grid by construction and
    // PlaceSsb's grid test is not needed. This holds for a block off the synchronization raster
    // too.
    b.usable = true;
    if (g.coreset0 && !cell.noCoreset0) {
        const Coreset0Row* row = Coreset0RowFor(band, ssbScs, common, *g.coreset0);
        if (row == nullptr) {
            cell.faults.push_back("controlResourceSetZero " + std::to_string(*g.coreset0) +
                                  " is reserved in the CORESET#0 table for " +
                                  std::to_string(ssbScs) + " and " + std::to_string(common) +
                                  " kHz");
        } else {
            Coreset0Fit& fit = cell.coreset0.emplace();
            fit.row = row;
            // The tables give a separate offset for a block that does not start on a common RB
            // boundary, which k_SSB above 0 signals.
            fit.offsetRb = g.kSsb > 0 ? row->offsetRbKssbGt0 : row->offsetRb;
            const std::int64_t first = cell.ssbCrb - fit.offsetRb;
            // Counted from point A, whereas PlaceSsb counts firstRb from the carrier's first RB;
            // the two differ once offsetToCarrier is not 0. With ssbCrb 197 and a row offset of
            // 10, this is 187, and lowHz lies 67.32 MHz above point A.
            fit.firstRb = static_cast<int>(first);
            fit.lowHz = cell.pointAHz + first * 12 * commonHz;
            fit.highHz = fit.lowHz + std::int64_t{row->nRb} * 12 * commonHz;
            if (row->singleSource) {
                cell.caveat = "CORESET#0 Table " + std::string(row->table) + " rests on one source";
            }
        }
    }
    if (cell.pointAHz < 0 || !cell.pointAArfcn) {
        cell.faults.push_back("point A at " + ExactMhzText(cell.pointAHz) +
                              " MHz lies off the global raster");
    }
    return cell;
}

}  // namespace tessmark::tgpp
