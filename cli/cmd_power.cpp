// SPDX-License-Identifier: GPL-3.0-or-later
// power: the power chart's table for a format, band and class, or the list
// of every choice it offers.
#include <algorithm>
#include <iomanip>
#include <sstream>

#include "cli/cli.h"
#include "cli/commands.h"
#include "engine/common/input_text.h"
#include "engine/power/power_tables.h"
#include "writer/csv_writer.h"
#include "writer/json_writer.h"

namespace tessmark::cli {

namespace {

std::string Quoted(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += (i == 0 ? "\"" : ", \"") + names[i] + "\"";
    }
    return out;
}

template <typename Names>
std::vector<std::string> Strings(const Names& names) {
    return std::vector<std::string>(names.begin(), names.end());
}

int PowerList(OutputForm form, std::ostream& out) {
    if (form == OutputForm::Csv) {
        out << CsvLine().Add("format").Add("band").Add("classes").Text();
    }
    for (const PowerFormatSetup& f : PowerFormats()) {
        for (std::string_view band : f.bands) {
            const std::vector<std::string> classes = OfferedClasses(f.format, band);
            std::string joined;
            for (const std::string& cls : classes) {
                joined += (joined.empty() ? "" : " ") + cls;
            }
            if (form == OutputForm::Json) {
                JsonObject o;
                o.Add("format", f.format).Add("band", band).Add("classes", classes);
                out << o.Text() << '\n';
            } else if (form == OutputForm::Csv) {
                out << CsvLine().Add(f.format).Add(band).Add(joined).Text();
            } else {
                out << std::left << std::setw(8) << f.format << std::setw(25) << band << ' '
                    << joined << '\n';
            }
        }
    }
    return kValid;
}

}  // namespace

int RunPower(const Args& a, std::ostream& out, std::ostream&) {
    const OutputForm form = FormOf(a);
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
    if (form == OutputForm::Json) {
        std::vector<std::string> levels;
        std::vector<std::string> powers;
        for (const PowerRow& row : table.rows) {
            levels.emplace_back(row.level);
            if (row.power) {
                powers.emplace_back(*row.power);
            }
        }
        JsonObject o;
        o.Add("format", format)
            .Add("band", band)
            .Add("class", cls)
            .Add("level_header", table.levelHeader)
            .Add("levels", levels)
            .Add("powers", powers)
            .Add("shade_top", static_cast<double>(shade.Top))
            .Add("shade_height", static_cast<double>(shade.Height));
        out << o.Text() << '\n';
        return kValid;
    }
    if (form == OutputForm::Csv) {
        out << CsvLine()
                   .Add("format")
                   .Add("band")
                   .Add("class")
                   .Add("level")
                   .Add("power_dbm")
                   .Add("shaded")
                   .Text();
        for (const PowerRow& row : table.rows) {
            out << CsvLine()
                       .Add(format)
                       .Add(band)
                       .Add(cls)
                       .Add(row.level)
                       .Add(row.power.value_or(""))
                       .Add(row.shaded ? "true" : "false")
                       .Text();
        }
        return kValid;
    }
    out << format << ", " << band << ", power class " << cls << "\n\n"
        << std::left << std::setw(8) << table.levelHeader << "Nom. Pwr. (dBm)\n";
    for (const PowerRow& row : table.rows) {
        std::ostringstream line;
        line << std::left << std::setw(8) << row.level << std::setw(10) << row.power.value_or("")
             << (row.shaded ? "(shaded)" : "");
        std::string text = line.str();
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << '\n';
    }
    return kValid;
}

}  // namespace tessmark::cli
