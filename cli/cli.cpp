// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include <algorithm>
#include <sstream>

#include "cli/commands.h"
#include "engine/answers/carrier_planner.h"
#include "engine/answers/interference.h"
#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "version.h"

namespace tessmark::cli {

const std::vector<Command>& Commands() {
    static const std::string interferenceHelp =
        "which harmonics (2 to H, default " + std::to_string(interference::kDefaultHarmonics) +
        ") and\nintermodulation products (up to order N,\ndefault " +
        std::to_string(interference::kDefaultOrder) +
        ") of the transmitters land in\nwhich 3GPP band's receiver; TX is\n"
        "BAND:CHANNEL[:BW_MHZ] or MHZ:BW_MHZ;\na product m1*fi + m2*fj + m3*fk of up\n"
        "to three transmitters (nonzero whole m)\nhas order |m1| + |m2| + |m3|; a TDD\n"
        "transmitter receives on its own carrier";
    static const std::vector<Command> commands = {
        {"bands",
         {{"bands [--tables WHICH] [--json|--csv]",
           "list every band with its valid channels\n(default: both catalogues)"}},
         {"--json", "--csv", "--tables"},
         RunBands},
        {"calc",
         {{"calc BAND CHANNEL [--uplink] [--json|--csv]",
           "one channel, as typed into the downlink\nbox (the uplink box with --uplink)"},
          {"calc BAND - [--uplink] [--json|--csv]", "one channel per line of standard input"}},
         {"--json", "--csv", "--uplink"},
         RunCalc},
        {"carrier",
         {{"carrier BAND --bw MHZ [--scs KHZ] [--scs-common KHZ] (--channel N | --mhz F) "
           "[--uplink] [--offset-to-carrier K] [--json|--csv]",
           "an NR or E-UTRA carrier by its centre:\nN_RB, edges, point A, fit, its pair, every "
           "SSB\nposition with offsetToPointA, k_SSB and the\nCORESET#0 indices that fit"},
          {"carrier BAND --scs KHZ --point-a N --nrb N [--offset-to-carrier K] [--ssb-arfcn N] "
           "[--gscn G] [--offset-to-point-a N] [--kssb N] [--coreset0 I] [--json|--csv]",
           "an NR carrier by its RRC values, and a check\nof the configuration given"},
          {"carrier BAND --bw MHZ [--scs KHZ] --all [--json|--csv]",
           "every centre on which such a carrier fits"},
          {"carrier BAND ... [--ssb-positions BITMAP | --in-one-group B8 [--group-presence B8]] "
           "[--ssb-period MS] [--ssb-position-qcl N] [--pdcch-config-sib1 N | --coreset0 I "
           "--search-space0 J]",
           "an NR carrier in time: its SS/PBCH burst\n(the blocks sent, their slots and symbols)\n"
           "and SIB1's PDCCH monitoring occasions"}},
         {"--json",
          "--csv",
          "--bw",
          "--scs",
          "--scs-common",
          "--channel",
          "--mhz",
          "--uplink",
          "--offset-to-carrier",
          "--point-a",
          "--nrb",
          "--ssb-arfcn",
          "--gscn",
          "--offset-to-point-a",
          "--kssb",
          "--coreset0",
          "--all",
          "--ssb-positions",
          "--in-one-group",
          "--group-presence",
          "--ssb-period",
          "--ssb-position-qcl",
          "--pdcch-config-sib1",
          "--search-space0"},
         RunCarrier},
        {"dump",
         {{"dump [--tables WHICH] [--band BAND] [--json|--csv]",
           "every channel of every band (or of BAND);\n--tables 3gpp has about 738,000 rows "
           "(default:\nclassic)"}},
         {"--json", "--csv", "--band", "--tables"},
         RunDump},
        {"find",
         {{"find FREQ_MHZ [--tolerance KHZ] [--format FORMAT] [--band BAND] [--tables WHICH] "
           "[--json|--csv]",
           "every band and channel with a downlink or\nuplink carrier at FREQ_MHZ (default: "
           "1 kHz),\nwith the offset when a tolerance is given,\nand every NR band with an SSB "
           "there"},
          {"find --kind KIND N [--format FORMAT] [--band BAND] [--tables WHICH] [--json|--csv]",
           "every carrier that channel number N of that\nkind names"},
          {"find - [OPTIONS]", "one value per line of standard input"}},
         {"--json", "--csv", "--tolerance", "--kind", "--format", "--band", "--tables"},
         RunFind},
        {"ssb",
         {{"ssb GSCN [--json|--csv]",
           "the SSB frequency of a GSCN and every NR\nband whose synchronization raster holds it"},
          {"ssb - [--json|--csv]", "one GSCN per line of standard input"}},
         {"--json", "--csv"},
         RunSsb},
        {"power",
         {{"power FORMAT BAND CLASS [--json|--csv]", "the power chart's table for a choice"},
          {"power --list [--json|--csv]", "every format, band and class it offers"}},
         {"--json", "--csv", "--list"},
         RunPower},
        {"tdd",
         {{"tdd [BAND] --scs KHZ --period MS --dl-slots N --dl-symbols N --ul-slots N "
           "--ul-symbols N [--period2 MS --dl-slots2 N --dl-symbols2 N --ul-slots2 N "
           "--ul-symbols2 N] [--json|--csv]",
           "an NR TDD pattern (tdd-UL-DL-Configuration-\nCommon) slot by slot, its symbol "
           "counts\nand whether a UE expects it"},
          {"tdd BAND --subframe-assignment N --special-subframe N [--cp normal|extended] "
           "[--ul-cp normal|extended] [--srs-uppts-add 0|2|4] [--json|--csv]",
           "an E-UTRA TDD configuration: its subframes,\nswitch point and special subframe"}},
         {"--json", "--csv", "--scs", "--period", "--dl-slots", "--dl-symbols", "--ul-slots",
          "--ul-symbols", "--period2", "--dl-slots2", "--dl-symbols2", "--ul-slots2",
          "--ul-symbols2", "--subframe-assignment", "--special-subframe", "--cp", "--ul-cp",
          "--srs-uppts-add"},
         RunTdd},
        {"interference",
         {{"interference TX [TX...] [--side ue|bs] [--harmonics H] [--order N] [--victim BAND] "
           "[--own] [--json|--csv]",
           interferenceHelp}},
         {"--json", "--csv", "--side", "--harmonics", "--order", "--victim", "--own"},
         RunInterference},
    };
    return commands;
}

OutputForm FormOf(const Args& a) {
    if (a.Has("--json") && a.Has("--csv")) {
        throw UsageError("--json and --csv exclude each other");
    }
    return a.Has("--json")  ? OutputForm::Json
           : a.Has("--csv") ? OutputForm::Csv
                            : OutputForm::Plain;
}

namespace {

constexpr std::size_t kHelpColumn = 39;

// "  synopsis        summary", the summary's further lines under its first.
void HelpEntry(std::ostringstream& out, std::string_view synopsis, std::string_view summary,
               std::size_t column) {
    std::string head = "  " + std::string(synopsis);
    if (head.size() + 1 > column) {
        out << head << '\n';
        head.clear();
    }
    head.resize(column, ' ');
    std::size_t start = 0;
    while (true) {
        const std::size_t end = summary.find('\n', start);
        out << head << summary.substr(start, end == std::string_view::npos ? end : end - start)
            << '\n';
        if (end == std::string_view::npos) {
            break;
        }
        head.assign(column, ' ');
        start = end + 1;
    }
}

std::string Usage() {
    std::ostringstream out;
    out << "Usage: tessmark-cli COMMAND [OPTIONS]\n\n"
           "Mobile radio channel calculator: downlink and uplink carrier frequencies of\n"
           "every channel of sixty GSM, CDMA, IS-136/AMPS, 3GPP and LTE bands.\n\n"
           "Commands:\n";
    for (const Command& c : Commands()) {
        for (const HelpLine& line : c.help) {
            HelpEntry(out, line.synopsis, line.summary, kHelpColumn);
        }
    }
    out << "\nOptions:\n";
    for (const OptionSpec& o : Options()) {
        std::string name(o.name);
        if (!o.valueName.empty()) {
            name += " " + std::string(o.valueName);
        }
        HelpEntry(out, name, o.help, 15);
    }
    HelpEntry(out, "-h, --help", "show this help", 15);
    HelpEntry(out, "--version", "show the version", 15);
    out << R"usage(
BAND is a band of either catalogue. The classic tables are the window's sixty
bands, named exactly as the window names them ("P-GSM 900", "TACS (Japan)",
"3GPP Band 1", "LTE Band 40"). The 3GPP tables are the E-UTRA, UTRA and NR
bands of Release 19 ("E-UTRA Band 28" or B28, "UTRA Band XIX" or "UTRA Band
19", "NR Band n78" or n78); their carrier tables follow the sources that
data/bands/CARRIERS.md gives for each. They are different bands: the classic
"LTE Band 21" (EARFCN 7050-7199) is not Release 19's "E-UTRA Band 21"
(6450-6599). `tessmark-cli bands` lists them all.

Frequencies are compared to the hertz: find finds a carrier at the value calc
shows for it, and --tolerance reaches that many kHz on both sides. The JSON
and CSV fields dl_mhz, ul_mhz and duplex_mhz (DL - UL, signed) are exact
decimals; dl_text and ul_text are the window's readout.

Many queries: with "-" in place of the value, find, calc BAND and ssb read
one query per line from standard input and answer each in order. Each JSON
object and CSV row then carries the "query" it answers and "found"; a query
with nothing found gives one row with "found":false (empty cells in CSV), and
plain text puts a "# query" line before each answer. A bad line (not a
number, not valid, nothing found, over 4096 bytes) is reported on stderr as
"tessmark-cli: line N: why" and the run goes on; the exit status is the worst
of the lines'.

)usage";
    out << "Exit status:\n";
    for (const ExitStatusMeaning& e : kExitStatuses) {
        // Each meaning wrapped at 78 columns under its status.
        std::string lines;
        std::string line;
        for (std::size_t at = 0; at < e.meaning.size();) {
            const std::size_t space = std::min(e.meaning.find(' ', at), e.meaning.size());
            const std::string_view word = e.meaning.substr(at, space - at);
            if (!line.empty() && 6 + line.size() + 1 + word.size() > 78) {
                lines += (lines.empty() ? "" : "\n") + line;
                line.clear();
            }
            line += (line.empty() ? "" : " ") + std::string(word);
            at = space + 1;
        }
        lines += (lines.empty() ? "" : "\n") + line;
        HelpEntry(out, std::to_string(e.status), lines, 6);
    }
    out << R"usage(
A batch exits with the worst of its lines' statuses.

Examples:
  tessmark-cli calc "P-GSM 900" 7
  tessmark-cli calc "LTE Band 1" 18599 --uplink --json
  tessmark-cli dump --band "GSM 450" --csv
  tessmark-cli find 1842.5
  tessmark-cli find 936.4 --tolerance 100 --format GSM
  tessmark-cli find --kind earfcn 1575
  printf '1842.5\n3500\n' | tessmark-cli find - --json
  tessmark-cli power GSM "PCS 1900" 1
  tessmark-cli interference B3:19575:20 3550:100
)usage";
    return out.str();
}

// One command's help: its forms, then the options it takes.
std::string CommandUsage(const Command& c) {
    std::ostringstream out;
    out << "Usage:\n";
    for (const HelpLine& line : c.help) {
        HelpEntry(out, "tessmark-cli " + std::string(line.synopsis), line.summary, kHelpColumn);
    }
    if (!c.options.empty()) {
        out << "\nOptions:\n";
        for (const OptionSpec& o : Options()) {
            if (std::find(c.options.begin(), c.options.end(), o.name) == c.options.end()) {
                continue;
            }
            std::string name(o.name);
            if (!o.valueName.empty()) {
                name += " " + std::string(o.valueName);
            }
            HelpEntry(out, name, o.help, 15);
        }
    }
    out << "\nSee 'tessmark-cli --help' for every command and the exit statuses.\n";
    return out.str();
}

// The word lists of the bash completion, from the command table: the
// commands, or the options of one command.
int CompletionWords(const std::vector<std::string>& args, std::ostream& out) {
    // The values of a carrier's --scs or --bw for its band (and SCS):
    // --completion-words carrier --scs BAND, or --bw BAND [SCS_KHZ].
    if (args.size() >= 4 && args[1] == "carrier" && (args[2] == "--scs" || args[2] == "--bw")) {
        const tgpp::Band* band = tgpp::FindBand(Trimmed(args[3]));
        if (band == nullptr || band->format == tgpp::Format::Utra) {
            return kValid;
        }
        const auto scsChoices = planner::ScsChoices(*band);
        if (args[2] == "--scs") {
            for (const planner::Choice& c : scsChoices) {
                out << c.khz << '\n';
            }
            return kValid;
        }
        std::vector<int> spacings;
        const auto asked = args.size() >= 5 ? ParseChannelText(args[4]) : std::nullopt;
        for (const planner::Choice& c : scsChoices) {
            if (!asked || c.khz == *asked) {
                spacings.push_back(c.khz);
            }
        }
        std::vector<std::int32_t> widths;
        for (const int scs : spacings) {
            for (const planner::Choice& c : planner::BandwidthChoices(*band, scs)) {
                widths.push_back(c.khz);
            }
        }
        std::sort(widths.begin(), widths.end());
        widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
        for (const std::int32_t khz : widths) {
            out << ExactMhzText(std::int64_t{khz} * 1000) << '\n';
        }
        return kValid;
    }
    if (args.size() < 2) {
        for (const Command& c : Commands()) {
            out << c.name << '\n';
        }
        out << "--help\n--version\n";
        return kValid;
    }
    for (const Command& c : Commands()) {
        if (c.name == args[1]) {
            for (std::string_view option : c.options) {
                out << option << '\n';
            }
            return kValid;
        }
    }
    throw UsageError("unknown command " + QuotedInput(args[1]));
}

}  // namespace

