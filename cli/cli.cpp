// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string_view>

#include "carrier_rows.h"
#include "catalogue.h"
#include "json_writer.h"
#include "number_text.h"
#include "power_tables.h"

namespace tessmark::cli {

namespace {

constexpr std::string_view kVersion = "3.10";

constexpr std::string_view kUsage =
    R"usage(Usage: tessmark-cli COMMAND [OPTIONS]

Mobile radio channel calculator: downlink and uplink carrier frequencies of
every channel of sixty GSM, CDMA, IS-136/AMPS, 3GPP and LTE bands.

Commands:
  bands [--json]                       list every band with its valid channels
  calc BAND CHANNEL [--uplink] [--json]
                                       one channel, as typed into the downlink
                                       box (the uplink box with --uplink)
  dump [--band BAND] [--json]          every channel of every band (or of BAND)
  find FREQ_MHZ [--tolerance KHZ] [--json]
                                       every band and channel with a downlink or
                                       uplink carrier at FREQ_MHZ (default: 1 kHz)
  power FORMAT BAND CLASS [--json]     the power chart's table for a choice
  power --list [--json]                every format, band and class it offers

Options:
  --json       JSON Lines output, one object per line
  --uplink     CHANNEL is an uplink channel ("3GPP" and "LTE" bands)
  --band BAND  restrict dump to one band
  --tolerance KHZ
               how far from FREQ_MHZ a carrier may lie (find)
  -h, --help   show this help
  --version    show the version

BAND is the exact band name, e.g. "P-GSM 900", "TACS (Japan)", "3GPP Band 1",
"LTE Band 40"; `tessmark-cli bands` lists them all.

Exit status: 0 on success, 1 for a channel that is not valid for the band
(or, for find, a frequency outside every band), 2 for a usage error
(unknown command, option or band), 3 when the output cannot be written
(a full disk or a closed pipe).

Examples:
  tessmark-cli calc "P-GSM 900" 7
  tessmark-cli calc "LTE Band 1" 18599 --uplink --json
  tessmark-cli dump --band "GSM 450"
  tessmark-cli find 1842.5
  tessmark-cli power GSM "PCS 1900" 1
)usage";

struct Args {
    std::vector<std::string> positional;
    bool json = false;
    bool uplink = false;
    bool list = false;
    std::optional<std::string> band;
    std::optional<std::string> tolerance;
};

class UsageError {
  public:
    explicit UsageError(std::string m) : message(std::move(m)) {}
    std::string message;
};

// Options may stand anywhere after the command; "--" ends them. A lone "-5"
// is a (bad) channel, not an option.
Args ParseArgs(const std::vector<std::string>& args, std::size_t from,
               std::initializer_list<std::string_view> allowed) {
    Args a;
    bool optionsDone = false;
    std::vector<std::string> seen;
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsDone || arg.size() < 2 || arg.substr(0, 2) != "--") {
            a.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsDone = true;
            continue;
        }
        if (std::find(allowed.begin(), allowed.end(), arg) == allowed.end()) {
            throw UsageError("unknown option " + arg);
        }
        if (std::find(seen.begin(), seen.end(), arg) != seen.end()) {
            throw UsageError(arg + " is given more than once");
        }
        seen.push_back(arg);
        if (arg == "--json") {
            a.json = true;
        } else if (arg == "--uplink") {
            a.uplink = true;
        } else if (arg == "--list") {
            a.list = true;
        } else if (arg == "--band") {
            if (i + 1 >= args.size()) {
                throw UsageError("--band needs a band name");
            }
            a.band = args[++i];
        } else if (arg == "--tolerance") {
            if (i + 1 >= args.size()) {
                throw UsageError("--tolerance needs a number of kHz");
            }
            a.tolerance = args[++i];
        }
    }
    return a;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The band names closest to `name`, ignoring case: all at the least distance,
