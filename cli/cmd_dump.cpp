// SPDX-License-Identifier: GPL-3.0-or-later
// dump: every channel of every band (or of one), from the downlink box and,
// for the formats with paired channels, from the uplink box.
#include <iomanip>

#include "commands.h"
#include "number_text.h"
#include "rows.h"

namespace tessmark::cli {

int RunDump(const Args& a, std::ostream& out, std::ostream&) {
    if (!a.positional.empty()) {
        throw UsageError("dump takes no arguments but --band BAND");
    }
    std::vector<const BandRef*> bands;
    if (const auto band = a.Value("--band")) {
        bands.push_back(&RequireBand(*band));
    } else {
        for (const BandRef& b : AllBands()) {
            bands.push_back(&b);
        }
    }
    const OutputForm form = FormOf(a);
    if (form == OutputForm::Plain) {
        out << std::left << std::setw(13) << "FORMAT" << std::setw(24) << "BAND" << std::setw(4)
            << "BOX" << std::right << std::setw(6) << "INDEX" << std::setw(8) << "DL_CHAN"
            << std::setw(8) << "UL_CHAN" << std::setw(11) << "DL_MHZ" << std::setw(11) << "UL_MHZ"
            << "  " << std::left << std::setw(14) << "SPACING"
            << "DUPLEX\n";
    } else if (form == OutputForm::Csv) {
        CsvLine header;
        for (const std::string& field : RowCsvHeader()) {
            header.Add(field);
        }
        out << header.Text();
    }
    std::string text;
    for (const BandRef* band : bands) {
        for (const Box box : {Box::Downlink, Box::Uplink}) {
            if (box == Box::Uplink && !HasPairedChannels(band->format)) {
                continue;
            }
            for (const Carrier& c : Carriers(*band, box)) {
                const Row r(c);
                if (form == OutputForm::Json) {
                    JsonObject o;
                    AddRowFields(o, r);
                    AddDuplexField(o, r);
                    text = o.Text();
                    text += '\n';
                    out << text;
                } else if (form == OutputForm::Csv) {
                    CsvLine line;
                    AddRowFields(line, r);
                    out << line.Text();
                } else {
                    out << std::left << std::setw(13) << band->format << std::setw(24) << band->band
                        << std::setw(4) << (box == Box::Uplink ? "UL" : "DL") << std::right
                        << std::setw(6) << c.index << std::setw(8) << c.dlChan << std::setw(8)
                        << (c.ulChan ? ChannelText(*c.ulChan) : "-") << std::setw(11)
                        << r.texts.readout.dlText << std::setw(11) << r.texts.readout.ulText << "  "
                        << std::left << std::setw(14) << SpacingValueText(c.spacingKhz, ".")
                        << PlainDuplex(r) << '\n';
                }
            }
        }
    }
    return 0;
}

}  // namespace tessmark::cli
