// SPDX-License-Identifier: GPL-3.0-or-later
// calc: one channel, as typed into a channel box and committed with Enter,
// of a classic band; or a channel of a band of the 3GPP tables. With "-" in
// place of the channel, one channel per line of standard input.
#include <cmath>

#include "cli/batch.h"
#include "cli/cli.h"
#include "cli/commands.h"
#include "engine/common/input_text.h"
#include "engine/common/number_text.h"

namespace tessmark::cli {

using classic::BandFacts;
using classic::Carrier;
using classic::HasPairedChannels;

namespace {

struct Calc {
    AnyBand band;
    bool uplink = false;
    OutputForm form = OutputForm::Plain;
    bool batch = false;
    std::vector<writer::Column<writer::CalcRow>> columns;
    std::optional<BandFacts> facts;
    writer::RowWriter<writer::CalcRow> Rows() const {
        return {form, columns, writer::CalcSummaryColumns(), writer::kCalcLabelWidth};
    }
};

// The row of a query of a run with no channel to show, or its "# query" line.
void Miss(const Calc& c, const std::string& query, std::string& out) {
    if (c.batch) {
        c.Rows().Miss(out, query, writer::CalcRow{nullptr, nullptr, nullptr, &query});
    }
}

int Answer(const Calc& c, const std::string& typed, std::string& out, std::string& err) {
    const std::string query = Trimmed(typed);
    // A value that is not a number is a usage error; a number that is no
    // channel of the band (negative, fractional, too large) an invalid one.
    const auto number = ParseGeneralText(query, ".");
    if (!number || !std::isfinite(*number)) {
        throw UsageError("CHANNEL is not a number (" + QuotedInput(typed) + ")");
    }
    std::optional<Carrier> carrier;
    std::optional<tgpp::Row> row;
    std::string whyNot;
    if (c.band.classic) {
        carrier = Lookup(*c.band.classic, c.uplink ? Link::Uplink : Link::Downlink, query);
    } else {
        // A 3GPP channel number names its own link, as carrier reads it;
        // --uplink must agree with it.
        const auto n = ParseChannelText(query);
        if (n) {
            const tgpp::Band& band = *c.band.tgpp;
            std::string otherWhy;
            row = tgpp::LookupRow(band, c.uplink ? Link::Uplink : Link::Downlink, *n, whyNot);
            if (!row && c.uplink && tgpp::LookupRow(band, Link::Downlink, *n, otherWhy)) {
                err += "tessmark-cli: " + std::to_string(*n) + " is a downlink channel of " +
                       band.name + ", not an uplink one: leave out --uplink\n";
                Miss(c, query, out);
                return kNotValid;
            }
            if (!row && !c.uplink) {
                row = tgpp::LookupRow(band, Link::Uplink, *n, otherWhy);
            }
        } else {
            whyNot = "not a channel number";
        }
    }
    if (!carrier && !row) {
        Miss(c, query, out);
        const std::string valid =
            c.band.classic ? c.facts->validChanText : tgpp::ValidText(*c.band.tgpp);
        if (c.batch) {
            // One line a bad channel, as for every bad line of a run.
            err += std::string(classic::kInvalidChannelText) + ": " + QuotedInput(query) +
                   (whyNot.empty() ? "" : " is " + whyNot) + "; valid channels of " +
                   c.band.Name() + ": " + valid;
            return kNotValid;
        }
        err += std::string(classic::kInvalidChannelText) + "\nValid channels of " + c.band.Name() +
               ": " + valid + '\n';
        if (!whyNot.empty()) {
            err += TerminalSafe(Excerpt(query)) + ": " + whyNot + '\n';
        }
        return kNotValid;
    }
    const writer::ChannelRow channel =
        carrier ? writer::ChannelRow::Of(*carrier) : writer::ChannelRow::Of(*row);
    c.Rows().Line(out, {&channel, c.facts ? &*c.facts : nullptr, c.band.tgpp, &query});
    return kValid;
}

}  // namespace

int RunCalc(const Args& a, std::ostream& out, std::ostream& err) {
    RequireArguments(a, 2, "calc needs BAND and CHANNEL");
    Calc c;
    c.band = RequireAnyBand(a.positional[0]);
    c.uplink = a.Has("--uplink");
    c.form = FormOf(a);
    c.batch = a.positional[1] == "-";
    c.columns = writer::CalcColumns(c.batch);
    if (c.band.classic) {
        if (c.uplink && !HasPairedChannels(c.band.classic->format)) {
            throw UsageError(
                "--uplink needs a band with downlink and uplink channel numbers "
                "(3GPP or LTE); \"" +
                c.band.classic->band + "\" has one channel number per carrier");
        }
        c.facts = Facts(*c.band.classic);
    } else if (c.uplink && c.band.tgpp->duplex == tgpp::Duplex::Sdl) {
        throw UsageError("--uplink needs a band with an uplink; \"" + c.band.tgpp->name +
                         "\" is a downlink-only (SDL) band");
    }
    std::string buffer;
    c.Rows().Begin(buffer);
    if (!c.batch) {
        std::string errors;
        const int status = Answer(c, a.positional[1], buffer, errors);
        Flush(buffer, out);
        FlushMessages(errors, err);
        return status;
    }
    Flush(buffer, out);
    return ForEachQuery(
        *a.input, out, err,
        [&c](const std::string& line, std::string& text, std::string& why) {
            return Answer(c, line, text, why);
        },
        [&c](const std::string& query, std::string& text) { Miss(c, query, text); });
}

}  // namespace tessmark::cli
