// SPDX-License-Identifier: GPL-3.0-or-later
// ssb: the SSB reference frequency of a GSCN and every NR band whose
// synchronization raster holds it.
#include "cli.h"
#include "commands.h"
#include "json_writer.h"
#include "number_text.h"
#include "today.h"

namespace tessmark::cli {

int RunSsb(const Args& a, std::ostream& out, std::ostream& err) {
    RequireArguments(a, 1, "ssb needs GSCN");
    const auto gscn = ParseChannelText(a.positional[0]);
    const auto hz = gscn ? today::GscnHz(*gscn) : std::nullopt;
    if (!hz) {
        err << "GSCN must be a whole number from 2 to 26639, not \"" << a.positional[0] << "\"\n";
        return kInvalidChannel;
    }
    const std::vector<today::SsbHit> hits = today::SsbOfGscn(*gscn);
    if (FormOf(a) == OutputForm::Json) {
        std::vector<std::string> bands;
        for (const today::SsbHit& h : hits) {
            JsonObject b;
            b.Add("band", h.band->name)
                .Add("scs_khz", h.scsKhz)
                .Add("pattern", std::string(1, h.pattern));
            bands.push_back(b.Text());
        }
        JsonObject o;
        o.Add("gscn", *gscn).AddNumberText("ssb_mhz", ExactMhzText(*hz)).AddObjects("bands", bands);
        out << o.Text() << '\n';
        return kOk;
    }
    out << "GSCN " << *gscn << ": SSB at " << ExactMhzText(*hz) << " MHz\n";
    if (hits.empty()) {
        out << "  no NR band has an SSB there\n";
    }
    for (const today::SsbHit& h : hits) {
        out << "  " << h.band->name << ", " << h.scsKhz << " kHz SCS, pattern " << h.pattern
            << '\n';
    }
    return kOk;
}

}  // namespace tessmark::cli
