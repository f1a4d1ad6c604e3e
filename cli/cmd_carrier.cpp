// SPDX-License-Identifier: GPL-3.0-or-later
// carrier: an NR or E-UTRA carrier in its band, placed by its centre or by
// the RRC values, with its resource blocks, point A, SS/PBCH block positions
// and CORESET#0; or every centre on which a carrier of a bandwidth fits.
#include <cmath>

#include "cli/carrier_time.h"
#include "cli/cli.h"
#include "cli/commands.h"
#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "engine/search/search.h"
#include "engine/tgpp/tgpp_broadcast.h"
#include "engine/tgpp/tgpp_carrier.h"
#include "formats/config_writer.h"
#include "writer/broadcast_columns.h"
#include "writer/carrier_columns.h"

namespace tessmark::cli {

namespace {

// Stands in for a carrier that has no block positions, so that the search in ExportCarrier runs
// zero times instead of needing a branch of its own.
const std::vector<tgpp::SsbPosition> kNoPositions;

// Gives the bandwidth in kHz. A refusal from the shared reader is rethrown as a UsageError with
// the reader's own message.
std::int32_t ReadBandwidthOption(const std::string& text) {
    const auto khz = ReadBandwidthKhz(text, ".", "--bw");
    if (!khz) {
        throw UsageError(khz.refusal().message);  // a bandwidth no field can hold
    }
    return *khz;
}

// An option left out gives nullopt, not 0, so callers can tell "not given" from a typed 0; some of
// them turn nullopt into a default, others leave it for the engine.
std::optional<int> SmallNumber(const Args& a, const char* option) {
    if (const auto v = a.Value(option)) {
        return static_cast<int>(ReadWholeNumber(*v, option));
    }
    return std::nullopt;
}

// What the command line asks: the carrier, and the RRC values to check
// against the block it places (a carrier given by --point-a).
struct CarrierAsk {
    // In the broadcast case only the band and a few options are filled in, with no bandwidth,
    // centre or point A, so it must not be placed as a carrier then.
    tgpp::CarrierRequest request;
    bool all = false;  // every centre a carrier of the bandwidth fits on
    // Set exactly when --point-a is given, even if no value to check came with it; its presence
    // makes PrintCarrier run the configuration check.
    std::optional<tgpp::ConfigGiven> given;
    CarrierTimeAsk time;
    // A cell read from what it broadcasts: no centre and no point A.
    std::optional<tgpp::BroadcastGiven> broadcast;
    OutputForm form = OutputForm::Plain;
    std::optional<formats::ConfigSyntax> exportAs;  // --export: a gNB configuration
};

// Sorts the command line into one of three forms, tried in this order: a cell from its broadcast,
// a carrier by --point-a and --nrb, a carrier by --bw with a centre or --all. The first two return
// early, so each later test may assume that the earlier forms did not apply. Combinations that fit
// none of them throw UsageError.
CarrierAsk ReadCarrierAsk(const Args& a) {
    const AnyBand any = RequireAnyBand(a.positional[0]);
    // A classic band has no tgpp entry, so the null test must come before the format is read.
    if (!any.tgpp || any.tgpp->format == tgpp::Format::Utra) {
        throw UsageError("carrier takes an NR or E-UTRA band of the 3GPP tables, not \"" +
                         any.Name() + "\"");
    }
    const tgpp::Band& band = *any.tgpp;
    const bool nr = band.format == tgpp::Format::Nr;
    std::vector<const char*> nrOnly = {
        "--scs",       "--scs-common", "--offset-to-carrier", "--point-a", "--nrb",
        "--ssb-arfcn", "--gscn",       "--offset-to-point-a", "--kssb",    "--coreset0"};
    // The timing options come from their shared array, so one added there is refused for E-UTRA
    // bands as well.
    nrOnly.insert(nrOnly.end(), std::begin(kCarrierTimeOptions), std::end(kCarrierTimeOptions));
    nrOnly.push_back("--ssb-scs");
    nrOnly.push_back("--export");
    // Runs before any option value is parsed, so an E-UTRA user hears that the option does not
    // apply rather than a complaint about its value.
    for (const char* option : nrOnly) {
        if (!nr && a.Has(option)) {
            throw UsageError(std::string(option) + " is for NR carriers; " + band.name +
                             " is an E-UTRA band");
        }
    }
    CarrierAsk ask;
    tgpp::CarrierRequest& q = ask.request;
    q.band = &band;
    q.uplink = a.Has("--uplink");
    q.scsKhz = SmallNumber(a, "--scs");
    q.scsCommonKhz = SmallNumber(a, "--scs-common");
    q.offsetToCarrier = SmallNumber(a, "--offset-to-carrier").value_or(0);
    ask.all = a.Has("--all");
    ask.form = FormOf(a);
    // Read before the form is chosen, because both the broadcast form and the --coreset0 exception
    // further down look at what it found.
    ask.time = ReadCarrierTimeAsk(a);
    if (const auto as = a.Value("--export")) {
        ask.exportAs = formats::ConfigSyntaxNamed(*as);
        if (!ask.exportAs) {
            throw UsageError("--export takes oai, srsran or rrc, not " + QuotedInput(*as));
        }
        if (a.Has("--json") || a.Has("--csv") || a.Has("--all")) {
            throw UsageError("--export writes a configuration; it takes no --json, --csv or --all");
        }
    }
    if (ask.all && ask.time.given) {
        throw UsageError("--all lists every centre; the burst and SIB1 are for one carrier");
    }
    // A block position on its own means a cell read from its broadcast. The same option beside
    // --point-a is a value to check instead, and beside --bw it falls through to the refusal loop
    // below.
    const bool broadcast = (a.Has("--ssb-arfcn") || a.Has("--gscn")) && !a.Has("--point-a") &&
                           !a.Has("--bw") && !a.Has("--channel") && !a.Has("--mhz");
    if (broadcast) {
        // Insisting on --kssb and --offset-to-point-a here is what allows their values to be
        // dereferenced below without a test.
        if (!a.Has("--kssb") || !a.Has("--offset-to-point-a") || ask.all || a.Has("--nrb") ||
            (a.Has("--ssb-arfcn") && a.Has("--gscn"))) {
            throw UsageError(
                "a cell from its broadcast takes one of --ssb-arfcn and --gscn, with --kssb and "
                "--offset-to-point-a");
        }
        // Filling this optional is what makes RunCarrier choose PrintBroadcast.
        tgpp::BroadcastGiven& g = ask.broadcast.emplace();
        g.band = &band;
        if (const auto v = a.Value("--ssb-arfcn")) {
            g.ssbArfcn = static_cast<std::int32_t>(ReadWholeNumber(*v, "--ssb-arfcn"));
        }
        if (const auto v = a.Value("--gscn")) {
            g.gscn = static_cast<std::int32_t>(ReadWholeNumber(*v, "--gscn"));
        }
        g.ssbScsKhz = SmallNumber(a, "--ssb-scs");
        g.kSsb = *SmallNumber(a, "--kssb");
        g.offsetToPointA = *SmallNumber(a, "--offset-to-point-a");
        g.scsCommonKhz = q.scsCommonKhz;
        g.coreset0 = ask.time.request.coreset0;
        if (!g.coreset0) {
            g.coreset0 = SmallNumber(a, "--coreset0");  // CORESET#0 alone, without SIB1's search
        }
        return ask;
    }
    // The broadcast form, the one user of --ssb-scs, has already returned, so the option is
    // misplaced whenever it is still seen here.
    if (a.Has("--ssb-scs")) {
        throw UsageError(
            "--ssb-scs is for a cell given by its broadcast (--ssb-arfcn or --gscn "
            "without a centre or point A)");
    }
    if (a.Has("--point-a")) {
        // With --scs and --nrb required, the --nrb value below can be dereferenced. A bandwidth or
        // centre is refused because point A and the RB count already place the carrier.
        if (!q.scsKhz || !a.Has("--nrb") || a.Has("--bw") || a.Has("--channel") || a.Has("--mhz") ||
            ask.all) {
            throw UsageError(
                "--point-a goes with --scs and --nrb, not --bw, --channel, --mhz or --all");
        }
        q.pointAArfcn =
            static_cast<std::int32_t>(ReadWholeNumber(*a.Value("--point-a"), "--point-a"));
        q.nRb = static_cast<int>(ReadWholeNumber(*a.Value("--nrb"), "--nrb"));
        // Created even when none of the five values follows; each one left out stays nullopt.
        tgpp::ConfigGiven& given = ask.given.emplace();
        if (const auto v = a.Value("--ssb-arfcn")) {
            given.ssbArfcn = static_cast<std::int32_t>(ReadWholeNumber(*v, "--ssb-arfcn"));
        }
        if (const auto v = a.Value("--gscn")) {
            given.gscn = static_cast<std::int32_t>(ReadWholeNumber(*v, "--gscn"));
        }
        given.offsetToPointA = SmallNumber(a, "--offset-to-point-a");
        given.kSsb = SmallNumber(a, "--kssb");
        given.coreset0 = SmallNumber(a, "--coreset0");
        return ask;
    }
    if (!a.Has("--bw")) {
        throw UsageError("carrier needs --bw MHZ (or --point-a and --nrb)");
    }
    for (const char* option :
         {"--ssb-arfcn", "--gscn", "--offset-to-point-a", "--kssb", "--coreset0"}) {
        // --coreset0 is also SIB1's controlResourceSetZero, beside --search-space0.
        if (a.Has(option) &&
            !(std::string_view(option) == "--coreset0" && ask.time.request.searchSpaceZero)) {
            throw UsageError(std::string(option) + " checks a carrier given by --point-a");
        }
    }
    q.bwKhz = ReadBandwidthOption(*a.Value("--bw"));
    // Equal answers mean neither or both were given, and both cases are refused; exactly one
    // passes.
    if (!ask.all && a.Has("--channel") == a.Has("--mhz")) {
        throw UsageError("carrier needs one of --channel N and --mhz F");
    }
    // Needed separately because the test above is skipped under --all.
    if (ask.all && (a.Has("--channel") || a.Has("--mhz"))) {
        throw UsageError("--all lists every centre; it takes no --channel or --mhz");
    }
    if (const auto channel = a.Value("--channel")) {
        q.channel = static_cast<std::int32_t>(ReadWholeNumber(*channel, "--channel"));
    }
    if (const auto mhz = a.Value("--mhz")) {
        const auto hz =
            ReadDecimal(*mhz, ".", FrequencyField(Input::Centre, "--mhz", tgpp::kMaxCentreHz));
        if (!hz) {
            throw UsageError(hz.refusal().message);
        }
        q.centerHz = *hz;
    }
    return ask;
}

// Every centre a carrier of the bandwidth fits on, a line each.
int PrintCentres(const CarrierAsk& ask, std::ostream& out, std::ostream& err) {
    // Gives channel numbers only, so each one is placed again below to get the geometry for its
    // line.
    const auto fitting = tgpp::FittingCentres(ask.request);
    if (!fitting) {
        return Refused(fitting.refusal(), err);
    }
    std::string text;
    writer::AppendCarrierCentresHeader(text, ask.form);
    for (const std::int32_t n : *fitting) {
        // A fresh copy for each centre keeps the ask unchanged and carries nothing over from the
        // previous line.
        tgpp::CarrierRequest one = ask.request;
        one.channel = n;
        // The list shows centres, so no block positions are requested for each of them.
        one.ssbPositions = false;
        // A centre that cannot be placed is left out of the list without a message.
        if (const auto c = tgpp::PlaceCarrier(one)) {
            writer::AppendCarrierCentre(text, ask.form, *c);
        }
        // Hands the text over in pieces as the list grows; the call after the loop writes what
        // remains.
        Flush(text, out, kOutputPieceBytes);
    }
    Flush(text, out);
    // The header has already been written, so an empty list still gives well-formed output, with
    // the reason on standard error.
    if (fitting->empty()) {
        err << "No centre of " << ask.request.band->name << " holds a carrier of "
            << ExactMhzText(std::int64_t{ask.request.bwKhz} * 1000) << " MHz.\n";
        return kNotValid;
    }
    return kValid;
}

// What is wrong with the carrier or the values checked, a line each on
// standard error; the status says whether anything was.
int SayFaults(const CarrierAsk& ask, const tgpp::CarrierGeometry& carrier,
              const std::optional<tgpp::ConfigCheck>& check, std::ostream& err) {
    // Starts valid and can only turn to kNotValid, so a later good item never hides an earlier
    // fault.
    int status = kValid;
    for (const tgpp::CarrierFault& fault : carrier.faults) {
        err << TerminalSafe(fault.text +
                            (ask.given ? tgpp::PointAFixBlockText(ask.request, fault, *ask.given)
                                       : std::string()))
            << '\n';
        status = kNotValid;
    }
    // Without --point-a there is nothing to compare, and the carrier's own faults decide the
    // status.
    if (!check) {
        return status;
    }
    // Does not end the report: the values can still be judged, so their lines follow.
    if (!check->rasterFault.empty()) {
        err << TerminalSafe(check->rasterFault) << '\n';
        status = kNotValid;
    }
    if (!check->fault.empty()) {
        // No block to judge the values by: say that, not "want none".
        err << TerminalSafe(check->fault) << '\n';
        return kNotValid;
    }
    for (const tgpp::CheckItem& c : check->items) {
        if (!c.ok) {
            err << c.FaultText() << '\n';
            status = kNotValid;
        }
    }
    return status;
}

// The carrier as a gNB configuration, with the block checked (else the
// lowest usable one that holds a CORESET#0, the one asked for where given)
// and SIB1's searchSpaceZero (0 by default).
int ExportCarrier(const tgpp::CarrierGeometry& carrier,
                  const std::optional<tgpp::ConfigCheck>& check,
                  const timing::CarrierTimeRequest& request, formats::ConfigSyntax syntax,
                  std::ostream& out, std::ostream& err) {
    // Set together or not at all, so testing block alone also covers fit. Both point into the
    // carrier, which must outlive the call that writes the configuration.
    const tgpp::SsbPosition* block = nullptr;
    const tgpp::Coreset0Fit* fit = nullptr;
    for (const tgpp::SsbPosition& s : carrier.ssb ? *carrier.ssb : kNoPositions) {
        // With a checked block, both GSCN and subcarrier spacing must match, and the usable flag
        // is not consulted; otherwise any usable position is a candidate.
        const bool named = check && check->block ? s.gscn == check->block->gscn &&
                                                       s.ssbScsKhz == check->block->ssbScsKhz
                                                 : s.usable;
        if (!named || block != nullptr) {
            continue;
        }
        for (const tgpp::Coreset0Fit& f : s.coreset0) {
            // A candidate without a suitable CORESET#0 leaves block null, so the search moves on.
            // With index 5 asked for, a first position offering 2 and 3 is passed over and a
            // second offering 5 is taken, even if later ones offer it too.
            if (fit == nullptr && (!request.coreset0 || f.row->index == *request.coreset0)) {
                block = &s;
                fit = &f;
            }
        }
    }
    int status = kValid;
    for (const tgpp::CarrierFault& fault : carrier.faults) {
        err << TerminalSafe(fault.text) << '\n';
        status = kNotValid;
    }
    if (block == nullptr) {
        err << "no usable SS/PBCH block position holds a CORESET#0"
            << (request.coreset0 ? " of index " + std::to_string(*request.coreset0) : "")
            << ": the configuration has no block\n";
        status = kNotValid;
    }
    // Written even after faults, with null block and fit when none was found; the status tells a
    // script not to rely on it.
    std::string text = formats::ConfigurationIn(syntax, {&carrier, block, fit, &request});
    Flush(text, out);
    return status;
}

// Places the carrier, checks the given values, works out the timing, then either exports or prints
// the answer. The answer goes out before the faults, so an inconsistent carrier is still shown in
// full.
int PrintCarrier(const CarrierAsk& ask, std::ostream& out, std::ostream& err) {
    const auto carrier = tgpp::PlaceCarrier(ask.request);
    if (!carrier) {
        return Refused(carrier.refusal(), err);
    }
    std::optional<tgpp::ConfigCheck> check;
    if (ask.given) {
        if (const auto refused = tgpp::ConfigGivenRefusal(*ask.request.band, *ask.given)) {
            return Refused(*refused, err);  // never "inconsistent: want 0"
        }
        check = tgpp::CheckConfiguration(*carrier, *ask.given);
    }
    // A copy, since the ask is const and the TDD pattern may need its spacing filled in.
    timing::CarrierTimeRequest request = ask.time.request;
    if (request.tdd && !ask.time.tddScsKhz) {
        // Taken from the placed carrier rather than the request, where --scs may be absent.
        request.tdd->scsKhz = carrier->scsKhz;  // the pattern's reference: the carrier's SCS
    }
    const auto time =
        timing::TimeOfCarrier(*carrier, check ? &*check : nullptr, request, ask.time.given);
    if (!time) {
        throw UsageError(time.refusal().message);
    }
    // Two layers: the outer result is a refusal or an answer, and the answer itself may be empty
    // when there is no timing to tell.
    const timing::CarrierTime* inTime = *time ? &**time : nullptr;
    if (ask.exportAs) {
        return ExportCarrier(*carrier, check, request, *ask.exportAs, out, err);
    }
    std::string text;
    // Timing reaches the writer only when it has a burst; its faults are still reported below from
    // inTime.
    writer::AppendCarrierAnswer(text, ask.form,
                                {&*carrier, check ? &*check : nullptr, nullptr, false,
                                 inTime && inTime->burst ? inTime : nullptr, ask.time.given});
    Flush(text, out);
    int status = SayFaults(ask, *carrier, check, err);
    for (const std::string& fault : inTime ? inTime->faults : std::vector<std::string>{}) {
        err << TerminalSafe(fault) << '\n';
        status = kNotValid;
    }
    return status;
}

// A cell from what it broadcasts: point A, the block's common RB,
// CORESET#0, the burst and SIB1.
int PrintBroadcast(const CarrierAsk& ask, std::ostream& out, std::ostream& err) {
    // A refusal means there is no cell to show, whereas faults belong to a cell that was read and
    // is still printed.
    const auto cell = tgpp::ReadBroadcast(*ask.broadcast);
    if (!cell) {
        return Refused(cell.refusal(), err);
    }
    const auto time = timing::TimeOfCell(*ask.broadcast->band, *cell, ask.time.request);
    if (!time) {
        throw UsageError(time.refusal().message);
    }
    writer::BroadcastRow row{&*cell, ask.broadcast->band, time->burst ? &*time : nullptr,
                             cell->faults};
    // Cell faults first, then timing faults, merged before writing so that the answer and standard
    // error carry the same list.
    row.faults.insert(row.faults.end(), time->faults.begin(), time->faults.end());
    std::string text;
    writer::AppendBroadcastAnswer(text, ask.form, row);
    Flush(text, out);
    for (const std::string& fault : row.faults) {
        err << TerminalSafe(fault) << '\n';
    }
    return row.faults.empty() ? kValid : kNotValid;
}

}  // namespace

// Everything is read and validated before any output, so a usage error leaves standard output
// empty. The broadcast test comes first because that form has no carrier request to place.
int RunCarrier(const Args& a, std::ostream& out, std::ostream& err) {
    RequireArguments(a, 1, "carrier needs BAND");
    const CarrierAsk ask = ReadCarrierAsk(a);
    if (ask.broadcast) {
        return PrintBroadcast(ask, out, err);
    }
    return ask.all ? PrintCentres(ask, out, err) : PrintCarrier(ask, out, err);
}

}  // namespace tessmark::cli
