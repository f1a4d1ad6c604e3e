// SPDX-License-Identifier: GPL-3.0-or-later
// The command table: each command's name, its help lines, the options it
// takes and the function that runs it.
#include <string>

#include "cli/commands.h"
#include "engine/interference/interference.h"

namespace tessmark::cli {

// The table is built on the first call and the same object is returned from then on; C++ makes the
// initialization of a function's static variables happen once even if threads race to it. An
// option that a Run function starts to read has to be added to its entry's option list as well as
// to the help text, since the parser works from the list and not from the synopsis. A new command
// needs an entry here and its declaration in commands.h.
const std::vector<Command>& Commands() {
    // HelpLine holds string views, which own nothing, so a summary put together at run time needs
    // a string that lives as long as the table. A plain local would be gone after the first call
    // and leave the view dangling; the other texts are literals and last for the whole program. It
    // stands before the table because the table's initializer takes a view of it, and statics are
    // destroyed in reverse order, so it also goes last. The defaults are joined in from the
    // engine's constants, the same ones RunInterference falls back to, so the help follows when
    // they change.
    static const std::string interferenceHelp =
        "which harmonics (2 to H, default " + std::to_string(interference::kDefaultHarmonics) +
        ") and\nintermodulation products (up to order N,\ndefault " +
        std::to_string(interference::kDefaultOrder) +
        ") of the transmitters land in\nwhich 3GPP band's receiver; TX is\n"
        "BAND:CHANNEL[:BW_MHZ] or MHZ:BW_MHZ;\na product m1*fi + m2*fj + m3*fk of up\n"
        "to three transmitters (nonzero whole m)\nhas order |m1| + |m2| + |m3|; a TDD\n"
        "transmitter receives on its own carrier";
    // Each entry gives name, help lines, options and function, in the order of Command's members.
    // Neighbouring literals are joined with nothing between them, so a synopsis split over source
    // lines needs its space inside the quotes: without the one after "--mhz F)" the text would run
    // on as "F)[--uplink]". A summary breaks only at its line feeds. Synopses may shorten with
    // "...", but option lists may not: carrier names --dl-slots and its kin in full although its
    // help stops at "--period MS ...". The "-" of find and ssb is a positional argument, so it is
    // in no list.
    static const std::vector<Command> commands = {
        {"bands",
         {{"bands [--tables WHICH] [--json|--csv]",
           "list every band with its valid channels\n(default: both catalogues)"},
          {"bands --export gqrx-bandplan [--tables WHICH]",
           "every band and link as gqrx's band plan"}},
         {"--json", "--csv", "--tables", "--export"},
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
           "--search-space0 J] [--tdd-scs KHZ --period MS ...]",
           "an NR carrier in time: its SS/PBCH burst\n(the blocks sent, their slots and symbols)\n"
           "and SIB1's PDCCH monitoring occasions,\nheld against a TDD pattern's uplink"},
          {"carrier BAND (--ssb-arfcn N | --gscn G) [--ssb-scs KHZ] --kssb K "
           "--offset-to-point-a N [--scs-common KHZ] [--pdcch-config-sib1 N] "
           "[--ssb-positions BITMAP] [--json|--csv]",
           "a cell from what it broadcasts: point A,\nthe block's common RB, CORESET#0, the "
           "burst\nand SIB1's occasions"},
          {"carrier BAND ... --export oai|srsran|rrc",
           "the NR carrier as a gNB configuration: an\nOAI fragment, a srsRAN cell_cfg or RRC "
           "lines,\nwhich check reads back as consistent"}},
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
          "--search-space0",
          "--tdd-scs",
          "--period",
          "--dl-slots",
          "--dl-symbols",
          "--ul-slots",
          "--ul-symbols",
          "--period2",
          "--dl-slots2",
          "--dl-symbols2",
          "--ul-slots2",
          "--ul-symbols2",
          "--ssb-scs",
          "--export"},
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
        {"scan",
         {{"scan BAND [--ssb-scs KHZ] [--bw MHZ] [--json|--csv]",
           "every channel to search for a cell of the\nband: an NR band's GSCNs, another's "
           "downlink\nchannels"},
          {"scan BAND ... --export gqrx-bookmarks|gqrx-bandplan|sdrpp",
           "the same as gqrx's bookmarks or band plan,\nor an SDR++ frequency manager import"}},
         {"--json", "--csv", "--ssb-scs", "--bw", "--export"},
         RunScan},
        {"check",
         {{"check FILE... [--syntax oai|srsran|rrc] [--json|--csv]",
           "gNB configuration files (OAI, srsRAN or RRC\nlines; - for standard input) judged "
           "cell\nby cell, a row per value"}},
         {"--json", "--csv", "--syntax"},
         RunCheck},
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
    // The reference stays good until the program's statics are destroyed, so a caller may keep it,
    // or views of its texts, without copying. It is const because all callers share the one table.
    return commands;
}

// The conflict is thrown as a usage error rather than settled by precedence. RunFind, RunScan,
// RunSsb and RunInterference each call this before they write anything, so a command line with
// both options leaves no partial output. In RunScan, ExportOf runs earlier, so --export together
// with --json and --csv is reported as the export's conflict and not as this one.
OutputForm FormOf(const Args& a) {
    if (a.Has("--json") && a.Has("--csv")) {
        throw UsageError("--json and --csv exclude each other");
    }
    // At most one of the two can be set by now, so the order of the tests does not matter. With
    // neither, the answer is the plain table; there is no option that asks for it by name.
    return a.Has("--json")  ? OutputForm::Json
           : a.Has("--csv") ? OutputForm::Csv
                            : OutputForm::Plain;
}

}  // namespace tessmark::cli
