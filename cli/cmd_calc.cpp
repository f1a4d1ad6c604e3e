// SPDX-License-Identifier: GPL-3.0-or-later
// calc: one channel, as typed into a channel box and committed with Enter.
#include <iomanip>

#include "cli.h"
#include "commands.h"
#include "number_text.h"
#include "rows.h"

namespace tessmark::cli {

namespace {

void PrintPlain(const Row& r, const BandFacts& f, std::ostream& out) {
    const auto line = [&out](std::string_view label, const std::string& value) {
        out << std::left << std::setw(18) << label << value << '\n';
    };
    const Carrier& c = r.carrier;
    line("Band:", c.band->band + " (" + c.band->format + ")");
    line("Valid channels:", f.validChanText);
    line("Band edges:",
         GeneralText(f.bandStartMhz, ".") + " - " + GeneralText(f.bandStopMhz, ".") + " MHz");
    if (c.ulChan) {
        line("Channel:", "DL " + ChannelText(c.dlChan) + " / UL " + ChannelText(*c.ulChan));
    } else {
        line("Channel:", ChannelText(c.dlChan));
    }
    if (r.texts.readout.tdd) {
        line("TDD frequency:", r.texts.readout.dlText + " MHz");
    } else {
        line("Downlink (DL):", r.texts.readout.dlText + " MHz");
        line("Uplink (UL):", r.texts.readout.ulText + " MHz");
    }
    line("Spacing:", SpacingValueText(c.spacingKhz, "."));
    line("Duplex distance:", PlainDuplex(r));
}

}  // namespace

int RunCalc(const Args& a, std::ostream& out, std::ostream& err) {
    RequireArguments(a, 2, "calc needs BAND and CHANNEL");
    const BandRef& band = RequireBand(a.positional[0]);
    const bool uplink = a.Has("--uplink");
    if (uplink && !HasPairedChannels(band.format)) {
        throw UsageError(
            "--uplink needs a band with downlink and uplink channel numbers "
            "(3GPP or LTE); \"" +
            band.band + "\" has one channel number per carrier");
    }
    const BandFacts facts = Facts(band);
    const auto carrier = Lookup(band, uplink ? Box::Uplink : Box::Downlink, a.positional[1]);
    if (!carrier) {
        err << "Please enter valid channel\n"
            << "Valid channels of " << band.band << ": " << facts.validChanText << '\n';
        return kInvalidChannel;
    }
    const Row row(*carrier);
    if (FormOf(a) == OutputForm::Json) {
        JsonObject o;
        AddRowFields(o, row);
        o.Add("valid", facts.validChanText)
            .Add("band_start", GeneralText(facts.bandStartMhz, "."))
            .Add("band_stop", GeneralText(facts.bandStopMhz, "."));
        AddDuplexField(o, row);
        out << o.Text() << '\n';
    } else {
        PrintPlain(row, facts, out);
    }
    return kOk;
}

}  // namespace tessmark::cli