void Flush(std::string& buffer, std::ostream& out, std::size_t above) {
    if (buffer.size() > above) {
        out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        buffer.clear();
    }
}

void FlushMessages(std::string& messages, std::ostream& err) {
    const std::string safe = TerminalSafe(messages, true);
    err.write(safe.data(), static_cast<std::streamsize>(safe.size()));
    messages.clear();
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::istringstream nothing;
    return RunCli(args, nothing, out, err);
}

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
    try {
        if (args.empty()) {
            throw UsageError("no command given");
        }
        const std::string& command = args[0];
        if (command == "-h" || command == "--help" || command == "help") {
            out << Usage();
            return kValid;
        }
        // COMMAND -h or COMMAND --help (before a "--"): that command's help.
        const auto end = std::find(args.begin(), args.end(), "--");
        if (std::find(args.begin(), end, "--help") != end ||
            std::find(args.begin(), end, "-h") != end) {
            for (const Command& c : Commands()) {
                if (c.name == command) {
                    out << CommandUsage(c);
                    return kValid;
                }
            }
            out << Usage();
            return kValid;
        }
        if (command == "--version") {
            if (args.size() > 1) {
                throw UsageError("--version takes no argument, not " + QuotedInput(args[1]));
            }
            out << "tessmark-cli " << kTessmarkVersion << '\n';
            return kValid;
        }
        if (command == "--completion-words") {
            return CompletionWords(args, out);
        }
        for (const Command& c : Commands()) {
            if (c.name == command) {
                Args parsed = ParseArgs(args, 1, c.options);
                parsed.input = &in;
                return c.run(parsed, out, err);
            }
        }
        throw UsageError("unknown command " + QuotedInput(command));
    } catch (const UsageError& e) {
        // Whatever a message quotes, no byte of it acts on the terminal.
        err << "tessmark-cli: " << TerminalSafe(e.message) << "\nTry 'tessmark-cli --help'.\n";
        return kUsageError;
    }
}

}  // namespace tessmark::cli
