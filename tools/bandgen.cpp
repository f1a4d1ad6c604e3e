// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time generator of the 3GPP band tables: reads the CSV files of
// data/bands/ and writes C++ constexpr tables for the engine, so the data
// is typed once and nothing is parsed when the program runs.
//   bandgen DATA_DIR OUT.cpp
// A malformed row stops the build with the file, line and field. Every
// frequency is read as an exact decimal into whole hertz; no double is used.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    std::cerr << where << ": " << what << '\n';
    std::exit(1);
}

// One CSV row with its place, fields by header name.
struct Row {
    std::string file;
    int line = 0;
    std::map<std::string, std::string> fields;

    std::string Where(const std::string& field) const {
        return file + ":" + std::to_string(line) + ": field '" + field + "'";
    }
    const std::string& Text(const std::string& field) const { return fields.at(field); }
    bool Empty(const std::string& field) const { return fields.at(field).empty(); }

    std::int64_t Int(const std::string& field) const {
        const std::string& t = Text(field);
        if (t.empty()) {
            Fail(Where(field), "is empty");
        }
        std::size_t used = 0;
        long long v = 0;
        try {
            v = std::stoll(t, &used);
        } catch (...) {
            used = 0;
        }
        if (used != t.size() || (t[0] == '+')) {
            Fail(Where(field), "\"" + t + "\" is not a whole number");
        }
        return v;
    }

    // A decimal number of MHz as whole hertz, exactly.
    std::int64_t Hz(const std::string& field) const {
        const std::string& t = Text(field);
        std::size_t i = 0;
        const bool negative = !t.empty() && t[0] == '-';
        i += negative ? 1 : 0;
        std::int64_t whole = 0;
        std::int64_t fraction = 0;
        int digits = 0, fractionDigits = 0;
        bool point = false;
        for (; i < t.size(); ++i) {
            const char c = t[i];
            if (c == '.' && !point) {
                point = true;
            } else if (c >= '0' && c <= '9') {
                if (point) {
                    if (++fractionDigits > 6) {
                        Fail(Where(field), "\"" + t + "\" is finer than a hertz");
                    }
                    fraction = fraction * 10 + (c - '0');
                } else {
                    whole = whole * 10 + (c - '0');
                    if (++digits > 9) {
                        Fail(Where(field), "\"" + t + "\" is too large");
                    }
                }
            } else {
                Fail(Where(field), "\"" + t + "\" is not a decimal number of MHz");
            }
        }
        if (digits == 0) {
            Fail(Where(field), "\"" + t + "\" is not a decimal number of MHz");
        }
        for (int k = fractionDigits; k < 6; ++k) {
            fraction *= 10;
        }
        const std::int64_t hz = whole * 1'000'000 + fraction;
        return negative ? -hz : hz;
    }

    // A list of decimal numbers of MHz, as whole hertz each.
    std::vector<std::int64_t> HzList(const std::string& field) const {
        std::vector<std::int64_t> out;
        std::istringstream in(Text(field));
        std::string item;
        while (std::getline(in, item, ' ')) {
            Row one = *this;
            one.fields[field] = item;
            out.push_back(one.Hz(field));
        }
        return out;
    }

    std::vector<std::int64_t> List(const std::string& field, char separator) const {
        std::vector<std::int64_t> out;
        std::istringstream in(Text(field));
        std::string item;
        while (std::getline(in, item, separator)) {
            Row one = *this;
            one.fields[field] = item;
            out.push_back(one.Int(field));
        }
        return out;
    }
};

// Splits one CSV line (RFC 4180 quoting, no line breaks inside fields).
std::vector<std::string> SplitCsv(const std::string& line, const std::string& where) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"' && fields.back().empty()) {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    if (quoted) {
        Fail(where, "a quoted field is not closed");
    }
    return fields;
}

