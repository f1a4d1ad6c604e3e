// SPDX-License-Identifier: GPL-3.0-or-later
// carrier: an NR or E-UTRA carrier in its band, placed by its centre or by
// the RRC values, with its resource blocks, point A, SS/PBCH block positions
// and CORESET#0; or every centre on which a carrier of a bandwidth fits.
#include <cmath>

#include "cli/cli.h"
#include "cli/commands.h"
#include "engine/answers/search.h"
#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "engine/tgpp/tgpp_carrier.h"
#include "writer/carrier_columns.h"

namespace tessmark::cli {

namespace {

std::int32_t ReadBandwidthOption(const std::string& text) {
    const auto khz = ReadBandwidthKhz(text, ".", "--bw");
    if (!khz) {
        throw UsageError(khz.refusal().message);  // a bandwidth no field can hold
    }
    return *khz;
}

std::optional<int> SmallNumber(const Args& a, const char* option) {
    if (const auto v = a.Value(option)) {
        return static_cast<int>(ReadWholeNumber(*v, option));
    }
    return std::nullopt;
}

void Line(std::string& out, std::string_view label, const std::string& value) {
    std::string head(label);
    head.resize(std::max<std::size_t>(19, head.size() + 1), ' ');
    out += head + value + '\n';
}

std::string YesNo(bool b) {
    return b ? "yes" : "no";
}

void PlainCarrier(const tgpp::CarrierGeometry& c, std::string& out) {
    const bool nr = c.band->format == tgpp::Format::Nr;
    Line(out, "Carrier:",
         c.band->name + " (" + std::string(LinkName(c.link)) + "), " +
             (c.standardWidth ? ExactMhzText(std::int64_t{c.bwKhz} * 1000) + " MHz"
                              : std::to_string(c.nRb) + " RBs (no standard width)") +
             " at " + std::to_string(c.scsKhz) + " kHz");
    Line(out, "Centre:",
         (c.channel ? std::string(nr ? "NR-ARFCN " : "EARFCN ") + std::to_string(*c.channel) + ", "
                    : std::string()) +
             ExactMhzText(c.centerHz) + " MHz");
    Line(out, "Edges:", ExactMhzText(c.lowHz) + " - " + ExactMhzText(c.highHz) + " MHz");
    Line(out, "Transmission:", ExactMhzText(c.txLowHz) + " - " + ExactMhzText(c.txHighHz) + " MHz");
    Line(out, "Resource blocks:",
         std::to_string(c.nRb) + " (guard band " + ExactMhzText(c.guardHz * 1000) + " kHz)");
    if (c.pointAHz) {
        Line(out, "Point A:",
             ExactMhzText(*c.pointAHz) + " MHz" +
                 (c.pointAArfcn ? ", NR-ARFCN " + std::to_string(*c.pointAArfcn) : "") +
                 " (offsetToCarrier " + std::to_string(c.offsetToCarrier) + ")");
        Line(out, "SCS common:", std::to_string(c.scsCommonKhz) + " kHz");
    }
    Line(out, "On the raster:", YesNo(c.onRaster));
    if (c.allowedCentre) {
        Line(out, "Allowed centre:", YesNo(*c.allowedCentre));
    }
    Line(out, "Bandwidth listed:", c.bwListed ? YesNo(*c.bwListed) : "unknown");
    Line(out, "Fits the band:", YesNo(c.fits));
    if (c.fitChannels) {
        Line(out, "Fits on:",
             std::to_string(c.fitChannels->first) + " to " + std::to_string(c.fitChannels->second));
    }
    if (c.pair) {
        Line(out, "Paired carrier:",
             std::to_string(c.pair->channel) + ", " + ExactMhzText(c.pair->centerHz) + " MHz (" +
                 ExactMhzText(c.pair->lowHz) + " - " + ExactMhzText(c.pair->highHz) + " MHz)" +
                 (c.pair->fits ? "" : ", outside the band"));
    }
    if (!c.caveat.empty()) {
        Line(out, "Caveat:", c.caveat);
    }
    if (c.ssb) {
        out += "\nSS/PBCH block positions: " + std::to_string(c.ssb->size()) + "\n";
        if (!c.ssb->empty()) {
            out += writer::PlainTable(writer::SsbPlainColumns(), *c.ssb);
        }
    }
}

void Write(const writer::CarrierRow& row, OutputForm form, std::string& out) {
    if (form == OutputForm::Json) {
        writer::AppendJsonLine(out, writer::CarrierJsonColumns(), row);
        return;
    }
    // One CSV row per block position; a carrier without any has one row.
    const auto columns = writer::CarrierCsvColumns();
    if (row.all || !row.carrier->ssb || row.carrier->ssb->empty()) {
        writer::AppendCsvLine(out, columns, row);
        return;
    }
    for (const tgpp::SsbPosition& s : *row.carrier->ssb) {
        writer::CarrierRow one = row;
        one.ssb = &s;
        writer::AppendCsvLine(out, columns, one);
    }
}

}  // namespace

int RunCarrier(const Args& a, std::ostream& out, std::ostream& err) {
    RequireArguments(a, 1, "carrier needs BAND");
    const AnyBand any = RequireAnyBand(a.positional[0]);
    if (!any.tgpp || any.tgpp->format == tgpp::Format::Utra) {
        throw UsageError("carrier takes an NR or E-UTRA band of the 3GPP tables, not \"" +
                         any.Name() + "\"");
    }
    const tgpp::Band& band = *any.tgpp;
    const bool nr = band.format == tgpp::Format::Nr;
    for (const char* option :
         {"--scs", "--scs-common", "--offset-to-carrier", "--point-a", "--nrb", "--ssb-arfcn",
          "--gscn", "--offset-to-point-a", "--kssb", "--coreset0"}) {
        if (!nr && a.Has(option)) {
            throw UsageError(std::string(option) + " is for NR carriers; " + band.name +
                             " is an E-UTRA band");
        }
    }
    tgpp::CarrierRequest q;
    q.band = &band;
    q.uplink = a.Has("--uplink");
    q.scsKhz = SmallNumber(a, "--scs");
    q.scsCommonKhz = SmallNumber(a, "--scs-common");
    q.offsetToCarrier = SmallNumber(a, "--offset-to-carrier").value_or(0);
    const bool rrc = a.Has("--point-a");
    const bool all = a.Has("--all");
    const OutputForm form = FormOf(a);
    if (rrc) {
        if (!q.scsKhz || !a.Has("--nrb") || a.Has("--bw") || a.Has("--channel") || a.Has("--mhz") ||
            all) {
            throw UsageError(
                "--point-a goes with --scs and --nrb, not --bw, --channel, --mhz or --all");
        }
        q.pointAArfcn =
            static_cast<std::int32_t>(ReadWholeNumber(*a.Value("--point-a"), "--point-a"));
        q.nRb = static_cast<int>(ReadWholeNumber(*a.Value("--nrb"), "--nrb"));
    } else {
        if (!a.Has("--bw")) {
            throw UsageError("carrier needs --bw MHZ (or --point-a and --nrb)");
        }
        for (const char* option :
             {"--ssb-arfcn", "--gscn", "--offset-to-point-a", "--kssb", "--coreset0"}) {
            if (a.Has(option)) {
                throw UsageError(std::string(option) + " checks a carrier given by --point-a");
            }
        }
        q.bwKhz = ReadBandwidthOption(*a.Value("--bw"));
        if (!all && a.Has("--channel") == a.Has("--mhz")) {
            throw UsageError("carrier needs one of --channel N and --mhz F");
        }
        if (all && (a.Has("--channel") || a.Has("--mhz"))) {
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
    }
    std::string text;
    std::string errors;
    if (all) {
        if (form == OutputForm::Csv) {
            writer::AppendCsvHeader(text, writer::CarrierCsvColumns());
        }
        const auto fitting = tgpp::FittingCentres(q);
        if (!fitting) {
            return Refused(fitting.refusal(), err);
        }
        const std::vector<std::int32_t>& centres = *fitting;
        for (const std::int32_t n : centres) {
            tgpp::CarrierRequest one = q;
            one.channel = n;
            one.ssbPositions = false;
            const auto c = tgpp::PlaceCarrier(one);
            if (!c) {
                continue;
            }
            const writer::CarrierRow row{&*c, nullptr, nullptr, true};
            if (form == OutputForm::Plain) {
                text += std::to_string(n) + "  " + ExactMhzText(c->centerHz) + " MHz  " +
                        ExactMhzText(c->lowHz) + " - " + ExactMhzText(c->highHz) + " MHz\n";
            } else {
                Write(row, form, text);
            }
            Flush(text, out, 1 << 16);
        }
        Flush(text, out);
        if (centres.empty()) {
            err << "No centre of " << band.name << " holds a carrier of "
                << ExactMhzText(std::int64_t{q.bwKhz} * 1000) << " MHz.\n";
            return kNotValid;
        }
        return kValid;
    }
    const auto carrier = tgpp::PlaceCarrier(q);
    if (!carrier) {
        return Refused(carrier.refusal(), err);
    }
    std::optional<tgpp::ConfigCheck> check;
    if (rrc) {
        tgpp::ConfigGiven given;
        if (const auto v = a.Value("--ssb-arfcn")) {
            given.ssbArfcn = static_cast<std::int32_t>(ReadWholeNumber(*v, "--ssb-arfcn"));
        }
        if (const auto v = a.Value("--gscn")) {
            given.gscn = static_cast<std::int32_t>(ReadWholeNumber(*v, "--gscn"));
        }
        given.offsetToPointA = SmallNumber(a, "--offset-to-point-a");
        given.kSsb = SmallNumber(a, "--kssb");
        given.coreset0 = SmallNumber(a, "--coreset0");
        if (const auto refused = tgpp::ConfigGivenRefusal(band, given)) {
            return Refused(*refused, err);  // never "inconsistent: want 0"
        }
        check = tgpp::CheckConfiguration(*carrier, given);
    }
    const writer::CarrierRow row{&*carrier, check ? &*check : nullptr, nullptr, false};
    // The check form's CSV is the check: a row a value given.
    const bool checkRows = form == OutputForm::Csv && check && !check->items.empty();
    if (checkRows) {
        text += CsvLine().Add("field").Add("given").Add("want").Add("ok").Text();
        for (const tgpp::CheckItem& c : check->items) {
            std::string want;
            for (std::size_t i = 0; i < c.want.size(); ++i) {
                want += (i ? " " : "") + std::to_string(c.want[i]);
            }
            text += CsvLine()
                        .Add(c.field)
                        .Add(std::to_string(c.given))
                        .Add(want)
                        .Add(c.ok ? "true" : "false")
                        .Text();
        }
    } else if (form == OutputForm::Csv) {
        writer::AppendCsvHeader(text, writer::CarrierCsvColumns());
    }
    if (checkRows) {
        // written above
    } else if (form == OutputForm::Plain) {
        PlainCarrier(*carrier, text);
        if (check && !check->items.empty()) {
            text += "\nCheck:\n";
            if (check->block) {
                const tgpp::SsbPosition& b = *check->block;
                const std::string arfcn = b.ssbArfcn ? std::to_string(*b.ssbArfcn) : "-";
                const std::string scs = std::to_string(b.ssbScsKhz) + " kHz";
                text += b.gscn != 0 ? "  against the block at GSCN " + std::to_string(b.gscn) +
                                          " (absoluteFrequencySSB " + arfcn + ", " + scs + ")\n"
                                    : "  against the block at absoluteFrequencySSB " + arfcn +
                                          " (off the synchronization raster, " + scs + ")\n";
            }
            for (const tgpp::CheckItem& c : check->items) {
                std::string want;
                for (std::size_t i = 0; i < c.want.size(); ++i) {
                    want += (i ? " " : "") + std::to_string(c.want[i]);
                }
                text += "  " + c.field + " " + std::to_string(c.given) +
                        (c.ok ? ": consistent" : ": want " + (want.empty() ? "none" : want)) + '\n';
            }
        }
    } else {
        Write(row, form, text);
    }
    Flush(text, out);
    int status = kValid;
    for (const tgpp::CarrierFault& fault : carrier->faults) {
        err << TerminalSafe(fault.text) << '\n';
        status = kNotValid;
    }
    if (check && !check->rasterFault.empty()) {
        err << TerminalSafe(check->rasterFault) << '\n';
        status = kNotValid;
    }
    if (check && !check->fault.empty()) {
        // No block to judge the values by: say that, not "want none".
        err << TerminalSafe(check->fault) << '\n';
        return kNotValid;
    }
    if (check) {
        for (const tgpp::CheckItem& c : check->items) {
            if (!c.ok) {
                std::string want;
                for (std::size_t i = 0; i < c.want.size(); ++i) {
                    want += (i ? ", " : "") + std::to_string(c.want[i]);
                }
                err << c.field << " " << c.given << " is inconsistent: "
                    << (want.empty() ? "no usable SS/PBCH block position" : "want " + want) << '\n';
                status = kNotValid;
            }
        }
    }
    return status;
}

}  // namespace tessmark::cli