// at most three.
std::vector<std::string> NearestBands(std::string_view name) {
    const std::string wanted = Lower(name);
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (const BandRef& b : AllBands()) {
        scored.emplace_back(EditDistance(wanted, Lower(b.band)), b.band);
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::string> nearest;
    for (const auto& [distance, band] : scored) {
        if (distance != scored.front().first || nearest.size() == 3) {
            break;
        }
        nearest.push_back(band);
    }
    return nearest;
}

// Exactly `count` positional arguments, or a usage error that says which
// way they are off.
void RequireArguments(const Args& a, std::size_t count, const std::string& missing) {
    if (a.positional.size() < count) {
        throw UsageError(missing);
    }
    if (a.positional.size() > count) {
        std::string extra;
        for (std::size_t i = count; i < a.positional.size(); ++i) {
            extra += (i == count ? "\"" : " \"") + a.positional[i] + "\"";
        }
        throw UsageError("too many arguments: " + extra);
    }
}

BandRef RequireBand(const std::string& name) {
    if (name.find_first_not_of(" \t") == std::string::npos) {
        throw UsageError("the band name is empty (tessmark-cli bands lists every band)");
    }
    if (auto band = FindBand(name)) {
        return *band;
    }
    std::string message = "unknown band \"" + name + "\"";
    const std::vector<std::string> nearest = NearestBands(name);
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        message += (i == 0                    ? "; did you mean \""
                    : i + 1 == nearest.size() ? " or \""
                                              : ", \"") +
                   nearest[i] + "\"";
    }
    throw UsageError(message + "? (tessmark-cli bands lists every band)");
}

// A calc or dump row's fields, after the fields `o` already has.
JsonObject RowJson(const CarrierRow& r, JsonObject o = {}) {
    o.Add("format", r.format)
        .Add("band", r.band)
        .Add("box", r.box)
        .Add("index", r.index)
        .Add("dl_chan", std::optional<std::int32_t>(r.dlChan))
        .Add("ul_chan", r.ulChan)
        .Add("dl_mhz", r.dlMhz)
        .Add("ul_mhz", r.ulMhz)
        .Add("dl_text", r.dlText)
        .Add("ul_text", r.ulText)
        .Add("spacing_khz", r.spacingKhz)
        .Add("spacing_text", r.spacingText)
        .Add("duplex_text", r.duplexText)
        .Add("tdd", r.tdd);
    return o;
}

// The valid-channel text of the channel frame's caption.
std::string ValidChannels(const HeadlessView& view) {
    const std::string prefix = "Channel (valid chan: ";
    const std::string& caption = view.channelFrame;
    if (caption.size() > prefix.size() + 1 && caption.substr(0, prefix.size()) == prefix) {
        return caption.substr(prefix.size(), caption.size() - prefix.size() - 1);
    }
    return caption;
}

int Bands(const Args& a, std::ostream& out) {
    if (!a.positional.empty()) {
        throw UsageError("bands takes no arguments");
    }
    if (!a.json) {
        out << std::left << std::setw(13) << "FORMAT" << std::setw(24) << "BAND" << std::setw(10)
            << "START" << std::setw(10) << "STOP" << std::setw(9) << "ENTRIES"
            << "VALID CHANNELS\n";
    }
    for (const BandRef& b : AllBands()) {
        Session s;
        s.calc.ChooseBand(b.format, b.band);
        const std::string valid = ValidChannels(s.view);
        const auto entries = static_cast<std::int64_t>(s.calc.State().DLChanList.size());
        if (a.json) {
            JsonObject o;
            o.Add("format", b.format)
                .Add("band", b.band)
                .Add("valid", valid)
                .Add("band_start", s.view.bandStartCaption)
                .Add("band_stop", s.view.bandStopCaption)
                .Add("entries", entries);
            out << o.Text() << '\n';
        } else {
            out << std::left << std::setw(13) << b.format << std::setw(24) << b.band
                << std::setw(10) << s.view.bandStartCaption << std::setw(10)
                << s.view.bandStopCaption << std::setw(9) << entries << valid << '\n';
        }
    }
    return kOk;
}

void PrintCalcPlain(const CarrierRow& r, const Session& s, std::ostream& out) {
    const auto line = [&out](std::string_view label, const std::string& value) {
        out << std::left << std::setw(18) << label << value << '\n';
    };
    line("Band:", r.band + " (" + r.format + ")");
    line("Valid channels:", ValidChannels(s.view));
    line("Band edges:", s.view.bandStartCaption + " - " + s.view.bandStopCaption + " MHz");
    if (r.ulChan) {
        line("Channel:", "DL " + ChannelText(r.dlChan) + " / UL " + ChannelText(*r.ulChan));
    } else {
        line("Channel:", ChannelText(r.dlChan));
    }
    if (r.tdd) {
        line("TDD frequency:", r.dlText + " MHz");
    } else {
        line("Downlink (DL):", r.dlText + " MHz");
        line("Uplink (UL):", r.ulText + " MHz");
    }
    line("Spacing:", r.spacingText.substr(std::string_view("Channel spacing: ").size()));
    line("Duplex distance:", r.tdd ? "TDD" : r.duplexText + " MHz");
}

