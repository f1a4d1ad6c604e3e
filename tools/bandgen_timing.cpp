// SPDX-License-Identifier: GPL-3.0-or-later
// The timing tables: LTE TDD's uplink-downlink configurations and special
// subframes (TS 36.211 Tables 4.2-2 and 4.2-1), checked row by row against
// their own arithmetic (ten subframes, 30720 T_s a subframe, symbols that
// fill it) before they are written.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "tools/bandgen_output.h"

namespace bandgen {

namespace {

// One T_s is 1/(15000 * 2048) s; a subframe is 30720 of them.
constexpr std::int64_t kSubframeTs = 30720;

// TS 36.211 Table 4.2-2.
void LteTdd(const std::string& dir, Output& out) {
    // The rows gather here as text and reach the output after the loop, once each of them has
    // passed its checks.
    std::ostringstream rows;
    std::set<std::int64_t> seen;
    for (const Row& r : ReadCsv(dir, "lte_tdd.csv",
                                {"ul_dl_config", "switch_point_periodicity_ms", "sf0", "sf1", "sf2",
                                 "sf3", "sf4", "sf5", "sf6", "sf7", "sf8", "sf9", "pattern", "n_dl",
                                 "n_special", "n_ul", "sources", "notes"})) {
        const std::int64_t config = r.Int("ul_dl_config");
        // The range is tested first, so only valid numbers enter the set. insert reports false in
        // second for a number already there, which turns a repeated configuration into an error.
        if (config < 0 || config > 6 || !seen.insert(config).second) {
            Fail(r.Where("ul_dl_config"), "is not a new configuration 0 to 6");
        }
        // The pattern is rebuilt from the ten subframe cells and then compared with the row's own
        // pattern cell, so the two ways of writing it cannot drift apart. Each cell is one letter,
        // so the string has exactly ten characters and the indexing at 1 and 6 below stays in
        // range.
        std::string pattern;
        for (int sf = 0; sf < 10; ++sf) {
            const std::string field = "sf" + std::to_string(sf);
            const std::string& kind = r.Text(field);
            if (kind != "D" && kind != "S" && kind != "U") {
                Fail(r.Where(field), "\"" + kind + "\" is not D, S or U");
            }
            pattern += kind;
        }
        if (r.Text("pattern") != pattern) {
            Fail(r.Where("pattern"), "is not the subframes sf0 to sf9");
        }
        const auto count = [&](char c) {
            return static_cast<std::int64_t>(std::count(pattern.begin(), pattern.end(), c));
        };
        // One message covers the three counts and names n_dl, whichever of them is off.
        if (r.Int("n_dl") != count('D') || r.Int("n_special") != count('S') ||
            r.Int("n_ul") != count('U')) {
            Fail(r.Where("n_dl"), "the counts are not the pattern's");
        }
        // A 5 ms switch point has special subframes 1 and 6; 10 ms only 1.
        const std::int64_t switchMs = r.Int("switch_point_periodicity_ms");
        // DSUUUDSUUU has S at 1 and 6 and nowhere else, so five holds. DSUUUDDDDD has its single S
        // at 1, so ten holds. The counts differ, so both can never be true for one pattern.
        const bool five = pattern[1] == 'S' && pattern[6] == 'S' && count('S') == 2;
        const bool ten = pattern[1] == 'S' && count('S') == 1;
        // The row passes only as 5 with five or as 10 with ten. Any other period fails both
        // halves, so no separate range check is needed.
        if ((switchMs != 5 || !five) && (switchMs != 10 || !ten)) {
            Fail(r.Where("switch_point_periodicity_ms"), "does not match the special subframes");
        }
        rows << Init()
                    .Int("config", config)
                    .Int("switchMs", switchMs)
                    .Text("pattern", pattern)
                    .Bool("singleSource", SingleSource(r))
                    .Line();
    }
    out.Add("LteTddRow", "kLteTdd", "LteTddRows", rows.str());
}

// Only the two exact words are accepted, so a typing error stops the build instead of being read
// as a normal prefix.
bool Extended(const Row& r, const std::string& field) {
    const std::string& cp = r.Text(field);
    if (cp != "normal" && cp != "extended") {
        Fail(r.Where(field), "\"" + cp + "\" is not normal or extended");
    }
    return cp == "extended";
}

// TS 36.211 Table 4.2-1, a row per special subframe configuration and pair
// of cyclic prefixes, for srs-UpPtsAdd X = 0. UpPTS is written "(k+X)*T"
// where X adds symbols of T T_s, or as a plain number where it takes none.
void LteSpecialSubframes(const std::string& dir, Output& out) {
    std::ostringstream rows;
    for (const Row& r :
         ReadCsv(dir, "lte_special_subframes.csv",
                 {"special_subframe_config", "dl_cp", "ul_cp", "dwpts_ts", "uppts_ts",
                  "uppts_ts_expr", "gp_ts", "dwpts_symbols", "gp_symbols", "uppts_symbols",
                  "uppts_symbols_expr", "sources", "notes"})) {
        const std::int64_t config = r.Int("special_subframe_config");
        // Only the range is checked, not repetition, because a configuration comes back once for
        // each pair of cyclic prefixes.
        if (config < 0 || config > 10) {
            Fail(r.Where("special_subframe_config"), "is not 0 to 10");
        }
        const bool dlExtended = Extended(r, "dl_cp");
        const bool ulExtended = Extended(r, "ul_cp");
        const std::int64_t dwpts = r.Int("dwpts_ts");
        const std::int64_t uppts = r.Int("uppts_ts");
        // For instance, a DwPTS of 6592, a GP of 21936 and an UpPTS of 2192 add up to 30720.
        if (dwpts + uppts + r.Int("gp_ts") != kSubframeTs) {
            Fail(r.Where("gp_ts"), "DwPTS, GP and UpPTS do not fill 30720 T_s");
        }
        // UpPTS is sent on the uplink, so the uplink prefix alone sets its symbol length. Twelve
        // extended symbols of 2560 fill 30720 exactly. Fourteen of 2192 give 30688, 32 short,
        // because the first normal symbol of each slot has a prefix 16 T_s longer. That is why the
        // symbols are summed on their own below and not derived from the T_s values.
        const std::int64_t symbolTs = ulExtended ? 2560 : 2192;
        const std::string& expr = r.Text("uppts_ts_expr");
        // A filled uppts_symbols_expr cell is what marks a row as taking X; the two expressions
        // and the plain values then have to agree.
        const bool takesX = !r.Empty("uppts_symbols_expr");
        if (takesX) {
            // With 2 symbols and a normal uplink prefix, the row must read "(2+X)*2192" in
            // uppts_ts_expr, "2+X" in uppts_symbols_expr and 4384 in uppts_ts, the value at X = 0.
            // The expressions are compared as text, so spacing matters too.
            const std::string want =
                "(" + r.Text("uppts_symbols") + "+X)*" + std::to_string(symbolTs);
            if (expr != want || r.Text("uppts_symbols_expr") != r.Text("uppts_symbols") + "+X" ||
                r.Int("uppts_symbols") * symbolTs != uppts) {
                Fail(r.Where("uppts_ts_expr"), "\"" + expr + "\" is not " + want);
            }
        } else if (expr != r.Text("uppts_ts")) {
            // Here the expression has to repeat the uppts_ts cell character for character.
            Fail(r.Where("uppts_ts_expr"), "is not the UpPTS of a row that takes no X");
        }
        // With one cyclic prefix the symbols fill the subframe: 14 normal,
        // 12 extended. Mixed prefixes have no guard period in symbols.
        std::int64_t gpSymbols = -1;
        // Both prefixes are equal here, so testing the downlink one is enough to choose 12 or 14.
        // With normal prefixes, 3 symbols of DwPTS, 10 of GP and 1 of UpPTS make 14.
        if (dlExtended == ulExtended) {
            gpSymbols = r.Int("gp_symbols");
            if (r.Int("dwpts_symbols") + gpSymbols + r.Int("uppts_symbols") !=
                (dlExtended ? 12 : 14)) {
                Fail(r.Where("gp_symbols"), "the symbols do not fill the subframe");
            }
        } else if (!r.Empty("gp_symbols")) {
            // The cell must be empty here so that the -1 written for gpSymbols never hides a
            // number given in the data.
            Fail(r.Where("gp_symbols"), "is given for mixed cyclic prefixes");
        }
        // The DwPTS and UpPTS symbol counts are read for mixed prefixes as well, so those two
        // cells need a number even in rows where gp_symbols has to be empty.
        rows << Init()
                    .Int("config", config)
                    .Bool("dlExtended", dlExtended)
                    .Bool("ulExtended", ulExtended)
                    .Int("dwptsTs", dwpts)
                    .Int("upptsTs", uppts)
                    .Int("upptsSymbols", r.Int("uppts_symbols"))
                    .Bool("takesX", takesX)
                    .Int("upptsSymbolTs", symbolTs)
                    .Int("dwptsSymbols", r.Int("dwpts_symbols"))
                    .Int("gpSymbols", gpSymbols)
                    .Line();
    }
    out.Add("LteSpecialRow", "kLteSpecial", "LteSpecialRows", rows.str());
}

// The frequency ranges of an `fr` cell ("FR1", "FR2|FR2-2").
struct Ranges {
    // The "FR2" of a cell sets fr2_1 alone; a row that also covers FR2-2 has to list both.
    bool fr1 = false, fr2_1 = false, fr2_2 = false;
};

// The cell is looked up under the name "fr", so a table that calls its column something else must
// first copy it to that name, as Type0Occasions does.
Ranges RangesOf(const Row& r) {
    Ranges out;
    std::istringstream in(r.Text("fr"));
    for (std::string f; std::getline(in, f, '|');) {
        if (f == "FR1") {
            out.fr1 = true;
        } else if (f == "FR2") {
            out.fr2_1 = true;
        } else if (f == "FR2-2") {
            out.fr2_2 = true;
        } else {
            Fail(r.Where("fr"), "\"" + f + "\" is not FR1, FR2 or FR2-2");
        }
    }
    return out;
}

// A list of whole numbers separated by `separator`, or none for "any".
std::vector<std::int64_t> AnyOrList(const Row& r, const std::string& field) {
    // An empty vector stands for "any", so the reader of the table has to take a list without
    // entries as no restriction, not as no match.
    return r.Text(field) == "any" ? std::vector<std::int64_t>{} : r.List(field, '|');
}

}  // namespace

// TS 38.213 clause 4.1: the SS/PBCH block candidates of each case under its
// conditions. The first symbols are checked against base + step * n,
// enumerated n by n; a row that is no longer current is read and checked
// but not written.
void SsbBurstTable(const std::string& dir, Output& out) {
    std::ostringstream rows;
    // Counts only the rows that are written, so the array names run on without gaps where a row is
    // skipped.
    int index = 0;
    for (const Row& r :
         ReadCsv(dir, "nr_ssb_burst.csv",
                 {"case", "ssb_scs_khz", "condition", "fr", "duplex", "shared_spectrum",
                  "f_min_mhz", "f_min_incl", "f_max_mhz", "f_max_incl", "current", "base_symbols",
                  "step", "n_values", "l_bar_max", "l_max", "first_symbols", "sources", "notes"})) {
        const std::string& letter = r.Text("case");
        // The size is tested before the character is read. The letter later goes into a character
        // literal in the output, so it has to be exactly one character.
        if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'G') {
            Fail(r.Where("case"), "\"" + letter + "\" is not a case A to G");
        }
        const Ranges ranges = RangesOf(r);
        const std::string& duplex = r.Text("duplex");
        if (duplex != "any" && duplex != "paired" && duplex != "unpaired") {
            Fail(r.Where("duplex"), "\"" + duplex + "\" is not any, paired or unpaired");
        }
        const std::string& shared = r.Text("shared_spectrum");
        if (shared != "any" && shared != "y" && shared != "n") {
            Fail(r.Where("shared_spectrum"), "\"" + shared + "\" is not any, y or n");
        }
        // An empty cell reads as no. That lets a row without a frequency bound leave its inclusive
        // flag blank.
        const auto flag = [&r](const std::string& field) {
            const std::string& v = r.Text(field);
            if (v != "y" && v != "n" && !v.empty()) {
                Fail(r.Where(field), "\"" + v + "\" is not y, n or empty");
            }
            return v == "y";
        };
        const bool current = flag("current");
        std::vector<std::int64_t> want;
        // n is the outer loop, and since vectors compare element by element, first_symbols must
        // follow the same order. Bases 2 and 8 with step 14 and n of 0 and 1 give 2, 8, 16, 22;
        // the same numbers listed as 2, 16, 8, 22 would be refused.
        for (const std::int64_t n : r.List("n_values", ' ')) {
            for (const std::int64_t base : r.List("base_symbols", ' ')) {
                want.push_back(base + r.Int("step") * n);
            }
        }
        const std::vector<std::int64_t> first = r.List("first_symbols", ' ');
        if (first != want) {
            Fail(r.Where("first_symbols"), "is not base_symbols + step * n_values");
        }
        // l_bar_max must equal the number of listed symbols, while l_max may be smaller but not
        // larger.
        if (r.Int("l_bar_max") != static_cast<std::int64_t>(first.size()) ||
            r.Int("l_max") > r.Int("l_bar_max")) {
            Fail(r.Where("l_bar_max"), "is not the number of first symbols, at least l_max");
        }
        const bool hasMin = !r.Empty("f_min_mhz");
        const bool hasMax = !r.Empty("f_max_mhz");
        const bool minIncl = flag("f_min_incl");
        const bool maxIncl = flag("f_max_incl");
        // The skip comes after the symbol, count and flag checks, so a row that is not current is
        // still held to them. The subcarrier spacing and the frequency bounds are read as numbers
        // only past this point.
        if (!current) {
            continue;
        }
        const std::string array = "kBurstSymbols" + std::to_string(index++);
        // The values go out as an array of their own, and the row refers to it by name and count
        // through Span. Both must come from this same call.
        const std::size_t count = out.Array(array, "std::int32_t", first);
        // A missing bound is written as 0 Hz, so hasMin and hasMax have to be consulted before the
        // values. Testing them first also keeps Hz from failing on an empty cell.
        rows << Init()
                    .Code("caseLetter", "'" + letter + "'")
                    .Int("ssbScsKhz", r.Int("ssb_scs_khz"))
                    .Bool("fr1", ranges.fr1)
                    .Bool("fr2_1", ranges.fr2_1)
                    .Bool("fr2_2", ranges.fr2_2)
                    .Code("duplex", duplex == "any"      ? "DuplexRule::Any"
                                    : duplex == "paired" ? "DuplexRule::Paired"
                                                         : "DuplexRule::Unpaired")
                    .Code("shared", shared == "any" ? "SharedRule::Any"
                                    : shared == "y" ? "SharedRule::Yes"
                                                    : "SharedRule::No")
                    .Bool("hasMin", hasMin)
                    .Int("fMinHz", hasMin ? r.Hz("f_min_mhz") : 0)
                    .Bool("minIncl", minIncl)
                    .Bool("hasMax", hasMax)
                    .Int("fMaxHz", hasMax ? r.Hz("f_max_mhz") : 0)
                    .Bool("maxIncl", maxIncl)
                    .Int("lBarMax", r.Int("l_bar_max"))
                    .Int("lMax", r.Int("l_max"))
                    .Span("firstSymbols", array, count)
                    .Bool("singleSource", SingleSource(r))
                    .Line();
    }
    out.Add("SsbBurstRow", "kSsbBurst", "SsbBurstRows", rows.str());
}

