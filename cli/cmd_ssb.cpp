// SPDX-License-Identifier: GPL-3.0-or-later
// ssb: the SSB reference frequency of a GSCN and every NR band whose
// synchronization raster holds it, each band once per SSB spacing and
// pattern. With "-" in place of the GSCN, one GSCN per line of standard
// input.
#include "cli/batch.h"
#include "cli/cli.h"
#include "cli/commands.h"
#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "engine/tgpp/tgpp.h"

namespace tessmark::cli {

namespace {

// A query of a run with nothing to answer: one row that says so, or its
// "# query" line.
void Miss(const std::string& query, OutputForm form,
          std::span<const writer::Column<writer::SsbRow>> columns, std::string& out) {
    if (form == OutputForm::Json) {
        JsonObject o;
        o.Add("query", query).Add("found", false);
        out += o.Text() + '\n';
    } else if (form == OutputForm::Csv) {
        writer::AppendCsvLine(out, columns, writer::SsbRow{&query, false, 0, 0, nullptr});
    } else {
        out += "# " + TerminalSafe(query) + '\n';
    }
}

int Answer(const std::string& typed, OutputForm form, bool batch,
           std::span<const writer::Column<writer::SsbRow>> columns, std::string& out,
           std::string& err) {
    const std::string query = Trimmed(typed);
    const std::int64_t n = ReadWholeNumber(typed, "GSCN");
    const auto gscn = static_cast<std::int32_t>(n);
    const auto hz = tgpp::GscnHz(gscn);
    if (!hz) {
        if (batch) {
            Miss(query, form, columns, out);
        }
        err += "GSCN must be a whole number from " + std::to_string(tgpp::FirstGscn()) + " to " +
               std::to_string(tgpp::LastGscn()) + " on the synchronization raster, not " +
               QuotedInput(query) + (batch ? "" : "\n");
        return kNotValid;
    }
    const std::vector<tgpp::SsbHit> hits = tgpp::SsbOfGscn(gscn);
    switch (form) {
        case OutputForm::Json: {
            std::vector<std::string> bands;
            for (const tgpp::SsbHit& h : hits) {
                JsonObject b;
                b.Add("band", h.band->name)
                    .Add("scs_khz", h.scsKhz)
                    .Add("pattern", std::string(1, h.pattern));
                bands.push_back(b.Text());
            }
            JsonObject o;
            if (batch) {
                o.Add("query", query).Add("found", true);
            }
            o.Add("gscn", gscn)
                .AddNumberText("ssb_mhz", ExactMhzText(*hz))
                .AddObjects("bands", bands);
            out += o.Text() + '\n';
            break;
        }
        case OutputForm::Csv: {
            writer::SsbRow row{&query, true, gscn, *hz, nullptr};
            if (hits.empty()) {
                writer::AppendCsvLine(out, columns, row);
            }
            for (const tgpp::SsbHit& h : hits) {
                row.hit = &h;
                writer::AppendCsvLine(out, columns, row);
            }
            break;
        }
        case OutputForm::Plain:
            if (batch) {
                out += "# " + query + '\n';
            }
            out += "GSCN " + std::to_string(gscn) + ": SSB at " + ExactMhzText(*hz) + " MHz\n";
            if (hits.empty()) {
                out += "  no NR band has an SSB there\n";
            }
            for (const tgpp::SsbHit& h : hits) {
                out += "  " + h.band->name + ", " + std::to_string(h.scsKhz) +
                       " kHz SCS, pattern " + std::string(1, h.pattern) + '\n';
            }
            break;
    }
    return kValid;
}

}  // namespace

int RunSsb(const Args& a, std::ostream& out, std::ostream& err) {
    RequireArguments(a, 1, "ssb needs GSCN");
    const OutputForm form = FormOf(a);
    const bool batch = a.positional[0] == "-";
    const auto columns = writer::SsbColumns(batch);
    const std::span<const writer::Column<writer::SsbRow>> list(columns);
    std::string buffer;
    if (form == OutputForm::Csv) {
        writer::AppendCsvHeader(buffer, list);
    }
    if (!batch) {
        std::string errors;
        const int status = Answer(a.positional[0], form, false, list, buffer, errors);
        Flush(buffer, out);
        FlushMessages(errors, err);
        return status;
    }
    Flush(buffer, out);
    return ForEachQuery(
        *a.input, out, err,
        [form, list](const std::string& line, std::string& text, std::string& why) {
            return Answer(line, form, true, list, text, why);
        },
        [form, list](const std::string& query, std::string& text) {
            Miss(query, form, list, text);
        });
}

}  // namespace tessmark::cli
