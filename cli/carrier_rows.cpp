// SPDX-License-Identifier: GPL-3.0-or-later
#include "carrier_rows.h"

#include "catalogue.h"
#include "number_text.h"
#include "readout.h"

namespace tessmark::cli {

// Turns what a calculation leaves in a headless session into one output row, and walks a band's
// channel lists to collect such rows. A row joins the returned result with the session's state and
// view, so it must be made before the next commit changes them.
CarrierRow MakeRow(const Session& session, const FreqResult& result) {
    const CalcState& s = session.calc.State();
    const HeadlessView& v = session.view;
    CarrierRow row;
    row.format = s.RadioFormat;
    row.band = s.BandName;
    row.box = s.ULActive != 0 ? "UL" : "DL";
    row.index = session.calc.FindChanIndex();
    row.dlChan = s.DLChan;
    // Left empty for other formats, so a reader can tell "no uplink channel" from channel 0.
    if (HasPairedChannels(s.RadioFormat)) {
        row.ulChan = s.ULChan;
    }
    row.dlMhz = result.DLFreq;
    row.ulMhz = result.ULFreq;
    row.dlText = v.dlText;
    row.ulText = v.ulText;
    row.spacingKhz = result.ChanSpacing;
    row.spacingText = v.chanSpacingCaption;
    row.duplexText = DuplexText(result.DLFreq, result.ULFreq, ".");
    row.tdd = v.tdd;
    return row;
}

std::vector<CarrierRow> DumpBand(const std::string& format, const std::string& band,
                                 bool downlinkBoxOnly) {
    Session session;
    Calculator& calc = session.calc;
    calc.ChooseBand(format, band);
    std::vector<CarrierRow> rows;
    // Two passes for a paired format, the downlink box at 0 and the uplink box at 1; otherwise the
    // downlink box alone.
    const int boxes = HasPairedChannels(format) && !downlinkBoxOnly ? 2 : 1;
    for (int box = 0; box < boxes; ++box) {
        calc.ClickChannelBox(box == 1);
        // Copy: each commit leaves the lists alone, but keep it obvious.
        const std::vector<std::int32_t> list = calc.ActiveList();
        for (std::int32_t channel : list) {
            // A channel whose commit gives no result adds no row, so there may be fewer rows than
            // listed channels.
            if (const auto result = calc.CommitChannel(ChannelText(channel))) {
                rows.push_back(MakeRow(session, *result));
            }
        }
    }
    return rows;
}

}  // namespace tessmark::cli