int Calc(const Args& a, std::ostream& out, std::ostream& err) {
    RequireArguments(a, 2, "calc needs BAND and CHANNEL");
    const BandRef band = RequireBand(a.positional[0]);
    if (a.uplink && !HasPairedChannels(band.format)) {
        throw UsageError(
            "--uplink needs a band with downlink and uplink channel numbers "
            "(3GPP or LTE); \"" +
            band.band + "\" has one channel number per carrier");
    }
    Session s;
    s.calc.ChooseBand(band.format, band.band);
    s.calc.ClickChannelBox(a.uplink);
    const auto result = s.calc.CommitChannel(a.positional[1]);
    if (!result) {
        err << "Please enter valid channel\n"
            << "Valid channels of " << band.band << ": " << ValidChannels(s.view) << '\n';
        return kInvalidChannel;
    }
    const CarrierRow row = MakeRow(s, *result);
    if (a.json) {
        JsonObject o = RowJson(row);
        o.Add("valid", ValidChannels(s.view))
            .Add("band_start", s.view.bandStartCaption)
            .Add("band_stop", s.view.bandStopCaption);
        out << o.Text() << '\n';
    } else {
        PrintCalcPlain(row, s, out);
    }
    return kOk;
}

int Dump(const Args& a, std::ostream& out) {
    if (!a.positional.empty()) {
        throw UsageError("dump takes no arguments but --band BAND");
    }
    std::vector<BandRef> bands;
    if (a.band) {
        bands.push_back(RequireBand(*a.band));
    } else {
        bands = AllBands();
    }
    if (!a.json) {
        out << std::left << std::setw(13) << "FORMAT" << std::setw(24) << "BAND" << std::setw(4)
            << "BOX" << std::right << std::setw(6) << "INDEX" << std::setw(8) << "DL_CHAN"
            << std::setw(8) << "UL_CHAN" << std::setw(11) << "DL_MHZ" << std::setw(11) << "UL_MHZ"
            << "  " << std::left << std::setw(14) << "SPACING"
            << "DUPLEX\n";
    }
    for (const BandRef& b : bands) {
        for (const CarrierRow& r : DumpBand(b.format, b.band)) {
            if (a.json) {
                out << RowJson(r).Text() << '\n';
                continue;
            }
            out << std::left << std::setw(13) << r.format << std::setw(24) << r.band << std::setw(4)
                << r.box << std::right << std::setw(6) << r.index << std::setw(8) << r.dlChan
                << std::setw(8) << (r.ulChan ? ChannelText(*r.ulChan) : "-") << std::setw(11)
                << r.dlText << std::setw(11) << r.ulText << "  " << std::left << std::setw(14)
                << r.spacingText.substr(std::string_view("Channel spacing: ").size())
                << (r.tdd ? "TDD" : r.duplexText + " MHz") << '\n';
        }
    }
    return kOk;
}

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

// A frequency as the user writes it: plain decimal with a point.
double ReadMhz(const std::string& text, const char* what) {
    const auto value = ParseGeneralText(text, ".");
    if (!value) {
        throw UsageError(std::string(what) + " must be a decimal number, not \"" + text + "\"");
    }
    return *value;
}

int Find(const Args& a, std::ostream& out, std::ostream& err) {
    RequireArguments(a, 1, "find needs FREQ_MHZ");
    const double mhz = ReadMhz(a.positional[0], "FREQ_MHZ");
    const double toleranceKhz = a.tolerance ? ReadMhz(*a.tolerance, "--tolerance") : 1.0;
    if (toleranceKhz < 0) {
        throw UsageError("--tolerance must not be negative");
    }
    // Compared in whole hertz: every carrier of every band lies on a whole
    // hertz, and a double's nearest hertz is exact where a double's
    // difference is not (869.07 is held as 869.0699999999999).
    // Clamped far beyond every band so the hertz stay in range.
    const auto toHz = [](double mhz) { return std::llround(std::clamp(mhz, -1e9, 1e9) * 1e6); };
    const long long wantedHz = toHz(mhz);
    const long long toleranceHz = std::llround(std::min(toleranceKhz, 1e9) * 1e3);
    int found = 0;
    for (const BandRef& b : AllBands()) {
        // The downlink box visits every carrier pair of the band once.
        for (const CarrierRow& r : DumpBand(b.format, b.band, true)) {
            for (const auto& [link, carrier] :
                 {std::pair{"DL", r.dlMhz}, std::pair{"UL", r.ulMhz}}) {
                if (std::llabs(toHz(carrier) - wantedHz) > toleranceHz) {
                    continue;
                }
                ++found;
                if (a.json) {
                    JsonObject withLink;
                    withLink.Add("link", link);
                    out << RowJson(r, withLink).Text() << '\n';
                    continue;
                }
                out << std::left << std::setw(13) << r.format << std::setw(24) << r.band
                    << std::setw(4) << link << std::right << std::setw(8) << r.dlChan
                    << std::setw(8) << (r.ulChan ? ChannelText(*r.ulChan) : "-") << std::setw(11)
                    << r.dlText << std::setw(11) << r.ulText << '\n';
            }
        }
    }
    if (found == 0) {
        err << "No band has a downlink or uplink carrier within " << GeneralText(toleranceKhz, ".")
            << " kHz of " << GeneralText(mhz, ".") << " MHz.\n";
        return kInvalidChannel;
    }
    return kOk;
}

