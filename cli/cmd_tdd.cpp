// SPDX-License-Identifier: GPL-3.0-or-later
// tdd: a TDD pattern laid out and checked. NR: tdd-UL-DL-ConfigurationCommon
// (one or two patterns) slot by slot; E-UTRA: subframeAssignment and the
// special subframe. An invalid pattern is printed with its faults and gives
// status 1; a field its RRC type cannot hold is a usage error.
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/tdd_options.h"
#include "engine/timing/lte_tdd.h"
#include "engine/timing/nr_tdd.h"
#include "writer/tdd_columns.h"

namespace tessmark::cli {

namespace {

// RunTdd refuses these once an E-UTRA pattern is asked for. A new option for NR patterns belongs
// here as well as in the command table, or it would be passed over without a word beside
// --subframe-assignment.
constexpr const char* kNrOptions[] = {
    "--scs",     "--period",    "--dl-slots",    "--dl-symbols", "--ul-slots",   "--ul-symbols",
    "--period2", "--dl-slots2", "--dl-symbols2", "--ul-slots2",  "--ul-symbols2"};
// The counterpart for NR patterns. Either of the first two selects E-UTRA by itself, so only the
// last three can be found by the loop that refuses them.
constexpr const char* kLteOptions[] = {"--subframe-assignment", "--special-subframe", "--cp",
                                       "--ul-cp", "--srs-uppts-add"};

// A small field's value: at most a few digits, so it fits an int.
int Field(const Args& a, const std::string& option) {
    const auto v = a.Value(option);
    if (!v) {
        throw UsageError("tdd needs " + option + " N");
    }
    const std::int64_t n = ReadWholeNumber(*v, option.c_str());
    // Capped before the cast so that a long number cannot wrap into a small one: 1,500,000 comes
    // back as 1,000,000. Whether the value suits its field is left to the layout.
    return static_cast<int>(std::min<std::int64_t>(n, 1'000'000));
}

// An absent option gives byDefault. Blanks around the word are trimmed, but the letter case must
// match.
bool Extended(const Args& a, const char* option, bool byDefault) {
    const auto v = a.Value(option);
    if (!v) {
        return byDefault;
    }
    const std::string cp = Trimmed(*v);
    if (cp != "normal" && cp != "extended") {
        throw UsageError(std::string(option) + " takes normal or extended, not " + QuotedInput(*v));
    }
    return cp == "extended";
}

}  // namespace

int RunTdd(const Args& a, std::ostream& out, std::ostream& err) {
    if (a.positional.size() > 1) {
        throw UsageError("tdd takes at most one BAND");
    }
    const tgpp::Band* band = nullptr;
    if (!a.positional.empty()) {
        const AnyBand any = RequireAnyBand(a.positional[0]);
        if (!any.tgpp) {
            throw UsageError("tdd takes a band of the 3GPP tables, not the classic \"" +
                             any.Name() + "\"");
        }
        band = any.tgpp;
    }
    // Either option is enough to choose E-UTRA. If the other is missing, Field then throws and
    // names it, so half a configuration is never taken for an NR pattern.
    const bool lte = a.Has("--subframe-assignment") || a.Has("--special-subframe");
    std::string text;
    int status = kValid;
    std::vector<std::string> faults;
    if (lte) {
        if (band == nullptr) {
            throw UsageError("--subframe-assignment needs an E-UTRA TDD BAND, such as B40");
        }
        for (const char* option : kNrOptions) {
            if (a.Has(option)) {
                throw UsageError(std::string(option) +
                                 " is for NR patterns; --subframe-assignment for E-UTRA");
            }
        }
        timing::LteTddConfig c;
        c.subframeAssignment = Field(a, "--subframe-assignment");
        c.specialSubframe = Field(a, "--special-subframe");
        c.dlExtended = Extended(a, "--cp", false);
        // The uplink follows the downlink unless told otherwise, so dlExtended must be set first.
        // With --cp extended alone both are extended; adding --ul-cp normal changes the uplink
        // only.
        c.ulExtended = Extended(a, "--ul-cp", c.dlExtended);
        // Asked for only when present, because Field throws on an absent option; otherwise the
        // value that LteTddConfig starts with stays.
        if (a.Has("--srs-uppts-add")) {
            c.srsUpPtsAdd = Field(a, "--srs-uppts-add");
        }
        // Two kinds of failure come back: a refusal means there is no layout and becomes a usage
        // error, while a layout that is not Valid is still printed and gives kNotValid.
        const auto layout = timing::LayOutLteTdd(c, *band);
        if (!layout) {
            throw UsageError(layout.refusal().message);
        }
        writer::AppendLteTddAnswer(text, FormOf(a), *layout);
        status = layout->Valid() ? kValid : kNotValid;
        // Copied because layout ends with this block and the faults are written after it.
        faults = layout->faults;
    } else {
        for (const char* option : kLteOptions) {
            if (a.Has(option)) {
                throw UsageError(std::string(option) + " goes with --subframe-assignment");
            }
        }
        const auto scs = a.Value("--scs");
        if (!scs) {
            throw UsageError("tdd needs --scs KHZ (referenceSubcarrierSpacing)");
        }
        // The spacing is read here and handed over, capped before the cast; ReadTddPattern reads
        // the rest of the pattern from the options.
        const timing::NrTddConfig c = ReadTddPattern(
            a, static_cast<int>(std::min<std::int64_t>(ReadWholeNumber(*scs, "--scs"), 100000)),
            "tdd");
        // band may be null here, since an NR pattern can be laid out without one. The E-UTRA
        // branch has already refused that case.
        const auto layout = timing::LayOutNrTdd(c, band);
        if (!layout) {
            throw UsageError(layout.refusal().message);
        }
        writer::AppendNrTddAnswer(text, FormOf(a), *layout);
        status = layout->Valid() ? kValid : kNotValid;
        faults = layout->faults;
    }
    // The layout goes out before the faults, which are kept for standard error so that output in
    // JSON or CSV stays free of them.
    Flush(text, out);
    // Each rule that fails, a line on standard error, as carrier says its faults.
    for (const std::string& fault : faults) {
        err << TerminalSafe(fault) << '\n';
    }
    return status;
}

}  // namespace tessmark::cli
