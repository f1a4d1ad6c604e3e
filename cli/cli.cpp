// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include <algorithm>
#include <sstream>

#include "cli/commands.h"
#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "engine/interference/interference.h"
#include "engine/planner/carrier_planner.h"
#include "version.h"

namespace tessmark::cli {

namespace {

// Runs one command line from its arguments to its exit status. RunCli deals with help, the version
// and the completion words itself, in that order, and hands the rest to the command table's entry
// of that name, after ParseArgs has checked its options. The help texts and the completion lists
// are built from the same Commands() and Options() tables, so a new entry shows up in them without
// a change here. Usage errors, whether thrown here or by a command, end in RunCli's one handler.
constexpr std::size_t kHelpColumn = 39;

// "  synopsis        summary", the summary's further lines under its first.
void HelpEntry(std::ostringstream& out, std::string_view synopsis, std::string_view summary,
               std::size_t column) {
    std::string head = "  " + std::string(synopsis);
    // At least one blank must separate the two columns, or the synopsis gets a line of its own.
    // With column 15, "  --band BAND" (13 characters) stays beside its summary, while a head of 15
    // characters does not.
    if (head.size() + 1 > column) {
        out << head << '\n';
        head.clear();
    }
    // Padding also turns a head cleared above into a blank indent.
    head.resize(column, ' ');
    std::size_t start = 0;
    while (true) {
        const std::size_t end = summary.find('\n', start);
        // On the last line, npos as the length takes all that is left; an empty summary still
        // writes one line.
        out << head << summary.substr(start, end == std::string_view::npos ? end : end - start)
            << '\n';
        if (end == std::string_view::npos) {
            break;
        }
        // Further lines get blanks in place of the synopsis.
        head.assign(column, ' ');
        start = end + 1;
    }
}

std::string Usage() {
    std::ostringstream out;
    out << "Usage: tessmark-cli COMMAND [OPTIONS]\n\n"
           "Mobile radio channel and carrier calculator: every 3GPP band and channel and\n"
           "sixty classic bands, NR and LTE carriers in frequency and time, interference,\n"
           "gNB configuration checks and scan lists.\n\n"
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
            // The last word has no blank after it, so the end of the text stands in for npos; `at`
            // then moves past the size and the loop ends.
            const std::size_t space = std::min(e.meaning.find(' ', at), e.meaning.size());
            const std::string_view word = e.meaning.substr(at, space - at);
            // The 6 is the indent HelpEntry is given below, and the 1 the blank before the word.
            // After 66 characters, a word of 5 still fits (78) and one of 6 starts a new line. A
            // word too long for any line is kept whole, since an empty line is never broken.
            if (!line.empty() && 6 + line.size() + 1 + word.size() > 78) {
                lines += (lines.empty() ? "" : "\n") + line;
                line.clear();
            }
            line += (line.empty() ? "" : " ") + std::string(word);
            at = space + 1;
        }
        // The loop stores a line only when the next word overflows it, so the last one is added
        // here.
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
        // Walking Options() rather than the command's own list keeps the order of the full help.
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
        // args[0] is --completion-words itself, so the command is args[1] and the band args[3].
        const tgpp::Band* band = tgpp::FindBand(Trimmed(args[3]));
        if (band == nullptr || band->format == tgpp::Format::Utra) {
            // An unknown band or a UTRA one offers no words, and is no error: the user may still
            // be typing the name.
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
        // Without an SCS, or with one that does not parse, the widths of every SCS of the band are
        // listed; a number the band does not offer leaves the list empty.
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
        // Several spacings can share a width, and unique drops only equal neighbours, so the sort
        // has to come first.
        std::sort(widths.begin(), widths.end());
        widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
        for (const std::int32_t khz : widths) {
            // Kilohertz to hertz, widened before the multiplication so that it is done in 64 bits:
            // 20000 becomes 20000000.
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
    // A buffer of exactly `above` bytes is kept, so a caller that lets output gather needs a last
    // call with 0 to write the rest.
    if (buffer.size() > above) {
        out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        buffer.clear();
    }
}

void FlushMessages(std::string& messages, std::ostream& err) {
    // The whole text is made safe in one go before any of it reaches the stream.
    const std::string safe = TerminalSafe(messages, true);
    err.write(safe.data(), static_cast<std::streamsize>(safe.size()));
    messages.clear();
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // An empty stream stands in for standard input, so a command that reads it meets the end at
    // once instead of waiting.
    std::istringstream nothing;
    return RunCli(args, nothing, out, err);
}

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
    // This comes before anything can return or throw, so a refusal from an earlier run on this
    // thread is not taken for one of this run.
    ForgetRefusedInput();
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
        // The search stops at "--", so a value spelled "-h" can follow it. Before it, help wins
        // even when other arguments are wrong, as nothing has been parsed yet.
        if (std::find(args.begin(), end, "--help") != end ||
            std::find(args.begin(), end, "-h") != end) {
            for (const Command& c : Commands()) {
                if (c.name == command) {
                    out << CommandUsage(c);
                    return kValid;
                }
            }
            // A name that is not in the table gets the full help and status kValid here, whereas
            // without --help it is a usage error.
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
            // The arguments go on whole and bypass ParseArgs, since options such as --scs are
            // words to look up here.
            return CompletionWords(args, out);
        }
        for (const Command& c : Commands()) {
            if (c.name == command) {
                // Parsing starts at 1 to skip the command's name. An option outside the command's
                // list throws here, before the command has written anything.
                Args parsed = ParseArgs(args, 1, c.options);
                // Only borrowed: the caller's stream has to outlive the run.
                parsed.input = &in;
                return c.run(parsed, out, err);
            }
        }
        throw UsageError("unknown command " + QuotedInput(command));
    } catch (const UsageError& e) {
        // Whatever a message quotes, no byte of it acts on the terminal.
        err << "tessmark-cli: " << TerminalSafe(e.message) << "\nTry 'tessmark-cli --help'.\n";
        // Only UsageError ends here; any other exception goes on to the caller. What a command
        // wrote to `out` before it threw stays written.
        return kUsageError;
    }
}

}  // namespace tessmark::cli