int PowerList(const Args& a, std::ostream& out) {
    for (const PowerFormatSetup& f : PowerFormats()) {
        for (std::string_view band : f.bands) {
            const std::vector<std::string> classes = OfferedClasses(f.format, band);
            if (a.json) {
                JsonObject o;
                o.Add("format", f.format).Add("band", band).Add("classes", classes);
                out << o.Text() << '\n';
                continue;
            }
            out << std::left << std::setw(8) << f.format << std::setw(25) << band;
            for (const std::string& cls : classes) {
                out << ' ' << cls;
            }
            out << '\n';
        }
    }
    return kOk;
}

int Power(const Args& a, std::ostream& out) {
    if (a.list) {
        if (!a.positional.empty()) {
            throw UsageError("power --list takes no arguments");
        }
        return PowerList(a, out);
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
        throw UsageError("the power chart has no format \"" + format + "\"; it offers " +
                         Quoted(formats));
    }
    if (std::find(setup->bands.begin(), setup->bands.end(), band) == setup->bands.end()) {
        throw UsageError("format " + format + " has no band \"" + band + "\"; it offers " +
                         Quoted(Strings(setup->bands)));
    }
    const std::vector<std::string> offered = OfferedClasses(format, band);
    if (std::find(offered.begin(), offered.end(), cls) == offered.end()) {
        throw UsageError(format + " " + band + " has no power class \"" + cls + "\"; it offers " +
                         Quoted(offered));
    }
    PowerShade shade;
    const PowerTableText table = ShowPowerTable({format, band, cls}, shade);
    const std::vector<std::string> levels = DataRows(table.levels);
    const std::vector<std::string> powers = DataRows(table.powers);
    const std::string header = format == "GSM" ? "PCL" : "PL";
    if (a.json) {
        JsonObject o;
        o.Add("format", format)
            .Add("band", band)
            .Add("class", cls)
            .Add("level_header", header)
            .Add("levels", levels)
            .Add("powers", powers)
            .Add("shade_top", static_cast<double>(shade.Top))
            .Add("shade_height", static_cast<double>(shade.Height));
        out << o.Text() << '\n';
        return kOk;
    }
    out << format << ", " << band << ", power class " << cls << "\n\n"
        << std::left << std::setw(8) << header << "Nom. Pwr. (dBm)\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const bool shaded = IsShadedRow(shade, i);
        std::ostringstream line;
        line << std::left << std::setw(8) << levels[i] << std::setw(10)
             << (i < powers.size() ? powers[i] : "") << (shaded ? "(shaded)" : "");
        std::string text = line.str();
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << '\n';
    }
    return kOk;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        if (args.empty()) {
            throw UsageError("no command given");
        }
        const std::string& command = args[0];
        if (command == "-h" || command == "--help" || command == "help") {
            out << kUsage;
            return kOk;
        }
        if (command == "--version") {
            out << "tessmark-cli " << kVersion << '\n';
            return kOk;
        }
        if (std::find(args.begin(), args.end(), "--help") != args.end()) {
            out << kUsage;
            return kOk;
        }
        if (command == "bands") {
            return Bands(ParseArgs(args, 1, {"--json"}), out);
        }
        if (command == "calc") {
            return Calc(ParseArgs(args, 1, {"--json", "--uplink"}), out, err);
        }
        if (command == "dump") {
            return Dump(ParseArgs(args, 1, {"--json", "--band"}), out);
        }
        if (command == "find") {
            return Find(ParseArgs(args, 1, {"--json", "--tolerance"}), out, err);
        }
        if (command == "power") {
            return Power(ParseArgs(args, 1, {"--json", "--list"}), out);
        }
        throw UsageError("unknown command \"" + command + "\"");
    } catch (const UsageError& e) {
        err << "tessmark-cli: " << e.message << "\nTry 'tessmark-cli --help'.\n";
        return kUsageError;
    }
}

}  // namespace tessmark::cli