std::vector<Row> ReadCsv(const std::string& dir, const std::string& name,
                         const std::vector<std::string>& expectedHeader) {
    const std::string path = dir + "/" + name;
    std::ifstream in(path);
    if (!in) {
        Fail(path, "cannot be read");
    }
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = SplitCsv(line, path + ":1");
    if (header != expectedHeader) {
        Fail(path + ":1", "the header is not the expected columns");
    }
    std::vector<Row> rows;
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line == "\r") {
            continue;
        }
        const std::string where = path + ":" + std::to_string(number);
        const std::vector<std::string> fields = SplitCsv(line, where);
        if (fields.size() != header.size()) {
            Fail(where, "has " + std::to_string(fields.size()) + " fields, the header " +
                            std::to_string(header.size()));
        }
        Row row{name, number, {}};
        for (std::size_t i = 0; i < header.size(); ++i) {
            row.fields[header[i]] = fields[i];
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// The caveat a band's row calls for, or empty.
std::string Caveat(const Row& row) {
    const std::string& notes = row.Text("notes");
    if (notes.find("DERIVED") != std::string::npos) {
        return "worked out, not found in a source";
    }
    if (notes.find("not applicable") != std::string::npos) {
        return "no longer used";
    }
    if (row.Text("sources").find(';') == std::string::npos) {
        return "single source";
    }
    if (notes.find("older specs") != std::string::npos) {
        return "older tables number it differently";
    }
    return "";
}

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
    Fail(row.Where(field), "\"" + d + "\" is not FDD, TDD, SDL or SUL");
}

void CheckRange(const Row& row, const std::string& first, const std::string& last) {
    if (row.Int(first) > row.Int(last)) {
        Fail(row.Where(first), "lies above " + last);
    }
}

