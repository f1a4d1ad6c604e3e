// SPDX-License-Identifier: GPL-3.0-or-later
// calc: one channel, as typed into a channel box and committed with Enter,
// of a classic band; or a channel of a band of today's 3GPP tables.
#include <iomanip>

#include "cli.h"
#include "commands.h"
#include "number_text.h"
#include "rows.h"
#include "today_rows.h"

namespace tessmark::cli {

namespace {

void Line(std::ostream& out, std::string_view label, const std::string& value) {
    out << std::left << std::setw(18) << label << value << '\n';
}

void PrintPlain(const Row& r, const BandFacts& f, std::ostream& out) {
    const Carrier& c = r.carrier;
    Line(out, "Band:", c.band->band + " (" + c.band->format + ")");
    Line(out, "Valid channels:", f.validChanText);
    Line(out, "Band edges:",
         GeneralText(f.bandStartMhz, ".") + " - " + GeneralText(f.bandStopMhz, ".") + " MHz");
    if (c.ulChan) {
        Line(out, "Channel:", "DL " + ChannelText(c.dlChan) + " / UL " + ChannelText(*c.ulChan));
    } else {
        Line(out, "Channel:", ChannelText(c.dlChan));
    }
    if (r.texts.readout.tdd) {
        Line(out, "TDD frequency:", r.texts.readout.dlText + " MHz");
    } else {
        Line(out, "Downlink (DL):", r.texts.readout.dlText + " MHz");
        Line(out, "Uplink (UL):", r.texts.readout.ulText + " MHz");
    }
    Line(out, "Spacing:", SpacingValueText(c.spacingKhz, "."));
    Line(out, "Duplex distance:", PlainDuplex(r));
}

int CalcClassic(const Args& a, const BandRef& band, std::ostream& out, std::ostream& err) {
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
        o.Add("tables", "classic");
        out << o.Text() << '\n';
    } else {
        PrintPlain(row, facts, out);
    }
    return kOk;
}

int CalcToday(const Args& a, const today::Band& band, std::ostream& out, std::ostream& err) {
    const bool uplink = a.Has("--uplink");
    if (uplink && band.duplex == today::Duplex::Sdl) {
        throw UsageError("--uplink needs a band with an uplink; \"" + band.name +
                         "\" is a downlink-only (SDL) band");
    }
    std::string whyNot;
    const auto row =
        today::LookupRow(band, uplink ? Link::Uplink : Link::Downlink, a.positional[1], whyNot);
    if (!row) {
        err << "Please enter valid channel\n"
            << "Valid channels of " << band.name << ": " << today::ValidText(band) << '\n'
            << a.positional[1] << ": " << whyNot << '\n';
        return kInvalidChannel;
    }
    if (FormOf(a) == OutputForm::Json) {
        JsonObject o;
        AddTodayRowFields(o, *row);
        o.Add("valid", today::ValidText(band));
        if (band.caveat.empty()) {
            o.AddNull("note");
        } else {
            o.Add("note", band.caveat);
        }
        out << o.Text() << '\n';
        return kOk;
    }
    Line(out, "Band:",
         band.name + " (" + std::string(today::FormatName(band.format)) + ", " +
             std::string(today::DuplexName(band.duplex)) + ")");
    Line(out, "Valid channels:", today::ValidText(band));
    const auto chan = [](const std::optional<std::int32_t>& n) {
        return n ? ChannelText(*n) : std::string("-");
    };
    Line(out, "Channel:", "DL " + chan(row->dlChan) + " / UL " + chan(row->ulChan));
    const auto mhz = [](const std::optional<std::int64_t>& hz) {
        return hz ? ExactMhzText(*hz) + " MHz" : std::string("none");
    };
    if (row->tdd) {
        Line(out, "TDD frequency:", mhz(row->dlHz));
    } else {
        Line(out, "Downlink (DL):", mhz(row->dlHz));
        Line(out, "Uplink (UL):", mhz(row->ulHz));
    }
    if (row->rasterCount > 0) {
        std::string rasters;
        for (int i = 0; i < row->rasterCount; ++i) {
            rasters += (i ? ", " : "") + std::to_string(row->rasters[static_cast<std::size_t>(i)]) +
                       " kHz";
        }
        Line(out, "Channel raster:", rasters);
    }
    if (band.format == today::Format::Utra) {
        Line(out, "Channel kind:", row->additional ? "additional" : "general");
    }
    if (const auto duplex = row->DuplexHz(); duplex && !row->tdd) {
        Line(out, "Duplex distance:", ExactMhzText(*duplex) + " MHz");
    }
    if (!band.caveat.empty()) {
        Line(out, "Note:", band.caveat);
    }
    return kOk;
}

}  // namespace

int RunCalc(const Args& a, std::ostream& out, std::ostream& err) {
    RequireArguments(a, 2, "calc needs BAND and CHANNEL");
    const AnyBand band = RequireAnyBand(a.positional[0]);
    return band.classic ? CalcClassic(a, *band.classic, out, err)
                        : CalcToday(a, *band.today, out, err);
}

}  // namespace tessmark::cli
