// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/args.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "cli/exit_status.h"
#include "engine/classic/query.h"
#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "engine/interference/interference.h"

namespace tessmark::cli {

// Reads the words of a command line into options and positional arguments, and reports what it
// can't accept as a UsageError. One table of option specs drives the parse: it settles which names
// exist and whether a value follows, while the caller's own list narrows which of them are
// accepted. The remaining functions work on the parsed result, checking the argument count, a band
// name, the choice of catalogues or a whole number. A refusal that comes back as data instead is
// turned into either an exception or an error line with an exit status, and its input stays in a
// per-thread slot until it is replaced or cleared.
const std::vector<OptionSpec>& Options() {
    // Help texts made from the engine's own defaults.
    static const std::string harmonicsHelp = "the highest harmonic (interference; default: " +
                                             std::to_string(interference::kDefaultHarmonics) + ")";
    static const std::string orderHelp =
        "the highest intermodulation order\n(interference; "
        "default: " +
        std::to_string(interference::kDefaultOrder) + ")";
    // Used twice, as the words after "needs" when --kind has no value and inside its help text, so
    // both list the same kinds. It must be initialised before kindHelp.
    static const std::string kindWords = NumberKindWords();
    static const std::string toleranceHelp =
        "how far from the frequency a carrier may lie, up to\n" +
        GeneralText(kMaxToleranceKhz, ".") + " (find; default: 1)";
    static const std::string kindHelp = "what find's VALUE is, one of\n" + kindWords +
                                        "\n(default: mhz; classic: a channel of the\nclassic "
                                        "tables)";
    // The four fields are the option's name, its value's name, the words that complete "needs ..."
    // when the value is missing, and the help. An empty value name marks a flag, which makes
    // ParseArgs leave the next word alone. A new entry is accepted only by callers that also put
    // it in their allowed list.
    static const std::vector<OptionSpec> options = {
        {"--json", "", "", "JSON Lines output, one object per line"},
        {"--csv", "", "", "CSV (RFC 4180) with a header row, for spreadsheets"},
        {"--uplink", "", "", "CHANNEL is an uplink channel (\"3GPP\" and \"LTE\" bands)"},
        {"--export", "WHAT", "what to write",
         "write a file another tool reads: carrier\noai, srsran or rrc; scan gqrx-bookmarks,\n"
         "gqrx-bandplan or sdrpp; bands gqrx-bandplan"},
        {"--syntax", "SYNTAX", "oai, srsran or rrc",
         "read FILE as oai, srsran or rrc (check;\ndefault: told from the file)"},
        {"--band", "BAND", "a band name", "only the band BAND (dump, find)"},
        {"--format", "FORMAT", "a format name", "only the bands of one format (find)"},
        {"--tolerance", "KHZ", "a number of kHz", toleranceHelp},
        {"--kind", "KIND", kindWords, kindHelp},
        {"--list", "", "", "every choice the power chart offers (power)"},
        {"--bw", "MHZ", "a bandwidth in MHz", "the carrier's channel bandwidth (carrier)"},
        {"--scs", "KHZ", "a subcarrier spacing in kHz",
         "the carrier's subcarrier spacing (carrier; default:\nthe lowest that lists the "
         "bandwidth);\nreferenceSubcarrierSpacing (tdd)"},
        {"--scs-common", "KHZ", "a subcarrier spacing in kHz",
         "subCarrierSpacingCommon (carrier; default: the\ncarrier's where allowed)"},
        {"--channel", "N", "a channel number", "the centre's NR-ARFCN or EARFCN (carrier)"},
        {"--mhz", "F", "a frequency in MHz", "the centre's frequency (carrier)"},
        {"--offset-to-carrier", "K", "a number of RBs", "offsetToCarrier (carrier; default: 0)"},
        {"--point-a", "N", "an NR-ARFCN", "absoluteFrequencyPointA (carrier)"},
        {"--nrb", "N", "a number of RBs", "carrierBandwidth in RBs (carrier)"},
        {"--ssb-arfcn", "N", "an NR-ARFCN", "absoluteFrequencySSB to check (carrier)"},
        {"--gscn", "G", "a GSCN", "the GSCN of the SSB to check (carrier)"},
        {"--offset-to-point-a", "N", "a number of RBs", "offsetToPointA to check (carrier)"},
        {"--kssb", "N", "a number of subcarriers", "k_SSB to check (carrier)"},
        {"--coreset0", "I", "an index", "controlResourceSetZero to check (carrier)"},
        {"--all", "", "", "every centre on which the carrier fits (carrier)"},
        {"--ssb-positions", "BITMAP", "4, 8 or 64 binary digits",
         "ssb-PositionsInBurst, the leftmost bit block 0\n(carrier; default: every candidate)"},
        {"--in-one-group", "B8", "8 binary digits", "SIB1's inOneGroup (carrier)"},
        {"--group-presence", "B8", "8 binary digits", "SIB1's groupPresence, FR2 (carrier)"},
        {"--ssb-period", "MS", "5, 10, 20, 40, 80 or 160",
         "ssb-periodicityServingCell (carrier; default: 20)"},
        {"--ssb-position-qcl", "N", "1, 2, 4 or 8",
         "ssb-PositionQCL, shared spectrum (carrier;\ndefault: from subCarrierSpacingCommon and "
         "k_SSB)"},
        {"--pdcch-config-sib1", "N", "a number 0 to 255",
         "pdcch-ConfigSIB1: controlResourceSetZero * 16 +\nsearchSpaceZero (carrier)"},
        {"--search-space0", "J", "a number 0 to 15", "searchSpaceZero, with --coreset0 (carrier)"},
        {"--ssb-scs", "KHZ", "a subcarrier spacing in kHz",
         "the SS/PBCH block's SCS, where the band has two\n(carrier, from a broadcast; scan: "
         "the one to list)"},
        {"--tdd-scs", "KHZ", "a subcarrier spacing in kHz",
         "the TDD pattern's referenceSubcarrierSpacing\n(carrier; default: the carrier's)"},
        {"--side", "SIDE", "ue or bs",
         "ue: a phone's transmitters (uplink) and\nreceivers (downlink); bs: a base "
         "station's\n(interference; default: ue)"},
        {"--harmonics", "H", "a whole number", harmonicsHelp},
        {"--order", "N", "a whole number", orderHelp},
        {"--victim", "BAND", "a band name", "only the receivers of BAND (interference)"},
        {"--own", "", "", "only the transmitters' own receivers\n(interference)"},
        {"--tables", "WHICH", "classic, 3gpp or all",
         "the catalogues: classic (the window's sixty bands),\n3gpp (the E-UTRA, UTRA and NR "
         "bands of Release 19)\nor all"},
        {"--period", "MS", "a periodicity in ms",
         "dl-UL-TransmissionPeriodicity: 0.5, 0.625, 1, 1.25,\n2, 2.5, 3, 4, 5 or 10 (tdd, "
         "carrier)"},
        {"--dl-slots", "N", "a number of slots", "nrofDownlinkSlots (tdd, carrier)"},
        {"--dl-symbols", "N", "a number of symbols", "nrofDownlinkSymbols, 0 to 13 (tdd, carrier)"},
        {"--ul-slots", "N", "a number of slots", "nrofUplinkSlots (tdd, carrier)"},
        {"--ul-symbols", "N", "a number of symbols", "nrofUplinkSymbols, 0 to 13 (tdd, carrier)"},
        {"--period2", "MS", "a periodicity in ms", "pattern2's periodicity (tdd, carrier)"},
        {"--dl-slots2", "N", "a number of slots", "pattern2's nrofDownlinkSlots (tdd, carrier)"},
        {"--dl-symbols2", "N", "a number of symbols",
         "pattern2's nrofDownlinkSymbols (tdd, carrier)"},
        {"--ul-slots2", "N", "a number of slots", "pattern2's nrofUplinkSlots (tdd, carrier)"},
        {"--ul-symbols2", "N", "a number of symbols",
         "pattern2's nrofUplinkSymbols (tdd, carrier)"},
        {"--subframe-assignment", "N", "a configuration 0 to 6",
         "E-UTRA subframeAssignment, 0 to 6 (tdd)"},
        {"--special-subframe", "N", "a configuration 0 to 10",
         "specialSubframePatterns, 0 to 10 (tdd)"},
        {"--cp", "CP", "normal or extended", "the downlink cyclic prefix (tdd; default: normal)"},
        {"--ul-cp", "CP", "normal or extended", "the uplink cyclic prefix (tdd; default: --cp)"},
        {"--srs-uppts-add", "X", "0, 2 or 4", "srs-UpPtsAdd, X more UpPTS symbols (tdd)"},
    };
    return options;
}

// Nullopt means the option was not given. A flag that was given yields an empty string, so test
// the optional and not the text.
std::optional<std::string> Args::Value(std::string_view name) const {
    const auto it = options.find(name);
    return it == options.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// Reading starts at index `from`, so a caller can skip the words before it; a `from` at or past
// the end gives an empty result. With from = 1, the words tdd n78 --scs 30 --json give the
// positional n78, --scs with "30" and --json with an empty value. Options and positionals may be
// mixed in any order.
Args ParseArgs(const std::vector<std::string>& args, std::size_t from,
               const std::vector<std::string_view>& allowed) {
    Args a;
    bool optionsDone = false;
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only two leading hyphens make an option, so "-5" and a lone "-" are positional. After a
        // bare "--", even "--json" lands here.
        if (optionsDone || arg.size() < 2 || arg.substr(0, 2) != "--") {
            a.positional.push_back(arg);
            continue;
        }
        // The first bare "--" is dropped and only ends the options. A second one is kept as a
        // positional, because optionsDone is tested earlier.
        if (arg == "--") {
            optionsDone = true;
            continue;
        }
        // The whole word must match, so "--scs=30" is unknown and the value has to be a separate
        // word. Both iterators are comparable because Options() returns the same static vector on
        // every call.
        const auto spec = std::find_if(Options().begin(), Options().end(),
                                       [&](const OptionSpec& o) { return o.name == arg; });
        // An option that exists but isn't allowed for this caller gets the same message as one
        // that doesn't exist. Past this test, spec can be dereferenced.
        if (spec == Options().end() ||
            std::find(allowed.begin(), allowed.end(), arg) == allowed.end()) {
            throw UsageError("unknown option " + TerminalSafe(Excerpt(arg)));
        }
        // A repeat is an error even with the same value, so neither of two conflicting values wins
        // silently.
        if (a.Has(arg)) {
            throw UsageError(arg + " is given more than once");
        }
        std::string value;
        if (!spec->valueName.empty()) {
            if (i + 1 >= args.size()) {
                throw UsageError(arg + " needs " + std::string(spec->valueNeeded));
            }
            // The next word is taken whatever it looks like, which lets negative numbers through;
            // "--band --json" makes "--json" the band. Advancing i keeps the loop from reading the
            // value again as an argument.
            value = args[++i];
        }
        a.options.emplace(arg, std::move(value));
    }
    return a;
}

// Demands exactly `count` positionals. `missing` is the complete message for too few; for too
// many, the message quotes just the surplus, so n78 a b with a count of 1 names a and b.
void RequireArguments(const Args& a, std::size_t count, const std::string& missing) {
    if (a.positional.size() < count) {
        throw UsageError(missing);
    }
    if (a.positional.size() > count) {
        std::string extra;
        for (std::size_t i = count; i < a.positional.size(); ++i) {
            extra += (i == count ? "" : " ") + QuotedInput(a.positional[i]);
        }
        throw UsageError("too many arguments: " + extra);
    }
}

namespace {

// Both paths throw, which is what lets RequireAnyBand carry on after the call knowing its band was
// found. A blank name gets its own message, since quoting it would show nothing useful.
[[noreturn]] void UnknownBand(const std::string& name) {
    if (name.find_first_not_of(" \t") == std::string::npos) {
        throw UsageError("the band name is empty (tessmark-cli bands lists every band)");
    }
    throw UsageError(UnknownBandText(name, false) + " (tessmark-cli bands lists every band)");
}

}  // namespace

AnyBand RequireAnyBand(const std::string& name) {
    const std::string trimmed = Trimmed(name);
    const AnyBand band = FindAnyBand(trimmed);
    if (!band) {
        UnknownBand(trimmed);
    }
    return band;
}

// The two flags are classic first, then 3GPP. The words must match exactly, including case, and
// the caller's default applies only when --tables is absent.
Catalogues CataloguesOf(const Args& a, Catalogues byDefault) {
    const auto which = a.Value("--tables");
    if (!which) {
        return byDefault;
    }
    if (*which == "classic") {
        return {true, false};
    }
    if (*which == "3gpp") {
        return {false, true};
    }
    if (*which == "all") {
        return {true, true};
    }
    throw UsageError("--tables takes classic, 3gpp or all, not " + QuotedInput(*which));
}

namespace {
// One slot per thread, so commands run on different threads don't see each other's refused input.
thread_local std::optional<Input> lastRefusedInput;
}  // namespace

std::optional<Input> LastRefusedInput() {
    return lastRefusedInput;
}

// Reading the slot doesn't empty it. Without this call, a later command on the same thread that
// succeeds would still leave the earlier refusal's input to be found.
void ForgetRefusedInput() {
    lastRefusedInput.reset();
}

// A usage refusal leaves by exception; any other is printed to err and returns kNotValid, which
// the caller should pass on as its exit status.
int Refused(const Refusal& refusal, std::ostream& err) {
    // Stored before the throw, so whoever catches the UsageError can still ask for the input.
    lastRefusedInput = refusal.input;
    if (refusal.usage) {
        throw UsageError(refusal.message);
    }
    err << "tessmark-cli: " << TerminalSafe(refusal.message) << '\n';
    return kNotValid;
}

// `what` opens the message and the refusal's text must read on after "is". This throws directly
// without going through Refused, so LastRefusedInput doesn't change. Any limit particular to one
// option is left to the caller.
std::int64_t ReadWholeNumber(const std::string& text, const char* what) {
    const auto read = ReadChannelNumber(text, ".");
    if (!read) {
        throw UsageError(std::string(what) + " is " + read.refusal().message + " (" +
                         QuotedInput(text) + ")");
    }
    return *read;
}

}  // namespace tessmark::cli
