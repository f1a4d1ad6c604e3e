// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time generator of the 3GPP band tables: reads the CSV files of
// data/bands/ and writes C++ constexpr tables for the engine, so the data
// is typed once and nothing is parsed when the program runs.
//   bandgen DATA_DIR OUT.cpp
// A malformed row stops the build with the file, line and field. Every
// frequency is read as an exact decimal into whole hertz; no double is used.
// Each table has a function of its own that checks its rows and writes
// them with named initialisers ({.band = 1, ...}), so a field added to or
// removed from a row struct fails to compile rather than shifting the
// values after it.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/bandgen_output.h"

namespace bandgen {

namespace {

// The caveat a band's row calls for, or empty.
std::string Caveat(const Row& row) {
    // The tests run in order and the first match gives the caveat, so a row that is noted as
    // DERIVED and also has a single source reads "worked out, not found in a source". Moving a
    // test changes the text of rows that meet two of them.
    const std::string& notes = row.Text("notes");
    if (notes.find("DERIVED") != std::string::npos) {
        return "worked out, not found in a source";
    }
    if (notes.find("not applicable") != std::string::npos) {
        return "no longer used";
    }
    // Sources are separated by semicolons, so a cell without one names at most one source. An
    // empty cell ends up here too.
    if (row.Text("sources").find(';') == std::string::npos) {
        return "single source";
    }
    if (notes.find("older specs") != std::string::npos) {
        return "older tables number it differently";
    }
    return "";
}

// Turns a duplex cell into the text of the enumerator that the generated table will hold. The
// match is exact, so a lower-case "fdd" stops the build.
const char* Duplex(const Row& row, const std::string& field) {
    const std::string& d = row.Text(field);
    if (d == "FDD")
        return "Duplex::Fdd";
    if (d == "TDD")
        return "Duplex::Tdd";
    if (d == "SDL")
        return "Duplex::Sdl";
    if (d == "SUL")
        return "Duplex::Sul";
    // No return follows, so this function relies on Fail not coming back to its caller.
    Fail(row.Where(field), "\"" + d + "\" is not FDD, TDD, SDL or SUL");
}

// Both ends belong to the range, so a first equal to the last passes: that is a range of one
// channel.
void CheckRange(const Row& row, const std::string& first, const std::string& last) {
    if (row.Int(first) > row.Int(last)) {
        Fail(row.Where(first), "lies above " + last);
    }
}

// What later tables check their names against.
struct Known {
    std::set<std::string> nrBands;        // nr_bands.csv
    std::set<std::string> coresetTables;  // nr_coreset0.csv
    std::int64_t lastNrArfcn = -1;        // nr_global_raster.csv, its highest n_ref_last
};

// Returns the enumerator as C++ text and refuses any other spelling. Fr2 calls it as well, so
// every table that asks only for FR1 or FR2 still has its fr cell checked.
std::string FrequencyRangeCode(const Row& r) {
    const std::string& fr = r.Text("fr");
    if (fr != "FR1" && fr != "FR2" && fr != "FR2-2") {
        Fail(r.Where("fr"), "\"" + fr + "\" is not FR1, FR2 or FR2-2");
    }
    // FR2-2 (n263) is FR2 to every table that has no column of its own.
    return fr == "FR1"   ? "FrequencyRange::Fr1"
           : fr == "FR2" ? "FrequencyRange::Fr2_1"
                         : "FrequencyRange::Fr2_2";
}

// FR2 (FR2-1 or FR2-2) rather than FR1.
bool Fr2(const Row& r) {
    // Comparing against FR1 alone makes both FR2 and FR2-2 rows give true.
    return FrequencyRangeCode(r) != "FrequencyRange::Fr1";
}

// A bandwidth in MHz as whole kHz.
std::int64_t BandwidthKhz(const Row& r, const std::string& field) {
    // The cell is read in MHz and comes back in hertz: 1.4 is 1400000 Hz and so 1400 kHz. A cell
    // of 0.0005 is 500 Hz, which the remainder test refuses instead of rounding down to 0.
    const std::int64_t hz = r.Hz(field);
    if (hz <= 0 || hz % 1000 != 0) {
        Fail(r.Where(field), "is not a positive whole kHz");
    }
    return hz / 1000;
}

std::vector<std::int64_t> BandwidthListKhz(const Row& r, const std::string& field) {
    std::vector<std::int64_t> khz;
    // An empty cell is a valid empty list here, and HzList is not asked to read it. The bandwidths
    // keep the order of the cell, which EutraChannelBandwidths relies on when it compares lists.
    for (const std::int64_t hz : r.Empty(field) ? std::vector<std::int64_t>{} : r.HzList(field)) {
        if (hz <= 0 || hz % 1000 != 0) {
            Fail(r.Where(field), "holds a bandwidth that is not a positive whole kHz");
        }
        khz.push_back(hz / 1000);
    }
    return khz;
}

// Needs the names NrBands collects, so NrBands has to run first; with an empty set every band
// would be refused.
void RequireNrBand(const Row& r, const Known& known) {
    if (known.nrBands.count(r.Text("band")) == 0) {
        Fail(r.Where("band"), "\"" + r.Text("band") + "\" is no band of nr_bands.csv");
    }
}

// E-UTRA: F = F_low + 0.1 MHz (N - N_Offs), per link.
void EutraBands(const std::string& dir, Output& out) {
    std::ostringstream rows;
    std::set<std::int64_t> seen;
    for (const Row& r : ReadCsv(dir, "eutra_bands.csv",
                                {"band", "duplex", "dl_low_mhz", "dl_high_mhz", "n_offs_dl",
                                 "n_dl_first", "n_dl_last", "ul_low_mhz", "ul_high_mhz",
                                 "n_offs_ul", "n_ul_first", "n_ul_last", "sources", "notes"})) {
        // The insert reports false for a number already in the set, so the second row of a band
        // stops the build and is the one named in the message.
        if (!seen.insert(r.Int("band")).second) {
            Fail(r.Where("band"), "repeats band " + r.Text("band"));
        }
        const std::string duplex = Duplex(r, "duplex");
        // The first uplink channel alone decides whether the band has an uplink. The other uplink
        // cells are read only when it is filled, so a downlink-only row can leave them blank.
        const bool ul = !r.Empty("n_ul_first");
        CheckRange(r, "n_dl_first", "n_dl_last");
        if (ul) {
            CheckRange(r, "n_ul_first", "n_ul_last");
        } else if (r.Text("duplex") != "SDL") {
            // SDL is the one duplex mode that may come without uplink channels; a blank cell in
            // any other mode is an error in the data.
            Fail(r.Where("n_ul_first"), "is empty in a band with an uplink");
        }
        // A band with no uplink gets channels 0 to -1, a range that holds nothing, so a walk from
        // first to last makes no step even if hasUl is not looked at first.
        rows << Init()
                    .Int("band", r.Int("band"))
                    .Code("duplex", duplex)
                    .Int("dlLowHz", r.Hz("dl_low_mhz"))
                    .Int("dlHighHz", r.Hz("dl_high_mhz"))
                    .Int("nOffsDl", r.Int("n_offs_dl"))
                    .Int("nDlFirst", r.Int("n_dl_first"))
                    .Int("nDlLast", r.Int("n_dl_last"))
                    .Bool("hasUl", ul)
                    .Int("ulLowHz", ul ? r.Hz("ul_low_mhz") : 0)
                    .Int("ulHighHz", ul ? r.Hz("ul_high_mhz") : 0)
                    .Int("nOffsUl", ul ? r.Int("n_offs_ul") : 0)
                    .Int("nUlFirst", ul ? r.Int("n_ul_first") : 0)
                    .Int("nUlLast", ul ? r.Int("n_ul_last") : -1)
                    .Text("caveat", Caveat(r))
                    .Line();
    }
    out.Add("EutraRow", "kEutra", "EutraRows", rows.str());
}

// UTRA FDD: general channels, and the additional channels a band lists.
void UtraBands(const std::string& dir, Output& out) {
    std::ostringstream rows;
    for (const Row& r :
         ReadCsv(dir, "utra_bands.csv",
                 {"band", "roman", "dl_low_mhz", "dl_high_mhz", "ul_low_mhz", "ul_high_mhz",
                  "f_dl_offset_mhz", "f_ul_offset_mhz", "n_dl_first", "n_dl_last", "n_ul_first",
                  "n_ul_last", "add_f_dl_offset_mhz", "add_f_ul_offset_mhz", "add_dl_uarfcn",
                  "add_ul_uarfcn", "sources", "notes"})) {
        // The band is also kept as text because it ends the names of the band's arrays: band 1
        // gives kUtraAddDl1 and kUtraAddUl1. Two rows with the same band would give two arrays of
        // one name.
        const std::string b = r.Text("band");
        const bool ul = !r.Empty("n_ul_first");
        CheckRange(r, "n_dl_first", "n_dl_last");
        if (ul) {
            CheckRange(r, "n_ul_first", "n_ul_last");
        }
        // As with the uplink, one cell decides: the additional offsets are read only when
        // additional downlink channels are listed, and are 0 otherwise.
        const bool add = !r.Empty("add_dl_uarfcn");
        std::vector<std::int64_t> addDl, addUl;
        if (add) {
            addDl = r.List("add_dl_uarfcn", ' ');
            if (ul) {
                addUl = r.List("add_ul_uarfcn", ' ');
                // The two lists pair by position, so the third downlink channel goes with the
                // third uplink channel and a missing entry would shift the pairs after it. A band
                // without an uplink skips this and leaves the uplink list empty.
                if (addUl.size() != addDl.size()) {
                    Fail(r.Where("add_ul_uarfcn"), "does not pair one to one with add_dl_uarfcn");
                }
            }
        }
        // The arrays are handed over before the row is written because the row refers to them by
        // name and count. This is done for every band, with empty lists where there are no
        // additional channels.
        const std::size_t dlCount = out.Array("kUtraAddDl" + b, "std::int32_t", addDl);
        const std::size_t ulCount = out.Array("kUtraAddUl" + b, "std::int32_t", addUl);
        // The uplink's additional offset needs both conditions: a band may list additional
        // downlink channels and have no uplink. The missing uplink range is again 0 to -1.
        rows << Init()
                    .Int("band", r.Int("band"))
                    .Text("roman", r.Text("roman"))
                    .Int("dlLowHz", r.Hz("dl_low_mhz"))
                    .Int("dlHighHz", r.Hz("dl_high_mhz"))
                    .Int("ulLowHz", ul ? r.Hz("ul_low_mhz") : 0)
                    .Int("ulHighHz", ul ? r.Hz("ul_high_mhz") : 0)
                    .Int("dlOffsetHz", r.Hz("f_dl_offset_mhz"))
                    .Int("ulOffsetHz", ul ? r.Hz("f_ul_offset_mhz") : 0)
                    .Int("nDlFirst", r.Int("n_dl_first"))
                    .Int("nDlLast", r.Int("n_dl_last"))
                    .Bool("hasUl", ul)
                    .Int("nUlFirst", ul ? r.Int("n_ul_first") : 0)
                    .Int("nUlLast", ul ? r.Int("n_ul_last") : -1)
                    .Int("addDlOffsetHz", add ? r.Hz("add_f_dl_offset_mhz") : 0)
                    .Int("addUlOffsetHz", add && ul ? r.Hz("add_f_ul_offset_mhz") : 0)
                    .Span("addDl", "kUtraAddDl" + b, dlCount)
                    .Span("addUl", "kUtraAddUl" + b, ulCount)
                    .Text("caveat", Caveat(r))
                    .Line();
    }
    out.Add("UtraRow", "kUtra", "UtraRows", rows.str());
}

// NR channel rasters: NR-ARFCNs first, first + step, ..., last per link.
void NrBands(const std::string& dir, Output& out, Known& known) {
    std::ostringstream rows;
    for (const Row& r : ReadCsv(dir, "nr_bands.csv",
                                {"band", "fr", "duplex", "ul_low_mhz", "ul_high_mhz", "dl_low_mhz",
                                 "dl_high_mhz", "raster_khz", "ul_nref_first", "ul_nref_step",
                                 "ul_nref_last", "dl_nref_first", "dl_nref_step", "dl_nref_last",
                                 "ssb_scs_khz", "ssb_gscn_first_step_last", "sources", "notes"})) {
        const std::string& name = r.Text("band");
        // The size test keeps a bare "n" from passing, which would leave no digits for the band's
        // number below.
        if (name.size() < 2 || name[0] != 'n') {
            Fail(r.Where("band"), "\"" + name + "\" is not an NR band (n1, n78, ...)");
        }
        // The row is copied so that its band cell can be cut to the digits, n78 to 78, and then
        // read by Int like any other number. The original row keeps the full name for the table
        // and for messages.
        Row number = r;
        number.fields["band"] = name.substr(1);
        const std::string duplex = Duplex(r, "duplex");
        const bool ul = !r.Empty("ul_nref_first");
        const bool dl = !r.Empty("dl_nref_first");
        // Either link may be missing, since an SDL band has no uplink and an SUL band no downlink,
        // but a row with neither would describe no channel at all.
        if (!ul && !dl) {
            Fail(r.Where("dl_nref_first"), "the row has neither link");
        }
        // The column names of the two links differ only in their prefix, so one loop checks both.
        // A link whose first channel is blank is skipped.
        for (const std::string p : {"ul", "dl"}) {
            if (r.Empty(p + "_nref_first")) {
                continue;
            }
            // The order of these checks matters: the step must be known to be positive before it
            // divides in the remainder test, where a step of 0 would be a division by zero.
            CheckRange(r, p + "_nref_first", p + "_nref_last");
            if (r.Int(p + "_nref_step") <= 0) {
                Fail(r.Where(p + "_nref_step"), "is not a positive step");
            }
            // The last channel must be reached exactly from the first in whole steps. With first
            // 100 and step 20, a last of 160 leaves 60 % 20 = 0 and passes, while 150 leaves 10
            // and is refused.
            if ((r.Int(p + "_nref_last") - r.Int(p + "_nref_first")) % r.Int(p + "_nref_step") !=
                0) {
                Fail(r.Where(p + "_nref_last"), "is not on the raster from the first channel");
            }
        }
        const std::string fr = FrequencyRangeCode(r);
        // The name is recorded once the row's checks above have passed. The later tables that call
        // RequireNrBand look it up, with its leading n.
        known.nrBands.insert(name);
        // A missing link is written as first 0, step 1, last -1. The range is empty, and the step
        // stays above zero so that code dividing by it or walking with it still works.
        rows << Init()
                    .Text("band", name)
                    .Int("number", number.Int("band"))
                    .Code("fr", fr)
                    .Code("duplex", duplex)
                    .Int("rasterKhz", r.Int("raster_khz"))
                    .Bool("hasDl", dl)
                    .Int("dlLowHz", dl ? r.Hz("dl_low_mhz") : 0)
                    .Int("dlHighHz", dl ? r.Hz("dl_high_mhz") : 0)
                    .Int("dlFirst", dl ? r.Int("dl_nref_first") : 0)
                    .Int("dlStep", dl ? r.Int("dl_nref_step") : 1)
                    .Int("dlLast", dl ? r.Int("dl_nref_last") : -1)
                    .Bool("hasUl", ul)
                    .Int("ulLowHz", ul ? r.Hz("ul_low_mhz") : 0)
                    .Int("ulHighHz", ul ? r.Hz("ul_high_mhz") : 0)
                    .Int("ulFirst", ul ? r.Int("ul_nref_first") : 0)
                    .Int("ulStep", ul ? r.Int("ul_nref_step") : 1)
                    .Int("ulLast", ul ? r.Int("ul_nref_last") : -1)
                    .Text("caveat", Caveat(r))
                    .Line();
    }
    out.Add("NrRow", "kNr", "NrRows", rows.str());
}

// The NR synchronization raster, with the bandwidths a row serves where
// the notes limit them (n79's and n90's rows differ by bandwidth).
void NrSsbRaster(const std::string& dir, Output& out) {
    // The limits are read in full before the raster because each raster row searches all of them
    // for its own.
    const auto limits = ReadCsv(dir, "nr_ssb_raster_bandwidths.csv",
                                {"band", "ssb_scs_khz", "gscn_first", "gscn_step", "min_bw_mhz",
                                 "below_bw_mhz", "sources", "notes"});
    // One flag per limit, set when a raster row takes it. The loop at the end uses the flags to
    // find a limit that matched nothing, such as one left behind after a raster row changed.
    std::vector<bool> limitUsed(limits.size(), false);
    std::ostringstream rows;
    int index = 0;
    for (const Row& r : ReadCsv(dir, "nr_ssb_raster.csv",
                                {"band", "ssb_scs_khz", "ssb_pattern", "gscn_first", "gscn_step",
                                 "gscn_last", "gscn_list", "sources", "notes"})) {
        const std::string& pattern = r.Text("ssb_pattern");
        // One letter is required because the pattern is written below as a character literal; a
        // longer text would not make a valid one.
        if (pattern.size() != 1 || pattern[0] < 'A' || pattern[0] > 'G') {
            Fail(r.Where("ssb_pattern"), "\"" + pattern + "\" is not a pattern A to G");
        }
        // A row gives its positions either as a list or as first, step and last. The form that is
        // not used keeps its empty value: no list entries, or the range 0 to -1 with step 1.
        std::vector<std::int64_t> list;
        std::int64_t first = 0, step = 1, last = -1;
        // When a list is given, the three range cells are not read, so whatever they hold has no
        // effect.
        if (!r.Empty("gscn_list")) {
            list = r.List("gscn_list", ' ');
        } else {
            first = r.Int("gscn_first");
            step = r.Int("gscn_step");
            last = r.Int("gscn_last");
            CheckRange(r, "gscn_first", "gscn_last");
            if (step <= 0) {
                Fail(r.Where("gscn_step"), "is not a positive step");
            }
        }
        // The counter rises with each row, not each band, because a band can have several rows and
        // every array needs a name of its own.
        const std::string array = "kGscnList" + std::to_string(index++);
        const std::size_t count = out.Array(array, "std::int32_t", list);
        std::int64_t minBw = 0, belowBw = 0;
        for (std::size_t k = 0; k < limits.size(); ++k) {
            const Row& l = limits[k];
            // A limit finds its row by band, spacing, first GSCN and step together, since the band
            // and spacing alone may fit several rows. Rows with a list are left out: their first 0
            // and step 1 are only placeholders.
            if (l.Text("band") == r.Text("band") && l.Int("ssb_scs_khz") == r.Int("ssb_scs_khz") &&
                r.Empty("gscn_list") && l.Int("gscn_first") == first &&
                l.Int("gscn_step") == step) {
                // Hertz divided by 1000 is kHz, so a limit of 40 MHz becomes 40000. The value 0
                // stands for no limit on that side.
                minBw = l.Empty("min_bw_mhz") ? 0 : l.Hz("min_bw_mhz") / 1000;
                belowBw = l.Empty("below_bw_mhz") ? 0 : l.Hz("below_bw_mhz") / 1000;
                // The search goes on after a match, so if two limits fit the same row the values
                // of the later one stand and both count as used.
                limitUsed[k] = true;
            }
        }
        rows << Init()
                    .Text("band", r.Text("band"))
                    .Int("scsKhz", r.Int("ssb_scs_khz"))
                    .Code("pattern", "'" + pattern + "'")
                    .Int("gscnFirst", first)
                    .Int("gscnStep", step)
                    .Int("gscnLast", last)
                    .Span("gscnList", array, count)
                    .Text("caveat", Caveat(r))
                    .Int("minBwKhz", minBw)
                    .Int("belowBwKhz", belowBw)
                    .Line();
    }
    // This can run only after the last raster row, when every limit has had its chance to match. A
    // limit that was silently dropped would leave the row open to all bandwidths.
    for (std::size_t k = 0; k < limits.size(); ++k) {
        if (!limitUsed[k]) {
            Fail(limits[k].Where("gscn_first"), "names no row of nr_ssb_raster.csv");
        }
        // The two cells must differ in being empty, which makes exactly one of them filled: a row
        // serves bandwidths from a minimum, or those below a bound, but not both.
        if (limits[k].Empty("min_bw_mhz") == limits[k].Empty("below_bw_mhz")) {
            Fail(limits[k].Where("min_bw_mhz"), "gives neither or both of the limits");
        }
    }
    out.Add("NrSsbRow", "kNrSsb", "NrSsbRows", rows.str());
}

// The NR global raster with its synchronization raster: SS_REF = offset +
// N n_step + M m_step and GSCN = gscn_per_n N + (M - 3) / 2 + gscn_offset,
// for N in gscn_n_range and M in gscn_m_set (or M = 0).
void NrGlobalRaster(const std::string& dir, Output& out, Known& known) {
    std::ostringstream rows;
    for (const Row& r :
         ReadCsv(dir, "nr_global_raster.csv",
                 {"f_min_mhz", "f_max_mhz", "delta_f_global_khz", "f_ref_offs_mhz", "n_ref_offs",
                  "n_ref_first", "n_ref_last", "gscn_formula", "gscn_n_range", "gscn_m_set",
                  "gscn_first", "gscn_last", "sources", "ssref_offset_khz", "ssref_n_step_khz",
                  "ssref_m_step_khz", "gscn_per_n", "gscn_offset"})) {
        CheckRange(r, "n_ref_first", "n_ref_last");
        CheckRange(r, "gscn_first", "gscn_last");
        const std::string& range = r.Text("gscn_n_range");
        const auto dots = range.find("..");
        std::size_t used1 = 0, used2 = 0;
        long long nFirst = -1, nLast = -1;
        try {
            nFirst = std::stoll(range.substr(0, dots), &used1);
            nLast = std::stoll(range.substr(dots + 2), &used2);
        } catch (...) {
            used1 = 0;
        }
        if (dots == std::string::npos || used1 != dots || used2 != range.size() - dots - 2 ||
            nFirst > nLast || nFirst < 0) {
            Fail(r.Where("gscn_n_range"), "\"" + range + "\" is not a range FIRST..LAST");
        }
        std::vector<std::int64_t> mSet;
        if (!r.Empty("gscn_m_set")) {
            mSet = r.List("gscn_m_set", ';');
            if (mSet.size() > 3) {
                Fail(r.Where("gscn_m_set"), "has more than three values");
            }
            if (r.Empty("ssref_m_step_khz")) {
                Fail(r.Where("ssref_m_step_khz"), "is empty where gscn_m_set is given");
            }
        }
        if (r.Int("gscn_per_n") <= 0 || r.Int("ssref_n_step_khz") <= 0) {
            Fail(r.Where(r.Int("gscn_per_n") <= 0 ? "gscn_per_n" : "ssref_n_step_khz"),
                 "is not a positive step");
        }
        std::vector<std::int64_t> m(3, 0);
        std::copy(mSet.begin(), mSet.end(), m.begin());
        known.lastNrArfcn = std::max(known.lastNrArfcn, r.Int("n_ref_last"));
        r.Hz("f_min_mhz");  // checked, though the engine finds a range by its channels
        r.Hz("f_max_mhz");
        rows << Init()
                    .Int("deltaHz", r.Int("delta_f_global_khz") * 1000)
                    .Int("fRefOffsHz", r.Hz("f_ref_offs_mhz"))
                    .Int("nRefOffs", r.Int("n_ref_offs"))
                    .Int("nFirst", r.Int("n_ref_first"))
                    .Int("nLast", r.Int("n_ref_last"))
                    .Int("gscnFirst", r.Int("gscn_first"))
                    .Int("gscnLast", r.Int("gscn_last"))
                    .Int("ssrefOffsetHz", r.Int("ssref_offset_khz") * 1000)
                    .Int("ssrefNStepHz", r.Int("ssref_n_step_khz") * 1000)
                    .Int("ssrefMStepHz", mSet.empty() ? 0 : r.Int("ssref_m_step_khz") * 1000)
                    .Int("gscnPerN", r.Int("gscn_per_n"))
                    .Int("gscnOffset", r.Int("gscn_offset"))
                    .Int("ssbNFirst", nFirst)
                    .Int("ssbNLast", nLast)
                    .Int("mCount", static_cast<std::int64_t>(mSet.size()))
                    .Code("mSet", Array(m))
                    .Line();
    }
    out.Add("NrGlobalRow", "kNrGlobal", "NrGlobalRows", rows.str());
}

// The channel bandwidths an NR band lists at each SCS.
void NrChannelBandwidths(const std::string& dir, Output& out) {
    std::ostringstream rows;
    int index = 0;
    for (const Row& r : ReadCsv(dir, "nr_channel_bandwidths.csv",
                                {"band", "fr", "duplex", "scs_khz", "bandwidths_mhz", "sources",
                                 "single_source_mhz", "notes"})) {
        // The bandwidths with a single source are a second list that marks some of the first one's
        // entries, so each must also be in the first list.
        const auto bandwidths = BandwidthListKhz(r, "bandwidths_mhz");
        const auto single = BandwidthListKhz(r, "single_source_mhz");
        for (const std::int64_t k : single) {
            if (std::find(bandwidths.begin(), bandwidths.end(), k) == bandwidths.end()) {
                Fail(r.Where("single_source_mhz"), "names a bandwidth the row does not list");
            }
        }
        // A row may leave both the spacing and the bandwidths blank; it is then kept with spacing
        // 0 and an empty list. Bandwidths without a spacing are refused because nothing would say
        // where they apply.
        const std::int64_t scs = r.Empty("scs_khz") ? 0 : r.Int("scs_khz");
        if (scs == 0 && !bandwidths.empty()) {
            Fail(r.Where("scs_khz"), "is empty for a row with bandwidths");
        }
        if (scs != 0 && scs != 15 && scs != 30 && scs != 60 && scs != 120 && scs != 480 &&
            scs != 960) {
            Fail(r.Where("scs_khz"), "\"" + r.Text("scs_khz") + "\" is no NR SCS");
        }
        // Both arrays of a row share one number, so kBw4 and kBwSingle4 belong to the same row.
        // The counter must rise once per row to keep them paired.
        const std::string suffix = std::to_string(index++);
        const std::size_t count = out.Array("kBw" + suffix, "std::int32_t", bandwidths);
        const std::size_t singleCount = out.Array("kBwSingle" + suffix, "std::int32_t", single);
        rows << Init()
                    .Text("band", r.Text("band"))
                    .Bool("fr2", Fr2(r))
                    .Int("scsKhz", scs)
                    .Span("bandwidthsKhz", "kBw" + suffix, count)
                    .Span("singleSourceKhz", "kBwSingle" + suffix, singleCount)
                    .Line();
    }
    out.Add("NrBandwidthRow", "kNrBandwidth", "NrBandwidthRows", rows.str());
}

// N_RB and the minimum guard band of each NR SCS and bandwidth.
void NrTransmissionBandwidths(const std::string& dir, Output& out) {
    std::ostringstream rows;
    for (const Row& r : ReadCsv(dir, "nr_transmission_bandwidth.csv",
                                {"fr", "scs_khz", "bw_mhz", "n_rb", "min_guard_khz", "sources",
                                 "guard_sources", "notes"})) {
        const std::int64_t scs = r.Int("scs_khz");
        const std::int64_t bwKhz = BandwidthKhz(r, "bw_mhz");
        // A cell of 242.5 kHz goes through the MHz reader and comes back as 242500000; the
        // divisions by 1000 below bring it to 242500 Hz.
        const std::int64_t guard = r.Hz("min_guard_khz");  // kHz read as MHz: hertz / 1000
        const std::int64_t nRb = r.Empty("n_rb") ? 0 : r.Int("n_rb");
        // Rows at 240 kHz may have no N_RB, which is then written as 0; every other spacing must
        // give a positive one.
        if (scs != 240 && nRb <= 0) {
            Fail(r.Where("n_rb"), "is empty or not positive");
        }
        // GB = (BW - N_RB 12 SCS) / 2 - SCS / 2, to the hertz.
        if (nRb > 0 && guard % 1000 == 0 &&
            2 * (guard / 1000) != bwKhz * 1000 - nRb * 12 * scs * 1000 - scs * 1000) {
            // Both sides are doubled to avoid halves. For 5 MHz at 15 kHz with 25 resource blocks,
            // 5000000 - 4500000 - 15000 = 485000 Hz, twice the guard of 242500 Hz. The test is
            // skipped when N_RB is 0 or the guard is not a whole number of hertz.
            Fail(r.Where("min_guard_khz"), "does not follow from the bandwidth and N_RB");
        }
        rows << Init()
                    .Bool("fr2", Fr2(r))
                    .Int("scsKhz", scs)
                    .Int("bwKhz", bwKhz)
                    .Int("nRb", nRb)
                    .Int("minGuardHz", guard / 1000)
                    .Bool("singleSource", SingleSource(r))
                    .Line();
    }
    out.Add("NrTransmissionRow", "kNrTransmission", "NrTransmissionRows", rows.str());
}

// The E-UTRA channel bandwidths of each band, each listed, not listed or
// not covered by any source.
void EutraChannelBandwidths(const std::string& dir, Output& out) {
    std::ostringstream rows;
    for (const Row& r : ReadCsv(dir, "eutra_channel_bandwidths.csv",
                                {"band", "duplex", "bw_1_4", "bw_3", "bw_5", "bw_10", "bw_15",
                                 "bw_20", "bandwidths_mhz", "sources", "notes"})) {
        // Builds the initialiser of the row's array of states as text, one entry per column; the
        // closing brace is added where the row is written.
        std::string listed = "{";
        std::vector<std::int64_t> yes;
        // These values stand in the same order as the column names in the loop below, and i ties
        // the two together. A bandwidth added to one has to be added at the same place in the
        // other.
        const std::int64_t khz[] = {1400, 3000, 5000, 10000, 15000, 20000};
        int i = 0;
        for (const char* field : {"bw_1_4", "bw_3", "bw_5", "bw_10", "bw_15", "bw_20"}) {
            const std::string& cell = r.Text(field);
            if (cell != "Y" && cell != "N" && !cell.empty()) {
                Fail(r.Where(field), "\"" + cell + "\" is not Y, N or empty");
            }
            // An empty cell becomes Unknown and not No: the sources are silent about it, which is
            // different from a source leaving the bandwidth out.
            listed += std::string(i ? ", " : "") + (cell == "Y"   ? "Listed::Yes"
                                                    : cell == "N" ? "Listed::No"
                                                                  : "Listed::Unknown");
            if (cell == "Y") {
                yes.push_back(khz[i]);
            }
            ++i;
        }
        // The same fact is typed twice in the file, as marks and as a list, and the two must
        // agree. The comparison includes the order, so the list has to rise from 1.4 to 20 MHz
        // like the columns.
        if (BandwidthListKhz(r, "bandwidths_mhz") != yes) {
            Fail(r.Where("bandwidths_mhz"), "is not the bandwidths marked Y");
        }
        const std::string& sources = r.Text("sources");
        // The sources are counted by their separators: two semicolons mean three sources. An empty
        // cell needs its own case, or it would count as one.
        const int count =
            sources.empty() ? 0
                            : 1 + static_cast<int>(std::count(sources.begin(), sources.end(), ';'));
        rows << Init()
                    .Int("band", r.Int("band"))
                    .Code("listed", listed + "}")
                    .Int("sourceCount", count)
                    .Line();
    }
    out.Add("EutraBandwidthRow", "kEutraBandwidth", "EutraBandwidthRows", rows.str());
}

void EutraTransmissionBandwidths(const std::string& dir, Output& out) {
    std::ostringstream rows;
    for (const Row& r :
         ReadCsv(dir, "eutra_transmission_bandwidth.csv", {"bw_mhz", "n_rb", "sources"})) {
        // The bandwidth goes from hertz to kHz, the unit of the other tables, so 1.4 MHz is
        // written as 1400.
        rows << Init().Int("bwKhz", r.Hz("bw_mhz") / 1000).Int("nRb", r.Int("n_rb")).Line();
    }
    out.Add("EutraTransmissionRow", "kEutraTransmission", "EutraTransmissionRows", rows.str());
}

// The CORESET#0 tables, a row per controlResourceSetZero.
void Coreset0Tables(const std::string& dir, Output& out, Known& known) {
    std::ostringstream rows;
    for (const Row& r :
         ReadCsv(dir, "nr_coreset0.csv",
                 {"table", "ssb_scs_khz", "pdcch_scs_khz", "condition", "index", "mux_pattern",
                  "n_rb", "n_symb", "offset_rb", "offset_rb_kssb_gt0", "sources", "notes"})) {
        // The index is controlResourceSetZero, a field of four bits, so 15 is the highest value it
        // can take.
        const std::int64_t index = r.Int("index");
        if (index < 0 || index > 15) {
            Fail(r.Where("index"), "is not 0 to 15");
        }
        const std::int64_t mux = r.Int("mux_pattern");
        if (mux < 1 || mux > 3) {
            Fail(r.Where("mux_pattern"), "is not 1, 2 or 3");
        }
        // Collects the table names for CarrierRules, which accepts only these. A table has many
        // rows, and the set keeps its name once.
        known.coresetTables.insert(r.Text("table"));
        // Both offsets are read in every row, so a table whose offset does not depend on k_SSB
        // still has to fill the second cell.
        rows << Init()
                    .Text("table", r.Text("table"))
                    .Int("ssbScsKhz", r.Int("ssb_scs_khz"))
                    .Int("pdcchScsKhz", r.Int("pdcch_scs_khz"))
                    .Int("index", index)
                    .Int("muxPattern", mux)
                    .Int("nRb", r.Int("n_rb"))
                    .Int("nSymb", r.Int("n_symb"))
                    .Int("offsetRb", r.Int("offset_rb"))
                    .Int("offsetRbKssbGt0", r.Int("offset_rb_kssb_gt0"))
                    .Bool("singleSource", SingleSource(r))
                    .Line();
    }
    out.Add("Coreset0Row", "kCoreset0", "Coreset0Rows", rows.str());
}

// A band's own CORESET#0 tables, where its frequency range's do not hold.
void CarrierRules(const std::string& dir, Output& out, const Known& known) {
    std::ostringstream rows;
    int index = 0;
    for (const Row& r :
         ReadCsv(dir, "nr_carrier_rules.csv", {"band", "coreset0_tables", "sources", "notes"})) {
        // Checking the band against nr_bands.csv turns a misspelt name into a build error;
        // otherwise the rule would sit in the table and match no band.
        RequireNrBand(r, known);
        std::vector<std::string> tables;
        // The names are split at white space, so extra spaces between them do no harm. Each is
        // checked as it is read, and the message quotes the one that is unknown.
        std::istringstream words(r.Text("coreset0_tables"));
        for (std::string t; words >> t;) {
            if (known.coresetTables.count(t) == 0) {
                Fail(r.Where("coreset0_tables"), "\"" + t + "\" is no table of nr_coreset0.csv");
            }
            tables.push_back(t);
        }
        // A rule replaces the tables of the band's frequency range, so an empty one would leave
        // the band without any CORESET#0 table.
        if (tables.empty()) {
            Fail(r.Where("coreset0_tables"), "names no table");
        }
        const std::string array = "kRuleTables" + std::to_string(index++);
        // This array holds names and not numbers, so it is written out here instead of through the
        // Array call the integer lists use. Quote makes each name a string literal.
        out.arrays << "constexpr std::string_view " << array << "[] = {";
        for (std::size_t i = 0; i < tables.size(); ++i) {
            out.arrays << (i ? ", " : "") << Quote(tables[i]);
        }
        out.arrays << "};\n";
        rows << Init()
                    .Text("band", r.Text("band"))
                    .Span("coreset0Tables", array, tables.size())
                    .Line();
    }
    out.Add("NrCarrierRule", "kNrCarrierRules", "NrCarrierRules", rows.str());
}

// A bandwidth a band allows on one channel only.
void SingleChannelBandwidths(const std::string& dir, Output& out, const Known& known) {
    std::ostringstream rows;
    for (const Row& r :
         ReadCsv(dir, "nr_single_channel_bandwidths.csv",
                 {"band", "scs_khz", "bw_mhz", "dl_nrarfcn", "ul_nrarfcn", "sources", "notes"})) {
        RequireNrBand(r, known);
        // A blank uplink channel is written as -1, which cannot be mistaken for a channel because
        // NR-ARFCNs start at 0.
        rows << Init()
                    .Text("band", r.Text("band"))
                    .Int("scsKhz", r.Int("scs_khz"))
                    .Int("bwKhz", BandwidthKhz(r, "bw_mhz"))
                    .Int("dlChannel", r.Int("dl_nrarfcn"))
                    .Int("ulChannel", r.Empty("ul_nrarfcn") ? -1 : r.Int("ul_nrarfcn"))
                    .Line();
    }
    out.Add("NrSingleChannelBandwidth", "kNrSingleChannel", "NrSingleChannelBandwidths",
            rows.str());
}

// The allowed centres of the shared-spectrum bands, per bandwidth.
void SharedSpectrumChannels(const std::string& dir, Output& out, const Known& known) {
    std::ostringstream rows;
    int index = 0;
    for (const Row& r : ReadCsv(dir, "nr_shared_spectrum_channels.csv",
                                {"band", "bw_mhz", "scs_khz", "nrarfcn", "sources", "notes"})) {
        RequireNrBand(r, known);
        const std::int64_t bwKhz = BandwidthKhz(r, "bw_mhz");
        std::vector<std::int64_t> centres;
        std::istringstream words(r.Text("nrarfcn"));
        for (std::string w; words >> w;) {
            char* end = nullptr;
            const long long n = std::strtoll(w.c_str(), &end, 10);
            if (end == w.c_str() || *end != '\0' || n < 0 || n > known.lastNrArfcn ||
                (!centres.empty() && n <= centres.back())) {
                Fail(r.Where("nrarfcn"), "\"" + w + "\" is no NR-ARFCN in ascending order");
            }
            centres.push_back(n);
        }
        if (centres.empty()) {
            Fail(r.Where("nrarfcn"), "lists no centre");
        }
        const std::string array = "kShared" + std::to_string(index++);
        const std::size_t count = out.Array(array, "std::int32_t", centres);
        rows << Init()
                    .Text("band", r.Text("band"))
                    .Int("scsKhz", r.Empty("scs_khz") ? 0 : r.Int("scs_khz"))
                    .Int("bwKhz", bwKhz)
                    .Span("channels", array, count)
                    .Bool("singleSource", SingleSource(r))
                    .Line();
    }
    out.Add("NrSharedSpectrumCentres", "kNrShared", "NrSharedSpectrumChannels", rows.str());
}

}  // namespace

void BandTables(const std::string& dir, Output& out) {
    out.headers = {"engine/tgpp/tgpp_carrier_tables.h", "engine/tgpp/tgpp_tables.h"};
    out.space = "tessmark::tgpp";
    Known known;
    EutraBands(dir, out);
    UtraBands(dir, out);
    NrBands(dir, out, known);
    NrSsbRaster(dir, out);
    NrGlobalRaster(dir, out, known);
    NrChannelBandwidths(dir, out);
    NrTransmissionBandwidths(dir, out);
    EutraChannelBandwidths(dir, out);
    EutraTransmissionBandwidths(dir, out);
    Coreset0Tables(dir, out, known);
    CarrierRules(dir, out, known);
    SingleChannelBandwidths(dir, out, known);
    SharedSpectrumChannels(dir, out, known);
    SsbBurstTable(dir, out);
}

}  // namespace bandgen

