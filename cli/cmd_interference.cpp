// SPDX-License-Identifier: GPL-3.0-or-later
// interference: which harmonics and intermodulation products of the
// transmitters given land in which band's receiver. The exit status tells a
// script whether anything hits: 0 nothing, 1 something.
#include "cli/cli.h"
#include "cli/commands.h"
#include "engine/common/input_text.h"
#include "engine/interference/interference.h"
#include "writer/interference_columns.h"

namespace tessmark::cli {

namespace {

// An absent option gives byDefault as it stands, without the range test; a typed one must lie from
// low to high, both ends included. The comparison is made on the 64-bit value, so the cast to int
// comes only after the number is known to fit.
int Bounded(const Args& a, const char* option, int byDefault, int low, int high) {
    const auto v = a.Value(option);
    if (!v) {
        return byDefault;
    }
    const std::int64_t n = ReadWholeNumber(*v, option);
    if (n < low || n > high) {
        throw UsageError(std::string(option) + " takes " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not " + std::to_string(n));
    }
    return static_cast<int>(n);
}

}  // namespace

int RunInterference(const Args& a, std::ostream& out, std::ostream&) {
    if (a.positional.empty()) {
        throw UsageError("interference needs a transmitter: BAND:CHANNEL[:BW_MHZ] or MHZ:BW_MHZ");
    }
    interference::Check check;
    if (const auto side = a.Value("--side")) {
        const std::string s = Trimmed(*side);
        if (s != "ue" && s != "bs") {
            throw UsageError("--side takes ue or bs, not " + QuotedInput(*side));
        }
        // Only the trimmed text is compared, so " ue " passes. Without --side the default of Check
        // stays.
        check.side = s == "ue" ? interference::Side::Ue : interference::Side::Bs;
    }
    check.harmonics =
        Bounded(a, "--harmonics", interference::kDefaultHarmonics, 1, interference::kMaxHarmonics);
    // The order adds up the magnitudes of the multipliers: 2*f1 - f2 has order 3 and is looked for
    // only when the limit is at least 3.
    check.order = Bounded(a, "--order", interference::kDefaultOrder, 1, interference::kMaxOrder);
    check.ownOnly = a.Has("--own");
    if (const auto victim = a.Value("--victim")) {
        const AnyBand band = RequireAnyBand(*victim);
        // RequireAnyBand also accepts classic bands, so a name can be known and still be no victim
        // here.
        if (!band.tgpp) {
            throw UsageError("--victim takes a band of the 3GPP tables; the classic \"" +
                             band.Name() + "\" is a transmitter only");
        }
        check.victim = band.tgpp;
    }
    const OutputForm form = FormOf(a);
    std::vector<interference::TransmitterFields> given;
    given.reserve(a.positional.size());
    // Each transmitter is split before the engine is asked, because a product may combine several
    // of them. The first one that cannot be split ends the command with nothing written.
    for (const std::string& written : a.positional) {
        auto fields = interference::SplitWritten(written);
        if (!fields) {
            throw UsageError(fields.refusal().message);
        }
        given.push_back(*std::move(fields));
    }
    const interference::Answer answer = interference::Ask(given, check);
    if (answer.refusal) {
        // Status 1 says a product landed: a transmitter refused is a usage
        // error whatever its kind.
        throw UsageError(answer.refusal->message);
    }
    const std::vector<interference::Hit>& hits = answer.hits;
    std::string text;
    writer::AppendInterferenceAnswer(text, form, answer, check.side);
    Flush(text, out);
    // The answer is written in both cases; one hit or twenty give the same status 1.
    return hits.empty() ? kValid : kNotValid;
}

}  // namespace tessmark::cli