namespace {

// A fraction in eighths (O: 2.5, 0.625, 5.625; M: 0.5), exactly: the
// tables give O and M to three decimals at most.
std::int64_t Eighths(const Row& r, const std::string& field) {
    const std::int64_t thousandths = r.Hz(field) / 1000;  // read as MHz: hertz / 1000
    // The first test refuses what the division by 1000 would cut off: 0.0625 reads as 62500, which
    // leaves 500. The second refuses thousandths that are no eighth: 0.3 gives 300, which leaves
    // 50. A good value such as 0.625 gives 625 and comes out as 5, and 2.5 comes out as 20.
    if (r.Hz(field) % 1000 != 0 || thousandths % 125 != 0) {
        Fail(r.Where(field), "\"" + r.Text(field) + "\" is no whole number of eighths");
    }
    return thousandths / 125;
}

// A first symbol: a number, or N_symb_CORESET (-1), the CORESET's length.
std::int64_t FirstSymbol(const Row& r, const std::string& field) {
    return r.Text(field) == "N_symb_CORESET" ? -1 : r.Int(field);
}

// TS 38.213 Tables 13-11 to 13-15A: the Type0-PDCCH monitoring occasions of
// each searchSpaceZero, by multiplexing pattern, range and SCS pair.
void Type0Occasions(const std::string& dir, Output& out) {
    std::ostringstream rows;
    int index = 0;
    for (const Row& r :
         ReadCsv(dir, "nr_type0_css_occasions.csv",
                 {"table", "mux_pattern", "freq_range", "ssb_scs_khz", "pdcch_scs_khz", "index",
                  "O", "O_expr", "sets_per_slot", "M", "first_symbol", "first_symbol_odd_i",
                  "i_class", "monitoring_slots", "sfn_c", "sources", "notes"})) {
        // RangesOf looks for a field named "fr", but this table's column is freq_range. The value
        // is added under that name in a copy, which leaves the row itself as it was read.
        Row fr = r;
        fr.fields["fr"] = r.Text("freq_range");
        const Ranges ranges = RangesOf(fr);
        const std::int64_t mux = r.Int("mux_pattern");
        if (mux < 1 || mux > 3) {
            Fail(r.Where("mux_pattern"), "is not 1, 2 or 3");
        }
        // A reserved range of indices ("1-15") has no values.
        const std::string& at = r.Text("index");
        const auto dash = at.find('-');
        // Each end of the range is put back into a copy of the row so that Int can parse it and
        // report errors at the right place. "1-15" splits into 1 and 15. Without a dash, substr(0,
        // npos) is the whole text, and both ends get the same number.
        Row first = r, last = r;
        first.fields["index"] = at.substr(0, dash);
        last.fields["index"] = dash == std::string::npos ? at : at.substr(dash + 1);
        const std::int64_t lo = first.Int("index"), hi = last.Int("index");
        // With lo at least 0, hi at most 15 and lo not above hi, both ends lie within 0 to 15.
        if (lo < 0 || hi > 15 || lo > hi) {
            Fail(r.Where("index"), "is not 0 to 15, or a range of them");
        }
        // An empty sets_per_slot marks the row as reserved. Its other values are then not parsed
        // and go out as the zeros set below, so a zero means something only where reserved is
        // false.
        const bool reserved = r.Empty("sets_per_slot");
        // Multiplexing pattern 1 fills o, m and step; patterns 2 and 3 fill offset, modulus and
        // remainder. The group that does not apply stays 0 in the written row.
        std::int64_t o = 0, m = 0, step = 0, offset = 0, modulus = 0, remainder = 0;
        std::int64_t firstSymbol = 0, oddSymbol = 0, sets = 0;
        if (!reserved) {
            sets = r.Int("sets_per_slot");
            firstSymbol = FirstSymbol(r, "first_symbol");
            oddSymbol = FirstSymbol(r, "first_symbol_odd_i");
            const std::string& slots = r.Text("monitoring_slots");
            if (mux == 1) {
                o = Eighths(r, "O");
                m = Eighths(r, "M");
                // Pattern 1 monitors two slots, n0 and a later one, and step keeps the distance
                // between them.
                if (slots == "n0;n0+1") {
                    step = 1;
                } else if (slots == "n0;n0+4") {
                    step = 4;
                } else if (slots == "n0;n0+8") {
                    step = 8;
                } else {
                    Fail(r.Where("monitoring_slots"), "\"" + slots + "\" is not n0;n0+1, +4 or +8");
                }
            } else {
                if (slots != "n_SSB,i" && slots != "n_SSB,i - 1") {
                    Fail(r.Where("monitoring_slots"),
                         "\"" + slots + "\" is not n_SSB,i or n_SSB,i - 1");
                }
                // The monitored slot is that of the block itself or the one before it, kept as an
                // offset of 0 or -1.
                offset = slots == "n_SSB,i" ? 0 : -1;
                // "i mod 4 = 2": the blocks the row covers.
                std::istringstream words(r.Text("i_class"));
                std::string i, mod, equals;
                // The words are split at white space, so "i mod 4 = 2" gives modulus 4 and
                // remainder 2, while "i mod 4=2" fails to read. The read is tested first, so the
                // comparisons see only values that were really parsed. A remainder as large as the
                // modulus could match no block and is refused.
                if (!(words >> i >> mod >> modulus >> equals >> remainder) || i != "i" ||
                    mod != "mod" || equals != "=" || modulus <= 0 || remainder >= modulus) {
                    Fail(r.Where("i_class"), "\"" + r.Text("i_class") + "\" is not i mod K = R");
                }
            }
        }
        // Both arrays of a row share one number, such as kType0Ssb0 and kType0Pdcch0. Reserved
        // rows take a number too, since they are written like the others.
        const std::string suffix = std::to_string(index++);
        const std::size_t ssbCount =
            out.Array("kType0Ssb" + suffix, "std::int32_t", AnyOrList(r, "ssb_scs_khz"));
        const std::size_t pdcchCount =
            out.Array("kType0Pdcch" + suffix, "std::int32_t", AnyOrList(r, "pdcch_scs_khz"));
        // O and M are written as whole eighths, so the table holds them exactly and its user has
        // to divide by 8. A first symbol of -1 must be replaced by the CORESET's length before it
        // is used.
        rows << Init()
                    .Text("table", r.Text("table"))
                    .Int("muxPattern", mux)
                    .Bool("fr1", ranges.fr1)
                    .Bool("fr2_1", ranges.fr2_1)
                    .Bool("fr2_2", ranges.fr2_2)
                    .Span("ssbScsKhz", "kType0Ssb" + suffix, ssbCount)
                    .Span("pdcchScsKhz", "kType0Pdcch" + suffix, pdcchCount)
                    .Int("indexFirst", lo)
                    .Int("indexLast", hi)
                    .Bool("reserved", reserved)
                    .Int("oEighths", o)
                    .Int("setsPerSlot", sets)
                    .Int("mEighths", m)
                    .Int("firstSymbol", firstSymbol)
                    .Int("firstSymbolOddI", oddSymbol)
                    .Int("iModulus", modulus)
                    .Int("iRemainder", remainder)
                    .Int("slotStep", step)
                    .Int("slotOffset", offset)
                    .Bool("singleSource", SingleSource(r))
                    .Line();
    }
    out.Add("Type0Row", "kType0", "Type0Rows", rows.str());
}

}  // namespace

// The header and namespace are assigned, not added to, so they replace what the Output held
// before. SsbBurstTable is not among the calls: it stands outside the unnamed namespaces and has
// to be called on its own. The first bad row in a table ends the process, so the later tables are
// then not read.
void TimingTables(const std::string& dir, Output& out) {
    out.headers = {"engine/timing/timing_tables.h"};
    out.space = "tessmark::timing";
    LteTdd(dir, out);
    LteSpecialSubframes(dir, out);
    Type0Occasions(dir, out);
}

}  // namespace bandgen