int main(int argc, char** argv) {
    using namespace bandgen;
    // The option shifts the two paths by one place, so it counts only when it is the first of
    // exactly three arguments. Four entries in argv without it lead to the usage message.
    const bool timing = argc == 4 && std::string(argv[1]) == "--timing";
    if (argc != 3 && !timing) {
        std::cerr << "usage: bandgen [--timing] DATA_DIR OUT.cpp\n";
        // Wrong usage ends with 2, before any file is read or written.
        return 2;
    }
    const std::string dir = argv[timing ? 2 : 1];
    const char* path = argv[timing ? 3 : 2];
    Output out;
    // One run writes one file: either the timing tables or the band tables, not both.
    if (timing) {
        TimingTables(dir, out);
    } else {
        BandTables(dir, out);
    }
    // The whole text is built in memory first. A bad row therefore stops the run before the output
    // is opened, and the file of the last good run is left as it was.
    const std::string text = out.Text();
    // Write only when changed, so an unchanged table does not rebuild.
    std::ifstream old(path);
    // If the output does not exist yet, nothing is read and the old text stays empty, so it
    // differs from the new text and the file is written.
    std::stringstream oldText;
    oldText << old.rdbuf();
    if (oldText.str() != text) {
        std::ofstream file(path);
        file << text;
        if (!file) {
            Fail(path, "cannot be written");
        }
    }
    return 0;
}
