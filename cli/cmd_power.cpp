// SPDX-License-Identifier: GPL-3.0-or-later
// power: the power chart's table for a format, band and class, or the list
// of every choice it offers.
#include <algorithm>

#include "cli/cli.h"
#include "cli/commands.h"
#include "engine/common/input_text.h"
#include "engine/power/power_tables.h"
#include "writer/power_columns.h"

namespace tessmark::cli {

namespace {

// Joins names for an error message: the first gets an opening quote, each later one a comma and a
// space before it. The names A and B come out as "A", "B"; an empty list gives an empty string.
std::string Quoted(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += (i == 0 ? "\"" : ", \"") + names[i] + "\"";
    }
    return out;
}

// Copies the names into owned strings, since Quoted takes a vector of strings. The iterator
// constructor converts element by element, which also works where the conversion to std::string is
// explicit, as it is from a string_view.
template <typename Names>
std::vector<std::string> Strings(const Names& names) {
    return std::vector<std::string>(names.begin(), names.end());
}

// Makes one row per pair of format and band, with the classes offered for that pair inside the
// row.
int PowerList(OutputForm form, std::ostream& out) {
    std::vector<writer::PowerChoiceRow> rows;
    for (const PowerFormatSetup& f : PowerFormats()) {
        for (std::string_view band : f.bands) {
            rows.push_back({f.format, band, OfferedClasses(f.format, band)});
        }
    }
    std::string text;
    writer::AppendPowerChoices(text, form, rows);
    out << text;
    return kValid;
}

}  // namespace

int RunPower(const Args& a, std::ostream& out, std::ostream&) {
    const OutputForm form = FormOf(a);
    // The list is handled before the count of arguments is checked, because it takes none where
    // the table needs three.
    if (a.Has("--list")) {
        if (!a.positional.empty()) {
            throw UsageError("power --list takes no arguments");
        }
        return PowerList(form, out);
    }
    RequireArguments(a, 3, "power needs FORMAT, BAND and CLASS (or --list)");
    const std::string& format = a.positional[0];
    const std::string& band = a.positional[1];
    const std::string& cls = a.positional[2];
    // The three choices are checked from the outside in: the bands hang on the format, and the
    // classes on format and band. Each refusal can therefore list what is offered at its own
    // level, and setup is known not to be null before its bands are read.
    const PowerFormatSetup* setup = FindPowerFormat(format);
    if (setup == nullptr) {
        std::vector<std::string> formats;
        for (const PowerFormatSetup& f : PowerFormats()) {
            formats.emplace_back(f.format);
        }
        throw UsageError("the power chart has no format " + QuotedInput(format) + "; it offers " +
                         Quoted(formats));
    }
    if (std::find(setup->bands.begin(), setup->bands.end(), band) == setup->bands.end()) {
        throw UsageError("format " + format + " has no band " + QuotedInput(band) + "; it offers " +
                         Quoted(Strings(setup->bands)));
    }
    const std::vector<std::string> offered = OfferedClasses(format, band);
    if (std::find(offered.begin(), offered.end(), cls) == offered.end()) {
        throw UsageError(format + " " + band + " has no power class " + QuotedInput(cls) +
                         "; it offers " + Quoted(offered));
    }
    PowerShade shade;
    const PowerTable table = MakePowerTable({format, band, cls}, shade);
    std::string text;
    writer::AppendPowerTable(text, form, {format, band, cls}, table, shade);
    out << text;
    return kValid;
}

}  // namespace tessmark::cli