std::string Array(const std::vector<std::int64_t>& values) {
    std::string out = "{";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += (i ? ", " : "") + std::to_string(values[i]);
    }
    return out + "}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bandgen DATA_DIR OUT.cpp\n";
        return 2;
    }
    const std::string dir = argv[1];
    std::ostringstream out;
    out << "// Generated by tools/bandgen.cpp from data/bands/*.csv. Do not edit.\n"
           "#include \"engine/tgpp/tgpp_carrier_tables.h\"\n#include "
           "\"engine/tgpp/tgpp_tables.h\"\n\n"
           "namespace tessmark::tgpp {\n\nnamespace {\n\n";

    // E-UTRA.
    const auto eutra = ReadCsv(
        dir, "eutra_bands.csv",
        {"band", "duplex", "dl_low_mhz", "dl_high_mhz", "n_offs_dl", "n_dl_first", "n_dl_last",
         "ul_low_mhz", "ul_high_mhz", "n_offs_ul", "n_ul_first", "n_ul_last", "sources", "notes"});
    std::ostringstream eutraRows;
    std::set<std::int64_t> seen;
    for (const Row& r : eutra) {
        if (!seen.insert(r.Int("band")).second) {
            Fail(r.Where("band"), "repeats band " + r.Text("band"));
        }
        const std::string duplex = Duplex(r, "duplex");
        const bool ul = !r.Empty("n_ul_first");
        CheckRange(r, "n_dl_first", "n_dl_last");
        if (ul) {
            CheckRange(r, "n_ul_first", "n_ul_last");
        } else if (r.Text("duplex") != "SDL") {
            Fail(r.Where("n_ul_first"), "is empty in a band with an uplink");
        }
        eutraRows << "    {" << r.Int("band") << ", " << duplex << ", " << r.Hz("dl_low_mhz")
                  << ", " << r.Hz("dl_high_mhz") << ", " << r.Int("n_offs_dl") << ", "
                  << r.Int("n_dl_first") << ", " << r.Int("n_dl_last") << ", "
                  << (ul ? "true" : "false") << ", " << (ul ? r.Hz("ul_low_mhz") : 0) << ", "
                  << (ul ? r.Hz("ul_high_mhz") : 0) << ", " << (ul ? r.Int("n_offs_ul") : 0) << ", "
                  << (ul ? r.Int("n_ul_first") : 0) << ", " << (ul ? r.Int("n_ul_last") : -1)
                  << ", " << Quote(Caveat(r)) << "},\n";
    }

    // UTRA.
    const auto utra =
        ReadCsv(dir, "utra_bands.csv",
                {"band", "roman", "dl_low_mhz", "dl_high_mhz", "ul_low_mhz", "ul_high_mhz",
                 "f_dl_offset_mhz", "f_ul_offset_mhz", "n_dl_first", "n_dl_last", "n_ul_first",
                 "n_ul_last", "add_f_dl_offset_mhz", "add_f_ul_offset_mhz", "add_dl_uarfcn",
                 "add_ul_uarfcn", "sources", "notes"});
    std::ostringstream utraRows;
    for (const Row& r : utra) {
        const std::string b = r.Text("band");
        const bool ul = !r.Empty("n_ul_first");
        CheckRange(r, "n_dl_first", "n_dl_last");
        if (ul) {
            CheckRange(r, "n_ul_first", "n_ul_last");
        }
        const bool add = !r.Empty("add_dl_uarfcn");
        std::vector<std::int64_t> addDl, addUl;
        if (add) {
            addDl = r.List("add_dl_uarfcn", ' ');
            if (ul) {
                addUl = r.List("add_ul_uarfcn", ' ');
                if (addUl.size() != addDl.size()) {
                    Fail(r.Where("add_ul_uarfcn"), "does not pair one to one with add_dl_uarfcn");
                }
            }
        }
        out << "constexpr std::int32_t kUtraAddDl" << b
            << "[] = " << Array(addDl.empty() ? std::vector<std::int64_t>{0} : addDl) << ";\n";
        out << "constexpr std::int32_t kUtraAddUl" << b
            << "[] = " << Array(addUl.empty() ? std::vector<std::int64_t>{0} : addUl) << ";\n";
        utraRows << "    {" << b << ", " << Quote(r.Text("roman")) << ", " << r.Hz("dl_low_mhz")
                 << ", " << r.Hz("dl_high_mhz") << ", " << (ul ? r.Hz("ul_low_mhz") : 0) << ", "
                 << (ul ? r.Hz("ul_high_mhz") : 0) << ", " << r.Hz("f_dl_offset_mhz") << ", "
                 << (ul ? r.Hz("f_ul_offset_mhz") : 0) << ", " << r.Int("n_dl_first") << ", "
                 << r.Int("n_dl_last") << ", " << (ul ? "true" : "false") << ", "
                 << (ul ? r.Int("n_ul_first") : 0) << ", " << (ul ? r.Int("n_ul_last") : -1) << ", "
                 << (add ? r.Hz("add_f_dl_offset_mhz") : 0) << ", "
                 << (add && ul ? r.Hz("add_f_ul_offset_mhz") : 0) << ", std::span(kUtraAddDl" << b
                 << ", " << addDl.size() << "), std::span(kUtraAddUl" << b << ", " << addUl.size()
                 << "), " << Quote(Caveat(r)) << "},\n";
    }

    // NR raster rows.
    const auto nr = ReadCsv(dir, "nr_bands.csv",
                            {"band", "fr", "duplex", "ul_low_mhz", "ul_high_mhz", "dl_low_mhz",
                             "dl_high_mhz", "raster_khz", "ul_nref_first", "ul_nref_step",
                             "ul_nref_last", "dl_nref_first", "dl_nref_step", "dl_nref_last",
                             "ssb_scs_khz", "ssb_gscn_first_step_last", "sources", "notes"});
    std::ostringstream nrRows;
    std::set<std::string> nrBandNames;    // for the rules that name a band
    std::set<std::string> coresetTables;  // for the rules that name a table
    for (const Row& r : nr) {
        const std::string& name = r.Text("band");
        if (name.size() < 2 || name[0] != 'n') {
            Fail(r.Where("band"), "\"" + name + "\" is not an NR band (n1, n78, ...)");
        }
        Row number = r;
        number.fields["band"] = name.substr(1);
        const std::string duplex = Duplex(r, "duplex");
        const bool ul = !r.Empty("ul_nref_first");
        const bool dl = !r.Empty("dl_nref_first");
        if (!ul && !dl) {
            Fail(r.Where("dl_nref_first"), "the row has neither link");
        }
        for (const char* link : {"ul", "dl"}) {
            const std::string p = link;
            if (r.Empty(p + "_nref_first")) {
                continue;
            }
            CheckRange(r, p + "_nref_first", p + "_nref_last");
            if (r.Int(p + "_nref_step") <= 0) {
                Fail(r.Where(p + "_nref_step"), "is not a positive step");
            }
            if ((r.Int(p + "_nref_last") - r.Int(p + "_nref_first")) % r.Int(p + "_nref_step") !=
                0) {
                Fail(r.Where(p + "_nref_last"), "is not on the raster from the first channel");
            }
        }
        // FR2-2 (n263) is FR2 to every table that has no column of its own.
        const std::string fr = r.Text("fr");
        if (fr != "FR1" && fr != "FR2" && fr != "FR2-2") {
            Fail(r.Where("fr"), "\"" + fr + "\" is not FR1, FR2 or FR2-2");
        }
        nrBandNames.insert(name);
        nrRows << "    {" << Quote(name) << ", " << number.Int("band") << ", "
               << (fr == "FR1"   ? "FrequencyRange::Fr1"
                   : fr == "FR2" ? "FrequencyRange::Fr2_1"
                                 : "FrequencyRange::Fr2_2")
               << ", " << duplex << ", " << r.Int("raster_khz") << ", " << (dl ? "true" : "false")
               << ", " << (dl ? r.Hz("dl_low_mhz") : 0) << ", " << (dl ? r.Hz("dl_high_mhz") : 0)
               << ", " << (dl ? r.Int("dl_nref_first") : 0) << ", "
               << (dl ? r.Int("dl_nref_step") : 1) << ", " << (dl ? r.Int("dl_nref_last") : -1)
               << ", " << (ul ? "true" : "false") << ", " << (ul ? r.Hz("ul_low_mhz") : 0) << ", "
               << (ul ? r.Hz("ul_high_mhz") : 0) << ", " << (ul ? r.Int("ul_nref_first") : 0)
               << ", " << (ul ? r.Int("ul_nref_step") : 1) << ", "
               << (ul ? r.Int("ul_nref_last") : -1) << ", " << Quote(Caveat(r)) << "},\n";
    }

    // NR synchronization raster.
    const auto ssb = ReadCsv(dir, "nr_ssb_raster.csv",
                             {"band", "ssb_scs_khz", "ssb_pattern", "gscn_first", "gscn_step",
                              "gscn_last", "gscn_list", "sources", "notes"});
    const auto limits = ReadCsv(dir, "nr_ssb_raster_bandwidths.csv",
                                {"band", "ssb_scs_khz", "gscn_first", "gscn_step", "min_bw_mhz",
                                 "below_bw_mhz", "sources", "notes"});
    std::vector<bool> limitUsed(limits.size(), false);
    std::ostringstream ssbRows;
    int ssbIndex = 0;
    for (const Row& r : ssb) {
        const std::string& pattern = r.Text("ssb_pattern");
        if (pattern.size() != 1 || pattern[0] < 'A' || pattern[0] > 'G') {
            Fail(r.Where("ssb_pattern"), "\"" + pattern + "\" is not a pattern A to G");
        }
        std::vector<std::int64_t> list;
        std::int64_t first = 0, step = 1, last = -1;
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
        out << "constexpr std::int32_t kGscnList" << ssbIndex
            << "[] = " << Array(list.empty() ? std::vector<std::int64_t>{0} : list) << ";\n";
        // The bandwidths the row serves (nr_ssb_raster_bandwidths.csv): n79's
        // and n90's rows differ by the carrier's bandwidth.
        std::int64_t minBw = 0, belowBw = 0;
        for (std::size_t k = 0; k < limits.size(); ++k) {
            const Row& l = limits[k];
            if (l.Text("band") == r.Text("band") && l.Int("ssb_scs_khz") == r.Int("ssb_scs_khz") &&
                r.Empty("gscn_list") && l.Int("gscn_first") == first &&
                l.Int("gscn_step") == step) {
                minBw = l.Empty("min_bw_mhz") ? 0 : l.Hz("min_bw_mhz") / 1000;
                belowBw = l.Empty("below_bw_mhz") ? 0 : l.Hz("below_bw_mhz") / 1000;
                limitUsed[k] = true;
            }
        }
        ssbRows << "    {" << Quote(r.Text("band")) << ", " << r.Int("ssb_scs_khz") << ", '"
                << pattern << "', " << first << ", " << step << ", " << last
                << ", std::span(kGscnList" << ssbIndex << ", " << list.size() << "), "
                << Quote(Caveat(r)) << ", " << minBw << ", " << belowBw << "},\n";
        ++ssbIndex;
    }
    for (std::size_t k = 0; k < limits.size(); ++k) {
        if (!limitUsed[k]) {
            Fail(limits[k].Where("gscn_first"), "names no row of nr_ssb_raster.csv");
        }
        if (limits[k].Empty("min_bw_mhz") == limits[k].Empty("below_bw_mhz")) {
            Fail(limits[k].Where("min_bw_mhz"), "gives neither or both of the limits");
        }
    }

    // NR global raster, with its synchronization raster: SS_REF =
    // offset + N n_step + M m_step and GSCN = gscn_per_n N + (M - 3) / 2 +
    // gscn_offset, for N in gscn_n_range and M in gscn_m_set (or M = 0).
    const auto global =
        ReadCsv(dir, "nr_global_raster.csv",
                {"f_min_mhz", "f_max_mhz", "delta_f_global_khz", "f_ref_offs_mhz", "n_ref_offs",
                 "n_ref_first", "n_ref_last", "gscn_formula", "gscn_n_range", "gscn_m_set",
                 "gscn_first", "gscn_last", "sources", "ssref_offset_khz", "ssref_n_step_khz",
                 "ssref_m_step_khz", "gscn_per_n", "gscn_offset"});
    std::ostringstream globalRows;
    for (const Row& r : global) {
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
        std::string m = "{";
        for (std::size_t i = 0; i < 3; ++i) {
            m += (i ? ", " : "") + std::to_string(i < mSet.size() ? mSet[i] : 0);
        }
        m += "}";
        globalRows << "    {" << r.Hz("f_min_mhz") << ", " << r.Hz("f_max_mhz") << ", "
                   << r.Int("delta_f_global_khz") * 1000 << ", " << r.Hz("f_ref_offs_mhz") << ", "
                   << r.Int("n_ref_offs") << ", " << r.Int("n_ref_first") << ", "
                   << r.Int("n_ref_last") << ", " << r.Int("gscn_first") << ", "
                   << r.Int("gscn_last") << ", " << r.Int("ssref_offset_khz") * 1000 << ", "
                   << r.Int("ssref_n_step_khz") * 1000 << ", "
                   << (mSet.empty() ? 0 : r.Int("ssref_m_step_khz") * 1000) << ", "
                   << r.Int("gscn_per_n") << ", " << r.Int("gscn_offset") << ", " << nFirst << ", "
                   << nLast << ", " << mSet.size() << ", " << m << "},\n";
    }

    // Carrier-level tables: NR channel bandwidths, N_RB and guard bands,
    // E-UTRA channel bandwidths and N_RB, CORESET#0.
    const auto fr = [](const Row& r) {
        const std::string& f = r.Text("fr");
        if (f != "FR1" && f != "FR2" && f != "FR2-2") {
            Fail(r.Where("fr"), "\"" + f + "\" is not FR1, FR2 or FR2-2");
        }
        return f != "FR1";
    };
    const auto khzList = [](const Row& r, const std::string& field) {
        std::vector<std::int64_t> khz;
        for (const std::int64_t hz :
             r.Empty(field) ? std::vector<std::int64_t>{} : r.HzList(field)) {
            if (hz <= 0 || hz % 1000 != 0) {
                Fail(r.Where(field), "holds a bandwidth that is not a positive whole kHz");
            }
            khz.push_back(hz / 1000);
        }
        return khz;
    };
    std::ostringstream bwRows;
    int bwIndex = 0;
    for (const Row& r : ReadCsv(dir, "nr_channel_bandwidths.csv",
                                {"band", "fr", "duplex", "scs_khz", "bandwidths_mhz", "sources",
                                 "single_source_mhz", "notes"})) {
        const auto bandwidths = khzList(r, "bandwidths_mhz");
        const auto single = khzList(r, "single_source_mhz");
        for (const std::int64_t k : single) {
            if (std::find(bandwidths.begin(), bandwidths.end(), k) == bandwidths.end()) {
                Fail(r.Where("single_source_mhz"), "names a bandwidth the row does not list");
            }
        }
        const std::int64_t scs = r.Empty("scs_khz") ? 0 : r.Int("scs_khz");
        if (scs == 0 && !bandwidths.empty()) {
            Fail(r.Where("scs_khz"), "is empty for a row with bandwidths");
        }
        if (scs != 0 && scs != 15 && scs != 30 && scs != 60 && scs != 120 && scs != 480 &&
            scs != 960) {
            Fail(r.Where("scs_khz"), "\"" + r.Text("scs_khz") + "\" is no NR SCS");
        }
        out << "constexpr std::int32_t kBw" << bwIndex
            << "[] = " << Array(bandwidths.empty() ? std::vector<std::int64_t>{0} : bandwidths)
            << ";\n"
            << "constexpr std::int32_t kBwSingle" << bwIndex
            << "[] = " << Array(single.empty() ? std::vector<std::int64_t>{0} : single) << ";\n";
        bwRows << "    {" << Quote(r.Text("band")) << ", " << (fr(r) ? "true" : "false") << ", "
               << scs << ", std::span(kBw" << bwIndex << ", " << bandwidths.size()
               << "), std::span(kBwSingle" << bwIndex << ", " << single.size() << "), "
               << Quote(r.Text("notes")) << "},\n";
        ++bwIndex;
    }
    std::ostringstream txRows;
    for (const Row& r : ReadCsv(dir, "nr_transmission_bandwidth.csv",
                                {"fr", "scs_khz", "bw_mhz", "n_rb", "min_guard_khz", "sources",
                                 "guard_sources", "notes"})) {
        const std::int64_t scs = r.Int("scs_khz");
        const std::int64_t bw = r.Hz("bw_mhz");
        const std::int64_t guard = r.Hz("min_guard_khz");  // kHz read as MHz: hertz / 1000
        if (bw <= 0 || bw % 1000 != 0) {
            Fail(r.Where("bw_mhz"), "is not a positive whole kHz");
        }
        const std::int64_t nRb = r.Empty("n_rb") ? 0 : r.Int("n_rb");
        if (scs != 240 && nRb <= 0) {
            Fail(r.Where("n_rb"), "is empty or not positive");
        }
        // GB = (BW - N_RB 12 SCS) / 2 - SCS / 2, to the hertz.
        if (nRb > 0 && guard % 1000 == 0 &&
            2 * (guard / 1000) != bw - nRb * 12 * scs * 1000 - scs * 1000) {
            Fail(r.Where("min_guard_khz"), "does not follow from the bandwidth and N_RB");
        }
        txRows << "    {" << (fr(r) ? "true" : "false") << ", " << scs << ", " << bw / 1000 << ", "
               << nRb << ", " << guard / 1000 << ", "
               << (r.Text("sources").find(';') == std::string::npos ? "true" : "false") << "},\n";
    }
    std::ostringstream eutraBwRows;
    for (const Row& r : ReadCsv(dir, "eutra_channel_bandwidths.csv",
                                {"band", "duplex", "bw_1_4", "bw_3", "bw_5", "bw_10", "bw_15",
                                 "bw_20", "bandwidths_mhz", "sources", "notes"})) {
        std::string listed = "{";
        std::vector<std::int64_t> yes;
        const std::int64_t khz[] = {1400, 3000, 5000, 10000, 15000, 20000};
        int i = 0;
        for (const char* field : {"bw_1_4", "bw_3", "bw_5", "bw_10", "bw_15", "bw_20"}) {
            const std::string& cell = r.Text(field);
            if (cell != "Y" && cell != "N" && !cell.empty()) {
                Fail(r.Where(field), "\"" + cell + "\" is not Y, N or empty");
            }
            listed += std::string(i ? ", " : "") + (cell == "Y"   ? "Listed::Yes"
                                                    : cell == "N" ? "Listed::No"
                                                                  : "Listed::Unknown");
            if (cell == "Y") {
                yes.push_back(khz[i]);
            }
            ++i;
        }
        if (khzList(r, "bandwidths_mhz") != yes) {
            Fail(r.Where("bandwidths_mhz"), "is not the bandwidths marked Y");
        }
        const std::string& sources = r.Text("sources");
        const int count =
            sources.empty() ? 0
                            : 1 + static_cast<int>(std::count(sources.begin(), sources.end(), ';'));
        eutraBwRows << "    {" << r.Int("band") << ", " << listed << "}, " << count << ", "
                    << Quote(r.Text("notes")) << "},\n";
    }
    std::ostringstream eutraTxRows;
    for (const Row& r :
         ReadCsv(dir, "eutra_transmission_bandwidth.csv", {"bw_mhz", "n_rb", "sources"})) {
        eutraTxRows << "    {" << r.Hz("bw_mhz") / 1000 << ", " << r.Int("n_rb") << "},\n";
    }
    std::ostringstream coresetRows;
    for (const Row& r :
         ReadCsv(dir, "nr_coreset0.csv",
                 {"table", "ssb_scs_khz", "pdcch_scs_khz", "condition", "index", "mux_pattern",
                  "n_rb", "n_symb", "offset_rb", "offset_rb_kssb_gt0", "sources", "notes"})) {
        const std::int64_t index = r.Int("index");
        if (index < 0 || index > 15) {
            Fail(r.Where("index"), "is not 0 to 15");
        }
        const std::int64_t mux = r.Int("mux_pattern");
        if (mux < 1 || mux > 3) {
            Fail(r.Where("mux_pattern"), "is not 1, 2 or 3");
        }
        coresetTables.insert(r.Text("table"));
        coresetRows << "    {" << Quote(r.Text("table")) << ", " << r.Int("ssb_scs_khz") << ", "
                    << r.Int("pdcch_scs_khz") << ", " << index << ", " << mux << ", "
                    << r.Int("n_rb") << ", " << r.Int("n_symb") << ", " << r.Int("offset_rb")
                    << ", " << r.Int("offset_rb_kssb_gt0") << ", "
                    << (r.Text("sources").find(';') == std::string::npos ? "true" : "false")
                    << "},\n";
    }

    // Rules that belong to a band: the CORESET#0 tables it uses where its
    // frequency range's own do not hold, and a bandwidth allowed on one
    // channel only.
    std::ostringstream ruleRows;
    int ruleIndex = 0;
    for (const Row& r :
         ReadCsv(dir, "nr_carrier_rules.csv", {"band", "coreset0_tables", "sources", "notes"})) {
        if (nrBandNames.count(r.Text("band")) == 0) {
            Fail(r.Where("band"), "\"" + r.Text("band") + "\" is no band of nr_bands.csv");
        }
        std::vector<std::string> tables;
        std::istringstream words(r.Text("coreset0_tables"));
        for (std::string t; words >> t;) {
            if (coresetTables.count(t) == 0) {
                Fail(r.Where("coreset0_tables"), "\"" + t + "\" is no table of nr_coreset0.csv");
            }
            tables.push_back(t);
        }
        if (tables.empty()) {
            Fail(r.Where("coreset0_tables"), "names no table");
        }
        out << "constexpr std::string_view kRuleTables" << ruleIndex << "[] = {";
        for (std::size_t i = 0; i < tables.size(); ++i) {
            out << (i ? ", " : "") << Quote(tables[i]);
        }
        out << "};\n";
        ruleRows << "    {" << Quote(r.Text("band")) << ", std::span(kRuleTables" << ruleIndex
                 << ", " << tables.size() << ")},\n";
        ++ruleIndex;
    }
    std::ostringstream singleRows;
    for (const Row& r :
         ReadCsv(dir, "nr_single_channel_bandwidths.csv",
                 {"band", "scs_khz", "bw_mhz", "dl_nrarfcn", "ul_nrarfcn", "sources", "notes"})) {
        if (nrBandNames.count(r.Text("band")) == 0) {
            Fail(r.Where("band"), "\"" + r.Text("band") + "\" is no band of nr_bands.csv");
        }
        const std::int64_t bwHz = r.Hz("bw_mhz");
        if (bwHz <= 0 || bwHz % 1000 != 0) {
            Fail(r.Where("bw_mhz"), "is not a positive whole kHz");
        }
        singleRows << "    {" << Quote(r.Text("band")) << ", " << r.Int("scs_khz") << ", "
                   << bwHz / 1000 << ", " << r.Int("dl_nrarfcn") << ", "
                   << (r.Empty("ul_nrarfcn") ? -1 : r.Int("ul_nrarfcn")) << ", "
                   << Quote(r.Text("notes")) << "},\n";
    }

    // The allowed centres of the shared-spectrum bands, per bandwidth.
    std::ostringstream sharedRows;
    int sharedIndex = 0;
    for (const Row& r : ReadCsv(dir, "nr_shared_spectrum_channels.csv",
                                {"band", "bw_mhz", "scs_khz", "nrarfcn", "sources", "notes"})) {
        if (nrBandNames.count(r.Text("band")) == 0) {
            Fail(r.Where("band"), "\"" + r.Text("band") + "\" is no band of nr_bands.csv");
        }
        const std::int64_t bwHz = r.Hz("bw_mhz");
        if (bwHz <= 0 || bwHz % 1000 != 0) {
            Fail(r.Where("bw_mhz"), "is not a positive whole kHz");
        }
        std::vector<std::int64_t> centres;
        std::istringstream words(r.Text("nrarfcn"));
        for (std::string w; words >> w;) {
            char* end = nullptr;
            const long long n = std::strtoll(w.c_str(), &end, 10);
            if (end == w.c_str() || *end != '\0' || n < 0 || n > 3279165 ||
                (!centres.empty() && n <= centres.back())) {
                Fail(r.Where("nrarfcn"), "\"" + w + "\" is no NR-ARFCN in ascending order");
            }
            centres.push_back(n);
        }
        if (centres.empty()) {
            Fail(r.Where("nrarfcn"), "lists no centre");
        }
        out << "constexpr std::int32_t kShared" << sharedIndex << "[] = " << Array(centres)
            << ";\n";
        sharedRows << "    {" << Quote(r.Text("band")) << ", "
                   << (r.Empty("scs_khz") ? 0 : r.Int("scs_khz")) << ", " << bwHz / 1000
                   << ", std::span(kShared" << sharedIndex << ", " << centres.size() << "), "
                   << (r.Text("sources").find(';') == std::string::npos ? "true" : "false")
                   << "},\n";
        ++sharedIndex;
    }

    out << "\n// clang-format off\n";
    out << "constexpr EutraRow kEutra[] = {\n" << eutraRows.str() << "};\n";
    out << "constexpr UtraRow kUtra[] = {\n" << utraRows.str() << "};\n";
    out << "constexpr NrRow kNr[] = {\n" << nrRows.str() << "};\n";
    out << "constexpr NrSsbRow kNrSsb[] = {\n" << ssbRows.str() << "};\n";
    out << "constexpr NrGlobalRow kNrGlobal[] = {\n" << globalRows.str() << "};\n";
    out << "constexpr NrBandwidthRow kNrBandwidth[] = {\n" << bwRows.str() << "};\n";
    out << "constexpr NrTransmissionRow kNrTransmission[] = {\n" << txRows.str() << "};\n";
    out << "constexpr EutraBandwidthRow kEutraBandwidth[] = {\n" << eutraBwRows.str() << "};\n";
    out << "constexpr EutraTransmissionRow kEutraTransmission[] = {\n"
        << eutraTxRows.str() << "};\n";
    out << "constexpr Coreset0Row kCoreset0[] = {\n" << coresetRows.str() << "};\n";
    out << "constexpr NrCarrierRule kNrCarrierRules[] = {\n" << ruleRows.str() << "};\n";
    out << "constexpr NrSingleChannelBandwidth kNrSingleChannel[] = {\n"
        << singleRows.str() << "};\n";
    out << "constexpr NrSharedSpectrumCentres kNrShared[] = {\n" << sharedRows.str() << "};\n";
    out << "// clang-format on\n\n}  // namespace\n\n"
           "std::span<const EutraRow> EutraRows() { return kEutra; }\n"
           "std::span<const UtraRow> UtraRows() { return kUtra; }\n"
           "std::span<const NrRow> NrRows() { return kNr; }\n"
           "std::span<const NrSsbRow> NrSsbRows() { return kNrSsb; }\n"
           "std::span<const NrGlobalRow> NrGlobalRows() { return kNrGlobal; }\n"
           "std::span<const NrBandwidthRow> NrBandwidthRows() { return kNrBandwidth; }\n"
           "std::span<const NrTransmissionRow> NrTransmissionRows() { return kNrTransmission; }\n"
           "std::span<const EutraBandwidthRow> EutraBandwidthRows() { return kEutraBandwidth; }\n"
           "std::span<const EutraTransmissionRow> EutraTransmissionRows() {\n"
           "    return kEutraTransmission;\n}\n"
           "std::span<const Coreset0Row> Coreset0Rows() { return kCoreset0; }\n"
           "std::span<const NrCarrierRule> NrCarrierRules() { return kNrCarrierRules; }\n"
           "std::span<const NrSingleChannelBandwidth> NrSingleChannelBandwidths() {\n"
           "    return kNrSingleChannel;\n}\n"
           "std::span<const NrSharedSpectrumCentres> NrSharedSpectrumChannels() {\n"
           "    return kNrShared;\n}\n\n"
           "}  // namespace tessmark::tgpp\n";

    const std::string text = out.str();
    // Write only when changed, so an unchanged table does not rebuild.
    std::ifstream old(argv[2]);
    std::stringstream oldText;
    oldText << old.rdbuf();
    if (oldText.str() != text) {
        std::ofstream file(argv[2]);
        file << text;
        if (!file) {
            Fail(argv[2], "cannot be written");
        }
    }
    return 0;
}
