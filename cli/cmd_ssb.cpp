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
void Miss(const std::string& query, OutputForm form, std::string& out) {
    writer::AppendSsbAnswer(out, form, true, writer::SsbRow{&query, false, 0, 0, nullptr, {}});
}

int Answer(const std::string& typed, OutputForm form, bool batch, std::string& out,
           std::string& err) {
    const std::string query = Trimmed(typed);
    const std::int64_t n = ReadWholeNumber(typed, "GSCN");
    const auto gscn = static_cast<std::int32_t>(n);
    const auto hz = tgpp::GscnHz(gscn);
    if (!hz) {
        if (batch) {
            Miss(query, form, out);
        }
        err += "GSCN must be a whole number from " + std::to_string(tgpp::FirstGscn()) + " to " +
               std::to_string(tgpp::LastGscn()) + " on the synchronization raster, not " +
               QuotedInput(query) + (batch ? "" : "\n");
        return kNotValid;
    }
    const std::vector<tgpp::SsbHit> hits = tgpp::SsbOfGscn(gscn);
    writer::AppendSsbAnswer(out, form, batch,
                            writer::SsbRow{&query, true, gscn, *hz, nullptr, hits});
    return kValid;
}

}  // namespace

int RunSsb(const Args& a, std::ostream& out, std::ostream& err) {
    RequireArguments(a, 1, "ssb needs GSCN");
    const OutputForm form = FormOf(a);
    const bool batch = a.positional[0] == "-";
    std::string buffer;
    writer::AppendSsbHeader(buffer, form, batch);
    if (!batch) {
        std::string errors;
        const int status = Answer(a.positional[0], form, false, buffer, errors);
        Flush(buffer, out);
        FlushMessages(errors, err);
        return status;
    }
    Flush(buffer, out);
    return ForEachQuery(
        *a.input, out, err,
        [form](const std::string& line, std::string& text, std::string& why) {
            return Answer(line, form, true, text, why);
        },
        [form](const std::string& query, std::string& text) { Miss(query, form, text); });
}

}  // namespace tessmark::cli
