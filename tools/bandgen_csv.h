// SPDX-License-Identifier: GPL-3.0-or-later
// The band table generator's reading of data/bands/*.csv: a row's fields by
// header name, each read as the type its column holds, and a malformed row
// reported with its file, line and field before the build stops.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace bandgen {

// The checks in these readers and tables end here: the message goes to standard error and the
// process exits with status 1. Because it never returns, callers run on past a failed check
// without a return of their own.
[[noreturn]] inline void Fail(const std::string& where, const std::string& what) {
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
    // A name that is not a column makes at() throw, so a misspelt field cannot pass for an empty
    // one. The reference points into this row and lives no longer than it does.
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
            // stoll throws on text without a number and on overflow. An empty field has already
            // failed, so zero cannot equal the size and both cases reach the message below.
            used = 0;
        }
        // stoll stops at the first character it cannot use: "12a" leaves used at 2 against a size
        // of 3. It would accept a leading plus, hence the second test.
        if (used != t.size() || (t[0] == '+')) {
            Fail(Where(field), "\"" + t + "\" is not a whole number");
        }
        return v;
    }

    // A decimal number of MHz as whole hertz, exactly.
    std::int64_t Hz(const std::string& field) const {
        // Digits are gathered as integers, so no floating-point rounding enters. "703.5" gives
        // whole 703 and fraction 5, which is padded to 500000, and the result is 703500000.
        const std::string& t = Text(field);
        std::size_t i = 0;
        // The sign is held apart because in "-0.5" the whole part is 0 and could not carry it.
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
                    // Nine digits, leading zeros included, keep the product with 1'000'000 below
                    // 10^15, well inside 64 bits.
                    if (++digits > 9) {
                        Fail(Where(field), "\"" + t + "\" is too large");
                    }
                }
            } else {
                Fail(Where(field), "\"" + t + "\" is not a decimal number of MHz");
            }
        }
        // A digit is needed before the point: ".5" fails here, while "5." passes as 5 MHz.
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
            // Hz reads a named field, so each item is put into a copy of the row. An error then
            // still names the right file, line and field, but quotes the one bad item.
            Row one = *this;
            one.fields[field] = item;
            out.push_back(one.Hz(field));
        }
        return out;
    }

    // Empty text gives an empty list, and a separator at the very end adds no item. Two separators
    // in a row give an empty item, which Int refuses.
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
inline std::vector<std::string> SplitCsv(const std::string& line, const std::string& where) {
    // Starting with one empty field keeps back() valid from the first character on.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // The doubled quote has to be tested first, or its first half would close the field.
            // Inside quotes, a""b reads as a"b.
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

inline std::vector<Row> ReadCsv(const std::string& dir, const std::string& name,
                                const std::vector<std::string>& expectedHeader) {
    const std::string path = dir + "/" + name;
    std::ifstream in(path);
    if (!in) {
        Fail(path, "cannot be read");
    }
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = SplitCsv(line, path + ":1");
    // Names and order must both match, so the column names the callers ask for are sure to be in
    // each row.
    if (header != expectedHeader) {
        Fail(path + ":1", "the header is not the expected columns");
    }
    std::vector<Row> rows;
    int number = 1;
    while (std::getline(in, line)) {
        // Blank lines are counted before they are skipped, so reported numbers match the file.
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

// Whether a row's values rest on one source: its sources list names no
// second one.
inline bool SingleSource(const Row& r) {
    return r.Text("sources").find(';') == std::string::npos;
}

inline std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace bandgen
